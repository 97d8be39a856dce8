"""Rocket (standing and flying), the landing rocket's puff, the planet bar's rocket icon, planet
dots and the waiting-rocket badge."""
from common import *

HULL, HULL_D, NOSE, NOSE_D, WIN, FIN = "#F4F1FA", "#5B5570", "#E8413C", "#6E1412", "#4FC3F7", "#FF9F1C"


def rocket(flame, k=1.0):
    # 96 x 176, the nozzle at y 136; the flame below it when flying.
    c = Canvas(k)
    if flame:
        c.poly([(34, 134), (48, 176), (62, 134)], ("lin", (0, 134), "#FFF3A0", (0, 176), "#FF6A00"))
        c.poly([(40, 134), (48, 160), (56, 134)], "#FFFFFF")
    else:
        c.ellipse((48, 168), 36, 6, alpha("#000000", 0.28))
        c.rect(20, 150, 56, 14, 5, "#7A7390", "#2E2A3A", 2.5)
    # fins
    c.poly([(22, 96), (4, 136), (26, 130)], FIN, dark(FIN, 0.5), 3)
    c.poly([(74, 96), (92, 136), (70, 130)], FIN, dark(FIN, 0.5), 3)
    # nozzle, body, nose
    c.rect(34, 126, 28, 12, 3, "#8A8499", "#2E2A3A", 2.5)
    c.poly([(24, 52), (72, 52), (74, 110), (68, 130), (28, 130), (22, 110)],
           ("lin", (24, 0), HULL, (72, 0), "#BDB6CF"), HULL_D, 3.5)
    c.poly([(48, 6), (66, 30), (72, 54), (24, 54), (30, 30)],
           ("lin", (0, 6), light(NOSE, 0.3), (0, 54), NOSE), NOSE_D, 3.5)
    c.rect(22, 104, 52, 8, 3, NOSE, NOSE_D, 2)
    # window
    c.circle((48, 76), 13, ("rad", (43, 71), 16, "#E0F7FF", WIN), "#1E3A5F", 3.5)
    c.ellipse((44, 72), 4, 3, "#FFFFFFCC")
    c.line((48, 116), (48, 128), 2, HULL_D)
    return c.shapes


def landing_puff(k=1.0):
    c = Canvas(k)
    for p, r in (((30, 40), 20), ((60, 34), 24), ((92, 40), 20), ((46, 50), 18), ((78, 50), 18)):
        c.circle(p, r, "#FFFFFFD0", "#B8B0C8", 2)
    return c.shapes


def rocket_icon():
    # The bar icon points right, along the bar.
    c = Canvas()
    c.poly([(4, 20), (12, 14), (12, 26)], "#FFB23F")
    c.poly([(14, 8), (22, 14), (22, 26), (14, 32)], FIN, dark(FIN, 0.5), 2)
    c.poly([(12, 13), (36, 13), (48, 20), (36, 27), (12, 27)], HULL, HULL_D, 2.5)
    c.poly([(36, 13), (48, 20), (36, 27)], NOSE, NOSE_D, 2)
    c.circle((27, 20), 4.5, WIN, "#1E3A5F", 2)
    return c.shapes


PLANETS = ("#5FBF4A", "#E8743B", "#7FD3F0", "#F2C94C")


def planet_dot(i):
    col = PLANETS[i]
    c = Canvas()
    c.circle((24, 24), 20, ("rad", (18, 18), 24, light(col, 0.4), col), dark(col, 0.5), 3)
    if i == 3:
        c.poly(star_pts((24, 24), 11, 5), "#FFFFFF", dark(col, 0.5), 1.5)
    else:
        c.ellipse((24, 24), 24, 6, None, alpha("#FFFFFF", 0.8), 2.5)
    return c.shapes


def bar_strip():
    c = Canvas()
    c.rect(2, 2, 92, 36, 18, "#1A1230C0", "#FFD54A", 2.5)
    return c.shapes


def badge():
    c = Canvas()
    c.circle((16, 16), 14, "#E8413C", "#FFFFFF", 3)
    return c.shapes


def main():
    out = [write("rocket", 96, 176, rocket(False), [0.5, 0.03], 100),
           write("rocket_flying", 96, 176, rocket(True), [0.5, 0.23], 100),
           write("landing_puff", 120, 76, landing_puff(), [0.5, 0.2], 100),
           write("rocket_icon", 52, 40, rocket_icon()),
           write("planet_bar", 96, 40, bar_strip(), None, None, [18, 18, 18, 18]),
           write("rocket_badge", 32, 32, badge())]
    for i in range(4):
        out.append(write("planet_dot_%d" % i, 48, 48, planet_dot(i)))
    return out


if __name__ == "__main__":
    print("\n".join(main()))
