#pragma once

#include <string>
#include <vector>

#include "Scenes/Screens.h"

class Admitad;
class DailyTaskComponent;
class Menu;
class Tasks;

namespace scenes {

/// The menu's left column over the canvas, which gives way to the tuning screen: the menu's
/// side panel 0. Returns the box its buttons go in.
Object& MenuLeftColumn(Object& canvas, Menu& menu);
/// The menu's button that opens the task window, with the badge of rewards waiting.
void TasksButton(Object& canvas, Tasks& tasks);
/// The task window with its three rows and four offers, and its connection-error window.
void TasksWindow(Object& canvas, Menu& menu, Tasks& tasks, DailyTaskComponent& dtc);
/// The pop-up of a task done, on a canvas of its own above the run and the menu.
void TaskPopup(engine::Scene& scene, Menu& menu, Tasks& tasks);
/// The rate window with its five stars.
void RateWindow(Object& canvas, Menu& menu);
/// The button that opens the panel of the maker's other games.
void MoreGamesButton(Object& canvas, Menu& menu);
/// The panel of the maker's other games, each shown by one of `covers`.
void MoreGamesPanel(Object& canvas, Menu& menu, const std::vector<std::string>& covers);
/// The menu's banner of the game's own creatives.
void PromoBanner(Object& canvas, Admitad& banner);

}  // namespace scenes
