/*
 * Turns sound files into shared clips and, on demand, into OpenAL buffers. Load reads the header
 * through libsndfile, decodes short sounds to 16-bit samples and leaves long ones for the player
 * to read from the file. Buffer uploads the kept samples when a voice first needs them, and again
 * after the output has changed.
 */
#include "platform/audio/AudioClip.h"

#include <AL/al.h>
#include <sndfile.h>

#include <map>

#include "platform/audio/Backend.h"
#include "platform/audio/Device.h"
#include "platform/services/Assets.h"
#include "platform/services/Log.h"

namespace engine {
namespace {
// The transparent comparator lets Load search by string_view without building a string.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view relative) {
  auto& cache = Cache();
  if (auto it = cache.find(relative); it != cache.end()) return it->second;

  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::string(relative);
  clip->path_ = Assets::Path(relative);
  SF_INFO info{};
  SNDFILE* file = sf_open(clip->path_.c_str(), SFM_READ, &info);
  // A failed load is not cached, so the next request tries the file again.
  if (!file) {
    log::Error("{}: cannot be read as sound: {}", clip->path_, sf_strerror(nullptr));
    return nullptr;
  }
  if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
    log::Error("{}: {} channels at {} Hz; sounds are mono or stereo", clip->path_, info.channels,
               info.samplerate);
    sf_close(file);
    return nullptr;
  }
  clip->frames_ = info.frames;
  clip->channels_ = info.channels;
  clip->rate_ = info.samplerate;
  // At 44.1 kHz, 352800 frames last exactly 8 s and are still decoded whole; a longer clip is
  // streamed.
  clip->streamed_ = clip->Length() > kStreamLongerThan;
  if (!clip->streamed_) {
    clip->samples_.resize(static_cast<size_t>(info.frames) * info.channels);
    const sf_count_t got = sf_readf_short(file, clip->samples_.data(), info.frames);
    // The decoder may deliver fewer frames than the header promised, so samples and length shrink
    // to what arrived.
    clip->samples_.resize(static_cast<size_t>(got) * info.channels);
    clip->frames_ = got;
  }
  sf_close(file);
  cache.emplace(clip->name_, clip);
  return clip;
}

// Clips still held elsewhere live on, but a later Load of the same path makes a new object.
void AudioClip::ClearCache() { Cache().clear(); }

AudioClip::~AudioClip() {
  // Voices hold their clip, so no voice still plays this buffer.
  if (buffer_ && bufferGeneration_ == audio::backend::Generation() && !audio::Device::Silent())
    alDeleteBuffers(1, &buffer_);
}

unsigned AudioClip::Buffer() {
  if (streamed_ || audio::Device::Silent() || samples_.empty()) return 0;
  const uint64_t generation = audio::backend::Generation();
  if (buffer_ && bufferGeneration_ == generation) return buffer_;
  // A buffer of a device that was closed went with it.
  ALuint id = 0;
  // Clears any older error, so that the check below concerns only alGenBuffers.
  alGetError();
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) return 0;
  alBufferData(id, channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples_.data(),
               static_cast<ALsizei>(samples_.size() * sizeof(int16_t)), rate_);
  buffer_ = id;
  bufferGeneration_ = generation;
  return buffer_;
}

}  // namespace engine
