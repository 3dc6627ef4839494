#pragma once

#include "Scenes/Screens.h"

class Achievements;
class Menu;

namespace scenes {

/// The achievements window of the menu, over the menu's shade.
void AwardsWindow(Object& canvas, Menu& menu, Achievements& achievements);
/// The pop-up of an earned tier, on a canvas of its own above the run and the menu.
void AwardPopup(engine::Scene& scene, Achievements& achievements);

}  // namespace scenes
