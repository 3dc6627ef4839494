/*
 * Moves the music between menu, races, story and missions. A cue picks what plays, while OnFrame
 * applies a fade for every flag that is up. The flags are static and OnFrame never lowers them, so
 * a fade goes on pulling until a cue, OpenScenarioMenu or other code clears its flag. Sources that
 * are not there are skipped.
 */
#include "Scripts/Profile/Sound.h"

#include <algorithm>

#include "Scripts/Profile/Keys.h"
#include "platform/scene/Time.h"
#include "platform/services/Prefs.h"

using engine::AudioSource;
using engine::Handle;

namespace {

// Story positions (0-based) where the mission chapters change track.
constexpr int kLastFirstChapter = 9;
constexpr int kLastSecondChapter = 19;
constexpr int kSilentMission = 20;  // mission 21 drives without a track of its own

// How fast each fade closes on its target: the share of the remaining way per second.
constexpr float kLoadFadeRate = 1.0f;
constexpr float kMenuFadeRate = 3.0f;
constexpr float kStoryRiseRate = 1.5f;
constexpr float kThemeReturnRate = 1.5f;
constexpr float kMissionLoadRate = 2.0f;
constexpr float kLastTrackFadeRate = 0.5f;
constexpr float kFinaleFadeRate = 1.0f;

void Play(const Handle<AudioSource>& s) {
  if (AudioSource* a = s.Get()) a->Play();
}

void Stop(const Handle<AudioSource>& s) {
  if (AudioSource* a = s.Get()) a->Stop();
}

// One frame of a fade: the volume moves a share of the way to the target, never past it.
void Fade(const Handle<AudioSource>& s, float target, float rate, float dt) {
  AudioSource* a = s.Get();
  if (!a) return;
  const float v = a->Volume();
  // With volume 1.0, target 0.4, rate 3 and a frame of 0.1 s the share is 0.3 and the volume
  // becomes 0.82. A frame of 0.5 s would give 1.5 and overshoot to 0.1; the clamp lands it on 0.4.
  a->SetVolume(v + (target - v) * std::clamp(rate * dt, 0.0f, 1.0f));
}

}  // namespace

// Positions up to 9 give track 0, 10 to 19 track 1, 20 none, and 21 onward track 2.
int Sound::MissionTrack(int mission) {
  if (mission <= kLastFirstChapter) return 0;
  if (mission <= kLastSecondChapter) return 1;
  if (mission == kSilentMission) return kNoTrack;
  return 2;
}

void Sound::OnCreate() {
  if (!instance) instance = this;
}

void Sound::OnStart() {
  if (AudioSource* theme = mainTheme.Get()) mainVol = theme->Volume();
}

void Sound::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Sound::OnFrame() {
  const float dt = engine::Time::delta;
  if (gameStart) Fade(mainTheme, 0.0f, kLoadFadeRate, dt);
  // Fades that share a source add up. With moreGames and activeMenu both raised, the theme is
  // pulled to 0.1 and to 0.4 in every frame and settles near 0.25.
  if (moreGames) Fade(mainTheme, kMoreGamesVolume, kMenuFadeRate, dt);
  if (activeMenu) Fade(mainTheme, kMenuVolume, kMenuFadeRate, dt);
  if (scenarioMenu) {
    Fade(scenarioMusic, kStoryVolume, kStoryRiseRate, dt);
    Fade(mainTheme, 0.0f, kMenuFadeRate, dt);
  }
  if (closeScenarioMenu) {
    Fade(scenarioMusic, 0.0f, kMenuFadeRate, dt);
    Fade(mainTheme, kMenuVolume, kThemeReturnRate, dt);
  }
  if (missionStart) Fade(scenarioMusic, 0.0f, kMissionLoadRate, dt);
  if (missionEnd) Fade(missionMusic.back(), 0.0f, kLastTrackFadeRate, dt);
  if (closeMission) Fade(endMusic, 0.0f, kFinaleFadeRate, dt);
}

void Sound::SetMusic(int i) {
  switch (i) {
    case kMenuTheme:
      activeMenu = true;
      Play(mainTheme);
      Stop(gameMusic);
      // An earlier fade may have left the theme near silence, so it starts again from mainVol;
      // activeMenu then eases it to 0.4.
      if (AudioSource* theme = mainTheme.Get()) theme->SetVolume(mainVol);
      break;
    case kRaceMusic:
      Stop(mainTheme);
      Play(gameMusic);
      break;
    case kStoryMusic:
      Play(scenarioMusic);
      // Left raised, this flag would hold the theme up against the fade to 0 that scenarioMenu
      // applies.
      activeMenu = false;
      break;
    case kMissionMusic:
      Stop(scenarioMusic);
      missionStart = false;
      scenarioMenu = false;
      PlayMissionTrack();
      break;
    case kBackToStory:
      Play(scenarioMusic);
      scenarioMenu = true;
      StopMissionTracks();
      break;
    case kMenuAfterMission:
      Play(mainTheme);
      StopMissionTracks();
      activeMenu = true;
      break;
    case kFinale:
      // The track fades first and the finale starts after the delay. At a rate of 0.5, six seconds
      // leave about 5 percent of the volume.
      missionEnd = true;
      Invoke("PlayEndMusic", kFinaleDelay, [this] { Play(endMusic); });
      break;
    default: break;
  }
}

void Sound::OpenScenarioMenu(bool open) {
  if (open) {
    const AudioSource* story = scenarioMusic.Get();
    // Closing the menu fades the story music without stopping it, so on reopening it may still be
    // playing and needs only its volume raised.
    if (!story || !story->IsPlaying()) SetMusic(kStoryMusic);
    scenarioMenu = true;
    closeScenarioMenu = false;
  } else {
    scenarioMenu = false;
    closeScenarioMenu = true;
  }
}

int Sound::CurrentMission() const {
  if (currentMission) return currentMission();
  return engine::prefs::GetInt(keys::kMission);
}

void Sound::PlayMissionTrack() {
  const int track = MissionTrack(CurrentMission());
  if (track != kNoTrack) Play(missionMusic[static_cast<size_t>(track)]);
}

// Stops every track without asking for the current mission, so it still works after the story
// position has moved on.
void Sound::StopMissionTracks() {
  for (const Handle<AudioSource>& track : missionMusic) Stop(track);
}
