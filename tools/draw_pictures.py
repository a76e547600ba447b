#!/usr/bin/env python3
"""Draws the game's pictures as SVG into assets/pictures/.

One flat cartoon style throughout: solid fills, a lighter highlight, a dark round-jointed
outline. 100 picture units are one world unit at scale 1. Only paths, basic shapes, linear
and radial gradients and transforms are used, so the game's SVG reader draws them all.
Run it after changing a drawing: python3 tools/draw_pictures.py
"""

import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "pictures")
INK = "#2b1d14"
written = []


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def svg(w, h, body, defs=""):
    d = "<defs>%s</defs>" % defs if defs else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
            "%s%s</svg>\n" % (f(w), f(h), f(w), f(h), d, body))


def save(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)
    written.append(rel)


def st(fill, stroke=INK, sw=4, extra=""):
    s = 'fill="%s"' % fill
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw))
    return s + extra


def circle(cx, cy, r, fill, stroke=INK, sw=4, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), st(fill, stroke, sw, extra))


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=4, rot=0, extra=""):
    t = ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)) if rot else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s %s/>' % (f(cx), f(cy), f(rx), f(ry), t, st(fill, stroke, sw, extra))


def rect(x, y, w, h, fill, stroke=INK, sw=4, r=0, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (f(x), f(y), f(w), f(h), f(r), st(fill, stroke, sw, extra))


def path(d, fill, stroke=INK, sw=4, extra=""):
    return '<path d="%s" %s/>' % (d, st(fill, stroke, sw, extra))


def poly(points, fill, stroke=INK, sw=4, extra=""):
    return '<polygon points="%s" %s/>' % (" ".join("%s,%s" % (f(x), f(y)) for x, y in points), st(fill, stroke, sw, extra))


def line(points, stroke=INK, sw=4, extra=""):
    return '<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"%s/>' % (
        " ".join("%s,%s" % (f(x), f(y)) for x, y in points), stroke, f(sw), extra)


def group(body, transform):
    return '<g transform="%s">%s</g>' % (transform, body)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def lin_grad(gid, top, bottom, x2="0", y2="1"):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' % (gid, x2, y2, top, bottom))


def rad_grad(gid, inner, outer, inner_opacity=1, outer_opacity=1):
    return ('<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="%s" stop-opacity="%s"/><stop offset="1" stop-color="%s" stop-opacity="%s"/>'
            "</radialGradient>" % (gid, inner, inner_opacity, outer, outer_opacity))


# ---------------------------------------------------------------- birds

BIRDS = {
    # name: body, belly, dark, beak colours, radius, shape, crest; in the order of the looks
    "rojo": dict(body="#e23b2e", belly="#f7d9b5", dark="#9e2119", beak="#f6b42c", r=38, shape="round", crest="tuft"),
    "amarillo": dict(body="#f5cf2c", belly="#fff3c2", dark="#b48e12", beak="#f08a24", r=37, shape="drop", crest="spike"),
    "negro": dict(body="#3a3a44", belly="#d9763a", dark="#17171c", beak="#f6b42c", r=40, shape="round", crest="band"),
    "azul": dict(body="#3d8ee0", belly="#d6ecff", dark="#1f5d9e", beak="#f6b42c", r=31, shape="round", crest="curl"),
    "verde": dict(body="#4fb947", belly="#e4f5c8", dark="#2d7a28", beak="#f3e3a1", r=37, shape="round", crest="fan"),
}

def bird_body(b, cx, cy, squash):
    r = b["r"]
    rx, ry = r * squash[0], r * squash[1]
    if b["shape"] == "drop":
        # A round-bottomed teardrop leaning forward.
        d = "M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % (
            f(cx + rx * 0.15), f(cy - ry * 1.25),
            f(cx + rx * 1.25), f(cy - ry * 0.2), f(cx + rx * 1.1), f(cy + ry), f(cx), f(cy + ry),
            f(cx - rx * 1.15), f(cy + ry), f(cx - rx * 1.05), f(cy - ry * 0.1), f(cx + rx * 0.15), f(cy - ry * 1.25))
        return path(d, b["body"])
    return ellipse(cx, cy, rx, ry, b["body"])


def bird_crest(b, cx, cy):
    r = b["r"]
    top = cy - r
    c, dark = b["body"], b["dark"]
    kind = b["crest"]
    if kind == "tuft":
        return (path("M %s %s q -6 -22 10 -26 q -2 12 4 20 Z" % (f(cx - 4), f(top + 6)), c) +
                path("M %s %s q 4 -18 20 -16 q -8 8 -6 18 Z" % (f(cx + 2), f(top + 6)), c))
    if kind == "curl":
        return path("M %s %s c -4 -14 10 -22 18 -14 c -8 -2 -12 4 -8 12 Z" % (f(cx - 2), f(top + 4)), c)
    if kind == "spike":
        return poly([(cx - 6, top + 4), (cx + 2, top - 14), (cx + 10, top + 5)], c)
    if kind == "band":
        # A red headband whose knot trails behind.
        return (path("M %s %s Q %s %s %s %s L %s %s Q %s %s %s %s Z" % (
                    f(cx - r * 0.8), f(top + r * 0.42), f(cx), f(top + r * 0.12), f(cx + r * 0.8), f(top + r * 0.42),
                    f(cx + r * 0.72), f(top + r * 0.62), f(cx), f(top + r * 0.32), f(cx - r * 0.72), f(top + r * 0.62)),
                     "#d8322a", INK, 3) +
                path("M %s %s l -16 -10 l 2 10 Z" % (f(cx - r * 0.75), f(top + r * 0.5)), "#d8322a", INK, 3) +
                path("M %s %s l -18 4 l 8 8 Z" % (f(cx - r * 0.75), f(top + r * 0.52)), "#d8322a", INK, 3))
    # fan
    return "".join(path("M %s %s l %s %s l 8 6 Z" % (f(cx - 8 + i * 7), f(top + 6), f(-6 + i * 6), f(-20 + abs(i - 1) * 4)), dark)
                   for i in range(3))


