#include <SDL2/SDL.h>  // only to feed the window events as the system would
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input/Events.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Vignette.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/services/Assets.h"
#include "platform/services/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"

using namespace engine;

namespace {

constexpr int kW = 160, kH = 120;  // a camera of size 1 shows 60 pixels a world unit
const Color kSky = Color::Hex(0x202020);

struct Rgb {
  int r, g, b;
};

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/tests/platform/render/data");
    Engine::Reset();
    ResetAtlas();
    input::Queue::Get().Clear();
    Engine::Get().RegisterScene(0, [](Scene&) {});
    Engine::Get().Start(0);
    std::string error;
    ASSERT_TRUE(window.Open({kW, kH, false, false, true}, error)) << error;
    Object& camObj = S().Create("Camera");
    cam = &camObj.Add<Camera>();
    cam->size = 1.0f;
    cam->background = kSky;
  }
  void TearDown() override {
    for (auto id : passes) Renderer::RemoveScreenPass(id);
    Engine::Reset();
    window.Close();
    ResetAtlas();
  }
  Scene& S() { return *Engine::Get().CurrentScene(); }
  void Frame() { Engine::Get().Frame(1.0 / 60.0); }
  int Draw() {
    int calls = Renderer::Render(S());
    ASSERT_READ();
    return calls;
  }
  void ASSERT_READ() {
    glm::ivec2 size;
    ASSERT_TRUE(window.ReadPixels(pixels, size));
    ASSERT_EQ(size, glm::ivec2(kW, kH));
  }
  Rgb At(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * kW + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  void ExpectNear(Rgb got, Rgb want, int slack = 3) {
    EXPECT_NEAR(got.r, want.r, slack);
    EXPECT_NEAR(got.g, want.g, slack);
    EXPECT_NEAR(got.b, want.b, slack);
  }
  SpriteRenderer& Sprite(glm::dvec2 at, glm::vec2 size = {1, 1}) {
    Object& o = S().Create("Sprite");
    o.localPosition = at;
    return o.Add<SpriteRenderer>("art/halves.svg", size);
  }

  Window window;
  Camera* cam = nullptr;
  std::vector<Renderer::PassId> passes;
  std::vector<uint8_t> pixels;
};

TEST_F(RenderTest, SpriteFromAnSvgLandsWhereTheCameraPutsItInTheScreenshot) {
  Sprite({0, 0});  // 60 × 60 pixels about the middle: x 50-110, y 30-90
  Frame();
  Draw();
  ExpectNear(At(60, 60), {255, 0, 0});   // left half red
  ExpectNear(At(100, 60), {0, 0, 255});  // right half blue
  ExpectNear(At(20, 60), {32, 32, 32});  // the camera's background around it
  ExpectNear(At(80, 10), {32, 32, 32});
  std::string path = ::testing::TempDir() + "render_sprite.png";
  std::string error;
  ASSERT_TRUE(window.Screenshot(path, error)) << error;
  std::ifstream png(path, std::ios::binary);
  char head[8] = {};
  png.read(head, 8);
  EXPECT_EQ(std::string(head + 1, 3), "PNG");
  std::remove(path.c_str());
}

TEST_F(RenderTest, CameraMovesAndZoomsTheWorld) {
  Sprite({1, 0}, {0.5f, 0.5f});
  cam->object().localPosition = {1, 0};
  cam->size = 0.5f;  // 120 pixels a unit: the sprite is 60 pixels wide about the middle
  Frame();
  Draw();
  ExpectNear(At(55, 60), {255, 0, 0});
  ExpectNear(At(105, 60), {0, 0, 255});
  ExpectNear(At(45, 60), {32, 32, 32});
  View v = cam->GetView();
  glm::dvec2 back = v.ScreenToWorld(v.WorldToScreen({3.25, -0.5}));
  EXPECT_NEAR(back.x, 3.25, 1e-4);
  EXPECT_NEAR(back.y, -0.5, 1e-4);
}

TEST_F(RenderTest, ACloseUpCameraTakesTheScreenWhileItIsOn) {
  Sprite({1, 0}, {0.5f, 0.5f});
  Object& closeUp = S().Create("CloseUp");
  closeUp.localPosition = {1, 0};
  Camera& near = closeUp.Add<Camera>();
  near.size = 0.5f;
  near.depth = 1;
  near.background = Color::Hex(0x102030);
  Frame();
  Draw();
  EXPECT_EQ(Camera::Main(), &near);
  ExpectNear(At(55, 60), {255, 0, 0});  // the sprite, close up as the near camera sees it
  ExpectNear(At(20, 60), {0x10, 0x20, 0x30});
  closeUp.SetActive(false);
  Frame();
  Draw();
  EXPECT_EQ(Camera::Main(), cam);
  ExpectNear(At(20, 60), {32, 32, 32});
}

