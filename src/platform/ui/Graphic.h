#pragma once

#include "platform/render/Draw.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/Canvas.h"

namespace engine::ui {

/// Anything a canvas draws: images and texts. A raycast target takes touches in its box (and
/// blocks what lies below it); others let touches through.
class Graphic : public Component, public Tinted {
 public:
  bool raycastTarget = true;

  Color GetColor() const override { return color_; }
  void SetColor(Color c) override { color_ = c; }

  /// Draws into window pixels. `drawn.tint` already holds the controls' tints.
  virtual void Draw(DrawList& list, const Canvas& canvas, const Drawn& drawn) = 0;

 protected:
  Color color_ = kWhite;
};

/// Straight colours multiplied channel by channel.
inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine::ui
