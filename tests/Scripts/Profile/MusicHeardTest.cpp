#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MusicFixture.h"

namespace {

constexpr int kRate = 48000;  // the music's own rate, so what is heard can be laid on the file
constexpr int kFrameSamples = kRate / 60;
constexpr float kSilence = 1e-4f;

// The first `seconds` of a music file, both channels summed, as the game's decoder reads it.
std::vector<float> Decoded(const std::string& name, float seconds) {
  const std::string path = std::string(TR_SOURCE_DIR) + "/assets/music/" + name + ".ogg";
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  EXPECT_NE(f, nullptr) << path;
  if (!f) return {};
  std::vector<float> frames(static_cast<size_t>(seconds * info.samplerate) * info.channels);
  const sf_count_t got =
      sf_readf_float(f, frames.data(), sf_count_t(frames.size() / info.channels));
  sf_close(f);
  std::vector<float> mono(static_cast<size_t>(got));
  for (size_t i = 0; i < mono.size(); ++i)
    for (int c = 0; c < info.channels; ++c) mono[i] += frames[i * info.channels + c];
  return mono;
}

// How well a stretch of what was heard matches a file's opening, -1 to 1, at the best delay
// of up to 0.1 s (playback starts within a frame or two of the cue).
float Likeness(const std::vector<float>& heard, const std::vector<float>& file) {
  const size_t window = kRate / 2, maxDelay = kRate / 10;
  if (heard.size() < window + maxDelay || file.size() < window) return 0.0f;
  double ff = 0;
  for (size_t i = 0; i < window; ++i) ff += double(file[i]) * file[i];
  float best = -1.0f;
  for (size_t d = 0; d <= maxDelay; ++d) {
    double hf = 0, hh = 0;
    for (size_t i = 0; i < window; ++i) {
      hf += double(heard[i + d]) * file[i];
      hh += double(heard[i + d]) * heard[i + d];
    }
    if (hh > 0) best = std::max(best, static_cast<float>(hf / std::sqrt(hh * ff)));
  }
  return best;
}

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

class MusicHeardTest : public MusicTest {
 protected:
  // Runs 60 Hz frames for `seconds`, rendering the output; both channels summed.
  std::vector<float> Listen(float seconds) {
    std::vector<float> heard;
    std::vector<float> block(2 * kFrameSamples);
    for (int f = 0; f < int(seconds * 60); ++f) {
      Frame();
      EXPECT_TRUE(engine::audio::Device::RenderLoopback(block.data(), kFrameSamples));
      for (int i = 0; i < kFrameSamples; ++i) heard.push_back(block[2 * i] + block[2 * i + 1]);
    }
    return heard;
  }

  // The panel over the menu theme and the race music, as the menu wires them.
  Settings& Panel() {
    Manager();
    theme->playOnStart = true;  // the theme comes back by itself when music is switched on
    Settings& s = S().Create("settings").Add<Settings>();
    s.music = {theme, race};
    s.audioClip = {engine::AudioClip::Load("sound/click.ogg")};
    Frame();
    return s;
  }
};

TEST_F(MusicHeardTest, TheCuePicksThePieceHeardAndTheMusicSwitchSilencesIt) {
  ASSERT_TRUE(engine::audio::Device::OpenLoopback(kRate));
  Settings& settings = Panel();
  const std::vector<float> menu = Decoded("menu", 1.0f), raceFile = Decoded("race", 1.0f);
  EXPECT_LT(Peak(Listen(0.2f)), kSilence);  // nothing plays before the first cue

  Sound::instance->SetMusic(Sound::kMenuTheme);
  std::vector<float> heard = Listen(1.0f);
  EXPECT_GT(Likeness(heard, menu), 0.9f);
  EXPECT_LT(Likeness(heard, raceFile), 0.5f);

  Sound::instance->SetMusic(Sound::kRaceMusic);
  heard = Listen(1.0f);
  EXPECT_GT(Likeness(heard, raceFile), 0.9f);
  EXPECT_LT(Likeness(heard, menu), 0.5f);

  // The effects switch leaves the music playing.
  settings.SetSound();
  EXPECT_GT(Peak(Listen(0.3f)), 0.01f);
  settings.SetSound();

  // Music off: silence at once, and a cue cannot bring it back.
  settings.SetMusic();
  EXPECT_LT(Peak(Listen(0.3f)), kSilence);
  Sound::instance->SetMusic(Sound::kMenuTheme);
  EXPECT_LT(Peak(Listen(0.3f)), kSilence);

  // Music on: the menu theme starts again from its top.
  settings.SetMusic();
  heard = Listen(1.0f);
  EXPECT_GT(Likeness(heard, menu), 0.9f);
}

}  // namespace
