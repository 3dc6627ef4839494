// The stage carousel: its cards with their records and prices, and the stage of the next run.

#include "Scripts/FrontEnd/StageScrolling.h"

#include <algorithm>
#include <cmath>

#include "Localization/Localization.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Race/RaceUi.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Rect.h"

namespace {

constexpr const char* kMetres = " м";
// Integer division drops the rest: a record of 1234 metres gives 123 points.
constexpr int kMetresAPoint = 10;
constexpr engine::Color kSoonGold{1.0f, 0.83f, 0.0f, 1.0f};

// UpdateScrollStage comes here on its passes, so a string that has not changed is not set again.
void SetIfChanged(const engine::Handle<engine::ui::Text>& t, const std::string& s) {
  if (engine::ui::Text* text = t.Get(); text && text->String() != s) text->SetText(s);
}

}  // namespace

// Both ids must name the same card: num finds the saved ownership, while k, one higher, is turned
// back into the stage id for the menu.
void PushStage::OpenStage(int k) {
  if (engine::prefs::GetInt(keys::Indexed(keys::kBStage, num)) != 0) return;
  if (Menu* menu = Menu::instance)
    menu->OpenStage(k - 1, Localization::InLanguage(stageName),
                    Localization::InLanguage(stageDecription), stageSprite, stagePrice);
}

// The first carousel keeps the shared pointer; a second one does not replace it while it is set.
void StageScrolling::OnCreate() {
  if (!instance) instance = this;
}

void StageScrolling::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Past the end the last gap repeats. With targets 100, 250 and 450 the step is 200, so level 3
// gives 650 and level 4 gives 450 + (4 - 3 + 1) * 200 = 850. A lone target is its own step, a
// negative level counts as 0, and an empty ladder gives 0.
int StageScrolling::TargetAt(int level) const {
  const int n = static_cast<int>(targetDistance.size());
  if (n == 0) return 0;
  level = std::max(level, 0);
  if (level < n) return targetDistance[static_cast<size_t>(level)];
  const int last = targetDistance.back();
  const int step = n >= 2 ? last - targetDistance[static_cast<size_t>(n - 2)] : last;
  return last + (level - n + 1) * step;
}

// The per-stage lists get their full size before a card is built, because the loop and the later
// passes index them by stage id. isInit is set last, and Ready() stays false until then.
void StageScrolling::Init() {
  if (!instance) instance = this;
  if (isInit) return;
  const size_t n = static_cast<size_t>(std::max(stageCount, 0));
  instStage.assign(n, {});
  stageComponent.assign(n, {});
  pushStage.assign(n, {});
  stagesPos.assign(n, {0.0f, 0.0f});
  stagesScale.assign(n, {0.0f, 0.0f});
  bStage.assign(n, false);
  exCar.assign(n, 1.0f);
  stops_.assign(n, 0.0f);
  startStageId = selectedStageID =
      std::clamp(engine::prefs::GetInt(keys::kStage), 0, std::max(stageCount - 1, 0));
  // The levels must be loaded before the loop, since WriteInfo reads them to pick the targets.
  if (SaveLoadManager* saves = saveLoadManager.Get()) saves->LoadStage(true);

  engine::ui::ScrollView* view = scrollRect.Get();
  engine::ui::Rect* content = view ? view->content.Get() : nullptr;
  if (content && stagePrefab) {
    float x = 0.0f;
    for (int i = 0; i < stageCount; ++i) {
      const size_t s = static_cast<size_t>(i);
      bStage[s] = engine::prefs::GetInt(keys::Indexed(keys::kBStage, i)) == 1;
      engine::Object& card = stagePrefab(content->object(), i);
      instStage[s] = &card;
      stageComponent[s] = card.Get<StageComponent>();
      if (i >= 1) pushStage[s] = card.Get<PushStage>();
      WriteInfo(i);
      auto* rect = card.Get<engine::ui::Rect>();
      if (!rect) continue;
      if (i >= 1) {
        const StageComponent* c = stageComponent[s].Get();
        // A stop is the content position that centres its card, hence the negative of x. Widths of
        // 300 with an offset of 10 put cards at 0, 310 and 620 and their stops at 0, -310 and
        // -620.
        x +=
            (c && c->width > 0.0f ? c->width : rect->sizeDelta.x) + static_cast<float>(stageOffset);
        if (c && c->cardAnimation) c->cardAnimation->SetSpeed(0.0f);
      }
      rect->anchoredPosition.x = x;
      stagesPos[s] = i == 0 ? glm::vec2(0.0f) : -rect->anchoredPosition;
      stagesScale[s] = {card.localScale.x, card.localScale.y};
      stops_[s] = stagesPos[s].x;
    }
    FitContent(instStage);
  }
  stageName = stageNames;
  stageName.resize(n);
  if (!stageName.empty()) SetIfChanged(curStageName, Localization::InLanguage(stageName[0]));
  isInit = true;
}

