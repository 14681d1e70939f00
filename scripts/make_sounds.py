#!/usr/bin/env python3
"""Synthesises the game's sound effects and music into assets/sounds and assets/music.

Mono, 16-bit, 22050 Hz WAV files, made from a fixed seed so every run writes the same bytes.
Run from anywhere: python3 scripts/make_sounds.py
"""
import json
import math
import os
import random
import struct
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
rng = random.Random(20240601)
loop_rng = random.Random(20261226)   # the seamless loops' noise, apart from the other sounds'


def keep_stream(seconds):
    """Draws what the first loops of this script drew, so the sounds after them stay the same."""
    for _ in range(n(seconds)):
        rng.uniform(-1, 1)


def write(folder, name, samples):
    os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
    path = os.path.join(ROOT, folder, name + ".wav")
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.89 / peak if peak > 0.89 else 1.0
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))


def n(seconds):
    return int(seconds * RATE)


def env(i, total, attack=0.005, release=0.05):
    t, length = i / RATE, total / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freq_at, seconds, shape="sine", level=0.5, attack=0.005, release=0.05, noise=0.0):
    total, phase, out = n(seconds), 0.0, []
    for i in range(total):
        phase += 2 * math.pi * freq_at(i / RATE) / RATE
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
        elif shape == "saw":
            v = (phase / math.pi) % 2 - 1
        elif shape == "tri":
            v = 2 * abs((phase / math.pi) % 2 - 1) - 1
        else:
            v = math.sin(phase)
        if noise:
            v = v * (1 - noise) + rng.uniform(-1, 1) * noise
        out.append(v * level * env(i, total, attack, release))
    return out


def noise_burst(seconds, level=0.6, decay=8.0, lowpass=0.2):
    total, y, out = n(seconds), 0.0, []
    for i in range(total):
        y += (rng.uniform(-1, 1) - y) * lowpass
        out.append(y * level * math.exp(-decay * i / RATE) * env(i, total, 0.002, 0.02))
    return out


def mix(*parts):
    out = [0.0] * max(len(p) for p in parts)
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def delay(samples, seconds):
    return [0.0] * n(seconds) + samples


def engine_loop(base, seconds, rise=0.0, level=0.45):
    """A looping engine note: a saw-like stack of harmonics over a little exhaust noise; `rise`
    sweeps the pitch by that fraction of `base` over the clip.

    The loop point joins without a click: the pitch is nudged so the clip holds a whole number
    of cycles (the wave ends exactly where it starts, even while it rises), and the noise is
    cross-faded into its own continuation.
    """
    total = n(seconds)
    cycles = max(1, round(base * seconds * (1 + rise / 2)))
    f0 = cycles / (seconds * (1 + rise / 2))
    out = []
    for i in range(total):
        t = i / RATE
        phase = 2 * math.pi * f0 * (t + rise * t * t / (2 * seconds))
        out.append(level * 0.55 * sum(math.sin(k * phase) / k for k in range(1, 5)))
    keep_stream(seconds)
    fade = n(0.05)
    rough, y = [], 0.0
    for i in range(total + fade):
        y += (loop_rng.uniform(-1, 1) - y) * 0.1
        rough.append(y * level * 0.3)
    for i in range(fade):
        a = i / fade
        rough[i] = rough[i] * a + rough[total + i] * (1 - a)
    return [v + r for v, r in zip(out, rough[:total])]


def looped_noise(seconds, level, lowpass):
    """Steady noise whose end runs on into its start."""
    keep_stream(seconds)
    total, fade, y, out = n(seconds), n(0.05), 0.0, []
    for i in range(total + fade):
        y += (loop_rng.uniform(-1, 1) - y) * lowpass
        out.append(y * level)
    for i in range(fade):
        a = i / fade
        out[i] = out[i] * a + out[total + i] * (1 - a)
    return out[:total]


def voice(pitches, syllable=0.16, gap=0.05, formants=(700, 1200), level=0.5):
    """A clipped radio voice: one syllable per pitch, a buzz shaped by two vowel formants."""
    out = []
    for f0 in pitches:
        total, phase, part = n(syllable), 0.0, []
        for i in range(total):
            t = i / RATE
            phase += 2 * math.pi * f0 * (1 - 0.15 * t / syllable) / RATE
            v = 0.0
            for k in range(1, 24):
                fk = k * f0
                w = sum(math.exp(-((fk - fm) / 180.0) ** 2) for fm in formants) + 0.15 / k
                v += w * math.sin(k * phase)
            part.append(v * level * 0.25 * env(i, total, 0.01, 0.04))
        out += part + [0.0] * n(gap)
    return out


