/*
 * Drives the settings panel through its switches and buttons and checks that static flags, stored
 * preferences, label text and colour, and the state of the music sources change together. A test
 * that uses the panel calls Panel() first; it wires everything up and runs the frame in which the
 * stored switches are read, so preferences and language have to be set before it. Clicks are
 * counted by Started(kClick) as a running total, so the expected numbers grow within a test.
 * noSound and noMusic are static and outlive any one panel.
 */
#include "MusicFixture.h"
#include "Scripts/Profile/Keys.h"
#include "platform/ui/Text.h"

namespace prefs = engine::prefs;
using engine::Color;

namespace {

constexpr Color kRed{1, 0, 0, 1};
// A language other than 0, so its texts can be told from those Text() gives by default.
constexpr int kGerman = 2;
const char* const kClick = "sound/click.ogg";

class SettingsTest : public MusicTest {
 protected:
  // The panel as the menu builds it: two music sources (the second also clicks), labels with
  // their built texts, the main buttons shown and both sub-panels hidden. Its first frame runs.
  Settings& Panel() {
    Manager();
    engine::Object& o = S().Create("settings");
    sound = &o.AddChild("setSound").Add<engine::ui::Text>();
    // A recognisable text lets a test tell a label the panel left alone from one it has written.
    sound->SetText("built sound label");
    music = &o.AddChild("setMusic").Add<engine::ui::Text>();
    music->SetText("built music label");
    buttons = &o.AddChild("setButtons");
    languages = &o.AddChild("languagePanel");
    closeLanguages = &o.AddChild("closeLanguage");
    credits = &o.AddChild("creditPanel");
    closeCredits = &o.AddChild("closeCredit");
    for (engine::Object* p : {languages, closeLanguages, credits, closeCredits})
      p->SetActive(false);
    Settings& s = o.Add<Settings>();
    s.music = {theme, race};
    s.audioClip = {engine::AudioClip::Load(kClick)};
    s.setSound = sound;
    s.setMusic = music;
    s.setButtons = buttons;
    s.languagePanel = languages;
    s.closeLanguage = closeLanguages;
    s.creditPanel = credits;
    s.closeCredit = closeCredits;
    // The references above have to be set by now, because the panel applies the stored switches to
    // the labels and sources in this frame.
    Frame();
    return s;
  }

  // This and MusicDisabled() are not opposites: with one source on and the other off both return
  // false, so checking the two together catches a half-switched panel.
  bool MusicEnabled() const { return theme->Enabled() && race->Enabled(); }
  bool MusicDisabled() const { return !theme->Enabled() && !race->Enabled(); }
  static std::string Text(std::string_view key, int language = 0) {
    return engine::Locales::Text(key, language);
  }

