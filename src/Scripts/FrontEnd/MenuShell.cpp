// The menu shell: start-up, the tab switch and the windows of the menu.

#include "Localization/Localization.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/StageScrolling.h"
#include "Scripts/Garage/Upgrade.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Settings.h"
#include "Scripts/Progress/Achievements.h"
#include "Scripts/Progress/LeaderBoard.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/PressedLook.h"
#include "platform/ui/Text.h"

namespace {
using ui_Image = engine::ui::Image;
// The looks are indexes into buttonSprite, which Look turns into a pair of drawings.
constexpr int kNormalLook = 2;
constexpr int kSelectedLook = 3;
constexpr int kFifthLook = 4;
constexpr int kNeverReset = 5;  // the tab button entry that keeps its look
constexpr int kCarMarker = 0;
constexpr int kStageMarker = 2;
constexpr int kTrialMarker = 3;
constexpr int kFreeUpgradeOdds = 5;  // one tuning visit in this many offers a free level
// Worn by a stage or trial marker that is still on while the player is at the cars tab.
constexpr engine::Color kDimMarker{1.0f, 0.6f, 0.6f, 1.0f};
}  // namespace

void Menu::OnCreate() {
  // The first menu created keeps the place; a second one does not replace it.
  if (!instance) instance = this;
}

void Menu::OnDestroy() {
  // Only the registered menu clears the pointer, so destroying a duplicate leaves the live one
  // reachable.
  if (instance == this) instance = nullptr;
}

void Menu::OnStart() {
  engine::Time::targetFrameRate = engine::Time::refreshRate;
  if (!instance) instance = this;
  if (LeaderBoard* board = leaderBoard.Get()) {
    // A stored id is reused, so the board is asked to create one only when none has been saved.
    if (engine::prefs::HasKey(keys::kPlayerID))
      board->uID = engine::prefs::GetString(keys::kPlayerID);
    else
      board->CreateID();
  }
  Show(subPanel[2], Localization::currentLanguage == kRussian);
  Show(vkBut, false);
  ShowMissions();
  if (menuScreen) menuScreen->Play("SplashScreen");
  StartRoutine(LoadingCompleted());
  if (StageScrolling* stages = stageScrolling.Get()) stages->Init();
  // ResetTabButtons skips this entry, so the look given here outlasts the tab switches.
  TabLook(kNeverReset, kFifthLook);
  ShowCurrentTab();
  PlayWin("ShowScrollCarsWin");
  CheckTestCar();
}

// Runs beside the rest of start-up and hides the stage and trial windows only after the wait. The
// two purchase flags also keep their earlier values until then. x2Money is a multiplier, not a
// flag: a stored 1 gives 2, anything else gives 1.
engine::Routine Menu::LoadingCompleted() {
  co_await engine::Seconds(kFlagsRead);
  Show(ScrollStagesWin, false);
  Show(ScrollTrialWin, false);
  unLimitFuel = engine::prefs::GetInt(keys::kUnLimitFuel) == 1;
  x2Money = engine::prefs::GetInt(keys::kX2Money) == 1 ? 2 : 1;
}

void Menu::ShowCurrentTab() {
  // The tab the menu opens on wears its selected look from the first frame.
  if (currentMenu == kCars) {
    TabLook(1, kSelectedLook);
    TabLook(7, kSelectedLook);
    if (ui_Image* marker = selectBut[kCarMarker].Get()) marker->SetEnabled(true);
  } else if (currentMenu == kStages) {
    TabLook(3, kSelectedLook);
    if (ui_Image* marker = selectBut[kStageMarker].Get()) marker->SetEnabled(true);
  }
}

void Menu::ShowMissions() { Show(misBut, engine::prefs::HasKey(keys::kMission)); }

// One stored test-car key among all the cars is enough. The flag is only ever raised here, so a
// call that finds no key leaves it as it was.
void Menu::CheckTestCar() {
  for (int car = 0; car < kCarCount; ++car)
    if (engine::prefs::HasKey(keys::Indexed(keys::kTestCar, car))) isTestCar = true;
}

