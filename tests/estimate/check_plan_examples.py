#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The plan-file schema in docs/ accepts every example plan in docs/examples/, nvr-estimate
# accepts and reports each of them, and the schema and nvr-estimate agree on a table of plans,
# accepted and refused (so that the schema's acceptance means something).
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

def unique_keys(pairs):
    """A JSON object whose keys are unique (RFC 8259 section 4: names SHOULD be unique, and a
    plan is not one plan otherwise); a key given twice makes the document no plan at all."""
    keys = [key for key, _ in pairs]
    duplicates = sorted({key for key in keys if keys.count(key) > 1})
    if duplicates:
        raise ValueError(f"keys given more than once: {duplicates}")
    return dict(pairs)


def schema_accepts(text):
    try:
        document = json.loads(text, object_pairs_hook=unique_keys)
    except ValueError:
        return False
    return validator.is_valid(document)


def estimate_accepts(text):
    run = subprocess.run([estimate, "--format", "csv", "-"], input=text, capture_output=True,
                         text=True, check=False)
    if run.returncode not in (0, 2):
        failures.append(f"nvr-estimate status {run.returncode} for {text}: {run.stderr}")
    return run.returncode == 0


def recorder(body):
    return '{"version": 1, "recorders": [' + body + ']}'


def recorder2(body):
    return '{"version": 2, "capacity-rule": "disk-makers", "recorders": [' + body + ']}'


