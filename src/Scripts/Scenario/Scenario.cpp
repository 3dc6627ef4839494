// The story menu: the chapter card, the typed dialogue that leads into each mission, the
// tuning lessons, and the story's progress.

#include "Scripts/Scenario/Scenario.h"

#include <algorithm>

#include "Localization/Localization.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/SnapScrolling.h"
#include "Scripts/Garage/Upgrade.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Profile/Settings.h"
#include "Scripts/Profile/Sound.h"
#include "Scripts/Race/RaceUi.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"
#include "platform/services/Prefs.h"

namespace prefs = engine::prefs;

namespace {
// The chapters begin at these mission indices; each chapter card names the car and the place
// of its first mission.
constexpr int kChapterTwo = 10, kChapterThree = 20;
// The slot on the tuning screen that each lesson points at, by lesson: missions 2, 4, 6, 8.
struct Lesson {
  int mission;
  int slot;
};
constexpr Lesson kLessons[] = {{1, 0}, {3, 2}, {5, 1}, {7, 3}};

int LessonSlot(int mission) {
  for (const Lesson& l : kLessons)
    if (l.mission == mission) return l.slot;
  return -1;
}
}  // namespace

void Scenario::OnCreate() {
  if (!instance) instance = this;
  // The story is open from the first launch: its position exists before the menu and the car
  // carousel look for it.
  if (!prefs::HasKey(keys::kMission)) {
    prefs::SetInt(keys::kMission, 0);
    prefs::Save();
  }
}

void Scenario::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Scenario::OnStart() {
  Init();
  if (Sound* music = Sound::instance)
    music->currentMission = [] { return instance ? instance->currentMission : 0; };
}

int Scenario::Language() const {
  return std::clamp(Localization::currentLanguage, 0, engine::Locales::kCount - 1);
}

void Scenario::Init() {
  currentMission = prefs::HasKey(keys::kMission) ? prefs::GetInt(keys::kMission) : 0;
  // A stored position past the list would point at no mission: the finale is the last one.
  currentMission = std::clamp(currentMission, 0, std::max<int>(mission.size(), 1) - 1);
  const int l = Language();
  dialogMission.clear();
  for (const Mission& m : mission) {
    std::vector<std::string> lines;
    for (const engine::LocalizedText& line : m.dialog)
      if (!line[static_cast<size_t>(l)].empty()) lines.push_back(line[static_cast<size_t>(l)]);
    dialogMission.push_back(std::move(lines));
  }
}

const Mission* Scenario::Current() const {
  if (currentMission < 0 || currentMission >= static_cast<int>(mission.size())) return nullptr;
  return &mission[static_cast<size_t>(currentMission)];
}

void Scenario::ClickSound(int clip) {
  if (Settings::noSound) return;
  engine::AudioSource* source = audioSource.Get();
  if (source && clip < static_cast<int>(audioClip.size()) && audioClip[static_cast<size_t>(clip)])
    source->PlayOneShot(audioClip[static_cast<size_t>(clip)]);
}

void Scenario::StartDialog() {
  ClickSound(0);
  // Every opening of a dialogue starts at its first line, with the captions of a line that
  // has more after it.
  countDialog = 0;
  const Mission* m = Current();
  if (m && m->quantity <= 1) {
    race::SetText(dialogButText[0], startText[static_cast<size_t>(Language())]);
    race::SetText(dialogButText[1], startInfoText[static_cast<size_t>(Language())]);
  } else {
    ShowNext();
  }
  race::SetText(dialogText, "");
  race::Show(dialogWin, true);
  OpenDialog();
}

void Scenario::CloseDialog() {
  isPrint = false;
  ++printCount_;
  race::Show(dialogWin, false);
  race::Show(tuningBut, false);
  race::Show(lockPanel, false);
}