// Switches tabs in three steps: markers and button looks first, then the windows of the chosen
// tab, then the look of the current race mode and currentMenu. A case that returns early skips the
// last step, so currentMenu still names the tab the player is on.
void Menu::SelectMenu(int k) {
  Click();
  const int previous = currentMenu;
  const bool fromTrials = previous == kTrials;
  // Going to the cars or tuning keeps the markers, so the stage or trial mode chosen before stays
  // marked; for the cars it is dimmed just below.
  if (k != kCars && k != kTuning && previous != kTuning) DisableMarkers();
  if (k == kCars)
    for (int m : {kTrialMarker, kStageMarker})
      if (ui_Image* marker = selectBut[m].Get(); marker && marker->Enabled())
        marker->SetColor(kDimMarker);
  // Choosing the current tab again returns from its case without lighting its button, so a reset
  // here would leave it unlit. Tuning resets in its own case, once the car is known to be owned.
  if (k != kTuning && k != previous) ResetTabButtons();

  switch (k) {
    case kTrials:
      if (previous == kTrials) return;
      TabLook(2, kSelectedLook);
      if (ui_Image* marker = selectBut[kTrialMarker].Get()) {
        marker->SetEnabled(true);
        marker->SetColor(engine::kWhite);
      }
      Show(ScrollTrialWin, true);
      Show(ScrollStagesWin, false);
      Show(ScrollCarsWin, false);
      Show(upgradeWin, false);
      Show(lockUpPanel, false);
      if (menuScreen) menuScreen->Play("AchievFuel");
      ShowSidePanels();
      // Visits to the cars and tuning tabs leave this alone, so it remembers which kind of race
      // was picked last.
      isTrial = true;
      break;
    case kStages:
      if (previous == kStages) return;
      TabLook(3, kSelectedLook);
      if (ui_Image* marker = selectBut[kStageMarker].Get()) {
        marker->SetEnabled(true);
        marker->SetColor(engine::kWhite);
      }
      // The opposite of the clip played on entering the trials, so it runs only when the player
      // comes from there.
      if (fromTrials && menuScreen) menuScreen->Play("FuelAchiev");
      ShowSidePanels();
      Show(ScrollStagesWin, true);
      if (StageScrolling* stages = stageScrolling.Get()) stages->UpdateScrollStage();
      Show(ScrollTrialWin, false);
      Show(ScrollCarsWin, false);
      Show(upgradeWin, false);
      Show(lockUpPanel, false);
      isTrial = false;
      break;
    case kCars:
      // While the upgrade window from UpgradeCar is up, the cars tab cannot be opened; CloseUpWin
      // lifts this.
      if (previous == kCars || isUpWin) return;
      TabLook(1, kSelectedLook);
      TabLook(7, kSelectedLook);
      if (ui_Image* marker = selectBut[kCarMarker].Get()) marker->SetEnabled(true);
      if (fromTrials && menuScreen) menuScreen->Play("FuelAchiev");
      Show(ScrollStagesWin, false);
      Show(ScrollTrialWin, false);
      Show(ScrollCarsWin, true);
      Show(upgradeWin, false);
      Show(lockUpPanel, false);
      if (Upgrade* tuning = Upgrade::instance) tuning->ClearUpSlots(SelectedCar());
      ShowSidePanels();
      break;
    case kTuning: {
      const int car = SelectedCar();
      // Refusing before the reset leaves the button looks untouched when the car is not owned.
      if (previous == kTuning || !CarOwned(car)) return;
      ResetTabButtons();
      TabLook(0, kSelectedLook);
      TabLook(6, kSelectedLook);
      if (fromTrials && menuScreen) menuScreen->Play("FuelAchiev");
      // The chance of a free level is drawn once between two run starts, won or not.
      Upgrade* tuning = Upgrade::instance;
      if (!isFree && engine::Random::Range(0, kFreeUpgradeOdds) == 0 && tuning) {
        const int slot = engine::Random::Range(0, Upgrade::kSlots);
        if (engine::Object* badge = tuning->freeBut[static_cast<size_t>(slot)].Get())
          badge->SetActive(true);
        // The badge and currentSlot must name the same slot, since both stand for the one free
        // upgrade.
        tuning->currentSlot = slot;
      }
      // Tells the next ShowSidePanels that the panels were sent away and have to come back.
      isTuning = true;
      // Set whether or not the draw won, which is what keeps later visits from drawing again.
      isFree = true;
      if (tuning) {
        tuning->OpenUpgrades(car);
        if (engine::ui::Text* title = tuning->carUpName.Get())
          if (const engine::ui::Text* name = curCarName.Get()) title->SetText(name->String());
      }
      Show(ScrollCarsWin, false);
      Show(ScrollStagesWin, false);
      Show(ScrollTrialWin, false);
      // A window that is already visible is not played in a second time.
      if (!Shown(upgradeWin)) PlayWin("ShowUpgradeWin");
      HideSidePanels();
      Show(vkad, false);
      break;
    }
    default: break;
  }

  // The reset turned every tab but one to its normal look, so the race mode is lit again here.
  // Going from trials to cars keeps isTrial true, and entry 2 stays lit beside the car entries 1
  // and 7.
  TabLook(isTrial ? 2 : 3, kSelectedLook);
  // kNoTab goes through the default case, so the looks are refreshed while the current tab stays
  // the same.
  if (k != kNoTab) currentMenu = k;
}

void Menu::OpenAchievWin(bool open) {
  Click();
  if (open) {
    PlayWin("ShowAchievWin");
    if (Achievements* list = Achievements::instance) list->ShowAchievements();
  } else {
    Show(achievWin, false);
  }
  // The upgrade window belongs to the tuning tab alone, so it steps aside and returns only there.
  if (currentMenu == kTuning) Show(upgradeWin, !open);
  Show(lockPanel, open);
}

void Menu::UpgradeCar(int k) {
  Click();
  Show(upWin, true);
  if (Upgrade* tuning = Upgrade::instance) tuning->ShowUpInfo(k);
  Show(upgradeWin, false);
  PlayWin("ShowUpWin");
  Show(lockPanel, true);
  // SelectMenu reads this to refuse the cars tab until CloseUpWin clears it.
  isUpWin = true;
}