  engine::ui::Text* sound = nullptr;
  engine::ui::Text* music = nullptr;
  engine::Object* buttons = nullptr;
  engine::Object* languages = nullptr;
  engine::Object* closeLanguages = nullptr;
  engine::Object* credits = nullptr;
  engine::Object* closeCredits = nullptr;
};

TEST_F(SettingsTest, AFirstStartHasSoundAndMusicOnWithTheBuiltLabelsInWhite) {
  Settings::noSound = Settings::noMusic = true;  // the panel decides, whatever came before
  Panel();
  EXPECT_FALSE(Settings::noSound);
  EXPECT_FALSE(Settings::noMusic);
  EXPECT_EQ(sound->String(), "built sound label");
  EXPECT_EQ(music->String(), "built music label");
  EXPECT_EQ(sound->GetColor(), engine::kWhite);
  EXPECT_EQ(music->GetColor(), engine::kWhite);
  EXPECT_TRUE(MusicEnabled());
  // Starting with the defaults stores nothing; a missing key simply goes on meaning "on".
  EXPECT_FALSE(prefs::HasKey(keys::kSound));
  EXPECT_FALSE(prefs::HasKey(keys::kMusic));
}

TEST_F(SettingsTest, StoredSwitchesAreTakenWhenThePanelFirstRuns) {
  struct Case {
    int sound, music;
    bool noSound, noMusic;
  };
  // Only 0 means off. The last case has 7 and -3, neither of them a value the switches store, and
  // both still read as on.
  const Case cases[] = {{0, 0, true, true},
                        {1, 1, false, false},
                        {0, 1, true, false},
                        {1, 0, false, true},
                        {7, -3, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Sound " << c.sound << ", Music " << c.music);
    // Each case needs a fresh fixture, so it is torn down and set up by hand. The framework's own
    // SetUp and TearDown wrap the loop, which keeps the calls paired.
    TearDown();
    SetUp();
    prefs::SetInt(keys::kSound, c.sound);
    prefs::SetInt(keys::kMusic, c.music);
    // Set before the panel runs, since the labels are written in its first frame and do not follow
    // a later change of language.
    Localization::currentLanguage = kGerman;
    Panel();
    EXPECT_EQ(Settings::noSound, c.noSound);
    EXPECT_EQ(Settings::noMusic, c.noMusic);
    EXPECT_EQ(sound->String(),
              Text(c.noSound ? Settings::kSoundOffText : Settings::kSoundOnText, kGerman));
    EXPECT_EQ(music->String(),
              Text(c.noMusic ? Settings::kMusicOffText : Settings::kMusicOnText, kGerman));
    EXPECT_EQ(sound->GetColor(), c.noSound ? kRed : engine::kWhite);
    EXPECT_EQ(music->GetColor(), c.noMusic ? kRed : engine::kWhite);
    EXPECT_EQ(MusicEnabled(), !c.noMusic);
    EXPECT_EQ(MusicDisabled(), c.noMusic);
  }
}

TEST_F(SettingsTest, TheSoundSwitchFlipsAndStoresTheEffectsAndNeverClicks) {
  Settings& s = Panel();
  s.SetSound();
  EXPECT_TRUE(Settings::noSound);
  // The stored number is the reverse of the flag: noSound true is kept as 0. The default of -1
  // tells a stored 0 from a missing key.
  EXPECT_EQ(prefs::GetInt(keys::kSound, -1), 0);
  EXPECT_EQ(sound->String(), Text(Settings::kSoundOffText));
  EXPECT_EQ(sound->GetColor(), kRed);
  s.SetSound();
  EXPECT_FALSE(Settings::noSound);
  EXPECT_EQ(prefs::GetInt(keys::kSound, -1), 1);
  EXPECT_EQ(sound->String(), Text(Settings::kSoundOnText));
  EXPECT_EQ(sound->GetColor(), engine::kWhite);
  // Still zero after two presses, so switching the effects back on makes no click either.
  EXPECT_EQ(Started(kClick), 0);
  EXPECT_TRUE(MusicEnabled());  // the effects switch leaves the music alone
  EXPECT_FALSE(Settings::noMusic);
}

TEST_F(SettingsTest, TheMusicSwitchClicksOnlyWhenItTurnsMusicOffEvenWithTheEffectsOff) {
  Settings& s = Panel();
  s.SetSound();  // effects off
  s.SetMusic();
  EXPECT_TRUE(Settings::noMusic);
  // The click is played by one of the music sources, and a disabled source plays nothing, so the
  // switch has to click before it disables them.
  EXPECT_EQ(Started(kClick), 1);
  EXPECT_TRUE(MusicDisabled());
  EXPECT_EQ(prefs::GetInt(keys::kMusic, -1), 0);
  EXPECT_EQ(music->String(), Text(Settings::kMusicOffText));
  EXPECT_EQ(music->GetColor(), kRed);

  s.SetMusic();
  EXPECT_FALSE(Settings::noMusic);
  // The count is a total, so 1 here means that turning the music on added no click.
  EXPECT_EQ(Started(kClick), 1);
  EXPECT_TRUE(MusicEnabled());
  EXPECT_EQ(prefs::GetInt(keys::kMusic, -1), 1);
  EXPECT_EQ(music->String(), Text(Settings::kMusicOnText));
  EXPECT_EQ(music->GetColor(), engine::kWhite);
  EXPECT_TRUE(Settings::noSound);
}

TEST_F(SettingsTest, MutedMusicStaysSilentThroughEveryCue) {
  Settings& s = Panel();
  Sound::instance->SetMusic(Sound::kMenuTheme);
  ASSERT_TRUE(theme->IsPlaying());
  s.SetMusic();
  EXPECT_FALSE(theme->IsPlaying());
  // Cues go on arriving while the sources are disabled. Neither may start, and the race piece must
  // not have been started even once.
  Sound::instance->SetMusic(Sound::kRaceMusic);
  Sound::instance->SetMusic(Sound::kMenuTheme);
  EXPECT_FALSE(theme->IsPlaying());
  EXPECT_FALSE(race->IsPlaying());
  EXPECT_EQ(Started("music/race.ogg"), 0);
}

TEST_F(SettingsTest, SubPanelsSwapWithTheMainButtonsAndClickUnlessEffectsAreOff) {
  struct Case {
    void (Settings::*open)(bool);
    // Addresses of the fixture's members, not their values: the table is filled before Panel()
    // runs, when the object pointers are still null.
    engine::Object** panel;
    engine::Object** close;
  };
  const Case cases[] = {{&Settings::OpenLanguage, &languages, &closeLanguages},
                        {&Settings::OpenCredits, &credits, &closeCredits}};
  Settings& s = Panel();
  int clicks = 0;
  for (const Case& c : cases) {
    (s.*c.open)(true);
    EXPECT_FALSE(buttons->activeSelf());
    EXPECT_TRUE((*c.panel)->activeSelf());
    EXPECT_TRUE((*c.close)->activeSelf());
    // The total runs on through both cases. The first expects 1 after opening, 2 after closing and
    // 3 after the music switch; the second goes on with 4, 5 and 6.
    EXPECT_EQ(Started(kClick), ++clicks);
    (s.*c.open)(false);
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_FALSE((*c.panel)->activeSelf());
    EXPECT_FALSE((*c.close)->activeSelf());
    EXPECT_EQ(Started(kClick), ++clicks);

    s.SetSound();  // off: the panels still open, silently
    (s.*c.open)(true);
    EXPECT_TRUE((*c.panel)->activeSelf());
    EXPECT_EQ(Started(kClick), clicks);
    (s.*c.open)(false);
    // Effects are on again before the next step, so the silence there can only come from the
    // disabled source.
    s.SetSound();

    s.SetMusic();  // music off: the click source is disabled and plays nothing
    ++clicks;      // the switch's own click
    (s.*c.open)(true);
    EXPECT_EQ(Started(kClick), clicks);
    (s.*c.open)(false);
    // Turning the music back on adds no click, so the total carries over to the next case
    // unchanged.
    s.SetMusic();
  }
}

TEST_F(SettingsTest, ALanguageButtonSwitchesStoresAndClosesButLeavesTheSwitchLabels) {
  S().Create("localization").Add<Localization>();
  Settings& s = Panel();
  s.OpenLanguage(true);
  // Two presses leave the switch where it was but replace the built label with a text from the
  // locale, which the check after the language change relies on.
  s.SetSound();
  s.SetSound();
  ASSERT_EQ(sound->String(), Text(Settings::kSoundOnText));

  s.ChangeLanguage(kGerman);
  Frame();
  EXPECT_EQ(Localization::currentLanguage, kGerman);
  EXPECT_EQ(engine::Locales::Selected(), kGerman);
  EXPECT_EQ(prefs::GetInt(keys::kLanguage, -1), kGerman);
  EXPECT_TRUE(buttons->activeSelf());
  EXPECT_FALSE(languages->activeSelf());
  EXPECT_FALSE(closeLanguages->activeSelf());
  EXPECT_EQ(Started(kClick), 2);  // opening the panel and the language button
  // The switch labels keep the old language until they are next written.
  EXPECT_EQ(sound->String(), Text(Settings::kSoundOnText, 0));
  s.SetSound();
  EXPECT_EQ(sound->String(), Text(Settings::kSoundOffText, kGerman));
  // If both languages had the same text, the check above would pass whichever one the label used.
  EXPECT_NE(Text(Settings::kSoundOffText, kGerman), Text(Settings::kSoundOffText, 0));
}

TEST_F(SettingsTest, EveryLanguageHasItsOwnSwitchLabels) {
  for (std::string_view key : {Settings::kSoundOnText, Settings::kSoundOffText,
                               Settings::kMusicOnText, Settings::kMusicOffText}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(engine::Locales::Has(key));
    // Language 0 is what the others are compared with, so the loop starts at 1. A label copied
    // from it untranslated fails here.
    for (int i = 1; i < engine::Locales::kCount; ++i)
      EXPECT_NE(Text(key, i), Text(key, 0)) << engine::Locales::Tags()[static_cast<size_t>(i)];
  }
  EXPECT_NE(Text(Settings::kSoundOnText), Text(Settings::kSoundOffText));
  EXPECT_NE(Text(Settings::kMusicOnText), Text(Settings::kMusicOffText));
}

}  // namespace
