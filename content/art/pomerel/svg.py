"""A tiny SVG writer: a document with gradients and filters, and helpers that
turn shapes into element strings. Every picture module builds on this."""

from xml.sax.saxutils import escape

from . import language

# Every text is in the game's font, Motoya L Maruberi; a picture in English
# writes its letters in Comfortaa, a rounded Latin face that reads better
# than Maruberi's fixed-width Latin, and falls back to Maruberi for any
# character Comfortaa lacks.
FONT = "MotoyaLMaru"
LATIN_FONT = "Comfortaa"


def _attrs(attrs):
    parts = []
    for key, value in attrs.items():
        value = language.pick(value)
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = f"{value:.2f}".rstrip("0").rstrip(".")
        parts.append(f'{name}="{escape(str(value), {chr(34): "&quot;"})}"')
    return " ".join(parts)


def el(tag, content=None, **attrs):
    head = f"<{tag} {_attrs(attrs)}".rstrip()
    if content is None:
        return head + "/>"
    if isinstance(content, (list, tuple)):
        content = "".join(content)
    return f"{head}>{content}</{tag}>"


def circle(cx, cy, r, **a):
    return el("circle", cx=cx, cy=cy, r=r, **a)


def ellipse(cx, cy, rx, ry, **a):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **a)


def rect(x, y, w, h, rx=0, **a):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx or None, **a)


def path(d, **a):
    return el("path", d=d, **a)


def group(children, **a):
    return el("g", list(children), **a)


def text(x, y, content, size, fill="#5a3a2a", weight="bold", anchor="middle", **a):
    """A line of text; `content` and `size` may be said per language
    (`language.say`). A picture drawn in another language than Japanese
    holds no Japanese character."""
    content, size = language.pick(content), language.pick(size)
    if language.current() != language.FIRST and language.japanese_in(content):
        raise ValueError(f"{content!r} is Japanese in the {language.current()} picture: give it with say()")
    family = FONT if language.current() == language.FIRST else f"{LATIN_FONT}, {FONT}"
    return el("text", escape(content), x=x, y=y, font_family=family, font_size=size,
              font_weight=weight, text_anchor=anchor, fill=fill, **a)


def outlined_text(x, y, content, size, fill, outline, width=6, **a):
    """Text with a soft rim so it reads on any background."""
    rim = text(x, y, content, size, fill=outline, stroke=outline, stroke_width=width,
               stroke_linejoin="round", **a)
    return rim + text(x, y, content, size, fill=fill, **a)


def polygon(points, **a):
    return el("polygon", points=" ".join(f"{x:.1f},{y:.1f}" for x, y in points), **a)


def translate(x, y, scale=1.0, flip=False):
    sx = -scale if flip else scale
    return f"translate({x:.2f},{y:.2f}) scale({sx:.3f},{scale:.3f})"


class Svg:
    """One picture: width, height, shared definitions and the drawing."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._next = 0

    def uid(self, prefix="d"):
        self._next += 1
        return f"{prefix}{self._next}"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("lg")
        self.defs.append(el("linearGradient", [_stop(s) for s in stops], id=gid,
                            x1=x1, y1=y1, x2=x2, y2=y2))
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self.uid("rg")
        self.defs.append(el("radialGradient", [_stop(s) for s in stops], id=gid,
                            cx=cx, cy=cy, r=r, fx=fx, fy=fy))
        return f"url(#{gid})"

    def blur(self, deviation):
        fid = self.uid("bl")
        self.defs.append(el("filter", el("feGaussianBlur", stdDeviation=deviation), id=fid,
                            x="-50%", y="-50%", width="200%", height="200%"))
        return f"url(#{fid})"

    def rim(self, color, width, opacity=1.0, softness=1.2):
        """A filter that sets what it draws in a soft ring of `color`, `width`
        wide round its outline, so a pale figure stands out on a pale ground."""
        fid = self.uid("rm")
        parts = [el("feMorphology", in_="SourceAlpha", operator="dilate", radius=width, result="grown"),
                 el("feGaussianBlur", in_="grown", stdDeviation=softness, result="soft"),
                 el("feFlood", flood_color=color, flood_opacity=opacity, result="ink"),
                 el("feComposite", in_="ink", in2="soft", operator="in", result="ring"),
                 el("feMerge", [el("feMergeNode", in_="ring"), el("feMergeNode", in_="SourceGraphic")])]
        self.defs.append(el("filter", parts, id=fid, x="-20%", y="-20%", width="140%", height="140%"))
        return f"url(#{fid})"

    def clip(self, shape):
        cid = self.uid("cp")
        self.defs.append(el("clipPath", shape, id=cid))
        return f"url(#{cid})"

    def add(self, *elements):
        for e in elements:
            if isinstance(e, (list, tuple)):
                self.body.extend(e)
            else:
                self.body.append(e)

    def render(self):
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">'
                f'<defs>{"".join(self.defs)}</defs>{"".join(self.body)}</svg>\n')


def _stop(stop):
    offset, color = stop[0], stop[1]
    opacity = stop[2] if len(stop) > 2 else None
    return el("stop", offset=offset, stop_color=color, stop_opacity=opacity)
