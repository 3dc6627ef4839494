#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/scene/Object.h"

struct StageData;
class Terrain;

namespace scenes {

/// What a prop's builder knows of where it stands: the stage it belongs to, the road under it
/// and where along that road its object is placed.
struct PropPlace {
  const StageData* stage = nullptr;
  const Terrain* terrain = nullptr;
  double x = 0.0;  ///< world metres along the road of the prop's object
  /// The road's height at `dx` metres from the prop, relative to the prop's object.
  double Rise(double dx) const;
};

/// Builds one prop under `parent`, its object standing on the road at the place; it reads its
/// own fields from `params`, the prop's entry of the stage file.
using PropBuilder = std::function<engine::Object&(
    engine::Object& parent, const nlohmann::json& params, const PropPlace& place)>;

void RegisterProp(std::string kind, PropBuilder builder);
bool PropKnown(std::string_view kind);
/// Builds a prop of a known kind; null for an unknown one.
engine::Object* BuildProp(std::string_view kind, engine::Object& parent,
                          const nlohmann::json& params, const PropPlace& place);
/// Registers every kind of prop the maps can name.
void RegisterProps();

}  // namespace scenes
