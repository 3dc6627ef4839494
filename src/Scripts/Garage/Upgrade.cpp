/*
 * Runs the tuning tab: loads each car's slots, paints level cells and prices, and sells one level
 * at a time. UpdateCarProgress turns the stored levels into price labels and curProgressSlot,
 * which ShowUpInfo and UpgradeDone then read, so it has to run after a change of car or level. The
 * label on the buy button carries state too: ShowUpInfo writes it and UpgradeDone reads it back to
 * tell a sale from a plain close. A free level takes the same path as a bought one, with isFree
 * set.
 */
#include "Scripts/Garage/Upgrade.h"
#include "Scripts/Tasks/Tasks.h"

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/SnapScrolling.h"
#include "Scripts/Monetization/NetAdapter.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Profile/Settings.h"
#include "Scripts/Progress/AchievManager.h"
#include "Scripts/Race/RaceUi.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Object.h"
#include "platform/services/Locale.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* kMax = "MAX";
constexpr const char* kOk = "OK";
constexpr engine::Color kShortOfCoins{0.7f, 0.2f, 0.2f, 1.0f};
constexpr engine::Color kAffordable{1.0f, 1.0f, 1.0f, 1.0f};

using race::SetText;
using race::Show;
using race::TextOf;

}  // namespace

std::vector<int>* Upgrade::Levels(int kind) {
  // The order here is the numbering of the kinds. The table's ids index it and UpgradeDone passes
  // levels 0 to 9 to SaveUpgrade in the same order, so moving an entry would swap levels between
  // kinds.
  std::vector<int>* all[kKinds] = {&motor,     &suspension, &tire,    &wd,           &rotate,
                                   &stability, &downForce,  &bigTire, &transmission, &fuel};
  return kind >= 0 && kind < kKinds ? all[kind] : nullptr;
}

int Upgrade::Level(int car, int kind) {
  const std::vector<int>* levels = Levels(kind);
  // Since a fresh car holds level 1, a result of 0 lights no cell in UpdateCarProgress and leaves
  // the slot's labels as they were.
  if (!levels || car < 0 || car >= static_cast<int>(levels->size())) return 0;
  return (*levels)[static_cast<size_t>(car)];
}

const CarUpgrades* Upgrade::SlotsOf(int car) const {
  if (car < 0 || car >= static_cast<int>(upCar.size())) return nullptr;
  return &upCar[static_cast<size_t>(car)];
}

void Upgrade::OnCreate() {
  if (!instance) instance = this;
}

void Upgrade::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Upgrade::OnStart() {
  SetUpgrades();
  UpdateCarProgress();
  CheckTask();
}

void Upgrade::SetUpgrades() {
  if (!upCar.empty()) return;
  std::string error;
  if (!LoadUpgradeTable("upgrades.json", upCar, error)) {
    // No table, no tuning: every slot stays inert rather than showing made-up prices.
    engine::log::Error("{}", error);
    // A load that fails halfway may have filled some rows, and assign throws those away too. The
    // default id of -1 makes UpdateCarProgress skip the slot, and a stepQuantity of 0 leaves
    // ShowCells nothing to switch.
    upCar.assign(kCars, CarUpgrades{});
  }
}

void Upgrade::CheckTask() {
  // A reached task keeps its progress until it is paid.
  upgradeTaskCount = Tasks::Progress(kUpgradeTask);
}

void Upgrade::CheckTaskCount() {
  // The key's index is one above the task kind, so kind 5 is stored at index 6. The count is
  // stored before the list is told, and it is stored even when there is no list.
  engine::prefs::SetInt(keys::Indexed(keys::kTask, kUpgradeTask + 1), upgradeTaskCount);
  if (Tasks* list = Tasks::instance) {
    list->CheckTask(kUpgradeTask, upgradeTaskCount);
    list->CheckCountTask();
  }
}

