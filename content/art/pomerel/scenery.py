"""Pieces of landscape shared by the backgrounds, the title and the ending
pictures: skies, clouds, rolling hills, flowers, trees and stars."""

import math
import random

from . import palette as P
from . import shapes as S
from .svg import circle, ellipse, group, path, rect


def sky(svg, top, bottom, width=640, height=960):
    fill = svg.linear([(0, top), (1, bottom)])
    svg.add(rect(0, 0, width, height, fill=fill))


def cloud(x, y, s, color=P.WHITE, opacity=0.9):
    puffs = [(-0.9, 0.15, 0.55), (-0.35, -0.2, 0.75), (0.35, -0.1, 0.7), (0.95, 0.2, 0.5), (0, 0.25, 0.7)]
    shapes = [ellipse(x + dx * s, y + dy * s, r * s, r * s * 0.85, fill=color) for dx, dy, r in puffs]
    return group(shapes, fill_opacity=opacity, opacity=opacity)


def hill(svg, base, amp, count, phase, top, bottom, width=640, height=960):
    fill = svg.linear([(0, top), (1, bottom)])
    return path(S.wave_band(width, base, amp, count, phase, bottom=height + 10), fill=fill)


def flower(x, y, r, petal, center=P.GOLD, stem=True):
    parts = []
    if stem:
        parts.append(path(f"M{x:.1f},{y:.1f} Q{x + 2:.1f},{y + r * 2:.1f} {x:.1f},{y + r * 3.2:.1f}",
                          stroke=P.darker(P.LEAF, 0.2), stroke_width=max(2, r * 0.35), fill="none"))
    for k in range(5):
        a = 2 * math.pi * k / 5
        parts.append(circle(x + r * 0.9 * math.sin(a), y - r * 0.9 * math.cos(a), r * 0.72, fill=petal))
    parts.append(circle(x, y, r * 0.55, fill=center))
    return group(parts)


def grass_tuft(x, y, s, color):
    d = (f"M{x - s:.1f},{y:.1f} Q{x - s * 0.6:.1f},{y - s * 1.2:.1f} {x - s * 0.9:.1f},{y - s * 1.9:.1f} "
         f"Q{x - s * 0.1:.1f},{y - s * 1.1:.1f} {x:.1f},{y - s * 2.2:.1f} Q{x + s * 0.2:.1f},{y - s * 1.1:.1f} "
         f"{x + s * 0.95:.1f},{y - s * 1.8:.1f} Q{x + s * 0.6:.1f},{y - s:.1f} {x + s:.1f},{y:.1f}Z")
    return path(d, fill=color)


def round_tree(x, y, s, crown, trunk="#c49a74"):
    return group([
        rect(x - s * 0.12, y - s * 0.9, s * 0.24, s * 0.95, rx=s * 0.08, fill=trunk),
        path(S.blob(x, y - s * 1.35, s * 0.7, s * 0.62, ((5, 0.06, 0.3),)), fill=crown),
        ellipse(x - s * 0.25, y - s * 1.6, s * 0.22, s * 0.14, fill=P.WHITE, fill_opacity=0.35),
    ])


def pine(x, y, s, color):
    layers = []
    for k in range(3):
        w = s * (0.75 - k * 0.18)
        top = y - s * (0.9 + k * 0.55)
        layers.append(path(S.rounded_polygon([(x - w, top + s * 0.75), (x, top - s * 0.25), (x + w, top + s * 0.75)],
                                             s * 0.12), fill=color))
    return group([rect(x - s * 0.1, y - s * 0.5, s * 0.2, s * 0.55, fill="#a98467")] + layers)


def stars(seed, count, width, height, color=P.WHITE, top=0, max_r=5):
    rng = random.Random(seed)
    parts = []
    for _ in range(count):
        x, y = rng.uniform(0, width), rng.uniform(top, height)
        r = rng.uniform(1.5, max_r)
        if r > max_r * 0.7:
            parts.append(path(S.sparkle(x, y, r * 1.8), fill=color, fill_opacity=0.9))
        else:
            parts.append(circle(x, y, r * 0.6, fill=color, fill_opacity=rng.uniform(0.5, 0.95)))
    return parts


def scatter(seed, count, box, make):
    """Calls make(rng, x, y) for `count` random spots in box (x0, y0, x1, y1)."""
    rng = random.Random(seed)
    x0, y0, x1, y1 = box
    return [make(rng, rng.uniform(x0, x1), rng.uniform(y0, y1)) for _ in range(count)]


def sun(svg, x, y, r, color=P.LEMON):
    glow = svg.radial([(0, color, 0.9), (0.5, color, 0.35), (1, color, 0)])
    return [circle(x, y, r * 2.4, fill=glow), circle(x, y, r, fill=P.lighter(color, 0.4))]


def moon(x, y, r, sky_color):
    return [circle(x, y, r, fill=P.LEMON), circle(x + r * 0.45, y - r * 0.25, r * 0.85, fill=sky_color)]
