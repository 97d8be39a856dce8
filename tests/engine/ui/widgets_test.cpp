/*
 * Exercises the pointer-driven widgets on an overlay canvas where one canvas unit is one screen
 * pixel. Most tests put a widget on a box, call its pointer handlers directly with a made-up
 * event, and step the world before reading what it shows. The input field tests and the last test
 * mainly feed InputSystem instead, and there each injected event needs a step before its result
 * can be read. Handlers append to local lists, so a comparison checks the order and the number of
 * calls as well as their values.
 */
#include <gtest/gtest.h>

#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/page_scroller.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "ui_test_support.hpp"

namespace {

using namespace engine;
using Strings = std::vector<std::string>;

// Writes the calls of all three methods into one list, so a test can check their order across
// methods. Between them they take an int, nothing and a string.
class Listener : public Behaviour {
    ENGINE_BEHAVIOUR(Listener, Behaviour)
public:
    Strings calls;
    void OnClickPlanet(int i) { calls.push_back("planet " + std::to_string(i)); }
    void Toggle() { calls.push_back("toggle"); }
    void Open(std::string what) { calls.push_back("open " + what); }
};
// The button test passes these names as strings, so a renamed method has to change there as well.
ENGINE_METHODS(Listener, ENGINE_M(OnClickPlanet), ENGINE_M(Toggle), ENGINE_M(Open))

PointerEventData Pointer(int id = -1, Vector2 at = {360, 640}) {
    // The default point is the centre of the 720 x 1280 screen, and press and current position are
    // equal, so the event has not moved. The tests use id -1 for a mouse click that counts, -2 for
    // the right button and 0 for a finger.
    PointerEventData e;
    e.pointerId = id;
    e.position = at;
    e.pressPosition = at;
    return e;
}

// The world is a member, so it exists before SetUp creates the canvas in it. The canvas pointer is
// only borrowed from that world.
struct Widgets : ::testing::Test {
    TestWorld tw;
    Canvas* canvas = nullptr;
    void SetUp() override { canvas = &test::OverlayCanvas(); }
};

TEST_F(Widgets, AButtonCallsItsListenersInOrderWhileInteractable) {
    Image& img = test::Box("button", canvas->transform(), {200, 80});
    Button& b = img.gameObject().AddComponent<Button>();
    GameObject& bar = GameObject::Create("bar");
    Listener& target = bar.AddComponent<Listener>();
    Strings calls;
    b.AddListener([&] { calls.push_back("plain"); });
    b.AddMethodListener(target, "OnClickPlanet", 2);
    b.AddMethodListener(target, "Toggle");
    b.AddMethodListener(target, "Open", std::string("NoConnection"));
    tw.Step();
    PointerEventData click = Pointer();
    b.OnPointerClick(click);
    EXPECT_EQ(calls, (Strings{"plain"}));
    EXPECT_EQ(target.calls, (Strings{"planet 2", "toggle", "open NoConnection"}));
    PointerEventData touch = Pointer(0);
    // A finger clicks just as the left button does, which brings the plain listener to two calls.
    b.OnPointerClick(touch);
    EXPECT_EQ(calls.size(), 2u);
    PointerEventData right = Pointer(-2);
    b.OnPointerClick(right);  // the right mouse button does not click
    b.SetInteractable(false);
    b.OnPointerClick(click);
    b.SetInteractable(true);
    auto& group = canvas->gameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);  // a group above says no
    // Press reports whether the click was accepted. The count is still 2 after three refusals: the
    // right button, the button's own flag and the group's flag.
    EXPECT_FALSE(b.Press());
    EXPECT_EQ(calls.size(), 2u);
    group.SetInteractable(true);
    // A destroyed target is not called; the button goes on with the others.
    World::Current().DestroyImmediate(bar);
    // The plain listener's third call, after the mouse click and the touch, shows that losing one
    // target does not stop the rest of the list.
    EXPECT_TRUE(b.Press());
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Widgets, TheColourTintFollowsThePointerAndTheInteractableState) {
    Image& img = test::Box("button", canvas->transform(), {200, 80});
    img.SetColor({0.5f, 1, 1, 1});
    Button& b = img.gameObject().AddComponent<Button>();
    ColorBlock cb;
    // Without a fade the tint reaches its new colour within the single step taken before each
    // check; with one, the check could meet a colour in between.
    cb.fadeDuration = 0;
    b.SetColors(cb);
    tw.Step();
    EXPECT_EQ(img.tintColor(), cb.normalColor);
    PointerEventData e = Pointer();
    b.OnPointerEnter(e);
    tw.Step();
    EXPECT_EQ(img.tintColor(), cb.highlightedColor);
    b.OnPointerDown(e);
    tw.Step();
    EXPECT_EQ(img.tintColor(), cb.pressedColor);
    b.OnPointerUp(e);
    b.OnPointerExit(e);
    b.SetInteractable(false);
    tw.Step();
    EXPECT_EQ(img.tintColor(), cb.disabledColor);
    EXPECT_EQ(img.color(), (Color{0.5f, 1, 1, 1}));  // the tint never touches the colour
}

