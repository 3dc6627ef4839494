#include "platform/audio/AudioSource.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>

#include "platform/audio/Backend.h"
#include "platform/audio/Device.h"
#include "platform/scene/Time.h"
#include "platform/services/Log.h"

namespace engine {
namespace audio {

/// Music read from its file while it plays: a short queue of buffers, refilled once a frame.
/// A loop reads on from the start of the file into the same buffer, so there is no gap.
class Stream {
 public:
  static constexpr int kBuffers = 4;
  static constexpr int kFrames = 8192;  ///< per buffer: about 0.19 s at 44.1 kHz

  ~Stream() {
    if (file_) sf_close(file_);
    if (made_ && generation_ == backend::Generation() && !Device::Silent())
      alDeleteBuffers(kBuffers, buffers_);
  }

  bool Open(const AudioClip& clip, bool loop) {
    SF_INFO info{};
    file_ = sf_open(clip.FilePath().c_str(), SFM_READ, &info);
    if (!file_) {
      log::Error("{}: cannot be read as sound: {}", clip.FilePath(), sf_strerror(nullptr));
      return false;
    }
    channels_ = info.channels;
    rate_ = info.samplerate;
    loop_ = loop;
    scratch_.resize(static_cast<size_t>(kFrames) * channels_);
    alGetError();
    alGenBuffers(kBuffers, buffers_);
    if (alGetError() != AL_NO_ERROR) return false;
    made_ = true;
    generation_ = backend::Generation();
    return true;
  }

  /// Queues the first buffers on the voice; false when the file holds no sound.
  bool Start(unsigned voice) {
    for (ALuint b : buffers_)
      if (!ended_ && Fill(b) > 0) alSourceQueueBuffers(voice, 1, &b);
    ALint queued = 0;
    alGetSourcei(voice, AL_BUFFERS_QUEUED, &queued);
    return queued > 0;
  }

