"""The creature in its twelve forms and its bonus costume.

Each form is a being of its own: a body outline, colours and the features
that make its silhouette (ears, tail, wings, crown). A pose turns one form
into its five pictures: 1 standing, 2 walk step, 3 eating, 4 and 5 joy.
Every form faces left; the game mirrors it when it walks right.
Drawing happens in a 300 x 300 box centred on (0, 0), feet at y = 128."""

import math
from dataclasses import dataclass, field

from . import palette as P
from . import shapes as S
from .svg import circle, ellipse, group, path, translate

EYE = "#4a3040"


@dataclass
class Form:
    body: str                 # main colour
    belly: str = None         # patch colour, None for none
    accent: str = P.PINK_DEEP
    rx: float = 80
    ry: float = 78
    waves: tuple = ()
    top: float = None         # droplet point
    features: tuple = ()      # names handled by _feature
    size: int = 140           # picture size in pixels (square)
    sheen: float = 0.55       # how light the lit side is
    eye_scale: float = 1.0
    extra: dict = field(default_factory=dict)


FORMS = {
    1: Form(P.CREAM, None, P.LEAF, 70, 64, waves=((2, 0.03, 0),), features=("sprout",), size=150, eye_scale=1.1),
    2: Form(P.PEACH, P.CREAM, P.CORAL, 88, 64, waves=((2, 0.05, math.pi),), features=("nub_ears",), size=160),
    3: Form(P.MINT, P.LEMON, "#ffb347", 74, 80, features=("tuft", "tiny_wings", "beak"), size=170),
    4: Form(P.LAVENDER, P.CREAM, P.PINK_DEEP, 72, 82, features=("bunny_ears", "puff_tail"), size=182),
    # Forms 5 and 10 are as pale as their skies and clouds: their rings are of
    # a colour of their own; form 12's night sky wants a light one.
    5: Form(P.LEMON, None, P.GOLD, 92, 90, waves=((5, 0.13, 0),), features=("star_cheeks",), size=192,
            extra={"rim": ("#b87a1e", 3)}),
    6: Form(P.PINK, P.CREAM, P.PINK_DEEP, 84, 76, features=("cat_ears", "cat_tail", "whiskers"), size=202),
    7: Form(P.SKY, None, P.SKY_DEEP, 80, 76, top=0.45, features=("fin", "bubbles"), size=212, sheen=0.7),
    8: Form("#ffc89a", P.CREAM, "#f08a5d", 84, 78, features=("fox_ears", "fox_tail", "muzzle"), size=222),
    9: Form(P.LAVENDER, None, P.LILAC, 92, 82, waves=((11, 0.05, 0),), features=("wool_face", "curl_horns"), size=232),
    10: Form("#fffdf6", None, P.GOLD, 80, 82, features=("angel_wings", "halo", "gold_cheeks"), size=262,
             extra={"rim": ("#8f86c8", 3)}),
    11: Form("#b9ecc1", P.LEMON, "#ff9fc8", 92, 88, waves=((3, 0.03, 0.5),),
             features=("leaf_tail", "antlers", "flower_crown"), size=262),
    12: Form("#9fa6e8", "#dfe2ff", P.GOLD, 84, 84, features=("dragon_wings", "star_tail", "horns", "freckle_stars"),
             size=276, extra={"rim": ("#f4f2ff", 3)}),
    13: Form(P.PINK, P.CREAM, P.GOLD, 84, 80, features=("party_hat", "confetti"), size=190),
}

VARIANT_COUNT = {form: 5 for form in FORMS}
VARIANT_COUNT[10] = 3


@dataclass
class Pose:
    lift: float = 0        # whole creature up (negative y)
    sx: float = 1.0
    sy: float = 1.0
    eyes: str = "open"     # open, happy, star
    mouth: str = "smile"   # smile, open, munch, grin
    arms: str = "down"     # down, up, out
    step: int = 0          # which foot is lifted
    joy: int = 0           # sparkles around
    crumbs: bool = False
    tilt: float = 0        # degrees, leaning into the step


