"""The 36 monkey orders: one base body, a fur colour, a size by place in the room and
accessories by room theme; a numbered badge on the belly (a gold starburst for specials)."""
from common import *

SKIN = "#F7D9B5"
INK = "#1B1420"
FOOT = (64, 126)
# Badge ring per room: jungle, sea, sky palace, moon base, neon crystal, cosmos.
ROOM_RING = ["#2F8F3A", "#1F6FD0", "#7D3FD0", "#56677A", "#0E9488", "#23267A"]

GOLD = "#FFCF3A"
GOLD_D = "#8A5A00"


# ---- accessories: functions by layer -------------------------------------------------------
def tuft(c, m):
    c.pline([(62, 22), (59, 13), (65, 8), (71, 12), (67, 17)], 3.5, m["ol"])


def sprout(c, m):
    c.line((64, 21), (64, 9), 3, "#2E6B1E")
    c.ellipse((55, 9), 9, 5, "#5DBB3A", "#2E6B1E", 2)
    c.ellipse((73, 9), 9, 5, "#7CD64F", "#2E6B1E", 2)


def headband(c, m):
    c.poly([(92, 30), (106, 22), (104, 36)], "#E23B3B", "#7A1212", 2)
    c.poly([(92, 32), (108, 40), (100, 44)], "#E23B3B", "#7A1212", 2)
    c.rect(38, 26, 52, 9, 4, "#E23B3B", "#7A1212", 2)
    c.circle((64, 30.5), 3, "#FFE066")


def flower(c, m):
    for i in range(5):
        a = math.radians(-90 + i * 72)
        c.circle((96 + 6 * math.cos(a), 38 + 6 * math.sin(a)), 5, "#FF7EB6", "#B23A72", 1.5)
    c.circle((96, 38), 3.5, "#FFE14D")


def banana_hand(c, m):
    c.poly([(86, 88), (93, 84), (101, 90), (104, 102), (100, 114), (95, 113), (98, 102), (94, 92)],
           "#FFE14D", "#8F6E00", 2)
    c.line((88, 87), (86, 84), 3, "#6B4F00")


def pith_helmet(c, m):
    c.ellipse((64, 28), 34, 7, "#D9C48A", "#6B5A2A", 2.5)
    c.poly(arc_pts((64, 28), 24, 22, 180, 360, 12), ("lin", (0, 6), "#F2E6BC", (0, 28), "#D9C48A"), "#6B5A2A", 2.5)
    c.rect(40, 22, 48, 6, 0, "#3E8E3A")
    c.circle((64, 6), 3, "#D9C48A", "#6B5A2A", 1.5)


def captain_hat(c, m):
    c.ellipse((64, 24), 30, 6.5, "#1E2230", "#000000", 2)
    c.rect(42, 4, 44, 20, 7, "#FFFFFF", "#3A3F55", 2.5)
    c.rect(42, 17, 44, 6, 0, "#1E3A8A")
    c.circle((64, 12), 5, GOLD, GOLD_D, 1.5)


def sailor_shirt(c, m):
    for y in (84, 92, 108, 116):
        hw = 27 * math.sqrt(max(0.0, 1 - ((y - 98) / 25.0) ** 2)) - 2
        c.line((64 - hw, y), (64 + hw, y), 3.5, "#FFFFFF")
    c.poly([(50, 76), (78, 76), (64, 90)], "#E23B3B", "#7A1212", 2)


def bandana(c, m):
    c.poly([(33, 42), (38, 26), (52, 18), (64, 16), (76, 18), (90, 26), (95, 42)], "#263C9C", "#0E1A4F", 2.5)
    for p in ((48, 28), (64, 22), (80, 28), (56, 36), (72, 36)):
        c.circle(p, 2.5, "#FFFFFF")
    c.poly([(33, 40), (20, 34), (22, 48)], "#263C9C", "#0E1A4F", 2)
    c.circle((99, 64), 4, None, GOLD, 2.5)


def snorkel(c, m):
    c.line((40, 46), (28, 50), 3, "#FF7A00")
    c.line((88, 46), (100, 50), 3, "#FF7A00")
    c.rect(40, 37, 48, 20, 9, "#A8E6FF99", "#FF7A00", 3)
    c.pline([(94, 50), (104, 44), (104, 8)], 5, "#FF7A00")
    c.circle((104, 8), 4, "#FFD23F", "#8F4A00", 1.5)


