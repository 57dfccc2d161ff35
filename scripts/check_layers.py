#!/usr/bin/env python3
"""Checks the layers of src/ by the #include lines of every source file.

    storage/   includes storage/ and Qt Core only
    platform/  includes platform/, storage/ and Qt
    shell/     includes shell/, platform/, storage/ and Qt
    net/       includes net/, platform/, storage/ and Qt
    features   (calendar, catalogue, editor, help, import, notes, plan, update) include their own folder,
               shell/, net/, platform/, storage/, Qt, and of another feature only its widget-free core
               headers; they ask the window registry only for windows of their own folder
    app/       includes everything, except that a window of app/ reaches the features through the
               ports as a feature's window does: of a feature only core headers, and not App

and no loop runs through the feature folders, of includes or of the CMake targets that a feature's
cmake files need from another feature (FEATURE/core.cmake linking or depending on a target that
another feature's cmake file defines).

A feature's core headers are those its core library lists in CMake (FEATURE/core.cmake): the header of each source, the headers listed themselves,
and the headers it generates with configure_file.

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


CMAKE_CALL = re.compile(r"\b(add_library|add_executable|vorello_module|target_link_libraries|add_dependencies"
                        r"|configure_file)\s*\(([^)]*)\)", re.S)


def cmake_files(src):
    """(feature or None, path relative to src) of the cmake files that define src/'s libraries."""
    files = [(None, "CMakeLists.txt")]
    for feature in sorted(FEATURES):
        for name in ("core.cmake", "gui.cmake"):
            if os.path.exists(os.path.join(src, feature, name)):
                files.append((feature, f"{feature}/{name}"))
    return files


def cmake_calls(src):
    """(feature of the file, file, line, command, arguments) of each target command."""
    for feature, name in cmake_files(src):
        text = open(os.path.join(src, name), encoding="utf-8").read()
        text = re.sub(r"#[^\n]*", "", text)
        for match in CMAKE_CALL.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            yield feature, name, line, match.group(1), match.group(2).split()


def core_headers(src):
    """Headers (relative to src) of the features' core libraries, as their cmake files list them."""
    headers = set()
    for _, _, _, command, args in cmake_calls(src):
        if command == "add_library" and args and re.fullmatch(r"vorello_\w+_core", args[0]):
            for item in args[1:]:
                if re.fullmatch(r"\w+/[\w/]+\.(cpp|h)", item):
                    headers.add(os.path.splitext(item)[0] + ".h")
        elif command == "configure_file" and args and args[0].endswith(".h.in"):
            headers.add(args[0][: -len(".in")])
    return headers


def target_owners(src):
    """CMake target -> the feature whose cmake file defines it (the catalogue's core by its name)."""
    owners = {}
    for feature, _, _, command, args in cmake_calls(src):
        if command in ("add_library", "add_executable", "vorello_module") and args:
            match = re.fullmatch(r"vorello_(\w+)_core", args[0])
            owner = feature or (match.group(1) if match and match.group(1) in FEATURES else None)
            if owner:
                owners[args[0]] = owner
    return owners


def cmake_edges(src):
    """(feature, other feature, evidence) for each target a feature's cmake file needs from another."""
    owners = target_owners(src)
    edges = []
    for feature, name, line, command, args in cmake_calls(src):
        if command not in ("target_link_libraries", "add_dependencies") or not args:
            continue
        owner = owners.get(args[0], feature)
        for needed in args[1:]:
            other = owners.get(needed)
            if owner and other and other != owner:
                edges.append((owner, other, f"{name}:{line}: needs {needed} of {other}/"))
    return edges


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as file:
        for number, line in enumerate(file, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1), match.group(2)


def is_core_header(header, cores):
    return header in cores


WIDGET_HEADERS = set()
WINDOW_CLASS = re.compile(r"\bclass\s+\w+\s*(?:final\s*)?:\s*public\s+Q(?:Widget|Dialog|MainWindow|Frame)\b")


