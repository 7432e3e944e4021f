#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The README (or a page of docs/) shows what is there: every estimate it prints in a console
# block is what nvr-estimate writes for that command (up to a line "..." that stands for the
# rest, or after a first line "..." that stands for what comes before), every plan it prints is,
# byte for byte, the file that the next commands run, and every
# file of the tree that its commands name exists.
# Usage: check_readme.py README-OR-PAGE SOURCE-DIR NVR-ESTIMATE
import pathlib
import re
import shlex
import subprocess
import sys

readme_path, source_dir, estimate = sys.argv[1:4]
source = pathlib.Path(source_dir)
text = pathlib.Path(readme_path).read_text()
blocks = re.findall(r"^```(\w*)\n(.*?)^```$", text, flags=re.MULTILINE | re.DOTALL)
failures = []
# Both ways of starting the estimator: through ./run.sh from the tree, and installed.
estimate_command = re.compile(r"^\$ (?:\./run\.sh estimate|nvr-estimate)(?: (.*))?$")


def check_console(block):
    lines = block.splitlines()
    at = 0
    while at < len(lines):
        command = estimate_command.match(lines[at])
        at += 1
        if not command:
            continue
        expected = []
        while at < len(lines) and not lines[at].startswith("$ "):
            expected.append(lines[at])
            at += 1
        run = subprocess.run([estimate, *shlex.split(command.group(1) or "")], cwd=source,
                             capture_output=True, text=True, check=False)
        shown = run.stdout.splitlines()
        if expected[:1] == ["..."]:
            # The page shows the end of the output.
            expected = expected[1:]
            shown = shown[len(shown) - len(expected):] if len(shown) >= len(expected) else shown
        elif "..." in expected:
            expected = expected[: expected.index("...")]
            shown = shown[: len(expected)]
        if run.returncode != 0 or shown != expected:
            failures.append(f"'{command.group(0)}' writes (status {run.returncode}):\n"
                            + "\n".join(shown) + f"\n{run.stderr}not what the page shows:\n"
                            + "\n".join(expected))


def named_files(block):
    return re.findall(r"(?<![\w/.])((?:docs|tools|tests)/[\w./-]*\w)", block)


for index, (kind, block) in enumerate(blocks):
    if kind == "console":
        check_console(block)
    if kind in ("sh", "console"):
        for name in named_files(block):
            if not (source / name).exists():
                failures.append(f"a command names {name}, which is not in the tree")
    if kind == "json":
        runs = [named_files(later) for later_kind, later in blocks[index + 1:]
                if later_kind in ("sh", "console")]
        plans = sorted({name for name in (runs[0] if runs else []) if name.endswith(".json")})
        if not plans:
            failures.append(f"no command after the plan beginning {block[:40]!r} runs a plan")
        for plan in plans:
            path = source / plan
            if not path.exists() or path.read_text() != block:
                failures.append(f"the plan printed before '{plan}' is not that file")

if not any(kind == "console" for kind, _ in blocks):
    failures.append(f"{readme_path} shows no estimate")
for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