def bird_tail(b, cx, cy, lift):
    r = b["r"]
    x = cx - r * 0.95
    out = ""
    for i, dy in enumerate((-10, 0, 10)):
        out += path("M %s %s l -14 %s l 3 8 Z" % (f(x + 4), f(cy + dy * 0.6 - lift), f(dy * 0.8 - 5 - lift)), b["dark"])
    return out


def bird_eyes(b, cx, cy, pose):
    r = b["r"]
    ex, ey = cx + r * 0.28, cy - r * 0.22
    er = max(7.5, r * 0.24)
    out = ""
    for i, dx in enumerate((0, er * 1.75)):
        x = ex + dx
        if pose == 1:
            out += path("M %s %s q %s %s %s 0" % (f(x - er), f(ey), f(er), f(er * 0.9), f(2 * er)), "none", INK, 3.5)
        elif pose == 4:
            k = er * 0.7
            out += circle(x, ey, er, "#ffffff", INK, 3)
            out += line([(x - k, ey - k), (x + k, ey + k)], INK, 3.5) + line([(x - k, ey + k), (x + k, ey - k)], INK, 3.5)
        else:
            out += circle(x, ey, er, "#ffffff", INK, 3)
            look = 3 if pose in (2, 3) else 2
            out += circle(x + look, ey + (1 if pose == 3 else 0), er * 0.45, INK, None)
            out += circle(x + look + 1.5, ey - 1.5, er * 0.15, "#ffffff", None)
    # Brows: calm at rest, fierce in flight.
    if pose in (0, 2, 3):
        tilt = 7 if pose != 0 else 3
        out += line([(ex - er, ey - er - 4 - tilt), (ex + er * 0.9, ey - er - 1)], b["dark"], 5)
        out += line([(ex + er * 0.85, ey - er - 1), (ex + er * 2.75, ey - er - 4 - tilt)], b["dark"], 5)
    return out


def bird_beak(b, cx, cy, pose, name):
    r = b["r"]
    x = cx + r * 0.62
    y = cy + r * 0.12
    long_beak = 1.5 if name == "amarillo" else 1.0
    if name == "verde":
        top = path("M %s %s q 26 -6 22 22 q -8 -14 -22 -8 Z" % (f(x - 2), f(y - 8)), b["beak"])
        return top
    if pose == 3:
        return (poly([(x, y - 8), (x + 22 * long_beak, y - 6), (x, y + 1)], b["beak"]) +
                poly([(x, y + 4), (x + 16 * long_beak, y + 12), (x, y + 12)], "#e07f16"))
    if pose == 4:
        return poly([(x, y - 6), (x + 16 * long_beak, y + 4), (x, y + 10)], b["beak"])
    return (poly([(x, y - 8), (x + 22 * long_beak, y + 1), (x, y + 4)], b["beak"]) +
            poly([(x, y + 4), (x + 16 * long_beak, y + 2), (x, y + 10)], "#e07f16"))


def bird_wing(b, cx, cy, pose):
    r = b["r"]
    rot = {0: 20, 1: 20, 2: -40, 3: 55, 4: 80}[pose]
    return ellipse(cx - r * 0.35, cy + r * 0.2, r * 0.38, r * 0.22, b["dark"], INK, 3.5, rot)


def bird(name, pose):
    b = BIRDS[name]
    cx, cy = 50.0, 56.0
    squash = {0: (1, 1), 1: (1, 1), 2: (1.08, 0.94), 3: (1.05, 0.96), 4: (1.12, 0.86)}[pose]
    body = bird_tail(b, cx, cy, 6 if pose == 2 else 0)
    body += bird_body(b, cx, cy, squash)
    r = b["r"]
    body += ellipse(cx + r * 0.05, cy + r * 0.45 * squash[1], r * 0.55, r * 0.36, b["belly"], None)
    body += ellipse(cx - r * 0.35, cy - r * 0.5, r * 0.22, r * 0.12, "#ffffff", None, 0, -30, ' opacity="0.35"')
    body += bird_crest(b, cx, cy - r * (squash[1] - 1))
    body += bird_wing(b, cx, cy, pose)
    body += bird_eyes(b, cx, cy, pose)
    body += bird_beak(b, cx, cy, pose, name)
    if pose == 4:
        for (x, y, a) in ((18, 20, -30), (82, 16, 25), (88, 70, 60)):
            body += ellipse(x, y, 7, 3, b["body"], INK, 2, a)
    if pose == 2:
        body = group(body, "rotate(-10 50 56)")
    return svg(100, 100, body)


# ---------------------------------------------------------------- blocks

MATERIALS = {
    "madera": dict(fill="#c98a4b", light="#e0a868", dark="#8a5a2b", edge="#5e3b1c", opacity=1),
    "piedra": dict(fill="#9ea3a8", light="#bfc4c8", dark="#6f7479", edge="#44484c", opacity=1),
    "hielo": dict(fill="#a9e1fb", light="#e6f8ff", dark="#6cc0e8", edge="#3a8fbd", opacity=0.88),
}

SHAPES = {"tabla": (400, 50), "tabla_corta": (200, 50), "cuadrado": (100, 100), "circulo": (100, 100), "triangulo": (100, 100)}


def chipped(shape):
    return shape in ("tabla", "tabla_corta", "cuadrado")


def block_outline(shape, w, h, m, cracked=False):
    op = ' fill-opacity="%s"' % m["opacity"] if m["opacity"] < 1 else ""
    if shape == "circulo":
        return circle(w / 2, h / 2, w / 2 - 3, m["fill"], m["edge"], 5, op)
    if shape == "triangulo":
        return poly([(3, h - 3), (w / 2, 4), (w - 3, h - 3)], m["fill"], m["edge"], 5, op)
    if cracked and chipped(shape):
        # The chipped corner is cut out of the outline itself, so whatever is behind shows.
        d = "M 9 3 L %s 3 L %s 14 L %s 18 L %s %s Q %s %s %s %s L 9 %s Q 3 %s 3 %s L 3 9 Q 3 3 9 3 Z" % (
            f(w - 20), f(w - 12), f(w - 3), f(w - 3), f(h - 9), f(w - 3), f(h - 3), f(w - 9), f(h - 3),
            f(h - 3), f(h - 3), f(h - 9))
        return path(d, m["fill"], m["edge"], 5, op)
    return rect(3, 3, w - 6, h - 6, m["fill"], m["edge"], 5, 6, op)


