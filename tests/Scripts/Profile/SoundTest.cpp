#include <algorithm>
#include <cmath>

#include "MusicFixture.h"
#include "Scripts/Profile/Keys.h"

namespace prefs = engine::prefs;

namespace {

class SoundTest : public MusicTest {
 protected:
  // One frame of a fade as the manager must do it.
  static float Step(float v, float target, float rate) {
    return v + (target - v) * std::clamp(rate * kFrame, 0.0f, 1.0f);
  }
  // Which of the seven pieces play, in the fixture's order.
  std::array<bool, 7> Playing() const {
    return {theme->IsPlaying(),     race->IsPlaying(),      story->IsPlaying(),
            tracks[0]->IsPlaying(), tracks[1]->IsPlaying(), tracks[2]->IsPlaying(),
            finale->IsPlaying()};
  }
};

TEST_F(SoundTest, TheFirstManagerKeepsTheInstanceAndTheThemeVolumeItFound) {
  Sound& first = Manager(0.8f);
  for (engine::AudioSource* s : {theme, race, story, tracks[0], tracks[1], tracks[2], finale})
    EXPECT_TRUE(s->clip->Streamed()) << s->clip->Name();  // music is read as it plays
  Sound& second = S().Create("another").Add<Sound>();
  Frame();
  EXPECT_EQ(Sound::instance, &first);
  EXPECT_FLOAT_EQ(first.mainVol, 0.8f);
  S().Destroy(second);
  Frame();
  EXPECT_EQ(Sound::instance, &first);
}

TEST_F(SoundTest, EachCueStartsAndStopsItsPieces) {
  struct Case {
    int cue;
    std::array<bool, 7> before;  // theme, race, story, track 0-2, finale
    std::array<bool, 7> after;
  };
  const Case cases[] = {
      // The return from a run: the theme comes back and the race music ends.
      {Sound::kMenuTheme, {0, 1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}},
      // A free ride or trial has loaded: the race music replaces the theme.
      {Sound::kRaceMusic, {1, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0}},
      // The story menu opens over the theme, which its fades take away.
      {Sound::kStoryMusic, {1, 0, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 0, 0}},
      // A mission has loaded: the story music stops for the chapter's track.
      {Sound::kMissionMusic, {0, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0}},
      // Back to the story after a stopped mission: every track stops.
      {Sound::kBackToStory, {0, 0, 0, 1, 1, 1, 0}, {0, 0, 1, 0, 0, 0, 0}},
      // Back to the menu after any other mission ending.
      {Sound::kMenuAfterMission, {0, 0, 0, 1, 1, 1, 0}, {1, 0, 0, 0, 0, 0, 0}},
      // Any other value leaves everything as it is.
      {0, {1, 1, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0}},
      {8, {0, 0, 1, 1, 0, 0, 0}, {0, 0, 1, 1, 0, 0, 0}},
      {-1, {0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 1}},
  };
  Sound& sound = Manager();
  std::array<engine::AudioSource*, 7> all = {theme,     race,      story, tracks[0],
                                             tracks[1], tracks[2], finale};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cue);
    for (size_t i = 0; i < all.size(); ++i) {
      if (c.before[i]) {
        all[i]->Play();
      } else {
        all[i]->Stop();
      }
    }
    sound.SetMusic(c.cue);
    Frame();
    EXPECT_EQ(Playing(), c.after);
  }
}

TEST_F(SoundTest, TheMissionCuePlaysTheTrackOfTheStoryChapter) {
  struct Case {
    int mission;  // 0-based story position
    int track;    // -1 for none
  };
  const Case cases[] = {{0, 0}, {9, 0}, {10, 1}, {19, 1}, {20, -1}, {21, 2}, {22, 2}};
  Sound& sound = Manager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mission);
    for (engine::AudioSource* t : tracks) t->Stop();
    story->Play();
    Sound::missionStart = Sound::scenarioMenu = true;
    sound.currentMission = [&c] { return c.mission; };
    sound.SetMusic(Sound::kMissionMusic);
    Frame();
    EXPECT_FALSE(story->IsPlaying());
    EXPECT_FALSE(Sound::missionStart);
    EXPECT_FALSE(Sound::scenarioMenu);
    for (int t = 0; t < Sound::kMissionTracks; ++t)
      EXPECT_EQ(tracks[static_cast<size_t>(t)]->IsPlaying(), t == c.track) << "track " << t;
  }
}

