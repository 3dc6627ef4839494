#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

/// Keeps a bike's part picture on its wheel.
class MotoPart : public engine::Component {
 public:
  engine::Handle<engine::Object> motoWheel;
  void OnFrame() override;
};
