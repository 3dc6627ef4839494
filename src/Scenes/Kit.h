#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/scene/Scene.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

/// The shared widgets that every screen is built from, so that one button looks like another
/// wherever it stands. Positions are canvas units from an anchor, y up.
namespace kit {

using engine::Object;
namespace ui = engine::ui;

/// Anchors of the canvas, as fractions of the parent's box.
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f}, kTop{0.5f, 1.0f}, kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f}, kCenter{0.5f, 0.5f}, kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f}, kBottom{0.5f, 0.0f}, kBottomRight{1.0f, 0.0f};

enum class Tone { Slate, Amber, Green, Red, Icon };

/// A root of UI drawn over the world; later `order`s draw on top.
Object& Canvas(engine::Scene& scene, const std::string& name, int order = 0);
/// An empty box, for grouping and for windows that clips switch on.
Object& Box(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
            glm::vec2 size);
/// A box that fills its parent.
Object& Fill(Object& parent, const std::string& name);
/// A picture from assets/art; `slice` in the drawing's units keeps borders from stretching.
ui::Image& Picture(Object& parent, const std::string& name, const std::string& svg,
                   glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, float slice = 0.0f);
/// A picture stretched over its parent.
ui::Image& Backdrop(Object& parent, const std::string& name, const std::string& svg);
/// An outlined label; `key` is a text key of assets/text, or empty for a text set by code.
ui::Text& Label(Object& parent, const std::string& name, const std::string& key, glm::vec2 anchor,
                glm::vec2 pos, glm::vec2 size, float fontSize);
/// A button with depth in the game's tones, an optional icon and an optional label key.
ui::Button& Button(Object& parent, const std::string& name, Tone tone, const std::string& action,
                   std::function<void()> onClick, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                   const std::string& labelKey = {}, const std::string& icon = {});
/// Centres a button's icon and label together as one group, whatever the label's length in
/// the language shown, instead of the label centred in the room beside the icon.
void CentreIconAndLabel(ui::Button& button);
/// The same for any plate laid out like a button: a "Content" child holding "Icon" and "Label".
void CentreIconAndLabel(Object& plate);
/// The dark pill with an icon at its left and a number: the wallet's counters.
ui::Text& Counter(Object& parent, const std::string& name, const std::string& icon,
                  glm::vec2 anchor, glm::vec2 pos, float width);

/// A box named `name`, filling `parent` (through a box "Lean"), whose contents are drawn leaning
/// right by `lean` (the share of the
/// height that the top moves over), the way the game sets its numbers: bold italic. The fonts
/// have no italic face, so the lean is made of the box's own turn and stretch.
inline constexpr float kNumberLean = 0.2f;
Object& Leaning(Object& parent, const std::string& name, float lean = kNumberLean);
/// A label like `Label` whose text leans like the game's numbers.
ui::Text& Number(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                 glm::vec2 size, float fontSize);
/// A counter pill like `Counter`, with its number bold italic and clear of the icon whatever
/// its length. The number's box, "Number", grows from its left end when a clip scales it, so a
/// pulse never runs under the icon.
ui::Text& Tally(Object& parent, const std::string& name, const std::string& icon, glm::vec2 anchor,
                glm::vec2 pos, float width);
/// A button like `Button` whose label is centred on the face, with the icon at its left end:
/// for wide buttons in windows, where a label pushed aside by its icon looks off. An empty
/// `labelKey` leaves the label, "Content/Label", to the code.
ui::Button& WideButton(Object& parent, const std::string& name, Tone tone,
                       const std::string& action, std::function<void()> onClick, glm::vec2 anchor,
                       glm::vec2 pos, glm::vec2 size, const std::string& labelKey,
                       const std::string& icon = {});

/// Plays `clip` on `window` each time the window comes on, so that a window that code merely
/// shows still pops in. A clip that plays in a pause needs "unscaledTime".
void PopOnShow(Object& window, const std::string& clip);

}  // namespace kit
