/*
 * Plays keyframe clips on a small object tree and checks the values they leave on it, then tests
 * track sampling and the loading of clip files by themselves. Clips go from JSON into the static
 * ClipLibrary, and an Animation plays those it lists by name, writing to the objects its tracks
 * target. The library outlives the engine, so tests clear it separately. The first frame after
 * Play shows clip time 0, which is why many frame counts below are one higher than the time they
 * cover.
 */
#include <gtest/gtest.h>

#include "platform/ui/ClipProperties.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/animation/Animation.h"
#include "platform/scene/Color.h"
#include "platform/scene/Engine.h"
#include "platform/services/Assets.h"

using namespace engine;
using nlohmann::json;

namespace {

// A drawn thing with a colour and a fill, as the clip sees any picture or bar.
class Swatch : public Component, public Tinted, public Filled {
 public:
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  float GetFill() const override { return fill; }
  void SetFill(float amount) override { fill = amount; }
  Color color;
  float fill = 1.0f;
};

// ShowPause and ShowResult move the window alike and differ only in unscaledTime, so the tests can
// tell the two clocks apart. Tracks without a target, as in Glow, act on the object that carries
// the Animation.
constexpr const char* kWindowClips = R"({
  "ShowPause": { "length": 0.5, "unscaledTime": true, "tracks": [
    { "target": "Window", "property": "active", "keys": [{ "time": 0, "value": 1 }] },
    { "target": "Window", "property": "localY",
      "keys": [{ "time": 0, "value": -720 }, { "time": 0.5, "value": 0 }] } ] },
  "ShowResult": { "length": 0.5, "tracks": [
    { "target": "Window", "property": "active", "keys": [{ "time": 0, "value": 1 }] },
    { "target": "Window", "property": "localY",
      "keys": [{ "time": 0, "value": -720 }, { "time": 0.5, "value": 0 }] } ] },
  "Glow": { "length": 1, "loop": true, "tracks": [
    { "target": "Window/Bar", "property": "color.a", "keys": [{ "time": 0, "value": 0 }, { "time": 1, "value": 1 }] },
    { "target": "Window/Bar", "property": "fill", "keys": [{ "time": 0, "value": 1 }, { "time": 1, "value": 0 }] },
    { "property": "rotation", "keys": [{ "time": 0, "value": 0 }, { "time": 1, "value": 90 }] },
    { "property": "scaleX", "keys": [{ "time": 0, "value": 1 }, { "time": 1, "value": 2 }] } ] }
})";

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    // A name already in the library is refused, so without this the Parse below would fail from
    // the second test on.
    ClipLibrary::Clear();
    Engine::Get().RegisterScene(0, [](Scene&) {});
    Engine::Get().Start(0);
    std::string error;
    ASSERT_TRUE(ClipLibrary::Parse(json::parse(kWindowClips), "clips/windows.json", error))
        << error;
    menu_ = &S().Create("Menu");
    window_ = &menu_->AddChild("Window");
    // The window starts switched off so that only the clip's "active" track can turn it on. The
    // track must therefore find inactive children too.
    window_->SetActive(false);
    bar_ = &window_->AddChild("Bar").Add<Swatch>();
    anim_ = &menu_->Add<Animation>();
    // These are names, looked up in the library. Play refuses a clip that is not listed here.
    anim_->clips = {"ShowPause", "ShowResult", "Glow"};
  }
  void TearDown() override {
    Engine::Reset();
    ClipLibrary::Clear();
  }
  Scene& S() { return *Engine::Get().CurrentScene(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0 / 60.0);
  }

  Object* menu_ = nullptr;
  Object* window_ = nullptr;
  Swatch* bar_ = nullptr;
  Animation* anim_ = nullptr;
};

