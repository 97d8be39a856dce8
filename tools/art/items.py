"""Incubator pod, bought box, incubator button (face and filler ring), coin-per-second pill."""
from common import *

INK = "#1B1420"


def baby_container(k=1.0):
    c = Canvas(k)
    # shadow, stand with lights, egg, glass dome
    c.ellipse((54, 102), 40, 5, alpha("#000000", 0.25))
    c.rect(14, 80, 80, 22, 9, ("lin", (0, 80), "#4FD1C1", (0, 102), "#16887A"), "#0B4A42", 3)
    for x, col in ((30, "#FFE14D"), (54, "#FF6FA8"), (78, "#7CFF6B")):
        c.circle((x, 91), 4.5, col, "#0B4A42", 1.5)
    c.ellipse((54, 80), 36, 7, "#2FB3A3", "#0B4A42", 2.5)
    c.ellipse((54, 52), 26, 32, ("rad", (46, 40), 36, "#FFFFFF", "#FFE3B0"), "#8A5A2A", 3)
    for p, r in (((44, 40), 5), ((62, 34), 4), ((66, 56), 6), ((46, 64), 4), ((56, 48), 3)):
        c.circle(p, r, "#FF9F4A")
    c.pline([(34, 50), (42, 56), (48, 50), (54, 56), (60, 50), (66, 56), (74, 50)], 2.5, "#8A5A2A")
    c.ellipse((54, 48), 38, 38, "#BFEFFF2E", "#E8FBFF", 4)
    c.ellipse((54, 48), 38, 38, None, "#0B4A42", 1.5)
    c.ellipse((38, 32), 6, 12, "#FFFFFF99")
    c.circle((54, 8), 5, "#FF6FA8", "#0B4A42", 2)
    return c.shapes


def monkey_box(k=1.0):
    # The order is written by code at the picture's centre, so the tag sits there and the
    # box stands on the pivot below it.
    c = Canvas(k)
    c.ellipse((54, 88), 44, 5, alpha("#000000", 0.25))
    # bow
    c.ellipse((40, 12), 14, 9, "#FFD23F", "#8A5A00", 3)
    c.ellipse((68, 12), 14, 9, "#FFD23F", "#8A5A00", 3)
    c.poly([(48, 18), (38, 30), (46, 28)], "#FFD23F", "#8A5A00", 2)
    c.poly([(60, 18), (70, 30), (62, 28)], "#FFD23F", "#8A5A00", 2)
    # body and lid
    c.rect(16, 32, 76, 55, 6, ("lin", (0, 32), "#FF6B6F", (0, 87), "#C8303A"), "#5A0E14", 3.5)
    c.rect(48, 32, 12, 55, 0, "#FFD23F")
    c.rect(10, 19, 88, 17, 6, ("lin", (0, 19), "#FF8A8E", (0, 36), "#D83A44"), "#5A0E14", 3.5)
    c.rect(48, 19, 12, 17, 0, "#FFD23F")
    c.line((48, 21), (48, 85), 1.5, "#8A5A00")
    c.line((60, 21), (60, 85), 1.5, "#8A5A00")
    c.circle((54, 15), 6.5, "#FFE680", "#8A5A00", 2.5)
    c.circle((54, 60), 18, "#FFFFFF", "#5A0E14", 3)
    return c.shapes


TAPPER = {  # face, face dark, ring (dimmer), ring dark
    "01": ("#6EE06A", "#1F8A3A", "#F5C04A", "#8A5A00"),
    "02": ("#B48CFF", "#5A2FB0", "#4FD8F0", "#0B5A6B"),
}


def tapper_on(g, k=1.0):
    face, fd, _, _ = TAPPER[g]
    c = Canvas(k)
    c.circle((90, 90), 66, ("rad", (74, 66), 84, light(face, 0.45), face), dark(fd, 0.3), 5)
    c.circle((90, 90), 58, None, alpha("#FFFFFF", 0.7), 3)
    # the pod icon in the upper half; the countdown is written in the lower half
    c.rect(62, 78, 56, 11, 5, fd, dark(fd, 0.4), 2)
    c.ellipse((90, 54), 19, 24, ("rad", (83, 44), 26, "#FFFFFF", "#FFE3B0"), "#8A5A2A", 3)
    c.circle((84, 46), 4, "#FF9F4A")
    c.circle((97, 58), 4.5, "#FF9F4A")
    c.circle((86, 66), 3, "#FF9F4A")
    c.ellipse((90, 54), 27, 30, "#FFFFFF33", "#FFFFFF", 3)
    c.ellipse((80, 40), 4, 8, "#FFFFFFAA")
    c.ellipse((90, 122), 40, 20, alpha(dark(fd, 0.3), 0.35))
    return c.shapes


def tapper_off(g, k=1.0):
    _, _, ring, rd = TAPPER[g]
    c = Canvas(k)
    c.circle((90, 90), 79, None, rd, 20)
    c.circle((90, 90), 79, None, ("rad", (90, 90), 88, mix(ring, "#808080", 0.25), ring), 15)
    c.circle((90, 90), 79, None, alpha("#FFFFFF", 0.45), 3)
    return c.shapes


def coin_label():
    c = Canvas()
    c.rect(1.5, 1.5, 93, 31, 15.5, ("lin", (0, 0), "#3A2A58E6", (0, 34), "#1A1230E6"), "#FFD54A", 2.5)
    c.line((16, 7), (80, 7), 2, alpha("#FFFFFF", 0.3))
    return c.shapes


def main():
    out = [write("baby_container_01", 108, 108, baby_container(), [0.5, 0], 90),
           write("monkey_box", 108, 120, monkey_box(), [0.5, 0.275], 75),
           write("coin_label", 96, 34, coin_label(), None, None, [17, 17, 17, 17])]
    for g in TAPPER:
        out.append(write("tapper_on_" + g, 180, 180, tapper_on(g)))
        out.append(write("tapper_off_" + g, 180, 180, tapper_off(g)))
        out.append(write("tapper_on_%s_hd" % g, 360, 360, tapper_on(g, 2.0), None, 200))
        out.append(write("tapper_off_%s_hd" % g, 360, 360, tapper_off(g, 2.0), None, 200))
    return out


if __name__ == "__main__":
    print("\n".join(main()))
