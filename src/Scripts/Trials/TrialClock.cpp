#include "Scripts/Trials/TrialClock.h"

#include <fmt/format.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace trials {

namespace {

// Hundredths of a second of `seconds` read to 7 significant digits, halves to even. Working on
// the decimal digits keeps 65.165 (a float a hair above it) at 65.16, as it is written.
int64_t Hundredths(float seconds) {
  if (!(seconds > 0.0f)) return 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.6e", static_cast<double>(seconds));
  // d.dddddde±XX: seven digits and the power of ten of the first.
  int64_t digits = 0;
  for (const char* c = text; *c && *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9') digits = digits * 10 + (*c - '0');
  const char* e = std::strchr(text, 'e');
  const int exponent = e ? std::atoi(e + 1) : 0;
  // The value is digits × 10^(exponent − 6); in hundredths digits × 10^(exponent − 4).
  int shift = exponent - 4;
  if (shift >= 0) {
    for (; shift > 0 && digits < INT64_MAX / 10; --shift) digits *= 10;
    return digits;
  }
  if (shift < -8) return 0;
  int64_t unit = 1;
  for (; shift < 0; ++shift) unit *= 10;
  const int64_t whole = digits / unit, rest = digits % unit;
  const bool up = 2 * rest > unit || (2 * rest == unit && whole % 2 == 1);
  return whole + (up ? 1 : 0);
}

}  // namespace

std::string ClockText(float seconds) {
  const int64_t total = Hundredths(seconds);
  const int64_t whole = total / 100, fraction = total % 100;
  std::string text = fmt::format("{:02}:{:02}", (whole / 60) % 60, whole % 60);
  if (fraction != 0) text += fmt::format(".{:02}", fraction);
  return text;
}

}  // namespace trials
