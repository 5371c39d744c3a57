"""Frames shared by the dialogs: the three popup cards, the close button,
the large and small buttons (normal and pressed), the answer button, the
stamp, the title ribbon, page arrows and dots, the speech bubble and the
skip button. Sizes follow the dialogs' layouts: popup_m is 600 x 780, its
close button sits near (+260, +355) from the centre."""

import math

from . import buttons as B
from . import palette as P
from . import shapes as S
from .language import say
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


# The evolution's reveal: a soft glow behind the new form as it appears,
# and the sparkles that rise round it. Both fade in and out slowly; nothing
# in them flashes.
GLOW = 420


@frame("evolution_glow.png", GLOW, GLOW)
def evolution_glow(svg):
    c = GLOW / 2
    glow = svg.radial([(0, "#fffbe6", 0.95), (0.35, "#ffe9a8", 0.7), (0.7, "#ffd0e0", 0.28), (1, "#ffd0e0", 0)])
    # The rays fade out with the glow, so none shows as a spoke on the dark.
    fade = svg.radial([(0, P.WHITE, 0.5), (0.55, P.WHITE, 0.18), (0.9, P.WHITE, 0)], cx=0.5, cy=0.5, r=0.5)

    def ray(a, spread=5, reach=c * 0.9):
        a1, a2 = math.radians(a - spread), math.radians(a + spread)
        return path(f"M{c},{c} L{c + reach * math.cos(a1):.1f},{c + reach * math.sin(a1):.1f} "
                    f"L{c + reach * math.cos(a2):.1f},{c + reach * math.sin(a2):.1f}Z")
    svg.add(circle(c, c, c, fill=glow), group([ray(a) for a in range(15, 360, 30)], fill=fade))


@frame("evolution_sparkle.png", 36, 36)
def evolution_sparkle(svg):
    svg.add(path(S.sparkle(18, 18, 15), fill=P.WHITE, stroke=P.GOLD, stroke_width=2),
            circle(18, 18, 3, fill="#fff6c8"))


@frame("popup_l.png", 600, 900)
def popup_l(svg):
    svg.add(card(svg, 600, 900))


@frame("pb_close.png", 76, 76)
def close(svg):
    svg.add(circle(38, 41, 32, fill=P.INK, fill_opacity=0.2),
            circle(38, 38, 32, fill=svg.linear([(0, "#ffb3c7"), (1, "#ff7fa3")]), stroke=P.WHITE, stroke_width=5),
            path("M26,26 L50,50 M50,26 L26,50", stroke=P.WHITE, stroke_width=8, stroke_linecap="round"))


# The dialogs write white captions ("次へ", "日記", "レビューする", ...) across
# the middle of these buttons.
CAPTION = B.caption(B.ROSE, P.WHITE, "btn_l_on.png, btn_s_on.png")
B.caption(B.ROSE.pressed(), P.WHITE, "btn_l_off.png, btn_s_off.png")


def _button(w, h, pressed):
    def draw(svg):
        svg.add(B.body(svg, w, h, B.ROSE, pressed))
    return draw


frame("btn_l_on.png", 380, 96)(_button(380, 96, False))
frame("btn_l_off.png", 380, 96)(_button(380, 96, True))
frame("btn_s_on.png", 200, 76)(_button(200, 76, False))
frame("btn_s_off.png", 200, 76)(_button(200, 76, True))


# The question's answers: black captions on cream.
B.caption(B.CREAM, P.BLACK, "btn_end.png")


@frame("btn_end.png", 460, 62)
def answer(svg):
    svg.add(B.body(svg, 460, 62, B.CREAM))
    svg.add(circle(30, 31, 8, fill="#f0b060"))


@frame("story_stamp.png", 96, 96)
def stamp(svg):
    red = "#f0607f"
    svg.add(group([circle(48, 48, 42, fill=P.WHITE, fill_opacity=0.6, stroke=red, stroke_width=5),
                   circle(48, 48, 33, fill="none", stroke=red, stroke_width=2),
                   text(48, say(62, 56), say("済", "Read"), say(40, 24), fill=red),
                   path(S.heart(48, 20, 5), fill=red), path(S.heart(48, 80, 5), fill=red)],
                  transform="rotate(-14 48 48)"))


