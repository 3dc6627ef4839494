// The trial carousel: its cards with their rewards and best times, opening one after another,
// and the trial of the next timed run.

#include "Scripts/FrontEnd/TrialScrolling.h"

#include <algorithm>
#include <cmath>

#include "Localization/Localization.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Race/RaceUi.h"
#include "Scripts/Trials/TrialClock.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Rect.h"

namespace {

constexpr float kCardShare = 0.55f;  ///< trial cards stand this share of their width apart

// This key does two jobs: its presence means the trial has a time to show, and also that the next
// trial is open.
std::string RecordKey(int trial) { return keys::Indexed(keys::kTrialRecord, trial); }

}  // namespace

void TrialComponent::ShowTimeRecord() {
  if (!exist) return;
  if (Menu* menu = Menu::instance) menu->OpenLeadersWin(level, true);
}

// Trial 3 opens when trial 2 has a saved record, whatever its value; trial 0 needs none.
bool TrialScrolling::Open(int trial) {
  return trial <= 0 || engine::prefs::HasKey(RecordKey(trial - 1));
}

void TrialScrolling::OnCreate() {
  if (!instance) instance = this;
}

void TrialScrolling::OnStart() { Init(); }

void TrialScrolling::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// SelectionChanged and Current() get this non-const overload; the const one returns the id
// instead. An id outside the built cards, as before Init, gives null.
TrialComponent* TrialScrolling::Selected() {
  const int i = selectedStageID;
  if (i < 0 || i >= static_cast<int>(stageComponent.size())) return nullptr;
  return stageComponent[static_cast<size_t>(i)].Get();
}

// Runs its body once. Cards are built in order, the first locked one fixes the start, and isInit
// goes up last, so Ready() and TrialUpdate() hold back until the lists are filled.
void TrialScrolling::Init() {
  if (!instance) instance = this;
  if (isInit) return;
  const size_t n = static_cast<size_t>(std::max(stageCount, 0));
  instStage.assign(n, {});
  stageComponent.assign(n, {});
  stagesPos.assign(n, {0.0f, 0.0f});
  stagesScale.assign(n, {0.0f, 0.0f});
  stops_.assign(n, 0.0f);
  startStageId = selectedStageID =
      std::clamp(engine::prefs::GetInt(keys::kTrial), 0, std::max(stageCount - 1, 0));
  if (SaveLoadManager* saves = saveLoadManager.Get()) saves->LoadStage(true);

  engine::ui::ScrollView* view = scrollRect.Get();
  engine::ui::Rect* content = view ? view->content.Get() : nullptr;
  bool lockedFound = false;
  if (content && trialPrefab) {
    float x = 0.0f;
    for (int i = 0; i < stageCount; ++i) {
      const size_t s = static_cast<size_t>(i);
      engine::Object& card = trialPrefab(content->object(), i);
      instStage[s] = &card;
      stageComponent[s] = card.Get<TrialComponent>();
      TrialComponent* c = stageComponent[s].Get();
      if (c) {
        race::SetText(c->coinRewardText, std::to_string(c->coinReward));
        race::SetText(c->gemRewardText, std::to_string(c->gemReward));
        race::SetText(c->needFeulText, std::to_string(c->needFeul));
        race::SetText(c->levelText,
                      Localization::InLanguage(levelText) + " " + std::to_string(i + 1));
        WriteTime(i);
        if (i == 0) c->exist = true;
        if (i >= 1) {
          if (Open(i)) {
            c->exist = true;
            if (engine::Object* lock = c->lockSlot.Get()) lock->SetActive(false);
          } else if (!lockedFound) {
            // The carousel opens on the newest open trial while any is still locked.
            lockedFound = true;
            // With records for trials 0 and 1, trial 3 is the first locked one, so the start is 2
            // in place of the saved selection. If no trial is locked, the saved one stands.
            startStageId = i - 1;
          }
        }
      }
      auto* rect = card.Get<engine::ui::Rect>();
      if (!rect) continue;
      if (i >= 1) {
        // Widths of 400 and an offset of 10 give a step of 0.55 * 400 + 10 = 230, so cards lie at
        // 0, 230 and 460 and their stops at 0, -230 and -460.
        x += kCardShare * (c && c->width > 0.0f ? c->width : rect->sizeDelta.x) +
             static_cast<float>(stageOffset);
        if (c && c->cardAnimation) c->cardAnimation->SetSpeed(0.0f);
      }
      rect->anchoredPosition.x = x;
      stagesPos[s] = i == 0 ? glm::vec2(0.0f) : -glm::vec2(rect->anchoredPosition.x, 0.0f);
      stagesScale[s] = {card.localScale.x, card.localScale.y};
      stops_[s] = stagesPos[s].x;
    }
    FitContent(instStage);
  }
  // The view starts on the card it will glide to, so a first look is not a long slide.
  if (!stops_.empty()) SetContentX(stops_[static_cast<size_t>(startStageId)]);
  // Set again here, since the loop may have moved startStageId off the saved trial.
  selectedStageID = startStageId;
  isInit = true;
}

