"""Picture files shown by the dialogs: the story portraits (icon/), the four
help pages (help/) and the ending scenes (ending_scene/)."""

from . import backgrounds
from . import creatures
from . import foods
from . import palette as P
from . import scenery as K
from . import shapes as S
from . import ui_main
from .language import say
from .registry import file
from .svg import circle, group, outlined_text, path, rect, text

ICON = 180
# The story card sets its text right where this picture's square ends, so the
# portrait is drawn a little smaller and to the left of its square: the text
# gets a clear gap and the card's dashed border stays in view.
PORTRAIT = 152
PORTRAIT_INSET = f"translate(8,{(ICON - PORTRAIT) / 2}) scale({PORTRAIT / ICON})"


def _portrait(svg, form, variant, sky_top, sky_bottom):
    clip = svg.clip(rect(6, 6, ICON - 12, ICON - 12, rx=28))
    w, _ = creatures.picture_size(form)
    scale = 150.0 / 300.0 * (1.0 if form < 10 else 1.08)
    inner = [rect(0, 0, ICON, ICON, fill=svg.linear([(0, sky_top), (1, sky_bottom)])),
             path(S.wave_band(ICON, 138, 6, 1, 0.5, bottom=ICON), fill=P.lighter(P.LEAF, 0.3)),
             creatures.draw(svg, form, variant, ICON / 2, ICON / 2 + 6, scale)]
    return [rect(6, 10, ICON - 12, ICON - 12, rx=28, fill=P.INK, fill_opacity=0.18),
            group(inner, clip_path=clip),
            rect(6, 6, ICON - 12, ICON - 12, rx=28, fill="none", stroke=P.WHITE, stroke_width=6),
            rect(3, 3, ICON - 6, ICON - 6, rx=31, fill="none", stroke=CARD_EDGE, stroke_width=3)]


CARD_EDGE = "#ffb3c7"


def _icon(form):
    def draw(svg):
        top, bottom = backgrounds.SCENES[form][0], backgrounds.SCENES[form][1]
        svg.add(group(_portrait(svg, form, 1 if form % 2 else 5, top, bottom), transform=PORTRAIT_INSET))
    return draw


for _form in range(1, 13):
    file(f"icon/icon_{_form:02d}.png", ICON, ICON)(_icon(_form))


@file("icon/icon_select.png", ICON, ICON)
def icon_question(svg):
    marks = [outlined_text(x, y + s / 2, say("？", "?"), say(s, s * 1.4), P.PINK_DEEP, P.WHITE, width=6)
             for x, y, s in ((34, 40, 26), (148, 34, 30), (150, 96, 22))]
    svg.add(group(_portrait(svg, 9, 1, "#e3dcff", "#fff0f5") + marks, transform=PORTRAIT_INSET))


# -- help pages ----------------------------------------------------------------

HELP_W, HELP_H = 560, 740


def _help_page(title, lines, scene):
    def draw(svg):
        svg.add(rect(60, 34, 440, 70, rx=24, fill="#ffe3ec", stroke=P.PINK_DEEP, stroke_width=4),
                text(280, 82, title, 34, fill=P.darker(P.PINK_DEEP, 0.35)))
        svg.add(rect(40, 130, 480, 340, rx=30, fill=svg.linear([(0, "#dff1ff"), (1, "#f6fff0")]),
                     stroke="#bfe4ff", stroke_width=4))
        svg.add(scene(svg))
        for i, line in enumerate(lines):
            svg.add(text(280, 530 + i * 46, line, 28, fill=P.INK, weight="normal"))
    return draw


def _finger(x, y):
    return group([path(f"M{x},{y} q-6,-30 6,-34 q10,-2 10,20 l0,18 q20,-6 22,10 q2,30 -20,40 q-26,6 -34,-20Z",
                       fill="#ffe6d5", stroke=P.INK_SOFT, stroke_width=3, stroke_linejoin="round"),
                  circle(x + 6, y - 40, 14, fill="none", stroke=P.PINK_DEEP, stroke_width=4),
                  circle(x + 6, y - 40, 24, fill="none", stroke=P.PINK_DEEP, stroke_width=3, stroke_opacity=0.5)])


