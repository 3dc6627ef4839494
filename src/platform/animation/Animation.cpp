/*
 * Plays clips by turning time into property values on objects. Play looks up the clip, binds its
 * tracks to objects and sets the clock; the scene's AnimationSystem then calls Advance at the end
 * of the frame, which moves the clock and samples the tracks.
 */
#include "platform/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Time.h"
#include "platform/services/Log.h"

namespace engine {

void Animation::OnCreate() { scene().System<AnimationSystem>().Add(*this); }

void Animation::OnStart() {
  if (playOnStart && !defaultClip.empty()) Play();
}

bool Animation::Knows(std::string_view name) const {
  return name == defaultClip || std::find(clips.begin(), clips.end(), name) != clips.end();
}

bool Animation::Play(std::string_view name, float speed) {
  if (name.empty() || !Knows(name)) {
    log::Warn("{}: no clip \"{}\" among its clips", object().name, name);
    return false;
  }
  if (!IsLive()) return false;
  auto found = ClipLibrary::Find(name);
  if (!found) {
    log::Warn("{}: clip \"{}\" is not in the library", object().name, name);
    return false;
  }
  // All checks are past, so a refused Play leaves the earlier clip running. Holding the shared
  // pointer keeps this clip alive even if the library is cleared.
  clip_ = std::move(found);
  targets_.clear();
  for (const Track& track : clip_->tracks) {
    Object* target = track.target.empty() ? &object() : object().Find(track.target);
    if (!target)
      log::Warn("{}: clip \"{}\" finds no \"{}\"", object().name, clip_->name, track.target);
    // An unfound target is added too, as Sample pairs targets and tracks by index.
    targets_.emplace_back(target);
  }
  speed_ = speed;
  time_ = speed < 0.0f ? clip_->length : 0.0f;
  playing_ = true;
  fresh_ = true;
  return true;
}

void Animation::Stop() {
  playing_ = false;
  fresh_ = false;
}

void Animation::Advance() {
  if (!playing_ || !clip_) return;
  if (fresh_) {
    fresh_ = false;
  } else {
    const float dt = clip_->unscaledTime ? Time::unscaledDelta : Time::delta;
    time_ += dt * speed_;
  }
  const float length = clip_->length;
  if (clip_->loop) {
    // The remainder keeps the sign of the time: at -0.25 s in a 2 s clip it stays -0.25, and
    // adding the length gives 1.75.
    time_ = std::fmod(time_, length);
    if (time_ < 0.0f) time_ += length;
  } else if (time_ >= length || time_ <= 0.0f) {
    // The direction decides which end counts. A forward clip at time 0 has just begun, while a
    // backward one there is finished.
    const bool forward = speed_ >= 0.0f;
    if (forward ? time_ >= length : time_ <= 0.0f) {
      time_ = forward ? length : 0.0f;
      playing_ = false;  // the last values stay
    }
  }
  Sample();
}

void Animation::Sample() {
  for (size_t i = 0; i < clip_->tracks.size() && i < targets_.size(); ++i) {
    Object* target = targets_[i].Get();
    if (!target) continue;
    const Track& track = clip_->tracks[i];
    if (const auto* set = ClipProperties::Find(track.property))
      (*set)(*target, track.Sample(time_));
  }
}

void AnimationSystem::Add(Animation& animation) { animations_.emplace_back(animation); }

void AnimationSystem::LateFrame() {
  std::erase_if(animations_, [](const Handle<Animation>& h) { return !h; });
  // A clip that switches an object on may wake an animation there, which joins this list.
  for (size_t i = 0; i < animations_.size(); ++i) {
    // A copy, because Advance may add to the list and move its elements.
    Handle<Animation> a = animations_[i];
    if (a && a->IsLive()) a->Advance();
  }
}

}  // namespace engine
