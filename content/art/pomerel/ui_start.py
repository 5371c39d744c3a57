"""Frames of the title and the main screen's flash: the start sign, the
white flash and the common look of our pill buttons."""

from . import buttons
from . import palette as P
from . import shapes as S
from .language import say
from .registry import frame
from .svg import group, outlined_text, path, rect, text


def pill(svg, w, h, top, bottom, rim=P.WHITE, border=None, inset=4, gloss=0.38):
    """A rounded button body with a soft gloss over the top `gloss` of its
    height, filling a w x h frame."""
    border = border or P.darker(bottom, 0.35)
    r = (h - inset * 2) / 2
    fill = svg.linear([(0, top), (1, bottom)])
    return [
        rect(inset, inset + 3, w - inset * 2, h - inset * 2, rx=r, fill=P.INK, fill_opacity=0.18),
        rect(inset, inset, w - inset * 2, h - inset * 2 - 3, rx=r, fill=fill, stroke=border, stroke_width=3.5),
        rect(inset + 6, inset + 5, w - inset * 2 - 12, (h - inset * 2) * gloss, rx=r * 0.8, fill=rim,
             fill_opacity=0.45),
    ]


@frame("touchstart.png", 440, 96)
def touch_start(svg):
    svg.add(pill(svg, 440, 96, "#ffffff", "#ffe3ec", border=P.PINK_DEEP))
    svg.add(path(S.heart(36, 48, 12), fill=P.PINK_DEEP), path(S.heart(404, 48, 12), fill=P.PINK_DEEP))
    color = buttons.readable(buttons.on_pill("#ffffff", "#ffe3ec"), P.darker(P.PINK_DEEP, 0.35), "touchstart.png")
    svg.add(text(220, 61, say("タッチしてスタート", "Touch to start"), 35, fill=color))


@frame("fadein.png", 100, 100)
def flash(svg):
    # scaled up ten times it must cover the whole screen: a plain white square
    svg.add(rect(0, 0, 100, 100, fill=P.WHITE))
