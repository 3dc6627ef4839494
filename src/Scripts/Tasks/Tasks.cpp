/*
 * Runs three task slots, each holding one of six kinds or the mark kDone once it is paid. Progress
 * is stored by kind in the preferences: CheckTask announces a reached target, CheckCountTask turns
 * it into a reward button, and GetReward pays it and closes the slot. ChangeTask swaps a single
 * task, while DailyTaskComponent calls NewTask for every slot to deal a whole set. rand is the
 * state that gets saved, and curTasks remembers which kind a row shows. Button visibility is read
 * back as state, so the order in which the methods show buttons and refresh the flags matters.
 */
#include "Scripts/Tasks/Tasks.h"

#include <fmt/format.h>

#include <algorithm>

#include "Localization/Localization.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Garage/Garage.h"
#include "Scripts/Monetization/NetAdapter.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Profile/Settings.h"
#include "Scripts/Progress/AchievManager.h"
#include "Scripts/Progress/LeaderBoard.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Tasks/DailyTaskComponent.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/services/Assets.h"
#include "platform/services/Device.h"
#include "platform/services/JsonFields.h"
#include "platform/services/Prefs.h"

namespace prefs = engine::prefs;

namespace {
constexpr int kTasksDoneAchiev = 15;
constexpr const char* kYes = "Yes";
constexpr const char* kNo = "No";
// The targets the run's counters can reach: the distance report is made at exactly this
// many metres, the coin count stops growing past 1500 and the gem count at 20.
constexpr int kDistanceTarget = CarManager::kTaskMetres;
constexpr int kMostCoins = 1500;
constexpr int kMostGems = 20;

// Kinds count from 0 but their keys from 1, so kind 0 is stored under index 1. Going through this
// function keeps readers and writers of a kind on the same key.
std::string KindKey(std::string_view prefix, int kind) { return keys::Indexed(prefix, kind + 1); }

void Show(const engine::Handle<engine::Object>& o, bool on) {
  if (engine::Object* obj = o.Get()) obj->SetActive(on);
}

// A missing object counts as not shown. StartReward and RefreshFlags rely on this to tell what a
// slot currently offers.
bool Shown(const engine::Handle<engine::Object>& o) {
  const engine::Object* obj = o.Get();
  return obj && obj->activeSelf();
}

void SetText(const engine::Handle<engine::ui::Text>& t, const std::string& s) {
  if (engine::ui::Text* text = t.Get()) text->SetText(s);
}

int Language() { return std::clamp(Localization::currentLanguage, 0, engine::Locales::kCount - 1); }
}  // namespace

