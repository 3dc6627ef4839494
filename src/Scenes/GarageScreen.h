#pragma once

#include "Scenes/Screens.h"

class Garage;
class Menu;

namespace scenes {

/// The garage screen over the menu's carousel, with the part window and the locked-garage
/// window over the menu's shade.
void GarageScreen(Object& canvas, Menu& menu, Garage& garage);

}  // namespace scenes
