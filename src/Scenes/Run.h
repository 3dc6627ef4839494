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

/// The camera with its zoom, the follow point and the stage backgrounds, outside the menu and
/// the run's interface.
void BuildRunWorld(engine::Scene& scene, GameManager& game, CarManager& cars);

}  // namespace scenes
