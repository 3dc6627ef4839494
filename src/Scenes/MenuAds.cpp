// The house ads: a full-screen card of the game's own with a close button that always works,
// and a banner along the top of the screen.

#include "Scenes/MenuScreen.h"

#include <utility>

#include "Scripts/Monetization/ApplovinManager.h"
#include "Scripts/Monetization/HouseAd.h"

namespace scenes {
namespace {
// Builds the house ad's interface hidden and hands its pieces to the objects that drive it.
// AdsCanvas creates one canvas and adds a clear touch lock, the banner and the card, in that
// order, so later pieces draw over earlier ones. All three start inactive; HouseAd receives the
// banner, the card and the card's changing texts, while the manager receives the lock.
constexpr engine::Color kShade = engine::Color::Hex(0x1f2440, 0.82f);
constexpr glm::vec2 kCard{760, 520};

void Card(Object& canvas, HouseAd& ads) {
  Object& card = kit::Fill(canvas, "houseAdCard");
  card.Add<ui::Image>().SetColor(kShade);  // takes every touch meant for the game
  Object& panel = kit::Box(card, "Panel", kit::kCenter, {0, 0}, kCard);
  kit::Picture(panel, "Frame", "art/ui/window.svg", kit::kCenter, {0, 0}, kCard, 60);
  // The title ends 26 + 64 = 90 below the panel's top, so starting at 96 keeps the picture clear
  // of it.
  Object& view = kit::Box(panel, "View", kit::kTop, {0, -96}, {kCard.x - 90, 250});
  kit::Backdrop(view, "Sky", "art/stage0/sky.svg");
  kit::Picture(view, "Hills", "art/stage0/mid_hills.svg", kit::kBottom, {0, 0},
               {kCard.x - 90, 160});
  // The starter at 0.7 of its drawing (360 x 200, wheels of 80 at (90,175) and (270,175)):
  // the wheels first, so the arches sit over the tyres.
  for (auto [name, x] : {std::pair{"RearWheel", -103.0f}, std::pair{"FrontWheel", 23.0f}})
    kit::Picture(view, name, "art/cars/car0/wheel.svg", kit::kBottom, {x, 23.5f}, {56, 56});
  // The body's left edge is -40 - 126 = -166, which puts the rear axle at -166 + 90 * 0.7 = -103.
  // Moving or resizing the body means working out both wheels again.
  kit::Picture(view, "Car", "art/cars/car0/body.svg", kit::kBottom, {-40, 34}, {252, 140});
  kit::Picture(view, "Flag", "art/stage0/finish_flag.svg", kit::kBottomRight, {-60, 20}, {80, 130});
  ui::Text& title =
      kit::Label(panel, "Title", "ad.card_title", kit::kTop, {0, -26}, {kCard.x - 160, 64}, 44);
  title.outline = 4.0f;
  ui::Text& body =
      kit::Label(panel, "Body", "ad.card_body", kit::kBottom, {0, 92}, {kCard.x - 120, 70}, 26);
  body.wrap = true;
  body.bold = false;
  ui::Text& count =
      kit::Label(panel, "Countdown", "", kit::kBottom, {0, 36}, {kCard.x - 200, 48}, 28);
  ads.countdownText = &count;
  // Shares the countdown's exact place, so the two overlap if both show.
  ui::Text& paid = kit::Label(panel, "RewardNote", "ad.reward_done", kit::kBottom, {0, 36},
                              {kCard.x - 200, 48}, 30);
  paid.SetColor(engine::Color::Hex(0x62c94a));
  ads.rewardNote = &paid.object();
  // The handler keeps a reference to ads, which must outlive this button.
  kit::Button(
      panel, "Close", kit::Tone::Red, "HouseAd.Close", [&ads] { ads.Close(); }, kit::kTopRight,
      {14, 14}, {76, 76}, "", "art/ui/icons/close.svg");
  card.SetActive(false);
  ads.card = &card;
}

void Banner(Object& canvas, HouseAd& ads) {
  Object& banner = kit::Box(canvas, "houseAdBanner", kit::kTop, {0, -8}, {560, 60});
  ui::Image& pill = banner.Add<ui::Image>("art/ui/pill.svg");
  pill.slice = glm::vec4(28.0f);
  kit::Picture(banner, "Icon", "art/ui/icons/flag.svg", kit::kLeft, {12, 0}, {44, 44});
  // Shifted right by 26, the text starts at -204, clear of the icon's right edge at -224.
  ui::Text& text = kit::Label(banner, "Text", "ad.banner", kit::kCenter, {26, 0}, {460, 44}, 24);
  text.bold = true;
  banner.SetActive(false);
  ads.banner = &banner;
}
}  // namespace

Object& AdsCanvas(engine::Scene& scene, HouseAd& ads, ApplovinManager& manager) {
  Object& canvas = kit::Canvas(scene, "ads", 100);
  Object& lock = kit::Fill(canvas, "transLock");
  // Invisible, yet the image still catches touches while the lock is active.
  lock.Add<ui::Image>().SetColor(engine::kWhite.WithAlpha(0.0f));
  lock.SetActive(false);
  manager.transLock = &lock;
  Banner(canvas, ads);
  Card(canvas, ads);
  return canvas;
}

}  // namespace scenes