def block_texture(material, shape, w, h, m, cracked=False):
    out = ""
    if material == "madera":
        if shape in ("tabla", "tabla_corta"):
            for y in (h * 0.35, h * 0.65):
                out += line([(14, y), (w * 0.4, y - 2), (w * 0.7, y + 1), (w - 14, y)], m["dark"], 2.5)
            for x in (w * 0.18, w * 0.82):
                out += ellipse(x, h * 0.5, 6, 3, "none", m["dark"], 2)
        elif shape == "cuadrado":
            out += rect(14, 14, w - 28, h - 28, "none", m["dark"], 3, 3)
            out += line([(16, 16), (w - 16, h - 16)], m["dark"], 3) + line([(w - 16, 16), (16, h - 16)], m["dark"], 3)
        elif shape == "circulo":
            for r in (30, 20, 10):
                out += circle(w / 2, h / 2, r, "none", m["dark"], 2.5)
        else:
            out += line([(26, h - 22), (w - 26, h - 22)], m["dark"], 2.5) + line([(38, h - 44), (w - 38, h - 44)], m["dark"], 2.5)
    elif material == "piedra":
        spots = [(0.2, 0.3, 5), (0.55, 0.6, 7), (0.8, 0.35, 4), (0.35, 0.75, 4), (0.7, 0.8, 3)]
        for sx, sy, r in spots:
            x, y = sx * w, sy * h
            if shape == "triangulo" and abs(x - w / 2) > (y / h) * w / 2 - 8:
                continue
            rr = r * (0.6 if h < 60 else 1)
            out += ellipse(x, y, rr * 1.4, rr, m["dark"], None)
        out += line([(10, h * 0.6), (w * 0.25, h * 0.5)], m["light"], 3) if shape not in ("circulo", "triangulo") else ""
    else:
        if shape in ("tabla", "tabla_corta"):
            out += line([(12, 12), (w * 0.35, 12)], "#ffffff", 4) + line([(w * 0.45, 12), (w * 0.5, 12)], "#ffffff", 4)
        elif shape == "triangulo":
            out += line([(36, 50), (46, 28)], "#ffffff", 4)
        else:
            out += line([(22, 30), (34, 18)], "#ffffff", 5) + line([(24, 46), (46, 22)], "#ffffff", 3)
    # A lighter top edge for the flat lit look.
    if shape in ("tabla", "tabla_corta", "cuadrado"):
        out += line([(10, 8), (w - (26 if cracked else 10), 8)], m["light"], 3)
    return out


def block_cracks(material, shape, w, h, m):
    c = m["edge"]
    if shape in ("tabla", "tabla_corta"):
        out = line([(w * 0.42, 4), (w * 0.46, h * 0.45), (w * 0.41, h * 0.7), (w * 0.45, h - 4)], c, 3.5)
        out += line([(w * 0.46, h * 0.45), (w * 0.55, h * 0.3)], c, 2.5)
        out += line([(w * 0.78, h - 4), (w * 0.8, h * 0.55)], c, 2.5)
    else:
        out = line([(w * 0.3, 8), (w * 0.45, h * 0.4), (w * 0.38, h * 0.6), (w * 0.55, h * 0.9)], c, 3.5)
        out += line([(w * 0.45, h * 0.4), (w * 0.72, h * 0.45), (w * 0.8, h * 0.3)], c, 2.5)
        out += line([(w * 0.38, h * 0.6), (w * 0.2, h * 0.68)], c, 2.5)
    return out


def block(material, shape, cracked):
    w, h = SHAPES[shape]
    m = MATERIALS[material]
    body = block_outline(shape, w, h, m, cracked) + block_texture(material, shape, w, h, m, cracked)
    if cracked:
        body += block_cracks(material, shape, w, h, m)
    return svg(w, h, body)


def debris(material):
    m = MATERIALS[material]
    if material == "madera":
        body = poly([(4, 12), (26, 6), (28, 16), (8, 22)], m["fill"], m["edge"], 2.5) + line([(9, 14), (23, 11)], m["dark"], 1.5)
    elif material == "piedra":
        body = poly([(6, 20), (4, 10), (14, 4), (26, 8), (26, 20), (16, 26)], m["fill"], m["edge"], 2.5) + circle(12, 14, 2.5, m["dark"], None)
    else:
        body = poly([(15, 2), (26, 12), (20, 27), (6, 22), (4, 9)], m["fill"], m["edge"], 2.5, ' fill-opacity="0.9"') + line([(11, 9), (15, 6)], "#ffffff", 2)
    return svg(30, 30, body)


# ---------------------------------------------------------------- enemies (grumpy toads)

ENEMIES = {
    "sapo": dict(size=100, skin="#7cc242", belly="#d8ef9a", spots="#5a9a2c", hat=None),
    "sapo_grande": dict(size=140, skin="#5fa83a", belly="#cfe88c", spots="#3f7d22", hat=None),
    "sapo_casco": dict(size=110, skin="#8cc63f", belly="#e0f2a8", spots="#639a2a", hat="casco"),
    "sapo_rey": dict(size=130, skin="#6bb84a", belly="#d7ee9c", spots="#4a8a30", hat="corona"),
}


def enemy(name):
    e = ENEMIES[name]
    s = e["size"]
    k = s / 100.0
    body = ""
    # Body, belly, warts.
    body += ellipse(50, 62, 44, 34, e["skin"])
    body += ellipse(50, 74, 30, 18, e["belly"], None)
    for (x, y, r) in ((20, 58, 4), (80, 60, 5), (28, 78, 3), (74, 80, 3.5)):
        body += circle(x, y, r, e["spots"], None)
    # Eyes on top of the head.
    for x in (32, 68):
        body += circle(x, 32, 14, e["skin"])
        body += circle(x, 32, 9, "#fff6d8", INK, 2.5)
        body += circle(x + (2 if x > 50 else 3), 33, 4.5, INK, None)
        body += circle(x + 4, 31, 1.5, "#ffffff", None)
        body += line([(x - 12, 18 + (4 if x < 50 else 0)), (x + 12, 18 + (0 if x < 50 else 4))], "#2f5a18", 4.5)
    # A wide grumpy mouth.
    body += path("M 26 62 Q 50 54 74 62", "none", INK, 4)
    body += circle(44, 52, 2, "#2f5a18", None) + circle(56, 52, 2, "#2f5a18", None)
    if e["hat"] == "casco":
        body += path("M 14 28 Q 50 -12 86 28 Z", "#a7adb4", INK, 4)
        body += rect(10, 24, 80, 9, "#868c93", INK, 3.5, 4)
        body += line([(30, 12), (40, 6)], "#e4e8ec", 3)
    if e["hat"] == "corona":
        body += poly([(28, 22), (30, 2), (40, 14), (50, -2), (60, 14), (70, 2), (72, 22)], "#f5c542", INK, 3.5)
        body += circle(50, 12, 3.5, "#e2384d", INK, 2)
    view = '<g transform="translate(0 %s) scale(%s)">%s</g>' % (f(6 * k), f(k), body)
    return svg(s, s + 6 * k, view)