def effects():
    s = "sounds"
    # Engine states of the player's car.
    # Engine states of the player's car: idle low, the accelerating clips climbing to the top
    # gear's drone, decelerating and stopping falling away.
    write(s, "engine_idle", engine_loop(55, 1.0))
    write(s, "engine_accelerating_1", engine_loop(60, 3.0, rise=1.6))
    write(s, "engine_accelerating_2", engine_loop(64, 3.5, rise=1.5))
    write(s, "engine_topgear", engine_loop(165, 1.0))
    write(s, "engine_decelerating", engine_loop(140, 2.0, rise=-0.4))
    write(s, "engine_stopping", engine_loop(85, 1.5, rise=-0.35))
    write(s, "engine_jumping", engine_loop(190, 1.0))
    for k in range(2):
        write(s, "engine_revving_%d" % (k + 1), engine_loop(60 + 8 * k, 0.9, rise=1.2))
    write(s, "surface_tarmac", looped_noise(1.0, 0.2, 0.05))
    write(s, "surface_dirt", looped_noise(1.0, 0.5, 0.35))
    # The co-driver's calls: falling syllables for a left bend, rising for a right, one more
    # syllable for each step of severity; the caution call is two sharp high syllables.
    for side, step in (("left", -18), ("right", 18)):
        for k, severity in enumerate(("easy", "medium", "hard")):
            pitches = [150 + step * j for j in range(k + 2)]
            write(s, "codriver_%s_%s" % (side, severity), voice(pitches, formants=(650 + 80 * k, 1150 + 150 * k)))
    write(s, "codriver_caution", voice([220, 220], syllable=0.12, formants=(800, 1800)))
    write(s, "skid", tone(lambda t: 900 + 60 * math.sin(t * 40), 0.8, "saw", 0.25, 0.02, 0.05, noise=0.5))
    for k in range(2):
        write(s, "gear_%d" % (k + 1), mix(tone(lambda t: 180 - 80 * t, 0.12, "square", 0.3), noise_burst(0.08, 0.3, 30, 0.5)))
        write(s, "clunk_%d" % (k + 1), mix(tone(lambda t: 70 + 10 * k, 0.2, "sine", 0.7, 0.002, 0.15), noise_burst(0.1, 0.4, 40, 0.3)))
    write(s, "water_splash", noise_burst(0.6, 0.7, 5, 0.6))
    for k in range(3):
        write(s, "collision_%d" % (k + 1), mix(noise_burst(0.25, 0.8, 18 + 4 * k, 0.45), tone(lambda t: 110 - 150 * t + 20 * k, 0.2, "tri", 0.5)))
    # Pickups and interface.
    for k in range(3):
        root = 988 + 60 * k
        write(s, "coin_%d" % (k + 1), mix(tone(lambda t: root, 0.07, "square", 0.25), delay(tone(lambda t: root * 1.335, 0.18, "square", 0.25, 0.002, 0.12), 0.07)))
    for k in range(2):
        write(s, "explosion_%d" % (k + 1), mix(noise_burst(1.2, 0.9, 3.5 + k, 0.15), tone(lambda t: 60 * math.exp(-2 * t), 0.8, "sine", 0.8, 0.002, 0.4)))
        write(s, "splat_%d" % (k + 1), mix(noise_burst(0.3, 0.8, 14, 0.25), tone(lambda t: 200 * math.exp(-8 * t) + 60, 0.25, "sine", 0.6)))
        write(s, "zombie_%d" % (k + 1), tone(lambda t: 90 + 15 * math.sin(t * 9 + k), 0.9, "saw", 0.4, 0.05, 0.3, noise=0.2))
        write(s, "crate_%d" % (k + 1), mix(noise_burst(0.3, 0.7, 20, 0.35), tone(lambda t: 240 - 100 * t, 0.15, "tri", 0.4)))
        write(s, "transition_%d" % (k + 1), tone(lambda t: 300 + 900 * t * (1 + k), 0.45, "sine", 0.35, 0.05, 0.2, noise=0.3))
        write(s, "button_down_%d" % (k + 1), tone(lambda t: 660 + 40 * k, 0.05, "square", 0.3, 0.001, 0.02))
        write(s, "button_up_%d" % (k + 1), tone(lambda t: 880 + 40 * k, 0.04, "square", 0.25, 0.001, 0.02))
    for k in range(3):
        write(s, "boost_%d" % (k + 1), mix(tone(lambda t: 200 + 700 * t * (1 + 0.3 * k), 0.6, "saw", 0.3, 0.01, 0.2), noise_burst(0.6, 0.3, 3, 0.5)))
    write(s, "button_down", tone(lambda t: 660, 0.05, "square", 0.3, 0.001, 0.02))
    write(s, "button_up", tone(lambda t: 880, 0.04, "square", 0.25, 0.001, 0.02))
    write(s, "not_enough", mix(tone(lambda t: 220, 0.15, "square", 0.3), delay(tone(lambda t: 165, 0.25, "square", 0.3), 0.15)))
    write(s, "purchase", mix(*[delay(tone(lambda t, f=f: f, 0.12, "tri", 0.4, 0.002, 0.08), 0.08 * i) for i, f in enumerate([523, 659, 784, 1047])]))
    write(s, "checkpoint", mix(tone(lambda t: 784, 0.15, "square", 0.25), delay(tone(lambda t: 1175, 0.35, "square", 0.25, 0.002, 0.25), 0.12)))


NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def hz(note):
    name, octave = note[:-1], int(note[-1])
    semis = NOTE[name[0]] + (1 if "#" in name else 0) + 12 * (octave - 4) - 9
    return 440.0 * 2 ** (semis / 12)


def kick(level=0.8):
    return tone(lambda t: 50 + 90 * math.exp(-30 * t), 0.18, "sine", level, 0.001, 0.1)


def hat(level=0.2):
    return noise_burst(0.05, level, 60, 0.9)


def place(out, part, at):
    start = int(at * RATE)
    for i, v in enumerate(part):
        if start + i < len(out):
            out[start + i] += v


def track(name, bpm, chords, lead, intro_beats=4, song_beats=16):
    beat = 60.0 / bpm
    # Intro: one count-in bar, a blip on each beat, rising on the last.
    intro = [0.0] * n(beat * intro_beats)
    for b in range(intro_beats):
        f = 660 if b < intro_beats - 1 else 990
        place(intro, tone(lambda t, f=f: f, 0.12, "square", 0.3, 0.002, 0.08), b * beat)
        place(intro, kick(0.5), b * beat)
    # Song: a loop of bass, chords, drums and a lead.
    song = [0.0] * n(beat * song_beats)
    for b in range(song_beats):
        chord = chords[(b // 4) % len(chords)]
        place(song, kick(), b * beat)
        place(song, hat(), (b + 0.5) * beat)
        place(song, tone(lambda t, f=hz(chord[0]) / 2: f, beat * 0.9, "saw", 0.22, 0.005, 0.1), b * beat)
        if b % 2 == 0:
            for note in chord:
                place(song, tone(lambda t, f=hz(note): f, beat * 1.8, "tri", 0.08, 0.02, 0.3), b * beat)
        note = lead[b % len(lead)]
        if note:
            place(song, tone(lambda t, f=hz(note): f, beat * 0.45, "square", 0.1, 0.005, 0.08), b * beat)
    write("music", name + "_intro", intro)
    write("music", name + "_song", song)
    return {"name": name, "intro": "music/" + name + "_intro", "song": "music/" + name + "_song",
            "bpm": bpm, "introLength": round(beat * intro_beats, 6), "songLength": round(beat * song_beats, 6)}


def music():
    tracks = [
        track("race_1", 120, [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C3", "E3", "G3"], ["G3", "B3", "D4"]],
              ["A4", None, "C5", "E5", None, "D5", "C5", None]),
        track("race_2", 140, [["E3", "G3", "B3"], ["C3", "E3", "G3"], ["D3", "F#3", "A3"], ["B2", "D3", "F#3"]],
              ["E5", "D5", "B4", None, "G4", "A4", "B4", None]),
    ]
    menu = [track("menu_1", 100, [["C3", "E3", "G3"], ["A2", "C3", "E3"], ["F2", "A2", "C3"], ["G2", "B2", "D3"]],
                  ["E4", None, "G4", None, "C5", None, "B4", None], song_beats=8)]
    with open(os.path.join(ROOT, "music", "Tracks.json"), "w") as f:
        json.dump({"tracks": tracks, "menuTracks": menu}, f, indent=2)
        f.write("\n")
    # One music-track asset per track, as the music player reads them.
    for t in tracks + menu:
        with open(os.path.join(ROOT, "music", t["name"] + ".json"), "w") as f:
            json.dump({"intro": t["intro"], "song": t["song"], "bpm": t["bpm"]}, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    effects()
    music()
