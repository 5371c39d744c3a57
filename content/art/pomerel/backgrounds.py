"""The twelve backgrounds of the forms and the bonus stage's, 640 x 960.

The journey goes from a morning meadow through the seasons and the day to
the three final places of light, forest and stars. The creature and the food
wander in the band y = 250 .. 610 of the picture, so that band stays calm;
the bottom row of buttons sits on the grass near y = 760."""

import math

from . import palette as P
from . import scenery as K
from . import shapes as S
from .registry import file
from .svg import circle, ellipse, group, path, rect


def _meadow(svg, sky_top, sky_bottom, hills, ground, flowers, seed, extras=()):
    K.sky(svg, sky_top, sky_bottom)
    for draw in extras:
        if not getattr(draw, "front", False):
            svg.add(draw(svg))
    base = 560
    for i, (top, bottom) in enumerate(hills):
        svg.add(K.hill(svg, base + i * 70, 30 - i * 6, 1.0 + i * 0.6, seed + i * 1.7, top, bottom))
    for draw in extras:
        if getattr(draw, "front", False):
            svg.add(draw(svg))
    svg.add(K.hill(svg, 700, 14, 1.4, seed * 0.3, ground[0], ground[1]))
    if flowers:
        svg.add(K.scatter(seed, 26, (10, 720, 630, 955),
                          lambda rng, x, y: K.flower(x, y, rng.uniform(5, 9), rng.choice(flowers), stem=False)))
    svg.add(K.scatter(seed + 1, 24, (0, 700, 640, 960),
                      lambda rng, x, y: K.grass_tuft(x, y, rng.uniform(5, 9), P.darker(ground[0], 0.12))))


def _clouds(*spots):
    return lambda svg: group([K.cloud(x, y, s, opacity=o) for x, y, s, o in spots])


def _sun(x, y, r, color=P.LEMON):
    return lambda svg: group(K.sun(svg, x, y, r, color))


def _trees(spots, color):
    return lambda svg: group([K.round_tree(x, y, s, color) for x, y, s in spots])


def _pines(spots, color):
    return lambda svg: group([K.pine(x, y, s, color) for x, y, s in spots])


def _stars(seed, count, height=600, color=P.WHITE):
    return lambda svg: group(K.stars(seed, count, 640, height, color))


def _petals(seed, colors):
    def draw(svg):
        import random
        rng = random.Random(seed)
        parts = []
        for _ in range(22):
            x, y = rng.uniform(0, 640), rng.uniform(40, 700)
            parts.append(ellipse(x, y, 6, 3.5, fill=rng.choice(colors), fill_opacity=0.8,
                                 transform=f"rotate({rng.uniform(0, 180):.0f} {x:.0f} {y:.0f})"))
        return group(parts)
    return draw


def _water(y, color, front=False, depth=300):
    def draw(svg):
        fill = svg.linear([(0, P.lighter(color, 0.3)), (1, color)])
        lines = [path(f"M{x},{y + 20 + k * (depth / 12):.0f} q20,-6 40,0", stroke=P.WHITE, stroke_width=3, stroke_opacity=0.7,
                      fill="none") for k, x in enumerate((80, 420, 220, 520, 60))]
        return group([path(S.wave_band(640, y, 5, 2, 0.3, bottom=y + depth), fill=fill)] + lines)
    draw.front = front
    return draw


def _lilies(spots):
    def draw(svg):
        return group([group([ellipse(x, y, 34, 12, fill=P.LEAF), K.flower(x + 4, y - 6, 7, P.PINK, stem=False)])
                      for x, y in spots])
    draw.front = True
    return draw


def _aurora(colors):
    def draw(svg):
        parts = []
        for i, c in enumerate(colors):
            fade = svg.linear([(0, c, 0.55), (1, c, 0)])
            parts.append(path(S.wave_band(640, 140 + i * 55, 30, 1.3, i * 1.1, bottom=230 + i * 55), fill=fade))
        return group(parts)
    return draw


def _glow_motes(seed, color):
    def draw(svg):
        import random
        rng = random.Random(seed)
        glow = svg.radial([(0, color, 0.9), (1, color, 0)])
        return group([circle(rng.uniform(0, 640), rng.uniform(100, 900), rng.uniform(8, 18), fill=glow)
                      for _ in range(30)])
    return draw


