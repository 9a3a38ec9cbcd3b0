#!/usr/bin/env bash
# Remakes the README screenshots with the headless program on the shipped data.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/data/." "$work/"
cd "$work/BIN"
"${CV_HEADLESS:-$root/build/corvenna-headless}" "$root/docs/screenshots/readme.script"
cp picklist.png main.png scatter.png "$root/docs/screenshots/"
