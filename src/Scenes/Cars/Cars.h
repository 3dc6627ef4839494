#pragma once

#include <string>
#include <vector>

namespace scenes {

/// Template path of car `id`, "Cars/Car3".
std::string CarPath(int id);

/// Registers a template for every car whose data file reads cleanly, and returns their ids.
/// A file with a fault is logged by name and field and its car left out.
std::vector<int> RegisterCars();

}  // namespace scenes