def starfish(c, m):
    c.poly(star_pts((76, 20), 13, 6, rot=-80), "#FF8A5B", "#A8401F", 2)
    for i in range(7):
        a = math.radians(35 + i * 110 / 6)
        c.circle((64 + 20 * math.cos(a), 66 + 14 * math.sin(a)), 2.8, "#FFFFFF", "#8C8C9C", 1)


def sailor_hat(c, m):
    c.rect(46, 8, 36, 14, 7, "#FFFFFF", "#6B7A90", 2)
    c.rect(44, 17, 40, 6, 3, "#2E5FB8")
    c.ellipse((64, 24), 25, 5.5, "#FFFFFF", "#6B7A90", 2)


def bicorne(c, m):
    c.poly([(26, 28), (40, 14), (64, 4), (88, 14), (102, 28), (64, 22)], "#1B2A5C", GOLD, 2.5)
    c.circle((64, 13), 4.5, "#E23B3B", GOLD, 2)


def epaulettes(c, m):
    for x in (36, 92):
        c.ellipse((x, 80), 10, 4.5, GOLD, GOLD_D, 1.5)
        for dx in (-6, -2, 2, 6):
            c.line((x + dx, 84), (x + dx, 89), 1.5, GOLD)


def cloud_puff(c, m):
    for p, r in (((50, 23), 9), ((78, 23), 9), ((64, 15), 12)):
        c.circle(p, r, "#FFFFFF", "#7E9CC6", 2)
    c.ellipse((64, 24), 18, 6, "#FFFFFF")


def aviator_cap(c, m):
    pts = arc_pts((64, 50), 31.5, 31.5, 180, 360, 14)
    c.poly(pts + [(95.5, 40), (32.5, 40)], "#6B4226", "#2E1A0C", 2.5)


def aviator_goggles(c, m):
    c.line((45, 30), (83, 30), 4, "#3A2412")
    c.circle((53, 30), 7, "#9FD8FF", "#3A2412", 3)
    c.circle((75, 30), 7, "#9FD8FF", "#3A2412", 3)


def scarf_white(c, m):
    c.poly([(80, 80), (104, 88), (100, 96), (80, 88)], "#FFFFFF", "#8C8C9C", 2)
    c.rect(44, 76, 40, 10, 5, "#FFFFFF", "#8C8C9C", 2)


def berry_wreath(c, m):
    for i in range(9):
        a = math.radians(195 + i * 150 / 8)
        p = (64 + 30 * math.cos(a), 50 + 30 * math.sin(a))
        if i % 2:
            c.ellipse(p, 5, 3, "#3E8E3A", "#1D4F1C", 1.2)
        else:
            c.circle(p, 4.5, "#4159C8", "#1A245E", 1.5)


def beret_feather(c, m):
    c.poly([(74, 22), (90, 8), (108, 2), (100, 12), (80, 24)], "#FFF8E8", "#8C8070", 1.5)
    c.line((78, 22), (104, 4), 1.5, "#8C8070")
    c.ellipse((58, 22), 24, 9, "#8E2A3A", "#3E0E18", 2)
    c.circle((58, 13), 3, "#8E2A3A")


def saffron_scarf(c, m):
    c.poly([(80, 80), (106, 92), (112, 108), (98, 98), (82, 90)], "#FF9F1C", "#A35A00", 2)
    c.rect(44, 76, 40, 10, 5, "#FF9F1C", "#A35A00", 2)


def crocus(c, m):
    c.poly([(30, 40), (24, 26), (30, 30), (33, 22), (36, 30), (42, 26), (36, 40)], "#9B59D0", "#4B1F75", 1.5)
    c.circle((33, 36), 2.5, "#FF9F1C")


def crown(c, m):
    c.poly([(40, 25), (38, 6), (50, 15), (57, 1), (64, 13), (71, 1), (78, 15), (90, 6), (88, 25)],
           ("lin", (0, 2), "#FFF3A0", (0, 25), "#E0A300"), GOLD_D, 2.5)
    c.circle((64, 20), 3.5, "#E0263C", "#6A0A16", 1)
    c.circle((50, 21), 2.5, "#2E7BD6")
    c.circle((78, 21), 2.5, "#2E7BD6")


