"""Frames of the main screen: the experience jar and its fill, the snack
button with its three charge marks, the menu button, the native-ad frame,
the share offer and the countdown digits, and the plates behind the
recovery time and the experience count."""

from . import buttons as B
from . import palette as P
from . import shapes as S
from .language import say
from .registry import frame
from .svg import circle, ellipse, group, outlined_text, path, rect, text
from .ui_start import pill

JAR_W, JAR_H = 116, 80
WINDOW = (14, 14, 88, 52)   # x, y, w, h of the jar's clear window, centred on the jar


def _jar(svg, rim, rim_dark, sparkles):
    x, y, w, h = WINDOW
    # the window is cut out with an even-odd path so the fill behind shows
    hole = (f"M4,30 a26,26 0 0 1 26,-26 h{JAR_W - 60} a26,26 0 0 1 26,26 v{JAR_H - 60} a26,26 0 0 1 -26,26 "
            f"h-{JAR_W - 60} a26,26 0 0 1 -26,-26Z "
            f"M{x + 16},{y} h{w - 32} a16,16 0 0 1 16,16 v{h - 32} a16,16 0 0 1 -16,16 h-{w - 32} "
            f"a16,16 0 0 1 -16,-16 v-{h - 32} a16,16 0 0 1 16,-16Z")
    # the jar's soft shadow, below and right of its rim; the window is cut
    # out of it too, or it would grey the glass and the fill
    shadow = (f"M30,7 h{JAR_W - 60} a26,26 0 0 1 26,26 v{JAR_H - 59} a26,26 0 0 1 -26,26 h-{JAR_W - 60} "
              f"a26,26 0 0 1 -26,-26 v-{JAR_H - 59} a26,26 0 0 1 26,-26Z "
              f"M{x + 16},{y} h{w - 32} a16,16 0 0 1 16,16 v{h - 32} a16,16 0 0 1 -16,16 h-{w - 32} "
              f"a16,16 0 0 1 -16,-16 v-{h - 32} a16,16 0 0 1 16,-16Z")
    parts = [path(shadow, fill=P.INK, fill_opacity=0.15, fill_rule="evenodd"),
             path(hole, fill=rim, fill_rule="evenodd", stroke=rim_dark, stroke_width=4),
             # glass: a faint sheen over whatever the fill shows
             rect(x, y, w, h, rx=16, fill=P.WHITE, fill_opacity=0.22, stroke=P.darker(rim, 0.2), stroke_width=2.5),
             ellipse(x + 18, y + 9, 12, 4, fill=P.WHITE, fill_opacity=0.8),
             outlined_text(JAR_W / 2, 15, "EXP", 15, rim_dark, P.WHITE, width=4)]
    for sx, sy, r in sparkles:
        parts.append(path(S.sparkle(sx, sy, r), fill=P.WHITE, stroke=P.GOLD, stroke_width=1.5))
    return parts


@frame("main_ui_EXP.png", JAR_W, JAR_H)
def exp_frame(svg):
    svg.add(_jar(svg, "#fff4f7", P.PINK_DEEP, ()))


@frame("main_ui_EXP_3.png", JAR_W, JAR_H)
def exp_frame_awake(svg):
    # awake: a golden rim with twinkles, gains are half as large again
    svg.add(_jar(svg, "#fff6cc", "#f0a830", ((8, 10, 9), (108, 68, 10), (106, 12, 7))))


# Behind the fill, the empty glass: opaque, so neither the clouds of the
# main screen nor the bunting of the bonus stage show through the jar's
# window; a pale, greyed blush under the glass's sheen, which the fill's
# warm pink outshines from its first sliver.
@frame("main_ui_EXP_glass.png", WINDOW[2], WINDOW[3])
def exp_glass(svg):
    w, h = WINDOW[2], WINDOW[3]
    svg.add(rect(0, 0, w, h, rx=16, fill=svg.linear([(0, "#f6eef2"), (1, "#eedfe6")])))


# The fill is exactly the window: the bar shows its lower part in proportion
# to the experience, and it sits at the jar's centre like the jar itself.
@frame("main_ui_EXP_2.png", WINDOW[2], WINDOW[3])
def exp_fill(svg):
    w, h = WINDOW[2], WINDOW[3]
    fill = svg.linear([(0, "#ffb3cf"), (1, "#ff7fa8")])
    svg.add(rect(0, 0, w, h, rx=16, fill=fill),
            circle(20, h - 14, 5, fill=P.WHITE, fill_opacity=0.6),
            circle(56, h - 26, 3.5, fill=P.WHITE, fill_opacity=0.6),
            circle(70, h - 10, 4, fill=P.WHITE, fill_opacity=0.5),
            path(S.heart(w / 2, h / 2 + 2, 10), fill=P.WHITE, fill_opacity=0.55))


