#pragma once

#include <string>
#include <vector>

namespace scenes {

/// Template path of car `id`, "Cars/Car3".
std::string CarPath(int id);

struct CarData;

/// The data of car `id`, read from its file the first time it is asked for and kept; null
/// for a car whose file is missing or has a fault (logged by name and field).
const CarData* CarDataOf(int id);

/// Registers a template for every car whose data file reads cleanly, and returns their ids.
/// A file with a fault is logged by name and field and its car left out.
std::vector<int> RegisterCars();

}  // namespace scenes
