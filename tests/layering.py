#!/usr/bin/env python3
"""Fails when the sources or the CMake libraries leave the layers.

The layers are the folders of the program's sources. For each, LAYERS names the layers below it
whose headers it may include (the allowed edges), the Qt modules it may use and the other
angle-bracket headers it may include (system and third-party headers; the C++ standard library
is open to all). Three things are checked:

1. Every quoted include ("layer/file.h") follows an allowed edge.
2. Every angle-bracket include is of an allowed Qt module, an allowed other header or the C++
   standard library, so that a header-only use (<QPainter> in a layer on QtCore alone) cannot
   slip past the linker.
3. Every library that a layer's CMakeLists.txt adds links exactly what its sources include: the
   library of each layer they include and each Qt module they use, nothing more.

Every folder holding sources must be a layer, so that a new folder is placed on purpose; adding
one is one line in LAYERS.

usage: layering.py SOURCE_ROOT [QT_INCLUDE_ROOT]
"""

import pathlib
import re
import sys

CORE = ("Core",)
# Standard C and POSIX headers of the system, for the layers that talk to the system directly.
POSIX_FILES = ("dirent.h", "fcntl.h", "pwd.h", "sys/file.h", "sys/stat.h", "sys/types.h",
               "sys/xattr.h", "unistd.h", "emmintrin.h")

# Layer -> (the layers it may include, its Qt modules, its other angle-bracket headers; an entry
# ending in "/" allows a whole folder).
LAYERS = {
    # entries, dates, numbers, German names, clock, settings' values, place
    "model": ((), CORE, ()),
    # the calendar's rules on the entries: occurrences, reminder periods, due, ages
    "rules": (("model",), CORE, ()),
    # text files, the reader, data directory, watcher, program state
    "files": (("model", "rules"), CORE, POSIX_FILES),
    # computed from the model, today and now: never a file, never the program state
    "views": (("model", "rules"), CORE, ()),
    # --check and the display check
    "check": (("model", "rules", "files", "views"), CORE, ()),
    # command line, modes, what each mode reads, module loading
    "app": (("model", "rules", "files", "views", "check"), CORE,
            ("fcntl.h", "unistd.h", "windows.h")),
    # what the screen and the paper draw alike: the month sheet's day cells
    "painting": (("model", "rules", "views"), CORE + ("Gui",), ()),
    # the optional modules, siblings of each other
    "printing": (("model", "rules", "files", "views", "painting"), CORE + ("Gui", "PrintSupport"),
                 ()),
    "astronomy": (("model", "rules", "files", "views", "app"), CORE, ("libnova/", "immintrin.h")),
    "ics": (("model", "rules", "files", "views", "app"), CORE, ("libical/",)),
    "notify": (("model", "rules", "files", "views", "app"), CORE + ("DBus",),
               ("fcntl.h", "unistd.h")),
    # the windows: the host interface (headers only) and the shared controls
    "windows": (("model", "rules", "files", "views"), CORE, ()),
    "windows/controls": (("model",), CORE + ("Gui", "Widgets"), ("unistd.h",)),
    "windows/printmenu": (("model", "rules", "files", "views", "painting", "printing",
                           "astronomy", "windows", "windows/controls"),
                          CORE + ("Gui", "Widgets", "PrintSupport"), ()),
    "windows/reminder": (("model", "rules", "files", "views", "app", "painting", "printing",
                          "windows", "windows/controls"),
                         CORE + ("Gui", "Widgets"), ()),
    "windows/calendar": (("model", "rules", "files", "views", "app", "painting", "printing",
                          "windows", "windows/controls", "windows/printmenu"),
                         CORE + ("Gui", "Widgets"), ()),
    "windows/application": (("model", "rules", "files", "views", "check", "app", "painting",
                             "printing", "astronomy", "windows", "windows/controls",
                             "windows/printmenu", "windows/reminder", "windows/calendar"),
                            CORE + ("Gui", "Widgets"),
                            ("poll.h", "sys/socket.h", "sys/stat.h", "sys/un.h", "unistd.h")),
}

# Everything under these folders is a test, a tool or a benchmark, not a layer.
OUTSIDE = {"tests", "fuzz", "bench", "tools", "build", "data", "desktop", "cmake", "scripts"}

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]', re.MULTILINE)
ADD_LIBRARY = re.compile(r"add_library\(\s*([\w-]+)\s+(STATIC|MODULE|SHARED|OBJECT|INTERFACE)"
                         r"([^)]*)\)")
LINK = re.compile(r"target_link_libraries\(\s*([\w-]+)([^)]*)\)")
QT_MODULE_TARGET = re.compile(r"Qt6::(\w+)")


def folder_of(path: str) -> str | None:
    """The deepest layer folder that holds `path` (a path relative to the root)."""
    parent = path.rsplit("/", 1)[0] if "/" in path else ""
    while parent:
        if parent in LAYERS:
            return parent
        parent = parent.rsplit("/", 1)[0] if "/" in parent else ""
    return None


class QtHeaders:
    """Which Qt module a header belongs to, from the installed Qt headers."""

    def __init__(self, root: pathlib.Path | None):
        self.modules = {}
        if root is None or not root.is_dir():
            return
        for module_dir in sorted(root.glob("Qt*")):
            if module_dir.is_dir():
                for header in module_dir.iterdir():
                    self.modules.setdefault(header.name, module_dir.name[2:])

    def module_of(self, header: str) -> str | None:
        return self.modules.get(header)


