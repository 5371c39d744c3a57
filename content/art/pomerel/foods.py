"""The foods: one treat per form (item/item_FF.png) and the bonus stage's
cupcake (item/item_bonus.png), each with a second frame (_2) that tilts and
twinkles, so a drifting food seems to bob along. 88 x 88, facing left."""

from . import palette as P
from . import shapes as S
from .registry import file
from .svg import circle, ellipse, group, path, rect

SIZE = 88


def _ol(color, width=3.5):
    return {"stroke": P.darker(color, 0.45), "stroke_width": width, "stroke_linejoin": "round", "stroke_linecap": "round"}


def _shine(x, y, rx, ry):
    return ellipse(x, y, rx, ry, fill=P.WHITE, fill_opacity=0.7, transform=f"rotate(-30 {x} {y})")


def berry(svg):
    body = path("M44,78 C20,66 14,44 22,32 C30,22 58,22 66,32 C74,44 68,66 44,78Z", fill=svg.linear([(0, "#ff9fb8"), (1, "#ff6f93")]),
                **_ol("#ff6f93"))
    seeds = [ellipse(x, y, 1.8, 2.6, fill=P.LEMON) for x, y in ((34, 40), (48, 38), (40, 52), (56, 50), (46, 64), (30, 54))]
    leaves = [path(S.leaf(44, 27, 44 + dx, 14 + abs(dx) * 0.2, 6), fill=P.LEAF, **_ol(P.LEAF, 2.5)) for dx in (-16, 0, 16)]
    return [body] + seeds + leaves + [_shine(32, 36, 6, 3)]


def clover(svg):
    parts = [path("M44,48 Q46,66 40,80", stroke=P.darker(P.LEAF, 0.3), stroke_width=4, fill="none")]
    for dx, dy in ((-14, -8), (14, -8), (0, -22)):
        parts.append(path(S.heart(44 + dx, 40 + dy, 15), fill=P.MINT_DEEP, **_ol(P.MINT_DEEP),
                          transform=f"rotate({dx * 2.5} {44 + dx} {40 + dy})"))
    parts.append(circle(44, 36, 5, fill=P.LEMON))
    return parts


def seeds(svg):
    parts = []
    for x, y, a in ((30, 50, -30), (46, 40, 0), (60, 52, 30), (44, 60, 10)):
        parts.append(ellipse(x, y, 11, 17, fill="#f3d9a4", transform=f"rotate({a} {x} {y})", **_ol("#e0b870")))
        parts.append(ellipse(x, y, 4, 11, fill="#c9a067", fill_opacity=0.6, transform=f"rotate({a} {x} {y})"))
    return parts


def carrot(svg):
    body = path("M26,30 C40,22 58,28 60,38 L40,80 C36,82 34,80 34,76Z", fill=svg.linear([(0, "#ffb870"), (1, "#ff9248")], 0, 0, 1, 1),
                **_ol("#ff9248"))
    lines = [path(f"M{x},{y} l8,-3", stroke=P.darker("#ff9248", 0.3), stroke_width=2.5) for x, y in ((38, 46), (42, 58), (36, 66))]
    tops = [path(S.leaf(44, 30, 44 + dx, 8, 6), fill=P.LEAF, **_ol(P.LEAF, 2.5)) for dx in (-14, -2, 12)]
    return tops + [body] + lines


def star_candy(svg):
    return [path(S.soft_star(44, 46, 34, 17), fill=svg.linear([(0, "#fff3a0"), (1, "#ffd04a")]), **_ol(P.GOLD)),
            circle(36, 42, 3, fill=P.INK), circle(52, 42, 3, fill=P.INK),
            path("M40,52 q4,4 8,0", stroke=P.INK, stroke_width=2.5, fill="none"), _shine(32, 30, 6, 3)]


def fish_cookie(svg):
    body = path("M14,46 C22,28 52,26 64,42 L80,30 L78,62 L64,50 C52,66 22,64 14,46Z", fill="#f4c98e", **_ol("#d9a35d"))
    return [body, circle(28, 42, 4, fill=P.INK),
            path("M40,36 q4,10 0,20 M50,36 q4,10 0,20", stroke=P.darker("#f4c98e", 0.25), stroke_width=3, fill="none"),
            ellipse(24, 52, 4, 2.5, fill=P.BLUSH)]


def jelly(svg):
    body = path(S.blob(44, 50, 28, 28, top=0.5, flat=0.9), fill=svg.linear([(0, "#cfeeff"), (1, "#7cc4f5")]), fill_opacity=0.95,
                **_ol(P.SKY_DEEP))
    return [body, _shine(34, 40, 7, 4), circle(52, 62, 4, fill=P.WHITE, fill_opacity=0.8)]


def acorn(svg):
    nut = path(S.blob(44, 54, 22, 24, top=0.25), fill="#d9a066", **_ol("#b97d45"))
    cap = path("M18,42 C18,24 70,24 70,42 C60,48 28,48 18,42Z", fill="#a9784a", **_ol("#8a5c34"))
    stem = path("M44,26 q2,-10 8,-12", stroke="#8a5c34", stroke_width=4, fill="none")
    grid = [path(f"M{x},30 l6,12", stroke=P.darker("#a9784a", 0.2), stroke_width=2) for x in (26, 38, 50, 60)]
    return [nut, cap] + grid + [stem, _shine(36, 58, 4, 6)]


