#pragma once

#include "Scenes/Kit.h"

class CarManager;
class GameManager;
class Resources;

/// The driving screen and its windows. The main scene calls, once, after the managers exist:
///
///     Object& game = kit::Canvas(scene, "gameObj", 1);
///     scenes::BuildRunUI(game, gameManager, carManager, wallet);
///
/// and keeps `game` hidden until the launcher starts a run. The pause window, result window,
/// air-time banner and level banner live under it; `AirTimer` sits on "Interface", not under
/// "Interface/airUI". An object that a manager holds in a field is named after that field
/// ("pauseWin", "resultCoins"), so that clips and the test tool find it by that name.
namespace scenes {

void BuildRunUI(kit::Object& gameObj, GameManager& game, CarManager& cars, Resources& wallet);
/// One count of a result on its sunken plate, with an optional icon at the left.
kit::ui::Text& ResultCell(kit::Object& win, const std::string& name, const std::string& icon,
                          glm::vec2 pos, glm::vec2 size, float fontSize);
/// A result window's two ways on, at its foot: drive again, or back to the menu.
void ResultButtons(kit::Object& win, GameManager& game);
/// The trial's clock and progress bar, hidden but in trials.
void BuildTrialUI(kit::Object& hud, GameManager& game, CarManager& cars);
/// The trial result window, over the driving screen.
void BuildTrialResult(kit::Object& hud, GameManager& game);

/// The camera with its zoom, the follow point and the stage backgrounds, outside the menu and
/// the run's interface.
void BuildRunWorld(engine::Scene& scene, GameManager& game, CarManager& cars);

}  // namespace scenes
