#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer or of a sibling folder.

The layers, bottom up, are the folders of the program's sources. A file may include headers of
its own folder and of any folder with a lower rank; folders of the same rank are siblings and
may not include each other. Every folder holding sources must have a rank, so that a new folder
is placed on purpose.

usage: layering.py SOURCE_ROOT
"""

import pathlib
import re
import sys

# Folder -> rank; lower ranks lie below.
LAYERS = {
    "model": 0,  # entries, dates, numbers, German names, clock, settings' values, place
    "rules": 1,  # the calendar's rules on the entries: occurrences, reminder periods, due, ages
    "files": 2,  # text files, line parser, readers, data directory, watcher, program state
    "views": 3,  # reminders, month grid, day hint, print lists, notification text
    "check": 4,  # --check and the display check
    "app": 5,  # command line, modes, module loading and the modules' entries
    # What the screen and the paper draw alike: the month sheet's day cells (QtGui).
    "painting": 6,
    # The optional modules, siblings of each other.
    "printing": 7,
    "astronomy": 7,
    "ics": 7,
    "notify": 7,
    # The windows: the host interface and the shared controls, the windows, the windows library.
    "windows": 8,
    "windows/controls": 8,
    "windows/printmenu": 9,
    "windows/reminder": 9,
    "windows/calendar": 10,
    "windows/application": 11,
}

# Everything under these folders is a test, a tool or a benchmark, not a layer.
OUTSIDE = {"tests", "fuzz", "bench", "tools", "build", "data", "desktop", "cmake", "scripts"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(path: str) -> str | None:
    """The deepest layer folder that holds `path` (a path relative to the root)."""
    parent = path.rsplit("/", 1)[0] if "/" in path else ""
    while parent:
        if parent in LAYERS:
            return parent
        parent = parent.rsplit("/", 1)[0] if "/" in parent else ""
    return None


def main() -> int:
    root = pathlib.Path(sys.argv[1]).resolve()
    faults = []
    checked = 0
    for source in sorted(root.rglob("*")):
        if source.suffix not in (".h", ".cpp") or not source.is_file():
            continue
        relative = source.relative_to(root).as_posix()
        top = relative.split("/", 1)[0]
        if top in OUTSIDE or top.startswith("build") or top.startswith("."):
            continue
        here = folder_of(relative)
        if here is None:
            faults.append(f"{relative}: lies in no layer; give its folder a rank in layering.py")
            continue
        checked += 1
        for header in INCLUDE.findall(source.read_text(encoding="utf-8", errors="replace")):
            if "/" not in header:
                continue  # a file of the same folder or a generated one (moc)
            there = folder_of(header)
            if there is None:
                if (root / header).exists():
                    faults.append(f"{relative}: includes {header}, which lies in no layer")
                continue
            if there == here:
                continue
            if LAYERS[there] >= LAYERS[here]:
                kind = "a sibling" if LAYERS[there] == LAYERS[here] else "a higher layer"
                faults.append(f"{relative} ({here}) includes {header} of {kind} ({there})")
    for fault in faults:
        print(fault)
    if checked == 0:
        print("no source file found under", root)
        return 1
    print(f"{checked} files checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