# ---------------------------------------------------------------- effects

def puff(i):
    # The enemy's death: a green-grey cloud that swells and fades.
    t = i / 4.0
    body = ""
    op = 1 - t * 0.75
    for j, (dx, dy, r) in enumerate(((0, 0, 24), (-20, 8, 16), (20, 6, 18), (-8, -18, 15), (14, -16, 14), (2, 18, 15))):
        rr = r * (0.6 + t * 0.9)
        body += circle(60 + dx * (0.7 + t), 60 + dy * (0.7 + t), rr, "#e9f0df", "#9aa88e", 3, ' opacity="%s"' % f(op))
    for j in range(5):
        a = math.radians(j * 72 + 20)
        d = 18 + t * 36
        body += star_and(60 + d * math.cos(a), 60 + d * math.sin(a), 5 + 2 * (1 - t), op)
    return svg(120, 120, body)


def star_and(x, y, r, op):
    return poly(star_points(x, y, r, r * 0.45), "#fff3a0", "#e0a92a", 1.5, ' opacity="%s"' % f(op))


def explosion(i, n=6):
    # Fire blast for tanks and the bomb piece: a flash, a fireball, then smoke.
    t = i / float(n - 1)
    cx = cy = 100
    body = ""
    if t < 0.8:
        spikes = star_points(cx, cy, 40 + 55 * t, 22 + 30 * t, 9, -90 + i * 11)
        body += poly(spikes, "#f25c1f", INK, 4, ' opacity="%s"' % f(1 - t * 0.5))
        body += poly(star_points(cx, cy, 28 + 42 * t, 16 + 24 * t, 9, -70 + i * 11), "#ffb02e", None, 0)
        body += circle(cx, cy, 12 + 20 * t, "#fff3b8", None)
    for j, (dx, dy) in enumerate(((-1, -0.6), (0.9, -0.8), (-0.4, 0.9), (1, 0.6), (0, -1.1))):
        d = 24 + 46 * t
        r = 6 + 16 * t
        op = max(0.0, min(1.0, (t - 0.2) * 1.6)) * (1.2 - t)
        if op > 0.02:
            body += circle(cx + dx * d, cy + dy * d, r, "#7d7a78", "#4d4b4a", 3, ' opacity="%s"' % f(op))
    return svg(200, 200, body)


def shockwave(i, n=5):
    # Ability 5: a ring of feathers and air that spreads.
    t = i / float(n - 1)
    body = circle(100, 100, 20 + 70 * t, "none", "#ffffff", 14 - 8 * t, ' opacity="%s"' % f(1 - t * 0.7))
    body += circle(100, 100, 14 + 64 * t, "none", "#ff9a3c", 6, ' opacity="%s"' % f(1 - t * 0.6))
    if t < 0.9:
        body += circle(100, 100, 30 * (1 - t) + 6, "#fff6c9", None, 0, ' opacity="%s"' % f(1 - t))
    return svg(200, 200, body)


def flash():
    # A blast's first instant: white-hot at the heart, fading out to warm yellow. Stacked
    # see-through discs, as the game's SVG reader draws no gradient opacity.
    body = ""
    for r, c in ((98, "#ffd36b"), (80, "#ffe08a"), (62, "#fff0b8"), (44, "#ffffff"), (26, "#ffffff")):
        body += circle(100, 100, r, c, None, 0, ' opacity="0.3"')
    return svg(200, 200, body)


def filled_wave():
    # A blast's shock wave: a pale disc of air, densest at its rim. White: the game tints it.
    body = circle(100, 100, 92, "#ffffff", None, 0, ' opacity="0.18"')
    body += circle(100, 100, 86, "none", "#ffffff", 10, ' opacity="0.35"')
    body += circle(100, 100, 93, "none", "#ffffff", 6, ' opacity="0.9"')
    return svg(200, 200, body)


def dust():
    # A soft round puff; the game tints it the colour of the ground's dust.
    body = "".join(circle(30, 30, r, "#ffffff", None, 0, ' opacity="0.25"') for r in (29, 23, 17, 11))
    return svg(60, 60, body)


def particle(kind):
    # White pictures: the looks tint them.
    if kind == "pluma":
        return svg(40, 40, path("M 6 34 Q 10 8 34 6 Q 30 30 6 34 Z", "#ffffff", "#b8b8b8", 2) + line([(6, 34), (28, 12)], "#c8c8c8", 2))
    if kind == "chispa":
        return svg(40, 40, poly(star_points(20, 20, 18, 6, 4, -90), "#ffffff", None, 0))
    return svg(40, 40, circle(20, 20, 16, "#ffffff", None, 0, ' opacity="0.85"') + circle(14, 14, 6, "#ffffff", None))


def dot():
    return svg(30, 30, circle(15, 15, 11, "#ffffff", "#5b4a3a", 3))


# ---------------------------------------------------------------- tank, abilities, slingshot