TEST_F(RenderTest, StylesheetRepaintsTheClassOnlyAndIsCachedApart) {
  SpriteRenderer& plain = Sprite({-0.6, 0}, {1, 1});
  SpriteRenderer& green = Sprite({0.6, 0}, {1, 1});
  green.SetStylesheet(".paint { fill: #00ff00; }");
  Frame();
  Draw();
  ExpectNear(At(30, 60), {255, 0, 0});   // the plain one keeps its red
  ExpectNear(At(100, 60), {0, 255, 0});  // the painted one's class turns green
  ExpectNear(At(130, 60), {0, 0, 255});  // what has no class keeps its colour
  EXPECT_EQ(GetAtlasStats().cachedSvgs, 2);
  (void)plain;
}

TEST_F(RenderTest, ColourAndFlipApply) {
  SpriteRenderer& s = Sprite({0, 0});
  s.flipX = true;
  s.SetColor(Color{1, 1, 1, 0.5f});  // half over the background, premultiplied
  Frame();
  Draw();
  // Flipped: blue on the left, red on the right, each half over the dark grey.
  ExpectNear(At(60, 60), {16, 16, 144});
  ExpectNear(At(100, 60), {144, 16, 16});
}

TEST_F(RenderTest, SortingLayerAndOrderDecideWhatIsOnTop) {
  SpriteRenderer& first = Sprite({0, 0});
  SpriteRenderer& second = Sprite({0, 0});
  second.flipX = true;  // blue where the first is red
  first.sortingLayer = 1;
  Frame();
  Draw();
  ExpectNear(At(60, 60), {255, 0, 0});  // the first, on a higher layer, is on top
  first.sortingLayer = 0;
  second.orderInLayer = -1;
  Draw();
  ExpectNear(At(60, 60), {255, 0, 0});
  second.orderInLayer = 1;
  Draw();
  ExpectNear(At(60, 60), {0, 0, 255});
}

TEST_F(RenderTest, PicturesOnOnePageBatchIntoOneDrawCallEvenWithPlainColourBetween) {
  for (int i = 0; i < 10; ++i) Sprite({-1.0 + 0.2 * i, 0}, {0.2f + 0.01f * i, 0});
  Object& o = S().Create("Ground");
  Mesh ground;
  const glm::vec2 line[] = {{-2, -0.5f}, {0, -0.4f}, {2, -0.5f}};
  BuildGroundFill(ground, line, GroundStyle{.bottom = -1.0f});
  o.Add<MeshRenderer>(std::move(ground));
  S().Create("Vignette").Add<Vignette>();
  Frame();
  EXPECT_EQ(Draw(), 1);
  window.Present();
  EXPECT_EQ(window.DrawCalls(), 1);
  EXPECT_EQ(GetAtlasStats().pages, 1);
}

TEST_F(RenderTest, APictureOfItsOwnPageCostsACallAndPlainColourAfterItStartsAnother) {
  std::vector<uint8_t> white(3000 * 2 * 4, 255);
  Image big = Image::FromPixels(white.data(), 3000, 2);  // wider than a page
  Image small = Image::FromSvg("art/halves.svg", {8, 8});
  ASSERT_TRUE(big && small);
  EXPECT_NE(big.Page(), small.Page());
  DrawList list;
  list.AddQuad(small, Rect{0, 0, 8, 8});
  list.AddQuad(big, Rect{0, 10, 100, 2});
  list.AddRect(Rect{0, 20, 5, 5}, kWhite);  // cannot use the big page's pixels
  list.AddQuad(small, Rect{10, 0, 8, 8});
  EXPECT_EQ(list.BatchCount(), 3);
  EXPECT_EQ(list.Submit(), 3);
}

TEST_F(RenderTest, ACoveringPictureKeepsItsShapeAndShowsTheWindowAskedFor) {
  // Four bands across a picture four times as wide as it is tall. A square box stretched
  // over all of it squeezes the four in; covering, it shows one band's width at the
  // picture's own shape, from wherever across the picture its window is set.
  Object& root = S().Create("Canvas");
  ui::Canvas& canvas = root.Add<ui::Canvas>();
  Object& box = root.AddChild("Layer");
  constexpr float kSide = 360.0f;
  box.Add<ui::Rect>().Anchor({0.5f, 0.5f}, {0, 0}, {kSide, kSide});
  ui::Image& picture = box.Add<ui::Image>("art/bands.svg");
  // Pixels across the box: a fifth of its width in from either side, and well outside it.
  const int half = static_cast<int>(0.5f * kSide * canvas.Scale());
  const int left = kW / 2 - half * 3 / 5, right = kW / 2 + half * 3 / 5;
  const int outLeft = kW / 2 - half * 13 / 10, outRight = kW / 2 + half * 13 / 10;
  const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
  struct Case {
    bool cover;
    float at;
    Rgb left, right;
  };
  const Case cases[] = {
      {false, 0.5f, red, white},  {true, 0.5f, green, blue}, {true, 0.0f, red, red},
      {true, 1.0f, white, white}, {true, 0.3f, red, green},
  };
  for (const Case& c : cases) {
    picture.cover = c.cover;
    picture.coverAt = c.at;
    Frame();
    Draw();
    SCOPED_TRACE(testing::Message() << "cover " << c.cover << " at " << c.at);
    ExpectNear(At(left, kH / 2), c.left, 8);
    ExpectNear(At(right, kH / 2), c.right, 8);
    ExpectNear(At(outLeft, kH / 2), {32, 32, 32});  // nothing overhangs the box
    ExpectNear(At(outRight, kH / 2), {32, 32, 32});
  }
}