TEST_F(AnimationTest, PauseWindowClipSwitchesItOnAndSlidesItInWhileTimeStandsStill) {
  Time::timeScale = 0.0f;
  ASSERT_TRUE(anim_->Play("ShowPause"));
  Frames(1);
  EXPECT_TRUE(window_->activeSelf());  // switched on though it was off when the clip began
  EXPECT_DOUBLE_EQ(window_->localPosition.y, -720.0);
  // The first frame showed time 0, so these 15 add 0.25 s: half of the clip, and half of the way
  // from -720 to 0.
  Frames(15);
  EXPECT_NEAR(window_->localPosition.y, -360.0, 1.0);
  EXPECT_TRUE(anim_->IsPlaying("ShowPause"));
  Frames(20);
  EXPECT_FALSE(anim_->IsPlaying());
  EXPECT_DOUBLE_EQ(window_->localPosition.y, 0.0);
  Frames(5);
  EXPECT_DOUBLE_EQ(window_->localPosition.y, 0.0);  // the final values stay
  // Current still names the clip after it has ended, unlike IsPlaying, which has turned false.
  EXPECT_EQ(anim_->Current(), "ShowPause");
}

TEST_F(AnimationTest, ScaledClipStandsStillWhilePausedAndRunsAtItsSpeed) {
  Time::timeScale = 0.0f;
  anim_->Play("ShowResult");
  // At time scale 0 the clip stays at its start but still writes its first keys, so the window is
  // on and waiting below.
  Frames(30);
  EXPECT_TRUE(window_->activeSelf());
  EXPECT_DOUBLE_EQ(window_->localPosition.y, -720.0);
  EXPECT_TRUE(anim_->IsPlaying("ShowResult"));

  Time::timeScale = 1.0f;
  anim_->Play("ShowResult", 2.0f);  // restarts, twice as fast
  Frames(1 + 8);
  // One frame shows time 0, then 8 frames at double speed cover 16/60 s of the 30/60 s clip, which
  // puts y at -336.
  EXPECT_NEAR(window_->localPosition.y, -720.0 * (1.0 - 16.0 / 30.0), 1.0);
  // These bring the clip time to 32/60 s, past the end, so the value is held at the last key.
  Frames(8);
  EXPECT_FALSE(anim_->IsPlaying());
  EXPECT_DOUBLE_EQ(window_->localPosition.y, 0.0);

  // A negative speed starts from the clip's end and counts as finished on reaching time 0, where
  // the first key's value stays.
  anim_->Play("ShowResult", -1.0f);  // back out from the end
  Frames(1);
  EXPECT_DOUBLE_EQ(window_->localPosition.y, 0.0);
  Frames(30);
  EXPECT_DOUBLE_EQ(window_->localPosition.y, -720.0);
  EXPECT_FALSE(anim_->IsPlaying());
}

TEST_F(AnimationTest, LoopedClipDrivesColourFillRotationAndScaleAndWraps) {
  window_->SetActive(true);
  anim_->Play("Glow");
  // After the frame at time 0, 15 more reach 0.25 s. Each value is then a quarter of the way
  // between its keys: rotation 22.5 of 90, scale 1.25 between 1 and 2, fill 0.75 on its way down.
  Frames(1 + 15);
  EXPECT_NEAR(bar_->color.a, 0.25f, 1e-3f);
  EXPECT_FLOAT_EQ(bar_->color.r, 1.0f);  // other channels are left alone
  EXPECT_NEAR(bar_->fill, 0.75f, 1e-3f);
  EXPECT_NEAR(menu_->localRotation, 22.5f, 0.01f);
  EXPECT_NEAR(menu_->localScale.x, 1.25f, 1e-3f);
  Frames(60);
  EXPECT_TRUE(anim_->IsPlaying("Glow"));
  EXPECT_NEAR(bar_->color.a, 0.25f, 1e-3f);  // a second later, one lap on
  // Stop freezes the values where they are; it neither rewinds nor jumps to the end.
  anim_->Stop();
  Frames(10);
  EXPECT_NEAR(bar_->color.a, 0.25f, 1e-3f);
}

TEST_F(AnimationTest, OnlyItsOwnClipsPlayAndOnlyOnAnActiveObject) {
  // The clip is put into the library without adding its name to the Animation's list, to show that
  // both are needed.
  ClipLibrary::Add(Clip{"Stray", 1.0f, false, false, {}});
  EXPECT_FALSE(anim_->Play("Stray"));    // in the library, not among its clips
  EXPECT_FALSE(anim_->Play("Missing"));  // among none
  anim_->clips.push_back("Absent");
  EXPECT_FALSE(anim_->Play("Absent"));  // among its clips, not in the library
  EXPECT_FALSE(anim_->Play());          // no default clip

  menu_->SetActive(false);
  EXPECT_FALSE(anim_->Play("ShowPause"));
  // Activation alone starts nothing here; Play without a name then falls back on defaultClip.
  menu_->SetActive(true);
  anim_->defaultClip = "ShowPause";
  EXPECT_TRUE(anim_->Play());
  Frames(5);
  menu_->SetActive(false);  // an inactive animation stands still
  const double y = window_->localPosition.y;
  Frames(10);
  EXPECT_DOUBLE_EQ(window_->localPosition.y, y);
}

