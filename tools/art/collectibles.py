"""The final room's 36 collectibles: 100 x 100 pictures standing on their base (pivot near the
bottom), 90 px a unit, each its own shape and colours with a dark outline."""
from common import *

INK = "#24182E"
W = H = 100


def shadow(c, w=36):
    c.ellipse((50, 95), w, 4, alpha("#000000", 0.3))


def cabinet(c, body, screen, face):
    shadow(c, 30)
    c.rect(22, 8, 56, 86, 8, ("lin", (22, 0), light(body, 0.2), (78, 0), dark(body, 0.3)), INK, 3)
    c.rect(30, 18, 40, 30, 4, screen, INK, 2.5)
    face(c)
    c.rect(28, 58, 44, 12, 3, dark(body, 0.4), INK, 2)
    c.circle((40, 64), 4, "#FF4040", INK, 1.5)
    c.circle((58, 64), 4, "#40C0FF", INK, 1.5)
    c.rect(34, 76, 32, 6, 2, "#FFE27A", INK, 1.5)


def dog_face(c):
    c.circle((50, 34), 10, "#E0A060", INK, 1.5)
    c.ellipse((41, 26), 4, 7, "#7A4A20")
    c.ellipse((59, 26), 4, 7, "#7A4A20")
    c.circle((50, 37), 2.5, INK)


def dragon_face(c):
    c.poly([(38, 42), (50, 22), (62, 42)], "#B050E0", INK, 1.5)
    c.poly([(44, 26), (40, 18), (48, 23)], "#FFD040")
    c.poly([(56, 26), (60, 18), (52, 23)], "#FFD040")
    c.circle((50, 34), 2.5, "#FFFFFF")


def trophy(c, cup, emblem):
    shadow(c, 26)
    c.rect(30, 80, 40, 14, 3, ("lin", (0, 80), "#8A5A2A", (0, 94), "#4A2A10"), INK, 2.5)
    c.rect(44, 62, 12, 18, 2, dark(cup, 0.2), INK, 2)
    c.ellipse((26, 34), 9, 12, None, dark(cup, 0.2), 5)
    c.ellipse((74, 34), 9, 12, None, dark(cup, 0.2), 5)
    c.poly([(26, 14), (74, 14), (68, 50), (50, 64), (32, 50)],
           ("lin", (26, 0), light(cup, 0.35), (74, 0), dark(cup, 0.25)), INK, 3)
    emblem(c)


def frame(c, mat, picture):
    shadow(c, 32)
    c.rect(16, 66, 68, 26, 3, "#6A4A30", INK, 2)
    c.rect(14, 6, 72, 68, 4, ("lin", (0, 6), "#FFD75A", (0, 74), "#A8741A"), INK, 3)
    c.rect(22, 14, 56, 52, 2, mat, INK, 2)
    picture(c)


def pool(c, water, rim, things):
    shadow(c, 44)
    c.ellipse((50, 72), 46, 22, rim, INK, 3)
    c.ellipse((50, 70), 38, 15, water, INK, 2)
    things(c)