# The book's and the news' title ribbon at (0, +290) from the card's centre.
# The title is written from 238 left of the centre, so the ribbon's band
# runs from 250 left to 250 right of it; its folded ends reach 280 out,
# inside the card, below the close button.
RIBBON_W, RIBBON_H = 560, 64


@frame("pb_tittle.png", RIBBON_W, RIBBON_H)
def title_ribbon(svg):
    ribbon = "#ff9fbd"
    dark = P.darker(ribbon, 0.3)
    w, h = RIBBON_W, RIBBON_H
    svg.add(path(f"M2,20 L40,20 L40,58 L2,58 L16,39Z", fill=dark),
            path(f"M{w - 2},20 L{w - 40},20 L{w - 40},58 L{w - 2},58 L{w - 16},39Z", fill=dark),
            path(f"M30,50 L40,58 L40,50Z", fill=P.darker(ribbon, 0.5)),
            path(f"M{w - 30},50 L{w - 40},58 L{w - 40},50Z", fill=P.darker(ribbon, 0.5)),
            rect(30, 6, w - 60, 46, rx=12, fill=svg.linear([(0, "#ffd2e0"), (1, ribbon)]), stroke=dark,
                 stroke_width=3),
            rect(40, 11, w - 80, 10, rx=5, fill=P.WHITE, fill_opacity=0.45),
            rect(36, 12, w - 72, 34, rx=8, fill="none", stroke=P.WHITE, stroke_width=1.5, stroke_opacity=0.7,
                 stroke_dasharray="2 6", stroke_linecap="round"))
    # A little sparkle at each end, clear of the title.
    svg.add(path(S.sparkle(w - 58, 29, 9), fill=P.WHITE), path(S.heart(w - 84, 30, 6), fill=P.WHITE, fill_opacity=0.85))


# Inside the book's card: its right end keeps within the card's dotted line.
NEWS_W, NEWS_H = 104, 52
NEWS_CAPTION = B.caption(B.HONEY, "#7a4a08", "pb_news.png")


@frame("pb_news.png", NEWS_W, NEWS_H)
def news(svg):
    svg.add(B.body(svg, NEWS_W, NEWS_H, B.HONEY),
            text(NEWS_W / 2, 33, say("ニュース", "News"), 19, fill=NEWS_CAPTION))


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
            text(58, 37, say("スキップ", "Skip"), 22, fill=P.WHITE),
            path("M104,18 L116,28 L104,38", fill="none", stroke=P.WHITE, stroke_width=4, stroke_linecap="round"))


SHARE_W, SHARE_H = 210, 72


def _share(name, label, face, mark, size=23):
    color = B.caption(face, P.WHITE, name)
    B.caption(face.pressed(), color, name + " pressed")

    def draw(svg):
        svg.add(B.body(svg, SHARE_W, SHARE_H, face))
        svg.add(mark(svg), text(128, 45, label, size, fill=color))
    return draw


def _bubble_mark(svg):
    return group([rect(18, 20, 38, 28, rx=10, fill=P.WHITE), path("M28,46 l-4,10 l12,-8Z", fill=P.WHITE)])


def _bird_mark(svg):
    return group([path(S.heart(36, 38, 13), fill=P.WHITE), path(S.sparkle(54, 22, 7), fill=P.WHITE)])


frame("pb_s_LINE.png", SHARE_W, SHARE_H)(_share("pb_s_LINE.png", say("LINEで送る", "Send on LINE"), B.LEAF, _bubble_mark,
                                                 say(23, 19)))
frame("pb_s_twitter.png", SHARE_W, SHARE_H)(_share("pb_s_twitter.png", say("ポストする", "Post it"), B.SKY, _bird_mark))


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


# The settings panel's controls: the volume's - and + pills, the switches
# of mute and reduced flashing (a track, its rose fill when on, the knob),
# and the soft band behind each row.
STEP_W, STEP_H = 72, 56


