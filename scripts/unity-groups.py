#!/usr/bin/env python3
"""scripts/unity-groups.py [FOLDER GROUPS]...: checks the unity groups of tests/CMakeLists.txt.

Files compiled as one source must not see each other's helpers: no file of a group may declare
at file scope a name that another file of the group uses (a helper of one file could hide or
outbid the one another file means). With FOLDER GROUPS (e.g. `game 4`) it also proposes that
many groups for tests/FOLDER, balanced by file size; a file that fits no group compiles alone.
"""
import collections
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TESTS = ROOT / "tests"
# Names every file may declare alike: the same alias, and printers told apart by their type.
SHARED = {"Json", "PrintTo"}
DECLARATIONS = [
    re.compile(r"^(?:static |inline |constexpr |const |\[\[nodiscard\]\] )*[\w:<>,*& ]+?[ *&]+(\w+)\s*\("),
    re.compile(r"^(?:static |inline )*(?:constexpr|const)\s+[\w:<>, ]+?\s+(\w+)\s*(?:=|\{|\[)"),
    re.compile(r"^using (\w+) ="),
    re.compile(r"^(?:struct|class|enum class|enum) (\w+)"),
    re.compile(r"^[\w:<>, ]+\s+(\w+)\s*=\s"),
]
SKIP = ("TEST", " ", "}", "#", "//", "return", "namespace", "template")


def scan(path):
    text = path.read_text()
    declared = set()
    for line in text.splitlines():
        if line.startswith(SKIP):
            continue
        for pattern in DECLARATIONS:
            m = pattern.match(line)
            if m:
                declared.add(m.group(1))
                break
    return declared - SHARED, set(re.findall(r"\b\w+\b", text))


def clashes(a, b):
    return (a[0] & b[1]) | (b[0] & a[1])


def groups_in_cmake():
    text = (TESTS / "CMakeLists.txt").read_text()
    for m in re.finditer(r"^tessera_unity_group\((\w+) (\w+) ([^)]*)\)", text, re.M):
        yield m.group(1), m.group(2), m.group(3).split()


def main():
    failed = False
    for folder, name, files in groups_in_cmake():
        scanned = {f: scan(TESTS / folder / f"{f}.cpp") for f in files}
        for i, a in enumerate(files):
            for b in files[i + 1:]:
                both = clashes(scanned[a], scanned[b])
                if both:
                    failed = True
                    print(f"{folder} {name}: {a} and {b} share {' '.join(sorted(both))}")
    args = sys.argv[1:]
    for folder, count in zip(args[::2], args[1::2]):
        paths = sorted((TESTS / folder).glob("*.cpp"), key=lambda p: -p.stat().st_size)
        scanned = {p.stem: scan(p) for p in paths}
        groups = [[0, []] for _ in range(int(count))]
        for p in paths:
            fits = [g for g in groups if not any(clashes(scanned[p.stem], scanned[o]) for o in g[1])]
            if not fits:
                print(f"{folder}: {p.stem} alone")
                continue
            g = min(fits, key=lambda g: g[0])
            g[0] += p.stat().st_size
            g[1].append(p.stem)
        for i, (_, files) in enumerate(groups):
            print(f"tessera_unity_group({folder} {chr(ord('a') + i)} {' '.join(sorted(files))})")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