// Reads the task kinds and the cooldown spans, stopping at the first entry that fails. On false,
// out may be partly filled and some cooldowns already replaced, so the caller must not use them.
bool LoadTaskTable(std::string_view file, std::vector<TaskClass>& out,
                   std::array<int, 5>& cooldowns, std::string& error) {
  nlohmann::json doc;
  if (!engine::Assets::ReadJson(file, doc, error)) return false;
  engine::JsonFields r(file, error);
  const auto* list = r.List(doc, "", "tasks", true);
  if (list && static_cast<int>(list->size()) != Tasks::kKinds)
    r.Fail("tasks", fmt::format("has {} entries, not {}", list->size(), Tasks::kKinds));
  out.clear();
  // Upper limits by kind. A target above what a run can count could not be reached, so such a
  // table is refused. For the distance kind the lower limit equals the upper one, which leaves a
  // single valid quantity.
  const int most[Tasks::kKinds] = {kDistanceTarget, 1000000,   kMostCoins,
                                   1000000,         kMostGems, 1000000};
  for (size_t i = 0; list && r.Ok() && i < list->size(); ++i) {
    const std::string where = fmt::format("tasks[{}]", i);
    const auto& o = (*list)[i];
    TaskClass t;
    t.id = r.Integer(o, where, "id", -1, 0, Tasks::kKinds - 1, true);
    // The rest of the code uses a kind directly as an index into the table, so an entry's id has
    // to match its position.
    if (t.id != static_cast<int>(i)) r.Fail(where + ".id", "is out of order");
    const int least = i == Tasks::kDistance ? kDistanceTarget : 1;
    t.quantity = r.Integer(o, where, "quantity", 1, least, most[i], true);
    t.money[0] = r.Integer(o, where, "coins", 0, 0, 1000000, true);
    t.money[1] = r.Integer(o, where, "gems", 0, 0, 10000, true);
    const std::string key = fmt::format("task.{}", i);
    if (engine::Locales::Initialized() && engine::Locales::Has(key))
      t.taskName = engine::Locales::Array(key);
    out.push_back(std::move(t));
  }
  if (const auto* times = r.List(doc, "", "cooldowns", true)) {
    if (times->size() != cooldowns.size())
      r.Fail("cooldowns", fmt::format("has {} entries, not {}", times->size(), cooldowns.size()));
    for (size_t i = 0; r.Ok() && i < times->size(); ++i) {
      const auto& v = (*times)[i];
      // The countdowns show minutes and seconds of a span below one day.
      if (!v.is_number_integer() || v.get<int>() < 60 || v.get<int>() > 86400)
        r.Fail(fmt::format("cooldowns[{}]", i), "is not a whole number of seconds in 60..86400");
      else
        cooldowns[i] = v.get<int>();
    }
  }
  return r.Ok();
}

// kDone has to pass through unchanged, so it is tested before the value is treated as a kind
// index.
int Tasks::ValidSlotState(int value) {
  return value == kDone ? kDone : keys::ClampIndex(value, kKinds);
}

int Tasks::Progress(int kind) { return prefs::GetInt(KindKey(keys::kTask, kind)); }

int Tasks::Target(int kind) const {
  return kind >= 0 && kind < static_cast<int>(tasks.size())
             ? tasks[static_cast<size_t>(kind)].quantity
             : 0;
}

// The rfind from position 0 is a starts-with test. A device that offers no reachability check
// counts as online.
bool Tasks::Online() {
  // The game's own server answers inside the game, so it is always there.
  if (LeaderBoard::serverRoot.rfind("local:", 0) == 0) return true;
  const auto& reachable = engine::Device::Get().reachable;
  return !reachable || reachable();
}

void Tasks::OnStart() {
  instance = this;
  Init();
}

void Tasks::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Looks the task up through curTasks, not rand, so a slot paid in this launch still yields the
// task it had. Callers that must skip paid slots test rand for kDone themselves. The slot number
// is not checked and has to be 0 to 2.
const TaskClass* Tasks::TaskOf(int slot) const {
  const int kind = curTasks[static_cast<size_t>(slot)];
  if (kind < 0 || kind >= static_cast<int>(tasks.size())) return nullptr;
  return &tasks[static_cast<size_t>(kind)];
}

// Draws until it finds a kind that is not in rand. The slot about to be replaced still holds its
// old kind there, so a swap cannot return the same task.
int Tasks::PickKind() const {
  // Three slots exclude at most three of the six kinds, so this always ends.
  for (;;) {
    const int kind = engine::Random::Range(0, kKinds);
    if (std::find(rand.begin(), rand.end(), kind) == rand.end()) return kind;
  }
}

