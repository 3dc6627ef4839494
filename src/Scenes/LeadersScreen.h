#pragma once

#include "Scenes/Screens.h"

class LeaderBoard;
class Menu;

namespace scenes {

/// The leaderboard window of the menu: the rating table, the trial-time table, the player's
/// own row, and the profile window where a name and a flag are chosen.
void LeadersWindow(Object& canvas, Menu& menu, LeaderBoard& board);

}  // namespace scenes
