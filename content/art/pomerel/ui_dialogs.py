"""Frames shared by the dialogs: the three popup cards, the close button,
the large and small buttons (normal and pressed), the answer button, the
stamp, the title ribbon, page arrows and dots, the speech bubble and the
skip button. Sizes follow the dialogs' layouts: popup_m is 600 x 780, its
close button sits near (+260, +355) from the centre."""

import math

from . import palette as P
from . import shapes as S
from .registry import frame
from .svg import circle, ellipse, group, path, rect, text
from .ui_start import pill

CARD = "#fffaf2"
CARD_BORDER = "#ffb3c7"


def card(svg, w, h, border=CARD_BORDER, radius=36):
    dots = []
    for y in range(40, h - 20, 44):
        for x in range(40 + (y // 44 % 2) * 22, w - 20, 44):
            dots.append(circle(x, y, 3, fill=border, fill_opacity=0.18))
    return [rect(6, 10, w - 12, h - 14, rx=radius, fill=P.INK, fill_opacity=0.18),
            rect(6, 6, w - 12, h - 14, rx=radius, fill=CARD, stroke=border, stroke_width=6),
            rect(18, 18, w - 36, h - 38, rx=radius - 10, fill="none", stroke=border, stroke_width=2,
                 stroke_dasharray="2 9", stroke_linecap="round"),
            group(dots)]


@frame("popup_s.png", 620, 320)
def popup_s(svg):
    svg.add(card(svg, 620, 320))


@frame("popup_m.png", 600, 780)
def popup_m(svg):
    svg.add(card(svg, 600, 780))


# The evolution card's stage: it lies over the card's white panel (580 x 360,
# 10 px in from the card's left edge and 130 px below its top) and repeats
# the card under it, so the card's border and dashed line run on unbroken;
# inside them a white stage with a glow behind the new form, which stands
# 200 px below the panel's top.
STAGE_W, STAGE_H = 580, 360
STAGE_IN_CARD = (10, 130)
STAGE_FORM = (290, 200)


@frame("evolution_stage.png", STAGE_W, STAGE_H)
def evolution_stage(svg):
    dx, dy = STAGE_IN_CARD
    fx, fy = STAGE_FORM
    svg.add(group(card(svg, 600, 780), transform=f"translate({-dx} {-dy})"))
    glow = svg.radial([(0, "#fffbe0"), (0.45, "#ffe3ef"), (1, P.WHITE)], cx=(fx - 34) / 512, cy=(fy - 10) / 340, r=0.6)
    def ray(a, spread=6, reach=420):
        a1, a2 = math.radians(a - spread), math.radians(a + spread)
        return path(f"M{fx},{fy} L{fx + reach * math.cos(a1):.1f},{fy + reach * math.sin(a1):.1f} "
                    f"L{fx + reach * math.cos(a2):.1f},{fy + reach * math.sin(a2):.1f}Z", fill=P.GOLD,
                    fill_opacity=0.16)
    rays = [ray(a) for a in range(0, 360, 30)]
    stage = svg.clip(rect(34, 10, 512, 340, rx=30))
    svg.add(rect(34, 13, 512, 340, rx=30, fill=P.INK, fill_opacity=0.08),
            rect(34, 10, 512, 340, rx=30, fill=glow),
            group(rays, clip_path=stage),
            ellipse(fx, fy + 112, 150, 22, fill=P.PINK, fill_opacity=0.45),
            rect(34, 10, 512, 340, rx=30, fill="none", stroke=CARD_BORDER, stroke_width=3))
    for x, y, r in ((92, 60, 12), (486, 78, 10), (118, 270, 8), (470, 262, 13), (210, 36, 7), (380, 40, 8)):
        svg.add(path(S.sparkle(x, y, r), fill=P.WHITE, stroke=P.GOLD, stroke_width=1.8))
    for x, y in ((66, 160), (516, 170)):
        svg.add(path(S.heart(x, y, 9), fill=P.PINK_DEEP, fill_opacity=0.45))


@frame("popup_l.png", 600, 900)
def popup_l(svg):
    svg.add(card(svg, 600, 900))


@frame("pb_close.png", 76, 76)
def close(svg):
    svg.add(circle(38, 41, 32, fill=P.INK, fill_opacity=0.2),
            circle(38, 38, 32, fill=svg.linear([(0, "#ffb3c7"), (1, "#ff7fa3")]), stroke=P.WHITE, stroke_width=5),
            path("M26,26 L50,50 M50,26 L26,50", stroke=P.WHITE, stroke_width=8, stroke_linecap="round"))


def _button(w, h, top, bottom, border, pressed):
    def draw(svg):
        if pressed:
            body = pill(svg, w, h, P.darker(top, 0.12), P.darker(bottom, 0.12), border=border)
            svg.add(group(body, transform="translate(0,3)"))
        else:
            svg.add(pill(svg, w, h, top, bottom, border=border))
    return draw


# The dialogs write white captions ("次へ", "日記", ...) across the middle of
# these buttons: deep enough colours keep them readable, at least 3 : 1
# against the gradient's midpoint.
CAPTION = P.WHITE
PINK_BUTTON = ("#f0709a", "#c93a66", "#a02a52")
BLUE_BUTTON = ("#4a98dc", "#1d5fa8", "#17497f")
for _top, _bottom, _border in (PINK_BUTTON, BLUE_BUTTON):
    assert P.contrast(CAPTION, P.mix(_top, _bottom, 0.5)) >= 3.0, (_top, _bottom)

frame("btn_l_on.png", 380, 96)(_button(380, 96, *PINK_BUTTON, False))
frame("btn_l_off.png", 380, 96)(_button(380, 96, *PINK_BUTTON, True))
frame("btn_s_on.png", 200, 76)(_button(200, 76, *BLUE_BUTTON, False))
frame("btn_s_off.png", 200, 76)(_button(200, 76, *BLUE_BUTTON, True))


@frame("btn_end.png", 460, 62)
def answer(svg):
    svg.add(pill(svg, 460, 62, "#ffffff", "#fff0d6", border="#f0b060"))
    svg.add(circle(30, 31, 8, fill="#f0b060"))


@frame("story_stamp.png", 96, 96)
def stamp(svg):
    red = "#f0607f"
    svg.add(group([circle(48, 48, 42, fill=P.WHITE, fill_opacity=0.6, stroke=red, stroke_width=5),
                   circle(48, 48, 33, fill="none", stroke=red, stroke_width=2),
                   text(48, 62, "済", 40, fill=red),
                   path(S.heart(48, 20, 5), fill=red), path(S.heart(48, 80, 5), fill=red)],
                  transform="rotate(-14 48 48)"))


@frame("pb_tittle.png", 340, 70)
def title_ribbon(svg):
    ribbon = "#ff9fbd"
    dark = P.darker(ribbon, 0.3)
    svg.add(path("M4,22 L40,22 L40,60 L4,60 L18,41Z", fill=dark),
            path("M336,22 L300,22 L300,60 L336,60 L322,41Z", fill=dark),
            rect(30, 8, 280, 50, rx=12, fill=svg.linear([(0, "#ffc4d6"), (1, ribbon)]), stroke=dark, stroke_width=3),
            path(S.sparkle(170, 33, 14), fill=P.WHITE),
            path(S.heart(120, 34, 8), fill=P.WHITE, fill_opacity=0.85),
            path(S.heart(220, 34, 8), fill=P.WHITE, fill_opacity=0.85))


@frame("pb_news.png", 130, 56)
def news(svg):
    svg.add(pill(svg, 130, 56, "#fff3b0", "#ffd36b", border="#d99a20"),
            text(65, 36, "ニュース", 20, fill="#8a5a10"))


def _arrow(right):
    def draw(svg):
        d = "M50,14 L18,48 L50,82" if not right else "M18,14 L50,48 L18,82"
        svg.add(rect(4, 6, 60, 86, rx=22, fill=P.INK, fill_opacity=0.15),
                rect(4, 3, 60, 86, rx=22, fill=P.WHITE, fill_opacity=0.9, stroke=P.PINK_DEEP, stroke_width=4),
                path(d, fill="none", stroke=P.PINK_DEEP, stroke_width=10, stroke_linecap="round", stroke_linejoin="round"))
    return draw


frame("pb_btn_left.png", 68, 96)(_arrow(False))
frame("pb_btn_right.png", 68, 96)(_arrow(True))


@frame("on.png", 22, 22)
def dot_on(svg):
    svg.add(circle(11, 11, 9, fill=P.PINK_DEEP, stroke=P.WHITE, stroke_width=2.5))


@frame("off.png", 22, 22)
def dot_off(svg):
    svg.add(circle(11, 11, 8, fill=P.WHITE, stroke=P.INK_SOFT, stroke_width=2, stroke_opacity=0.6))


@frame("menu_fukidashi.png", 430, 310)
def bubble(svg):
    d = ("M70,20 h320 a30,30 0 0 1 30,30 v210 a30,30 0 0 1 -30,30 h-320 a30,30 0 0 1 -30,-30 "
         "v-90 l-34,-30 l34,-10 v-80 a30,30 0 0 1 30,-30Z")
    svg.add(path(d, fill=P.INK, fill_opacity=0.15, transform="translate(0,4)"),
            path(d, fill=P.WHITE, stroke="#f0b060", stroke_width=5, stroke_linejoin="round"))


@frame("skip.png", 130, 56)
def skip(svg):
    svg.add(rect(4, 4, 122, 48, rx=24, fill=P.WHITE, fill_opacity=0.25, stroke=P.WHITE, stroke_width=3),
            text(58, 37, "スキップ", 22, fill=P.WHITE),
            path("M104,18 L116,28 L104,38", fill="none", stroke=P.WHITE, stroke_width=4, stroke_linecap="round"))


def _share(label, top, bottom, border, mark):
    def draw(svg):
        svg.add(pill(svg, 210, 72, top, bottom, border=border))
        svg.add(mark(svg), text(128, 46, label, 23, fill=P.WHITE, stroke=P.darker(border, 0.2), stroke_width=1.2))
    return draw


def _bubble_mark(svg):
    return group([rect(18, 20, 38, 28, rx=10, fill=P.WHITE), path("M28,46 l-4,10 l12,-8Z", fill=P.WHITE)])


def _bird_mark(svg):
    return group([path(S.heart(36, 38, 13), fill=P.WHITE), path(S.sparkle(54, 22, 7), fill=P.WHITE)])


frame("pb_s_LINE.png", 210, 72)(_share("LINEで送る", "#6fd88a", "#2fb04f", "#20863c", _bubble_mark))
frame("pb_s_twitter.png", 210, 72)(_share("ポストする", "#7fc8fa", "#3a98e0", "#2070b0", _bird_mark))


def _web_arrow(right, lit):
    def draw(svg):
        color = P.INK if lit else "#c8c0b8"
        d = "M52,16 L26,40 L52,64" if not right else "M28,16 L54,40 L28,64"
        svg.add(circle(40, 40, 34, fill=P.WHITE, stroke=color, stroke_width=4),
                path(d, fill="none", stroke=color, stroke_width=9, stroke_linecap="round", stroke_linejoin="round"))
    return draw


frame("web_arrow.png", 80, 80)(_web_arrow(False, False))
frame("web_arrow_on.png", 80, 80)(_web_arrow(False, True))
frame("web_arrow2.png", 80, 80)(_web_arrow(True, False))
frame("web_arrow_on2.png", 80, 80)(_web_arrow(True, True))
