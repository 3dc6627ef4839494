#pragma once

#include <vector>

#include "platform/scene/Handle.h"

namespace engine {
class Object;
}

/// The fuel cans of the current run that the driving screen points to: the map's own cans at
/// the start, the repeat stages' cans as their segments come up. Taken and passed cans leave
/// the list; a restart or an exit empties it.
namespace fuelcans {
std::vector<engine::Handle<engine::Object>>& List();
void Add(engine::Object& can);
void Remove(const engine::Object& can);
void Clear();
/// Metres from x to the nearest listed can ahead of or behind it; negative when none is left.
double NearestDistance(double x);
}  // namespace fuelcans
