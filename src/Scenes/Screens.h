#pragma once

#include <string>
#include <vector>

#include "Scenes/Kit.h"

/// Pieces that more than one screen shows.
namespace scenes {

using kit::Object;
namespace ui = engine::ui;

/// The game's name, the same in every language.
inline constexpr const char* kGameTitle = "Tumbleroad";

/// The meadow sky with its sun and clouds, filling the parent.
void Sky(Object& parent);
/// The loading bar at the foot of a loading screen: its frame and its fill, which starts empty.
ui::Image& LoadingBarFill(Object& parent);
/// The pictures of a stage's art folder whose names start with `prefix`, in name order:
/// "far_" gives its far layers, "art/stage3/far_dunes.svg".
std::vector<std::string> StageArt(int stage, const char* prefix);
/// The menu's landscape: far mountains, the forest and the near grass, over `Sky`.
void Landscape(Object& parent);

}  // namespace scenes
