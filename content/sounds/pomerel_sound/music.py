"""The music: short loops written as chord progressions with a melody that
a seeded random walk draws from the chords, so every track is its own tune
and the same recipe always gives the same sound."""

import random
from dataclasses import dataclass

from . import synth as Y

MAJOR = (0, 2, 4, 5, 7, 9, 11)
MINOR = (0, 2, 3, 5, 7, 8, 10)


@dataclass
class Song:
    root: int                 # MIDI note of the key
    bpm: float
    progression: tuple        # chord degree (0 = I) per bar
    lead: str = "music_box"
    accompany: str = "arp"    # arp, pad, block, waltz
    accompany_voice: str = "pluck"
    bass: bool = True
    drums: str = ""           # "", "shaker", "beat"
    rhythm: tuple = ((1, 0.5, 0.5, 1, 1), (0.5, 0.5, 1, 1, 1), (1.5, 0.5, 1, 1), (1, 1, 2))
    beats: int = 4
    scale: tuple = MAJOR
    seed: int = 1
    gain_lead: float = 0.5
    rest_chance: float = 0.12


VOICES = {"music_box": Y.music_box, "bell": Y.bell, "marimba": Y.marimba, "pluck": Y.pluck, "pad": Y.pad,
          "flute": Y.flute, "bass": Y.bass}