void TrialScrolling::WriteTime(int i) {
  const TrialComponent* c = stageComponent[static_cast<size_t>(i)].Get();
  if (!c) return;
  const std::string key = RecordKey(i);
  // Testing for the key, not its value, keeps a trial without a record apart from any stored time.
  race::SetText(c->timeRecordText, engine::prefs::HasKey(key)
                                       ? trials::ClockText(engine::prefs::GetFloat(key))
                                       : std::string(trials::kNoTime));
}

void TrialScrolling::TrialUpdate() {
  if (!isInit) return;
  // While this hold lasts, UpdateScrollStage keeps the selection on startStageId, so cards passed
  // during the glide are not selected.
  loadTime = kRefreshHold;
  isStartStageID = false;
  for (int i = 0; i < static_cast<int>(stageComponent.size()); ++i) {
    TrialComponent* c = stageComponent[static_cast<size_t>(i)].Get();
    if (!c) continue;
    WriteTime(i);
    if (i >= 1) {
      if (Open(i)) {
        c->exist = true;
      } else if (!isStartStageID) {
        isStartStageID = true;
        // After trial 2 gets its first time, trial 3 is open and 4 is the first locked, so both
        // ids become 3. With no trial locked they stay as they were.
        startStageId = selectedStageID = i - 1;
      }
      // exist is set but not cleared in this loop, so a card once opened keeps its lock hidden.
      if (engine::Object* lock = c->lockSlot.Get()) lock->SetActive(!c->exist);
    }
  }
}

void TrialScrolling::SelectionChanged() {
  if (selectedStageID == oldSelectedStageId) return;
  const auto animationOf = [this](int trial) -> engine::Animation* {
    if (trial < 0 || trial >= static_cast<int>(stageComponent.size())) return nullptr;
    const TrialComponent* c = stageComponent[static_cast<size_t>(trial)].Get();
    return c ? c->cardAnimation.Get() : nullptr;
  };
  const int old = oldSelectedStageId;
  // Moved on before the lock test, so a locked trial is dealt with once and not stored as the
  // choice.
  oldSelectedStageId = selectedStageID;
  const TrialComponent* now = Selected();
  if (selectedStageID != 0 && !(now && now->exist)) return;
  StoreOpenSelection(keys::kTrial, selectedStageID, animationOf(old), animationOf(selectedStageID));
}

void TrialScrolling::LookPass() {
  FitContent(instStage);
  UpdateScrollStage();
}

void TrialScrolling::UpdateScrollStage() {
  const int n = std::min<int>(stageCount, static_cast<int>(stageComponent.size()));
  if (n <= 0) return;
  const float dt = engine::Time::delta;
  CardPass pass(ContentX(), 0.0f, stageOffset, scaleOffset);
  for (int i = 0; i < n; ++i) {
    const size_t s = static_cast<size_t>(i);
    engine::Object* card = instStage[s].Get();
    if (!card) continue;
    const auto [k, nearest] = pass.Next(stagesPos[s].x);
    if (nearest) selectedStageID = i;
    // A k of 0.5 or less gives scale 0.4 and height 100 / 0.5 - 150 = 50. From 0.6 on the height
    // stays near 16.7, while the scale grows until k = 0.9 gives 0.8.
    EaseScale(*card, stagesScale[s], std::clamp(k, 0.5f, 0.9f) - 0.1f, dt);
    // Far cards stand a little higher, as if the row curved away.
    EaseHeight(*card, stagesPos[s].y, 100.0f / std::clamp(k, 0.5f, 0.6f) - 150.0f, dt);
  }
  // Overrides the nearest card until loadTime runs out, both after set-up and after TrialUpdate.
  if (loadTime > 0.0f) selectedStageID = startStageId;
}
