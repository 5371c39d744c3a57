"""Frames of the menu, the album and the item dialog: the seven menu rows, the
album's card and its eight ending rows (seen and locked), and the bonus
ticket of the item dialog."""

from . import buttons as B
from . import creatures
from . import palette as P
from . import shapes as S
from .language import say
from .registry import frame
from .svg import circle, group, path, rect, text
from .ui_dialogs import card
from .ui_start import pill

ROW_W, ROW_H = 480, 92


def _icon_book(svg):
    return group([rect(24, 24, 44, 44, rx=6, fill="#ff9fbd", stroke="#c9506a", stroke_width=3),
                  rect(30, 28, 32, 36, rx=3, fill=P.WHITE), path("M46,28 L46,64", stroke="#c9506a", stroke_width=3)])


def _icon_album(svg):
    return group([rect(22, 26, 48, 40, rx=6, fill=P.WHITE, stroke="#3f86c0", stroke_width=3),
                  path("M26,60 L40,44 L50,54 L58,46 L66,60Z", fill=P.MINT_DEEP), circle(58, 36, 5, fill=P.GOLD)])


def _icon_paper(svg):
    return group([rect(28, 20, 36, 50, rx=5, fill=P.WHITE, stroke="#8a6450", stroke_width=3)] +
                 [path(f"M35,{y} h22", stroke="#c4a890", stroke_width=3) for y in (32, 42, 52, 60)])


def _icon_question(svg):
    return group([circle(46, 46, 24, fill="#ffd36b", stroke="#d99a20", stroke_width=3),
                  text(46, 58, "?", 32, fill=P.WHITE)])


def _icon_star(svg):
    return group([path(S.soft_star(46, 47, 25, 12), fill=P.GOLD, stroke="#e08a10", stroke_width=3)])


def _icon_gift(svg):
    return group([rect(24, 36, 44, 32, rx=5, fill="#c9a8f0", stroke="#8a62c9", stroke_width=3),
                  rect(20, 28, 52, 12, rx=4, fill="#dccbff", stroke="#8a62c9", stroke_width=3),
                  path("M46,28 L46,68", stroke=P.GOLD, stroke_width=6),
                  path("M46,28 q-14,-16 -18,-2 M46,28 q14,-16 18,-2", stroke=P.GOLD, stroke_width=4, fill="none")])


def _icon_ticket(svg):
    return group([path("M20,32 h52 v9 a6,6 0 0 0 0,12 v9 h-52 v-9 a6,6 0 0 0 0,-12Z", fill="#fff0b8",
                       stroke="#e39a32", stroke_width=3, stroke_linejoin="round"),
                  path("M58,34 v26", stroke="#e39a32", stroke_width=2, stroke_dasharray="4 3"),
                  path(S.soft_star(38, 47, 10, 5), fill=P.GOLD, stroke="#e08a10", stroke_width=2)])


MENU_ROWS = {
    1: (say("エンディングアルバム", "Ending album"), _icon_album, "#d6ecff", "#9fd0f5", "#3f86c0"),
    2: (say("おはなしの本", "Story book"), _icon_book, "#ffe3ec", "#ffb8cf", "#d9587f"),
    3: (say("利用規約", "Terms of use"), _icon_paper, "#fff3e0", "#f5d6b0", "#b98a5a"),
    4: (say("あそびかた", "How to play"), _icon_question, "#fff8d0", "#ffe08a", "#d99a20"),
    5: (say("レビューを書く", "Write a review"), _icon_star, "#e9fff2", "#a8e6c4", "#3f9f6c"),
    6: (say("おすすめアプリ", "More apps"), _icon_gift, "#f1e8ff", "#d2bdf5", "#8a62c9"),
    7: (say("アイテム", "Items"), _icon_ticket, "#fff4d6", "#ffd98a", "#d9902a"),
}


def _menu_row(number):
    label, icon, top, bottom, border = MENU_ROWS[number]

    def draw(svg):
        svg.add(pill(svg, ROW_W, ROW_H, top, bottom, border=border))
        svg.add(circle(46, 46, 32, fill=P.WHITE, fill_opacity=0.85), icon(svg))
        svg.add(text(262, 57, label, 30, fill=B.readable(B.on_pill(top, bottom), P.darker(border, 0.25),
                                                         f"menu_btn_{number}.png")))
        svg.add(path("M440,34 L452,46 L440,58", fill="none", stroke=border, stroke_width=5, stroke_linecap="round",
                     stroke_linejoin="round"))
    return draw