def is_app_window(src, path):
    """A file of app/ whose class (in its header) is a window."""
    header = os.path.splitext(path)[0] + ".h"
    if not os.path.exists(header):
        return False
    return bool(WINDOW_CLASS.search(open(header, encoding="utf-8", errors="replace").read()))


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
    cores = core_headers(src)
    folders = class_folders(src)
    problems = []
    for folder in sorted(os.listdir(src)):
        top = os.path.join(src, folder)
        if not os.path.isdir(top):
            continue
        for root, _, names in os.walk(top):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                shown = os.path.relpath(path, src)
                if folder == "app" and not is_app_window(src, path):
                    continue
                for number, kind, header in includes(path):
                    where = f"{shown}:{number}"
                    if kind == "<":
                        if folder == "storage" and core_qt is not None and header.startswith("Q"):
                            if header.split("/")[0] not in core_qt and not header.startswith("QtCore"):
                                problems.append(f"{where}: storage/ includes Qt Core only, not <{header}>")
                        continue
                    other = header.split("/")[0]
                    if folder == "app" and header == "app/App.h":
                        problems.append(f"{where}: a window of app/ reaches App through the ports, not {header}")
                    if "/" not in header or other == folder:
                        continue
                    if folder in LOWER:
                        if other not in LOWER[folder]:
                            problems.append(f"{where}: {folder}/ may not include {header}")
                    elif folder in FEATURES:
                        if other == "app":
                            problems.append(f"{where}: a feature may not include {header} (app/ is above it)")
                        elif other in FEATURES and not is_core_header(header, cores):
                            problems.append(f"{where}: includes {header}, a window of another feature")
                    elif folder == "app":
                        if other in FEATURES and not is_core_header(header, cores):
                            problems.append(f"{where}: includes {header}, a window of another feature")
                if folder in FEATURES or folder == "app":
                    text = open(path, encoding="utf-8", errors="replace").read()
                    for match in REGISTRY_CALL.finditer(text):
                        owner = folders.get(match.group(1))
                        if owner is not None and owner != folder and owner in FEATURES:
                            number = text.count("\n", 0, match.start()) + 1
                            problems.append(
                                f"{shown}:{number}: asks the registry for {match.group(1)}, a window of {owner}/")
    problems += feature_loops(src)
    return problems


def feature_loops(src):
    """Each loop between feature folders, of includes and of CMake targets."""
    edges = {feature: {} for feature in FEATURES}
    for feature in sorted(FEATURES):
        for root, _, names in sorted(os.walk(os.path.join(src, feature))):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(root, name)
                    for number, kind, header in includes(path):
                        other = header.split("/")[0]
                        if kind == '"' and other in FEATURES and other != feature:
                            edges[feature].setdefault(
                                other, f"{os.path.relpath(path, src)}:{number}: includes {header}")
    for feature, other, evidence in cmake_edges(src):
        edges[feature].setdefault(other, evidence)

    # Tarjan's strongly connected components: each of more than one folder holds a loop.
    index, low, stack, on_stack, components = {}, {}, [], set(), []

    def connect(feature):
        index[feature] = low[feature] = len(index)
        stack.append(feature)
        on_stack.add(feature)
        for other in sorted(edges[feature]):
            if other not in index:
                connect(other)
                low[feature] = min(low[feature], low[other])
            elif other in on_stack:
                low[feature] = min(low[feature], index[other])
        if low[feature] == index[feature]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == feature:
                    break
            if len(component) > 1:
                components.append(set(component))

    for feature in sorted(FEATURES):
        if feature not in index:
            connect(feature)

    problems = []
    for component in components:
        start = min(component)
        # A shortest way back to the start, within the component.
        paths = {start: [start]}
        queue = [start]
        loop = None
        while queue and loop is None:
            feature = queue.pop(0)
            for other in sorted(edges[feature]):
                if other == start:
                    loop = paths[feature] + [start]
                    break
                if other in component and other not in paths:
                    paths[other] = paths[feature] + [other]
                    queue.append(other)
        evidence = "; ".join(edges[a][b] for a, b in zip(loop, loop[1:]))
        problems.append(f"feature folders depend on each other in a loop: {' -> '.join(loop)} ({evidence})")
    return problems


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
    # A feature's cmake file needing a target of another feature whose sources include it.
    ("plan/core.cmake", "add_dependencies(vorello_plan_core vorello_editor_core)",
     "plan/core.cmake:1: needs vorello_editor_core of editor/"),
    ("app/DataFolderWindow.cpp", '#include "catalogue/MenuChoices.h"', "a window of another feature"),
    ("app/DataFolderWindow.cpp", '#include "app/App.h"', "through the ports"),
    # Only what the core library lists in CMake is a core header.
    ("plan/Unit.cpp", '#include "catalogue/SupportPage.h"', "a window of another feature"),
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
