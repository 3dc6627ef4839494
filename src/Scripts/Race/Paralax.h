#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class CameraMoving;

/// A background layer that moves with the camera by its own share and steps one picture width
/// along whenever the camera has travelled far enough, so one picture covers an endless road.
class Paralax : public engine::Component {
 public:
  static constexpr float kLayerX = 6.0f;     ///< metres the layers sit ahead of the camera
  static constexpr float kEarlyWrap = 0.8f;  ///< share of a width after which a layer steps

  engine::Handle<CameraMoving> cam;
  bool isSet = false;  ///< step at a whole picture width instead of early
  float startY = 0.0f;
  float parallaxEffectx = 0.0f;  ///< 1 = fixed to the camera, 0 = fixed to the world
  float parallaxEffecty = 0.0f;
  float length = 0.0f;  ///< the picture's width
  float startposx = 0.0f, startposy = 0.0f;

  /// Puts the layer back at the start of the road and measures its picture.
  void Init();
  /// Places the layer for the camera at (cx, cy).
  void Place(double cx, double cy);

  void OnLateFrame() override;
};