POSES = {
    1: Pose(),
    2: Pose(lift=8, sx=0.97, sy=1.03, step=1, tilt=-7),
    3: Pose(sx=1.06, sy=0.94, eyes="happy", mouth="munch", crumbs=True),
    4: Pose(lift=20, sx=0.95, sy=1.05, eyes="happy", mouth="open", arms="up", joy=1),
    5: Pose(lift=9, sx=1.04, sy=1.0, eyes="star", mouth="grin", arms="out", joy=2),
}

GROUND = 128
# Every form sits in a soft ring of a deeper tone of its colour, so that it
# stands out on its own background and among its foods, pale forms on pale
# skies most of all.
RIM_WIDTH = 3


def picture_size(form):
    size = FORMS[form].size
    return size, size


def draw(doc, form, variant, x=0.0, y=0.0, scale=1.0, flip=False):
    """The creature as one SVG group of `doc`, its box centre at (x, y)."""
    f = FORMS[form]
    pose = POSES[variant]
    cy = GROUND - f.ry * pose.sy * 0.98 - pose.lift
    cx = 0.0
    back, front = [], []
    for name in f.features:
        b, fr = _feature(name, f, pose, cx, cy)
        back += b
        front += fr
    body = _body(doc, f, pose, cx, cy)
    parts = back + _feet(f, pose, cx) + body + _face(f, pose, cx, cy) + _arms(f, pose, cx, cy) + front
    color, width = f.extra.get("rim", (P.deep(f.body, 0.42), RIM_WIDTH))
    parts = [group(parts, filter=doc.rim(color, width, 0.85))]
    body = group(parts, transform=f"rotate({pose.tilt} 0 {GROUND})") if pose.tilt else group(parts)
    return group([_shadow(f, pose), body] + _effects(f, pose, cx, cy), transform=translate(x, y, scale, flip))


# The room the main screen gives a creature. Its picture's centre wanders
# between x 100 and 540 and no lower than y 350; the buttons below reach up
# to y 244. So, measured from the picture's centre, the feet (the shadow's
# lower edge, FEET below GROUND) stay within ROOM_BELOW, a little above the
# buttons, and wings and tails within ROOM_HALF_WIDTH, on the screen.
ROOM_BELOW = 96
ROOM_HALF_WIDTH = 98
FEET = GROUND + 16
# Half the widest pose (wings, tails, a tilted step) in drawing units, for
# the forms that would reach past the room at their picture's own scale.
HALF_SPAN = {8: 146, 9: 144, 10: 153, 11: 148, 12: 151}
# The soft ring round every form reaches this much further out.
RIM_ROOM = 5


def placement(form):
    """Centre and scale of the drawing in its picture: as large as the box
    allows, made smaller and lifted just enough to keep within the room."""
    w, h = picture_size(form)
    # a little room round the box so ears, wings and tails never touch its edge
    scale = w / 300.0 * 0.92
    scale = min(scale, ROOM_HALF_WIDTH / (HALF_SPAN.get(form, 0.001) + RIM_ROOM))
    y = min(h / 2 + 8 * w / 300.0, h / 2 + ROOM_BELOW - scale * FEET)
    return w / 2, y, scale


def picture(svg, form, variant):
    x, y, scale = placement(form)
    svg.add(draw(svg, form, variant, x, y, scale))


# -- parts ---------------------------------------------------------------------

def _outline(color):
    return {"stroke": P.darker(color, 0.45), "stroke_width": 5, "stroke_linejoin": "round", "stroke_linecap": "round"}


def _shadow(f, pose):
    shrink = 1.0 - min(pose.lift, 25) / 60.0
    return ellipse(0, GROUND + 6, f.rx * 0.85 * shrink, 10 * shrink, fill=P.INK, fill_opacity=0.14)


