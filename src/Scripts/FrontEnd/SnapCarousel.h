#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/ScrollView.h"

namespace engine {
class Animation;
}

/// One look pass over a carousel's cards, in their order: each card's closeness to the view's
/// centre, k = scaleOffset / (distance / unit), which its scale and brightness follow, and
/// whether it is the nearest card so far; of two at the same distance the earlier stays nearest.
class CardPass {
 public:
  struct Look {
    float k;
    bool nearest;
  };
  /// `shift` moves the point of the view that counts as its centre.
  CardPass(float contentX, float shift, int unit, int scaleOffset)
      : x_(contentX - shift),
        unit_(static_cast<float>(unit)),
        scale_(static_cast<float>(scaleOffset)) {}
  /// The card whose content stop is `stop`.
  Look Next(float stop) {
    const float d = x_ > stop ? x_ - stop : stop - x_;
    const bool nearest = first_ || d < nearest_;
    if (nearest) nearest_ = d;
    first_ = false;
    return {scale_ / (d / unit_), nearest};
  }

 private:
  float x_, unit_, scale_;
  float nearest_ = 0.0f;
  bool first_ = true;
};

/// What every card carousel of the menu shares: a horizontal scroll view of cards that the
/// player drags and flings. Once a fling has slowed down, and never while a finger holds it,
/// the view glides to the card nearest the centre, which is the selection. For a moment after
/// start the saved selection is held, so the view glides to the card the player left it on.
class SnapCarousel : public engine::Component {
 public:
  /// a + (b − a)(3t² − 2t³) with t clamped to 0-1: the glide's and the looks' easing.
  static float SmoothStep(float a, float b, float t);
  /// The index with the smallest distance; only a strictly smaller one wins, so a tie keeps
  /// the lower index. -1 for none.
  static int Nearest(const std::vector<float>& distances);
  /// Plays the newly selected card's clip from where it stood and stills the one before.
  static void HandOverClip(engine::Animation* before, engine::Animation* now);
  /// A new selection that is open to the player: its clip takes over from the old card's, and
  /// it is stored under `key` as the carousel's saved selection.
  static void StoreOpenSelection(std::string_view key, int selected, engine::Animation* before,
                                 engine::Animation* now);
  /// Eases a card's scale toward `target` on both axes, keeping it in `scale`, and sets it.
  static void EaseScale(engine::Object& card, glm::vec2& scale, float target, float dt);
  /// Eases a card's height in the row toward `target`, keeping it in `y`, and sets it.
  static void EaseHeight(engine::Object& card, float& y, float target, float dt);
  /// Whether the glide may move the view this frame: no finger on it, and slow enough.
  static bool Glides(float speed, bool dragging, float speedLimit) {
    return !dragging && speed <= speedLimit;
  }

  engine::Handle<engine::ui::ScrollView> scrollRect;
  float snapSpeed = 25.0f;  ///< how fast the glide closes on the selected card
  float loadTime = 1.0f;    ///< seconds during which the saved selection is held
  bool isScrolling = false;

  /// A drag began (true) or ended (false) on the scroll view. A drag switches inertia on, so
  /// that a fling glides on by itself until it slows.
  void Scrolling(bool scroll);

  /// The content's horizontal position, canvas units.
  float ContentX() const;
  void SetContentX(float x);

  void OnFrame() override;

 protected:
  /// Content positions that centre each card (minus the card's place in the row).
  virtual const std::vector<float>& CardStops() const = 0;
  virtual int Selected() const = 0;
  /// Speed in canvas units a second above which a fling is left to its inertia.
  virtual float SpeedLimit() const = 0;
  /// Whether the carousel has its cards.
  virtual bool Ready() const { return !CardStops().empty(); }
  /// Reacts to a new selection since the last frame.
  virtual void SelectionChanged() = 0;
  /// The selection and look pass over every card.
  virtual void LookPass() = 0;

  /// Keeps the content's box one view wider than the row of cards, with the first card's
  /// place at the view's centre, so the scroll view's edges sit exactly at the end cards.
  /// `cards` are the card objects, whose anchors follow the row's origin.
  void FitContent(const std::vector<engine::Handle<engine::Object>>& cards);

 private:
  bool viewDragging_ = false;
  float fittedWidth_ = -1.0f;
  float fittedRow_ = -1.0f;
};
