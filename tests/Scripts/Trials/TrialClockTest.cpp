/*
 * Holds the clock text to a table of exact strings: hundredths appear only when they are not zero,
 * and negative times read as zero.
 */
#include "Scripts/Trials/TrialClock.h"

#include <gtest/gtest.h>

namespace {

TEST(TrialClock, ReadsTheTimeToSevenDigitsThenToHundredthsHalvesToEven) {
  struct Case {
    float seconds;
    const char* text;
  };
  // 65.125 is a tie and goes down to the even .12, while 65.135 goes up to .14.
  const Case cases[] = {
      {65.123f, "01:05.12"}, {13.004f, "00:13"},    {125.004f, "02:05"},
      {65.125f, "01:05.12"}, {65.135f, "01:05.14"}, {65.165f, "01:05.16"},  // a hair above
      {12.345f, "00:12.34"}, {72.0f, "01:12"},      {59.0f, "00:59"},
      {0.5f, "00:00.50"},    {0.0f, "00:00"},       {3725.0f, "02:05"},  // hours left out
      {599.999f, "10:00"},   {0.004f, "00:00"},     {0.005f, "00:00"},
      {0.015f, "00:00.02"},  {-3.0f, "00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(trials::ClockText(c.seconds), c.text) << c.seconds;
}

}  // namespace
