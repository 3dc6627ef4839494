// The menu's own banner: which creative it shows, how often it changes and where a tap leads.

#include "Scripts/Monetization/Admitad.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Localization/Localization.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/services/Device.h"

namespace {

class AdmitadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Time::Reset();
    Admitad::instance = nullptr;
    // A fixed seed makes the random picks the same on every run.
    engine::Random::Seed(3);
    // The link is recorded instead of opened. The function captures this fixture, so TearDown puts
    // the real device back before the fixture is gone.
    engine::Device::Get().openLink = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    engine::Engine::Get().RegisterScene(0, [](engine::Scene&) {});
    engine::Engine::Get().Start(0);
    engine::Scene& s = *engine::Engine::Get().CurrentScene();
    engine::Object& o = s.Create("banner");
    banner = &o.Add<Admitad>();
    slot = &o.Add<BannerSlot>();
    image = &o.Add<engine::ui::Image>();
    slot->adImage = image;
    banner->bannerSlot = slot;
    // Two seconds are 120 frames at the step that Frame uses, the length of one period in the
    // tests below.
    banner->bannerTimer = 2.0f;
    for (int i = 0; i < 3; ++i)
      banner->adCreative.push_back({i, 0, "art/promo/" + std::to_string(i) + ".svg", "", "",
                                    "https://example.org/" + std::to_string(i)});
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Device::UseReal();
    Localization::currentLanguage = 0;
  }
  void Frame() { engine::Engine::Get().Frame(1.0 / 60.0); }
  // The creative on show, by its link.
  int Shown() const { return banner->curLink.back() - '0'; }

  Admitad* banner = nullptr;
  BannerSlot* slot = nullptr;
  engine::ui::Image* image = nullptr;
  std::vector<std::string> opened;
};

TEST_F(AdmitadTest, EveryLanguageButRussianShowsTheFirstCreativeAndATapOpensIt) {
  for (int language : {0, 1, 2, 6, 15}) {
    Localization::currentLanguage = language;
    // 300 frames are five seconds, more than two periods, so a banner that rotated would be
    // caught.
    for (int i = 0; i < 300; ++i) {
      Frame();
      ASSERT_EQ(Shown(), 0) << language;
    }
  }
  slot->Click();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://example.org/0");
}

TEST_F(AdmitadTest, TheRussianBannerChangesEveryPeriodAmongAllButTheFirst) {
  Localization::currentLanguage = Admitad::kRussian;
  Frame();
  const int first = Shown();
  // Within one period the pick stays.
  for (int i = 0; i < 100; ++i) {
    Frame();
    ASSERT_EQ(Shown(), first);
  }
  std::set<int> seen;
  for (int period = 0; period < 40; ++period) {
    // One full period for each turn. Forty picks are ample for both remaining creatives to appear,
    // and the set also proves that creative 0 never does.
    for (int i = 0; i < 120; ++i) Frame();
    seen.insert(Shown());
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
  slot->Click();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], banner->curLink);
}

}  // namespace