def _degree_note(song, degree, octave=0):
    steps = song.scale
    return song.root + 12 * (octave + degree // 7) + steps[degree % 7]


def _chord(song, degree):
    return [_degree_note(song, degree + k) for k in (0, 2, 4)]


def render(song):
    beat = 60.0 / song.bpm
    bar = beat * song.beats
    length = bar * len(song.progression)
    buf = Y.Buffer(length + 3.0)
    rng = random.Random(song.seed)
    lead = VOICES[song.lead]
    acc = VOICES[song.accompany_voice]

    position = 7 + 7  # melody works in scale degrees, starting on the tonic an octave up
    for b, degree in enumerate(song.progression):
        start = b * bar
        chord = _chord(song, degree)
        # accompaniment
        if song.accompany == "pad":
            for n in chord:
                buf.add(start, Y.pad(Y.freq(n), bar + 0.2), 0.16)
        elif song.accompany == "block":
            for k in range(song.beats):
                for n in chord:
                    buf.add(start + k * beat, acc(Y.freq(n), beat * 0.9), 0.10 if k % 2 else 0.13)
        elif song.accompany == "waltz":
            for k in range(song.beats):
                notes = chord[:1] if k == 0 else chord[1:]
                for n in notes:
                    buf.add(start + k * beat, acc(Y.freq(n + (0 if k == 0 else 12)), beat * 0.9), 0.13)
        else:  # arp
            pattern = [chord[0], chord[1], chord[2], chord[0] + 12, chord[2], chord[1], chord[2], chord[1]]
            for k in range(song.beats * 2):
                buf.add(start + k * beat / 2, acc(Y.freq(pattern[k % 8] + 12), beat / 2), 0.11)
        if song.bass:
            for k in range(0, song.beats, 2 if song.beats == 4 else 3):
                buf.add(start + k * beat, Y.bass(Y.freq(chord[0] - 12), beat * 1.8), 0.32)
        if song.drums:
            for k in range(song.beats * 2):
                buf.add(start + k * beat / 2, Y.shaker(0.07, seed=b * 16 + k), 0.05 if k % 2 else 0.08)
                if song.drums == "beat" and k % 4 == 0:
                    buf.add(start + k * beat / 2, Y.kick(), 0.35)
        # melody: strong beats land on chord tones, the rest steps nearby
        last_bar = b == len(song.progression) - 1
        durations = (2, 2) if last_bar and song.beats == 4 else rng.choice(song.rhythm)
        if song.beats == 3:
            durations = (3,) if last_bar else rng.choice(((1, 1, 1), (2, 1), (1.5, 0.5, 1)))
        t = 0.0
        chord_degrees = [degree + k for k in (0, 2, 4)]
        for i, d in enumerate(durations):
            strong = t == int(t) and int(t) % 2 == 0
            if last_bar and i == len(durations) - 1:
                position = 14 if abs(position - 14) < abs(position - 7) else 7
            elif strong:
                targets = [c + 7 * o for c in chord_degrees for o in (1, 2)]
                position = min(targets, key=lambda c: (abs(c - position), rng.random()))
            else:
                position += rng.choice((-2, -1, -1, 1, 1, 2))
            position = max(5, min(position, 18))
            if i > 0 and not last_bar and rng.random() < song.rest_chance:
                t += d
                continue
            n = _degree_note(song, position)
            buf.add(start + t * beat, lead(Y.freq(n), d * beat * 0.95), song.gain_lead)
            t += d
    buf.wrap(length)
    buf.echo(beat * 0.75, 0.22)
    buf.normalise()
    return buf


# The tracks. Keys wander round the circle of fifths as the creature grows;
# the final forms get a voice each; the endings slow down.
I, II, III, IV, V, VI, VII = 0, 1, 2, 3, 4, 5, 6
SONGS = {
    "bgm_title.mp3": Song(60, 100, (I, V, VI, IV, I, V, IV, I), seed=3),
    "bgm_01.mp3": Song(60, 96, (I, IV, I, V, I, IV, V, I), seed=11),
    "bgm_02.mp3": Song(62, 100, (I, VI, IV, V, I, VI, IV, V), lead="marimba", seed=12),
    "bgm_03.mp3": Song(64, 104, (I, IV, V, I, VI, IV, V, I), lead="flute", accompany="block", seed=13),
    "bgm_04.mp3": Song(65, 108, (I, V, VI, III, IV, I, IV, V), seed=14, drums="shaker"),
    "bgm_05.mp3": Song(67, 116, (I, IV, I, V, VI, IV, V, I), lead="marimba", accompany="block", drums="shaker", seed=15),
    "bgm_06.mp3": Song(62, 120, (I, I, IV, IV, V, V, I, I), lead="pluck", accompany_voice="marimba", drums="beat", seed=16),
    "bgm_07.mp3": Song(64, 88, (I, VI, II, V, I, VI, II, V), lead="bell", accompany="pad", seed=17),
    "bgm_08.mp3": Song(57, 112, (I, V, IV, I, II, IV, V, I), lead="flute", accompany_voice="marimba", drums="shaker",
                       seed=18),
    "bgm_09.mp3": Song(65, 84, (I, III, IV, V, VI, IV, II, V), lead="music_box", accompany="pad", seed=19),
    "bgm_10.mp3": Song(67, 80, (I, IV, VI, V, I, IV, V, I), lead="bell", accompany="pad", bass=False, seed=20),
    "bgm_11.mp3": Song(62, 132, (I, IV, V, I, VI, IV, V, I), lead="marimba", accompany="waltz", beats=3,
                       accompany_voice="pluck", seed=21),
    "bgm_12.mp3": Song(57, 92, (I, VI, III, VII, I, VI, IV, V), lead="bell", accompany="arp",
                       accompany_voice="music_box", scale=MINOR, seed=22),
    "bgm_bonus.mp3": Song(65, 144, (I, IV, V, I, VI, IV, V, I), lead="marimba",
                          accompany="block", accompany_voice="pluck", drums="beat", seed=30, rest_chance=0.05),
    "bgm_opening.mp3": Song(60, 72, (I, IV, VI, V, IV, I, II, V), lead="music_box", accompany="pad", bass=False, seed=40),
    "bgm_ending_10.mp3": Song(67, 70, (I, IV, I, V, VI, IV, V, I), lead="bell", accompany="pad", seed=41),
    "bgm_ending_11.mp3": Song(62, 96, (I, IV, V, I, VI, II, V, I), lead="flute", accompany="waltz", beats=3,
                              accompany_voice="marimba", seed=42),
    "bgm_ending_12.mp3": Song(57, 72, (I, VI, III, VII, I, VI, IV, V), lead="bell", accompany="pad", scale=MINOR, seed=43),
    "bgm_ending.mp3": Song(60, 66, (I, V, VI, III, IV, I, IV, V), lead="music_box", accompany="pad", seed=44),
}
