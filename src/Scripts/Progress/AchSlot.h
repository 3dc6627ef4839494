#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace engine {
class Object;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

/// One row of the achievement list: the achievement's name and tier, what to do, its points
/// and how far the player has come.
class AchSlot : public engine::Component {
 public:
  int id = -1;  ///< the achievement shown, set on open rows
  engine::Handle<engine::ui::Text> achName, description, point, progressCount;
  engine::Handle<engine::ui::Image> slider;  ///< filled from 0 to 1
  engine::Handle<engine::Object> done, doneImg;
};
