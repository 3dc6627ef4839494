/*
 * Drives the UI controls with synthetic input and checks hits, callbacks and layout. The fixture
 * starts an engine with one empty scene and a canvas on a 1280 by 720 screen, where one canvas
 * unit is one pixel. Finger and key helpers only queue events; a later Frame delivers them, so a
 * test pushes, runs a frame and then looks at the result. Anchors and canvas positions count
 * upward from the bottom, while finger positions are pixels counted downward from the top. The
 * scroll tests build on the same fixture with a wide strip and one card in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Events.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Probe.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Events left over from an earlier test would otherwise be delivered in this one's first
    // frame.
    input::Queue::Get().Clear();
    Engine::Reset();
    Engine::Get().RegisterScene(0, [](Scene&) {});
    // The scene must be registered and started before S() is used, because S() dereferences the
    // current scene.
    Engine::Get().Start(0);
    Renderer::SetScreenSize({1280, 720});
    Object& root = S().Create("Canvas");
    canvas = &root.Add<Canvas>();
  }
  void TearDown() override {
    input::Queue::Get().Clear();
    Engine::Reset();
  }
  Scene& S() { return *Engine::Get().CurrentScene(); }
  void Frame(double s = 1.0 / 60.0) { Engine::Get().Frame(s); }

  // A control box anchored at `anchor`, with a raycast image.
  template <class C>
  C& Add(const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
         Object* parent = nullptr) {
    // Without a parent the control goes directly under the canvas. Siblings added later lie on
    // top, which the covering test relies on.
    Object& o = (parent ? *parent : canvas->object()).AddChild(name);
    o.Add<ui::Rect>().Anchor(anchor, pos, size);
    o.Add<ui::Image>();
    return o.Add<C>();
  }
  // The position is in screen pixels with y growing downward. The id ties a down, its moves and
  // its up together, so two ids act as two fingers.
  void Finger(input::Event::Type type, int64_t id, glm::vec2 px) {
    input::Event e;
    e.type = type;
    e.finger = id;
    e.x = px.x;
    e.y = px.y;
    input::Queue::Get().Push(e);
  }
  void Key(input::Event::Type type, input::Key key) {
    input::Event e;
    e.type = type;
    e.key = key;
    input::Queue::Get().Push(e);
  }

  Canvas* canvas = nullptr;
};

TEST_F(UiTest, AnchorsKeepControlsAtTheEdgesFromFourThirdsToTwentyOneNinths) {
  // A pedal 100 units from the lower right corner, a title stretched across the top.
  Object& pedal = canvas->object().AddChild("gas");
  ui::Rect& pr = pedal.Add<ui::Rect>().Anchor({1, 0}, {-100, 100}, {120, 160});
  pr.pivot = {0.5f, 0.5f};
  Object& title = canvas->object().AddChild("title");
  ui::Rect& tr = title.Add<ui::Rect>().Stretch({0, 1}, {1, 1}, 20, 0, 20, 0);
  // The height is fixed at 80 and the pivot is on the top edge, so the title hangs down from the
  // top of the screen on any shape.
  tr.sizeDelta.y = 80;
  tr.pivot = {0.5f, 1.0f};
  tr.anchoredPosition.y = 0;
  const ui::Image& face = pedal.Add<ui::Image>();

  struct Case {
    glm::vec2 screen;
    float width;  // canvas units
  };
  // Narrower than 16:9 the canvas keeps its 1280 width and grows taller.
  for (Case c : {Case{{960, 720}, 1280}, Case{{1680, 720}, 1680}, Case{{2560, 1440}, 1280},
                 Case{{800, 600}, 1280}, Case{{1280, 1024}, 1280}}) {
    SCOPED_TRACE(c.screen.x);
    Renderer::SetScreenSize(c.screen);
    EXPECT_FLOAT_EQ(canvas->Size().x, c.width);
    // At 960 by 720 the scale is 960 / 1280 = 0.75, so the pedal's centre lies 75 pixels from the
    // right and bottom edges. At 2560 by 1440 the scale is 2 and the distance 200.
    const float s = canvas->Scale();
    // The box holds left, top, width and height in pixels, with y measured from the top of the
    // screen.
    const glm::vec4 box = pr.ScreenBox();
    EXPECT_NEAR(box.x + box.z * 0.5f, c.screen.x - 100 * s, 0.01f);
    EXPECT_NEAR(box.y + box.w * 0.5f, c.screen.y - 100 * s, 0.01f);
    EXPECT_NEAR(box.z, 120 * s, 0.01f);
    const glm::vec4 t = tr.ScreenBox();
    EXPECT_NEAR(t.x, 20 * s, 0.01f);
    EXPECT_NEAR(t.x + t.z, c.screen.x - 20 * s, 0.01f);
    EXPECT_NEAR(t.y, 0.0f, 0.01f);  // at the top of the screen, whatever its shape

    // The control's centre hits it, a point just outside it does not.
    const glm::vec2 centre{box.x + box.z * 0.5f, box.y + box.w * 0.5f};
    EXPECT_EQ(canvas->Raycast(canvas->FromScreen(centre)), &face);
    EXPECT_EQ(canvas->Raycast(canvas->FromScreen(centre - glm::vec2(box.z * 0.5f + 2, 0))),
              nullptr);
  }
}

TEST_F(UiTest, RotatedRowIsHitInItsTurnedShape) {
  // A slot 200 wide and 40 high turned a quarter: it now stands 40 wide and 200 high.
  Button& b = Add<Button>("slot", {0.5f, 0.5f}, {0, 0}, {200, 40});
  b.object().localRotation = 90.0f;
  const glm::vec2 mid{640, 360};
  // A point 90 units above the middle is inside the turned slot, which reaches 100, but outside
  // the unturned one, which reaches 20. The point 90 to the side is the reverse, so a hit test
  // that ignored the rotation would fail both checks.
  EXPECT_NE(canvas->Raycast(mid + glm::vec2(0, 90)), nullptr);
  EXPECT_EQ(canvas->Raycast(mid + glm::vec2(90, 0)), nullptr);
  const glm::vec4 box = b.object().Get<ui::Rect>()->ScreenBox();
  EXPECT_NEAR(box.z, 40, 0.01f);
  EXPECT_NEAR(box.w, 200, 0.01f);
}

TEST_F(UiTest, ButtonFiresOnReleaseInsideSinksWhilePressedAndNotWhenDisabled) {
  int clicks = 0;
  Button& b = Add<Button>("play", {0.5f, 0.5f}, {0, 0}, {200, 80});
  b.action = "Menu.StartMainGame";
  b.onClick = [&] { ++clicks; };
  // The label fills the button and has no handler of its own; it shows whether children move along
  // when the button sinks.
  Object& label = b.object().AddChild("label");
  label.Add<ui::Rect>().Stretch();

  Finger(input::Event::Type::FingerDown, 0, {640, 360});
  Frame();
  EXPECT_EQ(clicks, 0);
  // Canvas y grows upward, so sinking subtracts from the resting 360.
  EXPECT_EQ(PlaceOf(label).ToCanvas({0, 0}).y, 360.0f - Button::kSink);
  // The finger has drifted by a few pixels but is still inside the 200 by 80 box, so the release
  // counts as a click.
  Finger(input::Event::Type::FingerUp, 0, {645, 362});
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(PlaceOf(label).ToCanvas({0, 0}).y, 360.0f);

  // Dragged off before the release: nothing.
  Finger(input::Event::Type::FingerDown, 0, {640, 360});
  // Down and up are queued for the same frame and must be handled in order. The release at (100,
  // 100) is outside the button, which spans 540 to 740.
  Finger(input::Event::Type::FingerUp, 0, {100, 100});
  Frame();
  EXPECT_EQ(clicks, 1);

  b.interactable = false;
  std::string error;
  // A disabled button must refuse both ways in: the tester's Tap, which reports failure, and the
  // raw finger events below.
  EXPECT_FALSE(Tap(S(), "Menu.StartMainGame", error));
  Finger(input::Event::Type::FingerDown, 0, {640, 360});
  Finger(input::Event::Type::FingerUp, 0, {640, 360});
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(b.StateTint(), b.disabledTint);
}

TEST_F(UiTest, CoveredControlIsNotReachableAndTapsStopAtTheCover) {
  int clicks = 0;
  Button& b = Add<Button>("buy", {0.5f, 0.5f}, {0, 0}, {200, 80});
  b.action = "Shop.Buy(3)";
  b.onClick = [&] { ++clicks; };
  Add<Button>("other", {0, 1}, {100, -100}, {80, 80}).action = "Menu.SelectMenu(4)";

  // The list is gathered anew at each call, so the same lambda can be compared before and after
  // the blocker appears.
  auto actions = [&] {
    std::vector<std::string> out;
    for (auto& c : ReachableControls(S())) out.push_back(c.action);
    return out;
  };
  EXPECT_EQ(actions(), (std::vector<std::string>{"Shop.Buy(3)", "Menu.SelectMenu(4)"}));
  const auto controls = ReachableControls(S());
  // The left edge is 640 - 100 = 540 and the top edge 360 - 40 = 320.
  EXPECT_EQ(controls[0].box, glm::vec4(540, 320, 200, 80));

  // A blocker panel drawn later covers the button's centre.
  Object& blocker = canvas->object().AddChild("lockPanel");
  // Stretched with no offsets, the panel covers the whole canvas, so the button in the corner
  // drops out of the list as well.
  blocker.Add<ui::Rect>().Stretch();
  blocker.Add<ui::Image>().SetColor(kClear);
  EXPECT_EQ(actions(), std::vector<std::string>{});
  std::string error;
  EXPECT_FALSE(Tap(S(), "Shop.Buy(3)", error));
  // The reason given must name the cover, so that a tester can tell this case from a missing
  // action.
  EXPECT_NE(error.find("covered"), std::string::npos);
  Finger(input::Event::Type::FingerDown, 0, {640, 360});
  Finger(input::Event::Type::FingerUp, 0, {640, 360});
  Frame();
  EXPECT_EQ(clicks, 0);

  // A panel that lets touches through does not cover.
  blocker.Get<ui::Image>()->raycastTarget = false;
  ASSERT_TRUE(Tap(S(), "Shop.Buy(3)", error)) << error;
  Frame();
  EXPECT_EQ(clicks, 1);

  // Off screen is out of reach.
  b.object().Get<ui::Rect>()->anchoredPosition.x = 900;
  EXPECT_FALSE(Tap(S(), "Shop.Buy(3)", error));
}

TEST_F(UiTest, TwoFingersHoldGasAndBrakeAtOnceAndEachReleasesItsOwn) {
  std::vector<std::string> log;
  auto& gas = Add<Hold>("gas", {1, 0}, {-100, 100}, {140, 180});
  gas.action = "CarManager.GasDown";
  gas.releaseAction = "CarManager.GasUp";
  gas.onPress = [&] { log.push_back("gas down"); };
  gas.onRelease = [&] { log.push_back("gas up"); };
  auto& brake = Add<Hold>("brake", {0, 0}, {100, 100}, {140, 180});
  brake.action = "CarManager.BrakeDown";
  brake.onPress = [&] { log.push_back("brake down"); };
  brake.onRelease = [&] { log.push_back("brake up"); };

  // The gas pedal's centre is 100 units in from the lower right corner, which is pixel (1280 -
  // 100, 720 - 100).
  Finger(input::Event::Type::FingerDown, 1, {1180, 620});
  Finger(input::Event::Type::FingerDown, 2, {100, 620});
  Frame();
  EXPECT_TRUE(gas.IsDown());
  EXPECT_TRUE(brake.IsDown());
  // The gas finger slides off the pedal: still held, a pedal lets go only when lifted.
  Finger(input::Event::Type::FingerMove, 1, {900, 300});
  Frame();
  EXPECT_TRUE(gas.IsDown());
  // Lifting finger 2 must release only the brake; the gas belongs to finger 1.
  Finger(input::Event::Type::FingerUp, 2, {100, 620});
  Frame();
  EXPECT_TRUE(gas.IsDown());
  EXPECT_FALSE(brake.IsDown());
  // The finger is lifted far outside the pedal, and the release must still reach the control it
  // first pressed.
  Finger(input::Event::Type::FingerUp, 1, {900, 300});
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"gas down", "brake down", "brake up", "gas up"}));

  // Through the tester's press and release, each with a finger of its own.
  std::string error;
  ASSERT_TRUE(Press(S(), "CarManager.GasDown", error)) << error;
  ASSERT_TRUE(Press(S(), "CarManager.BrakeDown", error)) << error;
  Frame();
  EXPECT_TRUE(gas.IsDown() && brake.IsDown());
  // Release takes the action that was pressed, not the pedal's releaseAction "CarManager.GasUp".
  ASSERT_TRUE(Release(S(), "CarManager.GasDown", error)) << error;
  Frame();
  EXPECT_FALSE(gas.IsDown());
  EXPECT_TRUE(brake.IsDown());
}

TEST_F(UiTest, HeldControlGetsItsReleaseWhenHiddenOrWhenFocusIsLost) {
  int releases = 0;
  auto& gas = Add<Hold>("gas", {1, 0}, {-100, 100}, {140, 180});
  gas.action = "CarManager.GasDown";
  gas.onRelease = [&] { ++releases; };

  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    // Undoes the first way, which hid the pedal. Focus is never given back between rounds, so a
    // new press must work without that.
    gas.object().SetActive(true);
    Finger(input::Event::Type::FingerDown, 5, {1180, 620});
    Frame();
    ASSERT_TRUE(gas.IsDown());
    if (way == 0) gas.object().SetActive(false);  // a window switched the HUD off
    if (way == 1) Engine::Get().Focus(false);     // the app went to the background
    // The third way sends the loss of focus through the input queue, where the second calls the
    // engine directly.
    if (way == 2) {
      input::Event e;
      e.type = input::Event::Type::Focus;
      e.focused = false;
      input::Queue::Get().Push(e);
    }
    Frame();
    EXPECT_FALSE(gas.IsDown());
    // One more release per round: the pedal must neither miss it nor get it twice.
    EXPECT_EQ(releases, way + 1);
    // The lifted finger later does nothing more.
    Finger(input::Event::Type::FingerUp, 5, {1180, 620});
    Frame();
    EXPECT_EQ(releases, way + 1);
  }
}

TEST_F(UiTest, KeysPressTheVisibleControlBoundToThem) {
  int pauses = 0;
  bool gasOn = false;
  auto& gas = Add<Hold>("gas", {1, 0}, {-100, 100}, {140, 180});
  gas.action = "CarManager.GasDown";
  gas.onPress = [&] { gasOn = true; };
  gas.onRelease = [&] { gasOn = false; };
  auto& pause = Add<Button>("pause", {1, 1}, {-60, -60}, {80, 80});
  pause.action = "GameManager.Pause";
  pause.onClick = [&] { ++pauses; };
  // Two keys share one action here; the test presses one of them while the pedal shows and the
  // other while it is hidden.
  canvas->BindKey(input::Key::Right, "CarManager.GasDown");
  canvas->BindKey(input::Key::D, "CarManager.GasDown");
  canvas->BindKey(input::Key::Escape, "GameManager.Pause");

  Key(input::Event::Type::KeyDown, input::Key::D);
  Frame();
  EXPECT_TRUE(gasOn);
  Key(input::Event::Type::KeyUp, input::Key::D);
  // The key goes down and up within one frame, which must still count as a full click.
  Key(input::Event::Type::KeyDown, input::Key::Escape);
  Key(input::Event::Type::KeyUp, input::Key::Escape);
  Frame();
  EXPECT_FALSE(gasOn);
  EXPECT_EQ(pauses, 1);

  // A hidden pedal is not pressed by its key.
  gas.object().SetActive(false);
  Key(input::Event::Type::KeyDown, input::Key::Right);
  Frame();
  EXPECT_FALSE(gasOn);

  // A key bound twice presses the first of its controls that is showing.
  int resumes = 0;
  auto& resume = Add<Button>("resume", {0.5f, 0.5f}, {0, 0}, {200, 80});
  resume.action = "GameManager.Resume";
  resume.onClick = [&] { ++resumes; };
  // The old binding is dropped first, so that Resume comes before Pause in the order of binding.
  canvas->UnbindKey(input::Key::Escape);
  canvas->BindKey(input::Key::Escape, "GameManager.Resume");
  canvas->BindKey(input::Key::Escape, "GameManager.Pause");
  for (bool paused : {true, false}) {
    // In the first pass both buttons show and Resume wins, being bound first. In the second Resume
    // is hidden and the key falls through to Pause, which brings pauses from 1 to 2.
    resume.object().SetActive(paused);
    Key(input::Event::Type::KeyDown, input::Key::Escape);
    Key(input::Event::Type::KeyUp, input::Key::Escape);
    Frame();
  }
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(pauses, 2);
}

TEST_F(UiTest, TypingGoesToTheFocusedFieldAndPressesNoPedals) {
  bool gasOn = false;
  auto& gas = Add<Hold>("gas", {1, 0}, {-100, 100}, {140, 180});
  gas.action = "CarManager.GasDown";
  gas.onPress = [&] { gasOn = true; };
  canvas->BindKey(input::Key::D, "CarManager.GasDown");
  auto& field = Add<TextInput>("name", {0.5f, 0.5f}, {0, 0}, {400, 60});
  // The limit counts characters, not bytes: "Zoë<b" is five characters but six bytes in UTF-8.
  field.maxLength = 5;
  Frame();

  Finger(input::Event::Type::FingerDown, 0, {640, 360});
  Finger(input::Event::Type::FingerUp, 0, {640, 360});
  Frame();
  ASSERT_TRUE(field.HasFocus());
  input::Event t;
  t.type = input::Event::Type::Text;
  std::snprintf(t.text, sizeof t.text, "%s", "Zoë<b>");
  input::Queue::Get().Push(t);
  // D is bound to the gas pedal, but while the field has focus the key must not reach it.
  Key(input::Event::Type::KeyDown, input::Key::D);
  Frame();
  EXPECT_EQ(field.Value(), "Zoë<b");  // five characters, the last one cut
  EXPECT_FALSE(gasOn);
  EXPECT_EQ(field.label->String(), "Zoë<b");  // shown as typed, never as markup
  // Three presses remove "b", "<" and "ë". The last takes two bytes in UTF-8 and must go as a
  // whole, leaving "Zo".
  Key(input::Event::Type::KeyDown, input::Key::Backspace);
  Key(input::Event::Type::KeyDown, input::Key::Backspace);
  Key(input::Event::Type::KeyDown, input::Key::Backspace);
  Frame();
  EXPECT_EQ(field.Value(), "Zo");
  Frame();
  EXPECT_TRUE(field.CaretShown());

  // A tap elsewhere takes the focus away; the pedal key works again.
  Finger(input::Event::Type::FingerDown, 0, {100, 100});
  // No control lies at (100, 100), so a tap on empty canvas is enough to end the typing.
  Finger(input::Event::Type::FingerUp, 0, {100, 100});
  Frame();
  EXPECT_FALSE(field.HasFocus());
  Key(input::Event::Type::KeyDown, input::Key::D);
  Frame();
  EXPECT_TRUE(gasOn);
}

// A 400 wide view, from 440 to 840 on screen, over a strip 2000 wide. The strip's position runs
// from 0 at the start to 400 - 2000 = -1600 at the end.
class ScrollTest : public UiTest {
 protected:
  void SetUp() override {
    // The base fixture comes first, because it creates the canvas that Add puts the view on.
    UiTest::SetUp();
    view = &Add<ScrollView>("cars", {0.5f, 0.5f}, {0, 0}, {400, 200});
    view->vertical = false;
    Object& content = view->object().AddChild("content");
    ui::Rect& r = content.Add<ui::Rect>();
    // Anchor and pivot both sit on the left edge, so position 0 lines the strip up with the view's
    // left side and scrolling onward makes it negative.
    r.anchorMin = r.anchorMax = {0, 0.5f};
    r.pivot = {0, 0.5f};
    r.sizeDelta = {2000, 200};
    view->content = r;
    // The card spans 50 to 250 in the strip, which is 490 to 690 on screen at rest, so a swipe
    // that starts at 640 begins on it.
    card = &Add<Button>("card", {0, 0.5f}, {150, 0}, {200, 180}, &content);
    card->action = "PushCar.OpenCar(0)";
    card->onClick = [&] { ++clicks; };
    Frame();
  }
  float X() const { return view->content->anchoredPosition.x; }
  // Moves the finger in equal steps, one per frame, so that the view can measure a speed. With dx
  // = -300 and 6 frames each step is 50 pixels, or 3000 per second.
  void Swipe(float dx, int frames) {
    Finger(input::Event::Type::FingerDown, 3, {640, 360});
    Frame();
    for (int i = 1; i <= frames; ++i) {
      Finger(input::Event::Type::FingerMove, 3, {640 + dx * i / frames, 360});
      Frame();
    }
    Finger(input::Event::Type::FingerUp, 3, {640 + dx, 360});
    Frame();
  }
  ScrollView* view = nullptr;
  Button* card = nullptr;
  int clicks = 0;
};

TEST_F(ScrollTest, FlingGlidesOnAndSlowsDownWithoutClickingTheCard) {
  Swipe(-300, 6);  // 300 px in a tenth of a second, starting on a card
  // The press began on a button, but once it has turned into a drag it must not end as a click.
  EXPECT_EQ(clicks, 0);
  const float released = X();
  // The strip may lag the 300 pixel swipe by up to 50, which leaves room for a short distance
  // before a drag takes hold.
  EXPECT_LT(released, -250.0f);
  const float v0 = view->Velocity().x;
  EXPECT_LT(v0, -1000.0f);
  std::vector<float> speeds;
  float last = X();
  for (int i = 0; i < 60; ++i) {
    Frame();
    speeds.push_back(std::fabs(X() - last));
    last = X();
  }
  EXPECT_LT(X(), released - 100.0f);  // it went on after the finger
  // No frame may cover more ground than the one before; the small allowance is for float rounding.
  for (size_t i = 1; i < speeds.size(); ++i) EXPECT_LE(speeds[i], speeds[i - 1] + 1e-3f);
  EXPECT_LT(std::fabs(view->Velocity().x), std::fabs(v0) * 0.2f);  // a second later, mostly spent

  // A carousel stops the glide by setting the speed.
  view->SetVelocity({0, 0});
  const float stopped = X();
  Frame();
  EXPECT_FLOAT_EQ(X(), stopped);
}

TEST_F(ScrollTest, ContentIsClippedToTheViewAndPulledBackPastTheEdge) {
  // Beyond the view's box the card is neither hit nor drawn outside the view.
  view->content->anchoredPosition.x = -150;  // card's left half now lies outside the view
  std::vector<Drawn> drawn;
  // Collect lists what would be drawn together with its clip box, so clipping can be checked
  // without rendering anything.
  canvas->Collect(drawn);
  bool found = false;
  for (const Drawn& d : drawn)
    if (&d.graphic->object() == &card->object()) {
      found = true;
      EXPECT_TRUE(d.clipped);
      EXPECT_FLOAT_EQ(d.clip.min.x, 440.0f);
      EXPECT_FLOAT_EQ(d.clip.max.x, 840.0f);
    }
  EXPECT_TRUE(found);
  // With the strip at -150 the card spans 340 to 540, so x = 430 is on the card but 10 units left
  // of the view, where the clip must stop the hit.
  EXPECT_EQ(canvas->Raycast({430, 360}), nullptr);
  view->content->anchoredPosition.x = 0;

  // Dragged right past the start: stretched less than the finger moved, then sprung back.
  Swipe(200, 4);
  EXPECT_GT(X(), 0.0f);
  EXPECT_LT(X(), 200.0f);
  // Ninety frames are a second and a half, in which the strip must come back to within one unit of
  // the edge.
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_NEAR(X(), 0.0f, 1.0f);

  // Clamped edges never let it out.
  view->edges = ScrollView::Edges::Clamped;
  Swipe(200, 4);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  // The finger ends far off the screen, and the strip must still stop exactly at its end, -1600,
  // which is the normalized position 1.
  Swipe(-3000, 4);
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_FLOAT_EQ(X(), -1600.0f);
  EXPECT_FLOAT_EQ(view->NormalizedPosition().x, 1.0f);
}

TEST_F(UiTest, SliderFollowsTheFingerBetweenItsEnds) {
  auto& s = Add<Slider>("volume", {0.5f, 0.5f}, {0, 0}, {400, 40});
  s.min = 0;
  s.max = 10;
  s.wholeNumbers = true;
  Object& handle = s.object().AddChild("handle");
  s.handleRect = handle.Add<ui::Rect>().Anchor({0, 0.5f}, {0, 0}, {30, 30});
  // Starts outside the slider's range of 0 to 10, so a value seen later must have come from the
  // callback.
  float seen = -1;
  s.onValueChanged = [&](float v) { seen = v; };
  Finger(input::Event::Type::FingerDown, 0, {540, 360});
  Finger(input::Event::Type::FingerMove, 0, {700, 360});
  Frame();
  EXPECT_FLOAT_EQ(s.Value(), 7.0f);  // 260 of 400 units, rounded
  EXPECT_FLOAT_EQ(seen, 7.0f);
  // The handle follows the rounded value, 7 of 10, and not the finger's raw 0.65.
  EXPECT_FLOAT_EQ(handle.Get<ui::Rect>()->anchorMin.x, 0.7f);
  // The finger is far past the slider's right end at 840; the drag stays with the slider and the
  // value stops at max.
  Finger(input::Event::Type::FingerMove, 0, {2000, 360});
  Frame();
  EXPECT_FLOAT_EQ(s.Value(), 10.0f);
}

}  // namespace
