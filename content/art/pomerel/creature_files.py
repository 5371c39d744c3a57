"""Registers the creature's pictures: character/character_FF_V.png for the
twelve forms and the bonus costume (form 13)."""

from . import creatures
from .registry import register


def _register():
    for form, count in creatures.VARIANT_COUNT.items():
        w, h = creatures.picture_size(form)
        for variant in range(1, count + 1):
            register(f"character/character_{form:02d}_{variant}.png", "file", w, h,
                     lambda svg, f=form, v=variant: creatures.picture(svg, f, v))


_register()