def tank():
    body = rect(10, 14, 80, 100, "#d8402f", INK, 4, 12)
    body += rect(6, 30, 88, 10, "#a52b20", INK, 3, 4) + rect(6, 88, 88, 10, "#a52b20", INK, 3, 4)
    body += rect(36, 2, 28, 14, "#6b6b75", INK, 3.5, 3)
    # A flame sign in a white diamond.
    body += poly([(50, 44), (72, 64), (50, 84), (28, 64)], "#fff4e0", INK, 3)
    body += path("M 50 52 C 60 62 60 72 50 78 C 40 72 40 64 46 58 C 46 64 50 66 50 52 Z", "#f28b1f", INK, 2.5)
    body += line([(20, 22), (20, 82)], "#f07a6c", 4)
    return svg(100, 120, body)


def bomb_piece():
    body = ellipse(30, 34, 22, 25, "#2f2f38")
    body += ellipse(22, 24, 6, 8, "#6c6c7a", None, 0, -25)
    body += rect(24, 4, 12, 9, "#8b8b95", INK, 3, 2)
    body += circle(30, 3, 3, "#ffcf3f", "#f06a1c", 1.5)
    return svg(60, 62, body)


def mini_bird():
    b = BIRDS["azul"]
    body = ellipse(24, 24, 18, 16, b["body"]) + ellipse(26, 30, 10, 6, b["belly"], None)
    body += circle(30, 19, 5, "#ffffff", INK, 2) + circle(32, 19, 2.2, INK, None)
    body += poly([(40, 22), (50, 26), (40, 29)], b["beak"], INK, 2.5)
    body += path("M 7 22 l -7 -5 l 1 9 Z", b["dark"], INK, 2)
    return svg(52, 48, body)


def feather_dart():
    body = path("M 4 12 Q 30 0 62 12 Q 30 24 4 12 Z", "#f2f2f2", INK, 3)
    body += line([(6, 12), (60, 12)], "#9a8f84", 2.5)
    body += poly([(56, 7), (70, 12), (56, 17)], "#f6b42c", INK, 2.5)
    return svg(72, 24, body)


def sling_post(front):
    # Both halves share one 120 x 260 frame: place them at the same point, the bird between.
    wood, dark = "#9a6134", "#6b3f1f"
    if not front:
        body = path("M 48 256 L 50 150 Q 30 120 22 70 L 16 22 Q 16 10 28 12 L 34 14 L 40 66 Q 46 104 62 128 "
                    "Q 72 112 80 96 L 90 104 Q 80 130 70 152 L 72 256 Z", wood, INK, 4)
        body += line([(56, 246), (58, 160)], dark, 3) + line([(26, 30), (32, 70)], dark, 3)
        body += rect(14, 34, 26, 14, "#5b3a20", INK, 3, 3)
    else:
        body = path("M 72 148 Q 86 118 94 70 L 100 22 Q 102 10 90 12 L 84 14 L 80 66 Q 74 104 62 128 Z", wood, INK, 4)
        body += line([(92, 30), (86, 70)], dark, 3)
        body += rect(80, 34, 26, 14, "#5b3a20", INK, 3, 3)
    return svg(120, 260, body)


def pouch():
    return svg(60, 40, path("M 4 14 Q 30 4 56 14 Q 54 36 30 36 Q 6 36 4 14 Z", "#6e4426", INK, 3.5) +
               line([(14, 16), (46, 16)], "#9a6a42", 2.5))


# ---------------------------------------------------------------- maps: backgrounds and grounds

MAPS = [
    # sky top, sky bottom, far hills, near hills, accent
    dict(sky=("#5fb8ff", "#cdeeff"), far="#9fd08a", near="#6fb85a", accent="cloud"),
    dict(sky=("#7ec8e3", "#e3f6e8"), far="#4f8f5a", near="#2f6e3e", accent="tree"),
    dict(sky=("#f7b267", "#fde3b0"), far="#e3a55f", near="#cf8a45", accent="cactus"),
    dict(sky=("#a8d8ff", "#f2fbff"), far="#dfeaf5", near="#bcd3e8", accent="peak"),
    dict(sky=("#ff8c69", "#ffd9a0"), far="#4aa3b8", near="#2f7f99", accent="palm"),
    dict(sky=("#3b1f3f", "#b34a3a"), far="#5a2e33", near="#3a1d22", accent="volcano"),
    dict(sky=("#0d1b3d", "#3a4f8a"), far="#2a3566", near="#1c2448", accent="star"),
]

W, H = 6400, 3200


def wave(y, amp, period, phase=0, w=W, h=H):
    # The sides and the bottom lie outside the picture, so their outline is cut off and
    # tiles placed side by side meet without a seam.
    m = 20
    y0 = y + amp * math.sin(phase)
    pts = ["M %s %s" % (f(-m), f(h + m)), "L %s %s" % (f(-m), f(y0))]
    steps = 64
    for i in range(steps + 1):
        x = w * i / steps
        pts.append("L %s %s" % (f(x), f(y + amp * math.sin(2 * math.pi * (x / period) + phase))))
    yw = y + amp * math.sin(2 * math.pi * (w / period) + phase)
    pts.append("L %s %s L %s %s Z" % (f(w + m), f(yw), f(w + m), f(h + m)))
    return " ".join(pts)


def cloud(x, y, s):
    return "".join(circle(x + dx * s, y + dy * s, r * s, "#ffffff", None, 0, ' opacity="0.92"')
                   for dx, dy, r in ((0, 0, 60), (70, 10, 50), (-70, 14, 46), (30, -40, 48)))


