// The tuning tab: the chosen car's four upgrade slots, each with its icon, its row of level
// cells, its progress and the price of the next level, and the window of one slot where the
// level is bought.

#include "Scenes/TuningScreen.h"

#include <fmt/format.h>
#include <string>

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Garage/Upgrade.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace scenes {
namespace {
using kit::Tone;

constexpr glm::vec2 kSlotSize{272, 340};
constexpr float kSlotGap = 22.0f;
constexpr float kSlotsY = 40.0f;  // above the canvas centre, clear of the tab band
constexpr int kCellCount = 10;    // the longest ladder
constexpr glm::vec2 kCell{20, 30};
constexpr float kCellGap = 3.0f;
constexpr engine::Color kInkText = engine::Color::Hex(0x1f2440);

/// A green button with the coin at its left and a price that code writes.
ui::Text& PriceButton(Object& parent, const std::string& name, const std::string& action,
                      std::function<void()> onClick, glm::vec2 anchor, glm::vec2 pos,
                      glm::vec2 size) {
  ui::Button& b =
      kit::Button(parent, name, Tone::Green, action, std::move(onClick), anchor, pos, size, "", "");
  Object& content = *b.object().Find("Content");
  const float side = std::min(size.y - 30.0f, 48.0f);
  Object& group = kit::Box(content, "Price", kit::kCenter, {0, 0}, {size.x - 24, size.y - 18});
  kit::Picture(group, "Coin", "art/ui/icons/coin.svg", kit::kLeft, {8, 0}, {side, side});
  ui::Text& price = kit::Label(group, "Value", "", kit::kRight, {-6, 0},
                               {size.x - side - 48, size.y - 20}, std::min(34.0f, size.y * 0.45f));
  price.cachedGlyphs = true;
  return price;
}

void Slot(Object& win, Upgrade& upgrade, Menu& menu, int j) {
  const float x = (static_cast<float>(j) - 1.5f) * (kSlotSize.x + kSlotGap);
  Object& slot = kit::Box(win, fmt::format("Slot{}", j), kit::kCenter, {x, 0}, kSlotSize);
  kit::Picture(slot, "Card", "art/ui/card.svg", kit::kCenter, {0, 0}, kSlotSize, 36);
  const size_t s = static_cast<size_t>(j);

  upgrade.upImage[s] =
      &kit::Picture(slot, "Icon", "art/ui/icons/up_motor.svg", kit::kTop, {0, -22}, {104, 104});
  ui::Text& name =
      kit::Label(slot, "Name", "upgrade.0.name", kit::kTop, {0, -132}, {kSlotSize.x - 30, 40}, 28);
  name.SetColor(kInkText);
  name.outline = 0.0f;
  upgrade.slotName[s] = &name;

  // The level cells: a dark slot for every level, lit from the left as levels are bought.
  const float rowWidth = kCellCount * kCell.x + (kCellCount - 1) * kCellGap;
  Object& row = kit::Box(slot, "upProgress", kit::kTop, {0, -176}, {rowWidth, kCell.y});
  upgrade.upProgress[s] = &row;
  upgrade.cells[s].clear();
  for (int i = 0; i < kCellCount; ++i) {
    Object& cell =
        kit::Box(row, fmt::format("Cell{}", i), kit::kLeft, {i * (kCell.x + kCellGap), 0}, kCell);
    cell.Add<ui::Image>("art/ui/level_cell.svg");
    ui::Image& lit =
        kit::Picture(cell, "Lit", "art/ui/level_cell_lit.svg", kit::kCenter, {0, 0}, kCell);
    upgrade.cells[s].push_back(&lit);
    cell.SetActive(false);
  }
  ui::Text& progress =
      kit::Label(slot, "Progress", "", kit::kTop, {0, -214}, {kSlotSize.x - 40, 30}, 24);
  progress.SetColor(kInkText);
  progress.outline = 0.0f;
  progress.language = 0;  // "3/8" reads the same everywhere; the Latin face keeps it in its row
  upgrade.progressCount[s] = &progress;

  upgrade.upPrice[s] = &PriceButton(slot, "Buy", fmt::format("Menu.UpgradeCar({})", j),
                                    [&menu, j] { menu.UpgradeCar(j); }, kit::kBottom, {0, 18},
                                    {kSlotSize.x - 56, 72});

  ui::Button& free = kit::Button(
      slot, "freeBut", Tone::Amber, "Upgrade.GetFreeUpgrade",
      [&upgrade] { upgrade.GetFreeUpgrade(); }, kit::kTopRight, {14, 14}, {84, 64}, "",
      "art/ui/icons/video.svg");
  free.object().SetActive(false);
  upgrade.freeBut[s] = &free.object();
}

/// The window of one slot: what the upgrade does and the price of its next level.
void SlotWindow(Object& canvas, Upgrade& upgrade, Menu& menu) {
  Object& win = kit::Box(canvas, "upWin", kit::kCenter, {0, 10}, {640, 480});
  win.SetActive(false);
  menu.upWin = &win;
  kit::Picture(win, "Frame", "art/ui/window.svg", kit::kCenter, {0, 0}, {640, 480}, 60);
  ui::Text& title = kit::Label(win, "Title", "upgrade.0.name", kit::kTop, {0, -26}, {500, 60}, 40);
  title.outline = 4.0f;
  upgrade.upName = &title;
  kit::Button(
      win, "Close", Tone::Red, "Menu.CloseUpWin", [&menu] { menu.CloseUpWin(); }, kit::kTopRight,
      {10, 10}, {72, 72}, "", "art/ui/icons/close.svg");
  Object& body = kit::Box(win, "Body", kit::kTop, {0, -112}, {540, 200});
  upgrade.upSprite =
      &kit::Picture(body, "Icon", "art/ui/icons/up_motor.svg", kit::kLeft, {26, 0}, {140, 140});
  ui::Text& text =
      kit::Label(body, "Description", "upgrade.0.desc", kit::kRight, {-24, 0}, {340, 180}, 28);
  text.wrap = true;
  text.bold = false;
  text.outline = 0.0f;
  text.SetColor(kInkText);
  upgrade.upDescription = &text;
  upgrade.upBuy =
      &PriceButton(win, "Buy", "Upgrade.UpgradeDone", [&upgrade] { upgrade.UpgradeDone(); },
                   kit::kBottom, {0, 40}, {300, 84});
}

}  // namespace

void TuningTab(Object& canvas, Menu& menu, Upgrade& upgrade) {
  Object& win = kit::Box(canvas, "upgradeWin", kit::kCenter, {0, kSlotsY}, {1200, 460});
  win.SetActive(false);
  menu.upgradeWin = &win;
  ui::Text& title = kit::Label(win, "CarName", "car.0.name", kit::kTop, {0, 0}, {900, 72}, 58);
  title.outline = 4.0f;
  upgrade.carUpName = &title;
  Object& slots = kit::Box(win, "Slots", kit::kBottom, {0, 0}, {1200, kSlotSize.y});
  for (int j = 0; j < Upgrade::kSlots; ++j) Slot(slots, upgrade, menu, j);

  upgrade.menu = &menu;
  // The tuning's voice stays with the tuning itself: the tab's window is hidden while a slot's
  // window is up, and a hidden source plays nothing.
  auto& sound = upgrade.object().Add<engine::AudioSource>();
  upgrade.audioSource = sound;
  upgrade.audioClip = {engine::AudioClip::Load("sound/purchase.ogg"),
                       engine::AudioClip::Load("sound/refuse.ogg")};
  if (engine::Animation* clips = menu.winControl.Get())
    for (const char* clip : {"ShowUpgradeWin", "ShowUpWin"}) clips->clips.push_back(clip);
}

void TuningWindow(Object& canvas, Menu& menu, Upgrade& upgrade) {
  SlotWindow(canvas, upgrade, menu);
}

}  // namespace scenes
