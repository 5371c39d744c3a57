"""The language a picture is drawn in. A picture with words gives them as
`say(ja, en)`; the same drawing code then makes the Japanese picture (under
Images/) and the English one (under Images/en/). A picture whose drawing
says nothing by language is shared by every language.

    text(220, 61, say("タッチしてスタート", "Touch to start"), 35)
    text(48, 62, say("済", "Read"), say(40, 22))   # a size may differ too
"""

LANGUAGES = ("ja", "en")
FIRST = LANGUAGES[0]

_state = {"language": FIRST, "said": False}


class Said:
    """One thing said in every language: a text, or a size that suits it."""

    def __init__(self, ja, en):
        self.by_language = {"ja": ja, "en": en}

    def __repr__(self):
        return f"say({self.by_language['ja']!r}, {self.by_language['en']!r})"


def say(ja, en):
    return Said(ja, en)


def pick(value):
    """The value for the language being drawn; anything else as it is."""
    if not isinstance(value, Said):
        return value
    _state["said"] = True
    return value.by_language[_state["language"]]


def current():
    return _state["language"]


def draw(picture, svg, language):
    """Draws `picture` into `svg` in `language`. True when the drawing picked
    anything by language, that is when the picture holds words."""
    if language not in LANGUAGES:
        raise ValueError(f"no language {language!r}; the pictures have {', '.join(LANGUAGES)}")
    before = dict(_state)
    _state["language"], _state["said"] = language, False
    try:
        picture.draw(svg)
        return _state["said"]
    finally:
        _state.update(before)


def japanese_in(content):
    """The first kana, kanji, CJK mark or full-width form in `content`, or
    None (the same characters the game's checks call Japanese)."""
    for c in content:
        code = ord(c)
        if (0x3000 <= code <= 0x30FF or 0x31F0 <= code <= 0x31FF or 0x3400 <= code <= 0x4DBF
                or 0x4E00 <= code <= 0x9FFF or 0xF900 <= code <= 0xFAFF or 0xFF00 <= code <= 0xFFEF):
            return c
    return None
