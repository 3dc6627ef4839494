#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/Draw.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

inline constexpr Color kInk = Color::Hex(0x1f2440);  ///< the outline of the game's look

enum class Align { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

/// How a string is set: everything that changes its shape (not its place or its alpha).
struct TextStyle {
  std::string family;    ///< Pango family list, "Noto Sans Arabic, Noto Sans"
  std::string language;  ///< Pango language, "ar", "zh-cn"
  float size = 28.0f;    ///< pixel height of the em
  bool bold = false;
  bool markup = false;  ///< Pango markup; never for text a player typed
  bool wrap = false;
  float width = -1.0f;  ///< wrapping width in pixels, or -1
  Align align = Align::Left;
};

/// What a string measures when set in a style, in the style's pixels.
struct TextMetrics {
  glm::vec2 size{0.0f};  ///< logical width and height of the block
  int missingGlyphs = 0;
  bool rightToLeft = false;
  int lines = 0;
  std::vector<int> lineStarts;  ///< where each line begins, in bytes of the text
};

/// The font family and Pango language for one of the game's languages (a locale tag, "ja").
void FontFor(int language, std::string& family, std::string& pangoLanguage);
TextMetrics MeasureText(const std::string& text, const TextStyle& style);
/// The font families that the text's runs are set in, in the order they first appear: the
/// check that a script found its own face and not a fallback.
std::vector<std::string> UsedFaces(const std::string& text, const TextStyle& style);
/// The string rasterised with its outline, cached; `origin` is where the layout's top left
/// lies in the picture, in pixels.
engine::Image RasterText(const std::string& text, const TextStyle& style, Color fill,
                         float outlinePx, Color outline, glm::vec2& origin);
/// Drops every cached rasterised text and glyph (a test starts afresh, the window changed).
void ClearTextCache();
size_t TextCacheSize();

/// A label: plain text by default (a player's name is never markup), in the font of the
/// selected language, outlined in ink, aligned in its rectangle, wrapped or on one line. It
/// shrinks to fit down to `minSize` and then says it does not fit. The rasterised picture is
/// cached and made again only when the text, the style or the screen's scale changes; a counter
/// that changes every frame sets `cachedGlyphs` and is drawn from a per-font glyph atlas.
class Text : public Graphic {
 public:
  static constexpr float kMinReadable = 18.0f;  ///< no text is set smaller, canvas units

  Text() { raycastTarget = false; }
  explicit Text(std::string text, float size = 28.0f);

  void SetText(std::string text);
  /// Binds the label to a text key; it fetches `Locales::Text(key)` again on each switch.
  void SetKey(std::string key);
  const std::string& Key() const { return key_; }
  /// The string the label shows now.
  const std::string& String() const;

  float fontSize = 28.0f;  ///< canvas units
  float minSize = kMinReadable;
  bool shrinkToFit = true;
  bool wrap = false;
  bool bold = false;
  bool markup = false;
  bool cachedGlyphs = false;  ///< for digits that change every frame
  Align align = Align::Center;
  VAlign valign = VAlign::Middle;
  float outline = 2.0f;  ///< canvas units; 0 for none
  Color outlineColor = kInk;
  int language = -1;  ///< -1 follows the selected locale

  /// Whether the text fits its box at the size it is set in (false when even `minSize` spills).
  bool Fits();
  /// Characters that no font on the system can draw.
  int MissingGlyphs();
  /// The size it is set in after shrinking, canvas units.
  float UsedSize();
  /// The block's size in canvas units at the used size.
  glm::vec2 TextSize();
  /// The block's right end on its first line in the own frame, for a caret after the text.
  float EndX();
  bool RightToLeft();
  /// The font families its runs are set in, at the size it is set in.
  std::vector<std::string> Faces();

  void Draw(DrawList& list, const Canvas& canvas, const Drawn& drawn) override;

 private:
  struct Fit {
    std::string text;
    int language = -1;
    glm::vec2 box{-1.0f};
    float fontSize = 0, minSize = 0;
    bool shrink = false, wrap = false, bold = false, markup = false;
    float used = 0.0f;
    TextMetrics metrics;
    bool fits = true;
  };
  const Fit& Refit();
  int Language() const;
  TextStyle StyleAt(float size, float pixelsPerUnit, float boxWidth) const;
  bool GlyphsOnly() const;
  void DrawGlyphs(DrawList& list, const Canvas& canvas, const Drawn& drawn, Color c);
  glm::vec2 BlockOrigin(const Box& box, glm::vec2 blockSize) const;

  std::string text_;
  std::string key_;
  uint64_t keyVersion_ = 0;
  bool keyed_ = false;
  Fit fit_;
  Box lastBox_;
};

}  // namespace engine::ui
