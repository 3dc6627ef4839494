// The menu's side of the story: its window and the rewards of its chapters.

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Profile/Sound.h"
#include "Scripts/Scenario/Scenario.h"

namespace {
// Story cars and places, granted as the story reaches them.
constexpr int kHarbourChapter = 10, kHighwayChapter = 20, kStoryDone = 23;
constexpr int kHarbourCar = 8, kHighwayCar = 28, kFinaleCar = 31;
constexpr int kHarbour = 1, kHighway = 7;
}  // namespace

void Menu::UnlockMission() {
  UnlockStory(Scenario::instance ? Scenario::instance->currentMission : 0);
}

void Menu::UnlockStory(int m) {
  if (m == kHarbourChapter && !CarOwned(kHarbourCar)) {
    BuyFreeCar(kHarbourCar);
    BuyStageAd(kHarbour);
  } else if (m == kHighwayChapter && !CarOwned(kHighwayCar)) {
    BuyFreeCar(kHighwayCar);
    BuyStageAd(kHighway);
  } else if (m == kStoryDone && !CarOwned(kFinaleCar)) {
    BuyFreeCar(kFinaleCar);
  }
}

void Menu::ShowStory(bool open) {
  Show(storyWin, open);
  Show(mainButs, !open);
  if (Sound* music = Sound::instance) music->OpenScenarioMenu(open);
  if (open)
    if (Scenario* story = Scenario::instance) {
      story->CloseDialog();
      story->GetMissionInfo();
      Show(story->startMissionBut, true);
    }
}
