#!/usr/bin/env python3
"""Writes the music loops as synthesiser recipes into assets/sounds/.

Each tune is composed here from parts (intro, A, B, a varied A, a bridge and a turnaround that
leads back to the start), so a loop of a minute or more stays readable and easy to change.
Run it after changing a tune: python3 tools/compose_music.py
"""

import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")

# Chords as note names of one octave; the bass takes the first.
CHORDS = {
    "C": ["C", "E", "G"], "G": ["G", "B", "D"], "Am": ["A", "C", "E"], "F": ["F", "A", "C"],
    "Dm": ["D", "F", "A"], "Em": ["E", "G", "B"], "G7": ["G", "B", "F"], "Bb": ["Bb", "D", "F"],
    "Gm": ["G", "Bb", "D"], "C7": ["C", "E", "Bb"], "A7": ["A", "C#", "E"], "E7": ["E", "G#", "D"],
}
ORDER = ["C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"]
ALIAS = {"Db": "C#", "D#": "Eb", "Gb": "F#", "G#": "Ab", "A#": "Bb"}


def pc(name):
    return ORDER.index(ALIAS.get(name, name))


def at(name, octave):
    return "%s%d" % (name, octave)


def voicing(chord, low_octave):
    """Close voicing from the root upwards, starting at `low_octave`."""
    notes, octave, last = [], low_octave, -1
    for n in CHORDS[chord]:
        if pc(n) <= last:
            octave += 1
        last = pc(n)
        notes.append(at(n, octave))
    return "+".join(notes)


def bass_bar(chord, style):
    root, fifth = CHORDS[chord][0], CHORDS[chord][2]
    lo = 1 if pc(root) >= pc("F") else 2
    hi = lo + 1
    five = lo + (1 if pc(fifth) < pc(root) else 0)
    if style == "walk":
        return [at(root, lo), at(root, hi), at(fifth, five), at(root, hi)] * 2
    if style == "long":
        return [at(root, lo) + ":4", at(fifth, five) + ":4"]
    if style == "drive":
        return [at(root, lo)] * 6 + [at(fifth, five), at(root, hi)]
    return [at(root, lo) + ":8"]


def stabs_bar(chord, style):
    v = voicing(chord, 4 if pc(CHORDS[chord][0]) < pc("G") else 3)
    if style == "off":
        return [".", v] * 4
    if style == "pad":
        return [v + ":8"]
    if style == "push":
        return [v + ":2", ".", v, ".", v + ":2", v]
    return [".:8"]


def layer_notes(bars):
    return " ".join(" ".join(b) for b in bars)


