#pragma once

#include <functional>
#include <string>

#include <array>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace audio {
class Stream;
}

/// A sound that an object plays: music, an engine loop, clicks. Sound runs on real time, so a
/// pause does not hold it. A disabled source, or one on an inactive object, plays nothing: the
/// game mutes music by disabling the music sources.
class AudioSource : public Component {
 public:
  /// Hears the name of every clip that starts playing (the test-driving tool lists them).
  static void SetPlayListener(std::function<void(const std::string& clipName)> listener);

  static constexpr int kOneShotVoices = 4;  ///< overlapping one-shots of one source

  AudioSource();
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnStart = false;  ///< plays when the source starts and each time it is enabled again

  /// Plays `clip` from its start, replacing what this source played with it.
  void Play();
  /// Plays another clip over whatever plays, on one of a few voices; the oldest gives way.
  void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1.0f);
  /// Stops the clip and the one-shots, and frees their voices.
  void Stop();
  /// The clip (not the one-shots) is playing.
  bool IsPlaying() const;
  int OneShotsPlaying() const;

  float Volume() const { return volume_; }
  void SetVolume(float volume);  ///< 0-1
  float Pitch() const { return pitch_; }
  /// Playback rate: 2 is an octave up and twice as fast. 0 holds the sound still and silent.
  void SetPitch(float pitch);

  /// Refills streams and notices voices that have finished; the scene's audio system calls it
  /// once a frame.
  void Update(float realSeconds);

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Voice {
    unsigned id = 0;  // 0: a silent voice that only keeps time
    uint64_t generation = 0;
    std::shared_ptr<AudioClip> clip;
    std::unique_ptr<audio::Stream> stream;
    float gain = 1.0f;
    bool looping = false;
    bool active = false;
    double silentLeft = 0.0;  // seconds of clip left, kept while silent
    uint64_t startedAt = 0;   // to find the oldest one-shot
  };

  bool Start(Voice& v, std::shared_ptr<AudioClip> c, float gain, bool looping);
  void Free(Voice& v);
  void Apply(Voice& v) const;
  void Advance(Voice& v, float realSeconds);
  bool VoiceLive(const Voice& v) const;

  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool started_ = false;
  uint64_t starts_ = 0;
  Voice main_;
  std::array<Voice, kOneShotVoices> shots_;
};

/// Advances every audio source of the scene at the end of the frame.
class AudioSystem : public SceneSystem {
 public:
  void Add(AudioSource& source);
  void LateFrame() override;
  int Order() const override { return 100; }

 private:
  std::vector<Handle<AudioSource>> sources_;
};

}  // namespace engine