TEST_F(SoundTest, WithoutABoundStoryTheStoredMissionChoosesTheTrack) {
  Sound& sound = Manager();
  sound.SetMusic(Sound::kMissionMusic);  // no "Mission" yet: the first chapter
  EXPECT_TRUE(tracks[0]->IsPlaying());
  prefs::SetInt(keys::kMission, 14);
  sound.SetMusic(Sound::kBackToStory);
  sound.SetMusic(Sound::kMissionMusic);
  EXPECT_FALSE(tracks[0]->IsPlaying());
  EXPECT_TRUE(tracks[1]->IsPlaying());
}

TEST_F(SoundTest, TheMenuCueRestoresTheStartVolumeAtOnceThenSettlesAtTheMenuLevel) {
  Sound& sound = Manager(0.9f);
  Sound::moreGames = true;
  Frames(2.0f);
  EXPECT_NEAR(theme->Volume(), Sound::kMoreGamesVolume, 0.01f);
  Sound::moreGames = false;

  sound.SetMusic(Sound::kMenuTheme);
  EXPECT_TRUE(Sound::activeMenu);
  EXPECT_FLOAT_EQ(theme->Volume(), 0.9f);
  Frame();
  EXPECT_NEAR(theme->Volume(), Step(0.9f, Sound::kMenuVolume, 3.0f), 1e-5f);
  Frames(3.0f);
  EXPECT_NEAR(theme->Volume(), Sound::kMenuVolume, 1e-3f);
}

TEST_F(SoundTest, FadesActEveryFrameInTheirOrderUntilCleared) {
  Manager();
  story->SetVolume(0.0f);
  // The run launcher's fade and the menu's fade pull the theme the same frame, in that order.
  Sound::gameStart = Sound::activeMenu = true;
  Frame();
  EXPECT_NEAR(theme->Volume(), Step(Step(1.0f, 0.0f, 1.0f), Sound::kMenuVolume, 3.0f), 1e-5f);
  Sound::gameStart = Sound::activeMenu = false;

  // Opening the story: its music rises to 0.4 at 1.5 while the theme leaves at 3.
  const float v = theme->Volume();
  Sound::scenarioMenu = true;
  Frame();
  EXPECT_NEAR(story->Volume(), Step(0.0f, Sound::kStoryVolume, 1.5f), 1e-5f);
  EXPECT_NEAR(theme->Volume(), Step(v, 0.0f, 3.0f), 1e-5f);
  Frames(4.0f);
  EXPECT_NEAR(story->Volume(), Sound::kStoryVolume, 1e-3f);
  EXPECT_NEAR(theme->Volume(), 0.0f, 1e-3f);

  // Closing it swaps the two back; a mission load fades the story music on its own.
  Sound::scenarioMenu = false;
  Sound::closeScenarioMenu = true;
  story->SetVolume(Sound::kStoryVolume);
  Frame();
  EXPECT_NEAR(story->Volume(), Step(Sound::kStoryVolume, 0.0f, 3.0f), 1e-5f);
  EXPECT_GT(theme->Volume(), 0.0f);
  Frames(4.0f);
  EXPECT_NEAR(theme->Volume(), Sound::kMenuVolume, 1e-3f);
  Sound::closeScenarioMenu = false;

  story->SetVolume(0.4f);
  Sound::missionStart = true;
  Frame();
  EXPECT_NEAR(story->Volume(), Step(0.4f, 0.0f, 2.0f), 1e-5f);
  Sound::missionStart = false;

  // A cleared flag leaves the volume where it stopped.
  const float held = story->Volume();
  Frames(1.0f);
  EXPECT_FLOAT_EQ(story->Volume(), held);
}

