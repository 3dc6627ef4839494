#pragma once

#include <cstdint>

namespace engine {

/// A straight (not premultiplied) colour, each channel 0-1.
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kClear{1, 1, 1, 0};

/// What clips can animate on a drawn component, whichever kind draws it.
class Tinted {
 public:
  virtual ~Tinted() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color c) = 0;
};

/// A drawn component with a fill amount 0-1 (radial or linear bars).
class Filled {
 public:
  virtual ~Filled() = default;
  virtual float GetFill() const = 0;
  virtual void SetFill(float amount) = 0;
};

}  // namespace engine