def _body(doc, f, pose, cx, cy):
    rx, ry = f.rx * pose.sx, f.ry * pose.sy
    d = S.blob(cx, cy, rx, ry, f.waves, flat=0.93, top=f.top)
    light = P.lighter(f.body, f.sheen)
    shade = P.darker(f.body, 0.12)
    fill = doc.radial([(0, light), (0.6, f.body), (1, shade)], cx=0.38, cy=0.3, r=0.75)
    parts = [path(d, fill=fill, **_outline(f.body))]
    if f.belly:
        parts.append(ellipse(cx + 6, cy + ry * 0.42, rx * 0.52, ry * 0.40, fill=f.belly, fill_opacity=0.9))
    # a soft shine on the upper left
    parts.append(ellipse(cx - rx * 0.42, cy - ry * 0.5, rx * 0.2, ry * 0.12, fill=P.WHITE, fill_opacity=0.7,
                         transform=f"rotate(-30 {cx - rx * 0.42:.1f} {cy - ry * 0.5:.1f})"))
    if "freckle_stars" in f.features:
        for sx_, sy_, r in ((0.35, -0.1, 7), (0.55, 0.25, 5), (0.2, 0.45, 6), (-0.55, 0.2, 5)):
            parts.append(path(S.soft_star(cx + rx * sx_, cy + ry * sy_, r, r * 0.45), fill=P.GOLD))
    return parts




def _feet(f, pose, cx):
    color = P.darker(f.body, 0.08)
    parts = []
    for i, side in enumerate((-1, 1)):
        lift = 16 if pose.step and i == 0 else 0
        lift += pose.lift
        fx = cx + side * f.rx * 0.42
        parts.append(ellipse(fx, GROUND - 8 - lift, 20, 13, fill=color, **_outline(f.body)))
    return parts


def _face(f, pose, cx, cy):
    es = f.eye_scale
    fx = cx - f.rx * 0.14          # looks a little to the left
    fy = cy - f.ry * 0.02
    gap = f.rx * 0.33
    parts = []
    for side in (-1, 1):
        ex = fx + side * gap
        if pose.eyes == "open":
            parts.append(ellipse(ex, fy, 9 * es, 12.5 * es, fill=EYE))
            parts.append(circle(ex - 3 * es, fy - 5 * es, 4 * es, fill=P.WHITE))
            parts.append(circle(ex + 3 * es, fy + 4 * es, 1.8 * es, fill=P.WHITE))
        elif pose.eyes == "happy":
            parts.append(path(f"M{ex - 10 * es:.1f},{fy + 3:.1f} Q{ex:.1f},{fy - 11 * es:.1f} {ex + 10 * es:.1f},{fy + 3:.1f}",
                              fill="none", stroke=EYE, stroke_width=5, stroke_linecap="round"))
        else:  # star
            parts.append(path(S.soft_star(ex, fy, 13 * es, 6 * es), fill=EYE))
            parts.append(circle(ex - 3, fy - 3, 2.5, fill=P.WHITE))
        cheek = P.GOLD if "gold_cheeks" in f.features else P.BLUSH
        puff = 1.25 if pose.mouth == "munch" else 1.0
        parts.append(ellipse(ex + side * 17, fy + 19, 12 * puff, 7 * puff, fill=cheek, fill_opacity=0.6))
    if "star_cheeks" in f.features:
        for side in (-1, 1):
            parts.append(path(S.soft_star(fx + side * (gap + 17), fy + 19, 9, 4), fill=P.GOLD, fill_opacity=0.9))
    my = fy + 20
    if "beak" in f.features:
        parts.append(path(f"M{fx - 9:.1f},{my - 6:.1f} Q{fx:.1f},{my - 14:.1f} {fx + 9:.1f},{my - 6:.1f} "
                          f"Q{fx:.1f},{my + (10 if pose.mouth != 'smile' else 4):.1f} {fx - 9:.1f},{my - 6:.1f}Z",
                          fill="#ffb347", **_outline("#ffb347")))
        return parts
    if "muzzle" in f.features:
        parts.append(ellipse(fx, my - 2, 20, 13, fill=P.CREAM))
        parts.append(ellipse(fx, my - 8, 5, 3.5, fill=EYE))
    if pose.mouth == "smile":
        parts.append(path(f"M{fx - 8:.1f},{my:.1f} Q{fx - 4:.1f},{my + 6:.1f} {fx:.1f},{my:.1f} "
                          f"Q{fx + 4:.1f},{my + 6:.1f} {fx + 8:.1f},{my:.1f}",
                          fill="none", stroke=EYE, stroke_width=3.5, stroke_linecap="round"))
    elif pose.mouth == "munch":
        parts.append(ellipse(fx, my + 2, 10, 8, fill="#c9506a"))
        parts.append(ellipse(fx, my + 5, 6, 3.5, fill="#ff8fa3"))
    elif pose.mouth == "open":
        parts.append(path(f"M{fx - 12:.1f},{my - 2:.1f} Q{fx:.1f},{my + 22:.1f} {fx + 12:.1f},{my - 2:.1f}Z",
                          fill="#c9506a", stroke=EYE, stroke_width=3, stroke_linejoin="round"))
        parts.append(ellipse(fx, my + 8, 6, 3.5, fill="#ff8fa3"))
    else:  # grin
        parts.append(path(f"M{fx - 14:.1f},{my - 3:.1f} Q{fx:.1f},{my + 16:.1f} {fx + 14:.1f},{my - 3:.1f}",
                          fill="#fff", stroke=EYE, stroke_width=3.5, stroke_linecap="round"))
    return parts


