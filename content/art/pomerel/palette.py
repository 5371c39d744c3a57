"""The soft pastel colours shared by every picture."""

CREAM = "#fff8ec"
INK = "#5a3a2a"          # outlines and text: warm brown, never black
INK_SOFT = "#8a6450"
BLUSH = "#ff9fb2"
WHITE = "#ffffff"
BLACK = "#000000"

PINK = "#ffc4d6"
PINK_DEEP = "#ff8fb1"
PEACH = "#ffd3b0"
LEMON = "#fff1a8"
MINT = "#c4f0d8"
MINT_DEEP = "#7fd6a8"
SKY = "#bfe4ff"
SKY_DEEP = "#7cc4f5"
LAVENDER = "#dccbff"
LILAC = "#c9a8f0"
CORAL = "#ff9f8f"
GOLD = "#ffd66b"
LEAF = "#9fdc8a"
NAVY = "#4b4f8f"


def mix(a, b, t):
    """Colour between a and b (t = 0 gives a)."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def darker(c, t=0.35):
    return mix(c, INK, t)


def lighter(c, t=0.5):
    return mix(c, WHITE, t)


def deep(c, lightness=0.5, saturation=0.55):
    """The colour's own hue, deeper: for the soft rings round pale figures."""
    import colorsys
    r, g, b = (int(c[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, _, s = colorsys.rgb_to_hls(r, g, b)
    r, g, b = colorsys.hls_to_rgb(h, lightness, s * saturation)
    return "#" + "".join(f"{round(v * 255):02x}" for v in (r, g, b))


def luminance(c):
    """Relative luminance of a colour, as contrast ratios use it."""
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(int(c[i:i + 2], 16)) for i in (1, 3, 5))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    """Contrast ratio of two colours, 1 (none) to 21 (black on white)."""
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)