TEST_F(SoundTest, APausedGameHoldsTheFades) {
  Manager();
  Sound::gameStart = true;
  engine::Time::timeScale = 0.0f;
  Frames(1.0f);
  EXPECT_FLOAT_EQ(theme->Volume(), 1.0f);
  engine::Time::timeScale = 1.0f;
  Frame();
  EXPECT_LT(theme->Volume(), 1.0f);
}

TEST_F(SoundTest, TheFinaleSilencesTheLastTrackForGoodAndStartsSixSecondsLater) {
  Sound& sound = Manager();
  sound.currentMission = [] { return 22; };
  sound.SetMusic(Sound::kMissionMusic);
  ASSERT_TRUE(tracks[2]->IsPlaying());
  sound.SetMusic(Sound::kFinale);
  EXPECT_TRUE(Sound::missionEnd);
  Frame();
  EXPECT_NEAR(tracks[2]->Volume(), Step(1.0f, 0.0f, 0.5f), 1e-5f);
  Frames(5.8f);
  EXPECT_FALSE(finale->IsPlaying());
  EXPECT_EQ(Started("music/finale.ogg"), 0);
  Frames(0.3f);
  EXPECT_TRUE(finale->IsPlaying());
  EXPECT_EQ(Started("music/finale.ogg"), 1);

  // Closing the result window fades the finale out.
  Sound::closeMission = true;
  Frame();
  EXPECT_NEAR(finale->Volume(), Step(1.0f, 0.0f, 1.0f), 1e-5f);

  // Played again later, the last chapter's track is still pulled to silence.
  sound.SetMusic(Sound::kMenuAfterMission);
  tracks[2]->SetVolume(1.0f);
  sound.SetMusic(Sound::kMissionMusic);
  EXPECT_TRUE(tracks[2]->IsPlaying());
  Frames(12.0f);
  EXPECT_LT(tracks[2]->Volume(), 0.01f);
  EXPECT_TRUE(Sound::missionEnd);
}

TEST_F(SoundTest, OpeningTheStoryStartsItsMusicOnlyWhenItIsSilent) {
  Sound& sound = Manager();
  Sound::activeMenu = true;
  Sound::closeScenarioMenu = true;
  sound.OpenScenarioMenu(true);
  EXPECT_TRUE(story->IsPlaying());
  EXPECT_EQ(Started("music/story.ogg"), 1);
  EXPECT_FALSE(Sound::activeMenu);
  EXPECT_TRUE(Sound::scenarioMenu);
  EXPECT_FALSE(Sound::closeScenarioMenu);

  // Open again while it plays (from a mission back to the story): it runs on, not from the top.
  Sound::activeMenu = true;
  sound.OpenScenarioMenu(true);
  EXPECT_EQ(Started("music/story.ogg"), 1);
  EXPECT_TRUE(Sound::activeMenu);

  sound.OpenScenarioMenu(false);
  EXPECT_FALSE(Sound::scenarioMenu);
  EXPECT_TRUE(Sound::closeScenarioMenu);
  EXPECT_TRUE(story->IsPlaying());  // it fades; nothing stops it
}

TEST_F(SoundTest, MissingSourcesAreSkipped) {
  Sound& sound = S().Create("bare").Add<Sound>();
  Frame();
  for (int cue = Sound::kMenuTheme; cue <= Sound::kFinale; ++cue) sound.SetMusic(cue);
  sound.OpenScenarioMenu(true);
  Sound::gameStart = Sound::scenarioMenu = Sound::missionEnd = Sound::closeMission = true;
  Frames(7.0f);
  EXPECT_TRUE(started.empty());
}

}  // namespace
