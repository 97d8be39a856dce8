"""Room backdrops: 720 x 1280 (9 x 16 units at 80 px a unit), wall band at the top, a floor
clear of props where monkeys walk, a ledge under the bottom HUD. Monkeys' feet stay in the
rooms' floor box (x 104..616, y 340..1020; kFloorWidth and kFloorHeight in
src/scenes/rooms_builder.hpp), and a monkey is drawn 114 px wide over its feet: keep the side
walls outside x 47..673 at the box's back edge (they reach 46 px in at FLOOR_TOP)."""
from common import *

W, H = 720, 1280
GOLD_D = "#8A5A00"
FLOOR_TOP, FLOOR_BOT = 322, 1090


def base(c, t):
    c.rect(0, 0, W, H, 0, ("lin", (0, 0), t["wall"][0], (0, FLOOR_TOP), t["wall"][1]))
    t.get("wall_deco", lambda c: None)(c)
    # side walls
    c.poly([(0, FLOOR_TOP - 20), (46, FLOOR_TOP), (0, FLOOR_BOT)], alpha("#000000", 0.18))
    c.poly([(W, FLOOR_TOP - 20), (W - 46, FLOOR_TOP), (W, FLOOR_BOT)], alpha("#000000", 0.18))
    # floor
    c.poly([(46, FLOOR_TOP), (W - 46, FLOOR_TOP), (W, FLOOR_BOT), (0, FLOOR_BOT)],
           ("lin", (0, FLOOR_TOP), t["floor"][0], (0, FLOOR_BOT), t["floor"][1]))
    t.get("floor_deco", lambda c: None)(c)
    # skirting where wall meets floor
    c.rect(0, FLOOR_TOP - 14, W, 16, 0, t["skirt"], dark(t["skirt"], 0.45), 3)
    # front ledge under the bottom HUD
    c.rect(0, FLOOR_BOT, W, H - FLOOR_BOT, 0,
           ("lin", (0, FLOOR_BOT), t["ledge"][0], (0, H), t["ledge"][1]))
    c.line((0, FLOOR_BOT + 2), (W, FLOOR_BOT + 2), 6, light(t["ledge"][0], 0.3))
    t.get("front_deco", lambda c: None)(c)


def planks(c, color, n=8, seams=True):
    for i in range(1, n):
        xt = 46 + (W - 92) * i / n
        xb = W * i / n
        c.line((xt, FLOOR_TOP), (xb, FLOOR_BOT), 3, color)
    if seams:
        for y in (470, 680, 920):
            c.line((0, y), (W, y), 2, alpha(color, 0.5))


def grid(c, color, n=6, rows=(430, 560, 710, 880)):
    for i in range(1, n):
        c.line((46 + (W - 92) * i / n, FLOOR_TOP), (W * i / n, FLOOR_BOT), 3, color)
    for y in rows:
        c.line((0, y), (W, y), 3, color)


def rug(c, fill, stroke, inner=None):
    c.ellipse((360, 700), 270, 200, fill, stroke, 10)
    if inner:
        c.ellipse((360, 700), 226, 162, None, inner, 6)


def window(c, x, y, w, h, sky, frame, radius=18, bars=True):
    c.rect(x, y, w, h, radius, sky, frame, 12)
    if bars:
        c.line((x + w / 2, y + 6), (x + w / 2, y + h - 6), 8, frame)
        c.line((x + 6, y + h / 2), (x + w - 6, y + h / 2), 8, frame)