def _scene_feed(svg):
    return group([creatures.draw(svg, 2, 1, 170, 330, 0.8),
                  foods.draw_food(svg, foods.berry, False, 380, 250, 1.2),
                  path("M230,330 Q300,260 350,270", fill="none", stroke=P.PINK_DEEP, stroke_width=5,
                       stroke_dasharray="4 12", stroke_linecap="round"),
                  _finger(380, 330)])


def _scene_grow(svg):
    return group([creatures.draw(svg, 3, 1, 150, 330, 0.7),
                  path("M240,300 L290,300 L290,286 L320,310 L290,334 L290,320 L240,320Z", fill=P.GOLD,
                       stroke="#e39a32", stroke_width=3, stroke_linejoin="round"),
                  creatures.draw(svg, 4, 4, 410, 320, 0.75),
                  _jar_at(svg, 205, 142, 0.8)])


def _jar_at(svg, x, y, share):
    """The main screen's experience jar, `share` full, its corner at (x, y)."""
    wx, wy, ww, wh = ui_main.WINDOW
    top = wy + wh * (1 - share)
    fill = [rect(wx, top, ww, wy + wh - top, rx=12, fill=svg.linear([(0, "#ffb3cf"), (1, "#ff7fa8")]))]
    jar = ui_main._jar(svg, "#fff4f7", P.PINK_DEEP, ((10, 10, 9), (106, 66, 9)))
    return group(fill + jar, transform=f"translate({x},{y}) scale(1.3)")


def _scene_snack(svg):
    button = ui_main._snack_body(svg)
    for index in range(3):
        x, y = ui_main.PIPS[index]
        button.append(path(S.soft_star(x, y, 13, 6.5), fill=P.GOLD, stroke="#e08a10", stroke_width=2.5))
    return group([group(button, transform="translate(80,170) scale(1.1)"),
                  creatures.draw(svg, 5, 5, 390, 330, 0.62),
                  text(160, 340, say("3こまで", "Holds up"), 24, fill="#9a5a10"),
                  text(160, 372, say("ためられる", "to three"), 24, fill="#9a5a10")])


def _scene_bonus(svg):
    treats = [foods.draw_food(svg, foods.cupcake, k % 2 == 1, x, y, 0.9)
              for k, (x, y) in enumerate(((120, 210), (440, 200), (100, 390), (460, 380)))]
    return group(treats + [creatures.draw(svg, 13, 4, 280, 320, 0.9),
                           outlined_text(280, 190, say("30びょう たべほうだい！", "30 seconds of treats!"), 26,
                                         P.PINK_DEEP, P.WHITE, width=6)])


HELP_PAGES = (
    (say("ごはんを あげよう", "Time to eat"),
     (say("ふわふわ ただよう ごはんに", "Touch the food drifting by"),
      say("タッチすると、ぽめれるが", "and Pome floats over"),
      say("たべに いきます。", "for a bite.")), _scene_feed),
    (say("おおきく なあれ", "Grow, grow!"),
     (say("たべるたびに EXPが たまります。", "Every bite fills the EXP jar."),
      say("いっぱいに なると", "When the jar is full,"),
      say("あたらしい すがたに へんしん！", "Pome takes a new shape!")), _scene_grow),
    (say("おやつボタン", "The snack button"),
     (say("おやつで EXPが どーんと ふえます。", "A snack gives a big heap of EXP."),
      say("つかった おやつは", "Each snack you use"),
      say("1じかんごとに もどります。", "comes back after an hour.")), _scene_snack),
    (say("ボーナスステージ", "Bonus stage"),
     (say("シェアすると ボーナスステージへ。", "Share to reach the bonus stage."),
      say("ごはんを たべるほど", "The more Pome eats there,"),
      say("EXPが ぐんぐん たまります。", "the faster the EXP grows.")), _scene_bonus),
)

