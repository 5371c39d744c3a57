#!/usr/bin/env python3
"""Draws the game's pictures as SVG.

    draw.py list              one line per picture: KIND NAME WIDTH HEIGHT;
                              a picture with words comes once more per other
                              language, under its folder ("en/help/help_1.png")
    draw.py svg NAME OUT.svg  writes the SVG of one picture ("en/NAME" draws
                              the English one)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pomerel import catalog  # noqa: E402,F401  (imports every picture module)
from pomerel import language  # noqa: E402
from pomerel.registry import PICTURES  # noqa: E402
from pomerel.svg import Svg  # noqa: E402


def split_language(name):
    """("en", "help/help_1.png") for "en/help/help_1.png"; the first language
    for a name without a language folder."""
    head, _, rest = name.partition("/")
    if head in language.LANGUAGES and head != language.FIRST and rest:
        return head, rest
    return language.FIRST, name


def drawn(picture, lang):
    """The picture's SVG in `lang`, and whether it holds words."""
    svg = Svg(picture.width, picture.height)
    try:
        said = language.draw(picture, svg, lang)
    except ValueError as error:
        raise SystemExit(f"draw.py: {picture.name}: {error}")
    return svg.render(), said


def lines():
    out = []
    for p in sorted(PICTURES.values(), key=lambda p: p.name):
        out.append(f"{p.kind} {p.name} {p.width} {p.height}")
        for lang in language.LANGUAGES[1:]:
            # Drawn here so that a picture with words is known, and one that
            # still holds Japanese in another language stops the build.
            _, said = drawn(p, lang)
            if said:
                out.append(f"{p.kind} {lang}/{p.name} {p.width} {p.height}")
    return out


def main(argv):
    if len(argv) == 2 and argv[1] == "list":
        print("\n".join(lines()))
        return 0
    if len(argv) == 4 and argv[1] == "svg":
        lang, name = split_language(argv[2])
        picture = PICTURES.get(name)
        if picture is None:
            print(f"draw.py: no picture called {argv[2]}", file=sys.stderr)
            return 1
        svg, _ = drawn(picture, lang)
        temp = argv[3] + ".tmp"
        with open(temp, "w", encoding="utf-8") as out:
            out.write(svg)
        os.replace(temp, argv[3])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