def background(i):
    m = MAPS[i]
    defs = lin_grad("sky", m["sky"][0], m["sky"][1])
    body = rect(0, 0, W, H, "url(#sky)", None)
    acc = m["accent"]
    if acc in ("star",):
        for k in range(90):
            x = (k * 733) % W
            y = (k * 389) % 1900
            body += circle(x, y, 6 + (k % 3) * 3, "#fff8d8", None, 0, ' opacity="0.8"')
        body += circle(4800, 600, 220, "#f3f0dc", None) + circle(4720, 560, 40, "#d8d4bf", None) + circle(4880, 700, 30, "#d8d4bf", None)
    elif acc == "volcano":
        body += poly([(2200, 2300), (3000, 900), (3400, 900), (4200, 2300)], "#4a2a2c", INK, 8)
        body += path("M 3000 900 L 3400 900 L 3300 1150 L 3200 1000 L 3100 1200 Z", "#ff6a2a", None)
        for k in range(3):
            body += circle(3200 + k * 120 - 120, 700 - k * 160, 120 + k * 40, "#6b5560", None, 0, ' opacity="0.6"')
    else:
        body += circle(5200, 620, 240, "#fff2b0" if acc != "palm" else "#ffe07a", None, 0, ' opacity="0.95"')
        for k, (x, y, s) in enumerate(((800, 500, 2.2), (2600, 820, 1.6), (4100, 420, 1.9), (6000, 900, 1.4))):
            body += cloud(x, y, s)
    if acc == "peak":
        for k in range(4):
            x = 800 + k * 1600
            body += poly([(x - 900, 2400), (x, 900), (x + 900, 2400)], "#c9d9ea", INK, 8)
            body += poly([(x - 300, 1230), (x, 900), (x + 300, 1230), (x + 120, 1180), (x, 1280), (x - 140, 1190)], "#ffffff", None)
    body += path(wave(2000, 140, 3200), m["far"], INK, 8)
    if acc == "palm":
        body += rect(0, 2250, W, 950, "#3c93ad", None)
        body += line([(0, 2250), (W, 2250)], "#a8e0ec", 10)
    body += path(wave(2450, 110, 1600, 1.0), m["near"], INK, 8)
    for k in range(8):
        x = 400 + k * 800
        base = 2450 + 110 * math.sin(2 * math.pi * x / 1600 + 1.0)
        if acc == "tree":
            body += rect(x - 20, base - 260, 40, 260, "#6b4a2b", INK, 6)
            body += poly([(x - 150, base - 200), (x, base - 620), (x + 150, base - 200)], "#2e7a40", INK, 6)
        elif acc == "cactus":
            body += rect(x - 30, base - 300, 60, 300, "#4f9a4a", INK, 6, 30)
            body += path("M %s %s q -90 0 -90 -90 l 0 -40" % (f(x - 30), f(base - 140)), "none", INK, 30)
            body += path("M %s %s q -90 0 -90 -90 l 0 -40" % (f(x - 30), f(base - 140)), "none", "#4f9a4a", 20)
        elif acc == "palm":
            body += path("M %s %s q 30 -200 -20 -380" % (f(x), f(base)), "none", "#7a5230", 30)
            for a in (-150, -100, -30, 20):
                r = math.radians(a)
                body += line([(x - 20, base - 380), (x - 20 + 200 * math.cos(r), base - 380 + 120 * math.sin(r) + 80)], "#3f9a48", 28)
        elif acc in ("cloud", "peak"):
            body += circle(x, base - 40, 90, "#5aa64a" if acc == "cloud" else "#eaf3fb", INK, 6)
    return svg(W, H, body, defs)


GROUNDS = [
    ("#7bc043", "#8a5a34", "#6e4527"),
    ("#4e9a3e", "#6b4a2b", "#533820"),
    ("#e9c46a", "#d4a055", "#b9853f"),
    ("#f4f9ff", "#a9b8c9", "#8797ab"),
    ("#f2d58f", "#d8b46a", "#bf9a52"),
    ("#4a3a3a", "#2d2224", "#1d1617"),
    ("#5b6aa8", "#39427a", "#2a3160"),
]


def ground(i):
    top, soil, dark = GROUNDS[i]
    # Deep enough to fill the view below the ground at the farthest zoom on a 4:3 screen,
    # where the level's view is a third taller than at 16:9.
    gw, gh = 6400, 1800
    body = rect(0, 40, gw, gh - 40, soil, None)
    # Stones as dense all the way down: the first 60 where they were, more below.
    for k in range(107):
        x = (k * 397) % gw
        y = 160 + (k * 131) % 900 if k < 60 else 1060 + (k * 453) % 680
        body += ellipse(x, y, 40 + (k % 4) * 10, 18, dark, None, 0, 0, ' opacity="0.7"')
    # The grass (or sand, snow...) band along the top, a wave that tiles every 400 units.
    grass = wave(60, 14, 400, 0, gw, 130)
    body += path(grass, top, INK, 6)
    return svg(gw, gh, body)


def inside(points, x, y):
    hit = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def terrain(kind):
    # Fills for the terrain templates, drawn in their world outline (see the level notes).
    grass, soil, dark = GROUNDS[0]
    if kind == "meseta":
        # x 4..30, y -7..-3 in the world: 2600 x 400 units.
        outline = [(0, 400), (500, 0), (2100, 0), (2600, 400)]
    else:
        # rampa: x 6..22, y -7..-4.
        outline = [(0, 300), (1000, 0), (1600, 0), (1600, 300)]
    w = max(p[0] for p in outline)
    h = max(p[1] for p in outline)
    body = poly(outline, soil, INK, 8)
    for k in range(int(w / 200)):
        x, y = 150 + k * 200, h * 0.6 + (k % 3) * 30
        if inside(outline, x - 50, y) and inside(outline, x + 50, y):
            body += ellipse(x, y, 40, 16, dark, None, 0, 0, ' opacity="0.6"')
    top = [p for p in outline if p[1] == 0]
    body += line(top, grass, 36)
    body += line([outline[0], top[0]], grass, 24)
    if kind == "meseta":
        body += line([top[-1], outline[-1]], grass, 24)
    return svg(w, h, body)


# ---------------------------------------------------------------- decor

