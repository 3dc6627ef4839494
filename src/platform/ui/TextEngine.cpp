// Shaping, measuring and rasterising text with Pango and Cairo; nothing of them leaks out.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>

#include "platform/services/Locale.h"
#include "platform/ui/Text.h"

namespace engine::ui {
namespace {

constexpr size_t kCacheLimit = 600;  // rasterised strings kept; counters and menus stay well under
constexpr int kPadding = 2;          // pixels of room around the outline for antialiasing

PangoContext* Context() {
  static PangoContext* context = [] {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* c = pango_font_map_create_context(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // Metrics that scale with the size, so that a text measured in canvas units keeps its shape
    // when set in pixels.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(c, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(c, 72.0);
    return c;
  }();
  return context;
}

struct LayoutPtr {
  PangoLayout* layout;
  ~LayoutPtr() { g_object_unref(layout); }
};

PangoAlignment PangoAlign(Align a, bool rtl) {
  // Pango mirrors left and right for a right-to-left paragraph; mirror back so that Left means
  // the left side of the box in every language.
  if (rtl && a != Align::Center) a = a == Align::Left ? Align::Right : Align::Left;
  switch (a) {
    case Align::Left: return PANGO_ALIGN_LEFT;
    case Align::Center: return PANGO_ALIGN_CENTER;
    case Align::Right: return PANGO_ALIGN_RIGHT;
  }
  return PANGO_ALIGN_LEFT;
}

// The direction Pango gave the first paragraph, from its first strong character.
bool IsRightToLeft(PangoLayout* layout) {
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  return line && pango_layout_line_get_resolved_direction(line) == PANGO_DIRECTION_RTL;
}

// Whether the text holds a letter of a right-to-left script (Arabic, Hebrew and their forms).
bool HoldsRightToLeftLetters(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0xd6 || c > 0xef) continue;  // lead bytes of U+0590..U+08FF and U+FB1D..U+FEFF
    const gunichar u = g_utf8_get_char_validated(text.c_str() + i, -1);
    if ((u >= 0x0590 && u <= 0x08ff) || (u >= 0xfb1d && u <= 0xfeff)) return true;
  }
  return false;
}

PangoLayout* MakeLayout(const std::string& text, const TextStyle& style) {
  PangoContext* context = Context();
  pango_context_set_language(context, pango_language_from_string(style.language.c_str()));
  // In the Arabic interface a line that holds Arabic runs right to left even when it starts
  // with a number or a Latin word ("3x" before a word): the line's own first letter would turn
  // it round. A line with no Arabic in it keeps its own direction.
  const bool rtlLine = style.language == "ar" && HoldsRightToLeftLetters(text);
  pango_context_set_base_dir(context, rtlLine ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_auto_dir(layout, rtlLine ? FALSE : TRUE);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, style.family.c_str());
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  if (style.markup)
    pango_layout_set_markup(layout, text.c_str(), static_cast<int>(text.size()));
  else
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  if (style.wrap && style.width > 0.0f) {
    pango_layout_set_width(layout, static_cast<int>(style.width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_alignment(layout, PangoAlign(style.align, IsRightToLeft(layout)));
  return layout;
}

std::string Key(const std::string& text, const TextStyle& s, Color fill, float outlinePx,
                Color outline) {
  std::string key = text;
  key += '\x1f';
  key += s.family + '\x1f' + s.language + '\x1f';
  char buf[200];
  std::snprintf(buf, sizeof buf, "%.2f|%d%d%d|%.1f|%d|%.3f,%.3f,%.3f|%.2f|%.3f,%.3f,%.3f", s.size,
                s.bold, s.markup, s.wrap, s.width, int(s.align), fill.r, fill.g, fill.b, outlinePx,
                outline.r, outline.g, outline.b);
  key += buf;
  return key;
}

struct Cache {
  std::list<std::string> order;  // most recent first
  struct Entry {
    engine::Image image;
    glm::vec2 origin;
    std::list<std::string>::iterator at;
  };
  std::unordered_map<std::string, Entry> entries;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

void FontFor(int language, std::string& family, std::string& pangoLanguage) {
  const auto& tags = Locales::Tags();
  const std::string tag = language >= 0 && language < Locales::kCount ? tags[language] : "en";
  pangoLanguage = tag;
  // Every list ends in the faces that cover the other scripts, so a player's name in another
  // script still finds a plain sans face rather than whatever the system picks.
  if (tag == "ar")
    family = "Noto Sans Arabic, Noto Sans, Noto Sans CJK SC";
  else if (tag == "hi")
    family = "Noto Sans Devanagari, Noto Sans, Noto Sans CJK SC";
  else if (tag == "th")
    family = "Noto Sans Thai, Noto Sans, Noto Sans CJK SC";
  else if (tag == "zh") {
    family = "Noto Sans CJK SC, Noto Sans";
    pangoLanguage = "zh-cn";
  } else if (tag == "ja")
    family = "Noto Sans CJK JP, Noto Sans";
  else if (tag == "ko")
    family = "Noto Sans CJK KR, Noto Sans";
  else
    family = "Noto Sans, Noto Sans Arabic, Noto Sans Devanagari, Noto Sans Thai, Noto Sans CJK SC";
}

TextMetrics MeasureText(const std::string& text, const TextStyle& style) {
  LayoutPtr l{MakeLayout(text, style)};
  PangoRectangle logical;
  pango_layout_get_extents(l.layout, nullptr, &logical);
  TextMetrics m;
  m.size = {float(logical.width) / PANGO_SCALE, float(logical.height) / PANGO_SCALE};
  m.missingGlyphs = pango_layout_get_unknown_glyphs_count(l.layout);
  m.rightToLeft = IsRightToLeft(l.layout);
  m.lines = pango_layout_get_line_count(l.layout);
  for (GSList* line = pango_layout_get_lines_readonly(l.layout); line; line = line->next)
    m.lineStarts.push_back(static_cast<PangoLayoutLine*>(line->data)->start_index);
  return m;
}

std::vector<std::string> UsedFaces(const std::string& text, const TextStyle& style) {
  LayoutPtr l{MakeLayout(text, style)};
  std::vector<std::string> faces;
  PangoLayoutIter* it = pango_layout_get_iter(l.layout);
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    if (!run || !run->item || !run->item->analysis.font) continue;
    PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
    if (const char* family = pango_font_description_get_family(d))
      if (std::find(faces.begin(), faces.end(), family) == faces.end()) faces.emplace_back(family);
    pango_font_description_free(d);
  } while (pango_layout_iter_next_run(it));
  pango_layout_iter_free(it);
  return faces;
}

engine::Image RasterText(const std::string& text, const TextStyle& style, Color fill,
                         float outlinePx, Color outline, glm::vec2& origin) {
  Cache& cache = TheCache();
  const std::string key = Key(text, style, fill, outlinePx, outline);
  if (auto it = cache.entries.find(key); it != cache.entries.end()) {
    cache.order.splice(cache.order.begin(), cache.order, it->second.at);
    origin = it->second.origin;
    return it->second.image;
  }

  LayoutPtr l{MakeLayout(text, style)};
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(l.layout, &ink, &logical);
  const int margin = static_cast<int>(std::ceil(outlinePx)) + kPadding;
  const int left = std::min(ink.x, logical.x) - margin;
  const int top = std::min(ink.y, logical.y) - margin;
  const int right = std::max(ink.x + ink.width, logical.x + logical.width) + margin;
  const int bottom = std::max(ink.y + ink.height, logical.y + logical.height) + margin;
  const int w = std::max(1, right - left), h = std::max(1, bottom - top);

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, -left, -top);
  pango_cairo_update_layout(cr, l.layout);
  if (outlinePx > 0.0f) {
    pango_cairo_layout_path(cr, l.layout);
    cairo_set_source_rgb(cr, outline.r, outline.g, outline.b);
    cairo_set_line_width(cr, outlinePx * 2.0f);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, 0, 0);
  cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
  pango_cairo_show_layout(cr, l.layout);
  cairo_destroy(cr);
  cairo_surface_flush(surface);

  engine::Image image = engine::Image::FromPixels(cairo_image_surface_get_data(surface), w, h,
                                                  cairo_image_surface_get_stride(surface),
                                                  engine::Image::Layout::CairoArgb);
  cairo_surface_destroy(surface);
  origin = {float(-left), float(-top)};
  if (cache.entries.size() >= kCacheLimit) {
    cache.entries.erase(cache.order.back());
    cache.order.pop_back();
  }
  cache.order.push_front(key);
  cache.entries[key] = {image, origin, cache.order.begin()};
  return image;
}

void ClearTextCache() {
  TheCache().entries.clear();
  TheCache().order.clear();
}

size_t TextCacheSize() { return TheCache().entries.size(); }

}  // namespace engine::ui
