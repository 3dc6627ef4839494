#include "platform/render/Camera.h"

#include <cmath>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"

namespace engine {

Camera* Camera::Drawing(Scene& scene) {
  Camera* best = nullptr;
  for (Component* c : scene.LiveComponents())
    if (auto* cam = dynamic_cast<Camera*>(c); cam && cam->IsLive())
      if (!best || cam->depth > best->depth) best = cam;
  return best;
}

Camera* Camera::Main() {
  Scene* scene = Engine::Get().CurrentScene();
  if (!scene) return nullptr;
  if (Camera* cam = Drawing(*scene)) return cam;
  // A camera made during this frame joins the scene's list only at the next one.
  std::vector<Camera*> all;
  scene->Root().GetAllInChildren<Camera>(all);
  Camera* best = nullptr;
  for (Camera* cam : all)
    if (cam->IsLive() && (!best || cam->depth > best->depth)) best = cam;
  return best;
}

View Camera::GetView() const {
  View view;
  view.center = DrawPoseOf(object()).position;
  view.halfHeight = size > 1e-3f ? size : 1e-3f;
  view.screen = Renderer::ScreenSize();
  return view;
}

void FollowCamera::Snap() {
  float keep = smoothing, keepLens = lensSmoothing;
  smoothing = lensSmoothing = 0.0f;
  Follow(0.0f);
  smoothing = keep;
  lensSmoothing = keepLens;
}

void FollowCamera::OnLateFrame() { Follow(Time::delta); }

void FollowCamera::Follow(float dt) {
  // The share closed this frame: all of it with no smoothing, else the same per second at any
  // frame rate.
  auto share = [dt](float rate) { return rate <= 0.0f ? 1.0 : 1.0 - std::exp(-rate * dt); };
  if (Camera* cam = object().Get<Camera>())
    cam->size += static_cast<float>((lensSize - cam->size) * share(lensSmoothing));
  Object* t = target.Get();
  if (!t) return;
  glm::dvec2 goal = t->Position() + glm::dvec2(targetOffset);
  glm::dvec2 now = object().Position();
  object().SetPosition(now + (goal - now) * share(smoothing));
}

}  // namespace engine