def cotton_candy(svg):
    stick = rect(41, 50, 6, 34, rx=3, fill="#f3dcb8", **_ol("#d9bb8a", 2))
    fluff = path(S.blob(44, 36, 30, 26, ((9, 0.08, 0),)), fill=svg.radial([(0, "#ffe3f0"), (1, "#f3b5e0")]), **_ol("#e79ccc"))
    return [stick, fluff, _shine(34, 28, 6, 3)]


def golden_apple(svg):
    body = path("M44,30 C60,18 80,34 72,56 C66,74 52,80 44,74 C36,80 22,74 16,56 C8,34 28,18 44,30Z",
                fill=svg.radial([(0, "#fff3b0"), (1, "#ffc94a")], cx=0.35, cy=0.35), **_ol(P.GOLD))
    return [body, path("M44,30 q0,-12 6,-16", stroke="#a9784a", stroke_width=4, fill="none"),
            path(S.leaf(48, 20, 64, 14, 6), fill=P.LEAF, **_ol(P.LEAF, 2.5)), _shine(30, 40, 7, 4),
            path(S.sparkle(70, 24, 8), fill=P.WHITE)]


def mushroom(svg):
    stem = path("M34,52 C34,72 36,80 44,80 C52,80 54,72 54,52Z", fill=P.CREAM, **_ol("#d9c7a8"))
    cap = path("M10,52 C10,20 78,20 78,52 C60,58 28,58 10,52Z", fill=svg.linear([(0, "#ffb3cf"), (1, "#ff86ad")]), **_ol("#ff86ad"))
    dots = [circle(x, y, r, fill=P.WHITE) for x, y, r in ((28, 38, 6), (48, 30, 5), (62, 42, 5), (40, 46, 3.5))]
    return [stem, cap] + dots


def comet(svg):
    tail = path("M40,40 C58,30 72,14 84,8 C76,26 66,44 48,56Z", fill=svg.linear([(0, P.LAVENDER), (1, "#ffffff", 0)], 0, 1, 1, 0))
    return [tail, path(S.soft_star(34, 54, 26, 13), fill=svg.linear([(0, "#fff3a0"), (1, "#ffcf5a")]), **_ol(P.GOLD)),
            _shine(26, 44, 5, 3), path(S.sparkle(66, 60, 7), fill=P.WHITE)]


def cupcake(svg):
    cup = path("M20,50 L68,50 L60,80 L28,80Z", fill=P.SKY, **_ol(P.SKY_DEEP))
    lines = [path(f"M{x},52 L{x + (44 - x) * 0.15:.0f},78", stroke=P.SKY_DEEP, stroke_width=2) for x in (30, 40, 50, 60)]
    cream = path(S.blob(44, 40, 28, 18, ((6, 0.08, 0),)), fill=P.PINK, **_ol(P.PINK_DEEP))
    top = [circle(44, 20, 7, fill="#ff6f93", **_ol("#ff6f93", 2.5)),
           path("M44,14 q4,-8 10,-8", stroke=P.darker(P.LEAF, 0.3), stroke_width=3, fill="none")]
    sprinkles = [rect(x, y, 7, 3, rx=1.5, fill=c, transform=f"rotate({a} {x} {y})")
                 for x, y, a, c in ((30, 38, 20, P.GOLD), (52, 34, -30, P.MINT_DEEP), (40, 44, 60, P.SKY_DEEP), (58, 42, 10, P.LILAC))]
    return [cup] + lines + [cream] + sprinkles + top


FOODS = {1: berry, 2: clover, 3: seeds, 4: carrot, 5: star_candy, 6: fish_cookie, 7: jelly, 8: acorn,
         9: cotton_candy, 10: golden_apple, 11: mushroom, 12: comet}


def draw_food(svg, maker, alternate, x=SIZE / 2, y=SIZE / 2, scale=1.0):
    parts = [ellipse(44, 82, 24, 4.5, fill=P.INK, fill_opacity=0.12)]
    body = maker(svg)
    if alternate:
        parts.append(group(body, transform="translate(0,-1) rotate(-8 44 50)"))
        parts.append(path(S.sparkle(14, 22, 8), fill=P.GOLD, stroke=P.WHITE, stroke_width=1.5))
        parts.append(path(S.sparkle(76, 70, 5), fill=P.GOLD))
    else:
        parts.append(group(body))
    return group(parts, transform=f"translate({x - SIZE / 2 * scale:.1f},{y - SIZE / 2 * scale:.1f}) scale({scale})")


def _register():
    for form, maker in FOODS.items():
        for alternate, suffix in ((False, ""), (True, "_2")):
            file(f"item/item_{form:02d}{suffix}.png", SIZE, SIZE)(
                lambda svg, m=maker, a=alternate: svg.add(draw_food(svg, m, a)))
    for alternate, suffix in ((False, ""), (True, "_2")):
        file(f"item/item_bonus{suffix}.png", SIZE, SIZE)(lambda svg, a=alternate: svg.add(draw_food(svg, cupcake, a)))


_register()
