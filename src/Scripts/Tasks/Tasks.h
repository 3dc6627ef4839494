#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/services/Locale.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class DailyTaskComponent;
class SaveLoadManager;

/// One kind of task as the task table describes it: what it asks and what it pays.
struct TaskClass {
  int id = 0;                      ///< the task kind, its index in `Tasks::tasks`
  engine::LocalizedText taskName;  ///< the task's text in each language
  int quantity = 1;                ///< the target
  std::array<int, 2> money{};      ///< the reward: coins, gems
};

/// Reads the six task kinds from the task table, in kind order, with their texts from the
/// text tables. False with `error` naming the field when the table does not read.
/// The five cooldowns of the task screen, seconds, come from the same table.
bool LoadTaskTable(std::string_view file, std::vector<TaskClass>& out,
                   std::array<int, 5>& cooldowns, std::string& error);

/// One row of the task list.
class TaskSlot : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> taskName, progress, money, gem, coolDown;
  engine::Handle<engine::ui::Image> slider;
  engine::Handle<engine::Animation> anima;  ///< its default clip greets a task swapped in
};

/// The three daily tasks of the task screen: which kinds are open, the progress reports of
/// the run, the announcement of a task done, the rewards and the swap of one task.
class Tasks : public engine::Component {
 public:
  static constexpr int kSlots = 3;
  static constexpr int kKinds = 6;
  static constexpr int kDone = 99;  ///< a slot whose reward was paid
  static constexpr int kNewTasksReward = 4;
  static constexpr float kShowNewTaskDelay = 0.25f;  ///< the row's greeting plays first
  static constexpr float kFirstRemTime = 1.0f;       ///< seconds before the countdowns first run
  static constexpr float kRemTimePeriod = 60.0f;

  // Task kinds.
  static constexpr int kDistance = 0, kBackFlips = 1, kCoins = 2, kFlips = 3, kGems = 4,
                       kUpgrades = 5;

  static inline Tasks* instance = nullptr;

  engine::Handle<SaveLoadManager> saveLoadManager;
  engine::Handle<DailyTaskComponent> dtc;

  std::vector<TaskClass> tasks;  ///< one per kind, `tasks[k].id` = k
  /// The kind whose asset each slot shows, or -1 before any; a paid slot keeps its last one.
  std::array<int, kSlots> curTasks{-1, -1, -1};
  /// Each slot's state: the task kind 0-5 of its open task, or kDone. Starts outside the
  /// kinds, so the first deal may pick any.
  std::array<int, kSlots> rand{kDone, kDone, kDone};

  engine::Handle<engine::Object> taskList;
  std::vector<engine::Handle<TaskSlot>> taskSlot;

  using ObjectRef = engine::Handle<engine::Object>;
  std::array<ObjectRef, kSlots> startBut, rewardBut, doneBut, changeBut, doneTask;
  std::array<engine::Handle<engine::ui::Image>, kSlots> flagImg;
  std::string flag, doneFlag;  ///< flag pictures: a reward waits, the reward was taken

  ObjectRef notifyTaskDone;
  engine::Handle<engine::ui::Text> countTDText;
  int countTD = 0;

  /// The window's clips "ShowWin" and "HideWin".
  engine::Handle<engine::Animation> taskWin;
  /// The announcement of a task done: its default clip drops it in with `taskName`.
  engine::Handle<engine::Animation> taskNotify;
  engine::Handle<engine::ui::Text> taskName;
  engine::Handle<engine::Animation> lockWin;  ///< "Lock", "UnLock"
  engine::Handle<engine::ui::Image> lockImage;
  ObjectRef errorWin;
  engine::Handle<engine::ui::Text> errorText;

  engine::Handle<engine::ui::Text> remTime, remUpTime;
  std::array<ObjectRef, 2> upTaskText;  ///< the new-tasks button: available, waiting

  engine::Handle<engine::AudioSource> audioSource;
  std::shared_ptr<engine::AudioClip> clip;
  engine::LocalizedText noConnect;
  /// What a paid row reads once its task is no longer known, after a relaunch.
  engine::LocalizedText doneText;

  void Init();
  void CheckStartTasks();
  void CheckCountTask();
  /// A reporter's progress of kind `id`, already stored under the kind's key.
  void CheckTask(int id, int value);
  void ShowTaskNotify(const std::string& name, int id);
  void ShowTasks();
  void NewTask(int i);
  /// The new tasks a video pays for.
  void UpdateMissions();

  // Buttons.
  void OpenTasks(bool open);
  void OpenConnectionErrorWin(bool open);
  void ChangeTask(int i);
  void StartReward(int but);
  void GetFreeTasks();

  /// A stored slot state that is neither a kind nor kDone reads as the nearest kind.
  static int ValidSlotState(int value);
  /// The stored progress of a kind.
  static int Progress(int kind);
  /// The target of a kind, or 0 before the table is read.
  int Target(int kind) const;
  /// Whether the game may reach the internet now: always without a server of its own.
  static bool Online();

  void OnStart() override;
  void OnDestroy() override;

 private:
  int PickKind() const;
  void GetReward(int i);
  void SaveAllSlots();
  void RefreshFlags();
  void CollectRows();
  /// A kind dealt or swapped in starts from nothing and may be announced again.
  void StartKind(int slot, int kind);
  void UpdateRemTime();
  engine::Routine ShowNewTask();
  const TaskClass* TaskOf(int slot) const;
  bool remTimeRunning_ = false;
};