  /// Refills what has been played; false once the last of a non-looping stream has played.
  bool Pump(unsigned voice) {
    ALint processed = 0;
    alGetSourcei(voice, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
      ALuint b = 0;
      alSourceUnqueueBuffers(voice, 1, &b);
      if (!ended_ && Fill(b) > 0) alSourceQueueBuffers(voice, 1, &b);
    }
    ALint queued = 0, state = 0;
    alGetSourcei(voice, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    if (queued == 0) return false;
    // A frame longer than the whole queue lets the voice run dry; pick up where it stopped.
    if (state != AL_PLAYING) alSourcePlay(voice);
    return true;
  }

 private:
  int Fill(ALuint buffer) {
    sf_count_t filled = 0;
    while (filled < kFrames) {
      const sf_count_t got =
          sf_readf_short(file_, scratch_.data() + filled * channels_, kFrames - filled);
      filled += got;
      if (got > 0) continue;
      if (!loop_ || sf_seek(file_, 0, SEEK_SET) < 0 || wrappedEmpty_) {
        ended_ = true;
        break;
      }
      wrappedEmpty_ = filled == 0;  // an empty file must not spin here
    }
    if (filled > 0) wrappedEmpty_ = false;
    if (filled == 0) return 0;
    alBufferData(buffer, channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, scratch_.data(),
                 static_cast<ALsizei>(filled * channels_ * sizeof(int16_t)), rate_);
    return static_cast<int>(filled);
  }

  SNDFILE* file_ = nullptr;
  int channels_ = 1;
  int rate_ = 0;
  bool loop_ = false;
  bool ended_ = false;
  bool wrappedEmpty_ = false;
  bool made_ = false;
  uint64_t generation_ = 0;
  ALuint buffers_[kBuffers] = {};
  std::vector<int16_t> scratch_;
};

}  // namespace audio

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
  Free(main_);
  for (Voice& v : shots_) Free(v);
}

void AudioSource::OnCreate() { scene().System<AudioSystem>().Add(*this); }

void AudioSource::OnStart() {
  started_ = true;
  if (playOnStart) Play();
}

void AudioSource::OnEnable() {
  if (started_ && playOnStart) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

namespace {
std::function<void(const std::string&)>& PlayListener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}
}  // namespace

void AudioSource::SetPlayListener(std::function<void(const std::string& clipName)> listener) {
  PlayListener() = std::move(listener);
}

void AudioSource::Play() {
  if (!IsLive() || !clip) return;
  if (PlayListener()) PlayListener()(clip->Name());
  Start(main_, clip, 1.0f, loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
  if (!IsLive() || !shot) return;
  if (PlayListener()) PlayListener()(shot->Name());
  Voice* pick = nullptr;
  for (Voice& v : shots_) {
    Advance(v, 0.0f);  // a voice that has just finished is free now
    if (!v.active) {
      pick = &v;
      break;
    }
    if (!pick || v.startedAt < pick->startedAt) pick = &v;
  }
  Start(*pick, std::move(shot), std::clamp(volumeScale, 0.0f, 1.0f), false);
}

void AudioSource::Stop() {
  Free(main_);
  for (Voice& v : shots_) Free(v);
}

bool AudioSource::IsPlaying() const { return VoiceLive(main_); }

int AudioSource::OneShotsPlaying() const {
  return static_cast<int>(
      std::count_if(shots_.begin(), shots_.end(), [this](const Voice& v) { return VoiceLive(v); }));
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Apply(main_);
  for (Voice& v : shots_) Apply(v);
}

void AudioSource::SetPitch(float pitch) {
  // The mixer resamples from where it is, so a new rate joins the old wave without a click;
  // the engine's pitch may change every step.
  pitch_ = std::max(pitch, 0.0f);
  Apply(main_);
  for (Voice& v : shots_) Apply(v);
}

void AudioSource::Update(float realSeconds) {
  Advance(main_, realSeconds);
  for (Voice& v : shots_) Advance(v, realSeconds);
}

bool AudioSource::Start(Voice& v, std::shared_ptr<AudioClip> c, float gain, bool looping) {
  Free(v);
  if (!audio::Device::IsOpen()) audio::Device::Open();
  v.clip = std::move(c);
  v.gain = gain;
  v.looping = looping;
  v.active = true;
  v.startedAt = ++starts_;
  v.generation = audio::backend::Generation();
  v.silentLeft = v.clip->Length();
  v.id = audio::backend::AcquireVoice();
  if (!v.id) return true;  // silent, or every voice busy: keep time only

  bool ready = false;
  if (v.clip->Streamed()) {
    v.stream = std::make_unique<audio::Stream>();
    ready = v.stream->Open(*v.clip, looping) && v.stream->Start(v.id);
  } else if (const unsigned buffer = v.clip->Buffer()) {
    alSourcei(v.id, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(v.id, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    ready = true;
  }
  if (!ready) {
    Free(v);
    return false;
  }
  Apply(v);
  alSourcePlay(v.id);
  return true;
}

void AudioSource::Free(Voice& v) {
  if (v.id && v.generation == audio::backend::Generation()) audio::backend::ReleaseVoice(v.id);
  v.stream.reset();  // after the voice has let go of its buffers
  v.clip.reset();
  v.id = 0;
  v.active = false;
}

void AudioSource::Apply(Voice& v) const {
  if (!v.active || !v.id || v.generation != audio::backend::Generation()) return;
  // A pitch of 0 holds the sound where it is; a held sample would hum, so it is muted.
  alSourcef(v.id, AL_GAIN, pitch_ > 0.0f ? volume_ * v.gain : 0.0f);
  alSourcef(v.id, AL_PITCH, pitch_);
}

void AudioSource::Advance(Voice& v, float realSeconds) {
  if (!v.active) return;
  if (v.generation != audio::backend::Generation()) {
    v.id = 0;  // its device was closed and took the voice with it
    Free(v);
    return;
  }
  if (!v.id) {
    v.silentLeft -= static_cast<double>(realSeconds) * pitch_;
    if (!v.looping && v.silentLeft <= 0.0) Free(v);
    return;
  }
  if (v.stream) {
    if (!v.stream->Pump(v.id)) Free(v);
    return;
  }
  ALint state = 0;
  alGetSourcei(v.id, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED) Free(v);
}

bool AudioSource::VoiceLive(const Voice& v) const {
  if (!v.active || v.generation != audio::backend::Generation()) return false;
  if (!v.id || v.stream) return true;
  ALint state = 0;
  alGetSourcei(v.id, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_INITIAL;
}

void AudioSystem::Add(AudioSource& source) { sources_.emplace_back(source); }

void AudioSystem::LateFrame() {
  std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
  for (size_t i = 0; i < sources_.size(); ++i) {
    Handle<AudioSource> h = sources_[i];  // a source woken meanwhile joins the list
    if (h) h->Update(Time::unscaledDelta);
  }
}

}  // namespace engine
