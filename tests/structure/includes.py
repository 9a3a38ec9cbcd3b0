#!/usr/bin/env python3
"""Checks what the floors of the screens include.

Usage: includes.py SRC   (the src folder)

screens/state includes only common, io, model and itself; screens/views
includes no command header (a screens/ header outside state and views).
"""
import pathlib
import re
import sys

ALLOWED = {
    "screens/state": ("common/", "io/", "model/", "screens/state/"),
    "screens/views": ("common/", "io/", "model/", "image/", "ui/", "platform/", "screens/state/", "screens/views/"),
}


def main():
    src = pathlib.Path(sys.argv[1])
    faults = 0
    for floor, allowed in ALLOWED.items():
        for path in sorted((src / floor).iterdir()):
            for n, line in enumerate(path.read_text().splitlines(), 1):
                m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
                if m and not m.group(1).startswith(allowed):
                    faults += 1
                    print(f"{path.relative_to(src)}:{n}: {floor} may not include {m.group(1)}")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
