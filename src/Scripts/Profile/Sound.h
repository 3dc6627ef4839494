#pragma once

#include <array>
#include <functional>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

/// The music manager of the main scene. A cue (`SetMusic`) starts and stops pieces at once;
/// the static fade flags, raised and lowered by the menu, the run launcher and the story, then
/// pull the volumes toward their targets a little every frame. It never looks at the music
/// switch: music is muted by disabling the sources themselves.
class Sound : public engine::Component {
 public:
  /// Music cues, the argument of `SetMusic`.
  static constexpr int kMenuTheme = 1;
  static constexpr int kRaceMusic = 2;
  static constexpr int kStoryMusic = 3;
  static constexpr int kMissionMusic = 4;
  static constexpr int kBackToStory = 5;
  static constexpr int kMenuAfterMission = 6;
  static constexpr int kFinale = 7;

  static constexpr int kMissionTracks = 3;
  static constexpr int kNoTrack = -1;
  static constexpr float kFinaleDelay = 6.0f;  ///< seconds from the last track's fade to the finale

  // Fade targets (volume 0-1) and rates (share of the way a second).
  static constexpr float kMenuVolume = 0.4f;
  static constexpr float kStoryVolume = 0.4f;
  static constexpr float kMoreGamesVolume = 0.1f;

  static inline Sound* instance = nullptr;

  // Fade flags, in the order they act each frame.
  static inline bool gameStart = false;     ///< the menu theme fades out while a run loads
  static inline bool moreGames = false;     ///< the menu theme sinks under the more-games window
  static inline bool activeMenu = false;    ///< the menu theme settles at its menu volume
  static inline bool scenarioMenu = false;  ///< the story music rises and the theme goes
  static inline bool closeScenarioMenu = false;  ///< the story music goes and the theme returns
  static inline bool missionStart = false;       ///< the story music fades while a mission loads
  static inline bool missionEnd = false;    ///< the last mission track fades; stays set for good
  static inline bool closeMission = false;  ///< the finale music fades out

  engine::Handle<engine::AudioSource> mainTheme;      ///< the menu theme
  engine::Handle<engine::AudioSource> gameMusic;      ///< free rides and trials
  engine::Handle<engine::AudioSource> scenarioMusic;  ///< the story menu
  /// The mission chapters' tracks; the last one is the track the finale fades.
  std::array<engine::Handle<engine::AudioSource>, kMissionTracks> missionMusic;
  engine::Handle<engine::AudioSource> endMusic;  ///< the finale
  float mainVol = 1.0f;  ///< the menu theme's volume when the manager first ran

  /// The story position, 0-based; while unbound, the stored "Mission" (0 when missing).
  std::function<int()> currentMission;

  /// Which mission track a story position plays, `kNoTrack` for none.
  static int MissionTrack(int mission);

  /// Switches the music on a cue; any other value does nothing.
  void SetMusic(int i);
  /// The story menu's open and close controls.
  void OpenScenarioMenu(bool open);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  int CurrentMission() const;
  void PlayMissionTrack();
  void StopMissionTracks();
};
