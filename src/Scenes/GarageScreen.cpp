// The garage screen: the chosen car large on its stand, the categories down the left, the row
// of items along the foot, and the buttons that buy, fit and level what the row shows. Also the
// window that offers a locked garage, and the window of a part still to buy.

#include "Scenes/GarageScreen.h"

#include <fmt/format.h>

#include <string>

#include "Scenes/MenuScreen.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/SnapScrolling.h"
#include "Scripts/Garage/Garage.h"
#include "Scripts/Garage/GarageScrolling.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/ScrollView.h"

namespace scenes {
namespace {
using kit::Tone;

// Builds the garage's objects under the canvas and wires them both ways: Garage receives pointers
// to the parts it shows, hides or writes, and the buttons call Garage's methods. GarageScreen lays
// out the car's stand, two columns of categories, the action buttons and the scrolling row, then
// adds the part window and the locked-garage window. The row's slots are not made up front;
// GarageScrolling is given a factory that calls SlotOf for a category and an index. The car's
// picture is likewise built on demand, through the `onCarChanged` callback. The screen and both
// windows start hidden.
constexpr float kBarHeight = 120.0f;  // the menu's band of tabs stays below the garage
constexpr float kTopRow = 96.0f;      // and the wallet above it
constexpr glm::vec2 kCategory{210, 68};
constexpr float kCategoryGap = 10.0f;
constexpr glm::vec2 kSlot{118, 118};
constexpr float kSlotGap = 18.0f;
constexpr glm::vec2 kStand{600, 300};
constexpr engine::Color kInkText = engine::Color::Hex(0x1f2440);
constexpr engine::Color kDim = engine::Color::Hex(0x1f2440, 0.55f);

/// A button with an icon at its left and a number that code writes.
ui::Text& PriceButton(Object& parent, const std::string& name, Tone tone, const std::string& icon,
                      const std::string& action, std::function<void()> onClick, glm::vec2 anchor,
                      glm::vec2 pos, glm::vec2 size) {
  ui::Button& b = kit::Button(parent, name, tone, action, std::move(onClick), anchor, pos, size);
  // Dereferenced without a test because kit::Button adds a "Content" child to every button. With
  // no label key or icon passed, that child is still empty and has room for the price group.
  Object& content = *b.object().Find("Content");
  // The icon is 30 units shorter than the button but at most 44: a height of 84 would give 54 and
  // is cut to 44. The number then gets 230 - 44 - 44 = 142 units on a button 230 wide.
  const float side = std::min(size.y - 30.0f, 44.0f);
  Object& group = kit::Box(content, "Price", kit::kCenter, {0, 0}, {size.x - 24, size.y - 18});
  kit::Picture(group, "Icon", icon, kit::kLeft, {6, 0}, {side, side});
  ui::Text& price = kit::Label(group, "Value", "", kit::kRight, {-6, 0},
                               {size.x - side - 44, size.y - 20}, std::min(32.0f, size.y * 0.45f));
  price.cachedGlyphs = true;
  return price;
}

/// The text that code writes into a button made with a label key.
ui::Text* LabelOf(ui::Button& b) {
  // kit::Button adds the label only for a non-empty key, so a button made without one yields null
  // here.
  Object* label = b.object().Find("Content/Label");
  return label ? label->Get<ui::Text>() : nullptr;
}

/// One category button; its amber face under the slate one marks it chosen.
void Category(Object& column, Garage& garage, int k, int row, const std::string& key,
              std::function<void()> onClick, const std::string& action) {
  // The object's name comes from `k` and its place from `row`: row 2 lies at -2 * (68 + 10) =
  // -156. Buttons passed 0 as `k` share the name "Category0", so a search by name can't tell them
  // apart within a column.
  ui::Button& b =
      kit::Button(column, fmt::format("Category{}", k), Tone::Slate, action, std::move(onClick),
                  kit::kTop, {0, -row * (kCategory.y + kCategoryGap)}, kCategory, key);
  // A `k` of 0 stands for a button without a mark, which also keeps `k - 1` below from going under
  // zero.
  if (k >= Garage::kWheels && k <= Garage::kGenderToggle) {
    Object& mark = kit::Fill(b.object(), "Selected");
    ui::Image& face = mark.Add<ui::Image>("art/ui/button_amber.svg");
    face.slice = glm::vec4(28.0f);
    face.raycastTarget = false;
    // Only the image is switched off, not its object; `selectBut` keeps the image itself, so the
    // mark is turned on by enabling it.
    face.SetEnabled(false);
    // The children so far are Face, Content and Selected. Moving Content to index 2 makes the
    // order Face, Selected, Content, which keeps the label in front of the mark.
    if (Object* content = b.object().Find("Content")) content->SetSiblingIndex(2);
    garage.selectBut[static_cast<size_t>(k - 1)] = &face;
  }
  if (ui::Text* t = LabelOf(b)) t->fontSize = 28.0f;
}

/// One slot of the row: its frame, the item's picture and the lock mark. A tap glides to it.
Object& SlotOf(Object& content, Garage& garage, GarageScrolling& row, int k, int i) {
  Object& slot = kit::Box(content, fmt::format("Slot{}", i), kit::kCenter, {0, 0}, kSlot);
  GarSlot& parts = slot.Add<GarSlot>();
  // The tap holds a handle rather than a reference, so it does nothing once the row is gone.
  engine::Handle<GarageScrolling> handle(row);
  ui::Button& tap = slot.Add<ui::Button>(fmt::format("GarageScrolling.Select({})", i), [handle, i] {
    if (GarageScrolling* r = handle.Get()) r->Select(i);
  });
  tap.pressedTint = engine::kWhite;
  ui::Image& frame =
      kit::Picture(slot, "Frame", "art/ui/card.svg", kit::kCenter, {0, 0}, kSlot, 30);
  // kit::Picture turns raycasts off, so the frame turns them back on to give the slot's button a
  // face to hit. The picture and the lock above it stay transparent to taps.
  frame.raycastTarget = true;
  // The positions in `slotImg` are fixed: 0 is the frame, 1 the item's picture and 2 the lock.
  parts.slotImg[0] = &frame;
  // Read once, while the slot is being built, so wheel, paint and body slots show the car that was
  // current then. After a change of car they need to be built again.
  const int car = garage.currentCar;
  const glm::vec2 inner = kSlot - glm::vec2(22.0f);
  std::string picture;
  std::string style;
  glm::vec2 size = inner;
  // Picks the picture by category; `style` stays empty except for paint and ordinary wheels. A
  // category without a case leaves the picture's path empty, but the image is still created, so
  // `slotImg[1]` is set either way.
  switch (k) {
    case Garage::kWheels: {
      // A special wheel brings its own picture and takes no style. An empty answer means an
      // ordinary wheel: the car's own wheel drawing, recoloured by a stylesheet.
      picture = garage.SpecialWheel(i);
      if (picture.empty()) {
        picture = fmt::format("art/cars/car{}/wheel.svg", car);
        style = garage.WheelStyle(i);
      }
      break;
    }
    case Garage::kPaint:
      // Every paint uses the same body drawing, and only the stylesheet differs from slot to slot.
      picture = fmt::format("art/cars/car{}/body.svg", car);
      style = garage.PaintStyle(car, i);
      break;
    // The index is not checked here, so the row must not ask for more part slots than `partObj`
    // has entries.
    case Garage::kParts: picture = garage.partObj[static_cast<size_t>(i)].upSprite; break;
    case Garage::kHat: picture = garage.HatPicture(i); break;
    case Garage::kHead: picture = garage.HeadPicture(garage.gender, i); break;
    case Garage::kBody: picture = garage.BodyPicture(car, garage.gender, i); break;
    default: break;
  }
  ui::Image& image = kit::Picture(slot, "Picture", picture, kit::kCenter, {0, 0}, size);
  image.preserveAspect = true;
  image.SetStylesheet(style);
  parts.slotImg[1] = &image;
  ui::Image& lock =
      kit::Picture(slot, "Lock", "art/ui/lock.svg", kit::kBottomRight, {-4, 4}, {40, 40});
  parts.slotImg[2] = &lock;
  return slot;
}

/// The window that offers a locked garage: for gems, or for a short video.
void LockedGarageWindow(Object& canvas, Garage& garage) {
  Object& shade = kit::Fill(canvas, "garageLockWin");
  shade.Add<ui::Image>().SetColor(kDim);
  // The window is a child of the shade, so this one switch hides or shows both.
  shade.SetActive(false);
  garage.garageLockWin = &shade;
  Object& win = kit::Box(shade, "Window", kit::kCenter, {0, 10}, {620, 420});
  kit::Picture(win, "Frame", "art/ui/window.svg", kit::kCenter, {0, 0}, {620, 420}, 60);
  ui::Text& title = kit::Label(win, "Title", "garage.locked", kit::kTop, {0, -26}, {480, 60}, 40);
  title.outline = 4.0f;
  // The callbacks in this window capture `garage` by reference, so the Garage must live as long as
  // these buttons can be pressed.
  kit::Button(
      win, "Close", Tone::Red, "Garage.OpenLockWin(false)",
      [&garage] { garage.OpenLockWin(false); }, kit::kTopRight, {10, 10}, {72, 72}, "",
      "art/ui/icons/close.svg");
  kit::Picture(win, "Icon", "art/menu/garage.svg", kit::kLeft, {40, 10}, {130, 130});
  ui::Text& text =
      kit::Label(win, "Text", "garage.lockedText", kit::kRight, {-36, 10}, {380, 160}, 28);
  text.wrap = true;
  text.bold = false;
  text.outline = 0.0f;
  text.SetColor(kInkText);
  // The flag passed to UnlockGarage tells the two ways to pay apart: false on the gem button, true
  // on the video button.
  ui::Text& price =
      PriceButton(win, "BuyGems", Tone::Green, "art/ui/icons/gem.svg", "Garage.UnlockGarage(false)",
                  [&garage] { garage.UnlockGarage(false); }, kit::kBottom, {-130, 36}, {230, 84});
  // Written once from a constant, so this price needs no pointer in Garage, unlike the part
  // window's cost.
  price.SetText(std::to_string(Garage::kGaragePrice));
  ui::Button& video = kit::Button(
      win, "BuyVideo", Tone::Amber, "Garage.UnlockGarage(true)",
      [&garage] { garage.UnlockGarage(true); }, kit::kBottom, {130, 36}, {230, 84}, "car.unlock",
      "art/ui/icons/video.svg");
  kit::CentreIconAndLabel(video);
}

/// The window of a part still to buy: its picture, what it does and its price in gems.
void PartWindow(Object& canvas, Garage& garage) {
  Object& shade = kit::Fill(canvas, "lockWin");
  shade.Add<ui::Image>().SetColor(kDim);
  shade.SetActive(false);
  // Garage gets both the shade and the window inside it. The window itself is left active, so it
  // appears as soon as the shade is switched on.
  garage.lockWin = &shade;
  Object& win = kit::Box(shade, "unlockWin", kit::kCenter, {0, 10}, {640, 440});
  garage.unlockWin = &win;
  kit::Picture(win, "Frame", "art/ui/window.svg", kit::kCenter, {0, 0}, {640, 440}, 60);
  // The name, picture, description and cost are created empty and handed to Garage as pointers, so
  // one window serves every part.
  ui::Text& name = kit::Label(win, "nameSlot", "", kit::kTop, {0, -26}, {500, 60}, 40);
  name.outline = 4.0f;
  garage.nameSlot = &name;
  kit::Button(
      win, "Close", Tone::Red, "Garage.OpenUnlock(false)", [&garage] { garage.OpenUnlock(false); },
      kit::kTopRight, {10, 10}, {72, 72}, "", "art/ui/icons/close.svg");
  garage.imageSlot = &kit::Picture(win, "imageSlot", "", kit::kLeft, {40, 16}, {150, 150});
  ui::Text& text = kit::Label(win, "descriptionSlot", "", kit::kRight, {-30, 16}, {380, 200}, 26);
  text.wrap = true;
  text.bold = false;
  text.outline = 0.0f;
  text.SetColor(kInkText);
  garage.descriptionSlot = &text;
  // PriceButton returns the number's text, not the button, so `costSlot` can be written to
  // directly.
  garage.costSlot =
      &PriceButton(win, "Buy", Tone::Green, "art/ui/icons/gem.svg", "Garage.UnlockPart",
                   [&garage] { garage.UnlockPart(); }, kit::kBottom, {0, 36}, {280, 84});
}

}  // namespace

void GarageScreen(Object& canvas, Menu& menu, Garage& garage) {
  (void)menu;
  Object& win = canvas.AddChild("garageWin");
  win.Add<ui::Rect>().Stretch({0, 0}, {1, 1}, 0, kBarHeight, 0, kTopRow);
  win.SetActive(false);
  garage.garageWin = &win;

  ui::Text& title = kit::Label(win, "garageName", "", kit::kTop, {0, 4}, {760, 64}, 52);
  title.outline = 4.0f;
  garage.garageName = &title;
  ui::Text& caption = kit::Label(win, "garageSelect", "", kit::kTop, {0, -56}, {600, 40}, 28);
  garage.garageSelect = &caption;

  kit::Button(
      win, "Back", Tone::Red, "Garage.CloseGarage", [&garage] { garage.CloseGarage(); },
      kit::kTopLeft, {24, 0}, {84, 72}, "", "art/ui/icons/back.svg");

  // The car on its stand, large, dressed in what the row shows.
  Object& stand = kit::Box(win, "Stand", kit::kCenter, {0, 52}, kStand);
  kit::Picture(stand, "Shadow", "art/menu/card_shadow.svg", kit::kBottom, {0, -6},
               {kStand.x - 120, 44});
  Object& carBox = kit::Box(stand, "currentCarGarage", kit::kCenter, {0, 0}, kStand);
  CarComponent& car = carBox.Add<CarComponent>();
  garage.carComponent = car;
  // Replaces the car's picture for a new id: the old children go first, then the component's
  // references to them, and last CarPicture fills both again. `carBox` is captured by reference
  // and refers to the scene object, not to a local, so it stays valid after this function returns
  // for as long as that object lives.
  garage.onCarChanged = [&carBox](int id) {
    // Walks the list of children while destroying them, so it relies on Destroy not altering that
    // list during the loop. Switching each child off first hides the old picture straight away.
    for (const auto& child : carBox.children()) {
      child->SetActive(false);
      child->scene().Destroy(*child);
    }
    CarComponent* c = carBox.Get<CarComponent>();
    if (!c) return;
    // Emptied before CarPicture runs, so that no sprite, wheel or part of the destroyed picture is
    // still referenced beside the new ones.
    c->carSprite.clear();
    c->wheels.clear();
    c->frontWheel.clear();
    c->parts.clear();
    c->partWheel.clear();
    c->hat = c->head = c->body = c->hand = c->carBody = {};
    CarPicture(carBox, *c, id, kStand);
  };

  // The categories down the left: the car's, or the driver's.
  Object& carButtons = kit::Box(win, "CarCategories", kit::kTopLeft, {24, -90}, {kCategory.x, 330});
  // Index 0 is the car's column and index 1 the driver's. Both occupy the same place, so only one
  // should be active at a time; the driver's starts hidden.
  garage.buttonControl[0] = &carButtons;
  Category(
      carButtons, garage, Garage::kWheels, 0, "garage.wheels",
      [&garage] { garage.ShowScroll(Garage::kWheels); }, "Garage.ShowScroll(1)");
  Category(
      carButtons, garage, Garage::kPaint, 1, "garage.paint",
      [&garage] { garage.ShowScroll(Garage::kPaint); }, "Garage.ShowScroll(2)");
  Category(
      carButtons, garage, Garage::kParts, 2, "garage.parts",
      [&garage] { garage.ShowScroll(Garage::kParts); }, "Garage.ShowScroll(3)");
  // Switches to the other column instead of opening a row, so it passes 0 and gets no selection
  // mark.
  Category(
      carButtons, garage, 0, 3, "garage.driver", [&garage] { garage.ShowDriver(true); },
      "Garage.ShowDriver(true)");
  Object& driverButtons =
      kit::Box(win, "DriverCategories", kit::kTopLeft, {24, -90}, {kCategory.x, 330});
  driverButtons.SetActive(false);
  garage.buttonControl[1] = &driverButtons;
  Category(
      driverButtons, garage, Garage::kHat, 0, "garage.hat",
      [&garage] { garage.ShowScroll(Garage::kHat); }, "Garage.ShowScroll(4)");
  Category(
      driverButtons, garage, Garage::kHead, 1, "garage.head",
      [&garage] { garage.ShowScroll(Garage::kHead); }, "Garage.ShowScroll(5)");
  Category(
      driverButtons, garage, Garage::kBody, 2, "garage.body",
      [&garage] { garage.ShowScroll(Garage::kBody); }, "Garage.ShowScroll(6)");
  // Passes 0 and not kGenderToggle to Category, so it gets no mark and fills no `selectBut` entry,
  // although its press still goes through ShowScroll.
  Category(
      driverButtons, garage, 0, 3, "garage.gender",
      [&garage] { garage.ShowScroll(Garage::kGenderToggle); }, "Garage.ShowScroll(7)");
  Category(
      driverButtons, garage, 0, 4, "garage.car", [&garage] { garage.ShowDriver(false); },
      "Garage.ShowDriver(false)");

  // The buttons of the item in the row's centre, at the right.
  Object& actions = kit::Box(win, "Actions", kit::kTopRight, {-24, -90}, {240, 330});
  // The two unlock buttons and the set button share the same spot at the top, so they are meant to
  // be shown one at a time. The level button starts at -84, just below the 80 units of the tallest
  // of them.
  garage.colorCostText = &PriceButton(
      actions, "unlockColorBut", Tone::Green, "art/ui/icons/gem.svg", "Garage.UnlockColor",
      [&garage] { garage.UnlockColor(); }, kit::kTop, {0, 0}, {220, 80});
  // PriceButton gave back only the text, so the button's object is looked up by name; the string
  // must match the one passed above.
  garage.unlockColorBut = actions.Find("unlockColorBut");
  garage.partCostText = &PriceButton(
      actions, "unlockBut", Tone::Green, "art/ui/icons/gem.svg", "Garage.OpenUnlock(true)",
      [&garage] { garage.OpenUnlock(true); }, kit::kTop, {0, 0}, {220, 80});
  garage.unlockBut = actions.Find("unlockBut");
  // The label key also makes sure that a label exists: without one, LabelOf would return null and
  // `setButText` would have nothing to write to.
  ui::Button& set = kit::Button(
      actions, "setBut", Tone::Amber, "Garage.SetPart", [&garage] { garage.SetPart(); }, kit::kTop,
      {0, 0}, {220, 72}, "garage.remove");
  garage.setBut = &set.object();
  garage.setButText = LabelOf(set);
  ui::Button& level = kit::Button(actions, "levelUpBut", Tone::Green, "Garage.LevelUp",
                                  [&garage] { garage.LevelUp(); }, kit::kTop, {0, -84}, {220, 110});
  garage.levelUpBut = &level.object();
  // Made without a label key, so the content is empty and can take a caption at the top and a coin
  // with the cost at the foot.
  Object& levelContent = *level.object().Find("Content");
  ui::Text& levelCaption =
      kit::Label(levelContent, "levelButText", "", kit::kTop, {0, -4}, {196, 40}, 28);
  garage.levelButText = &levelCaption;
  Object& cost = kit::Box(levelContent, "Cost", kit::kBottom, {0, 6}, {196, 44});
  kit::Picture(cost, "Coin", "art/ui/icons/coin.svg", kit::kLeft, {10, 0}, {40, 40});
  ui::Text& costText =
      kit::Label(cost, "levelButCostText", "", kit::kRight, {-6, 0}, {136, 44}, 30);
  costText.cachedGlyphs = true;
  garage.levelButCostText = &costText;
  // All four start hidden, leaving Garage to show what suits the centred item. The handles are
  // tested because the two filled from Find can be null.
  for (auto* o : {garage.unlockColorBut.Get(), garage.unlockBut.Get(), garage.setBut.Get(),
                  garage.levelUpBut.Get()})
    if (o) o->SetActive(false);

  // The level button ends at -84 - 110 = -194, so the card starts 10 units below it.
  Object& description = kit::Box(actions, "partDescriptionWin", kit::kTop, {0, -204}, {240, 150});
  description.SetActive(false);
  garage.partDescriptionWin = &description;
  kit::Picture(description, "Card", "art/ui/card.svg", kit::kCenter, {0, 0}, {240, 150}, 30);
  ui::Text& partText =
      kit::Label(description, "partDescriptionText", "", kit::kCenter, {0, 0}, {220, 136}, 21);
  partText.wrap = true;
  partText.bold = false;
  partText.outline = 0.0f;
  partText.SetColor(kInkText);
  garage.partDescriptionText = &partText;

  // The row of items along the foot.
  Object& rowBox = kit::Box(win, "Row", kit::kBottom, {0, 4}, {740, kSlot.y + 12});
  Object& view = rowBox.AddChild("Scroll");
  view.Add<ui::Rect>().Stretch({0, 0}, {1, 1}, 0, 0, 0, 0);
  // Fully transparent, so nothing is seen, but it gives the view a face for drags that begin
  // between the slots.
  view.Add<ui::Image>().SetColor(engine::kWhite.WithAlpha(0.0f));
  auto& scroll = view.Add<engine::ui::ScrollView>();
  scroll.action = "garageWin.Scroll";
  scroll.vertical = false;
  scroll.edges = engine::ui::ScrollView::Edges::Elastic;
  Object& content = view.AddChild("Content");
  ui::Rect& rect = content.Add<ui::Rect>();
  // The content is anchored at the view's centre but pivots on its left edge, so its position says
  // where that edge lies relative to the centre, and added width extends to the right.
  rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
  rect.pivot = {0.0f, 0.5f};
  rect.sizeDelta = {kSlot.x, kSlot.y};
  scroll.content = rect;
  GarageScrolling& row = content.Add<GarageScrolling>();
  row.scrollRect = scroll;
  row.garage = garage;
  // SlotOf puts each slot at the content's centre, so spreading them out is left to the row, which
  // gets the slot width and gap here.
  row.slotWidth = kSlot.x;
  row.slotOffset = kSlotGap;
  row.scaleOffset = 0.75f;
  // Builds a slot when the row asks for one. The captured `row` is the component that holds this
  // function, so the reference lives as long as the function does.
  row.slotPrefab = [&garage, &row](Object& c, int k, int i) -> Object& {
    return SlotOf(c, garage, row, k, i);
  };
  garage.garScrolling = row;

  // Added to the canvas after the garage screen, so both windows come later among its children and
  // lie over it. As they are not children of `win`, hiding the screen does not hide them.
  PartWindow(canvas, garage);
  LockedGarageWindow(canvas, garage);

  auto& sound = win.Add<engine::AudioSource>();
  garage.audioSource = sound;
  // The order matters to code that picks a clip by index: 0 is the click, 1 the purchase and 2 the
  // part.
  garage.audioClip = {engine::AudioClip::Load("sound/click.ogg"),
                      engine::AudioClip::Load("sound/purchase.ogg"),
                      engine::AudioClip::Load("sound/part.ogg")};
}

}  // namespace scenes