# ---- galaxy one ------------------------------------------------------------------------------
def jungle_wall(c):
    for x in (30, 96, 624, 690):
        c.rect(x - 12, 0, 24, FLOOR_TOP, 10, ("lin", (x - 12, 0), "#D6EA8A", (x + 12, 0), "#8DB04A"), "#5A7A2A", 3)
        for y in (80, 170, 260):
            c.line((x - 12, y), (x + 12, y), 4, "#5A7A2A")
    c.rect(220, 130, 280, 180, 24, ("lin", (0, 130), "#8ED8FF", (0, 310), "#E4FFE8"), None)
    c.circle((430, 180), 28, "#FFF07A")
    for x0 in (270, 330):
        c.line((x0, 310), (x0 + 14, 220), 10, "#8A5A2A")
    c.poly([(284, 222), (236, 236), (262, 212), (300, 200), (330, 226), (316, 232)], "#3E9B3E")
    c.poly([(344, 222), (390, 246), (376, 214), (340, 204), (316, 220)], "#55B84A")
    c.rect(220, 280, 280, 30, 0, "#5FAE4A")
    window(c, 220, 130, 280, 180, None, "#8A5A2A", 24)
    for x, n in ((160, 5), (560, 4)):
        pts = [(x + (12 if i % 2 else -12), 20 + i * 40) for i in range(n + 1)]
        c.pline(pts, 5, "#3D7A2A")
        for p in pts[1:]:
            c.ellipse(p, 12, 7, "#5DBB3A", "#2E6B1E", 2)


def jungle_front(c):
    for sgn, x in ((1, 0), (-1, W)):
        for dx, dy, col in ((10, -30, "#3E9B3E"), (40, 0, "#5DBB3A"), (0, 20, "#2E7D32")):
            c.poly([(x, FLOOR_BOT + 40), (x + sgn * dx, FLOOR_BOT + dy - 30), (x + sgn * (dx + 40), FLOOR_BOT + dy - 60),
                    (x + sgn * (dx + 24), FLOOR_BOT + dy)], col, "#1E4F1E", 2)


JUNGLE = {
    "wall": ("#9CCF72", "#5E9C48"), "floor": ("#E2B274", "#B97E42"), "skirt": "#8A5A2A",
    "ledge": ("#6B4A2A", "#3E2A16"), "wall_deco": jungle_wall, "front_deco": jungle_front,
    "floor_deco": lambda c: (planks(c, "#A06A36"), rug(c, "#EAD58A", "#B89A3A", "#7FB04F")),
}


