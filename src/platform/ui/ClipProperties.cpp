/*
 * Registers four named setters through which a clip writes single floats into an object's `Rect`.
 */
#include "platform/ui/ClipProperties.h"

#include "platform/animation/Clip.h"
#include "platform/scene/Object.h"
#include "platform/ui/Rect.h"

namespace engine::ui {
namespace {
// Wraps a setter for a `Rect` into one for an `Object`; a target without a `Rect` is left alone.
template <class F>
ClipProperties::Setter OnRect(F f) {
  return [f](Object& target, float value) {
    if (Rect* r = target.Get<Rect>()) f(*r, value);
  };
}
}  // namespace

void RegisterClipProperties() {
  ClipProperties::Register("anchoredX", OnRect([](Rect& r, float v) { r.anchoredPosition.x = v; }));
  ClipProperties::Register("anchoredY", OnRect([](Rect& r, float v) { r.anchoredPosition.y = v; }));
  ClipProperties::Register("sizeX", OnRect([](Rect& r, float v) { r.sizeDelta.x = v; }));
  ClipProperties::Register("sizeY", OnRect([](Rect& r, float v) { r.sizeDelta.y = v; }));
}
}  // namespace engine::ui
