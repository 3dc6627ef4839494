/*
 * Checks how the Localization component chooses a language index, from the stored preference or
 * else from the device's locale, and how that index reaches Locales. The fixture gives each test
 * an empty in-memory store, cleared statics and a started scene. A test sets the device language
 * and the store first, then calls Make; the index is settled when Make returns, while the switch
 * of Locales is looked at after a frame.
 */
#include "Localization/Localization.h"

#include <gtest/gtest.h>

#include "Scripts/Profile/Keys.h"
#include "platform/scene/Engine.h"
#include "platform/services/Locale.h"
#include "platform/services/Prefs.h"

using namespace engine;

namespace {

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    prefs::OpenInMemory();
    // These statics outlive the scene, so a component of an earlier test would otherwise still
    // count as the first one.
    Localization::instance = nullptr;
    Localization::currentLanguage = 0;
    std::string error;
    ASSERT_TRUE(Locales::Load(std::string(TR_SOURCE_DIR) + "/assets/text", error)) << error;
    Engine::Get().RegisterScene(0, [](Scene&) {});
    Engine::Get().Start(0);
  }
  void TearDown() override {
    Engine::Reset();
    Device::UseReal();
  }
  Localization& Make() { return Engine::Get().CurrentScene()->Create("l").Add<Localization>(); }
  void DeviceSpeaks(const char* tag) {
    // The lambda keeps the pointer and not the text, so the tag must outlive it; the callers pass
    // string literals.
    Device::Get().language = [tag] { return LanguageFromLocale(tag); };
  }
};

TEST_F(LocalizationTest, FirstStartFollowsTheDeviceLanguageAndStoresIt) {
  struct Case {
    const char* locale;
    int expected;
  };
  // Not every locale gets its own index: Arabic is 6 in Locales, yet ar_EG starts in 0, like
  // hi_IN, th_TH, sv_SE and an empty locale.
  const Case cases[] = {{"be_BY.UTF-8", 4}, {"ru_RU", 4},   {"en_GB", 0},  {"fr_FR", 1},
                        {"de_DE", 2},       {"pt_BR", 3},   {"es_ES", 5},  {"ar_EG", 0},
                        {"zh_CN", 7},       {"zh-Hant", 7}, {"id_ID", 8},  {"it_IT", 9},
                        {"hi_IN", 0},       {"ja_JP", 11},  {"ko_KR", 12}, {"pl_PL", 13},
                        {"th_TH", 0},       {"tr_TR", 15},  {"sv_SE", 0},  {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    // Without a new store, the 4 saved for be_BY would win over every later locale.
    prefs::OpenInMemory();
    Localization::instance = nullptr;
    DeviceSpeaks(c.locale);
    Make();
    EXPECT_EQ(Localization::currentLanguage, c.expected);
    EXPECT_EQ(prefs::GetInt(keys::kLanguage, -1), c.expected);
  }
}

TEST_F(LocalizationTest, SplitChineseValuesOfTheDeviceGiveEnglish) {
  EXPECT_EQ(Localization::FirstStartLanguage(SystemLanguage::ChineseSimplified), 0);
  EXPECT_EQ(Localization::FirstStartLanguage(SystemLanguage::ChineseTraditional), 0);
  EXPECT_EQ(Localization::FirstStartLanguage(SystemLanguage::Chinese), 7);
}

TEST_F(LocalizationTest, StoredChoiceWinsAndAnOutOfRangeOneIsClamped) {
  DeviceSpeaks("de_DE");
  prefs::SetInt(keys::kLanguage, 12);
  Make();
  EXPECT_EQ(Localization::currentLanguage, 12);

  Localization::instance = nullptr;
  prefs::SetInt(keys::kLanguage, 99);
  Make();
  // 99 comes down to 15. The German device would have given 2, so the stored value was used.
  EXPECT_EQ(Localization::currentLanguage, 15);
}

TEST_F(LocalizationTest, ASecondComponentLeavesTheIndexAloneButStillSwitchesTheLocale) {
  DeviceSpeaks("fr_FR");
  Localization& first = Make();
  Engine::Get().Frame(1.0 / 60.0);
  EXPECT_EQ(Locales::Selected(), 1);
  Localization::currentLanguage = 9;  // as the settings panel does before asking for a switch
  prefs::SetInt(keys::kLanguage, 3);
  Make();
  EXPECT_EQ(Localization::instance, &first);
  EXPECT_EQ(prefs::GetInt(keys::kLanguage), 3);
  // The second component neither read the stored 3 nor changed the 9, and the frame selects that
  // 9.
  Engine::Get().Frame(1.0 / 60.0);
  EXPECT_EQ(Locales::Selected(), 9);
}

}  // namespace