TEST_F(Widgets, AToggleFlipsAndShowsItsGraphics) {
    Image& bg = test::Box("switch", canvas->transform(), {120, 60});
    Image& on = test::Box("on", bg.transform(), {50, 50});
    Image& off = test::Box("off", bg.transform(), {50, 50});
    Toggle& t = bg.gameObject().AddComponent<Toggle>();
    // The first graphic shows while the toggle is on and the second while it is off. The toggle
    // starts on, as the checks after the step show.
    t.SetGraphic(&on);
    t.SetOffGraphic(&off);
    std::vector<bool> seen;
    t.onValueChanged.Subscribe([&](bool v) { seen.push_back(v); }).Detach();
    tw.Step();
    EXPECT_TRUE(on.enabled());
    EXPECT_FALSE(off.enabled());
    PointerEventData e = Pointer();
    t.OnPointerClick(e);
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(on.enabled());
    EXPECT_TRUE(off.enabled());
    t.SetIsOn(false);  // no change, no event
    t.SetIsOnWithoutNotify(true);
    // Three calls leave one entry: the click reports false, setting false again changes nothing,
    // and the last call switches the graphics back without telling the subscribers.
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    EXPECT_TRUE(on.enabled());
}

// An input field with its text and placeholder as children of the background. The ended list
// receives a string for each end of editing, so it shows how often editing ended and with what
// text.
struct Field : Widgets {
    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    Strings ended;
    void SetUp() override {
        // The base creates the canvas that the next line hangs the field on, so it has to run
        // first.
        Widgets::SetUp();
        Image& bg = test::Box("field", canvas->transform(), {300, 60});  // centred on (360, 640)
        field = &bg.gameObject().AddComponent<InputField>();
        text = &test::Element("text", bg.transform(), {280, 50}).AddComponent<Text>();
        placeholder = &test::Element("placeholder", bg.transform(), {280, 50}).AddComponent<Text>();
        placeholder->SetText("Enter code");
        field->SetTextComponent(text);
        field->SetPlaceholder(placeholder);
        field->onEndEdit.Subscribe([this](const std::string& s) { ended.push_back(s); }).Detach();
        tw.Step();
    }
    void Type(std::string_view s) {
        InputSystem::InjectText(s);
        tw.Step();
    }
    // Press and release each get a step of their own, so the key is seen down for a frame and is
    // up again before the next call.
    void Key(KeyCode k) {
        InputSystem::InjectKey(k, true);
        tw.Step();
        InputSystem::InjectKey(k, false);
        tw.Step();
    }
};

TEST_F(Field, TakesTypedTextWhileFocusedAndEndsOnReturn) {
    EXPECT_TRUE(placeholder->enabled());
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    PointerEventData e = Pointer();
    field->OnPointerClick(e);
    EXPECT_TRUE(field->isFocused());
    EXPECT_FALSE(placeholder->enabled());
    Type("Plum");
    // The second call adds to "Plum" rather than replacing it. The euro sign takes three bytes in
    // UTF-8, and the Backspace below removes it whole, not just its last byte.
    Type("vale\x01\n€");  // control characters are dropped, other text kept
    EXPECT_EQ(field->text(), "Plumvale€");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Plumvale");
    EXPECT_EQ(text->text().substr(0, 8), "Plumvale");  // and maybe the caret
    Key(KeyCode::Return);
    // After the focus is gone the shown text is compared in full, so no caret may be left in it.
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (Strings{"Plumvale"}));
    EXPECT_EQ(text->text(), "Plumvale");
}

TEST_F(Field, KeepsToItsLimitAndContentAndEndsOnAPressElsewhere) {
    field->SetCharacterLimit(5);
    field->SetContentType(InputField::ContentType::Alphanumeric);
    field->ActivateInputField();
    // The space and the hyphen are dropped before the limit counts: "abc12345" remains, and its
    // first five characters are "abc12".
    Type("ab c-12345");
    EXPECT_EQ(field->text(), "abc12");
    // SetText obeys the same rules as typing: without the brackets, the slash and the equals sign
    // this is "colorredxcolor", cut to "color".
    field->SetText("<color=red>x</color>");  // shown as typed, cut to what is allowed
    EXPECT_EQ(field->text(), "color");
    InputSystem::InjectMouseMove({360, 640});  // a press on the field keeps it
    InputSystem::InjectMouseButton(0, true);
    tw.Step();
    InputSystem::InjectMouseButton(0, false);
    tw.Step();
    EXPECT_TRUE(field->isFocused());
    // The field covers x 210 to 510 and y 610 to 670, so this point lies outside. The focus is
    // lost on the press itself, as the button is still down at the check.
    InputSystem::InjectMouseMove({20, 20});
    InputSystem::InjectMouseButton(0, true);
    tw.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (Strings{"color"}));
}