def _moon_glow(x, y):
    def draw(svg):
        glow = svg.radial([(0, "#fff6d0", 0.95), (0.45, "#e8e0ff", 0.75), (1, "#c9c0f0", 0)])
        return group([circle(x, y + 20, 150, fill=glow), circle(x + 10, y - 30, 30, fill="#fff6c4"),
                      circle(x + 22, y - 38, 26, fill="#f4efff", fill_opacity=0.9)])
    return draw


def _heaven_pillars(svg):
    parts = []
    for x in (90, 550):
        parts.append(rect(x - 26, 280, 52, 420, rx=10, fill=P.WHITE, fill_opacity=0.85))
        parts.append(rect(x - 36, 270, 72, 22, rx=8, fill=P.lighter(P.GOLD, 0.5)))
    return group(parts)


def _rays(x, y, color):
    def draw(svg):
        parts = []
        for k in range(12):
            a = math.pi * (k / 12.0)
            parts.append(path(f"M{x},{y} L{x + 900 * math.cos(a - 0.05):.0f},{y + 900 * math.sin(a - 0.05):.0f} "
                              f"L{x + 900 * math.cos(a + 0.05):.0f},{y + 900 * math.sin(a + 0.05):.0f}Z",
                              fill=color, fill_opacity=0.18))
        return group(parts)
    return draw


def _planet(x, y, r, color):
    return lambda svg: group([circle(x, y, r, fill=color),
                              ellipse(x, y, r * 1.7, r * 0.35, fill="none", stroke=P.lighter(color, 0.4), stroke_width=5,
                                      transform=f"rotate(-18 {x} {y})")])


SCENES = {
    # form: sky top, sky bottom, hills (near last), ground, flowers, extras
    1: ("#cfeaff", "#fff6e6", [("#d8f3c8", "#c3eab0"), ("#c7ecb4", "#addf98")], ("#b6e4a0", "#9ed88a"),
        [P.WHITE, P.LEMON, P.PINK], [_sun(510, 150, 46), _clouds((120, 140, 55, 0.95), (420, 240, 40, 0.85))]),
    2: ("#ffe0ec", "#fff7ea", [("#e4f6cc", "#cdeeb3"), ("#d2f0b6", "#b8e49b")], ("#c4eaa4", "#a9dc8c"),
        [P.PINK, P.PINK_DEEP, P.WHITE, P.LAVENDER], [_clouds((90, 160, 45, 0.9), (520, 110, 55, 0.9)), _petals(2, [P.PINK, P.WHITE])]),
    3: ("#d6f2e6", "#fffbe8", [("#cdeec0", "#b4e3a4"), ("#bfe7b0", "#a0d98f")], ("#aedd98", "#93cf80"),
        [P.WHITE, P.LEMON], [_trees(((70, 620, 90), (560, 600, 110), (470, 640, 70)), "#9fd99a"),
                             _clouds((300, 130, 50, 0.9))]),
    4: ("#d5e8ff", "#f4fbff", [("#d7efc9", "#c0e6ae")], ("#b9e2a4", "#a0d68c"),
        [P.LAVENDER, P.WHITE, P.SKY], [_water(628, "#a9dcf7", True, 80), _clouds((140, 150, 50, 0.9), (500, 200, 42, 0.85))]),
    5: ("#fff0c8", "#fff9ee", [("#f6ecb8", "#eadb98"), ("#e7f0b0", "#d4e494")], ("#d9ea9e", "#c4de86"),
        [P.LEMON, P.WHITE, P.PEACH], [_sun(120, 160, 54, "#ffe27a"), _clouds((480, 170, 52, 0.9))]),
    6: ("#bfeaff", "#fff6dc", [("#fbe9c4", "#f4dcaa")], ("#f8e4b6", "#efd49a"),
        [], [_water(520, "#8fd3f2"), _clouds((520, 120, 46, 0.95), (130, 200, 38, 0.8)), _sun(330, 110, 40)]),
    7: ("#d8e6ff", "#eef8ff", [("#cde8d8", "#b5dcc4")], ("#bfe2c8", "#a6d6b2"),
        [P.PINK, P.WHITE], [_water(615, "#9fd0e8", True, 100), _lilies(((150, 650), (470, 640), (330, 690))),
                            _clouds((420, 150, 50, 0.9))]),
    8: ("#ffe2c8", "#fff4e4", [("#f7d4a8", "#efc28e"), ("#f0c89a", "#e5b07a")], ("#e9c08c", "#dcac74"),
        ["#ff9f6b", P.LEMON], [_trees(((60, 640, 100), (590, 620, 120), (500, 660, 80)), "#ffb27a"),
                               _petals(8, ["#ffb27a", "#ff9f6b", P.GOLD])]),
    9: ("#b9b4f0", "#ffd9c8", [("#d5c8ec", "#bfb0e0"), ("#c9bde6", "#ae9dd6")], ("#b8aadf", "#a293cf"),
        [P.WHITE, P.LAVENDER], [_stars(9, 18, 300), _sun(480, 430, 40, "#ffcf9e"), _clouds((140, 300, 46, 0.7))]),
    10: ("#fff3d6", "#ffffff", [("#ffffff", "#f4f0ff")], ("#ffffff", "#efeafc"),
         [P.LEMON, P.WHITE], [_rays(320, 0, P.GOLD), _heaven_pillars,
                              _clouds((110, 250, 60, 0.95), (530, 200, 66, 0.95), (320, 360, 50, 0.8))]),
    11: ("#bfe6c8", "#eafbe6", [("#a8dcae", "#8fcf98"), ("#9ad4a0", "#7fc488")], ("#8fcc92", "#74ba7c"),
         ["#ff9fc8", P.LEMON, P.WHITE], [_pines(((60, 640, 110), (180, 600, 90), (470, 610, 100), (590, 650, 120)), "#6fb98a"),
                                          _glow_motes(11, "#fff6a0")]),
    # night: the moon's glow at the top left and a moonlit meadow below keep
    # the game's dark captions readable
    12: ("#262a5e", "#7b6fc0", [("#6f68b8", "#5d56a6"), ("#9d92d8", "#8a7fcc")], ("#c4bbee", "#b1a6e4"),
         [P.LEMON, P.WHITE, P.PINK], [_stars(12, 90, 700), _moon_glow(92, 118), _planet(500, 170, 40, "#f7b6d2"),
                                      _aurora(["#8fe8d0", "#c9a8f0", "#ffb7d5"])]),
}