void Menu::CloseUpWin() {
  Click();
  Show(lockButPanel, false);
  Show(upWin, false);
  Show(upgradeWin, true);
  Show(lockPanel, false);
  isUpWin = false;
}

void Menu::OpenSettings() {
  Click();
  Show(lockPanel, true);
  // Settings start on the first panel even if OpenExit had left the second one showing.
  Show(setPanels[0], true);
  Show(setPanels[1], false);
  if (currentMenu == kTuning) Show(upgradeWin, false);
  PlayWin("ShowSettingsWin");
}

void Menu::CloseSettings() {
  Click();
  Show(lockPanel, false);
  Show(settingsWin, false);
  if (currentMenu == kTuning) Show(upgradeWin, true);
}

void Menu::OpenExit(bool open) {
  Click();
  Show(setPanels[0], !open);
  Show(setPanels[1], open);
}

void Menu::ExitGame() {
  Click();
  engine::Engine::Get().Quit();
}

void Menu::CloseFuelWin() {
  Click();
  Show(lockPanel, false);
  Show(noFuelWin, false);
  Show(lockUpPanel, false);
}

void Menu::ShowConstract(bool open) {
  Click();
  if (open) {
    PlayWin("ShowConstract");
    return;
  }
  Show(constractWin, false);
  Show(lockPanel, false);
}

// Small shared steps of the shell.

void Menu::Click() {
  if (Settings::noSound) return;
  // Entry 0 is the click. With no source, an empty list or an unset clip the step is silent, so
  // callers need no check.
  if (audioSource && !audioClip.empty() && audioClip[0]) audioSource->PlayOneShot(audioClip[0]);
}

void Menu::PurchaseSound() {
  if (Settings::noSound) return;
  // The list must hold at least two clips before entry 1 may be read.
  if (audioSource && audioClip.size() > 1 && audioClip[1]) audioSource->PlayOneShot(audioClip[1]);
}

// An empty handle is passed over, which lets callers show and hide windows that a scene does not
// have.
void Menu::Show(const ObjectRef& o, bool on) {
  if (engine::Object* obj = o.Get()) obj->SetActive(on);
}

bool Menu::Shown(const ObjectRef& o) const {
  const engine::Object* obj = o.Get();
  // False as well when the object itself is on but a parent is hidden.
  return obj && obj->ActiveInHierarchy();
}

void Menu::PlayWin(const char* clip) {
  if (winControl) winControl->Play(clip);
}

// The index must be a valid entry of menuButton; it is not checked here.
void Menu::TabLook(int index, int look) { Look(menuButton[static_cast<size_t>(index)], look); }

void Menu::Look(const ObjectRef& ref, int look) {
  engine::Object* button = ref.Get();
  if (!button) return;
  // A look is a face drawing with its sunken twin beside it: "art/ui/button_amber" names
  // button_amber.svg and button_amber_pressed.svg.
  const std::string& face = buttonSprite[static_cast<size_t>(look)];
  // Without a "Face" child or a sprite name the drawing stays as it is, but the clip below still
  // plays.
  if (engine::Object* faceObj = button->Find("Face"); faceObj && !face.empty())
    if (auto* pressed = faceObj->Get<engine::ui::PressedLook>())
      pressed->SetLook(face + ".svg", face + "_pressed.svg");
  // Every look other than the selected one plays "ButtonOut", the fifth look included.
  if (auto* anim = button->Get<engine::Animation>())
    anim->Play(look == kSelectedLook ? "ButtonSelect" : "ButtonOut");
}

void Menu::ResetTabButtons() {
  for (int i = 0; i < static_cast<int>(menuButton.size()); ++i)
    if (i != kNeverReset) TabLook(i, kNormalLook);
}

// Switches the markers off but keeps their colour, which is why SelectMenu paints a stage or trial
// marker white when it turns it on again.
void Menu::DisableMarkers() {
  for (auto& marker : selectBut)
    if (ui_Image* m = marker.Get()) m->SetEnabled(false);
}

// The flag makes this a one-time return from tuning. Without it, a switch between cars and stages
// would replay the panels' entrance although they had never left.
void Menu::ShowSidePanels() {
  if (!isTuning) return;
  for (size_t i = 0; i < subPanel.size(); ++i)
    if (engine::Object* p = subPanel[i].Get())
      if (auto* anim = p->Get<engine::Animation>(); anim && !subPanelShow[i].empty())
        anim->Play(subPanelShow[i]);
  isTuning = false;
}

// Has no flag of its own: SelectMenu returns early when tuning is chosen twice, so the clips play
// once per visit.
void Menu::HideSidePanels() {
  for (size_t i = 0; i < subPanel.size(); ++i)
    if (engine::Object* p = subPanel[i].Get())
      if (auto* anim = p->Get<engine::Animation>(); anim && !subPanelHide[i].empty())
        anim->Play(subPanelHide[i]);
}

std::string Menu::Caption(const engine::LocalizedText& text) const {
  return Localization::InLanguage(text);
}
