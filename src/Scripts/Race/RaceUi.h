#pragma once

#include <string>

#include "platform/animation/Animation.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

/// Small steps the run's components take on their wired objects, each of which may be unset
/// in a scene that leaves a window out.
namespace race {

inline void Show(const engine::Handle<engine::Object>& o, bool on) {
  if (engine::Object* obj = o.Get()) obj->SetActive(on);
}

inline bool Shown(const engine::Handle<engine::Object>& o) {
  const engine::Object* obj = o.Get();
  return obj && obj->activeSelf();
}

inline void SetText(const engine::Handle<engine::ui::Text>& t, const std::string& s) {
  if (engine::ui::Text* text = t.Get()) text->SetText(s);
}

inline std::string TextOf(const engine::Handle<engine::ui::Text>& t) {
  const engine::ui::Text* text = t.Get();
  return text ? text->String() : std::string();
}

inline void Play(const engine::Handle<engine::Animation>& a, const char* clip) {
  if (engine::Animation* anima = a.Get()) anima->Play(clip);
}

inline void PlayDefault(const engine::Handle<engine::Animation>& a) {
  if (engine::Animation* anima = a.Get()) anima->Play();
}

inline void Stop(const engine::Handle<engine::Animation>& a) {
  if (engine::Animation* anima = a.Get()) anima->Stop();
}

/// Distances on the screen: whole metres and the metre sign, the same in every language.
inline std::string Metres(int metres) { return std::to_string(metres) + "м"; }

}  // namespace race
