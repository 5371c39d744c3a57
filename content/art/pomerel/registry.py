"""The one table of pictures: every picture's runtime name, whether it is a
file under Images/ or a frame of the sprite sheet, its size and the function
that draws it."""

from dataclasses import dataclass
from typing import Callable


@dataclass
class Picture:
    name: str       # "background/bg_01.png" (file) or "touchstart.png" (frame)
    kind: str       # "file" or "frame"
    width: int
    height: int
    draw: Callable  # draw(svg) adds the drawing to an Svg of that size


PICTURES = {}


def register(name, kind, width, height, draw):
    if name in PICTURES:
        raise ValueError(f"picture {name} is registered twice")
    if kind not in ("file", "frame"):
        raise ValueError(f"picture {name}: unknown kind {kind}")
    PICTURES[name] = Picture(name, kind, int(width), int(height), draw)


def frame(name, width, height):
    """Decorator: a frame of the sprite sheet."""
    def wrap(fn):
        register(name, "frame", width, height, fn)
        return fn
    return wrap


def file(name, width, height):
    """Decorator: a picture file under Images/."""
    def wrap(fn):
        register(name, "file", width, height, fn)
        return fn
    return wrap