def _step(plus):
    def draw(svg):
        svg.add(B.body(svg, STEP_W, STEP_H, B.ROSE))
        cx, cy = STEP_W / 2, STEP_H / 2 - 1
        strokes = f"M{cx - 11},{cy} H{cx + 11}" + (f" M{cx},{cy - 11} V{cy + 11}" if plus else "")
        svg.add(path(strokes, stroke=P.WHITE, stroke_width=6, stroke_linecap="round"))
    return draw


frame("settings_minus.png", STEP_W, STEP_H)(_step(False))
frame("settings_plus.png", STEP_W, STEP_H)(_step(True))

SWITCH_W, SWITCH_H = 108, 56
KNOB = 44


def _track(svg, top, bottom, edge):
    h = SWITCH_H - 8
    return [rect(4, 6, SWITCH_W - 8, h, rx=h / 2, fill=P.INK, fill_opacity=0.14),
            rect(4, 4, SWITCH_W - 8, h, rx=h / 2, fill=svg.linear([(0, top), (1, bottom)]), stroke=edge,
                 stroke_width=2.5)]


@frame("switch_track.png", SWITCH_W, SWITCH_H)
def switch_track(svg):
    svg.add(_track(svg, "#e6ddd4", "#f4eee8", "#c2b2a2"))


@frame("switch_fill.png", SWITCH_W, SWITCH_H)
def switch_fill(svg):
    svg.add(_track(svg, B.ROSE.bottom, B.ROSE.top, B.ROSE.edge))


@frame("switch_knob.png", KNOB, KNOB)
def switch_knob(svg):
    r = KNOB / 2 - 3
    svg.add(circle(KNOB / 2, KNOB / 2 + 2, r, fill=P.INK, fill_opacity=0.2),
            circle(KNOB / 2, KNOB / 2, r, fill=svg.linear([(0, P.WHITE), (1, "#f6f0ea")]), stroke="#d8cabc",
                   stroke_width=2),
            ellipse(KNOB / 2 - 5, KNOB / 2 - 7, 8, 4, fill=P.WHITE, fill_opacity=0.9))


ROW_BAND_W, ROW_BAND_H = 540, 92


@frame("settings_row.png", ROW_BAND_W, ROW_BAND_H)
def settings_row(svg):
    svg.add(rect(3, 3, ROW_BAND_W - 6, ROW_BAND_H - 6, rx=28, fill=P.WHITE, fill_opacity=0.75, stroke="#f3d9c4",
                 stroke_width=2))


# The item card's use button when there is no item to use: the same pill,
# grey and flat, laid over the button (a press still answers as before).
GREY = B.Face("#b9aea6", "#a79b93", "#ebe4de", "#c8bcb2")


@frame("btn_l_disabled.png", 380, 96)
def button_disabled(svg):
    svg.add(B.body(svg, 380, 96, GREY))


# The notices above every screen, one line of white text each: the save
# notice in rose, with a mark that something is wrong, and the short
# notices (a browser that cannot be started) in the pictures' warm brown.
NOTICE_W, NOTICE_H = 600, 52
NOTICE_CAPTION = B.caption(B.Face("#b03d5b", "#b03d5b", "#ffc9d6", "#e68aa3"), P.WHITE, "notice_save.png")
B.caption(B.Face(P.INK, P.INK, P.INK, P.INK), NOTICE_CAPTION, "notice_line.png")


def _notice(fill, mark):
    def draw(svg):
        h = NOTICE_H - 6
        svg.add(rect(3, 5, NOTICE_W - 6, h, rx=h / 2, fill=P.INK, fill_opacity=0.25),
                rect(3, 3, NOTICE_W - 6, h, rx=h / 2, fill=fill, fill_opacity=0.96, stroke=P.WHITE,
                     stroke_width=2.5, stroke_opacity=0.8))
        if mark:
            svg.add(circle(30, 26, 14, fill=P.WHITE),
                    rect(28, 16, 4, 12, rx=2, fill=fill), circle(30, 33, 2.5, fill=fill))
    return draw


frame("notice_save.png", NOTICE_W, NOTICE_H)(_notice("#b03d5b", True))
frame("notice_line.png", NOTICE_W, NOTICE_H)(_notice(P.INK, False))