def royal_cape(color, trim):
    def f(c, m):
        c.poly([(34, 76), (94, 76), (112, 124), (16, 124)], color, dark(color, 0.5), 2.5)
        c.ellipse((64, 78), 27, 6, trim, "#555555", 1.5)
    return f


def ermine_dots(c, m):
    for x in (48, 60, 72, 84):
        c.circle((x, 78), 1.5, INK)


def comet_hair(c, m):
    c.poly([(52, 26), (30, 12), (4, 10), (30, 4), (56, 10), (76, 18), (78, 26)],
           ("lin", (4, 8), "#FFF6B000", (70, 20), "#FFB020"), None)
    c.poly(star_pts((64, 16), 9, 4), "#FFFFFF", "#E08A00", 1.5)


def crater_spots(c, m):
    d = dark(m["fur"], 0.25)
    for p, r in (((80, 36), 5), ((46, 30), 3.5), ((84, 106), 4.5), ((44, 90), 3), ((52, 112), 2.5)):
        c.circle(p, r, d, dark(m["fur"], 0.5), 1.5)


def pebble_rock(c, m):
    c.poly([(84, 112), (90, 104), (100, 104), (106, 112), (100, 120), (88, 120)], "#B5B0A8", "#4E4A44", 2)


def ring_back(c, m):
    c.ellipse((64, 42), 46, 11, None, "#C8901A", 7)
    c.ellipse((64, 42), 46, 11, None, "#FFD36B", 4)


def ring_front(c, m):
    pts = arc_pts((64, 42), 46, 11, 0, 180, 14)
    c.pline(pts, 7, "#C8901A")
    c.pline(pts, 4, "#FFD36B")
    c.circle((108, 16), 6, "#C9CCD6", "#5A5E6E", 1.5)


def antenna(c, m):
    c.pline(arc_pts((64, 50), 31, 31, 205, 335, 10), 4, "#4A5563")
    c.line((50, 23), (40, 5), 3, "#4A5563")
    c.line((78, 23), (88, 5), 3, "#4A5563")
    c.circle((40, 6), 5, "#7CFF6B", "#1E6B14", 1.5)
    c.circle((88, 6), 5, "#7CFF6B", "#1E6B14", 1.5)


def nova_burst(c, m):
    c.circle((64, 16), 16, ("rad", (64, 16), 16, "#FFF7C0CC", "#FFF7C000"))
    c.poly(star_pts((64, 16), 14, 6, 8), ("rad", (64, 16), 14, "#FFFFFF", "#FFC53A"), "#C77A00", 1.5)


def cheek_sparks(c, m):
    for x in (44, 84):
        c.poly(star_pts((x, 60), 4.5, 1.8, 4), "#FFFFFF")


def helmet(c, m):
    c.circle((64, 50), 45, "#BFE6FF22", "#E8EEF5", 5)
    c.circle((64, 50), 45, None, "#6A7480", 1.5)
    c.ellipse((44, 32), 7, 12, "#FFFFFF99")
    c.circle((100, 30), 4, "#E23B3B", "#6A1010", 1.5)


def suit_collar(c, m):
    c.ellipse((64, 86), 30, 7, "#E4E9F0", "#6A7480", 2)


def bulb(c, m):
    c.line((64, 21), (64, 10), 3, "#5A6270")
    c.circle((64, 8), 13, ("rad", (64, 8), 13, "#FFFDE0CC", "#FFF17600"))
    c.circle((64, 8), 6.5, ("rad", (62, 6), 7, "#FFFFFF", "#FFE94A"), "#B59A00", 1.5)


def miner_helmet(c, m):
    pts = arc_pts((64, 48), 33, 30, 180, 360, 14)
    c.poly(pts, ("lin", (0, 18), "#FFE36B", (0, 48), "#E0A800"), "#6B4E00", 2.5)
    c.rect(27, 44, 74, 7, 3.5, "#D99A00", "#6B4E00", 2)
    c.circle((64, 28), 7.5, "#FFFBE0", "#55575E", 2.5)
    c.circle((64, 28), 4, "#FFFFFF")


def bubbles(c, m):
    for p, r in (((44, 14), 6), ((58, 5), 4), ((76, 10), 7), ((92, 6), 4), ((106, 72), 5), ((22, 78), 4)):
        c.circle(p, r, "#E0F7FF66", "#3FB8E8", 2)
        c.circle((p[0] - r * 0.35, p[1] - r * 0.35), r * 0.25, "#FFFFFF")


