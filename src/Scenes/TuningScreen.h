#pragma once

#include "Scenes/Screens.h"

class Menu;
class Upgrade;

namespace scenes {

/// The tuning tab on the menu canvas, where the chosen car's four upgrade slots stand.
void TuningTab(Object& canvas, Menu& menu, Upgrade& upgrade);
/// The window of one upgrade slot; built over the menu's shade so it blocks the menu below.
void TuningWindow(Object& canvas, Menu& menu, Upgrade& upgrade);

}  // namespace scenes