TEST_F(RenderTest, ClipRectanglesNestAndKeepDrawingInside) {
  passes.push_back(Renderer::AddScreenPass(0, [](DrawList& list, glm::vec2 screen) {
    list.PushClip({10, 10, 60, 60});
    list.PushClip({40, 40, 100, 100});  // meets the outer one: 40-70
    list.AddRect({0, 0, screen.x, screen.y}, kWhite);
    list.PopClip();
    list.AddRect({0, 0, 20, 20}, Color::Hex(0x00ff00));  // only 10-20 shows
    list.PopClip();
  }));
  Frame();
  EXPECT_EQ(Draw(), 2);  // a change of clip is a new call
  ExpectNear(At(50, 50), {255, 255, 255});
  ExpectNear(At(75, 50), {32, 32, 32});
  ExpectNear(At(30, 30), {32, 32, 32});
  ExpectNear(At(15, 15), {0, 255, 0});
  ExpectNear(At(5, 5), {32, 32, 32});
}

TEST_F(RenderTest, VignetteDarkensTheEdgesAndLeavesTheMiddle) {
  passes.push_back(Renderer::AddScreenPass(-2000, [](DrawList& list, glm::vec2 screen) {
    list.AddRect({0, 0, screen.x, screen.y}, kWhite);
  }));
  Vignette& v = S().Create("Vignette").Add<Vignette>();
  v.strength = 1.0f;
  Frame();
  Draw();
  ExpectNear(At(0, 60), {0, 0, 0}, 8);
  ExpectNear(At(80, 60), {255, 255, 255});
  Rgb between = At(20, 60);
  EXPECT_GT(between.r, 40);
  EXPECT_LT(between.r, 230);
  v.strength = 0.0f;
  Draw();
  ExpectNear(At(0, 60), {255, 255, 255});
}

class Body : public Component, public DrawnPose {
 public:
  bool InterpolatedPose(glm::dvec2& position, float& rotation) const override {
    position = {0.5, 0.0};
    rotation = 180.0f;
    return true;
  }
};

TEST_F(RenderTest, BodiesAreDrawnAtTheirInterpolatedPoseWithChildrenRidingAlong) {
  Object& car = S().Create("Car");
  car.localPosition = {-5, -5};  // where physics last left it; drawing is a share past that
  car.Add<Body>();
  Object& wheel = car.AddChild("Wheel");
  wheel.localPosition = {0.5, 0};
  wheel.Add<SpriteRenderer>("art/halves.svg", glm::vec2(0.5f, 0.5f));
  Pose p = DrawPoseOf(wheel);
  EXPECT_NEAR(p.position.x, 0.0, 1e-6);  // turned half round about (0.5, 0)
  EXPECT_NEAR(p.position.y, 0.0, 1e-6);
  Frame();
  Draw();
  ExpectNear(At(70, 60), {0, 0, 255});  // turned over: blue on the left
  ExpectNear(At(90, 60), {255, 0, 0});
}

TEST_F(RenderTest, AspectRatioComesFromTheDrawingWhenOneSideIsZero) {
  Object& o = S().Create("Banner");
  auto& s = o.Add<SpriteRenderer>("art/wide.svg", glm::vec2(2.0f, 0.0f));
  EXPECT_NEAR(s.Size().y, 0.5f, 1e-5);
  Bounds b = s.WorldBounds();
  EXPECT_NEAR(b.min.x, -1.0, 1e-6);
  EXPECT_NEAR(b.max.y, 0.25, 1e-6);
}

TEST_F(RenderTest, WindowTurnsSystemEventsIntoGameInput) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_d;
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_q;  // not one the game listens to
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 30;
  e.button.y = 40;
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 3;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof(e.text.text), "%s", "é");
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  window.PumpEvents();
  auto& q = input::Queue::Get();
  q.BeginFrame();
  std::vector<input::Event> got;
  for (const auto& ev : q.Frame())
    if (ev.type != input::Event::Type::Focus && ev.type != input::Event::Type::Resize)
      got.push_back(ev);
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].type, input::Event::Type::KeyDown);
  EXPECT_EQ(got[0].key, input::Key::D);
  EXPECT_EQ(got[1].type, input::Event::Type::FingerDown);
  EXPECT_EQ(got[1].finger, 0);
  EXPECT_FLOAT_EQ(got[1].x, 30.0f);
  EXPECT_FLOAT_EQ(got[1].y, 40.0f);
  EXPECT_NE(got[2].finger, 0);  // a touch is never taken for the mouse
  EXPECT_FLOAT_EQ(got[2].x, 80.0f);
  EXPECT_FLOAT_EQ(got[2].y, 30.0f);
  EXPECT_EQ(got[3].type, input::Event::Type::Text);
  EXPECT_STREQ(got[3].text, "é");
  EXPECT_EQ(got[4].type, input::Event::Type::Quit);
}

}  // namespace
