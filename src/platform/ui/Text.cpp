/*
 * Decides what a label says, how large it can be set in its box, and where its picture goes. Refit
 * measures at one pixel per canvas unit and keeps the result in `fit_` until an input changes;
 * Draw then rasterises at the screen's real scale and divides pixel sizes back into canvas units
 * for placing. Draw must call Refit before GlyphsOnly and DrawGlyphs, because those read `text_`
 * and `fit_` directly, and only String, called from Refit, brings a keyed text up to date.
 */
#include "platform/ui/Text.h"

#include <cmath>
#include <unordered_map>

#include "platform/scene/Object.h"
#include "platform/services/Locale.h"

namespace engine::ui {
namespace {

constexpr float kSizeStep = 0.5f;  // canvas units between the sizes shrinking tries
constexpr float kSlack = 0.01f;    // canvas units a measure may spill and still fit

// The share of the spare room that goes to the left of the text; VAlignShare counts its share from
// the top.
float AlignShare(Align a) { return a == Align::Left ? 0.0f : a == Align::Center ? 0.5f : 1.0f; }
float VAlignShare(VAlign a) { return a == VAlign::Top ? 0.0f : a == VAlign::Middle ? 0.5f : 1.0f; }

// Reads the length from the top bits of the lead byte: 0xc3 shifted right by five is 6, so two
// bytes.
size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xe) return 3;
  return 4;
}

// Advances of single glyphs in a style, for labels drawn glyph by glyph.
float GlyphAdvance(const std::string& glyph, const TextStyle& style) {
  static std::unordered_map<std::string, float> advances;
  // The separators keep the parts from running together. The size is in pixels, so a change of
  // screen scale gets entries of its own.
  const std::string key =
      glyph + '\x1f' + style.family + '\x1f' + std::to_string(style.size) + (style.bold ? "b" : "");
  auto it = advances.find(key);
  if (it != advances.end()) return it->second;
  const float a = MeasureText(glyph, style).size.x;
  advances.emplace(key, a);
  return a;
}

}  // namespace

Text::Text(std::string text, float size) : fontSize(size) {
  raycastTarget = false;
  text_ = std::move(text);
}

void Text::SetText(std::string text) {
  // Unbinds the key, or String would replace this text at the next change of locale version. The
  // argument is a copy, so passing the label's own Key() still works after the clear.
  keyed_ = false;
  key_.clear();
  text_ = std::move(text);
}

void Text::SetKey(std::string key) {
  key_ = std::move(key);
  keyed_ = true;
  keyVersion_ = Locales::Version();
  text_ = Locales::Text(key_);
}

const std::string& Text::String() const {
  // The text is fetched lazily, on the first read after the version changes, so `text_` may be out
  // of date until then.
  if (keyed_ && keyVersion_ != Locales::Version()) {
    auto* self = const_cast<Text*>(this);
    self->keyVersion_ = Locales::Version();
    self->text_ = Locales::Text(key_);
  }
  return text_;
}

int Text::Language() const { return language >= 0 ? language : Locales::Selected(); }

TextStyle Text::StyleAt(float size, float pixelsPerUnit, float boxWidth) const {
  TextStyle s;
  FontFor(Language(), s.family, s.language);
  s.size = size * pixelsPerUnit;
  s.bold = bold;
  s.markup = markup;
  s.wrap = wrap;
  // Pango wraps in pixels, so the width scales along with the size: a box of 200 at 1.5 pixels per
  // unit wraps at 300.
  s.width = wrap ? boxWidth * pixelsPerUnit : -1.0f;
  s.align = align;
  return s;
}

