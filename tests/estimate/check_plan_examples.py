#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The plan-file schema in docs/ and nvr-estimate agree: both accept every example plan in
# docs/examples/ and the schema's own "examples", and both refuse each plan of the schema's
# "x-refused" (named by what is wrong with it), so that the schema's acceptance means something.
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


def run_estimate(text):
    return subprocess.run([estimate, "--format", "csv", "-"], input=text, capture_output=True,
                          text=True, check=False)


def check_accepted(name, plan, text):
    for error in validator.iter_errors(plan):
        failures.append(f"{name}: schema: {error.message} at {list(error.path)}")
    run = run_estimate(text)
    if run.returncode != 0 or run.stderr or not run.stdout.startswith("kind,"):
        failures.append(f"{name}: nvr-estimate status {run.returncode}: {run.stderr}")


examples = sorted(pathlib.Path(examples_dir).glob("*.json"))
if not examples:
    failures.append(f"no example plans in {examples_dir}")
for example in examples:
    text = example.read_text()
    check_accepted(example.name, json.loads(text), text)

own_examples = schema.get("examples", [])
if not own_examples:
    failures.append("the schema has no examples")
for number, plan in enumerate(own_examples, 1):
    check_accepted(f"schema example {number}", plan, json.dumps(plan))

refused = schema.get("x-refused", {})
if not refused:
    failures.append("the schema names no refused plans")
for name, plan in refused.items():
    if validator.is_valid(plan):
        failures.append(f"schema accepts a plan with {name}")
    run = run_estimate(json.dumps(plan))
    if run.returncode != 2 or run.stdout:
        failures.append(f"nvr-estimate accepts a plan with {name} (status {run.returncode})")

for failure in failures:
    print("FAIL:", failure)
print(f"{len(examples)} example files, {len(own_examples)} schema examples, "
      f"{len(refused)} refused plans checked")
sys.exit(1 if failures else 0)
