"""A small additive synthesiser: notes with envelopes mixed into one mono
buffer, written as a 16-bit WAV. Loops wrap their tails round to the start
so that they repeat without a click."""

import math
import random
import struct
import wave
from array import array

RATE = 22050
TWO_PI = 2 * math.pi


def freq(note):
    """MIDI note number to Hz."""
    return 440.0 * 2 ** ((note - 69) / 12.0)


class Buffer:
    def __init__(self, seconds):
        self.samples = array("f", [0.0]) * int(seconds * RATE + 1)

    def __len__(self):
        return len(self.samples)

    def add(self, start, values, gain=1.0):
        i0 = int(start * RATE)
        s = self.samples
        n = len(s)
        for k, v in enumerate(values):
            i = i0 + k
            if i >= n:
                break
            if i >= 0:
                s[i] += v * gain

    def wrap(self, loop_seconds):
        """Folds everything after the loop's end back onto its start."""
        end = int(loop_seconds * RATE)
        tail = self.samples[end:]
        for k, v in enumerate(tail):
            self.samples[k % end] += v
        del self.samples[end:]

    def echo(self, seconds, feedback):
        """A soft repeat of everything `seconds` later, wrapping round the
        loop so its start hears the end's echo too."""
        d = int(seconds * RATE)
        s = self.samples
        n = len(s)
        dry = array("f", s)
        for i in range(n):
            s[i] += feedback * dry[(i - d) % n]

    def normalise(self, peak=0.85):
        top = max((abs(v) for v in self.samples), default=0.0)
        if top > 0:
            g = peak / top
            for i in range(len(self.samples)):
                self.samples[i] *= g

    def fade(self, seconds_in=0.0, seconds_out=0.0):
        n_in, n_out = int(seconds_in * RATE), int(seconds_out * RATE)
        for i in range(min(n_in, len(self.samples))):
            self.samples[i] *= i / n_in
        for i in range(min(n_out, len(self.samples))):
            self.samples[-1 - i] *= i / n_out

    def write(self, path):
        with wave.open(path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            frames = bytearray()
            for v in self.samples:
                frames += struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32000))
            out.writeframes(bytes(frames))


# -- voices: each returns the samples of one note ------------------------------

def _env(n, attack, decay_rate, release):
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    for i in range(n):
        e = i / a if i < a else math.exp(-decay_rate * (i - a) / RATE)
        if i > n - r:
            e *= (n - i) / r
        yield e


def tone(f, seconds, harmonics=((1, 1.0),), attack=0.005, decay=3.0, release=0.05, vibrato=0.0):
    n = int(seconds * RATE)
    out = []
    phase = [0.0] * len(harmonics)
    for i, e in enumerate(_env(n, attack, decay, release)):
        wob = 1.0 + vibrato * math.sin(TWO_PI * 5.0 * i / RATE)
        v = 0.0
        for k, (mult, amp) in enumerate(harmonics):
            phase[k] += TWO_PI * f * mult * wob / RATE
            v += amp * math.sin(phase[k])
        out.append(v * e)
    return out


def music_box(f, seconds):
    return tone(f, max(seconds, 0.9), ((1, 1.0), (2, 0.35), (3, 0.12), (5.04, 0.06)), attack=0.002, decay=4.0)


def bell(f, seconds):
    return tone(f, max(seconds, 1.6), ((1, 1.0), (2.76, 0.3), (5.4, 0.12)), attack=0.002, decay=2.2)


def marimba(f, seconds):
    return tone(f, max(seconds, 0.5), ((1, 1.0), (4, 0.25), (10, 0.05)), attack=0.002, decay=9.0)


def pluck(f, seconds):
    return tone(f, max(seconds, 0.4), ((1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12)), attack=0.003, decay=6.0)


def pad(f, seconds):
    return tone(f, seconds, ((1, 1.0), (2, 0.2), (3, 0.1)), attack=min(0.4, seconds / 3), decay=0.3,
                release=min(0.4, seconds / 3), vibrato=0.003)


def flute(f, seconds):
    return tone(f, seconds, ((1, 1.0), (2, 0.12)), attack=0.05, decay=0.6, release=0.08, vibrato=0.004)


def bass(f, seconds):
    return tone(f, seconds, ((1, 1.0), (2, 0.3)), attack=0.01, decay=2.5, release=0.06)


def shaker(seconds=0.08, seed=0):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    prev = 0.0
    out = []
    for i in range(n):
        x = rng.uniform(-1, 1)
        prev = x - prev * 0.2   # a little brighter than white noise
        out.append(prev * math.exp(-40 * i / RATE))
    return out


def kick(seconds=0.25):
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        phase += TWO_PI * (50 + 90 * math.exp(-30 * t)) / RATE
        out.append(math.sin(phase) * math.exp(-12 * t))
    return out


def sweep(f0, f1, seconds, harmonics=((1, 1.0),), decay=6.0):
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i, e in enumerate(_env(n, 0.003, decay, 0.02)):
        t = i / n
        f = f0 * (f1 / f0) ** t
        phase += TWO_PI * f / RATE
        out.append(e * sum(a * math.sin(m * phase) for m, a in harmonics))
    return out


def noise_burst(seconds, seed, low_pass=0.6, decay=25.0):
    rng = random.Random(seed)
    out = []
    prev = 0.0
    for i in range(int(seconds * RATE)):
        prev = prev * low_pass + rng.uniform(-1, 1) * (1 - low_pass)
        out.append(prev * math.exp(-decay * i / RATE))
    return out