def _arms(f, pose, cx, cy):
    color = P.darker(f.body, 0.05)
    parts = []
    for side in (-1, 1):
        ax = cx + side * f.rx * 0.86
        ay = cy + f.ry * 0.2
        if pose.arms == "down":
            rot = side * 20
            ay += 6
        elif pose.arms == "up":
            rot = side * 140
            ay -= f.ry * 0.35
        else:
            rot = side * 80
        parts.append(ellipse(ax, ay, 11, 18, fill=color, transform=f"rotate({rot} {ax:.1f} {ay:.1f})",
                             **_outline(f.body)))
    return parts


def _effects(f, pose, cx, cy):
    parts = []
    top = cy - f.ry
    if pose.crumbs:
        for dx, dy, r in ((-42, 34, 4), (-30, 44, 3), (-50, 48, 3.5)):
            parts.append(circle(cx + dx, cy + dy, r, fill=P.mix(f.accent, P.INK, 0.2)))
    if pose.joy:
        spots = ((-120, top - 5, 15), (110, top + 15, 12), (-105, cy + 40, 10), (118, cy + 55, 14))
        for i, (sx_, sy_, r) in enumerate(spots):
            if pose.joy == 2 and i % 2 == 0:
                parts.append(path(S.heart(sx_, sy_, r), fill=P.PINK_DEEP, stroke=P.WHITE, stroke_width=2.5))
            else:
                parts.append(path(S.sparkle(sx_, sy_, r * 1.3), fill=P.GOLD, stroke=P.WHITE, stroke_width=2))
    return parts