for _i, (_title, _lines, _scene) in enumerate(HELP_PAGES):
    file(f"help/help_{_i + 1}.png", HELP_W, HELP_H)(_help_page(_title, _lines, _scene))


# -- ending scenes (all 640 x 960) ------------------------------------------------

def _end_light(svg):
    K.sky(svg, "#fff0c0", "#ffffff")
    svg.add(backgrounds._rays(320, 300, P.GOLD)(svg))
    svg.add(K.cloud(120, 700, 90), K.cloud(520, 740, 100), K.cloud(320, 820, 120), K.cloud(100, 200, 50, opacity=0.8))
    svg.add(creatures.draw(svg, 10, 1, 320, 520, 1.5))
    svg.add(K.stars(101, 30, 640, 500, P.GOLD))


def _end_forest(svg):
    K.sky(svg, "#9fd8b0", "#e8fbe0")
    svg.add(backgrounds._pines(((60, 700, 160), (200, 640, 120), (450, 650, 130), (600, 720, 170)), "#5fa97a")(svg))
    svg.add(K.hill(svg, 690, 20, 1.2, 0.3, "#8fcc92", "#74ba7c"))
    svg.add(backgrounds._glow_motes(202, "#fff6a0")(svg))
    svg.add(creatures.draw(svg, 11, 5, 320, 560, 1.5))
    svg.add(K.scatter(203, 40, (0, 720, 640, 950), lambda rng, x, y: K.flower(
        x, y, rng.uniform(6, 10), rng.choice(["#ff9fc8", P.LEMON, P.WHITE]), stem=False)))


def _end_stars(svg):
    K.sky(svg, "#1e2150", "#6a5fb0")
    svg.add(K.stars(303, 140, 640, 960))
    svg.add(backgrounds._aurora(["#8fe8d0", "#c9a8f0", "#ffb7d5"])(svg))
    svg.add(path(S.soft_star(320, 520, 250, 120), fill=P.GOLD, fill_opacity=0.12))
    svg.add(creatures.draw(svg, 12, 5, 320, 520, 1.5))


def _end_together(svg):
    K.sky(svg, "#ffc9b8", "#fff1d8")
    svg.add(K.sun(svg, 320, 560, 90, "#ffe3a0"))
    svg.add(K.hill(svg, 640, 30, 1.0, 0.2, "#f4d6c0", "#e8c0a8"), K.hill(svg, 720, 16, 1.6, 1.1, "#c9e6b0", "#aed898"))
    for form, variant, x, y, s in ((10, 1, 120, 650, 0.78), (12, 5, 520, 650, 0.78), (11, 4, 320, 640, 0.85)):
        svg.add(creatures.draw(svg, form, variant, x, y, s, flip=x < 320))
    svg.add(K.stars(404, 20, 640, 360, P.WHITE))


def _end_again(svg):
    K.sky(svg, "#cfeaff", "#fff6e6")
    svg.add(K.sun(svg, 320, 650, 70, "#fff3c4"))
    svg.add(K.hill(svg, 690, 24, 1.2, 0.6, "#d8f3c8", "#b6e4a0"))
    svg.add(K.scatter(505, 30, (0, 740, 640, 950), lambda rng, x, y: K.flower(
        x, y, rng.uniform(5, 9), rng.choice([P.WHITE, P.LEMON, P.PINK]), stem=False)))
    for x, y, c in ((150, 180, P.GOLD), (320, 120, P.MINT_DEEP), (490, 180, P.LILAC)):
        svg.add(path(S.sparkle(x, y, 26), fill=c, stroke=P.WHITE, stroke_width=3))
    svg.add(creatures.draw(svg, 1, 4, 320, 640, 1.4))


for _name, _draw in (("bg_end01", _end_light), ("bg_end02", _end_forest), ("bg_end03", _end_stars),
                     ("bg_end04", _end_together), ("bg_end04_2", _end_again)):
    file(f"ending_scene/{_name}.png", 640, 960)(_draw)
