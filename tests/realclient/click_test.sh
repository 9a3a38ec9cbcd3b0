#!/usr/bin/env bash
# A click at window coordinates and key presses reach the SDL program as
# the right VLEvents, and the presented window shows the surface in the
# palette's colours.
# Usage: click_test.sh PROBE   (PROBE: the platform probe built with the SDL backend)
set -euo pipefail
probe=$1
for tool in Xvfb xdotool xwd convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (packages xvfb xdotool x11-apps imagemagick)"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
probe_pid=""
cleanup() {
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- events"; cat "$work/events.log" 2>/dev/null | grep -v '^4 ' | head -20; exit 1; }

# A display nobody uses.
display=""
for d in $(seq 99 160); do
  if [ ! -e /tmp/.X11-unix/X$d ] && [ ! -e /tmp/.X$d-lock ]; then display=$d; break; fi
done
[ -n "$display" ] || fail "no free X display"
Xvfb :$display -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=:$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start"

export SDL_AUDIODRIVER=dummy
CV_PROBE_LOG="$work/events.log" "$probe" >"$work/probe.out" 2>&1 &
probe_pid=$!

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Corvenna$' | head -1) || fail "no window titled Corvenna"
width=$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^WIDTH=//p')
height=$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^HEIGHT=//p')
scale=$((width / 640))
[ "$scale" -ge 1 ] && [ $((640 * scale)) -eq "$width" ] && [ $((480 * scale)) -eq "$height" ] ||
  fail "client area ${width}x${height} is not 640x480 times an integer"

# Surface point (100, 200) at window coordinates, through the integer scale.
sx=100 sy=200
xdotool mousemove --window "$wid" $((sx * scale + scale / 2)) $((sy * scale + scale / 2))
sleep 0.2
xdotool click 1
for _ in $(seq 50); do grep -q "^2 0 $sx $sy " "$work/events.log" 2>/dev/null && break; sleep 0.1; done
grep -q "^1 0 $sx $sy " "$work/events.log" || fail "no EV_MOUSEDOWN at ($sx, $sy)"
grep -q "^2 0 $sx $sy " "$work/events.log" || fail "no EV_MOUSEUP at ($sx, $sy)"
head -1 "$work/events.log" | grep -q '^0 ' || fail "the first event is not EV_EXPOSE"
grep -q "^4 0 $sx $sy " "$work/events.log" || fail "no EV_NONE carrying the cursor"

# Keys: a character arrives as its code, an arrow as 28..31, Control-T as 20.
xdotool key a Left ctrl+t
for _ in $(seq 50); do grep -q "^3 20 " "$work/events.log" 2>/dev/null && break; sleep 0.1; done
keys=$(grep '^3 ' "$work/events.log" | cut -d' ' -f2 | tr '\n' ' ')
[ "$keys" = "97 28 20 " ] || fail "keys arrived as '$keys', not '97 28 20 '"
sleep 0.3  # the mark is presented when the loop next waits

xwd -silent -id "$wid" | convert xwd:- "$work/window.png"
pixel() { convert "$work/window.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }
at() { pixel $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)); }
# The probe's palette entries times 4: 1 background (0,0,42), 12 mark (63,21,21), 15 frame (63,63,63).
[ "$(at 300 300)" = "0,0,168" ] || fail "background is $(at 300 300)"
[ "$(at $sx $sy)" = "252,84,84" ] || fail "mark at the click is $(at $sx $sy)"
[ "$(at $((sx + 5)) $((sy - 5)))" = "252,84,84" ] || fail "mark corner is $(at $((sx + 5)) $((sy - 5)))"
[ "$(at $((sx + 6)) $sy)" = "0,0,168" ] || fail "past the mark is $(at $((sx + 6)) $sy)"
[ "$(at 10 10)" = "252,252,252" ] || fail "frame is $(at 10 10)"

# Closing by kill ends the program as closing the window does: status 0.
kill "$probe_pid"
status=0
wait "$probe_pid" || status=$?
probe_pid=""
[ "$status" -eq 0 ] || fail "probe ended with status $status"
echo "PASS (scale $scale)"