def decor(kind):
    if kind == "arbusto":
        body = "".join(circle(x, y, r, "#4fa33f") for x, y, r in ((40, 60, 34), (90, 50, 40), (140, 62, 32)))
        body += rect(10, 60, 160, 36, "#4fa33f", None) + line([(12, 96), (168, 96)], INK, 4)
        body += circle(70, 40, 5, "#e2384d", None) + circle(120, 62, 5, "#e2384d", None)
        return svg(180, 100, body)
    if kind == "roca":
        body = poly([(10, 90), (24, 40), (60, 14), (110, 24), (140, 60), (146, 90)], "#8d939a")
        body += line([(40, 40), (62, 24)], "#c2c7cc", 5) + ellipse(96, 64, 12, 6, "#6f757c", None)
        return svg(156, 96, body)
    if kind == "valla":
        body = ""
        for x in (20, 80, 140, 200):
            body += poly([(x - 10, 110), (x - 10, 20), (x, 8), (x + 10, 20), (x + 10, 110)], "#d9a86c")
        body += rect(0, 40, 220, 14, "#c08a4e", INK, 3.5, 3) + rect(0, 76, 220, 14, "#c08a4e", INK, 3.5, 3)
        return svg(220, 114, body)
    if kind == "cartel":
        body = rect(44, 40, 12, 80, "#8a5a34") + rect(6, 8, 88, 46, "#d9a86c", INK, 4, 6)
        body += poly([(30, 31), (62, 31), (62, 22), (78, 34), (62, 46), (62, 37), (30, 37)], "#6b3f1f", None)
        return svg(100, 122, body)
    # flores
    body = ""
    for x, c in ((20, "#ff6f91"), (50, "#ffd23f"), (80, "#7ec8ff")):
        body += line([(x, 70), (x + 2, 36)], "#3f8a34", 4)
        body += "".join(circle(x + 2 + 8 * math.cos(math.radians(a)), 30 + 8 * math.sin(math.radians(a)), 6, c, INK, 2) for a in range(0, 360, 72))
        body += circle(x + 2, 30, 4, "#fff3b0", INK, 1.5)
    return svg(100, 74, body)


# ---------------------------------------------------------------- interface

def star(filled=True):
    if filled:
        return svg(100, 100, poly(star_points(50, 54, 46, 20), "#ffd23f", INK, 5) +
                   poly(star_points(44, 46, 16, 7), "#fff3b0", None))
    return svg(100, 100, poly(star_points(50, 54, 46, 20), "#6b5a4a", INK, 5, ' fill-opacity="0.55"'))


def coin():
    return svg(100, 100, circle(50, 50, 44, "#f5b82e") + circle(50, 50, 32, "#ffd65c", "#c98a12", 4) +
               rect(44, 30, 12, 40, "#c98a12", None, 0, 5) + path("M 30 28 Q 38 18 50 18", "none", "#fff3b0", 5))


def level_button(kind):
    body = rect(8, 8, 104, 104, "#e0a868" if kind != 4 else "#9c8f84", INK, 5, 22)
    body += rect(16, 14, 88, 20, "#ffffff", None, 0, 10, ' opacity="0.22"')
    if kind == 4:
        body += path("M 44 58 L 44 46 Q 44 32 60 32 Q 76 32 76 46 L 76 58", "none", INK, 7)
        body += rect(36, 56, 48, 38, "#f5c542", INK, 4.5, 6) + circle(60, 72, 5, INK, None) + rect(58, 72, 4, 12, INK, None)
        return svg(120, 120, body)
    # The stars stay inside the border, clear of its stroke.
    for k, x in enumerate((33, 60, 87)):
        y = 88 if k != 1 else 83
        body += poly(star_points(x, y, 12, 5), "#ffd23f" if k < kind else "#7a5a3c", INK, 3)
    return svg(120, 120, body)


def ability_icon(k):
    base = circle(50, 50, 44, "#f4e3c1") + circle(50, 50, 36, "#fff7e6", None)
    if k == 1:  # the aiming guide
        art = "".join(circle(22 + i * 14, 70 - 30 * math.sin(i / 4.0 * math.pi * 0.9), 5 - i * 0.5, "#3d8ee0", INK, 2) for i in range(5))
    elif k == 2:  # a bigger, heavier bird
        art = circle(44, 56, 22, "#e23b2e") + circle(52, 50, 5, "#ffffff", INK, 2) + poly([(64, 54), (76, 58), (64, 62)], "#f6b42c", INK, 2)
        art += poly([(74, 20), (84, 34), (78, 34), (78, 44), (70, 44), (70, 34), (64, 34)], "#4fb947", INK, 2.5)
    elif k == 3:  # a stronger launch
        art = poly([(56, 12), (30, 54), (48, 54), (40, 88), (72, 40), (54, 40)], "#ffd23f", INK, 3.5)
    elif k == 4:
        art = path("M 50 16 L 78 28 Q 78 64 50 84 Q 22 64 22 28 Z", "#7ec8ff", INK, 3.5)
    else:
        art = path("M 30 24 L 30 52 Q 30 76 50 76 Q 70 76 70 52 L 70 24 L 58 24 L 58 52 Q 58 64 50 64 Q 42 64 42 52 L 42 24 Z", "#e23b2e", INK, 3.5)
        art += rect(30, 20, 12, 10, "#c9c9d0", INK, 2.5) + rect(58, 20, 12, 10, "#c9c9d0", INK, 2.5)
    return svg(100, 100, base + art)


def shop_icon():
    body = path("M 20 40 L 80 40 L 74 88 L 26 88 Z", "#e23b2e")
    body += path("M 36 40 Q 36 16 50 16 Q 64 16 64 40", "none", INK, 5)
    body += circle(50, 64, 12, "#ffd23f", INK, 3) + rect(48, 56, 4, 16, "#c98a12", None)
    return svg(100, 100, body)


def panel(kind):
    if kind == "panel":
        body = rect(6, 6, 788, 588, "#c98a4b", INK, 8, 40) + rect(36, 36, 728, 528, "#f4e3c1", "#8a5a2b", 5, 26)
        for x, y in ((22, 22), (778, 22), (22, 578), (778, 578)):
            body += circle(x, y, 8, "#8a5a2b", INK, 3)
        return svg(800, 600, body)
    if kind == "titulo":
        body = poly([(0, 30), (60, 30), (60, 110), (0, 110), (24, 70)], "#b02a1f")
        body += poly([(500, 30), (440, 30), (440, 110), (500, 110), (476, 70)], "#b02a1f")
        body += rect(40, 10, 420, 90, "#e23b2e", INK, 5, 12) + line([(60, 26), (440, 26)], "#f48a7e", 5)
        return svg(500, 120, body)
    # barra: the ability bar's tray
    return svg(600, 120, rect(4, 4, 592, 112, "#3a2a20", INK, 6, 56, ' fill-opacity="0.75"') + line([(40, 18), (560, 18)], "#6b5444", 5))


