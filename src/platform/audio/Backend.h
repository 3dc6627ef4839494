#pragma once

#include <cstdint>

// What the audio module's sources and clips share about the open output. Plain types only, so
// that no sound library header leaves the module's source files.
namespace engine::audio::backend {

/// Changes whenever an output is opened or closed: voices and buffers of another generation
/// belong to a device that is gone.
uint64_t Generation();

/// A free voice of the output, reset to play at the listener; 0 when silent or all are busy.
unsigned AcquireVoice();
/// Stops the voice, detaches its buffers and puts it back in the pool.
void ReleaseVoice(unsigned voice);

}  // namespace engine::audio::backend
