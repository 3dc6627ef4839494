/*
 * Places a background layer from the camera's position in each late frame, and moves its base,
 * startposx, by whole picture widths as the camera travels.
 */
#include "Scripts/Race/Paralax.h"

#include "Scripts/Race/CameraMoving.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"

void Paralax::Init() {
  object().localPosition = {0.0, startY};
  startposx = 0.0f;
  startposy = startY;
  length = 0.0f;
  if (const auto* sprite = object().Get<engine::SpriteRenderer>()) length = sprite->Size().x;
}

void Paralax::OnLateFrame() {
  const CameraMoving* camera = cam.Get();
  if (!camera) return;
  const glm::dvec2 at = camera->object().Position();
  Place(at.x, at.y);
}

void Paralax::Place(double cx, double cy) {
  const CameraMoving* camera = cam.Get();
  const float startX = camera ? camera->camstartx : 0.0f;
  const float startYCam = camera ? camera->camstarty : 0.0f;
  object().localPosition = {parallaxEffectx * (cx - startX + kLayerX) + startposx,
                            startposy + (cy - startYCam) * parallaxEffecty};
  if (length == 0.0f) return;
  const double r = cx * (1.0 - parallaxEffectx);
  const float reach = isSet ? length : kEarlyWrap * length;
  // With a share of 0.5 and a width of 20, the early reach is 16: at cx = 33, r is 16.5 and the
  // base steps to 20. It steps back only below 4, so it does not flicker at the edge.
  if (r > startposx + reach) {
    startposx += length;
  } else if (r < startposx - reach) {
    startposx -= length;
  }
}
