#pragma once

#include <string>

namespace trials {

/// How every trial time reads, on the run's clock, the result, the cards and the time table:
/// the time taken to 7 significant digits, then to hundredths with halves to the even digit,
/// as "mm:ss.hh", or "mm:ss" when that is a whole second. Hours are left out.
std::string ClockText(float seconds);

/// What the clock reads before the first press.
inline constexpr const char* kZeroClock = "00:00.00";
/// A card's best time before the trial has been finished.
inline constexpr const char* kNoTime = "--:--";

}  // namespace trials
