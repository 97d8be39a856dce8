#!/usr/bin/env python3
"""Writes the tutorial's data asset, assets/data/TutorialData.json.

The scene's tutorial elements (their keys, parts and resting look) are listed in ELEMENTS; each
part is a list of steps, and each step names the dialog text, whether the box opens, and what
differs from the resting look (which elements show, where, and which one waits for the player).
Every step records the state of every element, as a snapshot of the scene would.

Run it after editing this file:   python3 tools/gen_tutorial_data.py
Check without writing:            python3 tools/gen_tutorial_data.py --check
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "data", "TutorialData.json")

# key: (has rect transform, has button, has image, controls position, controls activation)
ELEMENTS = {
    "Hand": dict(rect=True, image=True),                       # the pointing hand over the display
    "WorldHand": dict(),                                       # the pointing hand in the first room
    "BabyBox": dict(),                                         # the tutorial's baby containers
    "BabyBox2": dict(),
    "TrophyBox": dict(),                                       # the tutorial's golden container
    "DialogNext": dict(button=True, position=False),           # the dialog box's next button
    "DialogClosed": dict(position=False, activation=False),    # the dialog box was closed
    "MonkeyCreated": dict(position=False, activation=False),
    "MonkeyTapped": dict(position=False, activation=False),
    "NewMonkey": dict(position=False, activation=False),
    "StoreOpened": dict(position=False, activation=False),
    "PlanetPopupOpened": dict(position=False, activation=False),
    # The planet bar's button of the second planet: while a part plays, the bar leaves its
    # buttons to the tutorial. Recorded only in the steps that name it.
    "NextPlanetButton": dict(button=True, position=False, activation=False, sparse=True),
}

# Places, in the parent's space of each element.
BOX_A = [-1.4, 0.6, 0]
BOX_B = [1.4, -1.6, 0]
TROPHY = [0, -0.5, 0]


def hand_at(box):
    """The world hand's fingertip by a box's lower right."""
    return [box[0] + 0.4, box[1] + 0.3, box[2]]


# The display hand, fingertip up, under a button of the right-hand column (anchors 1, 0).
STORE_BUTTON_HAND = dict(pos=[-76, 196, 0], anchors=[1, 0], pivot=[0.5, 1])
HAPPY_BUTTON_HAND = dict(pos=[-76, 476, 0], anchors=[1, 0], pivot=[0.5, 1])


def cont(key):
    """A step the player reads and closes with the box's next button."""
    return dict(key=key, dialog=True, show={"DialogNext": {}}, wait="DialogClosed")


PARTS = [
    ("Start game", [
        cont("TUT_START_WELCOME"),
        dict(key="TUT_START_OPEN_BOX", dialog=True, wait="BabyBox",
             show={"BabyBox": dict(pos=BOX_A), "WorldHand": dict(pos=hand_at(BOX_A))}),
        dict(key="TUT_START_OPEN_AGAIN", dialog=True, wait="BabyBox2",
             show={"BabyBox2": dict(pos=BOX_B), "WorldHand": dict(pos=hand_at(BOX_B))}),
        dict(key="TUT_START_MERGE", dialog=True, wait="NewMonkey",
             show={"WorldHand": dict(pos=hand_at(BOX_A))}),
        cont("TUT_START_NEW_MONKEY"),
        dict(key="TUT_START_COINS", dialog=True, wait="MonkeyTapped"),
        cont("TUT_START_DONE"),
    ]),
    ("Upgrades", [
        cont("TUT_UPGRADES_INTRO"),
        dict(key="TUT_UPGRADES_OPEN_STORE", dialog=True, wait="StoreOpened",
             show={"Hand": STORE_BUTTON_HAND}),
        cont("TUT_UPGRADES_BUY"),
        cont("TUT_UPGRADES_POWERUPS"),
    ]),
    ("Double coins", [
        cont("TUT_DOUBLE_INTRO"),
        dict(cont("TUT_DOUBLE_BUTTON"), show={"DialogNext": {}, "Hand": HAPPY_BUTTON_HAND}),
    ]),
    ("Galaxy", [
        cont("TUT_GALAXY_PLANETS"),
        cont("TUT_GALAXY_ROCKET"),
    ]),
    ("Next planet", [
        dict(cont("TUT_NEXT_PLANET_ROCKET"), show={"DialogNext": {}, "NextPlanetButton": {}}),
        dict(key="TUT_NEXT_PLANET_OPEN", dialog=True, wait="PlanetPopupOpened",
             show={"NextPlanetButton": {}}),
        dict(cont("TUT_NEXT_PLANET_TRAVEL"), show={"DialogNext": {}, "NextPlanetButton": {}}),
    ]),
    ("Dotcom", [
        cont("TUT_DOTCOM_INTRO"),
        cont("TUT_DOTCOM_BOOK"),
    ]),
    ("Roulette", [
        cont("TUT_ROULETTE_INTRO"),
        dict(key="TUT_ROULETTE_SPIN", dialog=True, wait="TrophyBox",
             show={"TrophyBox": dict(pos=TROPHY)}),
    ]),
    ("Galaxy discount", [
        cont("TUT_COLLECTIBLE_INTRO"),
        cont("TUT_COLLECTIBLE_NEXT"),
    ]),
]


def state(key, shown, handles):
    e = ELEMENTS[key]
    controls_position = e.get("position", True)
    s = {
        "elementKey": key,
        "isGameobjectActive": shown is not None,
        "localPosition": [0, 0, 0],
        "localRotation": [0, 0, 0, 0],
        "hasRectTransform": False,
        "hasButton": bool(e.get("button")),
        "hasCanvasGroup": False,
        "hasSprite": bool(e.get("image")),
        "handleTutorialEvent": handles,
    }
    if e.get("button"):
        s["buttonSerialized"] = {"isInteractable": shown is not None}
    if e.get("image"):
        s["imageSerialized"] = {"color": [1, 1, 1, 1]}
    if controls_position:
        s["localPosition"] = list((shown or {}).get("pos", [0, 0, 0]))
        s["localRotation"] = [0, 0, 0, 1]
        if e.get("rect"):
            anchors = (shown or {}).get("anchors", [0.5, 0.5])
            s["hasRectTransform"] = True
            s["rectTransformSerialized"] = {
                "anchorMin": anchors, "anchorMax": anchors,
                "pivot": (shown or {}).get("pivot", [0.5, 0.5])}
    return s


def step(name, entry):
    show = entry.get("show", {})
    return {
        "_stepName": name,
        "_tooltipKey": entry.get("key", ""),
        "_activedDialogByDefault": entry.get("dialog", False),
        "_canBeLoaded": True,
        "StateElements": [state(k, show.get(k), entry.get("wait") == k) for k in ELEMENTS
                          if not ELEMENTS[k].get("sparse") or k in show],
    }


def document():
    parts = []
    for name, steps in PARTS:
        recorded = [step("Rest", {})]
        recorded += [step(s.get("key", ""), s) for s in steps]
        parts.append({"_partName": name, "_tutorialSteps": recorded})
    return {"_tutorialParts": parts}


def main():
    text = json.dumps(document(), indent=1, ensure_ascii=False) + "\n"
    if "--check" in sys.argv:
        with open(OUT, encoding="utf-8") as f:
            if f.read() != text:
                print(OUT + " is out of date: run python3 tools/gen_tutorial_data.py")
                return 1
        return 0
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
