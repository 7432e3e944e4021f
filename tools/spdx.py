#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Gives every tracked source, script and build file of the project its licence line.

    tools/spdx.py           adds "SPDX-License-Identifier: MIT" where it is missing, in the
                            file's own comment syntax: after a "#!" line or an XML declaration,
                            else as the first line
    tools/spdx.py --check   changes nothing; lists the files without the line and fails (status 1)
                            if there are any; status 77 outside a git checkout

The files are those git tracks. Data that cannot or need not carry the line (images, JSON, the fuzz
corpus, the licence, Debian's copyright file and changelog, Markdown) is left out by name below; a
file of a kind this script does not know fails the check, so that whoever adds one decides.
"""
import pathlib
import subprocess
import sys

LINE = "SPDX-License-Identifier: MIT"
# The line must stand this near the top to count.
HEAD_LINES = 5

# Comment syntax by file name ending; the first match wins.
STYLES = [
    ((".cpp", ".h", ".hpp", ".c", ".cc", ".h.in", ".rc"), "// {}"),
    ((".sh", ".py", ".cmake", "CMakeLists.txt", ".supp", ".clang-format", ".gitignore",
      ".desktop.in", "lintian-overrides", ".dict"), "# {}"),
    ((".xml", ".xml.in", ".manifest", ".qrc"), "<!-- {} -->"),
    ((".1", ".1.in", ".5", ".5.in", ".7", ".7.in"), '.\\" {}'),
]
# Data, documentation and legal texts: never given the line.
SKIP_SUFFIXES = (".png", ".ico", ".svg", ".json", ".md")
SKIP_NAMES = ("LICENSE", "packaging/copyright", "packaging/changelog")
SKIP_DIRS = ("fuzz/corpus/",)


def tracked_files(root):
    try:
        result = subprocess.run(["git", "-C", str(root), "ls-files", "-z"], capture_output=True,
                                check=False)
    except OSError:
        return None
    if result.returncode != 0:
        return None
    return [name for name in result.stdout.decode().split("\0") if name]


def style_of(name, text):
    if name.endswith(SKIP_SUFFIXES) or name in SKIP_NAMES or name.startswith(SKIP_DIRS):
        return "skip"
    for endings, style in STYLES:
        if name.endswith(endings):
            return style
    if text.startswith("#!"):
        return "# {}"
    return None


def has_line(text):
    return any(LINE in line for line in text.splitlines()[:HEAD_LINES])


def with_line(text, style):
    lines = text.splitlines(keepends=True)
    at = 1 if lines and (lines[0].startswith("#!") or lines[0].startswith("<?xml")) else 0
    lines.insert(at, style.format(LINE) + "\n")
    return "".join(lines)


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] not in ([], ["--check"]):
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(__file__).resolve().parent.parent
    names = tracked_files(root)
    if names is None:
        print("not a git checkout (or no git): no list of tracked files to check")
        return 77
    missing, unknown = [], []
    for name in sorted(names):
        path = root / name
        if not path.is_file() or path.is_symlink():
            continue
        text = path.read_text(encoding="utf-8", errors="surrogateescape")
        style = style_of(name, text)
        if style == "skip" or has_line(text):
            continue
        if style is None:
            unknown.append(name)
        elif check:
            missing.append(name)
        else:
            path.write_text(with_line(text, style), encoding="utf-8", errors="surrogateescape")
            print(f"added: {name}")
    for name in missing:
        print(f"no '{LINE}' line: {name}")
    for name in unknown:
        print(f"no '{LINE}' line, and a kind of file tools/spdx.py does not know: {name}")
    return 1 if missing or unknown else 0


if __name__ == "__main__":
    sys.exit(main())