# Plates behind the two numbers of the main screen. The recovery time is
# written centred 80 from the screen's left edge, from about 4 to 156, so its
# plate lies from the very edge to 172 (the game centres it at 86): all of
# it on the screen, gently rounded at the edge and round at its right end.
# The experience count gets a small cushion under the jar.
TIMER_W, TIMER_H = 172, 44


@frame("main_ui_timer.png", TIMER_W, TIMER_H)
def timer_plate(svg):
    w, h, left, right = TIMER_W, TIMER_H, 10, 18
    top, bottom = 2, h - 5
    plate = (f"M{left},{top} H{w - 2 - right} a{right},{right} 0 0 1 {right},{right} V{bottom - right} "
             f"a{right},{right} 0 0 1 -{right},{right} H{left} a{left},{left} 0 0 1 -{left},-{left} "
             f"V{top + left} a{left},{left} 0 0 1 {left},-{left}Z")
    svg.add(path(plate, fill=P.INK, fill_opacity=0.14, transform="translate(0 3)"),
            path(plate, fill=svg.linear([(0, "#fffaf2"), (1, "#ffe6cf")]), stroke="#f0b060", stroke_width=3),
            rect(14, 8, w - 44, 8, rx=4, fill=P.WHITE, fill_opacity=0.6))


EXP_PLATE_W, EXP_PLATE_H = 112, 34


@frame("main_ui_EXP_plate.png", EXP_PLATE_W, EXP_PLATE_H)
def exp_plate(svg):
    w, h = EXP_PLATE_W, EXP_PLATE_H
    svg.add(rect(3, 5, w - 6, h - 7, rx=(h - 7) / 2, fill=P.INK, fill_opacity=0.14),
            rect(3, 3, w - 6, h - 7, rx=(h - 7) / 2, fill="#fff4f7", stroke=P.PINK_DEEP, stroke_width=2.5))


SNACK_W, SNACK_H = 140, 124
PIPS = ((42, 18), (70, 12), (98, 18))


def _snack_body(svg):
    parts = [circle(70, 72, 50, fill=P.INK, fill_opacity=0.16),
             circle(70, 68, 50, fill=svg.radial([(0, "#fff4c4"), (1, "#ffc86b")], cx=0.4, cy=0.35), stroke="#e39a32",
                    stroke_width=4),
             ellipse(52, 40, 16, 7, fill=P.WHITE, fill_opacity=0.6, transform="rotate(-25 52 40)")]
    # a wrapped sweet in the middle
    parts += [path("M38,66 L26,54 L26,80Z", fill=P.PINK_DEEP, stroke=P.darker(P.PINK_DEEP, 0.4), stroke_width=3,
                   stroke_linejoin="round"),
              path("M102,66 L114,54 L114,80Z", fill=P.PINK_DEEP, stroke=P.darker(P.PINK_DEEP, 0.4), stroke_width=3,
                   stroke_linejoin="round"),
              ellipse(70, 66, 34, 22, fill=P.PINK, stroke=P.darker(P.PINK_DEEP, 0.4), stroke_width=3),
              path("M52,58 q18,-10 36,0", stroke=P.WHITE, stroke_width=4, fill="none", stroke_linecap="round")]
    parts.append(outlined_text(70, 108, say("おやつ", "Snack"), 22, "#9a5a10", P.WHITE, width=6))
    for x, y in PIPS:
        parts.append(circle(x, y, 10, fill="#f2e6d0", stroke=P.INK_SOFT, stroke_width=2.5))
    return parts


@frame("main_ui_EXP_up.png", SNACK_W, SNACK_H)
def snack_button(svg):
    svg.add(_snack_body(svg))


def _pip(index):
    def draw(svg):
        x, y = PIPS[index]
        svg.add(path(S.soft_star(x, y, 13, 6.5), fill=P.GOLD, stroke="#e08a10", stroke_width=2.5),
                circle(x - 3, y - 3, 2.5, fill=P.WHITE))
    return draw


for _i in range(3):
    frame(f"main_ui_EXP_up_{_i + 1}.png", SNACK_W, SNACK_H)(_pip(_i))