for _n in MENU_ROWS:
    frame(f"menu_btn_{_n}.png", ROW_W, ROW_H)(_menu_row(_n))


@frame("endback.png", 600, 700)
def album_card(svg):
    svg.add(card(svg, 600, 700, border="#c9a8f0"))
    svg.add(rect(120, 26, 360, 56, rx=18, fill="#dccbff", stroke="#8a62c9", stroke_width=3),
            text(300, 64, say("エンディングアルバム", "Ending album"), 28, fill="#6a46a9"),
            path(S.sparkle(96, 54, 12), fill=P.GOLD), path(S.sparkle(504, 54, 12), fill=P.GOLD))
    for x in (150, 300, 450):
        svg.add(path(S.heart(x, 650, 9), fill="#c9a8f0", fill_opacity=0.6))


END_W, END_H = 500, 96
ENDINGS = {
    1: (say("ひかりのエンディング", "Light ending"), 10, "#fff6cc", "#ffe08a", "#d99a20"),
    2: (say("もりのエンディング", "Forest ending"), 11, "#e6f8e0", "#b9e6a8", "#4f9f5c"),
    3: (say("ほしのエンディング", "Starry ending"), 12, "#e3e4ff", "#b3b6f0", "#5a5fb0"),
    4: (say("とくべつなエンディング", "Special ending"), 1, "#ffe3ec", "#ffb8cf", "#d9587f"),
}


def _ending_row(number, seen):
    label, form, top, bottom, border = ENDINGS[number]

    def draw(svg):
        if seen:
            svg.add(pill(svg, END_W, END_H, top, bottom, border=border))
            svg.add(circle(56, 48, 36, fill=P.WHITE, fill_opacity=0.9))
            svg.add(creatures.draw(svg, form, 1, 56, 46, 0.25))
            svg.add(text(282, 60, label, 28, fill=B.readable(B.on_pill(top, bottom), P.darker(border, 0.3),
                                                             f"end{number}on.png")))
        else:
            svg.add(pill(svg, END_W, END_H, "#eeeeee", "#cfcfcf", border="#9a9a9a"))
            svg.add(circle(56, 48, 36, fill=P.WHITE, fill_opacity=0.6),
                    rect(42, 48, 28, 22, rx=5, fill="#9a9a9a"),
                    path("M47,48 v-8 a9,9 0 0 1 18,0 v8", fill="none", stroke="#9a9a9a", stroke_width=5))
            svg.add(text(282, 60, say("？？？", "???"), 30, fill=B.readable(B.on_pill("#eeeeee", "#cfcfcf"), "#8a8a8a",
                                                              f"end{number}off.png")))
    return draw


for _n in ENDINGS:
    frame(f"end{_n}on.png", END_W, END_H)(_ending_row(_n, True))
    frame(f"end{_n}off.png", END_W, END_H)(_ending_row(_n, False))


@frame("item.png", 220, 200)
def ticket(svg):
    d = ("M20,40 h180 a0,0 0 0 1 0,0 v30 a20,20 0 0 0 0,40 v30 h-180 v-30 a20,20 0 0 0 0,-40Z")
    svg.add(group([path(d, fill=P.INK, fill_opacity=0.16, transform="translate(0,6)"),
                   path(d, fill=svg.linear([(0, "#fff6c4"), (1, "#ffcf6b")]), stroke="#e39a32", stroke_width=5,
                        stroke_linejoin="round"),
                   path("M150,44 v112", stroke="#e39a32", stroke_width=3, stroke_dasharray="8 6"),
                   path(S.soft_star(86, 88, 30, 14), fill=P.WHITE, stroke="#e39a32", stroke_width=3),
                   text(86, 140, "BONUS", 20, fill="#b86a10"),
                   path(S.heart(176, 100, 10), fill=P.PINK_DEEP)], transform="rotate(-8 110 100)"),
            path(S.sparkle(30, 30, 14), fill=P.GOLD, stroke=P.WHITE, stroke_width=2),
            path(S.sparkle(196, 176, 11), fill=P.GOLD, stroke=P.WHITE, stroke_width=2))