// Runs at start and again at each opening of the window. The first time it deals and saves three
// tasks; once kTasksExist is stored it only restores them.
void Tasks::Init() {
  // No table, no tasks: nothing is dealt that could not be shown or paid.
  if (static_cast<int>(tasks.size()) != kKinds) return;
  if (prefs::HasKey(keys::kTasksExist)) {
    CheckStartTasks();
  } else {
    for (int slot = 0; slot < kSlots; ++slot) {
      const int kind = PickKind();
      // Written before the next draw, so that PickKind cannot deal this kind to another slot.
      rand[static_cast<size_t>(slot)] = kind;
      curTasks[static_cast<size_t>(slot)] = kind;
      StartKind(slot, kind);
      if (SaveLoadManager* saves = saveLoadManager.Get()) saves->SaveTasks(slot, kind);
    }
    prefs::SetInt(keys::kNewTasks, 1);
    // Without this mark the next opening would deal again, and StartKind would wipe the progress
    // made so far.
    prefs::SetString(keys::kTasksExist, kYes);
    prefs::Save();
    // A fresh set offers its start buttons.
    for (int i = 0; i < kSlots; ++i) {
      Show(startBut[static_cast<size_t>(i)], true);
      Show(changeBut[static_cast<size_t>(i)], true);
    }
  }
  // Init is called repeatedly; the flag keeps a second repeating timer from being added.
  if (!remTimeRunning_) {
    remTimeRunning_ = true;
    InvokeRepeating("UpdateRemTime", kFirstRemTime, kRemTimePeriod, [this] { UpdateRemTime(); });
  }
}

// Brings buttons and flags in line with rand. The flag image is chosen from the buttons as they
// stand, with a waiting reward taking precedence over a paid slot. curTasks is copied only for
// open slots, which is how a paid one keeps its last kind.
void Tasks::RefreshFlags() {
  for (size_t i = 0; i < kSlots; ++i) {
    if (rand[i] == kDone) {
      Show(doneTask[i], true);
      Show(rewardBut[i], false);
      Show(startBut[i], false);
      Show(changeBut[i], false);
      Show(doneBut[i], true);
    } else {
      curTasks[i] = rand[i];
      Show(doneTask[i], false);
      Show(doneBut[i], false);
    }
    engine::ui::Image* image = flagImg[i].Get();
    if (!image) continue;
    if (Shown(rewardBut[i])) {
      image->SetSprite(flag);
      image->SetEnabled(true);
    } else if (Shown(doneBut[i])) {
      image->SetSprite(doneFlag);
      image->SetEnabled(true);
    } else {
      image->SetEnabled(false);
    }
  }
}

void Tasks::CheckStartTasks() {
  if (SaveLoadManager* saves = saveLoadManager.Get()) saves->LoadTasks(true);
  // An open slot whose reward does not wait offers its start button.
  for (size_t i = 0; i < kSlots; ++i)
    if (rand[i] != kDone && Progress(rand[i]) < Target(rand[i])) {
      Show(startBut[i], true);
      Show(rewardBut[i], false);
    }
  // This first pass copies rand into curTasks, which CheckCountTask needs to find the tasks. The
  // second pass at the end gives the reward buttons shown in between their flag.
  RefreshFlags();
  // Cancelled first because this method runs at each opening and the timers would otherwise pile
  // up. What repeats every second is the collecting of the rows.
  CancelInvoke("UpdateTasks");
  InvokeRepeating("UpdateTasks", 0.0f, 1.0f, [this] { CollectRows(); });
  CheckCountTask();
  // CheckCountTask only switches the notice on, so switching it off falls to its callers.
  if (countTD == 0) Show(notifyTaskDone, false);
  RefreshFlags();
}

// Counts the finished tasks that are not yet paid and swaps their start and change buttons for the
// reward button. The kDone test is needed because TaskOf still returns the task of a slot paid in
// this launch.
void Tasks::CheckCountTask() {
  countTD = 0;
  for (size_t i = 0; i < kSlots; ++i) {
    const TaskClass* task = TaskOf(static_cast<int>(i));
    if (!task || rand[i] == kDone) continue;
    if (Progress(task->id) >= task->quantity) {
      ++countTD;
      Show(notifyTaskDone, true);
      Show(startBut[i], false);
      Show(changeBut[i], false);
      Show(rewardBut[i], true);
    }
  }
  SetText(countTDText, std::to_string(countTD));
}

