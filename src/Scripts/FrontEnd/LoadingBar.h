#pragma once

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

/// The loading screen's bar: it creeps toward nine tenths while the profile restore runs and
/// fills once it is done, so the wait never looks frozen.
class LoadingBar : public engine::Component {
 public:
  static constexpr float kCreep = 0.9f;    ///< share of the bar reached by waiting alone
  static constexpr float kCatchUp = 6.0f;  ///< how fast the drawn bar follows, per second

  engine::Filled* fill = nullptr;  ///< the bar's fill, on the same or a child object

  void OnFrame() override;
  float Shown() const { return shown_; }

 private:
  float elapsed_ = 0.0f;
  float shown_ = 0.0f;
};