const Text::Fit& Text::Refit() {
  const std::string& text = String();
  // Without a Rect the box is the one Draw last stored, so a query before the first draw measures
  // against an empty box.
  const glm::vec2 box = object().Get<Rect>() ? PlaceOf(object()).local.Size() : lastBox_.Size();
  Fit want;
  want.text = text;
  want.language = Language();
  want.box = box;
  want.fontSize = fontSize;
  want.minSize = minSize;
  want.shrink = shrinkToFit;
  want.wrap = wrap;
  want.bold = bold;
  want.markup = markup;
  // `align` and `valign` are not compared; the placing code reads them afresh on each call.
  if (fit_.text == want.text && fit_.language == want.language && fit_.box == want.box &&
      fit_.fontSize == want.fontSize && fit_.minSize == want.minSize &&
      fit_.shrink == want.shrink && fit_.wrap == want.wrap && fit_.bold == want.bold &&
      fit_.markup == want.markup)
    return fit_;

  auto inside = [&](const TextMetrics& m) {
    return m.size.x <= box.x + kSlack && m.size.y <= box.y + kSlack;
  };
  // `minSize` cannot go below kMinReadable, and the result cannot exceed `fontSize`: 28 with a
  // minimum of 12 may shrink to 18, while a label of 16 does not shrink at all.
  const float smallest = std::min(fontSize, std::max(minSize, kMinReadable));
  want.used = fontSize;
  want.metrics = MeasureText(text, StyleAt(fontSize, 1.0f, box.x));
  want.fits = inside(want.metrics);
  if (!want.fits && shrinkToFit && smallest < fontSize) {
    // The largest size on the grid of steps that fits, found by halving the range.
    int lo = 0, hi = static_cast<int>(std::floor((fontSize - smallest) / kSizeStep));
    // The smallest size is tried first; if even that spills, no search is needed and the label is
    // set there with `fits` false.
    TextMetrics best = MeasureText(text, StyleAt(smallest, 1.0f, box.x));
    if (inside(best)) {
      float bestSize = smallest;
      while (lo < hi) {
        // Rounding up is needed: with `hi` one above `lo`, rounding down would pick `lo` again and
        // never end. From 18 to 28 there are 20 steps, so the first try is step 10, size 23; if it
        // fits, the next is step 15, size 25.5.
        const int mid = (lo + hi + 1) / 2;
        const float size = smallest + mid * kSizeStep;
        const TextMetrics m = MeasureText(text, StyleAt(size, 1.0f, box.x));
        if (inside(m)) {
          lo = mid;
          best = m;
          bestSize = size;
        } else {
          hi = mid - 1;
        }
      }
      want.used = bestSize;
      want.fits = true;
    } else {
      want.used = smallest;
      want.fits = false;
    }
    want.metrics = best;
  }
  fit_ = std::move(want);
  return fit_;
}

bool Text::Fits() { return Refit().fits; }
int Text::MissingGlyphs() { return Refit().metrics.missingGlyphs; }
float Text::UsedSize() { return Refit().used; }
glm::vec2 Text::TextSize() { return Refit().metrics.size; }
bool Text::RightToLeft() { return Refit().metrics.rightToLeft; }

std::vector<std::string> Text::Faces() {
  const Fit& f = Refit();
  return UsedFaces(f.text, StyleAt(f.used, 1.0f, f.box.x));
}

glm::vec2 Text::BlockOrigin(const Box& box, glm::vec2 blockSize) const {
  // A wrapped layout spans the whole box and Pango aligns the lines inside it, so shifting it here
  // would align twice. On one line, a block of 80 centred in a box of 200 starts 60 in. Text
  // larger than the box makes the spare room negative, so centred text spills evenly on both
  // sides.
  const float x = wrap ? box.min.x : box.min.x + (box.Size().x - blockSize.x) * AlignShare(align);
  const float top = box.max.y - (box.Size().y - blockSize.y) * VAlignShare(valign);
  return {x, top};
}

float Text::EndX() {
  const Fit& f = Refit();
  const Box box = PlaceOf(object()).local;
  const glm::vec2 o = BlockOrigin(box, f.metrics.size);
  if (wrap) {
    // BlockOrigin gives the box's left side for wrapped text, so the alignment that Pango applies
    // inside the layout is worked out here. Right-to-left text ends at its left side.
    const float lineStart = box.min.x + (box.Size().x - f.metrics.size.x) * AlignShare(align);
    return f.metrics.rightToLeft ? lineStart : lineStart + f.metrics.size.x;
  }
  return f.metrics.rightToLeft ? o.x : o.x + f.metrics.size.x;
}

bool Text::GlyphsOnly() const {
  // Separate glyphs get no shaping, markup or line breaks, so only plain ASCII on one line
  // qualifies.
  if (!cachedGlyphs || markup || wrap) return false;
  for (unsigned char ch : text_)
    if (ch >= 0x80 || ch == '\n') return false;
  return true;
}