void Scenario::OpenDialog() {
  const Mission* m = Current();
  if (!m) return;
  ++printCount_;
  const size_t k = static_cast<size_t>(countDialog);
  if (engine::ui::Image* portrait = charImage.Get(); portrait && k < m->character.size())
    portrait->SetSprite(m->character[k]);
  if (engine::ui::Image* back = backImage.Get(); back && !m->SImg.empty()) back->SetSprite(m->SImg);
  isPrint = false;
  StartRoutine(OpenDialogText(countDialog));
}

engine::Routine Scenario::OpenDialogText(int num) {
  co_await engine::Seconds(num == 0 ? kFirstLineWait : kNextLineWait);
  const size_t c = static_cast<size_t>(currentMission);
  if (c >= dialogMission.size() || num < 0 || num >= static_cast<int>(dialogMission[c].size()))
    co_return;
  StartRoutine(TextPrint(dialogMission[c][static_cast<size_t>(num)], kLetter));
}

engine::Routine Scenario::TextPrint(std::string input, float delay) {
  if (isPrint) co_return;
  isPrint = true;
  // A print that a later line has replaced stops at its next letter, even when the two wake in
  // the same frame.
  const int print = ++printCount_;
  race::Play(nextDialog, kCurDialog);
  // Counted in characters, not bytes, so a line in any script is cut between its letters.
  std::vector<size_t> ends;
  for (size_t i = 0; i < input.size(); ++i)
    if ((static_cast<unsigned char>(input[i]) & 0xC0) != 0x80 && i > 0) ends.push_back(i);
  if (!input.empty()) ends.push_back(input.size());
  for (size_t n = 1;; ++n) {
    if (print != printCount_) co_return;
    if (n > ends.size() || !isPrint) {
      race::Play(nextDialog, kNextDialog);
      isPrint = false;
      co_return;
    }
    race::SetText(dialogText, input.substr(0, ends[n - 1]));
    co_await engine::Seconds(delay);
  }
}

void Scenario::NextDialog() {
  const Mission* m = Current();
  if (!m) return;
  const int q = m->quantity;
  const int k = countDialog;
  const size_t l = static_cast<size_t>(Language());
  Menu* launcher = menu.Get();
  if (k < q - 2) {
    race::SetText(dialogButText[0], furtherText[l]);
    race::SetText(dialogButText[1], furtherInfoText[l]);
  } else {
    race::SetText(dialogButText[0], startText[l]);
    race::SetText(dialogButText[1], startInfoText[l]);
    if (k == q - 2 && launcher) race::Play(launcher->menuScreen, kChangeBut);
  }
  if (k + 1 != q) {
    ClickSound(0);
    countDialog = k + 1;
    OpenDialog();
    return;
  }
  if (!launcher) return;
  if (!m->menuMis) {
    // A story start is a mission, whichever tab the menu was on.
    Menu::isTrial = false;
    Menu::isMission = true;
    launcher->StartGame(true, false);
    return;
  }
  race::Show(lockPanel, true);
  race::Show(launcher->upgradeWin, false);
  race::Play(launcher->menuScreen, kScenarioT);
  race::Show(tuningBut, true);
  ClickSound(0);
}

void Scenario::GetTuningMission() {
  Menu* launcher = menu.Get();
  if (!launcher) return;
  race::Show(tuningBut, false);
  race::Show(dialogWin, false);
  race::Show(lockPanel, false);
  race::Show(launcher->storyWin, false);
  race::Show(launcher->mainButs, true);
  inLesson_ = true;
  lessonLevel_ = -1;
  launcher->SelectMenu(Menu::kTuning);
  for (size_t i = 0; i < circleTap.size(); ++i) race::Show(circleTap[i], false);
  const int slot = LessonSlot(currentMission);
  if (slot >= 0) race::Show(circleTap[static_cast<size_t>(slot)], true);
  race::Play(launcher->winControl, kShowUpgradeWin);
  lessonLevel_ = SlotLevel(slot);
}

