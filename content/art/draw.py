#!/usr/bin/env python3
"""Draws the game's pictures as SVG.

    draw.py list              one line per picture: KIND NAME WIDTH HEIGHT
    draw.py svg NAME OUT.svg  writes the SVG of one picture
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pomerel import catalog  # noqa: E402  (imports every picture module)
from pomerel.registry import PICTURES  # noqa: E402
from pomerel.svg import Svg  # noqa: E402


def main(argv):
    if len(argv) == 2 and argv[1] == "list":
        for p in sorted(PICTURES.values(), key=lambda p: p.name):
            print(p.kind, p.name, p.width, p.height)
        return 0
    if len(argv) == 4 and argv[1] == "svg":
        picture = PICTURES.get(argv[2])
        if picture is None:
            print(f"draw.py: no picture called {argv[2]}", file=sys.stderr)
            return 1
        svg = Svg(picture.width, picture.height)
        picture.draw(svg)
        temp = argv[3] + ".tmp"
        with open(temp, "w", encoding="utf-8") as out:
            out.write(svg.render())
        os.replace(temp, argv[3])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
