#!/usr/bin/env python3
"""The source keeps its layers: every include of a file under src/ and tools/ names a file of
its own library or a lower one, inside the core a file of its own folder's rank or a lower one,
no window includes another window, and no two files include each other by any path."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1]).resolve()
# Lower layers first; a file may include its own layer and any before it.
LAYERS = ["src/core", "src/record", "src/gui", "src/ui", "src/app", "tools"]
WINDOWS = {"src/ui/INDEXFRM.h", "src/ui/TBLFORM.h", "src/ui/GLOSFRM.h"}
# The record stands beside the core, not above the gui: neither reaches the other.
APART = {("src/gui", "src/record"), ("src/record", "src/gui")}
# Inside the core the folders have ranks too: the bridge and the course text at the bottom, the
# settings and the glossary on them, the lesson on top.
CORE_RANKS = {"bridge": 0, "course": 0, "settings": 1, "glossary": 1, "lesson": 2}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer(path):
    text = path.as_posix()
    return next(l for l in LAYERS if text.startswith(l + "/"))


def core_folder(path):
    parts = path.parts
    return parts[2] if len(parts) > 3 and parts[:2] == ("src", "core") else None


def resolve(source, name):
    for candidate in (source.parent / name, root / "src" / name):
        if candidate.is_file():
            return candidate.resolve().relative_to(root)
    return None  # a generated or system header


files = [p.relative_to(root) for d in ("src", "tools") for p in (root / d).rglob("*")
         if p.suffix in (".h", ".cpp")]
graph, faults = {}, []
for file in files:
    graph[file] = []
    for name in INCLUDE.findall((root / file).read_text(encoding="utf-8")):
        target = resolve(root / file, name)
        if target is None:
            continue
        graph[file].append(target)
        here, there = layer(file), layer(target)
        if LAYERS.index(there) > LAYERS.index(here) or (here, there) in APART:
            faults.append(f"{file} ({here}) includes {target} ({there})")
        inside, target_folder = core_folder(file), core_folder(target)
        if inside and target_folder and not {inside, target_folder} <= CORE_RANKS.keys():
            faults.append(f"{file} includes {target}: a core folder without a rank")
        elif inside and target_folder and CORE_RANKS[target_folder] > CORE_RANKS[inside]:
            faults.append(f"{file} (core/{inside}) includes {target} (core/{target_folder})")
        own = file.with_suffix(".h").as_posix()
        if own in WINDOWS and target.as_posix() in WINDOWS and target.as_posix() != own:
            faults.append(f"{file} includes the window {target}")

state = {}


def visit(file, trail):
    state[file] = "open"
    for target in graph.get(file, []):
        if state.get(target) == "open":
            faults.append("include circle: " + " -> ".join(map(str, trail + [file, target])))
        elif target not in state:
            visit(target, trail + [file])
    state[file] = "done"


for file in sorted(graph):
    if file not in state:
        visit(file, [])

for fault in faults:
    print(fault)
print(f"{len(files)} files read, {len(faults)} faults")
sys.exit(1 if faults else 0)