def wings(c, m):
    for sgn in (-1, 1):
        pts = [(64 + sgn * x, y) for x, y in ((22, 82), (50, 66), (60, 74), (58, 86), (50, 96), (28, 100))]
        c.poly(pts, "#FFFFFF", "#A8B4C8", 2)
        c.pline([(64 + sgn * 30, 84), (64 + sgn * 50, 78)], 1.5, "#A8B4C8")


def halo(c, m):
    c.ellipse((64, 10), 20, 6, None, "#FFF3B088", 9)
    c.ellipse((64, 10), 20, 6, None, "#FFC928", 4)


def jetpack(c, m):
    for x in (20, 92):
        c.poly([(x + 3, 108), (x + 8, 126), (x + 13, 108)], ("lin", (0, 108), "#FFE14D", (0, 126), "#FF5A1F"))
        c.rect(x, 68, 16, 40, 7, ("lin", (x, 0), "#E8EDF2", (x + 16, 0), "#8E9AA8"), "#3A4450", 2.5)
        c.rect(x, 74, 16, 4, 0, "#E23B3B")


def straps(c, m):
    c.line((46, 80), (52, 116), 4, "#3A4450")
    c.line((82, 80), (76, 116), 4, "#3A4450")


def rye_goggles(c, m):
    c.line((40, 30), (88, 30), 4, "#3A4450")
    c.rect(47, 24, 34, 12, 6, "#7FE3FF", "#3A4450", 2.5)


def general_cap(c, m):
    c.poly([(34, 24), (38, 6), (90, 6), (94, 24)], "#4B5A2A", "#1E2610", 2.5)
    c.rect(36, 17, 56, 7, 0, "#2A3316")
    c.ellipse((64, 26), 28, 5.5, "#15180E", "#000000", 1.5)
    c.poly(star_pts((64, 12), 6, 2.6), GOLD, GOLD_D, 1)


def medals(c, m):
    for x, col in ((44, "#E23B3B"), (53, "#2E7BD6")):
        c.rect(x - 3, 78, 6, 7, 0, col)
        c.circle((x, 89), 4, GOLD, GOLD_D, 1.5)


def wizard_hat(c, m):
    c.poly([(38, 26), (72, 0), (92, 26)], ("lin", (40, 0), "#2A2C80", (90, 26), "#101240"), "#FFD23F", 2)
    c.ellipse((64, 25), 30, 5.5, "#101240", "#FFD23F", 2)
    c.poly(star_pts((66, 14), 4.5, 2), "#FFE066")
    c.poly(star_pts((78, 20), 3, 1.3), "#FFE066")
    c.circle((72, 1.5), 3, "#FFE066")


def beams(c, m):
    c.poly([(58, 24), (30, 0), (44, 0), (62, 22)], ("lin", (60, 24), "#CFFFFFDD", (36, 0), "#CFFFFF00"))
    c.poly([(70, 24), (98, 0), (84, 0), (66, 22)], ("lin", (68, 24), "#CFFFFFDD", (92, 0), "#CFFFFF00"))


def visor(c, m):
    c.rect(39, 38, 50, 15, 7.5, "#2EF0FFAA", "#0B3B4A", 2.5)
    c.line((46, 42), (58, 42), 2, "#FFFFFFCC")


def star_spots(c, m):
    for p, r in (((84, 38), 5), ((44, 32), 4), ((86, 108), 5), ((42, 110), 4), ((40, 70), 3)):
        c.poly(star_pts(p, r, r * 0.45), "#FFF6C0", "#B08A20", 1)
    c.poly(star_pts((82, 22), 9, 4), GOLD, GOLD_D, 1.5)


def headphones(c, m):
    c.pline(arc_pts((64, 50), 35, 35, 190, 350, 12), 5, "#2D2D3A")
    for x in (29, 99):
        c.ellipse((x, 52), 8, 11, "#FF4FA3", "#2D2D3A", 2.5)


def aurora_arcs(c, m):
    for r, col in ((40, "#7CFFB2"), (35, "#4FD8FF"), (30, "#B07CFF")):
        c.pline(arc_pts((64, 44), r, r * 0.9, 205, 335, 12), 4, col)


