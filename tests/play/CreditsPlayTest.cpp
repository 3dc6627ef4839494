// The credits in the settings window, reached, read to the end and left by taps and drags.

#include <gtest/gtest.h>

#include <string>

#include "Play.h"

namespace {

bool Shows(const nlohmann::json& texts, const std::string& text) {
  for (const auto& t : texts)
    if (t["text"] == text) return true;
  return false;
}

TEST(CreditsPlay, TheCreditsOpenFromTheSettingsScrollToTheSoundFontAndCloseBack) {
  play::Profile p;
  play::Script s;
  s.Add("launch");
  s.Add("tap Menu.OpenSettings");
  s.Add("wait 1");
  const size_t open = s.Add("tap Settings.OpenCredits(true)");
  s.Add("wait 0.5");
  const size_t top = s.Add("texts");
  // The button that opened the credits stands on the panel of switches, which gives way.
  const size_t buttonsAway = s.Add("shown Credits");
  // Three long swipes up carry the list to its end.
  for (int i = 0; i < 3; ++i) {
    s.Add("drag 640 540 640 200 0.4");
    s.Add("wait 1");
  }
  s.Add("wait 1");
  const size_t end = s.Add("texts");
  const size_t back = s.Add("tap Settings.OpenCredits(false)");
  s.Add("wait 0.5");
  const size_t panel = s.Add("shown creditPanel");
  const size_t buttons = s.Add("shown Credits");
  const auto a = play::Run(p.Dir(), s.Text());
  ASSERT_GT(a.size(), buttons);
  EXPECT_TRUE(a[open]["ok"]) << a[open];
  EXPECT_FALSE(a[buttonsAway]["shown"]);
  EXPECT_TRUE(Shows(a[top]["texts"], "SDL2")) << a[top];
  EXPECT_TRUE(Shows(a[top]["texts"], "zlib License")) << a[top];
  // The sound font, last of all, is out of the window until the list is scrolled.
  EXPECT_FALSE(Shows(a[top]["texts"], "Fluid R3 GM")) << a[top];
  EXPECT_TRUE(Shows(a[end]["texts"], "Fluid R3 GM")) << a[end];
  EXPECT_FALSE(Shows(a[end]["texts"], "SDL2")) << a[end];
  EXPECT_TRUE(a[back]["ok"]) << a[back];
  EXPECT_FALSE(a[panel]["shown"]);
  EXPECT_TRUE(a[buttons]["shown"]);
}

}  // namespace
