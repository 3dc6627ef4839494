/*
 * Decodes each named music file with libsndfile and checks its size, length, peak, loudness and
 * the join between its end and its start. Read turns a file into interleaved floats, and the one
 * test walks the list, gathering one RMS level per piece. The levels are compared only after that
 * loop, because evenness belongs to the whole set.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const char* const kPieces[] = {"menu",     "race",     "story", "mission1",
                               "mission2", "mission3", "finale"};

struct Decoded {
  int rate = 0, channels = 0;
  std::vector<float> samples;  // interleaved
  size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

Decoded Read(const std::string& path) {
  Decoded d;
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  EXPECT_NE(f, nullptr) << path << ": " << sf_strerror(nullptr);
  if (!f) return d;
  d.rate = info.samplerate;
  d.channels = info.channels;
  // The buffer is sized by the header's frame count, then cut to the frames really decoded, so a
  // short read leaves no trailing zeros to skew the level or the seam.
  d.samples.resize(static_cast<size_t>(info.frames) * info.channels);
  const sf_count_t got = sf_readf_float(f, d.samples.data(), info.frames);
  d.samples.resize(static_cast<size_t>(got) * info.channels);
  sf_close(f);
  return d;
}

// The floor keeps log10 away from zero: pure silence reads -240 dB instead of minus infinity.
double Db(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-12)); }

// Every piece of music loops for at least 45 s, fits a phone's download, never clips, sits at
// the same level as the others, and its last sample runs into its first like any other step.
TEST(MusicFiles, EveryPieceIsALongEvenSeamlessLoop) {
  std::vector<double> levels;
  for (const char* name : kPieces) {
    SCOPED_TRACE(name);
    const std::string path = std::string(TR_SOURCE_DIR) + "/assets/music/" + name + ".ogg";
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_LT(std::filesystem::file_size(path), 1024u * 1024u);
    const Decoded d = Read(path);
    ASSERT_GT(d.Frames(), 0u);
    EXPECT_GE(double(d.Frames()) / d.rate, 45.0);

    double sum = 0;
    float peak = 0;
    for (float v : d.samples) {
      sum += double(v) * v;
      peak = std::max(peak, std::abs(v));
    }
    EXPECT_LT(Db(peak), -1.0);
    levels.push_back(Db(std::sqrt(sum / d.samples.size())));

    for (int c = 0; c < d.channels; ++c) {
      SCOPED_TRACE(c);
      std::vector<float> steps;
      const size_t n = d.Frames();
      for (size_t i = 1; i < n; ++i)
        steps.push_back(
            std::abs(d.samples[i * d.channels + c] - d.samples[(i - 1) * d.channels + c]));
      // Partial sorting is enough to find one rank: of 1,000 steps, the one at index 990 lands in
      // its sorted place.
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
      const float usual = steps[steps.size() * 99 / 100];  // 99 in 100 steps are smaller
      const float seam = std::abs(d.samples[c] - d.samples[(n - 1) * d.channels + c]);
      EXPECT_LE(seam, usual);
    }
  }
  const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_LT(*loudest - *quietest, 1.5);
  EXPECT_GT(*quietest, -24.0);
  EXPECT_LT(*loudest, -16.0);
}

}  // namespace