@frame("main_ui_menu.png", 180, 96)
def menu_button(svg):
    svg.add(pill(svg, 180, 96, "#e9fff2", "#9fe0bb", border="#4fae7c"))
    for k in range(3):
        svg.add(rect(26, 32 + k * 12, 26, 6, rx=3, fill="#3f8f63"))
    svg.add(text(108, 60, say("メニュー", "Menu"), 26, fill=B.readable(B.on_pill("#e9fff2", "#9fe0bb"), "#2f7a52",
                                                        "main_ui_menu.png")))


@frame("najimase.png", 220, 120)
def ad_frame(svg):
    # the frame round the native ad: a soft panel that looks finished even
    # while it waits for its ad
    hearts = [path(S.heart(x, y, 5), fill=P.PINK_DEEP, fill_opacity=0.18)
              for y in (40, 70, 100) for x in range(34 + (y // 30 % 2) * 18, 200, 36)]
    svg.add(rect(6, 9, 208, 106, rx=18, fill=P.INK, fill_opacity=0.12),
            rect(6, 6, 208, 106, rx=18, fill="#fffaf2", fill_opacity=0.9, stroke="#f0b060", stroke_width=3.5),
            group(hearts),
            rect(14, 14, 192, 90, rx=12, fill="none", stroke="#f0b060", stroke_width=2, stroke_dasharray="2 7",
                 stroke_linecap="round"),
            rect(14, 0, 44, 22, rx=8, fill="#f0b060"), text(36, 16, "PR", 15, fill=P.WHITE))


@frame("main_ui_share.png", 320, 110)
def share_offer(svg):
    face = B.on_pill("#fff9d6", "#ffd36b")
    svg.add(pill(svg, 320, 110, "#fff9d6", "#ffd36b", border="#e39a32"))
    svg.add(path(S.sparkle(34, 54, 16), fill=P.WHITE, stroke="#e39a32", stroke_width=2),
            path(S.sparkle(288, 54, 13), fill=P.WHITE, stroke="#e39a32", stroke_width=2),
            text(162, 50, say("シェアして", "Share for a"), 24, fill=B.readable(face, "#9a5a10", "main_ui_share.png")),
            text(162, 82, say("ボーナスステージ！", "bonus stage!"), 26, fill=B.readable(face, P.darker(P.PINK_DEEP, 0.3), "main_ui_share.png")))


DIGIT_W, DIGIT_H = 32, 50


def _digit(n):
    def draw(svg):
        svg.add(outlined_text(DIGIT_W / 2, 42, str(n), 46, "#ff6f93", P.WHITE, width=9))
    return draw


for _n in range(10):
    frame(f"bonus_count_{_n}.png", DIGIT_W, DIGIT_H)(_digit(_n))


@frame("bonus_count_frame.png", 176, 76)
def countdown_frame(svg):
    svg.add(rect(4, 6, 168, 66, rx=20, fill=P.INK, fill_opacity=0.15),
            rect(4, 3, 168, 66, rx=20, fill="#fffaf0", stroke=P.PINK_DEEP, stroke_width=4),
            rect(76, 12, 64, 48, rx=12, fill=P.PINK, fill_opacity=0.35),
            text(42, 45, say("のこり", "Time"), 20, fill=P.INK_SOFT),
            text(156, 46, say("秒", "s"), 22, fill=P.INK_SOFT))


def _banner(svg, lines, top, bottom, border):
    parts = [path(S.rounded_polygon([(20, 30), (540, 30), (580, 90), (540, 150), (20, 150), (-20, 90)], 22),
                  fill=P.INK, fill_opacity=0.15, transform="translate(20,6)"),
             path(S.rounded_polygon([(40, 24), (560, 24), (596, 84), (560, 144), (40, 144), (4, 84)], 22),
                  fill=svg.linear([(0, top), (1, bottom)]), stroke=border, stroke_width=5)]
    for x, y in ((60, 40), (540, 132), (560, 44)):
        parts.append(path(S.sparkle(x, y, 14), fill=P.WHITE))
    for y, content, size in lines:
        parts.append(outlined_text(300, y, content, size, P.WHITE, border, width=10))
    return parts


@frame("bonus_start.png", 600, 170)
def bonus_start(svg):
    svg.add(_banner(svg, ((74, say("ボーナスステージ", "Bonus stage"), 34), (128, say("スタート！", "Start!"), 48)), "#ffd0e0", "#ff8fb1", "#e0587f"))


@frame("bonus_end.png", 600, 170)
def bonus_end(svg):
    svg.add(_banner(svg, ((74, say("ボーナスステージ", "Bonus stage"), 34), (128, say("おしまい！", "All done!"), 48)), "#d6ecff", "#7cc4f5", "#3f8fc9"))