def tune(name, about, bpm, sections, melody, lead_wave, drums, level=-6, menu=False):
    """sections: (chords per bar, bass style, stab style, drum style) per part."""
    step = 60.0 / bpm / 2  # eighth notes
    bar = step * 8
    bass, stabs, kick, snare, hats = [], [], [], [], []
    bars = 0
    for chord_list, bstyle, sstyle, dstyle in sections:
        for c in chord_list:
            bars += 1
            bass.append(bass_bar(c, bstyle))
            stabs.append(stabs_bar(c, sstyle))
            k, sn, h = ["."] * 8, ["."] * 8, ["."] * 8
            if dstyle in ("full", "fill"):
                k[0] = k[4] = "D3"
                sn[2] = sn[6] = "C8"
            if dstyle == "half":
                k[0] = "D3"
            if dstyle == "fill":
                sn[5] = sn[7] = "C8"
            if dstyle in ("full", "half", "fill", "light"):
                for j in (1, 3, 5, 7):
                    h[j] = "C8"
            kick.append(k)
            snare.append(sn)
            hats.append(h)
    total = bars * bar
    # The melody comes in parts of (notes, bars), each fitted to its bars.
    mel = " ".join(" ".join(fit(part, n * 8)) for part, n in melody)

    layers = [
        {"about": "bass", "wave": "triangle", "step": step, "legato": 0.75, "gain": 0.9,
         "envelope": {"attack": 0.005, "decay": 0.1, "sustain": 0.7, "release": 0.08},
         "notes": layer_notes(bass)},
        {"about": "chords", "wave": "square" if not menu else "triangle", "duty": 0.25, "step": step,
         "legato": 0.45 if not menu else 0.95, "gain": 0.16 if not menu else 0.22,
         "filter": {"type": "lowpass", "cutoff": 1700 if not menu else 1200},
         "envelope": {"attack": 0.005 if not menu else 0.25, "decay": 0.08, "sustain": 0.55,
                      "release": 0.08 if not menu else 0.5},
         "notes": layer_notes(stabs)},
        {"about": "melody", "wave": lead_wave, "step": step, "legato": 0.85, "gain": 0.5,
         "vibrato": {"rate": 5.5, "depth": 0.12},
         "envelope": {"attack": 0.01 if not menu else 0.04, "decay": 0.1, "sustain": 0.7, "release": 0.12},
         "notes": mel},
        {"about": "melody an octave up, soft", "wave": "sine", "step": step, "legato": 0.85,
         "gain": 0.13, "transpose": 12,
         "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.6, "release": 0.1}, "notes": mel},
    ]
    if drums:
        layers += [
            {"about": "kick", "wave": "sine", "step": step, "legato": 0.2, "bend": -24, "gain": 0.9,
             "sweepTime": 0.06, "envelope": {"attack": 0.001, "release": 0.12},
             "notes": layer_notes(kick)},
            {"about": "snare", "wave": "noise", "step": step, "legato": 0.08, "gain": 0.3,
             "filter": {"type": "bandpass", "cutoff": 1800, "q": 0.8},
             "envelope": {"attack": 0.001, "release": 0.1}, "notes": layer_notes(snare)},
            {"about": "hats", "wave": "noise", "step": step, "legato": 0.06, "gain": 0.1,
             "filter": {"type": "highpass", "cutoff": 7000},
             "envelope": {"attack": 0.001, "release": 0.03}, "notes": layer_notes(hats)},
        ]
    else:
        layers.append(
            {"about": "shaker", "wave": "noise", "step": step, "legato": 0.1, "gain": 0.05,
             "filter": {"type": "highpass", "cutoff": 6000},
             "envelope": {"attack": 0.01, "release": 0.05}, "notes": layer_notes(hats)})
    recipe = {"about": about, "loop": True, "duration": round(total, 4), "level": level,
              "layers": layers}
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(recipe, f, indent=1)
        f.write("\n")
    return total


def steps(token):
    return int(token.split(":")[1]) if ":" in token else 1


def fit(tokens, want):
    """Exactly `want` steps: the last note is cut short, or rests fill the end."""
    out, n = [], 0
    for t in tokens:
        k = steps(t)
        if n + k > want:
            k = want - n
            if k <= 0:
                break
            t = t.split(":")[0] + (":%d" % k if k > 1 else "")
        out.append(t)
        n += k
    out += ["."] * (want - n)
    return out


def bars_of(*names):
    return list(names)


# ---------------------------------------------------------------- the level tune

def level_tune():
    A = bars_of("C", "G", "Am", "F", "C", "G", "F", "G")
    B = bars_of("Am", "Em", "F", "C", "Dm", "G", "Em", "A7")
    A2 = bars_of("Dm", "G", "Em", "Am", "F", "G", "C", "C7")
    BR = bars_of("F", "F", "C", "C", "Dm", "Dm", "G", "G7")
    sections = [
        (bars_of("C", "G"), "long", "pad", "light"),       # intro: 2 bars
        (A, "walk", "off", "full"),                         # A: 8
        (B, "walk", "push", "full"),                        # B: 8
        (A2, "drive", "off", "full"),                       # A': 8
        (BR[:6], "long", "pad", "half"),                    # bridge: 6
        (BR[6:], "walk", "push", "fill"),                   # turnaround back to the intro: 2
    ]
    intro = ["G4:4", "E4:2", "G4:2", "B4:4", "D5:2", "B4:2"]
    a = ["E5", ".", "G5", ".", "C6:2", "G5", "E5", "D5", ".", "G5", ".", "B5:2", "A5", "G5",
         "C5", ".", "E5", ".", "A5:2", "G5", "E5", "F5", ".", "A5", ".", "C6:2", "A5", "F5",
         "E5", ".", "G5", ".", "C6:2", "D6", "C6", "B5", ".", "G5", ".", "D5:2", "E5", "F5",
         "A5:2", "G5", "F5", "E5:2", "D5", "C5", "D5:6", ".", "."]
    b = ["C5:3", "B4", "A4:2", "C5:2", "B4:3", "G4", "E4:4", "A4:3", "C5", "F5:2", "E5", "D5",
         "E5:4", "C5:4", "D5:2", "F5:2", "A5:2", "F5:2", "G5:3", "F5", "E5", "D5", "B4:2",
         "G4:2", "B4:2", "E5:2", "G5:2", "E5:3", "C#5", "E5:2", "A5:2"]
    a2 = ["F5", ".", "A5", ".", "D6:2", "A5", "F5", "G5", ".", "B5", ".", "D6:2", "B5", "G5",
          "E5", ".", "G5", ".", "B5:2", "G5", "E5", "A5", ".", "C6", ".", "E6:2", "C6", "A5",
          "A5:2", "C6:2", "F6:2", "C6:2", "B5", "A5", "G5", "F5", "D5:4", "E5:3", "D5", "C5:4",
          "C5", "E5", "G5", "C6", "Bb5:4"]
    br = ["A4:8", "C5:4", "A4:4", "G4:8", "E4:4", "G4:4", "F4:4", "A4:4", "D5:8"]
    turn = ["B4", "D5", "G5", "D5", "B4", "D5", "F5", "G5", "B5:2", "A5", "G5", "F5:2", "D5:2"]
    melody = [(intro, 2), (a, 8), (b, 8), (a2, 8), (br, 6), (turn, 2)]
    for part, n in melody:
        print("  %d of %d steps" % (sum(steps(t) for t in part), n * 8))
    return tune("music_level", "the level's music: a bouncy loop in C major, 120 beats a minute; "
                "intro, A, B, a varied A, a bridge and a turnaround back to the intro (68 s)",
                120, sections, melody, "triangle", True)


# ---------------------------------------------------------------- the menu tune

def menu_tune():
    A = bars_of("F", "Dm", "Bb", "C", "F", "Dm", "Gm", "C")
    B = bars_of("Dm", "Am", "Bb", "F", "Gm", "Dm", "Bb", "C")
    A2 = bars_of("F", "Am", "Bb", "F", "Gm", "C", "F", "F")
    E = bars_of("Bb", "C", "Dm", "C")
    sections = [
        (A, "long", "pad", "none"),
        (B, "long", "pad", "light"),
        (A2, "walk", "pad", "light"),
        (E, "long", "pad", "none"),
    ]
    a = ["A5:6", "G5:2", "F5:4", "C5:4", "D5:6", "E5:2", "F5:4", "A5:4", "Bb5:6", "A5:2",
         "G5:4", "F5:4", "E5:8", "A5:6", "G5:2", "F5:4", "C5:4", "D5:4", "F5:4", "A5:4", "D6:4",
         "Bb5:6", "A5:2", "G5:4", "Bb5:4", "C6:8"]
    b = ["D6:4", "C6:4", "A5:8", "C6:4", "B5:2", "A5:2", "E5:8", "F5:4", "G5:4", "A5:4", "Bb5:4",
         "A5:8", "C5:4", "Bb4:4", "G4:4", "Bb4:4", "D5:4", "C5:2", "D5:2", "F5:8", "G5:4", "F5:4",
         "D5:4", "Bb4:4", "C5:6", ".:2"]
    a2 = ["C5", "F5", "A5", "C6", "A5:4", "C5", "E5", "A5", "C6", "E6:4", "D6:4", "Bb5:4",
          "F5:8", "A5:4", "G5:4", "F5:8", "G5:4", "Bb5:4", "D6:8", "C6:4", "E5:4", "G5:8",
          "F5:8", "A4", "C5", "F5", "A5", "C6:4"]
    e = ["D6:6", "C6:2", "Bb5:4", "D6:4", "E6:6", "D6:2", "C6:8", "A5:6", "G5:2", "F5:8",
         "E5:4", "G5:4", "C6:8"]
    return tune("music_menu", "the menu's music: a calm loop in F major, 100 beats a minute; "
                "A, B, a varied A and an ending that leads back to the start (67 s)",
                100, sections, [(a, 8), (b, 8), (a2, 8), (e, 4)], "sine", False, level=-8, menu=True)


if __name__ == "__main__":
    for f in (level_tune, menu_tune):
        print("%s: %.1f s" % (f.__name__, f()))
