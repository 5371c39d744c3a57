"""The one look of the game's buttons: the rounded pill of the menu rows,
with a soft shadow, a gloss along its top and a soft outline round a face of
warm colour. Every button whose caption is written across its face (by the
game, like "次へ" and "日記", or into the picture, like "LINEで送る") names the
caption's colour through `caption`, and the build stops when the caption
would read at less than 4.5 : 1 anywhere on the face under it."""

from dataclasses import dataclass

from . import palette as P
from .svg import rect

MIN_CONTRAST = 4.5
# Where a caption lies across a button, as fractions of its height from the
# top: a caption is centred, and its glyphs fill about 40 % of the height.
CAPTION_BAND = (0.28, 0.74)
# The gloss keeps above the caption band, so it never pales the face under
# the letters.
GLOSS = 0.18


@dataclass(frozen=True)
class Face:
    top: str     # the face's colour where the caption begins
    bottom: str  # and where it ends; above and below it runs a little lighter and darker
    rim: str     # the soft outline: a pastel of the face's colour
    edge: str    # the thin line round the rim

    def under_caption(self):
        """The face's colours along the caption band, top to bottom."""
        return [P.mix(self.top, self.bottom, k / 4) for k in range(5)]

    def gradient(self, svg):
        t0, t1 = CAPTION_BAND
        return svg.linear([(0, P.lighter(self.top, 0.22)), (t0, self.top), (t1, self.bottom),
                           (1, P.darker(self.bottom, 0.1))])

    def pressed(self):
        return Face(P.darker(self.top, 0.12), P.darker(self.bottom, 0.12), self.rim, self.edge)


# Deep enough under white captions, inside a pastel rim that keeps them
# among the pastels.
ROSE = Face("#c74866", "#b03d5b", "#ffc9d6", "#e68aa3")
LEAF = Face("#21874a", "#1b7840", "#c4f0d2", "#79c995")
SKY = Face("#2e76be", "#2466a8", "#cfe7ff", "#86bde8")
# Light faces for dark captions.
HONEY = Face("#fff3b0", "#ffd36b", "#fff8d8", "#d99a20")
CREAM = Face("#ffffff", "#fff0d6", "#fffaf0", "#f0b060")

RIM = 5  # the soft outline's width


def caption(face, color, name):
    """`color`, once it reads at 4.5 : 1 or more everywhere under the caption
    of the button `name`; the build stops otherwise."""
    for under in face.under_caption():
        ratio = P.contrast(color, under)
        if ratio < MIN_CONTRAST:
            raise ValueError(f"{name}: its caption {color} reads at {ratio:.2f} : 1 on {under}, "
                             f"under {MIN_CONTRAST} : 1")
    return color


def on_pill(top, bottom):
    """The face of a pill (ui_start.pill) whose gradient runs from `top` to
    `bottom` over its whole height, as its caption sees it."""
    t0, t1 = CAPTION_BAND
    return Face(P.mix(top, bottom, t0), P.mix(top, bottom, t1), top, bottom)


def readable(face, color, name):
    """`color`, deepened towards the ink just as far as it must be to read at
    4.5 : 1 on `face`: dark captions keep their hue."""
    for step in range(0, 21):
        deeper = P.mix(color, P.INK, step / 20)
        if all(P.contrast(deeper, under) >= MIN_CONTRAST for under in face.under_caption()):
            return deeper
    return caption(face, P.INK, name)


def body(svg, w, h, face, pressed=False):
    """The button's body filling a w x h frame: a shadow, the pastel rim with
    its thin edge, the face and a gloss along the face's top. Pressed, the
    face is darker and the button sits 3 px lower, as if pushed in."""
    drop = 3
    down = drop if pressed else 0
    shown = face.pressed() if pressed else face
    bw, bh = w - 4, h - 4 - drop
    x, y = 2, 2 + down
    r = bh / 2
    fw, fh = bw - 2 * RIM, bh - 2 * RIM
    parts = [rect(x, 2 + drop, bw, bh, rx=r, fill=P.INK, fill_opacity=0.18)] if not pressed else []
    parts += [
        rect(x, y, bw, bh, rx=r, fill=shown.rim, stroke=shown.edge, stroke_width=2),
        rect(x + RIM, y + RIM, fw, fh, rx=fh / 2, fill=shown.gradient(svg)),
        rect(x + RIM + fh * 0.35, y + RIM + 3, fw - fh * 0.7, fh * GLOSS, rx=fh * GLOSS / 2, fill=P.WHITE,
             fill_opacity=0.28),
    ]
    return parts
