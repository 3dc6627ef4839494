#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Clip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace engine {

/// Plays clips of the library on its object and the objects below it. A clip is sampled at the
/// end of every frame, after the scripts, so its values win. A clip may switch its targets
/// on and off, but the object of the animation itself must be active for it to run.
class Animation : public Component {
 public:
  std::vector<std::string> clips;  ///< the clips it may play, besides the default one
  std::string defaultClip;
  bool playOnStart = false;

  /// Starts the default clip from its beginning.
  bool Play() { return Play(defaultClip); }
  /// Starts a clip from its beginning, at `speed` times its rate; a negative speed plays it
  /// from its end back to its start. False, and nothing changes, for a clip it does not know
  /// or while its object is inactive.
  bool Play(std::string_view name, float speed = 1.0f);
  /// Stops the clip where it is; what it set stays.
  void Stop();
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const { return playing_ && clip_ && clip_->name == name; }
  /// The clip playing or last played, empty before any.
  std::string_view Current() const { return clip_ ? std::string_view(clip_->name) : ""; }
  float ClipTime() const { return time_; }  ///< seconds into the current clip
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  /// Moves the clip on by this frame's time and writes its values; the scene's animation
  /// system calls it.
  void Advance();

  void OnCreate() override;
  void OnStart() override;

 private:
  bool Knows(std::string_view name) const;
  void Sample();

  std::shared_ptr<const Clip> clip_;
  std::vector<Handle<Object>> targets_;  // one for each track, unset when the path leads nowhere
  float time_ = 0.0f;
  float speed_ = 1.0f;
  bool playing_ = false;
  bool fresh_ = false;  // started this frame: shows its first values before moving on
};

/// Samples every animation of the scene once a frame, before the systems that lay out and draw.
class AnimationSystem : public SceneSystem {
 public:
  void Add(Animation& animation);
  void LateFrame() override;
  int Order() const override { return -100; }

 private:
  std::vector<Handle<Animation>> animations_;
};

}  // namespace engine
