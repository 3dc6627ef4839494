#pragma once

#include <string_view>

namespace scenes {

/// Template path of car 0, the starter.
inline constexpr std::string_view kCar0 = "Cars/Car0";

/// Registers the car templates.
void RegisterCars();

}  // namespace scenes
