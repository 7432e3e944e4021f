# SPDX-License-Identifier: MIT
# What the checks with the real Orca share: what Orca has spoken, read from the speech lines of
# its debug log; keys pressed as a user presses them (xdotool), each followed by what Orca said
# to it; waits that poll up to a limit, so a slow machine only takes longer; and a transcript of
# the session. Imported by orca_planner.py and orca_calculator.py.

import os
import re
import subprocess
import time

from screen_reader_tools import check

# "SPEECH OUTPUT: 'what was said'" and then the voice, on one line or, for an utterance with line
# breaks, on several.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*(?:\[?\{[^\n]*\}\]?|None)?[ \t]*\n",
                    re.DOTALL)


class Orca:
    """Orca as started by orca_test.sh, heard through its debug log."""

    def __init__(self, log_path):
        self.log_path = log_path
        self.read_to = 0
        self.pending = ""
        self.heard = []       # every utterance so far
        self.mark = 0         # where the utterances of the last key begin
        self.transcript = []  # (what was done, [what Orca said])

    def listen(self):
        """Takes in what Orca has said since the last call."""
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                log.seek(self.read_to)
                self.pending += log.read()
                self.read_to = log.tell()
        except FileNotFoundError:
            return
        end = 0
        for match in SPOKEN.finditer(self.pending):
            self.heard.append(match.group(1))
            end = match.end()
        self.pending = self.pending[end:]
        # Lines of the log other than speech are dropped once a later line has come in.
        last_line = self.pending.rfind("\n")
        if last_line >= 0 and "SPEECH OUTPUT" not in self.pending[:last_line]:
            self.pending = self.pending[last_line + 1:]

    def said(self):
        """What Orca said since the last key, one utterance a line."""
        self.listen()
        return self.heard[self.mark:]

    def hears(self, wanted, seconds=20):
        """True once Orca, since the last key, has said something that contains `wanted` (each
        of them, when it is a list); waits up to `seconds`."""
        wanted = [wanted] if isinstance(wanted, str) else list(wanted)
        end = time.monotonic() + seconds
        while True:
            spoken = " | ".join(self.said())
            if all(part in spoken for part in wanted):
                return True
            if time.monotonic() > end:
                return False
            time.sleep(0.1)

    def quiet(self, seconds=1.0, limit=10):
        """Waits until Orca has said nothing new for `seconds` (at most `limit` seconds)."""
        end = time.monotonic() + limit
        count = len(self.said())
        since = time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.1)
            now = len(self.said())
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= seconds:
                return

    def begin(self, what):
        """Starts the transcript of a new step (`what` was done) and what Orca says to it."""
        self.listen()
        self.mark = len(self.heard)
        self.transcript.append((what, self.heard, self.mark))

    def press(self, *names):
        """Presses each of `names` ("Tab", "ctrl+z") in turn, as one step."""
        self.begin(" ".join(names))
        subprocess.run(["xdotool", "key", *names], check=True)

    def type(self, text):
        self.begin(f"type {text!r}")
        subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)

    def alt(self, letter, until):
        """Alt with `letter`, Alt held until Orca has said `until` (a person holds it while the
        window answers; Alt let go at once opens the menu bar in Qt)."""
        self.begin(f"alt+{letter}")
        subprocess.run(["xdotool", "keydown", "alt"], check=True)
        try:
            subprocess.run(["xdotool", "key", letter], check=True)
            return self.hears(until, seconds=5)
        finally:
            subprocess.run(["xdotool", "keyup", "alt"], check=True)

    def expect(self, wanted, what, seconds=20):
        """Checks that Orca says `wanted` after the last key; shows what it said when not."""
        heard = self.hears(wanted, seconds)
        check(heard, f"{what}: Orca says {wanted!r}" +
              ("" if heard else f" (it said {self.said()})"))
        return heard

    def expect_not(self, unwanted, what, seconds=3):
        self.quiet(limit=seconds)
        spoken = " | ".join(self.said())
        check(unwanted not in spoken, f"{what}: Orca does not say {unwanted!r} (it said "
              f"{self.said()})")

    def write_transcript(self, title):
        """Prints the session's steps with what Orca said to each, and writes them to the file
        NVR_ORCA_TRANSCRIPT names, when set."""
        self.listen()
        lines = [f"## {title}"]
        for index, (what, heard, mark) in enumerate(self.transcript):
            stop = (self.transcript[index + 1][2] if index + 1 < len(self.transcript)
                    else len(heard))
            lines.append(f"- {what}")
            lines.extend(f"    {said}" for said in heard[mark:stop])
        text = "\n".join(lines) + "\n"
        print(text)
        target = os.environ.get("NVR_ORCA_TRANSCRIPT")
        if target:
            with open(target, "a", encoding="utf-8") as out:
                out.write(text)


def wait_for_orca(orca, seconds=120):
    """True once Orca has started and said so."""
    orca.begin("Orca starts")
    return orca.hears("Screen reader on", seconds)
