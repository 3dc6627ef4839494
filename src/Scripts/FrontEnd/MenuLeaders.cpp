// The menu's leaderboard window: the rating table, a trial's time table, and the profile form
// that a player without a name fills in first.

#include <string>

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Progress/LeaderBoard.h"
#include "platform/services/Locale.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"

namespace {

// A player with a name sees their own row; one without sees the button to make a profile.
void ShowOwnRow(LeaderBoard* board) {
  if (!board || !engine::prefs::HasKey(keys::kPlayerName)) return;
  if (engine::Object* o = board->createInfo.Get()) o->SetActive(false);
  if (engine::Object* o = board->playerRatingInfo.Get()) o->SetActive(true);
}

}  // namespace

void Menu::OpenLeadersWin(bool open) {
  Click();
  if (open) {
    LeaderBoard* board = leaderBoard.Get();
    if (board) {
      Show(board->timePanel, false);
      Show(board->loadingTimePanel, false);
      Show(board->ratingPanel, false);
      Show(board->loadingPanel, true);
      board->LoadRating();
    }
    ShowOwnRow(board);
    if (currentMenu == kTuning) Show(upgradeWin, false);
    SetLeadersTitle("");
    PlayWin("ShowLeadersWin");
  } else {
    CloseLeaders();
    if (currentMenu == kTuning) Show(upgradeWin, true);
  }
  Show(lockPanel, open);
}

void Menu::OpenLeadersWin(int lvl, bool open) {
  Click();
  if (open) {
    LeaderBoard* board = leaderBoard.Get();
    if (board) {
      Show(board->ratingPanel, false);
      Show(board->loadingPanel, false);
      Show(board->timePanel, false);
      Show(board->loadingTimePanel, true);
      board->LoadTimeRecord(lvl);
    }
    ShowOwnRow(board);
    const int language = engine::Locales::Selected();
    const std::string& word = levelTiralText[static_cast<size_t>(language)];
    SetLeadersTitle((word.empty() ? engine::Locales::Text("leaders.trial") : word) + " " +
                    std::to_string(lvl));
    PlayWin("ShowTimeRecordsWin");
  } else {
    CloseLeaders();
  }
  Show(lockPanel, open);
}

void Menu::CreateProfile(bool open) {
  Show(leaderList, !open);
  Show(profileWin, open);
  Show(backLeaderList, open);
}

void Menu::CloseLeaders() {
  Show(leadersWin, false);
  Show(profileWin, false);
  Show(backLeaderList, false);
  Show(leaderList, true);
}

void Menu::SetLeadersTitle(const std::string& trial) {
  // The rating table keeps its own title; a trial's table names its level over it.
  if (engine::ui::Text* t = levelTrial.Get()) {
    t->object().SetActive(!trial.empty());
    t->SetText(trial);
  }
  if (engine::ui::Text* t = leadersTitle.Get()) t->object().SetActive(trial.empty());
}
