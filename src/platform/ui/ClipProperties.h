#pragma once

namespace engine::ui {

/// Lets clips animate UI rectangles: windows slide by their anchored position ("anchoredX",
/// "anchoredY") and grow by their size ("sizeX", "sizeY"). Call before clip files are read.
void RegisterClipProperties();

}  // namespace engine::ui