namespace {

// Puts a picture whose top left lies at `topLeft` (own frame, y up) of `size` canvas units.
void PutPicture(DrawList& list, const Canvas& canvas, const Placement& place,
                const engine::Image& image, glm::vec2 topLeft, glm::vec2 size, Color c) {
  // Clockwise from the top left; y is up, so the lower corners subtract the height.
  const glm::vec2 own[4] = {topLeft, topLeft + glm::vec2(size.x, 0.0f),
                            topLeft + glm::vec2(size.x, -size.y),
                            topLeft + glm::vec2(0.0f, -size.y)};
  glm::vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = canvas.ToScreen(place.ToCanvas(own[i]));
  // Upright text lands on whole pixels, or its strokes smear across two.
  const bool upright = std::fabs(px[0].y - px[1].y) < 0.01f && std::fabs(px[0].x - px[3].x) < 0.01f;
  if (upright) {
    // One shift moves all four corners, which keeps the picture's size: a corner at (10.4, 20.7)
    // moves the quad by (-0.4, 0.3).
    const glm::vec2 snap = glm::round(px[0]) - px[0];
    for (auto& p : px) p += snap;
  }
  list.AddQuad(image, px, c);
}

}  // namespace

void Text::DrawGlyphs(DrawList& list, const Canvas& canvas, const Drawn& drawn, Color c) {
  const Fit& f = fit_;
  // The matrix's second column is the object's own y axis in canvas units, so its length is the
  // vertical scale whatever the rotation. A canvas scale of 2 and an object scale of 1.5 give 3
  // pixels per unit.
  const float ppu = canvas.Scale() * glm::length(glm::vec2(drawn.place.toCanvas[1]));
  const TextStyle style = StyleAt(f.used, ppu, 0.0f);
  const Color fill = color_;
  float total = 0.0f;
  for (size_t i = 0; i < text_.size(); i += Utf8Length(text_[i]))
    total += GlyphAdvance(text_.substr(i, Utf8Length(text_[i])), style);
  // The width is the sum of the advances the pen will take, so that alignment matches what is
  // drawn.
  const glm::vec2 block{total / ppu, f.metrics.size.y};
  glm::vec2 pen = BlockOrigin(drawn.place.local, block);
  for (size_t i = 0; i < text_.size(); i += Utf8Length(text_[i])) {
    const std::string glyph = text_.substr(i, Utf8Length(text_[i]));
    glm::vec2 origin;
    // RasterText caches by glyph and style, so a changing counter reuses the pictures of its
    // digits.
    const engine::Image image = RasterText(glyph, style, fill, outline * ppu, outlineColor, origin);
    const glm::vec2 size = glm::vec2(image.Size()) / ppu;
    PutPicture(list, canvas, drawn.place, image, pen + glm::vec2(-origin.x, origin.y) / ppu, size,
               c);
    // Steps by the advance and not the picture's width, which includes the margin for the outline.
    pen.x += GlyphAdvance(glyph, style) / ppu;
  }
}

void Text::Draw(DrawList& list, const Canvas& canvas, const Drawn& drawn) {
  // Stored before Refit, which needs it for a label without a Rect.
  lastBox_ = drawn.place.local;
  const Color tinted = color_ * drawn.tint;
  if (tinted.a <= 0.0f) return;
  const Fit& f = Refit();
  if (f.text.empty()) return;
  const float ppu = canvas.Scale() * glm::length(glm::vec2(drawn.place.toCanvas[1]));
  // Also guards the divisions by `ppu` below.
  if (ppu <= 0.0f) return;
  // The colour is baked into the picture; only the tints and the alpha of clips multiply it.
  const Color c{drawn.tint.r, drawn.tint.g, drawn.tint.b, tinted.a};
  if (GlyphsOnly()) {
    DrawGlyphs(list, canvas, drawn, c);
    return;
  }
  const Box& box = drawn.place.local;
  const TextStyle style = StyleAt(f.used, ppu, box.Size().x);
  glm::vec2 origin;
  const engine::Image image =
      RasterText(f.text, style, color_, outline * ppu, outlineColor, origin);
  if (!image) return;
  const glm::vec2 layoutTopLeft = BlockOrigin(box, f.metrics.size);
  // The picture has a margin around the layout, so its corner lies left of and above the layout's:
  // an origin of (4, 4) at 2 pixels per unit moves it 2 units each way.
  const glm::vec2 topLeft = layoutTopLeft + glm::vec2(-origin.x, origin.y) / ppu;
  PutPicture(list, canvas, drawn.place, image, topLeft, glm::vec2(image.Size()) / ppu, c);
}

}  // namespace engine::ui
