#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The plan-file schema in docs/ accepts every example plan in docs/examples/, nvr-estimate
# accepts and reports each of them, and the schema refuses plans that break its rules (so that
# its acceptance means something).
# Usage: check_plan_examples.py SCHEMA EXAMPLES-DIR NVR-ESTIMATE
import json
import pathlib
import subprocess
import sys

import jsonschema

schema_path, examples_dir, estimate = sys.argv[1:4]
schema = json.loads(pathlib.Path(schema_path).read_text())
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
failures = []

examples = sorted(pathlib.Path(examples_dir).glob("*.json"))
if not examples:
    failures.append(f"no example plans in {examples_dir}")
for example in examples:
    for error in validator.iter_errors(json.loads(example.read_text())):
        failures.append(f"{example.name}: schema: {error.message} at {list(error.path)}")
    run = subprocess.run([estimate, "--format", "csv", str(example)], capture_output=True,
                         text=True, check=False)
    if run.returncode != 0 or run.stderr or not run.stdout.startswith("kind,"):
        failures.append(f"{example.name}: nvr-estimate status {run.returncode}: {run.stderr}")


def recorder(**fields):
    return {"version": 1, "recorders": [fields]}


refused = {
    "unknown key": {"version": 1, "recorders": [{}], "owner": "x"},
    "other version": {"version": 2, "recorders": [{}]},
    "no recorders": {"version": 1, "recorders": []},
    "channels 6": recorder(channels=6),
    "frame rate 3 at 1280x720": recorder(cameras=[{"resolution": "1280x720", "frame-rate": 3}]),
    "five cameras on 4 channels": recorder(channels=4, cameras=[{}] * 5),
    "nine cameras on 8 channels": recorder(channels=8, cameras=[{}] * 9),
    "negative size": recorder(disk=-500),
    "size in words": recorder(disk="big"),
    "raid5 of 2": recorder(layout="raid5", disks=2),
    "raid6 of 3": recorder(layout="raid6", disks=3),
    "raid10 of 5": recorder(layout="raid10", disks=5),
    "raid1 of 1": recorder(layout="raid1"),
    "25 hours": recorder(cameras=[{"hours-per-day": 25}]),
    "audio as text": recorder(cameras=[{"audio": "on"}]),
}
for name, plan in refused.items():
    if validator.is_valid(plan):
        failures.append(f"schema accepts a plan with {name}")

for failure in failures:
    print("FAIL:", failure)
print(f"{len(examples)} examples, {len(refused)} refused plans checked")
sys.exit(1 if failures else 0)
