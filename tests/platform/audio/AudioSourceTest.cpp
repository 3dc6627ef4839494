/*
 * Writes sine tones to a temporary folder, plays them through AudioSource and measures the samples
 * that come out of a loopback device. Play pairs each 60 Hz engine frame with the same stretch of
 * rendered sound, so engine time and audio time keep step without waiting on a real clock. Rms,
 * Peak and Frequency then judge loudness, silence and pitch. The last tests cover a missing device
 * and files that cannot be loaded.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Device.h"
#include "platform/scene/Engine.h"
#include "platform/services/Assets.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
// 44100 / 60 is exactly 735, so no fraction of a sample is lost from frame to frame.
constexpr int kFrameSamples = kRate / 60;  // what the output plays in one 60 Hz frame

// A sine tone written as a sound file, cut to whole periods so that a loop of it is seamless.
void WriteTone(const fs::path& path, int format, int rate, float hz, float seconds) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  // ASSERT macros return from the function they stand in, so this helper has to be void. The
  // caller is not stopped by it.
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  // The period must be a whole number of samples for the cut to work: 44100 / 441 is 100, and 8000
  // / 400 is 20. A quarter second at 44100 Hz is 11025 samples, cut by the next line to 11000.
  const size_t period = static_cast<size_t>(rate / hz);
  std::vector<float> samples(static_cast<size_t>(rate * seconds) / period * period);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * i / rate);
  sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(f);
}

// The sum is kept in double because long stretches add up many tiny squares. An empty range counts
// as silence.
float Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return to > from ? static_cast<float>(std::sqrt(sum / double(to - from))) : 0.0f;
}

float Peak(const std::vector<float>& s, size_t from, size_t to) {
  float p = 0;
  for (size_t i = from; i < to; ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

// Frequency by rising zero crossings.
float Frequency(const std::vector<float>& s, size_t from, size_t to) {
  // A full period has one rise through zero, so rises divided by the seconds measured give hertz.
  // The count is whole, which makes short ranges coarse: over half a second one rise is worth 2
  // Hz.
  int rises = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++rises;
  return rises * float(kRate) / float(to - from);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tumbleroad-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "sound");
    Assets::SetRoot(dir_.string());
    WriteTone(dir_ / "sound/tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, kRate, 441.0f, 0.25f);
    Engine::Reset();
    Engine::Get().RegisterScene(0, [](Scene&) {});
    Engine::Get().Start(0);
  }
  void TearDown() override {
    // Users go before what they use: first the scene with its sources, then the cached clips, then
    // the device, and the files last. The cache is static and would otherwise carry clips over to
    // the next test.
    Engine::Reset();
    AudioClip::ClearCache();
    audio::Device::Close();
    fs::remove_all(dir_);
  }
  Scene& S() { return *Engine::Get().CurrentScene(); }

  AudioSource& Source(const char* clip, bool looped) {
    auto& src = S().Create("speaker").Add<AudioSource>();
    src.clip = AudioClip::Load(clip);
    src.loop = looped;
    return src;
  }

  // Runs 60 Hz frames for `seconds`, rendering what plays; returns the left channel.
  std::vector<float> Play(float seconds) {
    std::vector<float> left;
    // The device renders interleaved stereo, two floats a frame, so the left channel sits at the
    // even indexes.
    std::vector<float> block(2 * kFrameSamples);
    for (int f = 0; f < int(seconds * 60); ++f) {
      Engine::Get().Frame(1.0 / 60.0);
      EXPECT_TRUE(audio::Device::RenderLoopback(block.data(), kFrameSamples));
      for (int i = 0; i < kFrameSamples; ++i) left.push_back(block[2 * i]);
    }
    return left;
  }

  fs::path dir_;
};

TEST_F(AudioSourceTest, LoopedSourceKeepsPlayingAndAPlainOneEndsOnItsOwn) {
  ASSERT_TRUE(audio::Device::OpenLoopback(kRate));
  AudioSource& looped = Source("sound/tone.ogg", true);
  // One frame lets the scene start the new source before Play is called on it.
  Engine::Get().Frame(1.0 / 60.0);
  looped.Play();
  std::vector<float> heard = Play(1.0f);
  EXPECT_TRUE(looped.IsPlaying());
  // The last quarter second of a full second lies far beyond the 0.25 s clip, so sound there
  // proves the loop. A sine of amplitude 0.5 has an RMS near 0.35, well above the limit.
  EXPECT_GT(Rms(heard, heard.size() - kRate / 4, heard.size()), 0.1f);

  looped.loop = false;
  looped.Play();
  heard = Play(0.5f);
  EXPECT_FALSE(looped.IsPlaying());
  EXPECT_LT(Peak(heard, heard.size() - kRate / 8, heard.size()), 1e-4f);
}

TEST_F(AudioSourceTest, PitchTwoDoublesTheFrequencyHeard) {
  ASSERT_TRUE(audio::Device::OpenLoopback(kRate));
  AudioSource& src = Source("sound/tone.ogg", true);
  Engine::Get().Frame(1.0 / 60.0);
  src.Play();
  std::vector<float> normal = Play(0.5f);
  src.SetPitch(2.0f);
  std::vector<float> high = Play(0.5f);
  // The first frame is left out of both measurements, so the onset or the change of pitch does not
  // disturb the count.
  const float f1 = Frequency(normal, kFrameSamples, normal.size());
  const float f2 = Frequency(high, kFrameSamples, high.size());
  EXPECT_NEAR(f1, 441.0f, 10.0f);
  EXPECT_NEAR(f2 / f1, 2.0f, 0.05f);

  // An engine sweeping its pitch every frame: the wave bends, it never jumps (a click would).
  float steepest = 0.0f;
  for (int f = 0; f <= 30; ++f) {
    // The pitch falls evenly from 2 at f = 0 to 1 at f = 30.
    src.SetPitch(2.0f - f / 30.0f);
    const std::vector<float> heard = Play(1.0f / 60.0f);
    for (size_t i = 1; i < heard.size(); ++i)
      steepest = std::max(steepest, std::abs(heard[i] - heard[i - 1]));
  }
  const float amplitude = Peak(high, 0, high.size());
  // A sine's steepest step between samples is 2 pi * frequency * amplitude / rate. It is taken at
  // 882 Hz, the highest pitch of the sweep; at amplitude 0.5 that is about 0.063, and the check
  // allows a fifth more.
  const float steepestSine = 2.0f * std::numbers::pi_v<float> * 882.0f * amplitude / kRate;
  EXPECT_LT(steepest, 1.2f * steepestSine);
}

TEST_F(AudioSourceTest, VolumeListenerGainAndPitchZeroScaleWhatIsHeard) {
  ASSERT_TRUE(audio::Device::OpenLoopback(kRate));
  AudioSource& src = Source("sound/tone.ogg", true);
  Engine::Get().Frame(1.0 / 60.0);
  src.Play();
  const std::vector<float> full = Play(0.25f);
  const float reference = Rms(full, kFrameSamples, full.size());
  ASSERT_GT(reference, 0.1f);

  // The share is the loudness expected against the reference. Volume and listener gain multiply,
  // so 0.5 and 0.5 leave 0.25, while pitch 0 leaves silence.
  struct Case {
    float volume, listener, pitch, share;
  };
  for (const Case c : {Case{0.5f, 1.0f, 1.0f, 0.5f}, Case{1.0f, 0.5f, 1.0f, 0.5f},
                       Case{0.5f, 0.5f, 1.0f, 0.25f}, Case{1.0f, 1.0f, 0.0f, 0.0f}}) {
    src.SetVolume(c.volume);
    // This gain belongs to the device, not to the source. The last case sets it back to 1.
    audio::Device::SetListenerGain(c.listener);
    src.SetPitch(c.pitch);
    Play(0.1f);  // let the mixer's gain ramp settle
    const std::vector<float> heard = Play(0.25f);
    EXPECT_NEAR(Rms(heard, 0, heard.size()) / reference, c.share, 0.03f)
        << "volume " << c.volume << " listener " << c.listener << " pitch " << c.pitch;
  }
  EXPECT_TRUE(src.IsPlaying());  // a pitch of 0 holds the sound, it does not end it
}

TEST_F(AudioSourceTest, DisabledSourcePlaysNothingAndStartsAgainWhenEnabled) {
  ASSERT_TRUE(audio::Device::OpenLoopback(kRate));
  AudioSource& src = Source("sound/tone.ogg", true);
  // Set before the source's first frame, since it is read when the source starts.
  src.playOnStart = true;
  Play(0.1f);
  ASSERT_TRUE(src.IsPlaying());

  src.SetEnabled(false);
  EXPECT_FALSE(src.IsPlaying());
  // Requests made while disabled are dropped, for the main sound and for one-shots alike.
  src.Play();
  src.PlayOneShot(src.clip);
  std::vector<float> heard = Play(0.25f);
  EXPECT_FALSE(src.IsPlaying());
  EXPECT_EQ(src.OneShotsPlaying(), 0);
  EXPECT_LT(Peak(heard, 0, heard.size()), 1e-4f);

  // No Play call follows: with playOnStart still set, enabling is enough to bring the sound back.
  src.SetEnabled(true);
  heard = Play(0.25f);
  EXPECT_TRUE(src.IsPlaying());
  EXPECT_GT(Rms(heard, kFrameSamples, heard.size()), 0.1f);

  src.object().SetActive(false);  // an inactive object is as mute as a disabled source
  EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapOnAFewVoicesAndStopFreesThem) {
  ASSERT_TRUE(audio::Device::OpenLoopback(kRate));
  AudioSource& src = Source("sound/tone.ogg", false);
  Engine::Get().Frame(1.0 / 60.0);
  src.PlayOneShot(src.clip);
  const std::vector<float> one = Play(0.1f);
  src.Stop();
  // Two more are asked for than there are voices, and the count stays at the limit.
  for (int i = 0; i < AudioSource::kOneShotVoices + 2; ++i) src.PlayOneShot(src.clip, 0.5f);
  EXPECT_EQ(src.OneShotsPlaying(), AudioSource::kOneShotVoices);
  // IsPlaying speaks for the source's main sound only; running one-shots do not make it true.
  EXPECT_FALSE(src.IsPlaying());
  const std::vector<float> many = Play(0.1f);
  // Four in phase at half volume are twice as loud as one at full.
  EXPECT_NEAR(Rms(many, kFrameSamples, many.size()) / Rms(one, kFrameSamples, one.size()), 2.0f,
              0.1f);
  src.Stop();
  EXPECT_EQ(src.OneShotsPlaying(), 0);
  Play(0.05f);
  src.PlayOneShot(src.clip);
  Play(0.5f);  // a one-shot ends with its clip and gives its voice back
  EXPECT_EQ(src.OneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, StreamedMusicLoopsWithoutAGap) {
  // Longer than what is decoded whole; 400 Hz at 8 kHz is 20 samples a period.
  WriteTone(dir_ / "sound/music.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 8000, 400.0f,
            AudioClip::kStreamLongerThan + 1.0f);
  ASSERT_TRUE(audio::Device::OpenLoopback(kRate));
  AudioSource& src = Source("sound/music.ogg", true);
  // Without this check a clip decoded whole would pass too, and the test would say nothing about
  // streaming.
  ASSERT_TRUE(src.clip->Streamed());
  Engine::Get().Frame(1.0 / 60.0);
  src.Play();
  const float length = src.clip->Length();
  // The extra 1.5 s carries playback past the end of the file and beyond the half second measured
  // after the wrap.
  const std::vector<float> heard = Play(length + 1.5f);
  EXPECT_TRUE(src.IsPlaying());
  // No 10 ms stretch around the wrap falls quiet.
  const size_t block = kRate / 100;
  // Counted in output samples, so the length is multiplied by the device's rate and not by the
  // file's 8 kHz.
  const size_t wrap = size_t(length * kRate);
  float quietest = 1.0f;
  for (size_t at = wrap - kRate / 2; at + block < wrap + kRate / 2; at += block)
    quietest = std::min(quietest, Rms(heard, at, at + block));
  // Each 10 ms block holds four periods of 400 Hz, so its RMS stays near 0.35 while the tone runs,
  // and a gap would pull it down.
  EXPECT_GT(quietest, 0.2f);
  EXPECT_NEAR(Frequency(heard, wrap - kRate / 2, wrap + kRate / 2), 400.0f, 8.0f);
}

TEST_F(AudioSourceTest, WithoutADeviceEverythingWorksSilently) {
  WriteTone(dir_ / "sound/music.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 8000, 400.0f,
            AudioClip::kStreamLongerThan + 1.0f);
  // Opening an unknown output fails but leaves the audio layer in its silent state, where sources
  // still accept calls and keep count of what plays.
  EXPECT_FALSE(audio::Device::Open("no such output"));
  EXPECT_TRUE(audio::Device::Silent());
  EXPECT_FALSE(audio::Device::RenderLoopback(nullptr, 10));

  AudioSource& effect = Source("sound/tone.ogg", false);
  AudioSource& music = Source("sound/music.ogg", true);
  music.playOnStart = true;
  Engine::Get().Frame(1.0 / 60.0);
  effect.Play();
  effect.SetVolume(0.3f);
  effect.SetPitch(1.5f);
  effect.PlayOneShot(effect.clip);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_EQ(effect.OneShotsPlaying(), 1);
  EXPECT_FLOAT_EQ(effect.Volume(), 0.3f);

  // Nothing is rendered here, so engine time alone has to end the sounds. At pitch 1.5 the quarter
  // second clip takes about 0.17 s, and these frames cover 0.5 s.
  for (int f = 0; f < 30; ++f) Engine::Get().Frame(1.0 / 60.0);
  EXPECT_FALSE(effect.IsPlaying());  // a quarter second clip, played half as fast again
  EXPECT_EQ(effect.OneShotsPlaying(), 0);
  EXPECT_TRUE(music.IsPlaying());
  music.SetEnabled(false);
  EXPECT_FALSE(music.IsPlaying());
  // Destruction takes effect at the end of a frame, hence the one run after it.
  S().Destroy(music.object());
  Engine::Get().Frame(1.0 / 60.0);
}

TEST_F(AudioSourceTest, MissingOrUnreadableFileGivesNoClip) {
  fs::create_directories(dir_ / "sound");
  std::FILE* junk = std::fopen((dir_ / "sound/junk.ogg").c_str(), "w");
  std::fputs("not a sound", junk);
  std::fclose(junk);
  EXPECT_EQ(AudioClip::Load("sound/absent.ogg"), nullptr);
  EXPECT_EQ(AudioClip::Load("sound/junk.ogg"), nullptr);
  auto a = AudioClip::Load("sound/tone.ogg");
  ASSERT_NE(a, nullptr);
  // A second load of the same path returns the very same clip from the cache, not an equal copy.
  EXPECT_EQ(a, AudioClip::Load("sound/tone.ogg"));
  EXPECT_NEAR(a->Length(), 0.25f, 0.01f);
  EXPECT_FALSE(a->Streamed());
}

}  // namespace
