/*
 * Gives music tests a running scene, looping sources wired to the music manager, and a count of
 * the clips that started. A test calls Manager() once, steps time with Frame or Frames, then asks
 * Started what was played. Sound, Settings and Localization keep state in statics that outlive a
 * test, so these are reset both before and after it.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "Localization/Localization.h"
#include "Scripts/Profile/Settings.h"
#include "Scripts/Profile/Sound.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Device.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/services/Assets.h"
#include "platform/services/Locale.h"
#include "platform/services/Prefs.h"

/// A main scene with the game's own music on its sources, the music manager and the settings
/// panel, over an empty in-memory store. Clips that start playing are counted by name.
class MusicTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    ResetStatics();
    engine::Engine::Reset();
    engine::prefs::OpenInMemory();
    engine::Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
    std::string error;
    ASSERT_TRUE(engine::Locales::Load(std::string(TR_SOURCE_DIR) + "/assets/text", error)) << error;
    // Registered before the scene starts, so that a clip played during start-up is counted as
    // well.
    engine::AudioSource::SetPlayListener([this](const std::string& clip) { ++started[clip]; });
    engine::Engine::Get().RegisterScene(0, [](engine::Scene&) {});
    engine::Engine::Get().Start(0);
  }
  void TearDown() override {
    // The listener captures this fixture, so it is removed before anything else is taken down.
    engine::AudioSource::SetPlayListener(nullptr);
    engine::Engine::Reset();
    engine::AudioClip::ClearCache();
    engine::audio::Device::Close();
    ResetStatics();
  }

  static void ResetStatics() {
    Sound::instance = nullptr;
    Sound::gameStart = Sound::moreGames = Sound::activeMenu = Sound::scenarioMenu = false;
    Sound::closeScenarioMenu = Sound::missionStart = Sound::missionEnd = false;
    Sound::closeMission = false;
    Settings::noSound = Settings::noMusic = false;
    Localization::instance = nullptr;
    Localization::currentLanguage = 0;
    engine::Time::timeScale = 1.0f;
  }

  engine::Scene& S() { return *engine::Engine::Get().CurrentScene(); }
  void Frame() { engine::Engine::Get().Frame(kFrame); }
  void Frames(float seconds) {
    // Rounds to the nearest whole frame: 0.5 s gives 30 + 0.5, cut to 30. Without the added half,
    // a quotient just under a whole number would lose a frame.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) Frame();
  }

  engine::AudioSource& Source(const char* name, const std::string& clip) {
    engine::AudioSource& s = S().Create(name).Add<engine::AudioSource>();
    s.clip = engine::AudioClip::Load(clip);
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function returning
    // a reference cannot do.
    EXPECT_TRUE(s.clip) << clip;
    s.loop = true;
    return s;
  }

  /// The music manager on the seven pieces; the menu theme starts at `themeVolume`.
  Sound& Manager(float themeVolume = 1.0f) {
    theme = &Source("mainTheme", "music/menu.ogg");
    theme->SetVolume(themeVolume);
    race = &Source("gameMusic", "music/race.ogg");
    story = &Source("scenarioMusic", "music/story.ogg");
    // Files count from 1 and the array from 0, so tracks[0] plays music/mission1.ogg.
    for (int i = 0; i < Sound::kMissionTracks; ++i)
      tracks[static_cast<size_t>(i)] =
          &Source("missionMusic", "music/mission" + std::to_string(i + 1) + ".ogg");
    finale = &Source("endMusic", "music/finale.ogg");
    Sound& s = S().Create("sound").Add<Sound>();
    s.mainTheme = theme;
    s.gameMusic = race;
    s.scenarioMusic = story;
    for (size_t i = 0; i < tracks.size(); ++i) s.missionMusic[i] = tracks[i];
    s.endMusic = finale;
    // The frame comes after the wiring, so the manager starts with its sources in place.
    Frame();
    return s;
  }

  int Started(const std::string& clip) const {
    // Uses find because operator[] would insert an entry and cannot be called on a const map; a
    // clip that has not started counts as 0.
    auto it = started.find(clip);
    return it == started.end() ? 0 : it->second;
  }

  engine::AudioSource* theme = nullptr;
  engine::AudioSource* race = nullptr;
  engine::AudioSource* story = nullptr;
  std::array<engine::AudioSource*, Sound::kMissionTracks> tracks{};
  engine::AudioSource* finale = nullptr;
  std::map<std::string, int> started;
};