def star_crown(c, m):
    c.rect(42, 18, 44, 8, 3, GOLD, GOLD_D, 2)
    c.poly(star_pts((64, 11), 12, 5.2), ("rad", (64, 10), 12, "#FFFFFF", "#FFC928"), GOLD_D, 2)
    c.poly(star_pts((46, 15), 5.5, 2.4), "#FFE066", GOLD_D, 1)
    c.poly(star_pts((82, 15), 5.5, 2.4), "#FFE066", GOLD_D, 1)


def cosmic_cape(c, m):
    royal_cape("#2B2F8C", "#FFE9A8")(c, m)
    for p in ((24, 112), (104, 112), (30, 96), (98, 96)):
        c.poly(star_pts(p, 4, 1.7), "#FFE066")


# ---- the catalogue -------------------------------------------------------------------------
# order: (fur, {layer: [accessory functions]}, options)
A = {
    1: ("#D9A86C", {"head": [tuft]}),
    2: ("#A6CF5E", {"head": [sprout]}),
    3: ("#9B5E34", {"head": [headband]}),
    4: ("#9A9AAE", {"head": [flower]}),
    5: ("#F39A2C", {"body": [banana_hand], "head": [pith_helmet]}),
    6: ("#5A3920", {"head": [captain_hat]}),
    7: ("#7DB8EA", {"body": [sailor_shirt]}),
    8: ("#B4493A", {"head": [bandana]}),
    9: ("#EBCB3B", {"head": [snorkel]}),
    10: ("#E4DED3", {"body": [starfish], "head": []}),
    11: ("#5CC8B0", {"head": [sailor_hat]}),
    12: ("#8E4B63", {"body": [epaulettes], "head": [bicorne]}),
    13: ("#CFE0F7", {"head": [cloud_puff]}),
    14: ("#D9383A", {"body": [scarf_white], "cap": [aviator_cap], "head": [aviator_goggles]}),
    15: ("#3F8F6B", {"head": [berry_wreath]}),
    16: ("#3D58A8", {"head": [beret_feather]}),
    17: ("#E0559A", {"body": [saffron_scarf], "head": [crocus]}),
    18: ("#5B2C83", {"back": [royal_cape("#C0202E", "#FFFFFF")], "body": [ermine_dots], "head": [crown]}),
    19: ("#2F9BE8", {"head": [comet_hair]}),
    20: ("#8F877C", {"body": [crater_spots, pebble_rock]}),
    21: ("#E57B5A", {"headback": [ring_back], "head": [ring_front]}),
    22: ("#C9B38A", {"head": [antenna]}),
    23: ("#FFF0A0", {"headback": [nova_burst], "head": [cheek_sparks]}),
    24: ("#6D8F33", {"body": [suit_collar], "head": [helmet]}),
    25: ("#7FE8F0", {"head": [bulb]}),
    26: ("#6B6F80", {"cap": [], "head": [miner_helmet]}),
    27: ("#F7A8D8", {"head": [bubbles]}),
    28: ("#FDE9C9", {"back": [wings], "head": [halo]}),
    29: ("#C1783A", {"back": [jetpack], "body": [straps], "head": [rye_goggles]}),
    30: ("#F2647E", {"body": [medals], "head": [general_cap]}),
    31: ("#6A5ACD", {"head": [wizard_hat]}),
    32: ("#1E6B8F", {"headback": [beams], "head": [visor]}),
    33: ("#9FA8FF", {"body": [], "head": [star_spots]}),
    34: ("#B04FC0", {"head": [headphones]}),
    35: ("#52D6A0", {"headback": [aurora_arcs]}),
    36: ("#E9B949", {"back": [cosmic_cape], "head": [star_crown]}),
}
# Fur drawn with a gradient of its own (the nebula and the aurora).
FUR_PAINT = {
    34: ("rad", (56, 40), 40, "#FF8AD8", "#5A2A8A"),
    35: ("lin", (40, 20), "#8CFFB8", (90, 80), "#2FA8D8"),
}
FUR_BODY_PAINT = {
    34: ("rad", (56, 90), 34, "#FF8AD8", "#5A2A8A"),
    35: ("lin", (40, 74), "#8CFFB8", (90, 124), "#2FA8D8"),
}