def _feature(name, f, pose, cx, cy):
    """Returns (drawn behind the body, drawn in front of it)."""
    rx, ry = f.rx * pose.sx, f.ry * pose.sy
    top = cy - ry
    ol = _outline(f.body)
    body_light = P.lighter(f.body, 0.3)
    if name == "sprout":
        stem = path(f"M{cx:.1f},{top + 4:.1f} Q{cx + 2:.1f},{top - 14:.1f} {cx - 2:.1f},{top - 22:.1f}", fill="none",
                    stroke=P.darker(P.LEAF, 0.3), stroke_width=5, stroke_linecap="round")
        leaves = [path(S.leaf(cx - 2, top - 20, cx - 30, top - 36, 10), fill=P.LEAF, **_outline(P.LEAF)),
                  path(S.leaf(cx - 2, top - 20, cx + 24, top - 40, 10), fill=P.lighter(P.LEAF, 0.2), **_outline(P.LEAF))]
        return [], [stem] + leaves
    if name == "nub_ears":
        ears = [circle(cx + s * rx * 0.55, top + 14, 17, fill=f.body, **ol) for s in (-1, 1)]
        inner = [circle(cx + s * rx * 0.55, top + 14, 8, fill=f.accent, fill_opacity=0.5) for s in (-1, 1)]
        return ears + inner, []
    if name == "tuft":
        fe = [path(S.leaf(cx, top + 8, cx + dx, top - 26 + abs(dx) * 0.3, 8), fill=P.darker(f.body, 0.08), **ol)
              for dx in (-18, 0, 16)]
        return fe, []
    if name == "tiny_wings":
        wings = [path(S.leaf(cx + s * rx * 0.7, cy, cx + s * (rx + 26), cy - 22, 13), fill=P.lighter(f.body, 0.4), **ol)
                 for s in (-1, 1)]
        return wings, []
    if name == "beak":
        return [], []
    if name == "bunny_ears":
        ears = []
        for s, tilt in ((-1, -14), (1, 18)):
            ex, ey = cx + s * rx * 0.38, top - 40
            ears.append(ellipse(ex, ey, 18, 52, fill=f.body, transform=f"rotate({tilt} {ex:.1f} {ey + 40:.1f})", **ol))
            ears.append(ellipse(ex, ey + 4, 8, 38, fill=f.accent, fill_opacity=0.45,
                                transform=f"rotate({tilt} {ex:.1f} {ey + 40:.1f})"))
        return ears, []
    if name == "puff_tail":
        return [path(S.blob(cx + rx * 0.95, cy + ry * 0.35, 20, 18, ((7, 0.1, 0),)), fill=P.WHITE, **ol)], []
    if name == "cat_ears":
        ears = []
        for s in (-1, 1):
            bx = cx + s * rx * 0.5
            pts = [(bx - 26, top + 22), (bx + s * 8, top - 34), (bx + 26, top + 22)]
            ears.append(path(S.rounded_polygon(pts, 9), fill=f.body, **ol))
            inner = [(bx - 12, top + 16), (bx + s * 6, top - 16), (bx + 12, top + 16)]
            ears.append(path(S.rounded_polygon(inner, 5), fill=f.accent, fill_opacity=0.5))
        return ears, []
    if name == "cat_tail":
        d = S.smooth_open([(cx + rx * 0.8, cy + ry * 0.55), (cx + rx + 24, cy + ry * 0.2), (cx + rx + 30, cy - ry * 0.3),
                           (cx + rx + 12, cy - ry * 0.55)])
        return [path(d, fill="none", stroke=P.darker(f.body, 0.45), stroke_width=22, stroke_linecap="round"),
                path(d, fill="none", stroke=f.body, stroke_width=13, stroke_linecap="round")], []
    if name == "whiskers":
        fx = cx - rx * 0.14
        ws = []
        for s in (-1, 1):
            for dy in (14, 24):
                x0 = fx + s * rx * 0.62
                ws.append(path(f"M{x0:.1f},{cy + dy:.1f} L{x0 + s * 26:.1f},{cy + dy + (dy - 19) * 0.6:.1f}",
                               stroke=P.darker(f.body, 0.4), stroke_width=2.5, stroke_linecap="round"))
        return [], ws
    if name == "fin":
        d = S.smooth_closed([(cx + rx * 0.6, cy - ry * 0.2), (cx + rx + 30, cy - ry * 0.45), (cx + rx + 22, cy + 6),
                             (cx + rx * 0.75, cy + ry * 0.25)])
        return [path(d, fill=f.accent, fill_opacity=0.8, **_outline(f.accent))], []
    if name == "bubbles":
        return [], [circle(cx - rx - 16, cy - ry * 0.6, 8, fill="none", stroke=P.WHITE, stroke_width=3),
                    circle(cx - rx - 4, cy - ry - 10, 5, fill="none", stroke=P.WHITE, stroke_width=3)]
    if name == "fox_ears":
        ears = []
        for s in (-1, 1):
            bx = cx + s * rx * 0.46
            pts = [(bx - 28, top + 26), (bx + s * 4, top - 52), (bx + 28, top + 26)]
            ears.append(path(S.rounded_polygon(pts, 8), fill=f.body, **ol))
            inner = [(bx - 13, top + 18), (bx + s * 3, top - 30), (bx + 13, top + 18)]
            ears.append(path(S.rounded_polygon(inner, 5), fill=P.CREAM))
        return ears, []
    if name == "fox_tail":
        d = S.smooth_closed([(cx + rx * 0.7, cy + ry * 0.6), (cx + rx + 38, cy + ry * 0.3), (cx + rx + 52, cy - ry * 0.5),
                             (cx + rx + 20, cy - ry * 0.95), (cx + rx + 6, cy - ry * 0.3), (cx + rx * 0.75, cy + ry * 0.1)])
        tip = S.smooth_closed([(cx + rx + 47, cy - ry * 0.55), (cx + rx + 22, cy - ry * 0.93), (cx + rx + 28, cy - ry * 0.55)])
        return [path(d, fill=f.body, **ol), path(tip, fill=P.CREAM)], []
    if name == "muzzle":
        return [], []
    if name == "wool_face":
        fx = cx - rx * 0.14
        return [], []  # the scalloped outline is the wool; the face stays light
    if name == "curl_horns":
        horns = []
        for s in (-1, 1):
            hx = cx + s * rx * 0.62
            d = S.smooth_open([(hx, top + 26), (hx + s * 22, top + 10), (hx + s * 30, top + 34), (hx + s * 16, top + 44)])
            horns.append(path(d, fill="none", stroke=P.darker("#e9c9a0", 0.45), stroke_width=16, stroke_linecap="round"))
            horns.append(path(d, fill="none", stroke="#f3dcb8", stroke_width=9, stroke_linecap="round"))
        return [], horns
    if name == "angel_wings":
        wings = []
        for s in (-1, 1):
            base = (cx + s * rx * 0.6, cy - ry * 0.1)
            pts = [base, (cx + s * (rx + 28), cy - ry * 0.95), (cx + s * (rx + 54), cy - ry * 0.7),
                   (cx + s * (rx + 42), cy - ry * 0.3), (cx + s * (rx + 50), cy - ry * 0.05),
                   (cx + s * (rx + 36), cy + ry * 0.2), (cx + s * (rx + 10), cy + ry * 0.3)]
            wings.append(path(S.smooth_closed(pts), fill=P.lighter(P.SKY, 0.6), **_outline(P.SKY)))
            for k in range(3):
                y0 = cy - ry * (0.55 - 0.3 * k)
                wings.append(path(f"M{cx + s * (rx + 5):.1f},{y0 + 10:.1f} Q{cx + s * (rx + 30):.1f},{y0:.1f} "
                                  f"{cx + s * (rx + 45 - k * 4):.1f},{y0 + 6:.1f}", fill="none",
                                  stroke=P.darker(P.SKY, 0.2), stroke_width=3, stroke_linecap="round"))
        return wings, []
    if name == "halo":
        hy = top - 26
        return [], [ellipse(cx - 6, hy, 42, 11, fill="none", stroke=P.darker(P.GOLD, 0.3), stroke_width=12),
                    ellipse(cx - 6, hy, 42, 11, fill="none", stroke=P.GOLD, stroke_width=7),
                    path(S.sparkle(cx + 40, hy - 14, 9), fill=P.WHITE)]
    if name == "gold_cheeks":
        return [], []
    if name == "leaf_tail":
        d = S.leaf(cx + rx * 0.7, cy + ry * 0.5, cx + rx + 46, cy - ry * 0.5, 20)
        return [path(d, fill=P.LEAF, **_outline(P.LEAF)),
                path(f"M{cx + rx * 0.75:.1f},{cy + ry * 0.45:.1f} L{cx + rx + 40:.1f},{cy - ry * 0.45:.1f}",
                     stroke=P.darker(P.LEAF, 0.3), stroke_width=3)], []
    if name == "antlers":
        branches = []
        for s in (-1, 1):
            bx = cx + s * rx * 0.42
            d = S.smooth_open([(bx, top + 14), (bx + s * 6, top - 22), (bx + s * 22, top - 50)])
            branches.append(path(d, fill="none", stroke="#b08a64", stroke_width=10, stroke_linecap="round"))
            branches.append(path(S.leaf(bx + s * 6, top - 22, bx + s * 34, top - 26, 9), fill=P.LEAF, **_outline(P.LEAF)))
            branches.append(path(S.leaf(bx + s * 20, top - 48, bx + s * 14, top - 76, 9), fill=P.lighter(P.LEAF, 0.2),
                                 **_outline(P.LEAF)))
        return branches, []
    if name == "flower_crown":
        flowers = []
        for i, dx in enumerate((-48, -16, 16, 48)):
            fx_, fy_ = cx + dx - 6, top + 10 + abs(dx) * 0.22
            color = (f.accent, P.LEMON, P.WHITE, f.accent)[i]
            for k in range(5):
                a = 2 * math.pi * k / 5
                flowers.append(circle(fx_ + 8 * math.sin(a), fy_ - 8 * math.cos(a), 6.5, fill=color,
                                      stroke=P.darker(color, 0.3), stroke_width=2))
            flowers.append(circle(fx_, fy_, 5, fill=P.GOLD))
        return [], flowers
    if name == "dragon_wings":
        wings = []
        for s in (-1, 1):
            pts = [(cx + s * rx * 0.55, cy - ry * 0.35), (cx + s * (rx + 36), cy - ry * 1.05),
                   (cx + s * (rx + 46), cy - ry * 0.45), (cx + s * (rx + 28), cy - ry * 0.35),
                   (cx + s * (rx + 30), cy - ry * 0.05), (cx + s * (rx + 10), cy - ry * 0.02)]
            wings.append(path(S.smooth_closed(pts), fill=P.LILAC, **_outline(P.LILAC)))
        return wings, []
    if name == "star_tail":
        d = S.smooth_open([(cx + rx * 0.8, cy + ry * 0.6), (cx + rx + 24, cy + ry * 0.5), (cx + rx + 36, cy + ry * 0.1)])
        return [path(d, fill="none", stroke=P.darker(f.body, 0.45), stroke_width=22, stroke_linecap="round"),
                path(d, fill="none", stroke=f.body, stroke_width=13, stroke_linecap="round"),
                path(S.soft_star(cx + rx + 38, cy + 2, 21, 10), fill=P.GOLD, **_outline(P.GOLD))], []
    if name == "horns":
        horns = []
        for s in (-1, 1):
            bx = cx + s * rx * 0.36
            pts = [(bx - 12, top + 14), (bx + s * 8, top - 30), (bx + 12, top + 14)]
            horns.append(path(S.rounded_polygon(pts, 6), fill=P.LEMON, **_outline(P.GOLD)))
        return horns, []
    if name in ("freckle_stars", "star_cheeks", "gold_cheeks", "beak", "muzzle", "wool_face"):
        return [], []  # drawn with the body or the face
    if name == "party_hat":
        hx, hy = cx - 6, top + 10
        pts = [(hx - 30, hy), (hx + 10, hy - 70), (hx + 30, hy)]
        return [], [path(S.rounded_polygon(pts, 5), fill=P.SKY_DEEP, **_outline(P.SKY_DEEP)),
                    path(f"M{hx - 20:.1f},{hy - 18:.1f} L{hx + 22:.1f},{hy - 18:.1f}", stroke=P.LEMON, stroke_width=6),
                    path(f"M{hx - 8:.1f},{hy - 42:.1f} L{hx + 16:.1f},{hy - 42:.1f}", stroke=P.LEMON, stroke_width=6),
                    circle(hx + 10, hy - 72, 9, fill=P.PINK_DEEP, **_outline(P.PINK_DEEP))]
    if name == "confetti":
        bits = []
        for i, (dx, dy) in enumerate(((-118, -40), (112, -64), (-96, 70), (120, 40), (0, -126))):
            color = (P.SKY_DEEP, P.GOLD, P.MINT_DEEP, P.PINK_DEEP, P.LILAC)[i]
            bits.append(path(S.rounded_polygon([(dx - 7, dy - 4), (dx + 7, dy - 4), (dx + 7, dy + 4), (dx - 7, dy + 4)], 2),
                             fill=color, transform=f"rotate({i * 37} {dx} {dy})"))
        return [], bits
    raise ValueError(f"unknown creature feature {name}")
