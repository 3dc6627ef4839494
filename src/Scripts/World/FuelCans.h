#pragma once

#include <vector>

#include "platform/scene/Handle.h"

namespace engine {
class Object;
}

/// The fuel cans of the current run that the driving screen points to (its own list, when there
/// is a driving screen): the map's own cans at the start, the repeat stages' cans as their
/// segments come up. Taken and passed cans leave the list; a restart or an exit empties it.
namespace fuelcans {
std::vector<engine::Handle<engine::Object>>& List();
void Add(engine::Object& can);
void Remove(const engine::Object& can);
/// Drops the cans that lie under `root`: a map that goes takes its cans off the list, and
/// leaves those of a map made after it.
void RemoveUnder(const engine::Object& root);
void Clear();
/// Metres from x to the nearest listed can ahead of or behind it; negative when none is left.
double NearestDistance(double x);
}  // namespace fuelcans