TEST(ClipTrack, SamplesEachEasingBetweenAndBeyondItsKeys) {
  struct Case {
    Easing easing;
    float time, expected;
  };
  // The keys are 10 at time 0, 20 at 1 and 30 at 2, and times outside them hold the nearest key.
  // Halfway, ease-in has covered 0.5 squared, giving 12.5, and ease-out mirrors it with 17.5.
  // Ease-in-out at 0.25 has covered 3 * 0.0625 - 2 * 0.015625 = 0.15625, giving 11.5625. Step
  // keeps the old value until the next key's exact time.
  const Case cases[] = {
      {Easing::Linear, -1.0f, 10.0f},       {Easing::Linear, 0.5f, 15.0f},
      {Easing::Linear, 2.0f, 30.0f},        {Easing::Linear, 9.0f, 30.0f},
      {Easing::Step, 0.99f, 10.0f},         {Easing::Step, 1.0f, 20.0f},
      {Easing::EaseIn, 0.5f, 12.5f},        {Easing::EaseOut, 0.5f, 17.5f},
      {Easing::EaseInOut, 0.25f, 11.5625f}, {Easing::EaseInOut, 0.5f, 15.0f},
  };
  for (const Case& c : cases) {
    Track t{"", "localX", {{0.0f, 10.0f, c.easing}, {1.0f, 20.0f, c.easing}, {2.0f, 30.0f}}};
    EXPECT_FLOAT_EQ(t.Sample(c.time), c.expected)
        << "easing " << static_cast<int>(c.easing) << " at " << c.time;
  }
  // A lone key gives its value at other times too, even before its own. The window clips rely on
  // one key for "active".
  Track single{"", "active", {{0.3f, 1.0f}}};
  EXPECT_FLOAT_EQ(single.Sample(0.0f), 1.0f);
}