// Takes a report of a kind and the value reached. Values below the target are ignored, and the
// value itself is not stored here; the reward button later depends on the stored progress.
void Tasks::CheckTask(int id, int value) {
  for (int i = 0; i < kSlots; ++i) {
    // A paid slot keeps its last kind on show but takes no more reports.
    if (rand[static_cast<size_t>(i)] != id) continue;
    const TaskClass* task = TaskOf(i);
    if (!task || task->id != id || value < task->quantity) continue;
    ShowTaskNotify(task->taskName[static_cast<size_t>(Language())], id);
    prefs::SetString(keys::Indexed(keys::kRewardTask, i + 1), kYes);
    prefs::Save();
  }
}

void Tasks::ShowTaskNotify(const std::string& name, int id) {
  const std::string check = KindKey(keys::kTaskCheck, id);
  // Announces a task once: further reports of the same finished kind stop here, so the achievement
  // is not counted twice. StartKind and GetReward clear the mark, and the kind can then be
  // announced again.
  if (prefs::GetInt(check) == 1) return;
  prefs::SetInt(check, 1);
  if (engine::Animation* popup = taskNotify.Get()) popup->Play();
  SetText(taskName, name);
  AchievManager::Check(kTasksDoneAchiev,
                       prefs::GetInt(keys::Indexed(keys::kAchiev, kTasksDoneAchiev)) + 1);
}

// Without a connection only opening is refused; closing goes through. When opening, Init has to
// come before the swap buttons are offered, because the test for a waiting reward reads buttons
// that Init sets.
void Tasks::OpenTasks(bool open) {
  if (!Online() && open) {
    OpenConnectionErrorWin(true);
    if (engine::ui::Image* image = lockImage.Get()) image->SetEnabled(false);
    if (engine::Animation* lock = lockWin.Get()) lock->Play("UnLock");
    return;
  }
  if (open) {
    if (Menu* menu = Menu::instance) menu->OpenTaskWin(true);
    Init();
  }
  DailyTaskComponent* clock = dtc.Get();
  // Swapping is offered only when the swap cooldown is over, and not on a slot that is paid or has
  // a reward waiting.
  if (open && clock && clock->UpdateTimeChange() <= 0)
    for (size_t i = 0; i < kSlots; ++i)
      if (rand[i] != kDone && !Shown(rewardBut[i])) Show(changeBut[i], true);
  if (engine::Animation* win = taskWin.Get()) win->Play(open ? "ShowWin" : "HideWin");
  ShowTasks();
  if (engine::ui::Image* image = lockImage.Get()) image->SetEnabled(open);
  if (engine::Animation* lock = lockWin.Get()) lock->Play(open ? "Lock" : "UnLock");
  RefreshFlags();
  if (clock) clock->ShowCoinBagLabel();
  if (!open)
    if (Menu* menu = Menu::instance) menu->OpenTaskWin(false);
}

void Tasks::OpenConnectionErrorWin(bool open) {
  Show(errorWin, open);
  SetText(errorText, noConnect[static_cast<size_t>(Language())]);
}

// Rebuilds the rows from the list's children. Their order among the children decides which slot a
// row displays.
void Tasks::CollectRows() {
  taskSlot.clear();
  engine::Object* list = taskList.Get();
  if (!list) return;
  for (const auto& child : list->children())
    if (TaskSlot* row = child->Get<TaskSlot>()) taskSlot.emplace_back(*row);
}

