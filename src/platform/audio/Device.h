#pragma once

#include <string_view>

namespace engine::audio {

/// The one sound output of the game. Without a sound device the game runs silent: sources
/// still play, stop and report their state, only nothing is heard.
class Device {
 public:
  /// Opens the named output, or the system's default one; does nothing once a device is open.
  /// Returns false, and leaves the game silent, when no device can be opened.
  static bool Open(std::string_view deviceName = {});
  /// Replaces the output with one that renders only when asked, so that a test can hear what
  /// the game plays. Stereo float samples at `sampleRate`. False when the library lacks it.
  static bool OpenLoopback(int sampleRate);
  /// Renders `frames` stereo frames (2 × frames floats) into `out`; false when the output is
  /// not a loopback one.
  static bool RenderLoopback(float* out, int frames);
  /// Stops every voice and closes the output; the next play opens it again.
  static void Close();

  static bool IsOpen();  ///< a device was opened, real or silent
  static bool Silent();  ///< no sound reaches anyone
  static int SampleRate();

  /// Gain of everything the game plays, 0-1.
  static void SetListenerGain(float gain);
  static float ListenerGain();
};

}  // namespace engine::audio