TEST_F(Widgets, APageScrollerReportsSwipesAndTurnsPages) {
    Image& view = test::Box("pager", canvas->transform(), {400, 300});
    GameObject& content = test::Element("content", view.transform(), {400, 300});
    // The pages start at 10 x 10, so the content width of 1200 checked below comes from the
    // 400-wide view, once for each of the three pages.
    for (int i = 0; i < 3; ++i) test::Box("page", content.transform(), {10, 10});
    PageScroller& pager = view.gameObject().AddComponent<PageScroller>();
    pager.SetContent(&test::Rt(content));
    Strings seen;
    pager.onSwipeLeft.Subscribe([&] { seen.push_back("left"); }).Detach();
    pager.onSwipeRight.Subscribe([&] { seen.push_back("right"); }).Detach();
    pager.onPageChanged.Subscribe([&](int p) { seen.push_back("page " + std::to_string(p)); })
        .Detach();
    tw.Step();
    EXPECT_EQ(pager.pageCount(), 3);
    EXPECT_EQ(test::Rt(content).rect().width, 1200);  // three pages side by side
    // One whole drag from the screen's centre: begin, a move to half the distance, a step, then
    // the end at the full distance dx.
    auto drag = [&](float dx) {
        PointerEventData e = Pointer(0, {360, 640});
        pager.OnBeginDrag(e);
        e.position = {360 + dx / 2, 640};
        pager.OnDrag(e);
        tw.Step();
        e.position = {360 + dx, 640};
        pager.OnEndDrag(e);
    };
    drag(-200);  // the finger goes left: the next page
    drag(-30);   // too short: nothing
    drag(150);
    drag(150);
    drag(150);  // at the first page: a swipe, no page
    // The swipe is reported before the page change it causes. The last two drags to the right give
    // a swipe each but no page, because page 0 has nothing before it.
    EXPECT_EQ(seen, (Strings{"left", "page 1", "right", "page 0", "right", "right"}));
    // A dragged page change is given time to settle; page 0 then rests at x = 0.
    tw.Advance(2);
    EXPECT_NEAR(test::Rt(content).anchoredPosition().x, 0, 0.01f);
    // With false the content moves within the call, with no step needed: page 2 of a 400-wide view
    // lies at -800.
    pager.GoToPage(2, false);
    EXPECT_NEAR(test::Rt(content).anchoredPosition().x, -800, 0.01f);
    // Page indexes run from 0 to 2 here, so an index past the end leaves the pager on its last
    // page.
    pager.GoToPage(99);
    EXPECT_EQ(pager.currentPage(), 2);
}

// The whole path: input, the event system, the canvases' ray cast, the widgets.
TEST_F(Widgets, TheEventSystemClicksButtonsAndSwipesPagers) {
    EventSystem::current();
    Image& img = test::Box("button", canvas->transform(), {200, 80}, {0, 300});
    Button& b = img.gameObject().AddComponent<Button>();
    int clicks = 0;
    b.AddListener([&] { ++clicks; });
    test::Box("cover", canvas->transform(), {720, 100}, {0, -300});  // over nothing we use
    Image& view = test::Box("pager", canvas->transform(), {400, 300});
    GameObject& content = test::Element("content", view.transform(), {400, 300});
    for (int i = 0; i < 2; ++i) test::Box("page", content.transform(), {10, 10});
    PageScroller& pager = view.gameObject().AddComponent<PageScroller>();
    pager.SetContent(&test::Rt(content));
    tw.Step();
    // The canvas origin is the screen's centre with y upwards, so the button at (0, 300) is
    // centred on (360, 940). The pager spans y 490 to 790 and the cover y 290 to 390, so neither
    // lies over it.
    InputSystem::InjectMouseMove({360, 940});
    InputSystem::InjectMouseButton(0, true);
    tw.Step();
    InputSystem::InjectMouseButton(0, false);
    tw.Step();
    EXPECT_EQ(clicks, 1);
    // The touch starts inside the pager, which spans x 160 to 560, and ends 250 pixels to the
    // left: a swipe to the next page. Each move gets its own step, so the drag is seen as a series
    // of moves.
    InputSystem::InjectTouch(0, TouchPhase::Began, {500, 640});
    tw.Step();
    for (float x : {450.0f, 380.0f, 300.0f, 250.0f}) {
        InputSystem::InjectTouch(0, TouchPhase::Moved, {x, 640});
        tw.Step();
    }
    InputSystem::InjectTouch(0, TouchPhase::Ended, {250, 640});
    tw.Step();
    EXPECT_EQ(pager.currentPage(), 1);
    // The swipe must not count as a click on the button.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
