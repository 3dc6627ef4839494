#pragma once

#include "Scenes/Kit.h"

class GameManager;
class Menu;
class MissionGame;
class Scenario;

namespace scenes {
/// The mission layer of the driving screen, under `gameObj` after the run's own interface.
void BuildMissionUI(kit::Object& gameObj, MissionGame& missions, GameManager& game);
/// The story window over the menu, its dialogue and the lessons' marks on the tuning screen;
/// the story button joins the menu's buttons.
void BuildStoryScreen(kit::Object& canvas, Menu& menu, Scenario& story);
/// The menu's story button, in its row of window buttons.
void StoryButton(kit::Object& canvas, Menu& menu);
}  // namespace scenes