def sea_wall(c):
    for y in (60, 120, 180):
        c.pline([(x, y + (10 if (x // 60) % 2 else -10)) for x in range(0, W + 60, 60)], 4, alpha("#FFFFFF", 0.35))
    for cx in (190, 530):
        c.circle((cx, 240), 64, ("lin", (0, 176), "#7FD6FF", (0, 304), "#1E6FB0"), "#D4A53A", 14)
        c.circle((cx, 240), 64, None, "#7A5A14", 3)
        for i in range(8):
            a = math.radians(i * 45)
            c.circle((cx + 64 * math.cos(a), 240 + 64 * math.sin(a)), 3.5, "#FFE9A0")
    c.ellipse((172, 252), 18, 10, "#FF9F1C")
    c.poly([(190, 252), (204, 240), (204, 264)], "#FF9F1C")
    c.ellipse((548, 226), 14, 8, "#FFE14D")
    c.poly([(534, 226), (522, 216), (522, 236)], "#FFE14D")
    c.circle((360, 236), 42, None, "#FFFFFF", 22)
    for a0 in (0, 90, 180, 270):
        c.pline(arc_pts((360, 236), 42, 42, a0 + 20, a0 + 70, 6), 22, "#E23B3B")
    c.circle((360, 236), 42, None, "#7A1212", 2)


def sea_floor(c):
    planks(c, "#A88250")
    rug(c, "#F4E6C8", "#B08A50", "#2F6FB5")
    c.circle((360, 700), 70, None, alpha("#2F6FB5", 0.5), 8)
    c.line((360, 640), (360, 760), 10, alpha("#2F6FB5", 0.5))
    c.pline(arc_pts((360, 700), 50, 50, 20, 160, 8), 10, alpha("#2F6FB5", 0.5))


def sea_front(c):
    c.pline([(x, FLOOR_BOT + 40 + (8 if (x // 40) % 2 else -8)) for x in range(0, W + 40, 40)], 8, "#C8A46A")
    c.rect(600, FLOOR_BOT - 40, 100, 70, 10, "#8A5A2A", "#3E2A16", 4)
    c.rect(600, FLOOR_BOT - 40, 100, 22, 10, "#A8733A", "#3E2A16", 4)
    c.rect(642, FLOOR_BOT - 24, 16, 18, 3, "#FFCF3A", "#8A5A00", 2)


SEA = {
    "wall": ("#7CC2EC", "#3F86C2"), "floor": ("#EACB98", "#C9A46A"), "skirt": "#2F5F8F",
    "ledge": ("#2A4A6B", "#142638"), "wall_deco": sea_wall, "floor_deco": sea_floor,
    "front_deco": sea_front,
}


def palace_wall(c):
    for x in (50, 670):
        c.rect(x - 24, 0, 48, FLOOR_TOP, 0, ("lin", (x - 24, 0), "#FFE9A0", (x + 24, 0), "#C9961E"), "#8A5A00", 3)
        c.rect(x - 32, FLOOR_TOP - 40, 64, 28, 4, "#E8B83A", "#8A5A00", 3)
    c.poly([(250, 312)] + arc_pts((360, 190), 110, 110, 180, 360, 16) + [(470, 312)],
           ("lin", (0, 80), "#FFD6F0", (0, 312), "#A9D8FF"), "#E8B83A", 14)
    for p, r in (((300, 250), 26), ((335, 240), 32), ((372, 252), 24), ((420, 170), 18), ((445, 176), 22)):
        c.circle(p, r, "#FFFFFF")
    c.line((360, 90), (360, 312), 8, "#E8B83A")
    for sgn in (-1, 1):
        x = 360 + sgn * 132
        c.poly([(x - 26 * sgn, 60), (x + 40 * sgn, 60), (x + 30 * sgn, 318), (x - 6 * sgn, 318)], "#C0202E", "#6A0A16", 3)
    c.rect(200, 52, 320, 18, 9, "#E8B83A", "#8A5A00", 3)


def palace_floor(c):
    for i in range(-6, 7):
        c.line((360 + i * 120 - 300, FLOOR_TOP), (360 + i * 120 + 300, FLOOR_BOT), 3, alpha("#9A7FDA", 0.45))
        c.line((360 + i * 120 + 300, FLOOR_TOP), (360 + i * 120 - 300, FLOOR_BOT), 3, alpha("#9A7FDA", 0.45))
    c.rect(110, 520, 500, 360, 40, "#C23B4B", "#F2C14E", 10)
    c.rect(140, 550, 440, 300, 28, None, "#F2C14E", 4)


def palace_front(c):
    for x in (40, 680):
        c.rect(x - 34, FLOOR_BOT - 60, 68, 90, 8, ("lin", (x - 34, 0), "#FFFFFF", (x + 34, 0), "#C9B8E8"), "#7D5FC0", 3)
        c.circle((x, FLOOR_BOT - 78), 22, "#F2C14E", "#8A5A00", 3)


PALACE = {
    "wall": ("#D6C4F6", "#9A7FDA"), "floor": ("#F6EEFF", "#D6C4F0"), "skirt": "#E8B83A",
    "ledge": ("#5E3F9E", "#2E1A5A"), "wall_deco": palace_wall, "floor_deco": palace_floor,
    "front_deco": palace_front,
}


# ---- galaxy two ------------------------------------------------------------------------------
def moon_wall(c):
    for x in range(120, W, 120):
        c.line((x, 0), (x, FLOOR_TOP), 4, "#202A3E")
    for x in range(120, W, 120):
        for y in (30, 150, 280):
            c.circle((x - 12, y), 4, "#8A98B0")
            c.circle((x + 12, y), 4, "#8A98B0")
    c.circle((360, 220), 100, ("rad", (360, 220), 100, "#1C2B5A", "#060A20"), "#A8B4C8", 16)
    for p in ((300, 170), (420, 160), (330, 290), (440, 250), (290, 240), (380, 140), (410, 300)):
        c.circle(p, 3, "#FFFFFF")
    c.circle((395, 230), 44, ("rad", (380, 214), 50, "#7FD0FF", "#1E6FB0"))
    c.poly([(372, 206), (392, 198), (404, 214), (390, 230), (376, 224)], "#4CAF50")
    c.poly([(400, 244), (418, 238), (424, 256), (406, 262)], "#4CAF50")
    c.circle((318, 196), 18, "#C9CCD6", "#7A7E8E", 2)
    c.circle((360, 220), 100, None, "#4A5570", 3)
    for x in (80, 640):
        c.rect(x - 40, 170, 80, 60, 8, "#1E2A40", "#8A98B0", 3)
        c.rect(x - 28, 184, 24, 10, 3, "#7CFF6B")
        c.rect(x + 4, 184, 24, 10, 3, "#FF5A5A")
        c.rect(x - 28, 204, 56, 10, 3, "#FFC928")


def moon_floor(c):
    grid(c, alpha("#5A6478", 0.8))
    c.ellipse((360, 700), 250, 185, "#6E7888", "#FFC928", 12)
    c.ellipse((360, 700), 205, 150, None, "#2A3040", 6)
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        c.circle((360 + 250 * math.cos(a), 700 + 185 * math.sin(a)), 7, "#FFF3B0")


def moon_front(c):
    for i in range(0, 18):
        x = i * 44
        c.poly([(x, FLOOR_BOT), (x + 22, FLOOR_BOT), (x + 2, FLOOR_BOT + 30), (x - 20, FLOOR_BOT + 30)], "#FFC928")


MOON = {
    "wall": ("#4E6286", "#2C3A55"), "floor": ("#B4BDCB", "#848EA0"), "skirt": "#6A7690",
    "ledge": ("#26324A", "#10182A"), "wall_deco": moon_wall, "floor_deco": moon_floor,
    "front_deco": moon_front,
}


def crystal(c, x, y, h, col):
    c.poly([(x - h * 0.22, y), (x - h * 0.16, y - h * 0.75), (x, y - h), (x + h * 0.16, y - h * 0.75), (x + h * 0.22, y)],
           ("lin", (x - h * 0.2, 0), light(col, 0.5), (x + h * 0.2, 0), col), dark(col, 0.5), 3)
    c.line((x, y - h + 6), (x, y - 6), 2, alpha("#FFFFFF", 0.6))


def neon_wall(c):
    c.line((0, 120), (W, 120), 8, alpha("#FF4FD8", 0.8))
    c.line((0, 136), (W, 136), 4, alpha("#4FF0FF", 0.8))
    c.poly([(230, FLOOR_TOP - 14)] + arc_pts((360, 250), 130, 110, 180, 360, 16) + [(490, FLOOR_TOP - 14)],
           ("rad", (360, 260), 150, "#8A4FFF", "#1A0F40"), "#4FF0FF", 8)
    for p in ((300, 200), (410, 180), (350, 160), (440, 250)):
        c.poly(star_pts(p, 8, 3, 4), "#FFFFFF")
    for x, h, col in ((40, 150, "#4FF0FF"), (90, 100, "#FF4FD8"), (150, 70, "#B07CFF"),
                      (680, 160, "#FF4FD8"), (630, 110, "#4FF0FF"), (572, 70, "#7CFFB2")):
        crystal(c, x, FLOOR_TOP - 10, h, col)


def neon_floor(c):
    grid(c, alpha("#9DF6FF", 0.45), 8, (400, 500, 620, 760, 930))
    c.ellipse((360, 700), 260, 190, alpha("#FF4FD8", 0.12), "#FF4FD8", 6)
    c.ellipse((360, 700), 236, 170, None, "#4FF0FF", 4)


def neon_front(c):
    for x, h, col in ((30, 90, "#B07CFF"), (80, 60, "#4FF0FF"), (690, 100, "#FF4FD8"), (640, 56, "#7CFFB2")):
        crystal(c, x, FLOOR_BOT + 40, h, col)


NEON = {
    "wall": ("#4A2C86", "#1E5568"), "floor": ("#8678C8", "#5A509E"), "skirt": "#2A1A5A",
    "ledge": ("#241640", "#0E0820"), "wall_deco": neon_wall, "floor_deco": neon_floor,
    "front_deco": neon_front,
}


def cosmos_wall(c):
    for i in range(22):
        x = (i * 137) % W
        y = 20 + (i * 71) % 270
        if i % 3 == 0:
            c.poly(star_pts((x, y), 7, 2.5, 4), "#FFF6C0")
        else:
            c.circle((x, y), 2.5, "#FFFFFF")
    c.ellipse((360, 215), 190, 100, ("rad", (360, 215), 190, "#5A3AA0", "#120C30"), "#C9A23A", 12)
    for a0, col in ((0, "#FF9BE0"), (180, "#9BD8FF")):
        c.pline([(360 + r * math.cos(math.radians(a0 + r * 2.6)), 215 + r * 0.45 * math.sin(math.radians(a0 + r * 2.6)))
                 for r in range(6, 150, 8)], 8, alpha(col, 0.8))
    c.circle((360, 215), 16, ("rad", (360, 215), 18, "#FFFFFF", "#FFD6F0"))
    c.ellipse((360, 215), 190, 100, None, "#5A4010", 3)


def cosmos_floor(c):
    c.ellipse((360, 700), 275, 205, "#2C2470", "#F2C14E", 8)
    c.poly(star_pts((360, 700), 180, 40, 8), alpha("#F2C14E", 0.35))
    c.ellipse((360, 700), 240, 178, None, alpha("#F2C14E", 0.6), 3)
    for p in ((120, 420), (600, 430), (90, 1000), (630, 990), (360, 380)):
        c.poly(star_pts(p, 12, 4, 4), alpha("#FFF6C0", 0.6))


def cosmos_front(c):
    c.rect(640, FLOOR_BOT - 20, 26, 100, 6, "#6A5A9E", "#2A1F5A", 3)
    c.poly([(620, FLOOR_BOT - 10), (700, FLOOR_BOT - 66), (714, FLOOR_BOT - 42), (634, FLOOR_BOT + 14)], "#C9A23A", "#5A4010", 3)
    c.circle((708, FLOOR_BOT - 56), 13, "#9BD8FF", "#5A4010", 3)


COSMOS = {
    "wall": ("#1C1450", "#3A2377"), "floor": ("#6E5CB8", "#46388A"), "skirt": "#C9A23A",
    "ledge": ("#1C1450", "#0A0620"), "wall_deco": cosmos_wall, "floor_deco": cosmos_floor,
    "front_deco": cosmos_front,
}


# ---- final room: the trophy hall, three views -------------------------------------------------
def hall_floor(c):
    planks(c, "#B8863E", 10, False)
    c.poly([(280, FLOOR_TOP), (440, FLOOR_TOP), (560, FLOOR_BOT), (160, FLOOR_BOT)], "#C0202E", "#F2C14E", 6)
    c.line((360, FLOOR_TOP + 10), (360, FLOOR_BOT - 10), 4, alpha("#F2C14E", 0.5))


def pedestal(c, x, y, top):
    c.rect(x - 36, y - 70, 72, 70, 6, ("lin", (x - 36, 0), "#FFFFFF", (x + 36, 0), "#C8BFB0"), "#6A5A40", 3)
    c.rect(x - 44, y - 82, 88, 14, 4, "#E8DCC8", "#6A5A40", 3)
    top(c, x, y - 82)


def cup(c, x, y):
    c.rect(x - 10, y - 12, 20, 12, 2, GOLD_C, "#8A5A00", 2)
    c.poly([(x - 24, y - 58), (x + 24, y - 58), (x + 12, y - 26), (x - 12, y - 26)], GOLD_C, "#8A5A00", 2.5)
    c.rect(x - 4, y - 28, 8, 18, 0, GOLD_C, "#8A5A00", 2)
    c.ellipse((x - 26, y - 48), 8, 10, None, "#C9961E", 4)
    c.ellipse((x + 26, y - 48), 8, 10, None, "#C9961E", 4)


def starship(c, x, y):
    c.poly(star_pts((x, y - 34), 28, 12), GOLD_C, "#8A5A00", 2.5)


GOLD_C = ("lin", (0, 0), "#FFF3A0", (0, 60), "#E0A300")


def hall_wall_common(c):
    for x in (24, 696):
        c.rect(x - 20, 0, 40, FLOOR_TOP, 0, ("lin", (x - 20, 0), "#FFE9A0", (x + 20, 0), "#B8861E"), "#6A4A00", 3)
    c.rect(0, 40, W, 14, 0, "#E8B83A", "#6A4A00", 2)


def hall1_wall(c):
    hall_wall_common(c)
    c.poly([(240, FLOOR_TOP - 14)] + arc_pts((360, 200), 120, 120, 180, 360, 16) + [(480, FLOOR_TOP - 14)],
           ("rad", (360, 220), 160, "#5A3AA0", "#120C30"), "#E8B83A", 14)
    for p in ((300, 160), (420, 150), (330, 260), (400, 240), (360, 120)):
        c.poly(star_pts(p, 9, 3.5, 4), "#FFF6C0")
    c.circle((360, 200), 26, ("rad", (352, 192), 30, "#FFE080", "#E07A20"))
    for sgn in (-1, 1):
        x = 360 + sgn * 150
        c.poly([(x - 30 * sgn, 56), (x + 60 * sgn, 56), (x + 46 * sgn, FLOOR_TOP - 14), (x - 4 * sgn, FLOOR_TOP - 14)],
               ("lin", (x, 0), "#D0283A", (x + 60 * sgn, 0), "#7A0F1E"), "#4A0610", 3)


def hall2_wall(c):
    hall_wall_common(c)
    for y in (150, 290):
        c.rect(70, y, 580, 16, 4, "#8A5A2A", "#3E2A16", 3)
    for i, x in enumerate((140, 260, 380, 500, 600)):
        if i % 2:
            starship(c, x, 150)
        else:
            cup(c, x, 150)
    for i, x in enumerate((160, 300, 440, 580)):
        col = ("#1F6FD0", "#2F8F3A", "#7D3FD0", "#E0A300")[i]
        c.poly([(x - 34, 196), (x + 34, 196), (x + 34, 280), (x, 262), (x - 34, 280)], col, dark(col, 0.5), 3)
        c.poly(star_pts((x, 230), 14, 6), "#FFF6C0")


def hall3_wall(c):
    hall_wall_common(c)
    c.rect(200, 70, 320, 240, 30, ("lin", (0, 70), "#2A1F70", (0, 310), "#E0709A"), "#E8B83A", 14)
    c.poly([(360, 100), (384, 150), (384, 240), (336, 240), (336, 150)], "#F4F6FA", "#3A3F55", 3)
    c.circle((360, 170), 12, "#7FD0FF", "#3A3F55", 3)
    c.poly([(336, 200), (312, 248), (336, 240)], "#E23B3B", "#6A0A16", 2)
    c.poly([(384, 200), (408, 248), (384, 240)], "#E23B3B", "#6A0A16", 2)
    c.poly([(344, 244), (360, 300), (376, 244)], ("lin", (0, 244), "#FFE14D", (0, 300), "#FF5A1F00"))
    for p in ((240, 110), (480, 120), (260, 220), (470, 200)):
        c.poly(star_pts(p, 8, 3, 4), "#FFF6C0")
    for x in (110, 610):
        c.circle((x, 180), 48, ("rad", (x - 10, 170), 56, "#FFF3A0", "#C9961E"), "#6A4A00", 4)
        c.poly(star_pts((x, 180), 26, 11), "#FFFFFF")


def hall_front(c):
    pedestal(c, 60, FLOOR_BOT + 10, cup)
    pedestal(c, 660, FLOOR_BOT + 10, starship)


HALL = {"wall": ("#A82C42", "#5E1524"), "floor": ("#F0CC84", "#C99A4E"), "skirt": "#E8B83A",
        "ledge": ("#4A0F1C", "#20060C"), "floor_deco": hall_floor, "front_deco": hall_front}

ROOMS = {
    "room_01_1_bg": JUNGLE, "room_01_2_bg": SEA, "room_01_3_bg": PALACE,
    "room_02_1_bg": MOON, "room_02_2_bg": NEON, "room_02_3_bg": COSMOS,
    "final_room_bg_1": dict(HALL, wall_deco=hall1_wall),
    "final_room_bg_2": dict(HALL, wall_deco=hall2_wall),
    "final_room_bg_3": dict(HALL, wall_deco=hall3_wall),
}


def room(t, k):
    c = Canvas(k)
    base(c, t)
    return c.shapes


def main():
    out = []
    for name, t in ROOMS.items():
        out.append(write(name, W, H, room(t, 1.0), None, 80))
        # hd: the largest picture allowed, the same 9 x 16 units
        out.append(write(name + "_hd", 1152, 2048, room(t, 1.6), None, 128))
    return out


if __name__ == "__main__":
    print("\n".join(main()))
