"""The title picture: a pastel morning over the hills, the game's name and a
few of the creature's forms waiting on the grass. The start sign is drawn by
the game at (320, 600), so the sky around y = 360 here stays open."""

from . import creatures
from . import palette as P
from . import scenery as K
from .language import say
from .registry import file
from .svg import group, outlined_text, path, text


@file("background/title2.png", 640, 960)
def title(svg):
    K.sky(svg, "#d9ccff", "#ffe6ee")
    for i, color in enumerate(("#ffc4d6", "#ffe2b0", "#fff6b0", "#c4f0d8", "#bfe4ff", "#dccbff")):
        r = 300 - i * 18
        svg.add(path(f"M{320 - r},{690} A{r},{r} 0 0 1 {320 + r},{690}", fill="none", stroke=color,
                     stroke_width=18, stroke_opacity=0.75))
    svg.add(K.cloud(110, 120, 60), K.cloud(540, 90, 48), K.cloud(80, 470, 44, opacity=0.8),
            K.cloud(575, 430, 52, opacity=0.85))
    svg.add(K.hill(svg, 650, 26, 1.2, 0.4, "#d6f5c8", "#b8e6a8"))
    svg.add(K.hill(svg, 720, 20, 1.7, 2.2, "#c2ecb0", "#9fdc8a"))
    svg.add(K.scatter(7, 26, (10, 760, 630, 950),
                      lambda rng, x, y: K.flower(x, y, rng.uniform(5, 9), rng.choice([P.PINK, P.WHITE, P.LEMON, P.LAVENDER]),
                                                 stem=False)))
    svg.add(K.scatter(8, 30, (0, 740, 640, 960), lambda rng, x, y: K.grass_tuft(x, y, rng.uniform(5, 9), "#8fd17a")))
    # the cast of the game, smallest to largest
    for form, variant, x, y, s in ((1, 1, 120, 805, 0.55), (4, 4, 235, 790, 0.62), (6, 5, 405, 805, 0.62),
                                   (3, 1, 530, 815, 0.55)):
        svg.add(creatures.draw(svg, form, variant, x, y, s, flip=x > 320))
    # The name in the player's letters, and under it a line that says what
    # the game is (in Japanese the name again, in our letters).
    name = say("ぽめれる", "Pomerel")
    svg.add(outlined_text(320, 196, name, 118, P.PINK_DEEP, P.WHITE, width=22, letter_spacing=4))
    svg.add(group([text(320, 196, name, 118, fill="none", stroke=P.darker(P.PINK_DEEP, 0.45), stroke_width=4,
                        letter_spacing=4)]))
    svg.add(outlined_text(320, 258, say("Pomerel", "a little friend to raise"), say(46, 36), P.INK_SOFT, P.WHITE,
                          width=10, letter_spacing=say(6, 2)))
