// The car's engine as it is heard: rendered through a loopback output while the real drive
// step runs, so the pitch is measured in the sound itself and not in the number the car sets.

#include <algorithm>
#include <cmath>
#include <vector>

#include "CarFixture.h"
#include "Scripts/Profile/Settings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Device.h"

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = kRate / 60;  // samples of one 60 Hz frame
constexpr float kSilence = 1e-4f;

struct Heard {
  std::vector<float> samples;  // both channels summed
  float meanPitch = 0.0f;      // the engine source's pitch, averaged over the frames

  // Zero crossings a second: a sound played faster crosses zero more often in proportion.
  double Crossings() const {
    int n = 0;
    bool above = true;
    for (float v : samples) {
      if (std::abs(v) < kSilence) continue;  // a crossing is counted only past a small margin
      if ((v > 0) != above) {
        above = v > 0;
        ++n;
      }
    }
    return n * double(kRate) / double(samples.size());
  }
  float Peak() const {
    float p = 0;
    for (float v : samples) p = std::max(p, std::abs(v));
    return p;
  }
  // The largest jump from one sample to the next: a click stands out as a jump no steady
  // sound of the engine makes.
  float LargestStep() const {
    float m = 0;
    for (size_t i = 1; i < samples.size(); ++i)
      m = std::max(m, std::abs(samples[i] - samples[i - 1]));
    return m;
  }
};

class EngineHeardTest : public vehicle_test::CarTest {
 protected:
  void TearDown() override {
    engine::AudioClip::ClearCache();
    engine::audio::Device::Close();
    Settings::noSound = Settings::noMusic = false;
    CarTest::TearDown();
  }

  Heard Listen(float seconds) {
    Heard h;
    std::vector<float> block(2 * kBlock);
    const int frames = static_cast<int>(seconds * 60);
    for (int f = 0; f < frames; ++f) {
      Frame();
      EXPECT_TRUE(engine::audio::Device::RenderLoopback(block.data(), kBlock));
      for (int i = 0; i < kBlock; ++i) h.samples.push_back(block[2 * i] + block[2 * i + 1]);
      if (engine::AudioSource* s = car ? car->carSound.Get() : nullptr) h.meanPitch += s->Pitch();
    }
    h.meanPitch /= static_cast<float>(frames);
    return h;
  }

  /// A run's car on a level road with its engine started, as the launcher starts it.
  void StartCar() {
    Spawn();
    car->GetSoundEngine();
  }
};

TEST_F(EngineHeardTest, ThePitchHeardRisesWithTheGasAndFallsBackWithoutAClick) {
  ASSERT_TRUE(engine::audio::Device::OpenLoopback(kRate));
  Flat();
  StartCar();
  Listen(1.0f);  // the car settles on its wheels
  const Heard idle = Listen(1.0f);
  ASSERT_GT(idle.Peak(), 0.01f) << "the engine is not heard";

  car->GasButtonDown();
  const Heard rising = Listen(1.5f);
  const Heard gas = Listen(1.0f);
  car->GasButtonUp();
  const Heard falling = Listen(1.5f);
  const Heard coasting = Listen(1.0f);

  EXPECT_GT(gas.meanPitch, 1.2f * idle.meanPitch);
  // What is heard follows the pitch the car asks for: the crossings rise by the same share.
  const double askedRise = gas.meanPitch / idle.meanPitch;
  EXPECT_NEAR(gas.Crossings() / idle.Crossings(), askedRise, 0.1 * askedRise);
  EXPECT_LT(coasting.Crossings(), 0.9 * gas.Crossings());
  // While the pitch slides, the sound never jumps further than the steady engine does at the
  // top of its range.
  EXPECT_LE(rising.LargestStep(), 1.25f * gas.LargestStep());
  EXPECT_LE(falling.LargestStep(), 1.25f * gas.LargestStep());
}

TEST_F(EngineHeardTest, TheSoundSwitchSilencesTheEngineAndTheMusicSwitchLeavesIt) {
  ASSERT_TRUE(engine::audio::Device::OpenLoopback(kRate));
  Flat();
  // The menu theme plays on the one music source that the switches' panel holds.
  auto& theme = S().Create("mainTheme").Add<engine::AudioSource>();
  theme.clip = engine::AudioClip::Load("music/menu.ogg");
  theme.loop = true;
  Settings& settings = S().Create("settings").Add<Settings>();
  settings.music = {theme};
  settings.audioClip = {engine::AudioClip::Load("sound/click.ogg")};
  Frame();
  theme.Play();

  settings.SetMusic();  // music off: what is left is the engine alone
  StartCar();
  Listen(1.0f);
  EXPECT_GT(Listen(1.0f).Peak(), 0.01f) << "the music switch took the engine with it";

  // Effects off: the next run's car starts silent, as does the music, which stays off.
  settings.SetSound();
  S().Destroy(car->object());
  Frame();
  StartCar();
  Listen(0.5f);
  EXPECT_LT(Listen(1.0f).Peak(), kSilence);

  // Music back on: only the theme is heard, not the engine it was silenced with.
  settings.SetMusic();
  theme.Play();
  const Heard music = Listen(1.0f);
  EXPECT_GT(music.Peak(), 0.01f);
  EXPECT_FALSE(car->carSound->IsPlaying());
}

}  // namespace
