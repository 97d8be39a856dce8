"""Shared helpers for the art generator: colours, a scaled shape builder, JSON writing."""
import json
import math
import os

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")


def hex2rgb(h):
    h = h.lstrip("#")
    return [int(h[i:i + 2], 16) for i in (0, 2, 4)] + ([int(h[6:8], 16)] if len(h) == 8 else [])


def rgb2hex(c):
    return "#" + "".join("%02X" % max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    ca, cb = hex2rgb(a)[:3], hex2rgb(b)[:3]
    return rgb2hex([x + (y - x) * t for x, y in zip(ca, cb)])


def dark(c, t=0.55):
    return mix(c, "#000000", t)


def light(c, t=0.45):
    return mix(c, "#FFFFFF", t)


def alpha(c, a):
    return c[:7] + "%02X" % int(round(a * 255))


def r1(v):
    v = round(v, 1)
    return int(v) if v == int(v) else v


class Canvas:
    """Shapes in design coordinates, mapped through p -> origin + (p - origin) * s + shift, then
    * k."""

    def __init__(self, k=1.0):
        self.k = k
        self.shapes = []
        self.origin = (0.0, 0.0)
        self.s = 1.0
        self.shift = (0.0, 0.0)

    def P(self, p):
        ox, oy = self.origin
        sx, sy = self.shift
        return [r1((ox + (p[0] - ox) * self.s + sx) * self.k),
                r1((oy + (p[1] - oy) * self.s + sy) * self.k)]

    def L(self, v):
        return r1(v * self.s * self.k)

    def paint(self, p):
        if isinstance(p, str):
            return p
        if p[0] == "lin":
            return {"linear": [self.P(p[1]), p[2], self.P(p[3]), p[4]]}
        if p[0] == "rad":
            return {"radial": [self.P(p[1]), self.L(p[2]), p[3], p[4]]}
        raise ValueError(p)

    def _fs(self, d, fill, stroke, sw):
        if fill is not None:
            d["fill"] = self.paint(fill)
        if stroke is not None:
            d["stroke"] = self.paint(stroke)
            d["strokeWidth"] = self.L(sw)
        self.shapes.append(d)

    def circle(self, c, r, fill=None, stroke=None, sw=2):
        self._fs({"shape": "circle", "center": self.P(c), "radius": self.L(r)}, fill, stroke, sw)

    def ellipse(self, c, rx, ry, fill=None, stroke=None, sw=2):
        self._fs({"shape": "ellipse", "center": self.P(c), "radii": [self.L(rx), self.L(ry)]},
                 fill, stroke, sw)

    def rect(self, x, y, w, h, radius=0, fill=None, stroke=None, sw=2):
        a = self.P((x, y))
        b = self.P((x + w, y + h))
        d = {"shape": "rect", "rect": [a[0], a[1], r1(b[0] - a[0]), r1(b[1] - a[1])]}
        if radius:
            d["radius"] = self.L(radius)
        self._fs(d, fill, stroke, sw)

    def poly(self, pts, fill=None, stroke=None, sw=2):
        self._fs({"shape": "polygon", "points": [self.P(p) for p in pts]}, fill, stroke, sw)

    def line(self, a, b, w, color):
        self.shapes.append({"shape": "line", "from": self.P(a), "to": self.P(b),
                            "width": self.L(w), "color": color})

    def pline(self, pts, w, color):
        self.shapes.append({"shape": "polyline", "points": [self.P(p) for p in pts],
                            "width": self.L(w), "color": color})

    def text(self, t, x, y, w, h, size, color, outline=None, ow=2, bold=True):
        a = self.P((x, y))
        b = self.P((x + w, y + h))
        d = {"shape": "text", "text": t, "rect": [a[0], a[1], r1(b[0] - a[0]), r1(b[1] - a[1])],
             "size": self.L(size), "color": color, "align": "middlecenter", "bold": bold}
        if outline:
            d["outline"] = outline
            d["outlineWidth"] = self.L(ow)
        self.shapes.append(d)


def star_pts(c, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((c[0] + r * math.cos(a), c[1] + r * math.sin(a)))
    return pts


def arc_pts(c, rx, ry, a0, a1, n=12):
    return [(c[0] + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             c[1] + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def write(name, w, h, shapes, pivot=None, ppu=None, border=None, sub=""):
    head = {"width": w, "height": h}
    if pivot is not None:
        head["pivot"] = pivot
    if ppu is not None:
        head["pixelsPerUnit"] = r1(ppu)
    if border is not None:
        head["border"] = border
    lines = [json.dumps(s, separators=(", ", ": ")) for s in shapes]
    body = json.dumps(head, separators=(", ", ": "))[:-1]
    text = body + ",\n \"shapes\": [\n  " + ",\n  ".join(lines) + "\n ]}\n"
    json.loads(text)
    path = os.path.join(ART, sub, name + ".json")
    with open(path, "w") as f:
        f.write(text)
    return path