void Upgrade::ShowCells(int k, bool on) {
  const CarUpgrades* slots = SlotsOf(k);
  if (!slots) return;
  for (size_t j = 0; j < kSlots; ++j) {
    engine::Object* parent = upProgress[j].Get();
    if (!parent) continue;
    const int n = (*slots)[j].stepQuantity;
    const auto& children = parent->children();
    // A slot with more steps than the scene has cells switches just the cells that exist.
    for (int i = 0; i < n && i < static_cast<int>(children.size()); ++i)
      children[static_cast<size_t>(i)]->SetActive(on);
  }
}

void Upgrade::OpenUpgrades(int k) {
  if (const CarUpgrades* slots = SlotsOf(k))
    for (size_t j = 0; j < kSlots; ++j) {
      if (engine::ui::Image* icon = upImage[j].Get()) icon->SetSprite((*slots)[j].upSprite);
      if (engine::ui::Text* name = slotName[j].Get()) name->SetKey((*slots)[j].upName);
    }
  ShowCells(k, true);
  UpdateCarProgress();
}

// Pass the car whose cells were shown. Clearing with a car of fewer steps leaves the rest on:
// seven cells shown and five cleared leave two behind.
void Upgrade::ClearUpSlots(int k) { ShowCells(k, false); }

void Upgrade::UpdateCarProgress() {
  countMaxUp = 0;
  // The load comes before any level is read. UpgradeDone saves its new level before it calls this
  // method, so the purchase is already stored by then.
  if (saveLoadManager) saveLoadManager->LoadData(true);
  const int car = SnapScrolling::selectedCarID;
  const CarUpgrades* slots = SlotsOf(car);
  if (!slots) return;
  for (size_t j = 0; j < kSlots; ++j) {
    const UpgradeObj& o = (*slots)[j];
    if (o.id < 0 || o.id >= kKinds) continue;
    const int level = Level(car, o.id);
    // Each lit cell overwrites the labels, so the last lit one decides them. At level 3 of 5, i
    // passes 0, 1 and 2: the price comes from upPrice[2], the count reads 3/5 and curProgressSlot
    // ends at 2. A level above stepQuantity simply lights the whole ladder.
    for (int i = 0; i < o.stepQuantity; ++i) {
      engine::ui::Image* cell =
          i < static_cast<int>(cells[j].size()) ? cells[j][static_cast<size_t>(i)].Get() : nullptr;
      if (i >= level) {
        if (cell) cell->SetEnabled(false);
        continue;
      }
      if (cell) cell->SetEnabled(true);
      const int price = i < static_cast<int>(o.upPrice.size()) ? o.upPrice[static_cast<size_t>(i)]
                                                               : UpgradeObj::kMaxPrice;
      // In a loaded table just the last entry is kMaxPrice, so a slot adds to countMaxUp once,
      // when its level has reached the top step.
      if (price == UpgradeObj::kMaxPrice) {
        SetText(upPrice[j], kMax);
        AchievManager::Check(kMaxedSlotAchiev, 1);
        ++countMaxUp;
      } else {
        SetText(upPrice[j], std::to_string(price));
      }
      SetText(progressCount[j], std::to_string(i + 1) + "/" + std::to_string(o.stepQuantity));
      curProgressSlot[j] = i;
    }
    if (countMaxUp == kSlots) AchievManager::Check(kAllMaxedAchiev, 1);
  }
}

void Upgrade::ShowUpInfo(int k) {
  if (k < 0 || k >= kSlots) return;
  currentSlot = k;
  const CarUpgrades* slots = SlotsOf(SnapScrolling::selectedCarID);
  if (!slots) return;
  const UpgradeObj& o = (*slots)[static_cast<size_t>(k)];
  if (engine::ui::Text* name = upName.Get()) name->SetKey(o.upName);
  if (engine::ui::Image* icon = upSprite.Get()) icon->SetSprite(o.upSprite);
  engine::ui::Text* description = upDescription.Get();
  // The price label is the test for a full slot, so UpdateCarProgress must have painted it for
  // this car first.
  if (TextOf(upPrice[static_cast<size_t>(k)]) == kMax) {
    if (description) description->SetKey(maxUpgradeText);
    // UpgradeDone compares the button with this same text and then closes the window without
    // selling.
    SetText(upBuy, kOk);
    if (engine::ui::Text* buy = upBuy.Get()) buy->SetColor(kAffordable);
    return;
  }
  if (description) description->SetKey(o.upDescription);
  // The index of the last lit cell is level - 1, which is where upPrice keeps the price of the
  // next level.
  const size_t at = static_cast<size_t>(curProgressSlot[static_cast<size_t>(k)]);
  const int price = at < o.upPrice.size() ? o.upPrice[at] : UpgradeObj::kMaxPrice;
  SetText(upBuy, std::to_string(price));
  // Without a wallet the balance counts as 0, so a positive price is shown in the refusal colour.
  const int balance = resources ? resources->totalMoney : 0;
  if (engine::ui::Text* buy = upBuy.Get())
    buy->SetColor(balance < price ? kShortOfCoins : kAffordable);
}

