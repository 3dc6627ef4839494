/*
 * Builds the scenery and the loading bar that screens place under a parent of their own, and finds
 * a stage's drawings on disk. Landscape adds its parts from far to near, starting with Sky, and
 * that order has to stay for the nearer ones to cover the farther. No state is kept between calls:
 * the bar's fill is returned for the caller to drive.
 */
#include "Scenes/Screens.h"

#include <algorithm>
#include <filesystem>

#include "platform/services/Assets.h"

namespace scenes {
namespace {
// The menu's layers are drawn for a 1280-unit repeat; two side by side cover 21:9.
constexpr float kRepeat = 1280.0f;

void Layer(Object& parent, const std::string& name, const std::string& svg, float bottom,
           float height) {
  // The copies are centred at -640 and 640. Each is 1282 wide, so they overlap by 2 units in the
  // middle and no seam shows.
  for (int i = 0; i < 2; ++i)
    kit::Picture(parent, name + std::to_string(i), svg, kit::kBottom,
                 {(i - 0.5f) * kRepeat, bottom}, {kRepeat + 2.0f, height});
}
}  // namespace

void Sky(Object& parent) {
  kit::Backdrop(parent, "Sky", "art/menu/sky.svg");
  kit::Picture(parent, "Sun", "art/menu/sun.svg", kit::kTopRight, {-110, -40}, {256, 256});
  kit::Picture(parent, "CloudA", "art/menu/cloud_a.svg", kit::kTopLeft, {110, -130}, {320, 130});
  kit::Picture(parent, "CloudB", "art/menu/cloud_b.svg", kit::kTop, {120, -110}, {220, 100});
  kit::Picture(parent, "CloudC", "art/menu/cloud_c.svg", kit::kTopRight, {-40, -250}, {420, 150});
}

ui::Image& LoadingBarFill(Object& parent) {
  kit::Picture(parent, "BarFrame", "art/logo/loading_frame.svg", kit::kBottom, {0, 92}, {512, 64},
               32.0f);
  ui::Image& fill = kit::Picture(parent, "BarFill", "art/logo/loading_fill.svg", kit::kBottom,
                                 {0, 112}, {488, 32}, 12.0f);
  fill.fill = ui::Image::FillMethod::Horizontal;
  fill.SetFill(0.0f);
  return fill;
}

void Landscape(Object& parent) {
  Sky(parent);
  Layer(parent, "Mountains", "art/menu/far_mountains.svg", 160, 300);
  Layer(parent, "Forest", "art/menu/mid_forest.svg", 120, 260);
  Layer(parent, "Grass", "art/menu/near_grass.svg", 0, 200);
}

std::vector<std::string> StageArt(int stage, const char* prefix) {
  const std::string dir = "art/stage" + std::to_string(stage);
  // With the error code, a stage folder that can't be opened gives an empty list instead of an
  // exception.
  std::error_code ec;
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(engine::Assets::Path(dir), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".svg")
      found.push_back(dir + "/" + name);
  }
  // Directory order is unspecified, so sorting makes the list repeatable. It compares characters,
  // not numbers: "hill10.svg" comes before "hill2.svg".
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace scenes
