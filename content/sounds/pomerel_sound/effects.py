"""The sound effects: the button tap, the evolution's rise and its ending
chord, the snack fanfare and an eating sound for every form (bigger forms
munch lower and rounder) and for the bonus stage's cupcakes."""

from . import synth as Y


def button():
    buf = Y.Buffer(0.2)
    buf.add(0, Y.sweep(700, 1250, 0.09, ((1, 1.0), (2, 0.2)), decay=20), 0.8)
    buf.add(0.04, Y.tone(Y.freq(88), 0.12, ((1, 1.0),), decay=25), 0.3)
    return buf


def evolution():
    # the suspense while the old form flashes: a rise that swells for five
    # seconds and lets go just before the new form appears (at 6 s)
    buf = Y.Buffer(5.6)
    notes = [60, 64, 67, 72, 76, 79, 84, 88, 91, 96, 100, 103]
    for i, n in enumerate(notes):
        buf.add(i * 0.38, Y.bell(Y.freq(n), 0.9), 0.22 + 0.02 * i)
    buf.add(0, Y.pad(Y.freq(48), 5.2), 0.3)
    buf.add(0, Y.pad(Y.freq(55), 5.2), 0.2)
    buf.add(2.6, Y.pad(Y.freq(60), 2.6), 0.2)
    buf.add(0.3, Y.sweep(200, 2400, 4.8, ((1, 0.4), (2, 0.2)), decay=0.2), 0.22)
    return buf


def evolution_end():
    buf = Y.Buffer(2.2)
    for n in (72, 76, 79, 84):
        buf.add(0, Y.bell(Y.freq(n), 1.8), 0.3)
    for i, n in enumerate((96, 100, 103, 108)):
        buf.add(0.08 * i, Y.music_box(Y.freq(n), 0.6), 0.18)
    return buf


def fanfare():
    buf = Y.Buffer(0.7)
    buf.add(0, Y.marimba(Y.freq(76), 0.2), 0.5)
    buf.add(0.12, Y.marimba(Y.freq(81), 0.5), 0.5)
    buf.add(0.12, Y.bell(Y.freq(88), 0.5), 0.25)
    return buf


def eat(form):
    """Two soft chews and a happy note; lower and rounder as forms grow."""
    buf = Y.Buffer(0.9)
    base = 1200 - form * 55
    for k, t in enumerate((0.0, 0.16)):
        buf.add(t, Y.noise_burst(0.09, seed=form * 7 + k, low_pass=0.55 + form * 0.02, decay=35), 0.8)
        buf.add(t, Y.sweep(base, base * 0.6, 0.08, ((1, 1.0),), decay=30), 0.35)
    note = 84 - (form - 1) // 2
    buf.add(0.34, Y.music_box(Y.freq(note), 0.4), 0.35)
    return buf


def eat_bonus():
    buf = eat(3)
    for i, n in enumerate((91, 96)):
        buf.add(0.3 + i * 0.09, Y.bell(Y.freq(n), 0.4), 0.2)
    return buf


EFFECTS = {
    "button.mp3": button,
    "evolution.mp3": evolution,
    "evolution_end.mp3": evolution_end,
    "se_01.mp3": fanfare,
    "eat_bonus.mp3": eat_bonus,
}
for _form in range(1, 13):
    EFFECTS[f"eat_{_form:02d}.mp3"] = (lambda f: (lambda: eat(f)))(_form)
