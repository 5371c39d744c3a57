#!/usr/bin/env python3
"""Synthesises the game's sounds.

    recipes.py list               one line per sound: bgm NAME or se NAME
    recipes.py make NAME OUT.wav  writes one sound as WAV (sox turns it into MP3)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pomerel_sound import effects, music  # noqa: E402


def main(argv):
    if len(argv) == 2 and argv[1] == "list":
        for name in sorted(music.SONGS):
            print("bgm", name)
        for name in sorted(effects.EFFECTS):
            print("se", name)
        return 0
    if len(argv) == 4 and argv[1] == "make":
        name = argv[2]
        if name in music.SONGS:
            buf = music.render(music.SONGS[name])
        elif name in effects.EFFECTS:
            buf = effects.EFFECTS[name]()
            buf.normalise(0.8)
            buf.fade(0.0, 0.02)
        else:
            print(f"recipes.py: no sound called {name}", file=sys.stderr)
            return 1
        temp = argv[3] + ".tmp.wav"
        buf.write(temp)
        os.replace(temp, argv[3])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
