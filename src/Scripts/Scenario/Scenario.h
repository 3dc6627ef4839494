#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Scenario/Mission.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/services/Locale.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Menu;

/// The story menu: the mission list and where the player stands in it, the chapter card with
/// the balances, and the dialogue that leads into each mission line by line, typed out under
/// the speaker's portrait. At its last line the dialogue starts the mission's run, or, for the
/// four tuning lessons, opens the tuning screen.
///
/// `currentMission` is the story position the whole game reads. It is taken from the profile
/// when the menu first runs and moves on only when the player leaves a won mission or finishes
/// a lesson (`Advance`).
class Scenario : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;
  using TextRef = engine::Handle<engine::ui::Text>;

  static constexpr int kMissionCount = 23;
  static constexpr int kFinale = kMissionCount - 1;
  static constexpr float kFirstLineWait = 0.8f;  ///< the window settles before the first line
  static constexpr float kNextLineWait = 0.03f;
  static constexpr float kLetter = 0.02f;  ///< seconds per typed character
  // Clips.
  static inline const char* kCurDialog = "CurDialog";
  static inline const char* kNextDialog = "NextDialog";
  static inline const char* kChangeBut = "ChangeBut";
  static inline const char* kScenarioT = "ScenarioT";
  static inline const char* kScenarioHide = "ScenarioHide";
  static inline const char* kShowUpgradeWin = "ShowUpgradeWin";

  static inline Scenario* instance = nullptr;

  std::vector<Mission> mission;
  int currentMission = 0;
  std::vector<std::vector<std::string>> dialogMission;
  int countDialog = 0;
  bool isPrint = false;

  engine::Handle<Menu> menu;
  TextRef dialogText;
  engine::Handle<engine::ui::Image> charImage, backImage;
  engine::Handle<engine::Animation> nextDialog;
  std::array<TextRef, 2> dialogButText;
  engine::LocalizedText furtherText, furtherInfoText, startText, startInfoText, missionInfoText;
  TextRef missionText, carText, mapText, coinText, gemText;
  ObjectRef tuningBut;
  std::array<ObjectRef, 4> circleTap;
  ObjectRef lockPanel, startMissionBut, dialogWin;
  engine::Handle<engine::AudioSource> audioSource;
  std::vector<std::shared_ptr<engine::AudioClip>> audioClip;  ///< 0 next line, 1 back

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  void Init();
  void OpenDialog();
  void NextDialog();
  void ShowNext();
  void GetMissionInfo();
  void GetTuningMission();
  void GetMenu();

  /// The story menu's button that opens the dialogue of the current mission, from its first
  /// line.
  void StartDialog();
  /// The dialogue window goes, with any line still being typed.
  void CloseDialog();
  /// The story moves on by one: stored at once, current for the rest of the launch; the story
  /// rewards of the new position are granted. The finale stays the last position.
  void Advance();
  /// The tuning lesson's upgrade was bought, or the player leaves the lesson: back to the story.
  void EndTuningLesson(bool learned);
  /// A lesson is open on the tuning screen.
  bool InLesson() const { return inLesson_; }
  /// The tuning slot each lesson points at, by mission index; -1 for the other missions.
  static int LessonUpgrade(int missionIndex);

  const Mission* Current() const;

 private:
  engine::Routine OpenDialogText(int num);
  engine::Routine TextPrint(std::string input, float delay);
  void ClickSound(int clip);
  int Language() const;
  /// The selected car's level in a tuning slot, and whether that slot is at its top.
  int SlotLevel(int slot) const;
  bool SlotAtTop(int slot) const;
  bool inLesson_ = false;
  int lessonLevel_ = -1;
  int printCount_ = 0;  ///< prints started: a print that is not the newest stops  ///< the pointed
                        ///< slot's level when the lesson opened
};