def head(c, order, m):
    """The head with its ears, face and head accessories, in the canvas's current mapping."""
    fur, acc = A[order]
    ol = m["ol"]

    def layer(name):
        for f in acc.get(name, []):
            f(c, m)

    layer("headback")
    for x in (31, 97):
        c.circle((x, 52), 12, fur, ol, 3)
        c.circle((x, 52), 7, SKIN)
    paint = FUR_PAINT.get(order, ("rad", (54, 38), 40, light(fur, 0.35), fur))
    c.circle((64, 50), 30, paint, ol, 3)
    layer("cap")
    c.circle((54, 47), 11.5, SKIN)
    c.circle((74, 47), 11.5, SKIN)
    c.ellipse((64, 62), 19, 13, SKIN)
    for x in (55, 73):
        c.circle((x, 47), 4.5, INK)
        c.circle((x + 1.5, 45.3), 1.6, "#FFFFFF")
    c.circle((61, 58), 1.6, INK)
    c.circle((67, 58), 1.6, INK)
    c.pline([(57, 64), (64, 68.5), (71, 64)], 2.2, INK)
    layer("head")


def monkey(order, k=1.0):
    fur, acc = A[order]
    special = order % 6 == 0
    room = (order - 1) // 6
    place = (order - 1) % 6
    m = {"fur": fur, "ol": dark(fur, 0.6), "special": special}
    ol = m["ol"]
    c = Canvas(k)
    c.origin = FOOT
    c.s = 0.8 + 0.04 * place  # bigger with every order of the room

    def layer(name):
        for f in acc.get(name, []):
            f(c, m)

    if special:
        c.circle((64, 72), 58, ("rad", (64, 72), 58, "#FFE36699", "#FFE36600"))
    layer("back")
    # tail
    c.pline([(86, 106), (104, 104), (114, 90), (110, 76), (100, 74), (98, 82)], 7, ol)
    c.pline([(86, 106), (104, 104), (114, 90), (110, 76), (100, 74), (98, 82)], 3.5, fur)
    # feet and body
    for x in (50, 78):
        c.ellipse((x, 121), 13, 6, SKIN, ol, 2.5)
    body = FUR_BODY_PAINT.get(order, ("rad", (56, 88), 34, light(fur, 0.35), fur))
    c.ellipse((64, 98), 27, 25, body, ol, 3)
    c.ellipse((64, 101), 18, 17, SKIN)
    for x in (38, 90):
        c.ellipse((x, 98), 8, 15, fur, ol, 2.5)
        c.circle((x, 111), 6, SKIN, ol, 2)
    layer("body")
    head(c, order, m)
    # badge: the same size at every order so that the number reads on the smallest monkey
    c.s = 1.0
    bx, by = 64, FOOT[1] - (FOOT[1] - 101) * (0.8 + 0.04 * place)
    digits = str(order)
    size = 17 if len(digits) == 1 else 15
    if special:
        c.poly(star_pts((bx, by), 20, 14.5, 8, -90), "#FFF3A0", GOLD_D, 2)
        c.circle((bx, by), 13.5, ("rad", (bx - 4, by - 4), 16, "#FFF6C8", "#F0B020"), GOLD_D, 2.5)
    else:
        c.circle((bx, by), 13.5, "#FFFFFF", ROOM_RING[room], 3.5)
    c.text(digits, bx - 14, by - 12, 28, 24, size, "#1A1A2E")
    return c.shapes


def portrait(order, k=1.0):
    """The head on a round token in the room's colour (gold for the room's special), the same
    size at every order so the small pictures of rows and books read alike."""
    fur, _ = A[order]
    special = order % 6 == 0
    ring = GOLD if special else ROOM_RING[(order - 1) // 6]
    m = {"fur": fur, "ol": dark(fur, 0.6), "special": special}
    c = Canvas(k)
    c.circle((64, 64), 58, ("rad", (52, 48), 72, light(ring, 0.8), light(ring, 0.35)), dark(ring, 0.3), 5)
    c.origin = (64, 50)
    c.s = 1.15
    c.shift = (0, 22)
    head(c, order, m)
    return c.shapes


def main():
    out = []
    for o in range(1, 37):
        out.append(write("monkey_%02d" % o, 128, 128, monkey(o), [0.5, 0], 90))
        out.append(write("monkey_%02d_hd" % o, 256, 256, monkey(o, 2.0), [0.5, 0], 180))
        out.append(write("monkey_%02d_portrait" % o, 128, 128, portrait(o), None, 128))
        out.append(write("monkey_%02d_portrait_hd" % o, 256, 256, portrait(o, 2.0), None, 256))
    return out


if __name__ == "__main__":
    print("\n".join(main()))
