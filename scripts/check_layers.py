#!/usr/bin/env python3
"""Checks the layers of src/ by the #include lines of every source file.

    storage/   includes storage/ and Qt Core only
    platform/  includes platform/, storage/ and Qt
    shell/     includes shell/, platform/, storage/ and Qt
    net/       includes net/, platform/, storage/ and Qt
    features   (calendar, catalogue, editor, help, import, notes, plan, update) include their own folder,
               shell/, net/, platform/, storage/, Qt, and of another feature only its widget-free core
               headers; they ask the window registry only for windows of their own folder
    app/       includes everything

and no loop of includes runs through the feature folders.

A feature's core headers are those of the sources its core library lists (FEATURE/core.cmake, or
src/CMakeLists.txt for the catalogue), and headers without a source that include no widgets.

Usage: check_layers.py [SRC_DIR]   (default: the src/ beside this script's folder)
Prints each violation as FILE:LINE: reason and exits 1 when there is one.
       check_layers.py --planted [SRC_DIR]
plants one violation of each kind in a copy of the tree and exits 1 unless each one is found.
"""
import os
import re
import shutil
import sys
import tempfile

FEATURES = {"calendar", "catalogue", "editor", "help", "import", "notes", "plan", "update"}
LOWER = {
    "storage": {"storage"},
    "platform": {"platform", "storage"},
    "shell": {"shell", "platform", "storage"},
    "net": {"net", "platform", "storage"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
REGISTRY_CALL = re.compile(r"\b(?:get|existing|showWindow)<\s*(\w+)\s*>")
QT_INCLUDE_DIRS = [
    "/usr/include/x86_64-linux-gnu/qt6",
    "/usr/include/aarch64-linux-gnu/qt6",
    "/usr/include/qt6",
]


def qt_core_headers():
    for root in QT_INCLUDE_DIRS:
        core = os.path.join(root, "QtCore")
        if os.path.isdir(core):
            return set(os.listdir(core))
    return None  # no Qt here: Qt includes of storage/ are not checked


def core_sources(src):
    """Files (relative to src) that the features' core libraries compile."""
    sources = set()
    lists = [os.path.join(src, "CMakeLists.txt")]
    lists += [os.path.join(src, f, "core.cmake") for f in sorted(FEATURES)]
    for path in lists:
        if not os.path.exists(path):
            continue
        text = open(path, encoding="utf-8").read()
        for block in re.finditer(r"add_library\(\s*vorello_\w+_core\b[^)]*\)", text, re.S):
            sources.update(re.findall(r"\b(\w+/\w+\.cpp)\b", block.group(0)))
    return sources


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as file:
        for number, line in enumerate(file, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1), match.group(2)


def is_core_header(src, header, cores):
    base, _ = os.path.splitext(header)
    if base + ".cpp" in cores:
        return True
    if os.path.exists(os.path.join(src, base + ".cpp")) or not os.path.exists(os.path.join(src, header)):
        return header.endswith(".h") and os.path.exists(os.path.join(src, header + ".in"))
    # A header of its own: core unless it brings in widgets or windows.
    for _, kind, name in includes(os.path.join(src, header)):
        if kind == "<" and (name.startswith("QtWidgets") or name in WIDGET_HEADERS):
            return False
        if kind == '"' and name.split("/")[0] in FEATURES and not is_core_header(src, name, cores):
            return False
    return True


WIDGET_HEADERS = set()


def class_folders(src):
    """Class name -> folder, from the header files' names."""
    folders = {}
    for folder in os.listdir(src):
        path = os.path.join(src, folder)
        if os.path.isdir(path):
            for name in os.listdir(path):
                if name.endswith(".h"):
                    folders[name[:-2]] = folder
    return folders


def check(src):
    global WIDGET_HEADERS
    for root in QT_INCLUDE_DIRS:
        widgets = os.path.join(root, "QtWidgets")
        if os.path.isdir(widgets):
            WIDGET_HEADERS = set(os.listdir(widgets))
            break
    core_qt = qt_core_headers()
    cores = core_sources(src)
    folders = class_folders(src)
    problems = []
    for folder in sorted(os.listdir(src)):
        top = os.path.join(src, folder)
        if not os.path.isdir(top) or folder == "app":
            continue
        for root, _, names in os.walk(top):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                shown = os.path.relpath(path, src)
                for number, kind, header in includes(path):
                    where = f"{shown}:{number}"
                    if kind == "<":
                        if folder == "storage" and core_qt is not None and header.startswith("Q"):
                            if header.split("/")[0] not in core_qt and not header.startswith("QtCore"):
                                problems.append(f"{where}: storage/ includes Qt Core only, not <{header}>")
                        continue
                    other = header.split("/")[0]
                    if "/" not in header or other == folder:
                        continue
                    if folder in LOWER:
                        if other not in LOWER[folder]:
                            problems.append(f"{where}: {folder}/ may not include {header}")
                    elif folder in FEATURES:
                        if other == "app":
                            problems.append(f"{where}: a feature may not include {header} (app/ is above it)")
                        elif other in FEATURES and not is_core_header(src, header, cores):
                            problems.append(f"{where}: includes {header}, a window of another feature")
                if folder in FEATURES:
                    text = open(path, encoding="utf-8", errors="replace").read()
                    for match in REGISTRY_CALL.finditer(text):
                        owner = folders.get(match.group(1))
                        if owner is not None and owner != folder:
                            number = text.count("\n", 0, match.start()) + 1
                            problems.append(
                                f"{shown}:{number}: asks the registry for {match.group(1)}, a window of {owner}/")
    problems += feature_loops(src)
    return problems


def feature_loops(src):
    """A loop of includes between feature folders, if there is one."""
    edges = {feature: set() for feature in FEATURES}
    for feature in FEATURES:
        for root, _, names in os.walk(os.path.join(src, feature)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    for _, kind, header in includes(os.path.join(root, name)):
                        other = header.split("/")[0]
                        if kind == '"' and other in FEATURES and other != feature:
                            edges[feature].add(other)
    state = {}

    def visit(feature, path):
        state[feature] = "open"
        for other in sorted(edges[feature]):
            if state.get(other) == "open":
                return path + [other]
            if other not in state:
                loop = visit(other, path + [other])
                if loop:
                    return loop
        state[feature] = "done"
        return None

    for feature in sorted(FEATURES):
        if feature not in state:
            loop = visit(feature, [feature])
            if loop:
                return ["feature folders include each other in a loop: " + " -> ".join(loop)]
    return []


# (file, line added at its top, what the report must say)
PLANTED = [
    ("plan/ActivityMenu.cpp", '#include "catalogue/MenuChoices.h"', "a window of another feature"),
    ("editor/MyMenuItem.cpp", '#include "app/App.h"', "app/ is above it"),
    ("storage/TextLines.cpp", "#include <QWidget>", "Qt Core only"),
    ("platform/RowTableView.cpp", '#include "shell/Module1.h"', "platform/ may not include"),
    ("shell/MenuBars.cpp", '#include "help/Help.h"', "shell/ may not include"),
    ("net/WebFetch.cpp", '#include "update/UpdateClient.h"', "net/ may not include"),
    ("notes/RecipeNotes.cpp", "static void f() { windows().get<Calendar>(); }", "asks the registry for Calendar"),
    ("plan/Unit.cpp", '#include "editor/ItemRules.h"', "in a loop"),
]


def planted(src):
    failures = 0
    for name, line, expected in PLANTED:
        with tempfile.TemporaryDirectory() as work:
            copy = os.path.join(work, "src")
            shutil.copytree(src, copy)
            path = os.path.join(copy, name)
            with open(path, encoding="utf-8") as file:
                text = file.read()
            with open(path, "w", encoding="utf-8") as file:
                file.write(line + "\n" + text)
            found = [p for p in check(copy) if (p.startswith(f"{name}:1:") or "loop" in p) and expected in p]
        print(f"{'found' if found else 'MISSED'}: {line} in {name}")
        failures += not found
    return 1 if failures else 0


def main():
    args = sys.argv[1:]
    self_test = bool(args) and args[0] == "--planted"
    if self_test:
        args = args[1:]
    src = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    src = os.path.normpath(src)
    if self_test:
        return planted(src)
    problems = check(src)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} layer violation(s)", file=sys.stderr)
        return 1
    print("layers: no violation")
    return 0


if __name__ == "__main__":
    sys.exit(main())