def _draw(form):
    top, bottom, hills, ground, flowers, extras = SCENES[form]
    return lambda svg: _meadow(svg, top, bottom, hills, ground, flowers, form * 3 + 1, extras)


for _form in SCENES:
    file(f"background/bg_{_form:02d}.png", 640, 960)(_draw(_form))


@file("background/bg_bonus.png", 640, 960)
def bonus(svg):
    # a party: candy stripes, bunting and confetti
    K.sky(svg, "#ffd6e6", "#fff3d0")
    stripes = [path(f"M{x},0 L{x + 60},0 L{x - 340},960 L{x - 400},960Z", fill=P.WHITE, fill_opacity=0.35)
               for x in range(0, 1100, 120)]
    svg.add(group(stripes))
    svg.add(K.hill(svg, 690, 16, 1.5, 0.5, "#c9f0d0", "#a9e2b4"))
    for row, y in enumerate((70, 150)):
        svg.add(path(f"M-10,{y} Q320,{y + 60} 650,{y}", stroke=P.INK_SOFT, stroke_width=3, fill="none"))
        for k in range(9):
            x = 20 + k * 75 + row * 30
            t = x / 640.0
            yy = y + 60 * 2 * t * (1 - t) * 1.0
            color = (P.PINK_DEEP, P.GOLD, P.SKY_DEEP, P.MINT_DEEP, P.LILAC)[(k + row) % 5]
            svg.add(path(f"M{x - 18:.0f},{yy:.0f} L{x + 18:.0f},{yy:.0f} L{x:.0f},{yy + 34:.0f}Z", fill=color))
    svg.add(K.scatter(31, 60, (0, 200, 640, 950), lambda rng, x, y: path(
        S.rounded_polygon([(x - 6, y - 3), (x + 6, y - 3), (x + 6, y + 3), (x - 6, y + 3)], 1.5),
        fill=rng.choice([P.PINK_DEEP, P.GOLD, P.SKY_DEEP, P.MINT_DEEP, P.LILAC]),
        transform=f"rotate({rng.uniform(0, 180):.0f} {x:.0f} {y:.0f})")))
    svg.add(K.scatter(32, 8, (40, 760, 600, 940), lambda rng, x, y: path(S.sparkle(x, y, 12), fill=P.WHITE)))
