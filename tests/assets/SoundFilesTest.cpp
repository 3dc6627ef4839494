#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<float> Mono(const std::filesystem::path& path, int& rate) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  EXPECT_NE(f, nullptr) << path << ": " << sf_strerror(nullptr);
  if (!f) return {};
  std::vector<float> frames(static_cast<size_t>(info.frames) * info.channels);
  const sf_count_t got = sf_readf_float(f, frames.data(), info.frames);
  sf_close(f);
  rate = info.samplerate;
  std::vector<float> mono(static_cast<size_t>(got));
  for (size_t i = 0; i < mono.size(); ++i) {
    for (int c = 0; c < info.channels; ++c) mono[i] += frames[i * info.channels + c];
    mono[i] /= static_cast<float>(info.channels);
  }
  return mono;
}

double Db(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

struct Level {
  double peak = 0;     // dBFS
  double average = 0;  // RMS of the whole file, dBFS
  double loudest = 0;  // RMS of its loudest 100 ms, dBFS: how loud a short effect is heard
  double seconds = 0;
  double pulse = 0;      // the beat of its loudness, a second: an engine's firing rate
  double crossings = 0;  // zero crossings a second: how bright it sounds
};

// The rate at which the sound's loudness beats, between 20 and 100 a second: the envelope,
// taken over 2 ms steps, laid on itself; the shortest lag that matches nearly as well as the
// best one is the beat (a longer one is a multiple of it).
double Pulse(const std::vector<float>& s, int rate) {
  const size_t step = static_cast<size_t>(rate / 500);
  std::vector<double> env;
  for (size_t i = 0; i + step <= s.size(); i += step) {
    double e = 0;
    for (size_t j = i; j < i + step; ++j) e += std::abs(s[j]);
    env.push_back(e / step);
  }
  double mean = 0;
  for (double e : env) mean += e;
  mean /= std::max<size_t>(env.size(), 1);
  for (double& e : env) e -= mean;
  const size_t shortest = 500 / 100, longest = 500 / 20;
  if (env.size() < 2 * longest) return 0;
  std::vector<double> match(longest + 1, 0.0);
  double best = 0;
  for (size_t lag = shortest; lag <= longest; ++lag) {
    for (size_t i = 0; i + lag < env.size(); ++i) match[lag] += env[i] * env[i + lag];
    best = std::max(best, match[lag]);
  }
  for (size_t lag = shortest; lag <= longest; ++lag)
    if (match[lag] >= 0.9 * best) return 500.0 / lag;
  return 0;
}

Level Measure(const std::vector<float>& s, int rate) {
  Level l;
  l.seconds = double(s.size()) / rate;
  double sum = 0, peak = 0;
  for (float v : s) {
    sum += double(v) * v;
    peak = std::max(peak, double(std::abs(v)));
  }
  l.peak = Db(peak);
  l.average = Db(std::sqrt(sum / std::max<size_t>(s.size(), 1)));
  const size_t window = std::min<size_t>(rate / 10, s.size()), hop = rate / 100;
  double best = 0;
  for (size_t start = 0; start + window <= s.size(); start += hop) {
    double w = 0;
    for (size_t i = start; i < start + window; ++i) w += double(s[i]) * s[i];
    best = std::max(best, w / window);
  }
  l.loudest = Db(std::sqrt(best));
  l.pulse = Pulse(s, rate);
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += (s[i] >= 0) != (s[i - 1] >= 0);
  l.crossings = n / std::max(l.seconds, 1e-9);
  return l;
}

// Every effect, engine loop and piece of music: measured and listed, none clips, the effects
// stand near one loudness with each other, the engine loops at one level under them and the
// music at one level of its own.
TEST(SoundFiles, NothingClipsAndEachKindOfSoundIsEvenlyLoud) {
  const std::filesystem::path root = std::string(TR_SOURCE_DIR) + "/assets";
  std::map<std::string, Level> effects, engines, music;
  for (const char* folder : {"sound", "music"})
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      if (entry.path().extension() != ".ogg") continue;
      int rate = 0;
      const std::vector<float> s = Mono(entry.path(), rate);
      ASSERT_FALSE(s.empty()) << entry.path();
      const std::string name = std::string(folder) + "/" + entry.path().stem().string();
      const Level l = Measure(s, rate);
      if (std::string(folder) == "music")
        music[name] = l;
      else if (name.starts_with("sound/engine_"))
        engines[name] = l;
      else
        effects[name] = l;
    }
  ASSERT_GE(effects.size(), 10u);
  ASSERT_EQ(engines.size(), 4u);  // car, bike, truck, tank
  ASSERT_EQ(music.size(), 7u);

  std::printf("%-22s %8s %9s %12s %8s %9s %10s\n", "file", "peak dB", "RMS dB", "loudest dB",
              "seconds", "pulse /s", "crossings");
  // The beat is an engine's firing; other sounds have none worth listing.
  for (const auto* kind : {&effects, &engines, &music})
    for (const auto& [name, l] : *kind)
      std::printf("%-22s %8.1f %9.1f %12.1f %8.2f %9s %10.0f\n", name.c_str(), l.peak, l.average,
                  l.loudest, l.seconds,
                  kind == &engines ? std::to_string(std::lround(l.pulse)).c_str() : "-",
                  l.crossings);

  auto spread = [](const std::map<std::string, Level>& kind, double Level::*measure) {
    double lo = 1e9, hi = -1e9;
    for (const auto& [name, l] : kind) {
      lo = std::min(lo, l.*measure);
      hi = std::max(hi, l.*measure);
    }
    return hi - lo;
  };
  for (const auto* kind : {&effects, &engines, &music})
    for (const auto& [name, l] : *kind) EXPECT_LT(l.peak, -1.0) << name;
  // The menu click sits under everything else by intent; the other effects stand together.
  const Level click = effects.at("sound/click");
  effects.erase("sound/click");
  EXPECT_LT(spread(effects, &Level::loudest), 4.0);
  double loudest = -1e9;
  for (const auto& [name, l] : effects) loudest = std::max(loudest, l.loudest);
  EXPECT_GT(loudest - click.loudest, 4.0);
  EXPECT_LT(loudest - click.loudest, 10.0);
  EXPECT_LT(spread(engines, &Level::average), 2.0);
  EXPECT_LT(spread(music, &Level::average), 1.5);
  // A bike, a car, a truck and a tank do not sound alike: any two engines beat at rates, or
  // sound as bright, at least 15% apart.
  auto apart = [](double x, double y) { return std::max(x, y) / std::max(std::min(x, y), 1.0); };
  for (const auto& [a, la] : engines)
    for (const auto& [b, lb] : engines)
      if (a < b) {
        EXPECT_GT(std::max(apart(la.pulse, lb.pulse), apart(la.crossings, lb.crossings)), 1.15)
            << a << " and " << b;
      }
  // The engines run under the effects, never over them.
  for (const auto& [engine, e] : engines)
    for (const auto& [effect, f] : effects) EXPECT_LT(e.average, f.loudest) << engine << effect;
}

}  // namespace
