"""Smooth organic outlines: blobs, stars, droplets, leaves and sparkles, as
SVG path data. The creatures, foods and scenery are built from these."""

import math


def smooth_closed(points):
    """A closed Catmull-Rom curve through the points, as cubic Beziers."""
    n = len(points)
    d = [f"M{points[0][0]:.1f},{points[0][1]:.1f}"]
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append(f"C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}")
    return " ".join(d) + "Z"


def smooth_open(points):
    d = [f"M{points[0][0]:.1f},{points[0][1]:.1f}"]
    n = len(points)
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append(f"C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}")
    return " ".join(d)


def blob_points(cx, cy, rx, ry, waves=(), flat=None, top=None, n=36):
    """Points round an ellipse whose radius ripples with `waves`
    ((count, amplitude, phase) tuples). `flat` cuts the bottom at that share
    of ry; `top` (amount) pulls the top into a point like a drop."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1.0 + sum(amp * math.cos(count * a + phase) for count, amp, phase in waves)
        x = cx + rx * k * math.sin(a)
        y = cy - ry * k * math.cos(a)
        if top:
            # a = 0 is the top of the shape
            y -= ry * top * max(0.0, math.cos(a)) ** 6
        if flat is not None:
            y = min(y, cy + ry * flat)
        pts.append((x, y))
    return pts


def blob(cx, cy, rx, ry, waves=(), flat=None, top=None, n=36):
    return smooth_closed(blob_points(cx, cy, rx, ry, waves, flat, top, n))


def star_points(cx, cy, outer, inner, count=5, rotation=0.0):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi * i / count + rotation
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


def soft_star(cx, cy, outer, inner, count=5, rotation=0.0):
    return smooth_closed(star_points(cx, cy, outer, inner, count, rotation))


def sharp_star(cx, cy, outer, inner, count=5, rotation=0.0):
    pts = star_points(cx, cy, outer, inner, count, rotation)
    return "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + "Z"


def sparkle(cx, cy, r):
    """A four-pointed twinkle."""
    k = r * 0.22
    return (f"M{cx:.1f},{cy - r:.1f} Q{cx + k:.1f},{cy - k:.1f} {cx + r:.1f},{cy:.1f} "
            f"Q{cx + k:.1f},{cy + k:.1f} {cx:.1f},{cy + r:.1f} Q{cx - k:.1f},{cy + k:.1f} "
            f"{cx - r:.1f},{cy:.1f} Q{cx - k:.1f},{cy - k:.1f} {cx:.1f},{cy - r:.1f}Z")


def heart(cx, cy, s):
    return (f"M{cx:.1f},{cy + s * 0.9:.1f} C{cx - s * 1.3:.1f},{cy + s * 0.1:.1f} "
            f"{cx - s * 0.9:.1f},{cy - s * 0.9:.1f} {cx:.1f},{cy - s * 0.35:.1f} "
            f"C{cx + s * 0.9:.1f},{cy - s * 0.9:.1f} {cx + s * 1.3:.1f},{cy + s * 0.1:.1f} "
            f"{cx:.1f},{cy + s * 0.9:.1f}Z")


def leaf(x0, y0, x1, y1, width):
    """A leaf from (x0, y0) to its tip (x1, y1)."""
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy) or 1
    nx, ny = -dy / length * width, dx / length * width
    return (f"M{x0:.1f},{y0:.1f} Q{mx + nx:.1f},{my + ny:.1f} {x1:.1f},{y1:.1f} "
            f"Q{mx - nx:.1f},{my - ny:.1f} {x0:.1f},{y0:.1f}Z")


def rounded_polygon(points, radius):
    """A polygon whose corners are rounded off by `radius`."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1) or 1, math.hypot(*v2) or 1
        r = min(radius, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * r, p1[1] + v1[1] / l1 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        d.append(("M" if i == 0 else "L") + f"{a[0]:.1f},{a[1]:.1f} Q{p1[0]:.1f},{p1[1]:.1f} {b[0]:.1f},{b[1]:.1f}")
    return " ".join(d) + "Z"


def wave_band(width, base, amp, count, phase=0.0, bottom=None, step=8):
    """A strip from a wavy top edge at `base` down to `bottom`."""
    bottom = bottom if bottom is not None else base + 2000
    pts = []
    x = 0.0
    while x <= width + step:
        y = base + amp * math.sin(2 * math.pi * count * x / width + phase)
        pts.append((x, y))
        x += step
    d = smooth_open([(-step, pts[0][1])] + pts)
    return d + f" L{width + step:.1f},{bottom:.1f} L{-step:.1f},{bottom:.1f}Z"
