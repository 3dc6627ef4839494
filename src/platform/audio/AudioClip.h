#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A sound file of the data folder (Ogg Vorbis, or any format the decoder reads). Short
/// effects are decoded whole once; long music is streamed from the file while it plays.
class AudioClip {
 public:
  static constexpr float kStreamLongerThan = 8.0f;  ///< seconds; longer clips are streamed

  /// The clip at a path relative to the data folder, "sound/click.ogg", loaded on first use
  /// and shared afterwards. Null, with the file named in the log, when it cannot be read.
  static std::shared_ptr<AudioClip> Load(std::string_view relative);
  static void ClearCache();

  AudioClip() = default;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip();

  const std::string& Name() const { return name_; }  ///< the relative path it was loaded by
  const std::string& FilePath() const { return path_; }
  float Length() const { return rate_ > 0 ? static_cast<float>(frames_) / rate_ : 0.0f; }
  int64_t Frames() const { return frames_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return rate_; }
  bool Streamed() const { return streamed_; }

  /// The decoded sound on the current output, made on first use there; 0 for a streamed clip
  /// or when silent.
  unsigned Buffer();

 private:
  std::string name_;
  std::string path_;
  int64_t frames_ = 0;
  int channels_ = 0;
  int rate_ = 0;
  bool streamed_ = false;
  std::vector<int16_t> samples_;  // interleaved, whole clips only
  unsigned buffer_ = 0;
  uint64_t bufferGeneration_ = 0;
};

}  // namespace engine