def default_qt_root() -> pathlib.Path | None:
    for candidate in sorted(pathlib.Path("/usr/include").glob("*/qt6")) + [
            pathlib.Path("/usr/include/qt6")]:
        if (candidate / "QtCore").is_dir():
            return candidate
    return None


def is_standard_library(header: str) -> bool:
    # <algorithm>, <cstdio>: no extension, no folder.
    return "/" not in header and "." not in header


def allows(entries, header: str) -> bool:
    return any(header == e or (e.endswith("/") and header.startswith(e)) for e in entries)


def read_cmake(text: str):
    """The libraries of a CMakeLists.txt: name -> (type, listed sources, linked items)."""
    text = re.sub(r"#[^\n]*", "", text)
    libraries = {}
    for name, kind, sources in ADD_LIBRARY.findall(text):
        libraries[name] = (kind, sources.split(), [])
    for name, items in LINK.findall(text):
        if name in libraries:
            libraries[name][2].extend(i for i in items.split()
                                      if i not in ("PUBLIC", "PRIVATE", "INTERFACE"))
    return libraries


def main() -> int:
    root = pathlib.Path(sys.argv[1]).resolve()
    qt = QtHeaders(pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else default_qt_root())
    faults = []
    checked = 0
    # Per source file: the layers and Qt modules it includes.
    uses: dict[str, tuple[set, set]] = {}
    # Only the layers' folders are walked: a build tree beside them changes while other tests run.
    tops = [entry for entry in sorted(root.iterdir()) if entry.is_dir()
            and entry.name not in OUTSIDE and not entry.name.startswith(("build", "."))]
    for source in (source for top in tops for source in sorted(top.rglob("*"))):
        if source.suffix not in (".h", ".cpp") or not source.is_file():
            continue
        relative = source.relative_to(root).as_posix()
        here = folder_of(relative)
        if here is None:
            faults.append(f"{relative}: lies in no layer; give its folder a line in layering.py")
            continue
        checked += 1
        below, qt_modules, others = LAYERS[here]
        layers_used, modules_used = set(), set()
        uses[relative] = (layers_used, modules_used)
        for kind, header in INCLUDE.findall(source.read_text(encoding="utf-8", errors="replace")):
            if kind == "<":
                module = qt.module_of(header)
                if module is not None:
                    modules_used.add(module)
                    if module not in qt_modules:
                        faults.append(f"{relative} ({here}) includes <{header}> of Qt {module}, "
                                      f"which {here} may not use")
                elif not is_standard_library(header) and not allows(others, header):
                    faults.append(f"{relative} ({here}) includes <{header}>, which {here} may "
                                  "not use")
                continue
            if "/" not in header:
                continue  # a file of the same folder or a generated one (moc)
            there = folder_of(header)
            if there is None:
                if (root / header).exists():
                    faults.append(f"{relative}: includes {header}, which lies in no layer")
                continue
            layers_used.add(there)
            if there == here or there in below:
                continue
            kind_of = "a higher layer" if here in LAYERS[there][0] else "a layer it may not use"
            faults.append(f"{relative} ({here}) includes {header} of {kind_of} ({there})")

    # The libraries: each links exactly what its sources include.
    library_of_layer, libraries = {}, []
    for layer in LAYERS:
        cmake = root / layer / "CMakeLists.txt"
        if not cmake.is_file():
            continue
        for name, (kind, sources, links) in read_cmake(cmake.read_text()).items():
            libraries.append((layer, name, kind, sources, links))
            if kind != "MODULE" and layer not in library_of_layer:
                library_of_layer[layer] = name
    for layer, name, kind, sources, links in libraries:
        if kind == "MODULE":
            files = [f"{layer}/{s}" for s in sources]
        else:  # the layer's library: its sources and every other file of the folder
            # A module's sources and their headers are the module's.
            elsewhere = {f"{layer}/{s}".rsplit(".", 1)[0] for other in libraries
                         if other[1] != name and other[0] == layer for s in other[3]}
            files = [f for f in uses
                     if folder_of(f) == layer and f.rsplit(".", 1)[0] not in elsewhere]
        needed_layers, needed_modules = set(), set()
        for f in files:
            if f in uses:
                needed_layers |= uses[f][0]
                needed_modules |= uses[f][1]
        needed = {library_of_layer[l] for l in needed_layers if l in library_of_layer}
        needed.discard(name)
        needed |= {f"Qt6::{m}" for m in needed_modules}
        linked = {i for i in links if i.startswith("kalender_") or QT_MODULE_TARGET.fullmatch(i)}
        for missing in sorted(needed - linked):
            faults.append(f"{layer}/CMakeLists.txt: {name} includes {missing} but does not link it")
        for extra in sorted(linked - needed):
            faults.append(f"{layer}/CMakeLists.txt: {name} links {extra} but includes nothing of it")
    for layer in LAYERS:
        if layer not in library_of_layer and any(folder_of(f) == layer and f.endswith(".cpp")
                                                 for f in uses):
            faults.append(f"{layer}: its sources are built by no library of {layer}/CMakeLists.txt")

    for fault in faults:
        print(fault)
    if checked == 0:
        print("no source file found under", root)
        return 1
    print(f"{checked} files and {len(libraries)} libraries checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