void Upgrade::Sound(int clip) {
  if (Settings::noSound) return;
  engine::AudioSource* source = audioSource.Get();
  if (source && audioClip[static_cast<size_t>(clip)])
    source->PlayOneShot(audioClip[static_cast<size_t>(clip)]);
}

/// Back from the slot's window to the tab, without a click: the purchase made its own sound.
void Upgrade::LeaveWindow(Menu* m) {
  if (!m) return;
  Show(m->upWin, false);
  Show(m->upgradeWin, true);
  m->isUpWin = false;
  Show(m->lockPanel, false);
}

void Upgrade::UpgradeDone() {
  Menu* m = menu ? menu : Menu::instance;
  // At the top of the ladder the button is a plain close: no level, coins or task progress change.
  if (TextOf(upBuy) == kOk) {
    LeaveWindow(m);
    return;
  }
  const int car = SnapScrolling::selectedCarID;
  const CarUpgrades* slots = SlotsOf(car);
  const int s = currentSlot;
  if (!slots || s < 0 || s >= kSlots) return;
  const UpgradeObj& o = (*slots)[static_cast<size_t>(s)];
  const size_t at = static_cast<size_t>(curProgressSlot[static_cast<size_t>(s)]);
  const int price = at < o.upPrice.size() ? o.upPrice[at] : UpgradeObj::kMaxPrice;
  const int balance = resources ? resources->totalMoney : 0;
  // A refusal plays its sound and leaves the window open, with the level and the coins untouched.
  if (balance < price && !isFree) {
    Sound(1);
    return;
  }
  Sound(0);
  if (m) Show(m->lockPanel, false);
  // The level rises before the save and the repaint below, since both read it through Level.
  if (std::vector<int>* levels = Levels(o.id))
    if (car >= 0 && car < static_cast<int>(levels->size())) {
      int& level = (*levels)[static_cast<size_t>(car)];
      level = std::min(level + 1, kMaxLevel);
    }
  if (!isFree && resources) resources->ChangeMoney(-price);
  // The levels of all kCars cars are written, not just those of the car that changed.
  if (saveLoadManager)
    for (int i = 0; i < kCars; ++i)
      saveLoadManager->SaveUpgrade(i, i, Level(i, 0), Level(i, 1), Level(i, 2), Level(i, 3),
                                   Level(i, 4), Level(i, 5), Level(i, 6), Level(i, 7), Level(i, 8),
                                   Level(i, 9));
  UpdateCarProgress();
  LeaveWindow(m);
  // The count starts from the progress Tasks holds now, not from the copy taken at start, which
  // may be out of date.
  upgradeTaskCount = Tasks::Progress(kUpgradeTask) + 1;
  CheckTaskCount();
  // Both the balance check and the charge read this flag, so it is dropped after them; the next
  // purchase costs coins again.
  isFree = false;
  for (const auto& badge : freeBut) Show(badge, false);
}

void Upgrade::GetFreeUpgrade() {
  // ApplovinManager::GetReward reads this state when the video pays and picks the reward by it, so
  // it is set before the ad is asked for.
  NetAdapter::state = kFreeUpgradeReward;
  if (NetAdapter* ads = NetAdapter::instance) ads->ShowRewarded();
}

// GetReward calls this once the video has paid. The level goes to currentSlot, the slot ShowUpInfo
// last opened.
void Upgrade::FreeUp() {
  isFree = true;
  UpgradeDone();
}