def round_button(symbol, color="#4fb947"):
    base = circle(50, 50, 44, color) + path("M 18 40 Q 50 4 82 40", "none", "#ffffff", 6, ' opacity="0.35"')
    w = "#ffffff"
    if symbol == "jugar" or symbol == "siguiente":
        art = poly([(38, 28), (74, 50), (38, 72)], w, INK, 4)
        if symbol == "siguiente":
            art = poly([(28, 30), (52, 50), (28, 70)], w, INK, 4) + poly([(52, 30), (76, 50), (52, 70)], w, INK, 4)
    elif symbol == "pausa":
        art = rect(32, 28, 12, 44, w, INK, 4, 3) + rect(56, 28, 12, 44, w, INK, 4, 3)
    elif symbol == "reiniciar":
        art = path("M 70 50 A 20 20 0 1 1 60 32", "none", INK, 14) + path("M 70 50 A 20 20 0 1 1 60 32", "none", w, 7)
        art += poly([(52, 20), (72, 30), (56, 42)], w, INK, 3.5)
    elif symbol == "menu":
        art = "".join(rect(28, y, 44, 10, w, INK, 3.5, 4) for y in (28, 45, 62))
    elif symbol == "cerrar":
        art = line([(34, 34), (66, 66)], INK, 16) + line([(66, 34), (34, 66)], INK, 16)
        art += line([(34, 34), (66, 66)], w, 8) + line([(66, 34), (34, 66)], w, 8)
    elif symbol == "habilidad":  # the bird's own power, pressed in flight
        art = poly(star_points(50, 50, 32, 14, n=8, rot=-90), "#ffe14d", INK, 4) + circle(50, 50, 8, w, None)
    elif symbol == "video":
        art = rect(24, 32, 38, 36, w, INK, 4, 6) + poly([(62, 44), (78, 34), (78, 66), (62, 56)], w, INK, 4)
    else:  # atras
        art = poly([(62, 28), (30, 50), (62, 72)], w, INK, 4)
    return svg(100, 100, base + art)


def audio_icon(kind, on):
    base = circle(50, 50, 44, "#3d8ee0" if on else "#8f96a0")
    w = "#ffffff"
    if kind == "musica":
        art = circle(36, 70, 10, w, INK, 3) + circle(66, 62, 10, w, INK, 3)
        art += rect(42, 24, 6, 46, w, INK, 2.5) + rect(72, 18, 6, 44, w, INK, 2.5) + poly([(42, 24), (78, 16), (78, 28), (42, 36)], w, INK, 3)
    else:
        art = poly([(22, 40), (36, 40), (54, 24), (54, 76), (36, 60), (22, 60)], w, INK, 3.5)
        if on:
            art += path("M 64 36 Q 74 50 64 64", "none", w, 5) + path("M 72 28 Q 88 50 72 72", "none", w, 5)
    if not on:
        art += line([(20, 20), (80, 80)], INK, 14) + line([(20, 20), (80, 80)], "#e23b2e", 8)
    return svg(100, 100, base + art)


def xp_bar():
    return svg(400, 60, rect(4, 4, 392, 52, "#3a2a20", INK, 5, 26) + rect(14, 14, 372, 32, "#7bc043", None, 0, 16))


# ---------------------------------------------------------------- all of it

def main():
    for name in BIRDS:
        for pose in range(5):
            save("birds/%s/%d.svg" % (name, pose), bird(name, pose))
    for material in MATERIALS:
        for shape in SHAPES:
            save("blocks/%s/%s.svg" % (material, shape), block(material, shape, False))
            save("blocks/%s/%s_rota.svg" % (material, shape), block(material, shape, True))
        save("blocks/debris/%s.svg" % material, debris(material))
    for name in ENEMIES:
        save("enemies/%s.svg" % name, enemy(name))
    for i in range(5):
        save("effects/puff/%d.svg" % i, puff(i))
    for i in range(6):
        save("effects/explosion/%d.svg" % i, explosion(i))
    for i in range(5):
        save("effects/onda/%d.svg" % i, shockwave(i))
    for kind in ("pluma", "chispa", "humo"):
        save("particles/%s.svg" % kind, particle(kind))
    save("effects/punto.svg", dot())
    save("effects/destello.svg", flash())
    save("effects/onda_llena.svg", filled_wave())
    save("particles/polvo.svg", dust())
    save("tank/tanque.svg", tank())
    save("abilities/bomba.svg", bomb_piece())
    save("abilities/mini.svg", mini_bird())
    save("abilities/dardo.svg", feather_dart())
    save("slingshot/poste_trasero.svg", sling_post(False))
    save("slingshot/poste_delantero.svg", sling_post(True))
    save("slingshot/bolsa.svg", pouch())
    for i in range(7):
        save("maps/%d/fondo.svg" % (i + 1), background(i))
        save("maps/%d/suelo.svg" % (i + 1), ground(i))
    save("terrain/meseta.svg", terrain("meseta"))
    save("terrain/rampa.svg", terrain("rampa"))
    for kind in ("arbusto", "roca", "valla", "cartel", "flores"):
        save("decor/%s.svg" % kind, decor(kind))
    for k in range(5):
        save("ui/boton_nivel/%d.svg" % k, level_button(k))
    save("ui/estrella.svg", star(True))
    save("ui/estrella_vacia.svg", star(False))
    save("ui/moneda.svg", coin())
    for k in range(1, 6):
        save("ui/habilidades/%d.svg" % k, ability_icon(k))
    save("ui/tienda.svg", shop_icon())
    for kind in ("panel", "titulo", "barra"):
        save("ui/%s.svg" % kind, panel(kind))
    for sym, col in (("jugar", "#4fb947"), ("siguiente", "#4fb947"), ("pausa", "#3d8ee0"), ("reiniciar", "#f5a623"),
                     ("menu", "#3d8ee0"), ("cerrar", "#e23b2e"), ("video", "#9b59d0"), ("atras", "#f5a623"),
                     ("habilidad", "#e8542e")):
        save("ui/%s.svg" % sym, round_button(sym, col))
    for kind in ("musica", "efectos"):
        save("ui/%s_on.svg" % kind, audio_icon(kind, True))
        save("ui/%s_off.svg" % kind, audio_icon(kind, False))
    save("ui/experiencia.svg", xp_bar())
    print("%d pictures in %s" % (len(written), os.path.normpath(ROOT)))


if __name__ == "__main__":
    sys.exit(main())
