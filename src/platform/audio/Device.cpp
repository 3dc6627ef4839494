/*
 * Owns the OpenAL device and context and the pool of voices that sources borrow. Open and
 * OpenLoopback build the context through MakeCurrent; AcquireVoice then creates voices as they are
 * needed, and ReleaseVoice keeps them for reuse until Close deletes them. Everything works on one
 * shared State, whose generation rises with each open and close so that holders of voice or buffer
 * ids can tell that theirs are gone. A null context means silence, while the opened flag only
 * records that an attempt was made.
 */
#include "platform/audio/Device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/Backend.h"
#include "platform/services/Log.h"

namespace engine::audio {
namespace {

constexpr int kMaxVoices = 48;  // well under the mixer's own limit, enough for a car and a menu

struct State {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool opened = false;  // Open was tried; a failure leaves the game silent
  bool loopback = false;
  bool silentLogged = false;
  int sampleRate = 0;
  float listenerGain = 1.0f;
  // Starts at 1, so the 0 that clips and voices begin with never matches a real output.
  uint64_t generation = 1;
  // Includes the voices in use as well as those listed in `free`, so its size is what kMaxVoices
  // limits.
  std::vector<ALuint> voices;  // every voice made on this device
  std::vector<ALuint> free;
  LPALCRENDERSAMPLESSOFT render = nullptr;
};

State& S() {
  static State state;
  return state;
}

// Close does not reset the flag, so reopening without a device stays quiet in the log.
void LogSilentOnce(const std::string& why) {
  if (S().silentLogged) return;
  S().silentLogged = true;
  log::Info("no sound device ({}): the game runs silent", why);
}

// Takes over the device: on failure it is already closed here, and the caller must not close it
// again.
bool MakeCurrent(ALCdevice* device, const ALCint* attributes) {
  State& s = S();
  s.context = alcCreateContext(device, attributes);
  if (!s.context || !alcMakeContextCurrent(s.context)) {
    if (s.context) alcDestroyContext(s.context);
    s.context = nullptr;
    alcCloseDevice(device);
    return false;
  }
  s.device = device;
  ALCint rate = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  s.sampleRate = rate;
  // Gain belongs to the context, so a value set while no output was open takes effect here.
  alListenerf(AL_GAIN, s.listenerGain);
  alDistanceModel(AL_NONE);  // a side-view game: every sound is heard at its own volume
  return true;
}

}  // namespace

bool Device::Open(std::string_view deviceName) {
  State& s = S();
  // After a failed attempt this keeps returning false without trying the device again, until Close
  // resets the flag.
  if (s.opened) return s.context != nullptr;
  s.opened = true;
  ++s.generation;
  const std::string name(deviceName);
  ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (!device) {
    LogSilentOnce(name.empty() ? "the default output cannot be opened"
                               : name + " cannot be opened");
    return false;
  }
  if (!MakeCurrent(device, nullptr)) {
    LogSilentOnce("the output refused a mixing context");
    return false;
  }
  const ALCchar* used = alcGetString(device, ALC_DEVICE_SPECIFIER);
  log::Info("sound device: {} at {} Hz", used ? used : "default", s.sampleRate);
  return true;
}

bool Device::OpenLoopback(int sampleRate) {
  // Open would keep an existing output; closing first lets the loopback device replace it.
  Close();
  State& s = S();
  s.opened = true;
  ++s.generation;
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    LogSilentOnce("no loopback rendering");
    return false;
  }
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  s.render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !supported || !s.render) return false;
  ALCdevice* device = open(nullptr);
  if (!device) return false;
  if (!supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    alcCloseDevice(device);
    return false;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               0};
  if (!MakeCurrent(device, attributes)) return false;
  s.loopback = true;
  return true;
}

bool Device::RenderLoopback(float* out, int frames) {
  State& s = S();
  if (!s.loopback || !s.device || frames <= 0) return false;
  s.render(s.device, out, frames);
  return true;
}

void Device::Close() {
  State& s = S();
  // The order matters: voices can be stopped and deleted only while their context is current, and
  // the context has to go before its device.
  if (s.context) {
    for (ALuint v : s.voices) alSourceStop(v);
    alDeleteSources(static_cast<ALsizei>(s.voices.size()), s.voices.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
  }
  if (s.device) alcCloseDevice(s.device);
  s.voices.clear();
  s.free.clear();
  s.device = nullptr;
  s.context = nullptr;
  s.loopback = false;
  s.opened = false;
  s.sampleRate = 0;
  ++s.generation;
}

bool Device::IsOpen() { return S().opened; }
// Also true before the first Open and after Close, not just when a device is missing.
bool Device::Silent() { return S().context == nullptr; }
int Device::SampleRate() { return S().sampleRate; }

void Device::SetListenerGain(float gain) {
  S().listenerGain = std::clamp(gain, 0.0f, 1.0f);
  if (S().context) alListenerf(AL_GAIN, S().listenerGain);
}

float Device::ListenerGain() { return S().listenerGain; }

namespace backend {

uint64_t Generation() { return S().generation; }

// Released voices are reused before new ones are made. With 48 made and none free the result is 0,
// and the source then only keeps time.
unsigned AcquireVoice() {
  State& s = S();
  if (!s.context) return 0;
  ALuint voice = 0;
  if (!s.free.empty()) {
    voice = s.free.back();
    s.free.pop_back();
  } else if (static_cast<int>(s.voices.size()) < kMaxVoices) {
    alGetError();
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR) return 0;
    s.voices.push_back(voice);
  } else {
    return 0;
  }
  // A reused voice still carries its last player's looping, pitch and gain, so they are all set
  // back here.
  alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(voice, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcei(voice, AL_LOOPING, AL_FALSE);
  alSourcef(voice, AL_PITCH, 1.0f);
  alSourcef(voice, AL_GAIN, 1.0f);
  return voice;
}

// The id must be of the current generation; AudioSource checks that before calling, since a new
// device may hand out the same numbers.
void ReleaseVoice(unsigned voice) {
  State& s = S();
  if (!voice || !s.context) return;
  // OpenAL refuses to change the buffer of a playing source, so the stop comes first.
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, 0);  // also empties a stream's queue
  // The search keeps a voice released twice from entering the pool twice and being given to two
  // sources.
  if (std::find(s.free.begin(), s.free.end(), voice) == s.free.end()) s.free.push_back(voice);
}

}  // namespace backend
}  // namespace engine::audio
