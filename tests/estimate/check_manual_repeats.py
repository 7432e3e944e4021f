#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The manual page says which options may be given more than once, and nvr-estimate agrees: an
# option the page calls repeatable is accepted twice, any other is refused the second time; and
# every option of --help is on the page.
# Usage: check_manual_repeats.py MANUAL-PAGE-SOURCE NVR-ESTIMATE
import re
import subprocess
import sys

manual_path, estimate = sys.argv[1:3]
manual = open(manual_path, encoding="utf-8").read()

# A value each option takes on its own, for the default recorder of 8 cameras.
VALUES = {
    "--format": "csv", "--name": "Shop", "--channels": "4", "--cameras": "2",
    "--resolution": "1280x720", "--quality": "Low", "--frame-rate": "15", "--audio": "off",
    "--hours-per-day": "12", "--camera-name": "1:Door", "--off": "1", "--disk": "500",
    "--disks": "2", "--layout": "jbod", "--retention-days": "30",
    "--capacity-rule": "window", "--groups": "2", "--hot-spares": "1", "--reserve-percent": "1",
    "--reserve-gb": "10", "--retention-margin-percent": "10", "--limit-cameras": "8",
    "--limit-incoming-mbps": "100", "--limit-bays": "4", "--limit-largest-disk": "16 TB",
    "--preset": "8-channel, 1 bay",
    "--camera-preset": "4 MP dome, H.265, 20 fps, medium scene", "--source": "estimated",
    "--bit-rate": "2000", "--peak-bit-rate": "3000", "--codec": "h265", "--scene": "low",
    "--recording": "motion", "--activity-percent": "20", "--pre-record-seconds": "3",
    "--post-record-seconds": "3", "--events-per-hour": "12",
    "--schedule": "mon-fri 08:00-18:00; sat,sun 00:00-24:00 motion",
    "--second-stream": "source=given,resolution=640x360,bit-rate=512",
    "--model": "peak-factor=2", "--model-name": "4 MP dome",
}
# Options that print something and stop, whatever else is given.
STOPPING = ("--help", "--version", "--presets")

# ".TP" items: the option's line and the paragraph describing it; and what the page says of every
# option of its section before the first item.
failures = []
sections = re.split(r"^\.S[HS] ", manual, flags=re.M)
documented = {}
for section in sections:
    items = section.split("\n.TP\n")
    says_all = "more than once" in items[0]
    for item in items[1:]:
        match = re.match(r"\.BI? \\-\\-([a-z-]+)", item)
        if match:
            option = "--" + match.group(1)
            documented[option] = says_all or "more than once" in item

for option, value in VALUES.items():
    if option not in documented:
        failures.append(f"{option} is not in the manual page")
        continue
    run = subprocess.run([estimate, option, value, option, value], capture_output=True, text=True,
                         check=False)
    accepted = run.returncode == 0
    if accepted != documented[option]:
        said = "may" if documented[option] else "may not"
        failures.append(f"the manual says {option} {said} be given more than once, but "
                        f"nvr-estimate gives status {run.returncode}: {run.stderr.strip()}")
for option in documented:
    if option not in VALUES and option not in STOPPING:
        failures.append(f"{option} is documented but not checked here")

# Every option the help lists is on the page.
shown = subprocess.run([estimate, "--help"], capture_output=True, text=True, check=False).stdout
for option in sorted(set(re.findall(r"^\s+(?:-\w,)?(--[a-z-]+)", shown, flags=re.M))):
    if option not in documented:
        failures.append(f"{option} is in --help but not on the manual page")

for failure in failures:
    print("FAIL:", failure)
print(f"{len(VALUES)} options checked against the manual page")
sys.exit(1 if failures else 0)