# The same texts go to the schema and to nvr-estimate, which must agree with each other and with
# the verdict here, worked out from JSON's and the plan's rules.
ACCEPTED, REFUSED = True, False
cases = {
    "whole numbers": (recorder('{"channels": 16, "disks": 2, "layout": "raid1"}'), ACCEPTED),
    "whole numbers as decimals": (recorder('{"channels": 16.0, "disks": 2.0, "layout": "raid1"}'),
                                  ACCEPTED),
    "version as a decimal": ('{"version": 1.0, "recorders": [{}]}', ACCEPTED),
    "frame rate with an exponent": (recorder('{"cameras": [{"frame-rate": 1.5e1}]}'), ACCEPTED),
    "disk size as a decimal": (recorder('{"disk": 500.0}'), ACCEPTED),
    "largest disk size as a decimal": (recorder('{"disk": 100000.0}'), ACCEPTED),
    "same key in two cameras": (recorder('{"cameras": [{"audio": true}, {"audio": false}]}'),
                                ACCEPTED),
    "channels as a fraction": (recorder('{"channels": 16.5}'), REFUSED),
    "disks as a fraction": (recorder('{"disks": 2.5, "layout": "raid1"}'), REFUSED),
    "disk size as a fraction": (recorder('{"disk": 1.5}'), REFUSED),
    "disk size above the largest": (recorder('{"disk": 100001.0}'), REFUSED),
    "duplicate top key": ('{"version": 1, "version": 1, "recorders": [{}]}', REFUSED),
    "duplicate recorder key": (recorder('{"disks": 2, "disks": 4}'), REFUSED),
    "duplicate camera key": (recorder('{"cameras": [{"audio": true, "audio": true}]}'), REFUSED),
    "unknown key": ('{"version": 1, "recorders": [{}], "owner": "x"}', REFUSED),
    "version 2": ('{"version": 2, "recorders": [{}]}', ACCEPTED),
    "other version": ('{"version": 3, "recorders": [{}]}', REFUSED),
    "16 TB disks in groups": (recorder2('{"disk": "16 TB", "disks": 8, "layout": "raid6", '
                                        '"groups": 2, "hot-spares": 1}'), ACCEPTED),
    "decimal TB, lower case": (recorder2('{"disk": "1.5tb"}'), ACCEPTED),
    "100 TB in GB digits": (recorder2('{"disk": "100000"}'), ACCEPTED),
    "reserves and margin": (recorder2('{"reserve-percent": 10, "reserve-gb": 0, '
                                      '"retention-days": 30, "retention-margin-percent": 20}'),
                            ACCEPTED),
    "limits": (recorder2('{"limits": {"cameras": 8, "incoming-mbps": 80, "bays": 2, '
                         '"largest-disk": "16 TB"}, "preset": "8-channel, 1 bay"}'), ACCEPTED),
    "window rule": ('{"version": 2, "capacity-rule": "window", "recorders": [{}]}', ACCEPTED),
    "unknown capacity rule": ('{"version": 2, "capacity-rule": "binary", "recorders": [{}]}',
                              REFUSED),
    "a disk of 0 TB": (recorder2('{"disk": "0 TB"}'), REFUSED),
    "a disk of 101 TB in GB": (recorder2('{"disk": 101000}'), REFUSED),
    "a disk in PB": (recorder2('{"disk": "1 PB"}'), REFUSED),
    "no groups": (recorder2('{"groups": 0}'), REFUSED),
    "negative spares": (recorder2('{"hot-spares": -1}'), REFUSED),
    "a reserve over 100 %": (recorder2('{"reserve-percent": 101}'), REFUSED),
    "a negative reserve": (recorder2('{"reserve-gb": -1}'), REFUSED),
    "a margin over 100 %": (recorder2('{"retention-margin-percent": 101}'), REFUSED),
    "no bays": (recorder2('{"limits": {"bays": 0}}'), REFUSED),
    "an unknown limit": (recorder2('{"limits": {"doors": 2}}'), REFUSED),
    "duplicate limit": (recorder2('{"limits": {"bays": 2, "bays": 3}}'), REFUSED),
    "raid6 groups of 3": (recorder2('{"layout": "raid6", "disks": 3, "groups": 2}'), REFUSED),
    "no recorders": ('{"version": 1, "recorders": []}', REFUSED),
    "channels 6": (recorder('{"channels": 6}'), ACCEPTED),
    "channels 257": (recorder('{"channels": 257}'), REFUSED),
    "frame rate 3 at 1280x720": (
        recorder('{"cameras": [{"resolution": "1280x720", "frame-rate": 3}]}'), REFUSED),
    "five cameras on 4 channels": (recorder('{"channels": 4, "cameras": [{}, {}, {}, {}, {}]}'),
                                   REFUSED),
    "nine cameras on 8 channels": (recorder('{"channels": 8, "cameras": [' +
                                            ", ".join(["{}"] * 9) + ']}'), REFUSED),
    "negative size": (recorder('{"disk": -500}'), REFUSED),
    "size in words": (recorder('{"disk": "big"}'), REFUSED),
    "raid5 of 2": (recorder('{"layout": "raid5", "disks": 2}'), REFUSED),
    "raid6 of 3": (recorder('{"layout": "raid6", "disks": 3}'), REFUSED),
    "raid10 of 5": (recorder('{"layout": "raid10", "disks": 5}'), REFUSED),
    "raid1 of 1": (recorder('{"layout": "raid1"}'), REFUSED),
    "25 hours": (recorder('{"cameras": [{"hours-per-day": 25}]}'), REFUSED),
    "audio as text": (recorder('{"cameras": [{"audio": "on"}]}'), REFUSED),
}
for name, (text, verdict) in cases.items():
    by_schema = schema_accepts(text)
    by_estimate = estimate_accepts(text)
    if by_schema != verdict:
        failures.append(f"{name}: the schema {'accepts' if by_schema else 'refuses'} it")
    if by_estimate != verdict:
        failures.append(f"{name}: nvr-estimate {'accepts' if by_estimate else 'refuses'} it")

# The schema's own examples and refusals, named by what is wrong with them.
own = [(f"schema example {number}", json.dumps(plan), ACCEPTED)
       for number, plan in enumerate(schema.get("examples", []), 1)]
own += [(f"schema refusal: {name}", json.dumps(plan), REFUSED)
        for name, plan in schema.get("x-refused", {}).items()]
if not any(verdict for _, _, verdict in own) or all(verdict for _, _, verdict in own):
    failures.append("the schema lacks examples or refusals of its own")
for name, text, verdict in own:
    by_schema = schema_accepts(text)
    by_estimate = estimate_accepts(text)
    if by_schema != verdict:
        failures.append(f"{name}: the schema {'accepts' if by_schema else 'refuses'} it")
    if by_estimate != verdict:
        failures.append(f"{name}: nvr-estimate {'accepts' if by_estimate else 'refuses'} it")

for failure in failures:
    print("FAIL:", failure)
print(f"{len(examples)} examples, {len(cases)} plans and {len(own)} of the schema's own checked")
sys.exit(1 if failures else 0)
