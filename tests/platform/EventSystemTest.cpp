/*
 * Drives the UI event system through a simulated pointer and keyboard and checks which object gets
 * an event and what clicks, selection, tints and scrolling come to. The fixture attaches the
 * static Input to its World and builds an EventSystem, a standard input module and one canvas. A
 * test sets pointer or key state and then calls world.Step(), which lets the active module turn
 * that state into events. Outcomes are read from the entries of Recorder, from listener counters
 * or from the controls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/AxisEventData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace platform;

namespace {

std::vector<std::string>* gEvents = nullptr;

// Notes every pointer event it receives.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    int lastClickCount = 0;
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData& e) override {
        lastClickCount = e.clickCount;
        Note("click");
    }

private:
    // Entries carry the owner's name, which tells which object in the tree handled an event, as in
    // "Parent:click".
    void Note(const char* what) {
        if (gEvents) gEvents->push_back(Owner()->Name() + ":" + what);
    }
};

// A replacement module: Z submits, nothing else.
class KeyModule : public PointerInputModule {
public:
    bool keepSelectionOnPress = true;
    void Process() override {
        SendSubmitEventToSelectedObject(Input::GetKeyDown(Key::Z), false);
        // The base class supplies the mouse handling, so clicks go on working when this module
        // takes the place of the standard one.
        if (Input::MousePresent()) ProcessMouseEvent();
    }

protected:
    bool ClearsSelectionOnPress() const override { return !keepSelectionOnPress; }
};

class Events : public ::testing::Test {
protected:
    void SetUp() override {
        gEvents = &events;
        // Input is static and outlives a test, so what the last one left held or pressed has to go
        // before this world is attached.
        Input::Reset();
        Input::Attach(world);
        Input::Pointer().SetPresent(true);
        Input::Pointer().SetPosition({1, 1});
        SceneObject* es = SceneObject::Create("EventSystem");
        system = es->AddComponent<EventSystem>();
        module = es->AddComponent<StandaloneInputModule>();
        canvas = MakeCanvas("Canvas", 0);
        world.Step();
    }
    void TearDown() override {
        // events is destroyed before world, so the pointer to it must be gone by the time the
        // world takes its components down.
        gEvents = nullptr;
        Input::Reset();
    }

    SceneObject* MakeCanvas(const char* name, int order) {
        SceneObject* o = SceneObject::Create(name);
        RectTransform::Ensure(o);
        o->AddComponent<Canvas>()->SetSortingOrder(order);
        o->AddComponent<GraphicRaycaster>();
        return o;
    }
    // A rectangle centred at screen pixel (x, y).
    RectTransform* Box(SceneObject* parent, const char* name, float x, float y, float w = 100,
                       float h = 40) {
        SceneObject* o = SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta({w, h});
        // The local position counts from the parent's centre, and (640, 360) is the canvas centre:
        // x 300, y 300 gives (-340, -60). Under another box the offset starts at that box, so
        // (640, 360) means its centre and not the screen's.
        rt->Owner()->SetLocalPosition({x - 640, y - 360, 0});
        return rt;
    }
    Button* MakeButton(const char* name, float x, float y) {
        RectTransform* rt = Box(canvas, name, x, y);
        // The Image gives the raycaster something to hit. No test assigns a target graphic, so the
        // tint test relies on the button taking this Image.
        rt->Owner()->AddComponent<Image>();
        return rt->Owner()->AddComponent<Button>();
    }
    void MoveTo(float x, float y) {
        Input::Pointer().SetPosition({x, y});
        world.Step();
    }
    // Press and release need a frame each: set and cleared before one Step, the button would look
    // untouched and no click would come.
    void Click(float x, float y) {
        Input::Pointer().SetPosition({x, y});
        Input::Pointer().SetButton(0, true);
        world.Step();
        Input::Pointer().SetButton(0, false);
        world.Step();
    }
    // Held for one frame and released for the next, so that a later Tap of the same key counts as
    // a new press.
    void Tap(Key key) {
        Input::Keys().SetHeld(key, true);
        world.Step();
        Input::Keys().SetHeld(key, false);
        world.Step();
    }

    World world;
    std::vector<std::string> events;
    EventSystem* system = nullptr;
    StandaloneInputModule* module = nullptr;
    SceneObject* canvas = nullptr;
};

TEST_F(Events, PointerEventsBubbleToTheNearestHandlerAndEnterExitAlongTheTree) {
    // The handler is on Parent, which has no graphic, and the graphic is on Child, which has no
    // handler. A hit on Child must therefore climb to Parent.
    RectTransform* parent = Box(canvas, "Parent", 300, 300, 200, 200);
    parent->Owner()->AddComponent<Recorder>();
    RectTransform* child = Box(parent->Owner(), "Child", 640, 360);  // at the parent's centre
    child->Owner()->AddComponent<Image>();
    world.Step();  // graphics take part in hit-testing once their canvas has drawn them
    MoveTo(300, 300);
    EXPECT_EQ(events, (std::vector<std::string>{"Parent:enter"}));
    events.clear();
    Click(300, 300);
    EXPECT_EQ(events, (std::vector<std::string>{"Parent:down", "Parent:up", "Parent:click"}));
    events.clear();
    MoveTo(900, 600);
    EXPECT_EQ(events, (std::vector<std::string>{"Parent:exit"}));
    events.clear();
    Click(900, 600);
    EXPECT_TRUE(events.empty()) << "nothing there";
}

TEST_F(Events, ClicksOnTheSameObjectWithin300msCount) {
    RectTransform* box = Box(canvas, "Box", 400, 400);
    box->Owner()->AddComponent<Image>();
    auto* rec = box->Owner()->AddComponent<Recorder>();
    world.Step();
    Click(400, 400);
    EXPECT_EQ(rec->lastClickCount, 1);
    // The next press comes 9 frames after the last release, 150 ms at 60 frames a second, and
    // counts as a second click. With the 30 frames below it is 31 frames, about 517 ms, and the
    // count starts over.
    world.StepFrames(8);
    Click(400, 400);
    EXPECT_EQ(rec->lastClickCount, 2);
    world.StepFrames(30);
    Click(400, 400);
    EXPECT_EQ(rec->lastClickCount, 1);
}

TEST_F(Events, KeysMoveTheSelectionByNavigationAndSubmitClicks) {
    Button* b[3] = {MakeButton("A", 640, 500), MakeButton("B", 640, 400),
                    MakeButton("C", 640, 300)};
    for (int i = 0; i < 3; ++i) {
        Navigation n;
        n.mode = Navigation::Mode::Explicit;
        // A chain with null at both ends; a null neighbour leaves the selection where it is, as
        // the third Down below shows.
        n.selectOnUp = i > 0 ? b[i - 1] : nullptr;
        n.selectOnDown = i < 2 ? b[i + 1] : nullptr;
        b[i]->SetNavigation(n);
    }
    int clicks[3] = {};
    for (int i = 0; i < 3; ++i)
        b[i]->OnClick().AddListener([&clicks, i] { ++clicks[i]; });
    system->SetSelectedGameObject(b[0]->Owner());
    Tap(Key::Down);
    EXPECT_EQ(system->CurrentSelectedGameObject(), b[1]->Owner());
    Tap(Key::Down);
    Tap(Key::Down);
    EXPECT_EQ(system->CurrentSelectedGameObject(), b[2]->Owner()) << "no neighbour below the last";
    Tap(Key::Up);
    EXPECT_EQ(system->CurrentSelectedGameObject(), b[1]->Owner());
    EXPECT_TRUE(b[1]->HasSelection());
    EXPECT_FALSE(b[2]->HasSelection());
    Tap(Key::Return);
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(clicks[0] + clicks[2], 0);

    // Holding a direction moves once, then after the repeat delay, then at the repeat rate.
    system->SetSelectedGameObject(b[0]->Owner());
    for (int i = 0; i < 3; ++i) {
        Navigation n;
        n.mode = Navigation::Mode::Explicit;
        // The three now form a ring, so the selection tells the number of moves: B after one, C
        // after two, A again after three.
        n.selectOnDown = b[(i + 1) % 3];
        b[i]->SetNavigation(n);
    }
    Input::Keys().SetHeld(Key::Down, true);
    world.StepFrames(20);
    EXPECT_EQ(system->CurrentSelectedGameObject(), b[1]->Owner())
        << "one move in the first 20 frames";
    // The first repeat comes 31 frames after the first move and the next one 7 frames later, which
    // would put a fourth move at frame 46, outside this run.
    world.StepFrames(20);
    EXPECT_EQ(system->CurrentSelectedGameObject(), b[0]->Owner())
        << "three moves by frame 40 (1, 32, 39)";
    Input::Keys().SetHeld(Key::Down, false);
}

TEST_F(Events, AutomaticNavigationPicksTheNearestInTheDirection) {
    Button* left = MakeButton("Left", 300, 360);
    Button* middle = MakeButton("Middle", 640, 360);
    Button* right = MakeButton("Right", 980, 360);
    MakeButton("FarAbove", 900, 700);
    EXPECT_EQ(middle->FindSelectableOnRight(), right);
    EXPECT_EQ(middle->FindSelectableOnLeft(), left);
    EXPECT_EQ(left->FindSelectableOnLeft(), nullptr);
    right->SetInteractable(false);
    // FarAbove is 260 to the right of Middle and 340 up. Far off the line, it still counts as
    // lying to the right and is chosen once Right is out.
    EXPECT_EQ(middle->FindSelectableOnRight()->Owner()->Name(), "FarAbove")
        << "disabled ones are skipped";
}

TEST_F(Events, TheInputModuleCanBeReplaced) {
    Button* b = MakeButton("B", 640, 360);
    int clicks = 0;
    b->OnClick().AddListener([&] { ++clicks; });
    // With the standard module off, the event system picks the other enabled module on its object;
    // the Step below gives it the frame to do so.
    module->SetEnabled(false);
    auto* custom = system->Owner()->AddComponent<KeyModule>();
    system->SetSelectedGameObject(b->Owner());
    world.Step();
    EXPECT_EQ(system->CurrentInputModule(), custom);
    Tap(Key::Return);
    EXPECT_EQ(clicks, 0) << "the standard keys are gone";
    Tap(Key::Z);
    EXPECT_EQ(clicks, 1);
    // This module keeps the selection when the pointer presses on empty space.
    Click(50, 50);
    EXPECT_EQ(system->CurrentSelectedGameObject(), b->Owner());
    // The same click on empty space now clears the selection, so the module's
    // ClearsSelectionOnPress is asked again and not remembered from the earlier press.
    custom->keepSelectionOnPress = false;
    Click(50, 50);
    EXPECT_EQ(system->CurrentSelectedGameObject(), nullptr);
}

TEST_F(Events, HitTestingFollowsCanvasOrderAndCanBeSwitchedOffPerCanvas) {
    SceneObject* top = MakeCanvas("Top", 5);
    Button* below = MakeButton("Below", 640, 360);
    RectTransform* coverRect = Box(top, "Cover", 640, 360);
    coverRect->Owner()->AddComponent<Image>();
    auto* cover = coverRect->Owner()->AddComponent<Button>();
    int belowClicks = 0, coverClicks = 0;
    below->OnClick().AddListener([&] { ++belowClicks; });
    cover->OnClick().AddListener([&] { ++coverClicks; });
    world.Step();
    Click(640, 360);
    EXPECT_EQ(coverClicks, 1) << "the canvas sorted above wins";
    EXPECT_EQ(belowClicks, 0);
    top->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    Click(640, 360);
    EXPECT_EQ(belowClicks, 1) << "a canvas without hit-testing lets the pointer through";
    top->GetComponent<GraphicRaycaster>()->SetEnabled(true);
    top->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Click(640, 360);
    EXPECT_EQ(belowClicks, 2);
    EXPECT_EQ(coverClicks, 1);
    // Cover's own group blocks by default, and by ignoring its parents it is cut off from the
    // group on Top, which still lets the pointer through.
    coverRect->Owner()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    Click(640, 360);
    EXPECT_EQ(coverClicks, 2) << "a group that ignores its parents is not let through by them";
    EXPECT_EQ(belowClicks, 2);
}

TEST_F(Events, WithinACanvasTheGraphicDrawnLastIsHitFirst) {
    Button* back = MakeButton("Back", 200, 200);
    Button* front = MakeButton("Front", 200, 200);
    int backClicks = 0, frontClicks = 0;
    back->OnClick().AddListener([&] { ++backClicks; });
    front->OnClick().AddListener([&] { ++frontClicks; });
    world.Step();
    // Asks the raycaster directly, since a click shows only the winner and not that the covered
    // button is in the list behind it.
    PointerEventData data(system);
    data.position = {200, 200};
    std::vector<RaycastResult> hits;
    canvas->GetComponent<GraphicRaycaster>()->Raycast(data, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.Get(), front->Owner()) << "the canvas's own hits, topmost first";
    EXPECT_EQ(hits[1].gameObject.Get(), back->Owner());
    Click(200, 200);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
}

TEST_F(Events, SelectableTintsFollowItsState) {
    Button* b = MakeButton("B", 640, 360);
    ColorBlock colors;
    // Without a fade the tint changes at once; otherwise a check one frame later could read a
    // colour in between.
    colors.fadeDuration = 0;
    colors.highlightedColor = {1, 0, 0, 1};
    colors.pressedColor = {0, 1, 0, 1};
    colors.disabledColor = {0, 0, 1, 1};
    b->SetColors(colors);
    auto tint = [&] { return b->TargetGraphic()->TintColor(); };
    world.Step();
    EXPECT_EQ(tint(), Color::White());
    MoveTo(640, 360);
    EXPECT_EQ(tint(), Color(1, 0, 0, 1));
    Input::Pointer().SetButton(0, true);
    world.Step();
    EXPECT_EQ(tint(), Color(0, 1, 0, 1));
    Input::Pointer().SetButton(0, false);
    world.Step();
    EXPECT_EQ(b->CurrentSelectionState(), Selectable::SelectionState::Selected)
        << "a press selects";
    // No Step follows: the new tint and the loss of the selection take place within this call.
    b->SetInteractable(false);
    EXPECT_EQ(tint(), Color(0, 0, 1, 1));
    EXPECT_EQ(system->CurrentSelectedGameObject(), nullptr)
        << "a control that stops being interactable loses the selection";
}

TEST_F(Events, TogglesInAGroupAreExclusive) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    Toggle* t[2];
    for (int i = 0; i < 2; ++i) {
        RectTransform* rt = Box(canvas, i == 0 ? "T0" : "T1", 400 + i * 200.0f, 360);
        rt->Owner()->AddComponent<Image>();
        t[i] = rt->Owner()->AddComponent<Toggle>();
        t[i]->SetGroup(group);
    }
    world.Step();
    std::vector<bool> changes;
    // Listens to T0 alone: true comes from its own click, false from the group turning it off when
    // T1 is clicked. The second click on T1 adds nothing.
    t[0]->OnValueChanged().AddListener([&](bool on) { changes.push_back(on); });
    Click(400, 360);
    EXPECT_TRUE(t[0]->IsOn());
    Click(600, 360);
    EXPECT_TRUE(t[1]->IsOn());
    EXPECT_FALSE(t[0]->IsOn());
    Click(600, 360);
    EXPECT_TRUE(t[1]->IsOn()) << "the group keeps one on";
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(Events, ScrollViewsScrollByWheelAndDragAndReportNormalisedPositions) {
    RectTransform* view = Box(canvas, "View", 640, 360, 200, 100);
    view->Owner()->AddComponent<Image>();
    auto* scroll = view->Owner()->AddComponent<ScrollRect>();
    RectTransform* content =
        SceneObject::Create("Content", view->Owner())->AddComponent<RectTransform>();
    // The content is 300 high in a view of 100, which leaves 200 to scroll: normalised 1 is an
    // anchored y of 0, 0 is 200 and 0.5 is 100.
    content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    // Clamped and without inertia, the content moves only as far as the input says, which makes
    // exact positions testable.
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetInertia(false);
    world.Step();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "starts at the top";
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 200) << "the bottom in view";
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 100);

    Input::Pointer().SetPosition({640, 360});
    Input::Pointer().AddScroll({0, 1});
    world.Step();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 99) << "the wheel moves by its sensitivity";

    // A drag of 40 pixels upwards: the drag starts once the pointer has moved the 10 pixel
    // threshold, and from there the content follows it, 30 pixels up.
    Input::Pointer().SetButton(0, true);
    world.Step();
    // The step to 10 only reaches the threshold; 20, 30 and 40 then move the content by 10 each,
    // from 99 to 129.
    for (int dy = 10; dy <= 40; dy += 10)
        MoveTo(640, 360 + static_cast<float>(dy));
    Input::Pointer().SetButton(0, false);
    world.Step();
    EXPECT_NEAR(content->AnchoredPosition().y, 129, 0.01);
    // The normalised position counts down from the top: 1 - 129 / 200 = 0.355.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 129.0f / 200, 1e-4);
}

}  // namespace