void Tasks::ShowTasks() {
  if (SaveLoadManager* saves = saveLoadManager.Get()) saves->LoadTasks(true);
  CollectRows();
  for (int i = 0; i < kSlots && i < static_cast<int>(taskSlot.size()); ++i) {
    const TaskClass* task = TaskOf(i);
    TaskSlot* row = taskSlot[static_cast<size_t>(i)].Get();
    if (!row) continue;
    // The reward pills are shown only for a task that is known.
    for (const auto* text : {&row->money, &row->gem})
      if (engine::ui::Text* t = text->Get())
        if (engine::Object* pill = t->object().parent()) pill->SetActive(task != nullptr);
    if (!task) {
      // A slot paid in an earlier launch: its kind is gone with the launch, the row says done.
      SetText(row->taskName, doneText[static_cast<size_t>(Language())]);
      SetText(row->progress, "");
      if (engine::ui::Image* bar = row->slider.Get()) bar->SetFill(1.0f);
      continue;
    }
    SetText(row->taskName, task->taskName[static_cast<size_t>(Language())]);
    // Progress beyond the target is cut back in storage as well as on the row: with a target of
    // 1500, a stored 1700 becomes 1500 and reads "1500 / 1500" with a full bar.
    int p = Progress(task->id);
    if (p > task->quantity) {
      prefs::SetInt(KindKey(keys::kTask, task->id), task->quantity);
      p = task->quantity;
    }
    SetText(row->progress, fmt::format("{} / {}", p, task->quantity));
    if (engine::ui::Image* bar = row->slider.Get())
      bar->SetFill(static_cast<float>(p) / static_cast<float>(std::max(task->quantity, 1)));
    SetText(row->money, std::to_string(task->money[0]));
    SetText(row->gem, std::to_string(task->money[1]));
  }
}

// Progress and the announced mark belong to the kind, not the slot. Without clearing them, a kind
// dealt a second time would start with its old count and could be finished at once.
void Tasks::StartKind(int slot, int kind) {
  prefs::SetString(keys::Indexed(keys::kTaskChange, slot), kYes);
  prefs::SetInt(KindKey(keys::kTask, kind), 0);
  prefs::SetInt(KindKey(keys::kTaskCheck, kind), 0);
  // The run's once-a-launch distance report serves the new distance task too.
  if (kind == kDistance)
    if (CarManager* cars = CarManager::instance) cars->checkTask = false;
}

void Tasks::SaveAllSlots() {
  if (SaveLoadManager* saves = saveLoadManager.Get())
    for (int s = 0; s < kSlots; ++s) saves->SaveTasks(s, rand[static_cast<size_t>(s)]);
}

// Swaps one open task. The buttons of all three slots disappear, since one swap uses up the
// cooldown that SetLastChangeTask starts here and OpenTasks checks.
void Tasks::ChangeTask(int i) {
  if (i < 0 || i >= kSlots || rand[static_cast<size_t>(i)] == kDone) return;
  const int kind = PickKind();
  curTasks[static_cast<size_t>(i)] = kind;
  rand[static_cast<size_t>(i)] = kind;
  CollectRows();
  if (i < static_cast<int>(taskSlot.size()))
    if (TaskSlot* row = taskSlot[static_cast<size_t>(i)].Get())
      if (engine::Animation* greet = row->anima.Get()) greet->Play();
  for (auto& but : changeBut) Show(but, false);
  SaveAllSlots();
  if (DailyTaskComponent* clock = dtc.Get()) clock->SetLastChangeTask();
  StartKind(i, kind);
  prefs::SetInt(keys::kChangeTask, 1);
  prefs::Save();
  // The row's animation starts at once, while its texts change only after the delay.
  StartRoutine(ShowNewTask());
}

engine::Routine Tasks::ShowNewTask() {
  co_await engine::Seconds(kShowNewTaskDelay);
  ShowTasks();
}

// Replaces one slot but resets the buttons of all three, so the calls below have to restore what
// still holds: RefreshFlags closes paid slots again and CheckCountTask brings back waiting
// rewards. StartKind comes before them, so that old progress of the new kind is not taken for a
// finished task.
void Tasks::NewTask(int i) {
  if (i < 0 || i >= kSlots) return;
  const int kind = PickKind();
  curTasks[static_cast<size_t>(i)] = kind;
  rand[static_cast<size_t>(i)] = kind;
  CollectRows();
  for (size_t s = 0; s < kSlots; ++s) {
    if (SaveLoadManager* saves = saveLoadManager.Get())
      saves->SaveTasks(static_cast<int>(s), rand[s]);
    // Every new set may swap one of its tasks.
    Show(startBut[s], true);
    Show(rewardBut[s], false);
    Show(doneBut[s], false);
    Show(doneTask[s], false);
    Show(changeBut[s], true);
  }
  StartKind(i, kind);
  prefs::Save();
  RefreshFlags();
  CheckCountTask();
  if (countTD == 0) Show(notifyTaskDone, false);
  StartRoutine(ShowNewTask());
}