int Scenario::LessonUpgrade(int missionIndex) { return LessonSlot(missionIndex); }

int Scenario::SlotLevel(int slot) const {
  Upgrade* tuning = Upgrade::instance;
  if (!tuning || slot < 0 || slot >= Upgrade::kSlots) return -1;
  const int car = SnapScrolling::selectedCarID;
  if (car < 0 || car >= static_cast<int>(tuning->upCar.size())) return -1;
  const UpgradeObj& o = tuning->upCar[static_cast<size_t>(car)][static_cast<size_t>(slot)];
  return tuning->Level(car, o.id);
}

bool Scenario::SlotAtTop(int slot) const {
  Upgrade* tuning = Upgrade::instance;
  if (!tuning || slot < 0 || slot >= Upgrade::kSlots) return false;
  const int car = SnapScrolling::selectedCarID;
  if (car < 0 || car >= static_cast<int>(tuning->upCar.size())) return false;
  const UpgradeObj& o = tuning->upCar[static_cast<size_t>(car)][static_cast<size_t>(slot)];
  // The tuning screen prices the next level at the cell of the level held; past the ladder
  // there is no price.
  const int level = std::min(tuning->Level(car, o.id), o.stepQuantity);
  const size_t at = static_cast<size_t>(std::max(level - 1, 0));
  return o.id >= 0 && (at >= o.upPrice.size() || o.upPrice[at] == UpgradeObj::kMaxPrice);
}

void Scenario::OnFrame() {
  if (!inLesson_) return;
  const int slot = LessonSlot(currentMission);
  const int level = SlotLevel(slot);
  if (SlotAtTop(slot) || (lessonLevel_ >= 0 && level > lessonLevel_)) EndTuningLesson(true);
}

void Scenario::EndTuningLesson(bool learned) {
  if (!inLesson_) return;
  inLesson_ = false;
  for (const ObjectRef& hint : circleTap) race::Show(hint, false);
  if (learned) Advance();
  if (Menu* launcher = menu.Get()) {
    launcher->SelectMenu(Menu::kCars);
    launcher->ShowStory(true);
  }
}

void Scenario::Advance() {
  const int last = std::max<int>(mission.size(), 1) - 1;
  if (currentMission >= last) {
    if (Menu* launcher = menu.Get()) launcher->UnlockStory(currentMission + 1);
    return;
  }
  ++currentMission;
  prefs::SetInt(keys::kMission, currentMission);
  prefs::Save();
  if (Menu* launcher = menu.Get()) launcher->UnlockMission();
}

void Scenario::GetMissionInfo() {
  const size_t l = static_cast<size_t>(Language());
  const int c = currentMission;
  race::SetText(missionText, missionInfoText[l] + " " + std::to_string(c + 1));
  const size_t chapter = c < kChapterTwo ? 0 : c < kChapterThree ? kChapterTwo : kChapterThree;
  if (chapter < mission.size()) {
    race::SetText(carText, mission[chapter].carNameInfo[l]);
    race::SetText(mapText, mission[chapter].mapNameInfo[l]);
  }
  if (const Resources* wallet = Resources::instance) {
    race::SetText(coinText, std::to_string(wallet->totalMoney));
    race::SetText(gemText, std::to_string(wallet->totalGems));
  }
}

void Scenario::ShowNext() {
  const size_t l = static_cast<size_t>(Language());
  race::SetText(dialogButText[0], furtherText[l]);
  race::SetText(dialogButText[1], furtherInfoText[l]);
}

void Scenario::GetMenu() {
  ClickSound(1);
  Sound::scenarioMenu = false;
  Sound::closeScenarioMenu = true;
  Menu::isMission = false;
  if (Menu* launcher = Menu::instance) Menu::isTrial = launcher->curMode == Menu::kTrials;
  race::Show(dialogWin, false);
  race::Show(tuningBut, false);
  if (Menu* launcher = Menu::instance) launcher->ShowStory(false);
}
