/*
 * Moves a row of cards under a scroll view and brings it to rest on the selected one. Each frame
 * OnFrame picks up the start or end of a drag, counts loadTime down, lets the subclass answer the
 * last selection and run its look pass, and then glides toward the stop of Selected(), so the
 * glide follows the choice made in that same frame. The subclass supplies the stops in falling
 * order, first card highest; the end-card test and FitContent's row length both rely on it.
 */
#include "Scripts/FrontEnd/SnapCarousel.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animation.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Rect.h"

float SnapCarousel::SmoothStep(float a, float b, float t) {
  // The clamp keeps a long frame from overshooting: a speed of 25 and a frame of 0.05 s give 1.25,
  // which becomes 1 and lands on the target. With t = 0.25, going from 0 to 100 gives 15.625.
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * (3.0f * t * t - 2.0f * t * t * t);
}

int SnapCarousel::Nearest(const std::vector<float>& distances) {
  int best = -1;
  float nearest = 0.0f;
  for (int i = 0; i < static_cast<int>(distances.size()); ++i)
    if (best < 0 || distances[static_cast<size_t>(i)] < nearest) {
      best = i;
      nearest = distances[static_cast<size_t>(i)];
    }
  return best;
}

void SnapCarousel::HandOverClip(engine::Animation* before, engine::Animation* now) {
  // Stilling comes first, so that if both pointers name the same clip it ends up running.
  if (before) before->SetSpeed(0.0f);
  if (!now) return;
  if (!now->IsPlaying()) now->Play();
  now->SetSpeed(1.0f);
}

void SnapCarousel::StoreOpenSelection(std::string_view key, int selected, engine::Animation* before,
                                      engine::Animation* now) {
  HandOverClip(before, now);
  engine::prefs::SetInt(key, selected);
  engine::prefs::Save();
}

void SnapCarousel::EaseScale(engine::Object& card, glm::vec2& scale, float target, float dt) {
  // Covers a share of the remaining gap each frame: at 0.02 s, t is 0.4 and the share is 0.352.
  scale.x = SmoothStep(scale.x, target, 20.0f * dt);
  scale.y = SmoothStep(scale.y, target, 20.0f * dt);
  card.localScale = {scale.x, scale.y, 1.0f};
}

void SnapCarousel::EaseHeight(engine::Object& card, float& y, float target, float dt) {
  y = SmoothStep(y, target, 20.0f * dt);
  if (auto* rect = card.Get<engine::ui::Rect>()) rect->anchoredPosition.y = y;
}

void SnapCarousel::Scrolling(bool scroll) {
  isScrolling = scroll;
  // The end of a drag does not switch inertia off; OnFrame does that once the fling is slow or
  // past an end card.
  if (scroll)
    if (engine::ui::ScrollView* view = scrollRect.Get()) view->inertia = true;
}

float SnapCarousel::ContentX() const {
  const engine::ui::ScrollView* view = scrollRect.Get();
  const engine::ui::Rect* content = view ? view->content.Get() : nullptr;
  return content ? content->anchoredPosition.x : 0.0f;
}

void SnapCarousel::SetContentX(float x) {
  engine::ui::ScrollView* view = scrollRect.Get();
  engine::ui::Rect* content = view ? view->content.Get() : nullptr;
  if (content) content->anchoredPosition = {x, 0.0f};
}

void SnapCarousel::FitContent(const std::vector<engine::Handle<engine::Object>>& cards) {
  engine::ui::ScrollView* view = scrollRect.Get();
  engine::ui::Rect* content = view ? view->content.Get() : nullptr;
  const std::vector<float>& stops = CardStops();
  if (!content || stops.empty()) return;
  const float width = engine::ui::PlaceOf(view->object()).local.Size().x;
  const float row = stops.front() - stops.back();
  // Cheap to call every frame, since nothing is touched until the view's width or the row's length
  // changes.
  if (width == fittedWidth_ && row == fittedRow_) return;
  fittedWidth_ = width;
  fittedRow_ = row;
  content->sizeDelta.x = row + width;
  // Puts the pivot half a view from the left edge. Stops 0, -300 and -600 in a view 400 wide give
  // a row of 600, a box of 1000 and a pivot of 0.2, which is 200 units in.
  content->pivot.x = content->sizeDelta.x > 0.0f ? 0.5f * width / content->sizeDelta.x : 0.0f;
  for (const auto& card : cards)
    if (engine::Object* o = card.Get())
      if (auto* rect = o->Get<engine::ui::Rect>())
        rect->anchorMin.x = rect->anchorMax.x = content->pivot.x;
}

void SnapCarousel::OnFrame() {
  engine::ui::ScrollView* view = scrollRect.Get();
  if (!view || !Ready()) return;
  // The drag's start and end as the scroll view sees them.
  if (const bool dragging = view->Dragging(); dragging != viewDragging_) {
    viewDragging_ = dragging;
    Scrolling(dragging);
  }
  const float dt = engine::Time::delta;
  if (loadTime > 0.0f) loadTime -= dt;

  // At or past an end card a release is not carried on: the glide brings the view back.
  const std::vector<float>& stops = CardStops();
  const float x = ContentX();
  if ((x >= stops.front() || x <= stops.back()) && !isScrolling) view->inertia = false;

  // Runs before the look pass, so a selection made by that pass is answered on the next frame.
  SelectionChanged();
  LookPass();

  const float speed = std::fabs(view->Velocity().x);
  const float limit = SpeedLimit();
  if (speed < limit && !isScrolling) view->inertia = false;
  if (!Glides(speed, isScrolling, limit)) return;
  const int selected = std::clamp(Selected(), 0, static_cast<int>(stops.size()) - 1);
  SetContentX(SmoothStep(ContentX(), stops[static_cast<size_t>(selected)], snapSpeed * dt));
}