// One handler serves both buttons of a slot. A visible start button begins a run; otherwise a
// visible reward button pays.
void Tasks::StartReward(int but) {
  if (but < 0 || but >= kSlots) return;
  if (Shown(startBut[static_cast<size_t>(but)])) {
    if (Menu* menu = Menu::instance) {
      menu->OpenTaskWin(false);
      menu->StartGame(true, false);
    }
    if (Garage* garage = Garage::instance) Show(garage->lockWin, false);
  } else if (Shown(rewardBut[static_cast<size_t>(but)])) {
    GetReward(but);
  }
}

// Pays a slot once: rand becomes kDone, and a second call returns at the top. Progress is not
// checked here, since StartReward calls this only while the reward button is shown.
void Tasks::GetReward(int i) {
  const TaskClass* task = TaskOf(i);
  if (!task || rand[static_cast<size_t>(i)] == kDone) return;
  if (!Settings::noSound)
    if (engine::AudioSource* source = audioSource.Get(); source && clip) source->PlayOneShot(clip);
  prefs::SetInt(KindKey(keys::kTask, task->id), 0);
  prefs::SetInt(KindKey(keys::kTaskCheck, task->id), 0);
  if (Resources* wallet = Resources::instance) {
    wallet->ChangeMoney(task->money[0]);
    wallet->ChangeGem(task->money[1]);
  }
  const auto s = static_cast<size_t>(i);
  Show(rewardBut[s], false);
  Show(doneBut[s], true);
  --countTD;
  rand[s] = kDone;
  prefs::SetString(keys::Indexed(keys::kRewardTask, i), kNo);
  prefs::SetString(keys::Indexed(keys::kTaskChange, i), kNo);
  prefs::Save();
  // Stores the kDone mark, so the slot is still paid after a restart.
  SaveAllSlots();
  RefreshFlags();
  // The count is kept from going below zero before it decides on the notice and is displayed.
  countTD = std::max(countTD, 0);
  Show(notifyTaskDone, countTD != 0);
  SetText(countTDText, std::to_string(countTD));
}

void Tasks::GetFreeTasks() {
  DailyTaskComponent* clock = dtc.Get();
  // Without a known time the video could pay nothing: it is not asked for.
  if (!clock || clock->isCons[DailyTaskComponent::kNewTasksTimer] || clock->serverTime == 0) return;
  NetAdapter::state = kNewTasksReward;
  if (NetAdapter* ads = NetAdapter::instance) ads->ShowRewarded();
}

void Tasks::UpdateMissions() {
  DailyTaskComponent* clock = dtc.Get();
  // Repeats the conditions of GetFreeTasks. The countdown that UpdateTasks starts makes a second
  // call deal nothing.
  if (!clock || clock->isCons[DailyTaskComponent::kNewTasksTimer] || clock->serverTime == 0) return;
  clock->UpdateTasks();
  SetText(remUpTime, clock->GetTime(DailyTaskComponent::kNewTasksSlot));
}

// Measures every slot in one pass, beginning with the daily refresh, which may deal a new set. For
// the other slots the returned text is dropped; the calls are made to renew their countdowns and
// looks.
void Tasks::UpdateRemTime() {
  DailyTaskComponent* clock = dtc.Get();
  if (!clock) return;
  SetText(remTime, clock->UpdateCoolDown(DailyTaskComponent::kRefreshSlot));
  for (int slot = 1; slot < DailyTaskComponent::kSlotCount; ++slot) clock->UpdateCoolDown(slot);
}