void StageScrolling::WriteInfo(int i) {
  const StageComponent* c = stageComponent[static_cast<size_t>(i)].Get();
  if (!c) return;
  const int record = engine::prefs::GetInt(keys::Indexed(keys::kRecordDistance, i));
  // A stage with no entry in the save stays at level 0 and shows the first target.
  int level = 0;
  if (const SaveLoadManager* saves = saveLoadManager.Get())
    if (i < static_cast<int>(saves->stageLoad.stage.size()))
      level = saves->stageLoad.stage[static_cast<size_t>(i)];
  SetIfChanged(c->recordDistanceText, std::to_string(record) + kMetres);
  SetIfChanged(c->targetDistanceText, std::to_string(TargetAt(level)) + kMetres);
  SetIfChanged(c->points, std::to_string(record / kMetresAPoint));
}

void StageScrolling::UpdateStageInfo() {
  for (int i = 0; i < static_cast<int>(stageComponent.size()); ++i) WriteInfo(i);
}

void StageScrolling::SelectionChanged() {
  if (selectedStageID == oldSelectedStageId) return;
  const auto animationOf = [this](int stage) -> engine::Animation* {
    if (stage < 0 || stage >= static_cast<int>(stageComponent.size())) return nullptr;
    const StageComponent* c = stageComponent[static_cast<size_t>(stage)].Get();
    return c ? c->cardAnimation.Get() : nullptr;
  };
  const int old = oldSelectedStageId;
  // Updated before the ownership test, so resting on a locked card is handled once and nothing is
  // stored for it.
  oldSelectedStageId = selectedStageID;
  const size_t s = static_cast<size_t>(selectedStageID);
  if (selectedStageID != 0 && !(s < bStage.size() && bStage[s])) return;
  StoreOpenSelection(keys::kStage, selectedStageID, animationOf(old), animationOf(selectedStageID));
}

void StageScrolling::LookPass() {
  FitContent(instStage);
  UpdateScrollStage();
}

void StageScrolling::UpdateScrollStage() {
  const int n = std::min<int>(stageCount, static_cast<int>(stageComponent.size()));
  if (n <= 0) return;
  const float dt = engine::Time::delta;
  CardPass pass(ContentX(), 0.0f, stageOffset, scaleOffset);
  for (int i = 0; i < n; ++i) {
    const size_t s = static_cast<size_t>(i);
    StageComponent* c = stageComponent[s].Get();
    engine::Object* card = instStage[s].Get();
    if (!c || !card) continue;
    const auto [k, nearest] = pass.Next(stagesPos[s].x);

    if (nearest) {
      selectedStageID = i;
      if (s < stageName.size()) SetIfChanged(curStageName, Localization::InLanguage(stageName[s]));
      if (i >= 1) {
        race::Show(c->label, true);
        // Cards from the tenth on carry their price as their own text.
        if (i < kOwnLabelFrom) SetIfChanged(c->priceText, std::to_string(c->stagePrice));
        if (i != 1)
          if (const StageComponent* before = stageComponent[s - 1].Get())
            race::Show(before->label, false);
      }
    }
    // The next card's plate goes off before its own turn in the loop, which puts it on again if
    // that card proves the nearest.
    if (i + 1 < n)
      if (const StageComponent* after = stageComponent[s + 1].Get())
        race::Show(after->label, false);

    const bool owned = i == 0 || bStage[s];
    exCar[s] = owned ? 1.0f : kLockedBrightness;
    const int count = static_cast<int>(c->stageSprite.size());
    if (i >= 1 && owned) {
      // With eight pictures this turns off indexes 6, 5 and 4 and leaves 7 alone.
      for (int back = 2; back <= 4; ++back)
        if (count - back >= 0)
          if (engine::ui::Image* image = c->stageSprite[static_cast<size_t>(count - back)].Get())
            image->SetEnabled(false);
      if (engine::ui::Image* lock = c->lockImg.Get()) lock->SetEnabled(false);
      race::Show(c->stageInfo, true);
      // Must come after the selection block, which has just shown the price plate if this owned
      // card is the nearest.
      race::Show(c->label, false);
    }

    // Brightness: a locked card stays a little grey, but for its last two pictures.
    float cap = exCar[s];
    // e outlives the loop: the texts below take the brightness of the last picture, whose cap is
    // 1. On a locked card with six pictures and k = 0.95, pictures 0 to 3 get 0.9, while 4, 5 and
    // the texts get 0.95. Without pictures the texts stay at 1.
    float e = 1.0f;
    for (int j = 0; j < count; ++j) {
      if (j >= count - 2) cap = 1.0f;
      e = std::clamp(k, 0.6f, cap);
      if (engine::ui::Image* image = c->stageSprite[static_cast<size_t>(j)].Get())
        image->SetColor({e, e, e, 1.0f});
    }
    for (const auto* t :
         {&c->recordDistanceText, &c->targetDistanceText, &c->points, &c->priceText})
      if (engine::ui::Text* text = t->Get()) text->SetColor({e, e, e, 1.0f});
    if (engine::ui::Text* soon = c->soon.Get()) soon->SetColor(kSoonGold.WithAlpha(e));

    EaseScale(*card, stagesScale[s], std::clamp(k, 0.5f, 0.9f) - 0.1f, dt);
  }
  // While loadTime is above zero the start stage overrides the card found above, so where the
  // content lies cannot change the selection yet.
  if (loadTime > 0.0f) selectedStageID = startStageId;
}
