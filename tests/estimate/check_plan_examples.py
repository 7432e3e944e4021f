#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The plan-file schema in docs/ accepts every example plan in docs/examples/, nvr-estimate
# accepts and reports each of them, and the schema and nvr-estimate agree on plans of both
# versions: both accept the good ones and both refuse those that break a rule a schema can say
# (so that the schema's acceptance means something).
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


def recorder2(**fields):
    return {"version": 2, "capacity-rule": "disk-makers", "recorders": [fields]}


def estimate_status(plan):
    run = subprocess.run([estimate, "-"], input=json.dumps(plan), capture_output=True, text=True,
                         check=False)
    return run.returncode


accepted = {
    "version 1 as before": recorder(disk="2 TB"),
    "16 TB disks in groups": recorder2(
        disk="16 TB", disks=8, layout="raid6", groups=2, **{"hot-spares": 1}),
    "decimal TB, lower case": recorder2(disk="1.5tb"),
    "100 TB in GB digits": recorder2(disk="100000"),
    "reserves and margin": recorder2(**{"reserve-percent": 10, "reserve-gb": 0,
                                        "retention-days": 30, "retention-margin-percent": 20}),
    "limits": recorder2(limits={"cameras": 8, "incoming-mbps": 80, "bays": 2,
                                "largest-disk": "16 TB"}, preset="8-channel, 1 bay"),
    "window rule": {"version": 2, "capacity-rule": "window", "recorders": [{}]},
}
for name, plan in accepted.items():
    if not validator.is_valid(plan):
        failures.append(f"schema refuses a plan with {name}")
    if estimate_status(plan) != 0:
        failures.append(f"nvr-estimate refuses a plan with {name}")


refused = {
    "unknown key": {"version": 1, "recorders": [{}], "owner": "x"},
    "other version": {"version": 3, "recorders": [{}]},
    "unknown capacity rule": {"version": 2, "capacity-rule": "binary", "recorders": [{}]},
    "a disk of 0 TB": recorder2(disk="0 TB"),
    "a disk of 101 TB in GB": recorder2(disk=101000),
    "a disk in PB": recorder2(disk="1 PB"),
    "no groups": recorder2(groups=0),
    "negative spares": recorder2(**{"hot-spares": -1}),
    "a reserve over 100 %": recorder2(**{"reserve-percent": 101}),
    "a negative reserve": recorder2(**{"reserve-gb": -1}),
    "a margin over 100 %": recorder2(**{"retention-margin-percent": 101}),
    "no bays": recorder2(limits={"bays": 0}),
    "an unknown limit": recorder2(limits={"doors": 2}),
    "raid6 groups of 3": recorder2(layout="raid6", disks=3, groups=2),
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
    if estimate_status(plan) != 2:
        failures.append(f"nvr-estimate does not refuse a plan with {name}")

for failure in failures:
    print("FAIL:", failure)
print(f"{len(examples)} examples, {len(refused)} refused plans checked")
sys.exit(1 if failures else 0)
