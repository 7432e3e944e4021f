#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Renders the calculator icon from res/icons/calculator.svg.

Writes res/icons/calculator-<N>.png (32-bit RGBA) for every size the program and the desktop use,
and res/icons/calculator.ico holding the same nine images for the Windows resources.
Needs rsvg-convert (librsvg2-bin) and icotool (icoutils).

    tools/make-icons.py [OUTPUT_DIR]   writes them (default: res/icons next to the SVG)
    tools/make-icons.py --check        fails if the committed files differ from what the SVG gives
"""
import filecmp
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SIZES = (256, 128, 96, 72, 64, 48, 32, 24, 16)
SVG_NS = "http://www.w3.org/2000/svg"
REPO = pathlib.Path(__file__).resolve().parent.parent
SOURCE = REPO / "res" / "icons" / "calculator.svg"


def svg_for_size(tree, size):
    """The artwork without the detail groups too fine to read at this size."""
    root = ET.fromstring(ET.tostring(tree.getroot()))
    for parent in list(root.iter()):
        for child in list(parent):
            if int(child.get("data-min-size", "0")) > size:
                parent.remove(child)
    return ET.tostring(root, encoding="unicode")


def render(out_dir):
    for tool, package in (("rsvg-convert", "librsvg2-bin"), ("icotool", "icoutils")):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is missing: apt-get install {package}")

    ET.register_namespace("", SVG_NS)
    tree = ET.parse(SOURCE)
    out_dir.mkdir(parents=True, exist_ok=True)
    pngs = []
    with tempfile.TemporaryDirectory() as tmp:
        for size in SIZES:
            svg = pathlib.Path(tmp) / f"calculator-{size}.svg"
            svg.write_text(svg_for_size(tree, size), encoding="utf-8")
            png = out_dir / f"calculator-{size}.png"
            subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size),
                            "--format", "png", "--output", str(png), str(svg)], check=True)
            pngs.append(png)

    # The 256 px image stays PNG inside the .ico, the smaller ones become 32-bit bitmaps,
    # which is what every Windows version reads.
    ico = out_dir / "calculator.ico"
    subprocess.run(["icotool", "--create", "--output", str(ico), f"--raw={pngs[0]}"]
                   + [str(p) for p in pngs[1:]], check=True)
    return pngs + [ico]


def check():
    with tempfile.TemporaryDirectory() as tmp:
        stale = [f.name for f in render(pathlib.Path(tmp))
                 if not filecmp.cmp(f, SOURCE.parent / f.name, shallow=False)]
    if stale:
        sys.exit("not rendered from calculator.svg (run tools/make-icons.py): " + ", ".join(stale))


def main():
    if sys.argv[1:] == ["--check"]:
        check()
    else:
        render(pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else SOURCE.parent)

if __name__ == "__main__":
    main()