def draw(name):
    c = Canvas()
    if name == "arcade_dog":
        cabinet(c, "#3A7AE0", "#1A2A50", dog_face)
    elif name == "arcade_spiro":
        cabinet(c, "#7A30B0", "#200A30", dragon_face)
    elif name == "space_window":
        shadow(c, 34)
        c.circle((50, 48), 42, ("lin", (0, 6), "#D8D8E8", (0, 90), "#70708A"), INK, 3)
        c.circle((50, 48), 32, ("rad", (44, 40), 40, "#3A2A8A", "#0A0620"), INK, 2.5)
        for p, r in (((36, 36), 2.5), ((60, 30), 2), ((64, 58), 3), ((40, 62), 2)):
            c.circle(p, r, "#FFF6C0")
        c.circle((56, 48), 9, "#FF8A40", INK, 1.5)
        c.ellipse((56, 48), 16, 4, None, "#FFD080", 2)
    elif name == "paint_roller":
        shadow(c, 26)
        c.rect(46, 40, 8, 52, 3, "#303030", INK, 2)
        c.rect(16, 10, 68, 26, 8, ("lin", (0, 10), "#FF50C0", (0, 36), "#B0106A"), INK, 3)
        c.rect(44, 30, 12, 14, 2, "#A0A0A0", INK, 2)
        c.circle((24, 44), 5, "#FF50C0")
        c.circle((72, 50), 4, "#40E0A0")
    elif name == "ball_pit":
        def balls(c):
            for x, y, col in ((30, 66, "#FF4040"), (42, 72, "#40A0FF"), (55, 66, "#FFD040"),
                              (68, 72, "#40D060"), (48, 60, "#FF80C0"), (62, 58, "#A060FF"),
                              (36, 58, "#FF9020")):
                c.circle((x, y), 7, col, INK, 1.5)
        pool(c, "#FFFFFF", "#40C0E0", balls)
    elif name == "dance_machine":
        shadow(c, 40)
        c.rect(10, 56, 80, 36, 4, "#303048", INK, 3)
        for i, col in enumerate(("#FF4080", "#40C0FF", "#FFE040", "#60E060")):
            c.rect(16 + i * 18, 62, 14, 24, 3, col, INK, 1.5)
        c.rect(30, 8, 40, 50, 5, ("lin", (30, 0), "#FF60A0", (70, 0), "#A020A0"), INK, 3)
        c.rect(36, 14, 28, 18, 3, "#10101A", INK, 1.5)
        c.poly([(50, 16), (56, 24), (44, 24)], "#40FFC0")
    elif name == "llama":
        shadow(c, 26)
        c.rect(28, 50, 44, 26, 10, "#F0E0C0", INK, 3)
        for x in (32, 42, 58, 66):
            c.rect(x, 70, 6, 22, 2, "#E0D0B0", INK, 2)
        c.rect(56, 14, 14, 42, 6, "#F0E0C0", INK, 3)
        c.ellipse((58, 10), 4, 8, "#F0E0C0", INK, 2)
        c.ellipse((68, 10), 4, 8, "#F0E0C0", INK, 2)
        c.circle((66, 22), 2.5, INK)
        c.rect(30, 48, 40, 8, 3, "#FF50A0", INK, 1.5)
    elif name == "pizza_box":
        shadow(c, 38)
        c.rect(10, 62, 80, 28, 3, ("lin", (0, 62), "#E8C080", (0, 90), "#A8803A"), INK, 3)
        c.poly([(16, 60), (84, 60), (50, 8)], "#FFD060", INK, 3)
        c.poly([(22, 58), (78, 58), (50, 18)], "#FF7030")
        for p in ((44, 40), (56, 48), (40, 52), (58, 34)):
            c.circle(p, 4, "#B01818")
    elif name == "secret_map":
        shadow(c, 38)
        c.rect(14, 14, 72, 72, 3, "#F4E0B0", INK, 3)
        c.ellipse((14, 50), 6, 38, "#D8B878", INK, 2)
        c.ellipse((86, 50), 6, 38, "#D8B878", INK, 2)
        c.pline([(28, 70), (40, 56), (36, 44), (52, 36), (66, 30)], 3, "#B04030")
        c.line((62, 24), (72, 34), 4, "#D01010")
        c.line((72, 24), (62, 34), 4, "#D01010")
    elif name == "trophy_pixel":
        def e(c):
            for x, y in ((44, 26), (50, 26), (56, 26), (44, 32), (56, 32), (44, 38), (50, 38), (56, 38)):
                c.rect(x - 3, y - 3, 6, 6, 0, "#40FF80")
        trophy(c, "#C0C8D0", e)
    elif name == "trophy_helmet":
        def e(c):
            c.ellipse((50, 34), 12, 10, "#3A60D0", INK, 1.5)
            c.rect(42, 32, 16, 5, 2, "#A0E0FF")
        trophy(c, "#FFC83A", e)
    elif name == "trophy_star":
        trophy(c, "#D0A060", lambda c: c.poly(star_pts((50, 34), 13, 6), "#FFFFFF", INK, 1.5))
    elif name == "trophy_banana":
        def e(c):
            c.pline(arc_pts((50, 24), 12, 14, 20, 160), 6, "#FFE040")
        trophy(c, "#40B0F0", e)
    elif name == "trophy_fish":
        def e(c):
            c.ellipse((48, 34), 10, 7, "#FF8030", INK, 1.5)
            c.poly([(58, 34), (66, 28), (66, 40)], "#FF8030", INK, 1.5)
            c.circle((44, 32), 1.8, INK)
        trophy(c, "#60D090", e)
    elif name == "trophy_phone":
        def e(c):
            c.rect(43, 22, 14, 24, 3, "#202028", INK, 1.5)
            c.rect(45, 25, 10, 16, 1, "#60C0FF")
        trophy(c, "#E060A0", e)
    elif name == "theater":
        shadow(c, 42)
        c.rect(8, 10, 84, 82, 3, "#5A1020", INK, 3)
        c.rect(8, 8, 84, 12, 2, "#FFD040", INK, 2)
        c.poly([(14, 20), (46, 20), (30, 80), (14, 86)], "#D02030", INK, 2)
        c.poly([(86, 20), (54, 20), (70, 80), (86, 86)], "#D02030", INK, 2)
        c.rect(8, 84, 84, 8, 1, "#8A5A2A", INK, 2)
        c.circle((50, 54), 6, "#FFF0A0")
    elif name == "red_carpet":
        shadow(c, 44)
        c.poly([(34, 40), (66, 40), (92, 92), (8, 92)], "#D01828", INK, 3)
        for x in (14, 86):
            c.rect(x - 4, 36, 8, 56, 2, "#FFD040", INK, 2)
            c.circle((x, 34), 6, "#FFD040", INK, 2)
        c.pline(arc_pts((50, 40), 36, 10, 0, 180), 3, "#8A1A80")
    elif name == "photo_monkey":
        def p(c):
            c.circle((50, 40), 14, "#8A5A2A", INK, 1.5)
            c.ellipse((50, 45), 9, 7, "#F5D6AD")
            c.circle((45, 36), 2, INK)
            c.circle((55, 36), 2, INK)
        frame(c, "#A0D8FF", p)
    elif name == "photo_disco":
        def p(c):
            c.circle((50, 40), 16, ("rad", (46, 34), 20, "#FFFFFF", "#9090B0"), INK, 1.5)
            for i in range(-1, 2):
                c.line((36, 40 + i * 8), (64, 40 + i * 8), 1.5, "#606080")
        frame(c, "#6020A0", p)
    elif name == "photo_dotcom":
        def p(c):
            c.rect(34, 28, 32, 22, 2, "#303040", INK, 1.5)
            c.rect(37, 31, 26, 16, 1, "#40E0FF")
            c.rect(30, 52, 40, 6, 2, "#C0C0C8", INK, 1.5)
        frame(c, "#FFE8B0", p)
    elif name == "portal_gun":
        shadow(c, 30)
        c.rect(16, 34, 52, 22, 8, "#E0E8F0", INK, 3)
        c.rect(30, 52, 14, 32, 4, "#808890", INK, 2.5)
        c.circle((70, 45), 12, ("rad", (70, 45), 14, "#C0FF80", "#40B020"), INK, 2.5)
        c.rect(22, 28, 30, 8, 3, "#40A0FF", INK, 2)
    elif name == "star_ball":
        shadow(c, 30)
        c.circle((50, 54), 38, "#FFE040", INK, 3)
        c.rect(12, 48, 76, 12, 0, "#3080E0")
        c.circle((50, 54), 38, None, INK, 3)
        c.poly(star_pts((50, 40), 12, 5), "#E02020", INK, 1.5)
    elif name == "portal_ring":
        shadow(c, 36)
        c.ellipse((50, 50), 34, 42, ("rad", (50, 50), 40, "#FFFFFF", "#40A0FF"), "#1050B0", 6)
        c.ellipse((50, 50), 22, 30, ("rad", (50, 50), 30, "#FFB040", "#FF6010"), "#B04010", 4)
        c.circle((50, 46), 8, "#8A5A2A", INK, 1.5)
    elif name == "sim_gem":
        shadow(c, 20)
        c.poly([(50, 6), (72, 40), (50, 92), (28, 40)], ("lin", (28, 0), "#A0FF80", (72, 0), "#20A030"),
               INK, 3)
        c.line((28, 40), (72, 40), 2, "#1A6A20")
        c.line((50, 6), (50, 92), 2, "#1A6A20")
    elif name == "dark_moon":
        shadow(c, 34)
        c.circle((50, 50), 40, ("rad", (40, 40), 50, "#B0B0C0", "#404050"), INK, 3)
        c.circle((64, 34), 10, "#505062", INK, 2)
        c.line((12, 54), (88, 54), 3, "#303040")
    elif name == "red_cap":
        shadow(c, 40)
        c.ellipse((50, 80), 42, 10, "#B01010", INK, 3)
        c.ellipse((46, 56), 32, 28, ("lin", (0, 28), "#FF4040", (0, 84), "#B01010"), INK, 3)
        c.circle((46, 46), 11, "#FFFFFF", INK, 2)
        c.poly(star_pts((46, 46), 8, 3.5), "#D01010", INK, 1)
    elif name == "star_chicken":
        shadow(c, 28)
        c.ellipse((48, 60), 28, 26, "#FFFFFF", INK, 3)
        c.circle((62, 30), 14, "#FFFFFF", INK, 3)
        c.poly([(74, 30), (86, 34), (74, 38)], "#FFB020", INK, 1.5)
        c.poly(star_pts((58, 14), 8, 4), "#FF3030", INK, 1.5)
        c.circle((64, 28), 2.5, INK)
        c.poly(star_pts((44, 60), 10, 4), "#FFD040")
    elif name == "fast_shoes":
        shadow(c, 42)
        for dx in (0, 30):
            c.poly([(12 + dx, 52), (40 + dx, 52), (52 + dx, 76), (52 + dx, 88), (10 + dx, 88)],
                   "#E01818", INK, 2.5)
            c.rect(10 + dx, 80, 44, 8, 2, "#FFFFFF", INK, 2)
            c.rect(20 + dx, 60, 16, 6, 2, "#FFD040", INK, 1.5)
    elif name == "ghost":
        shadow(c, 30)
        c.poly([(16, 90)] + arc_pts((50, 44), 34, 36, 180, 360) +
               [(84, 90), (73, 80), (62, 90), (50, 80), (38, 90), (27, 80)],
               ("lin", (0, 8), "#FF70C0", (0, 90), "#C02080"), INK, 3)
        for x in (38, 62):
            c.ellipse((x, 40), 8, 10, "#FFFFFF")
            c.circle((x + 3, 42), 4, "#2040C0")
    elif name == "balloons":
        shadow(c, 16)
        for (x, y), col in (((32, 30), "#FF4060"), ((66, 26), "#40A0FF"), ((50, 44), "#FFD040")):
            c.line((x, y + 16), (50, 90), 1.5, INK)
            c.ellipse((x, y), 14, 17, col, INK, 2.5)
            c.ellipse((x - 5, y - 6), 3, 5, "#FFFFFF99")
    elif name == "sorbet_stand":
        shadow(c, 42)
        c.rect(12, 48, 76, 40, 4, "#FFFFFF", INK, 3)
        c.rect(12, 40, 76, 12, 2, "#FF80B0", INK, 2)
        c.circle((26, 90), 7, "#303030", INK, 2)
        c.circle((74, 90), 7, "#303030", INK, 2)
        c.poly([(42, 34), (58, 34), (50, 58)], "#E8B060", INK, 2)
        c.circle((50, 28), 10, "#80E0FF", INK, 2)
        c.circle((50, 18), 7, "#FF80B0", INK, 2)
    elif name == "banana_cooler":
        shadow(c, 38)
        c.rect(14, 38, 72, 52, 6, ("lin", (0, 38), "#40D0F0", (0, 90), "#1080A0"), INK, 3)
        c.rect(10, 28, 80, 14, 5, "#FFFFFF", INK, 3)
        c.pline(arc_pts((50, 52), 20, 14, 20, 160), 7, "#FFE040")
    elif name == "speakers":
        shadow(c, 40)
        for x in (10, 54):
            c.rect(x, 14, 36, 78, 4, "#303038", INK, 3)
            c.circle((x + 18, 34), 10, "#606070", INK, 2)
            c.circle((x + 18, 68), 14, "#606070", INK, 2)
            c.circle((x + 18, 68), 5, "#A0A0B0")
    elif name == "dj_set":
        shadow(c, 44)
        c.rect(8, 46, 84, 44, 4, "#2A2A40", INK, 3)
        for x in (30, 70):
            c.ellipse((x, 54), 16, 8, "#101018", INK, 2)
            c.ellipse((x, 54), 5, 3, "#FF4080")
        c.rect(46, 48, 8, 14, 2, "#40FFC0", INK, 1.5)
        c.pline([(20, 30), (30, 20), (40, 30), (50, 20), (60, 30), (70, 20), (80, 30)], 3, "#FF40C0")
    elif name == "pegasus_float":
        def horse(c):
            c.ellipse((50, 66), 26, 10, "#F8F8FF", INK, 2.5)
            c.rect(62, 30, 12, 34, 5, "#F8F8FF", INK, 2.5)
            c.ellipse((72, 28), 10, 7, "#F8F8FF", INK, 2.5)
            c.pline([(60, 34), (54, 28), (58, 44)], 4, "#FF80E0")
            c.poly([(36, 60), (22, 40), (44, 52)], "#C0E8FF", INK, 2)
        pool(c, "#60D8FF", "#2090D0", horse)
    elif name == "banana_banner":
        shadow(c, 40)
        c.rect(12, 8, 6, 84, 2, "#8A5A2A", INK, 2)
        c.rect(82, 8, 6, 84, 2, "#8A5A2A", INK, 2)
        c.poly([(18, 16), (82, 16), (82, 52), (50, 62), (18, 52)], "#6030C0", INK, 3)
        c.pline(arc_pts((50, 30), 16, 12, 20, 160), 6, "#FFE040")
        for x in (30, 50, 70):
            c.circle((x, 48), 3, "#FFD040")
    else:
        raise ValueError(name)
    return c.shapes


NAMES = ["arcade_dog", "arcade_spiro", "space_window", "paint_roller", "ball_pit", "dance_machine",
         "llama", "pizza_box", "secret_map", "trophy_pixel", "trophy_helmet", "trophy_star",
         "trophy_banana", "trophy_fish", "trophy_phone", "theater", "red_carpet", "photo_monkey",
         "photo_disco", "photo_dotcom", "portal_gun", "star_ball", "portal_ring", "sim_gem",
         "dark_moon", "red_cap", "star_chicken", "fast_shoes", "ghost", "balloons", "sorbet_stand",
         "banana_cooler", "speakers", "dj_set", "pegasus_float", "banana_banner"]


def main():
    return [write(n, W, H, draw(n), [0.5, 0.04], 90, sub="collectibles") for n in NAMES]


if __name__ == "__main__":
    print(len(main()))