TEST(ClipLoading, ErrorsNameTheFileAndTheField) {
  ClipLibrary::Clear();
  struct Case {
    const char* doc;
    const char* expected;
  };
  // Each document breaks one rule, and the expected text is a part of the message, not the whole.
  // It pins the path to the field, with list indexes counted from 0, so changing how errors spell
  // that path breaks these cases.
  const Case cases[] = {
      {R"([1])", "clips/bad.json: (top)"},
      {R"({"A": {"tracks": []}})", "clips/bad.json: A.length: is missing"},
      {R"({"A": {"length": 0, "tracks": []}})", "clips/bad.json: A.length: must be more"},
      {R"({"A": {"length": 1, "loop": 1, "tracks": []}})", "A.loop: must be true or false"},
      {R"({"A": {"length": 1, "unscaled": true, "tracks": []}})", "A.unscaled: is not a field"},
      {R"({"A": {"length": 1}})", "A.tracks: must be a list"},
      {R"({"A": {"length": 1, "tracks": [{"keys": [{"time": 0, "value": 1}]}]}})",
       "A.tracks[0].property: is missing"},
      {R"({"A": {"length": 1, "tracks": [{"property": "wobble", "keys": [{"time": 0, "value": 1}]}]}})",
       "A.tracks[0].property: \"wobble\""},
      {R"({"A": {"length": 1, "tracks": [{"property": "fill", "keys": []}]}})",
       "A.tracks[0].keys: must be a list"},
      {R"({"A": {"length": 1, "tracks": [{"property": "fill", "keys": [{"time": 0, "value": "x"}]}]}})",
       "A.tracks[0].keys[0].value: must be a number"},
      {R"({"A": {"length": 1, "tracks": [{"property": "fill", "keys": [{"time": 0.5, "value": 0}, {"time": 0.2, "value": 1}]}]}})",
       "A.tracks[0].keys[1].time: comes before"},
      {R"({"A": {"length": 1, "tracks": [{"property": "fill", "keys": [{"time": 2, "value": 0}]}]}})",
       "A.tracks[0].keys[0].time: must lie within"},
      {R"({"A": {"length": 1, "tracks": [{"property": "fill", "keys": [{"time": 0, "value": 0, "easing": "bounce"}]}]}})",
       "A.tracks[0].keys[0].easing"},
      {R"({"A": {"length": 1, "tracks": [{"target": 3, "property": "fill", "keys": [{"time": 0, "value": 0}]}]}})",
       "A.tracks[0].target: must be a string"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so that a message left from the one before cannot satisfy the
    // search.
    std::string error;
    EXPECT_FALSE(ClipLibrary::Parse(json::parse(c.doc), "clips/bad.json", error)) << c.doc;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  // A faulty file keeps none of its clips; a good one can then use their names.
  std::string error;
  EXPECT_FALSE(ClipLibrary::Parse(
      json::parse(R"({"Good": {"length": 1, "tracks": []}, "Bad": {"length": -1, "tracks": []}})"),
      "clips/mixed.json", error));
  EXPECT_EQ(ClipLibrary::Find("Good"), nullptr);
  ASSERT_TRUE(ClipLibrary::Parse(json::parse(R"({"Good": {"length": 1, "tracks": []}})"),
                                 "clips/good.json", error));
  // A name taken by an earlier file is refused, and the message names the file that came second.
  EXPECT_FALSE(ClipLibrary::Parse(json::parse(R"({"Good": {"length": 1, "tracks": []}})"),
                                  "clips/again.json", error));
  EXPECT_NE(error.find("clips/again.json: Good"), std::string::npos) << error;
}

TEST(ClipLoading, FilesOfTheDataFolderAndPluggedInPropertiesLoad) {
  namespace fs = std::filesystem;
  ClipLibrary::Clear();
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path root =
      fs::temp_directory_path() / ("tumbleroad-clips-" + std::to_string(::getpid()));
  fs::create_directories(root / "clips");
  std::ofstream(root / "clips/a.json") << R"({"Slide": {"length": 1, "tracks": [
      {"property": "anchoredX", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}]}})";
  std::ofstream(root / "clips/b.json") << "{ not json";
  Assets::SetRoot(root.string());
  std::string error;
  // Property names are checked while loading, not while playing, so a property must be registered
  // before the clips that use it are read.
  EXPECT_FALSE(ClipLibrary::LoadFile("clips/a.json", error));  // nobody taught it anchoredX yet
  EXPECT_NE(error.find("a.json: Slide.tracks[0].property"), std::string::npos) << error;

  float seen = -1.0f;
  ClipProperties::Register("anchoredX", [&seen](Object&, float v) { seen = v; });
  // One faulty file makes the whole call return false, yet the clips of the sound file stay in the
  // library.
  EXPECT_FALSE(ClipLibrary::LoadFolder("clips", error));  // a.json reads, b.json does not
  EXPECT_NE(error.find("clips/b.json"), std::string::npos) << error;
  EXPECT_NE(ClipLibrary::Find("Slide"), nullptr);
  EXPECT_FALSE(ClipLibrary::LoadFile("clips/none.json", error));
  EXPECT_NE(error.find("none.json"), std::string::npos) << error;

  Engine::Reset();
  Engine::Get().RegisterScene(0, [](Scene&) {});
  Engine::Get().Start(0);
  auto& anim = Engine::Get().CurrentScene()->Create("Panel").Add<Animation>();
  anim.defaultClip = "Slide";
  anim.playOnStart = true;
  // One frame at time 0 and 30 more reach 0.5 s of the 1 s slide from 0 to 10, so the last value
  // seen is 5.
  for (int i = 0; i < 31; ++i) Engine::Get().Frame(1.0 / 60.0);
  EXPECT_NEAR(seen, 5.0f, 0.01f);
  Engine::Reset();
  fs::remove_all(root);
}

TEST(ClipLoading, TheGamesClipFilesAllLoad) {
  ClipLibrary::Clear();
  // The game knows the interface's properties before it reads its clips.
  engine::ui::RegisterClipProperties();
  Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
  std::string error;
  EXPECT_TRUE(ClipLibrary::LoadFolder("clips", error)) << error;
  EXPECT_NE(ClipLibrary::Find("Pulse"), nullptr);
}

}  // namespace
