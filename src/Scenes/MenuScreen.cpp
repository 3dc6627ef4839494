// The menu screen: the wallet and the top buttons, the car and stage carousels, the tab row and
// the big start button over the meadow landscape, and the menu's windows.

#include "Scenes/MenuScreen.h"

#include <fmt/format.h>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "Scenes/Cars/CarData.h"
#include "Scenes/Cars/Cars.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/SnapScrolling.h"
#include "Scripts/FrontEnd/StageScrolling.h"
#include "Scripts/Garage/Garage.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "platform/animation/Animation.h"
#include "platform/render/Draw.h"
#include "platform/services/Assets.h"
#include "platform/services/Prefs.h"
#include "platform/ui/ScrollView.h"

namespace scenes {
namespace {
using kit::Tone;

constexpr float kBarHeight = 120.0f;  // the dark band that carries the tabs and START
constexpr float kTopRow = 96.0f;      // the wallet and the top buttons
constexpr glm::vec2 kTabSize{160, 84};
constexpr float kTabGap = 10.0f;
// Cards are drawn at these sizes and shown smaller: a car card at three quarters when
// centred, a stage card at four fifths.
constexpr glm::vec2 kCarCard{660, 450};
constexpr glm::vec2 kStageCard{580, 410};
// Where across a stage's wide layers its card looks: the moon's far layer has its Earth there.
constexpr float kCardLayerAt = 0.55f;
constexpr glm::vec2 kLabelSize{300, 88};
constexpr engine::Color kBand = engine::Color::Hex(0x2a3052, 0.94f);
constexpr engine::Color kBandRim = engine::Color::Hex(0x1f2440);
constexpr engine::Color kDim = engine::Color::Hex(0x1f2440, 0.55f);

// Coins a car costs, by car id. The first buy comes within a quarter of an hour of play, the
// dearest after many hours; cars 2 and 10 are unlocked by an ad, never with coins.
constexpr int kCarPrices[32] = {
    0,      8000,   0,      15000,  24000,   35000,   50000,   65000,   80000,   100000, 0,
    120000, 145000, 170000, 200000, 235000,  275000,  320000,  370000,  425000,  490000, 560000,
    640000, 730000, 830000, 950000, 1080000, 1230000, 1400000, 1600000, 1850000, 2200000};
// Coins a stage costs, by stage id: the second stage within about half an hour of a player
// who saves about half of what the meadow pays once the first car is bought.
constexpr int kStagePrices[15] = {0,      14000,  35000,  55000,  80000,  110000, 150000, 200000,
                                  260000, 330000, 420000, 520000, 640000, 780000, 950000};

// A full-screen shade that takes the touches meant for the menu below a window.
Object& Blocker(Object& parent, const std::string& name, engine::Color color) {
  Object& o = kit::Fill(parent, name);
  o.Add<ui::Image>().SetColor(color);
  o.SetActive(false);
  return o;
}

// What a car card's picture is made of, in the car drawing's own units (y down from its top
// left): the body, its wheels and the driver pieces seen through the cab window.
struct CardPiece {
  std::string svg;
  glm::vec2 at{0.0f};     // where the piece's pivot goes
  glm::vec2 size{0.0f};   // the piece's drawn size
  glm::vec2 pivot{0.5f};  // share of its size, from its top left
};
struct CarCardArt {
  std::string body;
  glm::vec2 bodySize{0.0f};
  std::vector<CardPiece> wheels;  // 0 the front wheel, 1 the rear one, then the others
  std::vector<CardPiece> driver;  // drawn behind the body, first to last
  std::vector<CardPiece> parts;   // the six fitted parts' pictures, in slot order
  std::vector<CardPiece> extraWheels;
  bool extraWheelsInFront = false;
};

// The starter driver, seated at the points a car's data names for its head, neck, hat and
// hand, at the car's own driver scale; a car whose driver holds no wheel shows no hand.
std::vector<CardPiece> Driver(const CarData& design) {
  const auto at = [](glm::dvec2 p) { return glm::vec2(p); };
  const float k = static_cast<float>(design.driverScale);
  std::vector<CardPiece> pieces = {
      {"art/driver/body_m0.svg",
       at(design.neck),
       glm::vec2{70, 80} * k,
       {20.0f / 70.0f, 8.0f / 80.0f}},
      {"art/driver/head_m0.svg", at(design.head), glm::vec2{56, 56} * k, {0.5f, 0.5f}},
      {"art/driver/hand.svg", at(design.hand), glm::vec2{30, 30} * k, {0.5f, 0.5f}},
      {"art/driver/hat0.svg",
       at(design.hat),
       glm::vec2{64, 40} * k,
       {24.0f / 64.0f, 26.0f / 40.0f}}};
  if (!design.hasHand) pieces[2].svg.clear();
  return pieces;
}

bool ArtExists(const std::string& relative) {
  std::error_code ec;
  return std::filesystem::exists(engine::Assets::Path(relative), ec);
}

// A car's card picture, put together from its data as the car on the road is: the body, every
// wheel at its axle in its own picture, the driver in the cab and the parts. A car whose
// drawings are not there yet has none.
std::optional<CarCardArt> CarArt(int car) {
  const CarData* design = CarDataOf(car);
  if (!design || design->wheels.size() < 2) return std::nullopt;
  CarCardArt art;
  art.body = design->Art(design->body);
  if (!ArtExists(art.body)) return std::nullopt;
  art.bodySize = engine::Image::SvgSize(art.body);
  if (art.bodySize.x <= 0.0f) return std::nullopt;
  for (const WheelData& w : design->wheels) {
    const std::string picture = design->Art(w.picture);
    if (!ArtExists(picture)) return std::nullopt;
    const float side = static_cast<float>(w.art);
    art.wheels.push_back({picture, glm::vec2(w.axle), {side, side}, {0.5f, 0.5f}});
  }
  art.driver = Driver(*design);
  // The parts stand where the car's data puts them, as on the road.
  for (size_t i = 0; i < 6; ++i) {
    const float side = static_cast<float>(CarData::kPartSize[i] * design->partScale);
    art.parts.push_back(
        {CarData::kPartArt[i], glm::vec2(design->partAt[i]), {side, side}, {0.5f, 1.0f}});
  }
  if (Garage::HasSpecialWheels(car)) {
    // The extra wheels are the rear wheel's picture, smaller, as on the road.
    const WheelData& model = design->wheels[1];
    const CarData::ExtraWheels extra = design->ExtraWheelLayout();
    art.extraWheelsInFront = design->extraWheelsInFront;
    const float side = static_cast<float>(model.art / model.radius * extra.radius);
    for (glm::dvec2 axle : extra.axles)
      art.extraWheels.push_back(
          {design->Art(model.picture), glm::vec2(axle), {side, side}, {0.5f, 0.5f}});
  }
  return art;
}

// The lowest point of the car's picture: the foot of its lowest tyre, or the body's bottom.
float Bottom(const CarCardArt& art) {
  float bottom = art.bodySize.y;
  for (const CardPiece& w : art.wheels) bottom = std::max(bottom, w.at.y + w.size.y * 0.5f);
  return bottom;
}

// The card's picture: the body on its wheels with the driver in the cab, `scale` canvas units
// to a drawing unit, its tyres' feet at `ground` from the card's centre.
void ComposeCar(Object& card, CarComponent& parts, const CarCardArt& art, float scale,
                float ground) {
  const glm::vec2 frame{art.bodySize.x, Bottom(art)};
  Object& box =
      kit::Box(card, "Car", kit::kCenter, {0, ground + frame.y * scale * 0.5f}, frame * scale);
  const auto put = [&](const CardPiece& p, const std::string& name) -> ui::Image& {
    const glm::vec2 topLeft = p.at - p.pivot * p.size;
    return kit::Picture(box, name, p.svg, kit::kTopLeft, {topLeft.x * scale, -topLeft.y * scale},
                        p.size * scale);
  };
  static const char* kPieceNames[] = {"DriverBody", "Head", "Hand", "Hat"};
  for (size_t i = 0; i < art.driver.size(); ++i) {
    if (art.driver[i].svg.empty()) continue;  // no hand on this car
    ui::Image& image = put(art.driver[i], i < 4 ? kPieceNames[i] : "Piece");
    parts.carSprite.push_back(image);
    if (i == 0) parts.body = image;
    if (i == 1) parts.head = image;
    if (i == 2) parts.hand = image;
    if (i == 3) parts.hat = image;
  }
  // Parts go on hidden: the garage shows those fitted.
  static const char* kPartNames[] = {"Magnet", "Turbo",       "Spoiler",
                                     "Nitro",  "CoinBooster", "Rudder"};
  const auto part = [&](size_t i) {
    ui::Image& image = put(art.parts[i], std::string("Part") + kPartNames[i]);
    image.SetEnabled(false);
    parts.parts[i] = image;
  };
  parts.parts.assign(art.parts.size(), {});
  for (size_t i = 0; i < art.parts.size(); ++i)
    if (!CarData::kPartInFront[i]) part(i);
  // The extra wheels ride under the body, as on the road, and show below its sill; a car too
  // low for that shows them over its flank, under its own wheels and its parts.
  const auto extraWheels = [&] {
    for (size_t i = 0; i < art.extraWheels.size(); ++i) {
      ui::Image& wheel = put(art.extraWheels[i], "ExtraWheel" + std::to_string(i));
      wheel.SetEnabled(false);
      parts.partWheel.push_back(wheel);
    }
  };
  if (!art.extraWheelsInFront) extraWheels();
  ui::Image& body = put({art.body, art.bodySize * 0.5f, art.bodySize, {0.5f, 0.5f}}, "Body");
  parts.carBody = body;
  parts.carSprite.push_back(body);
  if (art.extraWheelsInFront) extraWheels();
  // Wheels go over the body, as on the road: the arches leave room round the tyres. Each keeps
  // its own picture, which the garage's wheel paints recolour.
  for (size_t i = 0; i < art.wheels.size(); ++i) {
    const std::string name = i == 0   ? "FrontWheel"
                             : i == 1 ? "RearWheel"
                                      : fmt::format("Wheel{}", i);
    ui::Image& wheel = put(art.wheels[i], name);
    parts.wheels.push_back(wheel);
    parts.frontWheel.push_back(art.wheels[i].svg);
    parts.carSprite.push_back(wheel);
  }
  for (size_t i = 0; i < art.parts.size(); ++i)
    if (CarData::kPartInFront[i]) part(i);
}

// The plate at a card's foot, over its edge, that shows its price or "GARAGE"; its icon and
// text stay centred together.
Object& CardLabel(Object& card, const std::string& icon, ui::Text*& text, ui::Image*& iconImage) {
  Object& plate = kit::Box(card, "Label", kit::kBottom, {0, -kLabelSize.y * 0.42f}, kLabelSize);
  ui::Image& face = plate.Add<ui::Image>("art/ui/button_amber.svg");
  face.slice = glm::vec4(28.0f);
  face.raycastTarget = false;
  Object& content = plate.AddChild("Content");
  content.Add<ui::Rect>().Stretch({0, 0}, {1, 1}, 14, 18, 14, 6);
  const float side = kLabelSize.y - 38.0f;
  iconImage = &kit::Picture(content, "Icon", icon, kit::kLeft, {0, 0}, {side, side});
  Object& lo = content.AddChild("Label");
  lo.Add<ui::Rect>().Stretch({0, 0}, {1, 1}, side + 12.0f, 0, 0, 0);
  text = &lo.Add<ui::Text>();
  text->bold = true;
  text->fontSize = 40.0f;
  kit::CentreIconAndLabel(plate);
  return plate;
}

int CarPrice(int car) { return kCarPrices[static_cast<size_t>(car)]; }

engine::LocalizedText NameOf(const std::string& key) {
  return engine::Locales::Has(key) ? engine::Locales::Array(key) : engine::LocalizedText{};
}

// One car card: the cream card, the road, the car, the lock and the price plate.
Object& CarCard(Object& content, int car) {
  Object& card = kit::Box(content, "Car" + std::to_string(car), kit::kCenter, {0, 0}, kCarCard);
  CarComponent& parts = card.Add<CarComponent>();
  PushCar& push = card.Add<PushCar>();
  engine::Handle<PushCar> handle(push);
  ui::Button& button =
      card.Add<ui::Button>("PushCar.OpenCar(" + std::to_string(car) + ")", [handle, car] {
        if (PushCar* p = handle.Get()) p->OpenCar(car);
      });
  button.pressedTint = engine::kWhite;
  parts.width = kCarCard.x;
  parts.coinIcon = "art/ui/icons/coin.svg";
  parts.garageIcon = "art/menu/garage.svg";

  ui::Image& panel =
      kit::Picture(card, "Panel", "art/ui/card.svg", kit::kCenter, {0, 0}, kCarCard, 36);
  panel.raycastTarget = true;
  parts.carSprite.push_back(panel);
  parts.carSprite.push_back(kit::Picture(card, "Road", "art/menu/card_road.svg", kit::kBottom,
                                         {0, 24}, {kCarCard.x - 50, 124}));
  parts.carSprite.push_back(kit::Picture(card, "Shadow", "art/menu/card_shadow.svg", kit::kBottom,
                                         {0, 64}, {kCarCard.x - 150, 40}));

  const float ground = -kCarCard.y * 0.5f + 72.0f;
  if (const std::optional<CarCardArt> art = CarArt(car)) {
    const float scale = std::min((kCarCard.x - 100.0f) / art->bodySize.x, 330.0f / art->bodySize.y);
    ComposeCar(card, parts, *art, scale, ground);
    push.carSprite = art->body;
  } else {
    // Not drawn yet: the car waits under its tarp.
    const glm::vec2 size = glm::vec2(360.0f, 214.0f) * 1.5f;
    parts.carSprite.push_back(kit::Picture(card, "Car", "art/menu/car_silhouette.svg", kit::kCenter,
                                           {0, ground + size.y * 0.5f - 8.0f}, size));
    push.carSprite = "art/menu/car_silhouette.svg";
  }
  // The lock on its plate goes once the car is owned; it is the card's last picture.
  ui::Image& lock =
      kit::Picture(card, "Lock", "art/menu/lock_badge.svg", kit::kCenter, {0, 40}, {150, 150});
  lock.SetEnabled(car != 0 && !Menu::CarOwned(car));
  parts.carSprite.push_back(lock);

  ui::Text* text = nullptr;
  ui::Image* icon = nullptr;
  const bool ad = car == 2 || car == 10;
  const bool story = car == 8 || car == 28 || car == 31;
  const char* plateIcon = car == 0 ? "art/menu/garage.svg"
                          : ad     ? "art/ui/icons/video.svg"
                                   : "art/ui/icons/coin.svg";
  Object& plate = CardLabel(card, plateIcon, text, icon);
  if (car == 0) {
    text->SetKey("menu.garage");
    text->fontSize = SnapScrolling::kGarageFontSize;
  } else if (ad) {
    text->SetKey("car.unlock");
  } else if (story && engine::prefs::HasKey(keys::kMission)) {
    text->SetKey("car.story");
    icon->SetSprite("art/ui/icons/star.svg");
  } else {
    text->SetText(std::to_string(CarPrice(car)));
  }
  parts.label = &plate;
  parts.priceText = text;
  parts.iconBut = icon;
  plate.SetActive(car == 0);

  engine::Animation& idle = card.Add<engine::Animation>();
  idle.clips = {"CarCardIdle"};
  idle.defaultClip = "CarCardIdle";
  parts.cardAnimation = &idle;

  push.carName = NameOf("car." + std::to_string(car) + ".name");
  push.carDecription = NameOf("car." + std::to_string(car) + ".desc");
  push.carPrice = ad ? 0 : CarPrice(car);
  push.free = car == 2    ? PushCar::kFirstAdCar
              : car == 10 ? PushCar::kSecondAdCar
                          : PushCar::kForCoins;
  return card;
}

// The pictures of a stage's window: its sky and its back layers, far to near.
std::vector<std::string> StageLayers(int stage) {
  const std::string dir = "art/stage" + std::to_string(stage);
  std::vector<std::string> layers;
  std::error_code ec;
  if (!std::filesystem::is_directory(engine::Assets::Path(dir), ec)) return layers;
  // The whole sky, or else the glow over the horizon.
  if (ArtExists(dir + "/sky.svg"))
    layers.push_back(dir + "/sky.svg");
  else if (ArtExists(dir + "/sky_glow.svg"))
    layers.push_back(dir + "/sky_glow.svg");
  // The arena's stands stand between its far town and its ringside wall.
  for (const char* depth : {"far_", "arena_", "mid_"}) {
    const std::vector<std::string> found = StageArt(stage, depth);
    layers.insert(layers.end(), found.begin(), found.end());
  }
  return layers;
}

// A pill of the stage card's record block: an icon and a number.
}  // namespace

ui::Text& InfoPill(Object& parent, const std::string& name, const std::string& icon, float x,
                   float width) {
  Object& pill = kit::Box(parent, name, kit::kCenter, {x, 0}, {width, 58});
  ui::Image& back = pill.Add<ui::Image>("art/ui/pill.svg");
  back.slice = glm::vec4(28.0f);
  back.raycastTarget = false;
  kit::Picture(pill, "Icon", icon, kit::kLeft, {4, 0}, {46, 46});
  Object& value = pill.AddChild("Value");
  value.Add<ui::Rect>().Stretch({0, 0}, {1, 1}, 54, 0, 10, 0);
  ui::Text& text = value.Add<ui::Text>();
  text.bold = true;
  text.fontSize = 28.0f;
  return text;
}

namespace {

// One stage card: the stage through the card's window, and its record block or its price.
Object& StageCard(Object& content, int stage) {
  Object& card =
      kit::Box(content, "Stage" + std::to_string(stage), kit::kCenter, {0, 0}, kStageCard);
  StageComponent& parts = card.Add<StageComponent>();
  parts.width = kStageCard.x;
  PushStage* push = nullptr;
  if (stage >= 1) {
    push = &card.Add<PushStage>();
    push->num = stage;
    engine::Handle<PushStage> handle(*push);
    ui::Button& button = card.Add<ui::Button>(
        "PushStage.OpenStage(" + std::to_string(stage + 1) + ")", [handle, stage] {
          if (PushStage* p = handle.Get()) p->OpenStage(stage + 1);
        });
    button.pressedTint = engine::kWhite;
  }

  ui::Image& panel =
      kit::Picture(card, "Panel", "art/ui/card.svg", kit::kCenter, {0, 0}, kStageCard, 36);
  panel.raycastTarget = true;
  parts.stageSprite.push_back(panel);
  const glm::vec2 window = kStageCard - glm::vec2(44, 48);
  Object& view = kit::Box(card, "View", kit::kCenter, {0, 6}, window);
  const std::vector<std::string> layers = StageLayers(stage);
  if (layers.empty()) {
    // Not drawn yet: the stage lies in mist.
    parts.stageSprite.push_back(kit::Backdrop(view, "Hidden", "art/menu/stage_silhouette.svg"));
  }
  for (size_t i = 0; i < layers.size(); ++i) {
    // A glow's top is the plain day sky above it, so stretched over the window it is the sky.
    if (i == 0 && (layers[0].ends_with("/sky.svg") || layers[0].ends_with("/sky_glow.svg"))) {
      parts.stageSprite.push_back(kit::Backdrop(view, "Sky", layers[0]));
      continue;
    }
    const bool far = layers[i].find("/far_") != std::string::npos;
    const bool stands = layers[i].find("/arena_") != std::string::npos;
    const float bottom = far ? 90.0f : stands ? 50.0f : 0.0f;
    const float height = far ? 170.0f : stands ? 210.0f : 200.0f;
    ui::Image& layer = kit::Picture(view, "Layer" + std::to_string(i), layers[i], kit::kBottom,
                                    {0, bottom}, {window.x, height});
    // A window onto the layer at its own shape, so nothing drawn round comes out squashed.
    layer.cover = true;
    layer.coverAt = kCardLayerAt;
    parts.stageSprite.push_back(layer);
  }
  // The locked look: dusk over the picture and the lock on its plate. The frame stays.
  const bool owned = stage == 0 || Menu::StageOwned(stage);
  ui::Image& shade = kit::Backdrop(view, "Shade", "art/menu/stage_shade.svg");
  ui::Image& disc =
      kit::Picture(card, "LockDisc", "art/menu/lock_disc.svg", kit::kCenter, {0, 36}, {150, 150});
  ui::Image& lock =
      kit::Picture(card, "Lock", "art/ui/lock.svg", kit::kCenter, {0, 40}, {100, 100});
  ui::Image& frame =
      kit::Picture(card, "Frame", "art/menu/picture_frame.svg", kit::kCenter, {0, 6}, window, 24);
  for (ui::Image* image : {&shade, &disc, &lock, &frame}) {
    parts.stageSprite.push_back(*image);
    if (owned && image != &frame) image->SetEnabled(false);
  }
  parts.lockImg = lock;

  // The record block of an open stage: best distance, next target, points.
  Object& info = kit::Box(card, "stageInfo", kit::kBottom, {0, 44}, {window.x, 64});
  parts.recordDistanceText = InfoPill(info, "Record", "art/ui/icons/cup.svg", -176);
  parts.targetDistanceText = InfoPill(info, "Target", "art/ui/icons/flag.svg", 0);
  parts.points = InfoPill(info, "Points", "art/ui/icons/star.svg", 176);
  info.SetActive(owned);
  parts.stageInfo = &info;

  if (push) {
    ui::Text* text = nullptr;
    ui::Image* icon = nullptr;
    Object& plate = CardLabel(card, "art/ui/icons/coin.svg", text, icon);
    const int price = kStagePrices[static_cast<size_t>(stage)];
    // The carousel writes the price of the first nine; later cards carry it as their own text.
    text->SetText(std::to_string(price));
    parts.priceText = text;
    parts.label = &plate;
    parts.stagePrice = price;
    plate.SetActive(false);
    push->stagePrice = price;
    push->stageName = NameOf("stage." + std::to_string(stage) + ".name");
    push->stageDecription = NameOf("stage." + std::to_string(stage) + ".desc");
    push->stageSprite = layers.empty() ? "art/menu/stage_silhouette.svg" : layers.back();
  }
  return card;
}

}  // namespace

// A carousel's window: the selection's name over a scroll view as wide as the screen.
Object& CarouselWindow(Object& canvas, const std::string& name, const std::string& titleKey,
                       ui::Text*& title, engine::ui::ScrollView*& scroll) {
  Object& win = canvas.AddChild(name);
  win.Add<ui::Rect>().Stretch({0, 0}, {1, 1}, 0, kBarHeight, 0, kTopRow);
  ui::Text& t = kit::Label(win, "Name", titleKey, kit::kTop, {0, 0}, {900, 72}, 58);
  t.outline = 4.0f;
  title = &t;
  Object& view = win.AddChild("Scroll");
  view.Add<ui::Rect>().Stretch({0, 0}, {1, 1}, 0, 4, 0, 74);
  // The view takes fingers anywhere in its band, between and beside the cards too.
  view.Add<ui::Image>().SetColor(engine::kWhite.WithAlpha(0.0f));
  scroll = &view.Add<engine::ui::ScrollView>();
  scroll->action = name + ".Scroll";
  scroll->vertical = false;
  scroll->edges = engine::ui::ScrollView::Edges::Elastic;
  Object& content = view.AddChild("Content");
  ui::Rect& rect = content.Add<ui::Rect>();
  rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
  rect.pivot = {0.0f, 0.5f};
  rect.sizeDelta = {kCarCard.x, 430.0f};
  scroll->content = rect;
  return win;
}

namespace {

// The car carousel: 32 cards, names from the text tables.
void CarCarousel(Object& canvas, Menu& menu) {
  ui::Text* name = nullptr;
  engine::ui::ScrollView* scroll = nullptr;
  Object& win = CarouselWindow(canvas, "ScrollCarsWin", "", name, scroll);
  SnapScrolling& cars = win.Add<SnapScrolling>();
  cars.scrollRect = scroll;
  cars.curCarName = name;
  if (Object* managers = canvas.scene().Root().FindDeep("Garage"))
    cars.garage = managers->Get<Garage>();
  // The garage dresses cards in a car's paints, which its data file holds.
  if (Garage* garage = cars.garage.Get()) {
    garage->carBody.assign(static_cast<size_t>(garage->maxCarBody * cars.carCount), "");
    for (int car = 0; car < cars.carCount; ++car) {
      const CarData* design = CarDataOf(car);
      if (!design) continue;
      for (size_t p = 0; p < design->paints.size() && static_cast<int>(p) < garage->maxCarBody; ++p)
        garage->carBody[static_cast<size_t>(car * garage->maxCarBody) + p] = design->PaintStyle(p);
    }
  }
  cars.garageText = engine::Locales::Array("menu.garage");
  for (int car = 0; car < cars.carCount; ++car)
    cars.carNames.push_back(NameOf("car." + std::to_string(car) + ".name"));
  cars.carPrefab = [](Object& content, int car) -> Object& { return CarCard(content, car); };
  menu.ScrollCarsWin = &win;
  menu.curCarName = name;
  menu.snapScrolling = cars;
  menu.scrollMenu[0] = scroll;
}

// The stage carousel: 15 cards; it starts shown, like the car carousel, and the menu hides it
// once the splash has gone.
void StageCarousel(Object& canvas, Menu& menu) {
  ui::Text* name = nullptr;
  engine::ui::ScrollView* scroll = nullptr;
  Object& win = CarouselWindow(canvas, "ScrollStagesWin", "", name, scroll);
  StageScrolling& stages = win.Add<StageScrolling>();
  stages.scrollRect = scroll;
  stages.curStageName = name;
  if (Object* saves = canvas.scene().Root().FindDeep("SaveLoadManager"))
    stages.saveLoadManager = saves->Get<SaveLoadManager>();
  for (int stage = 0; stage < stages.stageCount; ++stage)
    stages.stageNames.push_back(NameOf("stage." + std::to_string(stage) + ".name"));
  stages.stagePrefab = [](Object& content, int stage) -> Object& {
    return StageCard(content, stage);
  };
  menu.ScrollStagesWin = &win;
  menu.curStageName = name;
  menu.stageScrolling = stages;
  menu.scrollMenu[1] = scroll;
}

void TopButtons(Object& canvas, Menu& menu) {
  // The row of window buttons, right-aligned under the top edge.
  constexpr glm::vec2 kButton{204, 64};
  constexpr float kGap = 10.0f;
  Object& panel =
      kit::Box(canvas, "RightMenu", kit::kTopRight, {-20, -16}, {3 * kButton.x + 2 * kGap, 64});
  ui::Button& leaders = kit::Button(
      panel, "Leaders", Tone::Slate, "Menu.OpenLeadersWin(true)",
      [&menu] { menu.OpenLeadersWin(true); }, kit::kLeft, {0, 0}, kButton, "menu.leaders",
      "art/ui/icons/leaders.svg");
  kit::CentreIconAndLabel(leaders);
  ui::Button& awards = kit::Button(
      panel, "Awards", Tone::Slate, "Menu.OpenAchievWin(true)",
      [&menu] { menu.OpenAchievWin(true); }, kit::kCenter, {0, 0}, kButton, "menu.awards",
      "art/ui/icons/awards.svg");
  kit::CentreIconAndLabel(awards);
  ui::Button& settings = kit::Button(
      panel, "Settings", Tone::Slate, "Menu.OpenSettings", [&menu] { menu.OpenSettings(); },
      kit::kRight, {0, 0}, kButton, "menu.settings", "art/ui/icons/settings.svg");
  kit::CentreIconAndLabel(settings);
  menu.subPanel[1] = &panel;
}

void Tabs(Object& canvas, Menu& menu) {
  Object& band = kit::Box(canvas, "Band", kit::kBottom, {0, 0}, {4000, kBarHeight});
  band.Add<ui::Image>().SetColor(kBand);
  kit::Picture(band, "Rim", "", kit::kTop, {0, 0}, {4000, 5}).SetColor(kBandRim);

  Object& tabs = kit::Box(canvas, "Tabs", kit::kBottomLeft, {28, 16}, {900, kTabSize.y});
  struct Tab {
    const char* name;
    const char* key;
    const char* icon;
    int tab;
    int button;
    int marker;
  };
  const Tab list[] = {{"Trials", "menu.trials", "art/ui/icons/clock.svg", Menu::kTrials, 2, 3},
                      {"Stages", "menu.stages", "art/ui/icons/flag.svg", Menu::kStages, 3, 2},
                      {"Cars", "menu.cars", "art/ui/icons/star.svg", Menu::kCars, 1, 0},
                      {"Tuning", "menu.tuning", "art/ui/icons/up_motor.svg", Menu::kTuning, 0, 1}};
  float x = 0.0f;
  for (const Tab& t : list) {
    const int tab = t.tab;
    ui::Button& b = kit::Button(
        tabs, t.name, Tone::Slate, "Menu.SelectMenu(" + std::to_string(tab) + ")",
        [&menu, tab] { menu.SelectMenu(tab); }, kit::kBottomLeft, {x, 0}, kTabSize, t.key);
    // Four tabs share the band with the boosters and START: each sets its icon over its
    // name, so that the name has the tab's whole width in every language.
    if (Object* content = b.object().Find("Content")) {
      kit::Picture(*content, "Icon", t.icon, kit::kTop, {0, 0}, {28, 28});
      if (Object* label = content->Find("Label")) {
        label->Get<ui::Rect>()->Stretch({0, 0}, {1, 1}, 0, -2, 0, 26);
        label->Get<ui::Text>()->fontSize = 24.0f;
      }
    }
    menu.menuButton[static_cast<size_t>(t.button)] = &b.object();
    // The marker: a light notch inside the lip of the open tab, on its face.
    ui::Image& marker =
        kit::Picture(b.object(), "Marker", "", kit::kBottom, {0, 9}, {kTabSize.x - 96, 5});
    marker.SetColor(engine::Color::Hex(0xfff3d6, 0.9f));
    marker.SetEnabled(false);
    menu.selectBut[static_cast<size_t>(t.marker)] = &marker;
    x += kTabSize.x + kTabGap;
  }
  // Looks: 2 normal, 3 selected, 4 ready (the booster start once a booster is chosen).
  menu.buttonSprite = {"", "", "art/ui/button_slate", "art/ui/button_amber", "art/ui/button_green"};

  ui::Button& start = kit::Button(
      canvas, "Start", Tone::Green, "Menu.StartMainGame", [&menu] { menu.StartMainGame(); },
      kit::kBottomRight, {-28, 12}, {300, 100}, "menu.start", "art/ui/icons/play.svg");
  if (Object* label = start.object().Find("Content/Label"))
    if (auto* text = label->Get<ui::Text>()) text->fontSize = 46.0f;
  kit::CentreIconAndLabel(start);
}

// The booster window: three boosters, one of them armed at a time, and a start of its own in
// place of START that pays for the boosted run with a short video.
void BoosterWindow(Object& canvas, Menu& menu) {
  kit::CentreIconAndLabel(kit::Button(
      canvas, "BoostOpen", Tone::Slate, "Menu.OpenBoosterWin(true)",
      [&menu] { menu.OpenBoosterWin(true); }, kit::kBottomRight, {-348, 12}, {220, 100},
      "boost.title", "art/ui/icons/lightning.svg"));

  // Over the car card and its name, clear of the tab band.
  constexpr glm::vec2 kSize{820, 470};
  Object& win = kit::Box(canvas, "boostWin", kit::kCenter, {0, 22}, kSize);
  win.SetActive(false);
  kit::Picture(win, "Frame", "art/ui/window.svg", kit::kCenter, {0, 0}, kSize, 60);
  ui::Text& mode = kit::Label(win, "Mode", "", kit::kTop, {0, -26}, {620, 60}, 40);
  mode.outline = 4.0f;
  menu.currentMode = mode;
  kit::Button(
      win, "Close", Tone::Red, "Menu.OpenBoosterWin(false)",
      [&menu] { menu.OpenBoosterWin(false); }, kit::kTopRight, {10, 10}, {72, 72}, "",
      "art/ui/icons/close.svg");
  const std::pair<const char*, const char*> boosts[] = {
      {"boost.coins", "art/ui/icons/coin.svg"},
      {"boost.fuel", "art/ui/icons/fuel.svg"},
      {"boost.speed", "art/ui/icons/lightning.svg"}};
  for (int i = 0; i < 3; ++i) {
    const float x = static_cast<float>(i - 1) * 244.0f;
    ui::Button& b =
        kit::Button(win, "Boost" + std::to_string(i), Tone::Slate,
                    "Menu.SelectBoost(" + std::to_string(i) + ")",
                    [&menu, i] { menu.SelectBoost(i); }, kit::kCenter, {x, -22}, {224, 190});
    Object& content = *b.object().Find("Content");
    kit::Picture(content, "Icon", boosts[i].second, kit::kTop, {0, -6}, {96, 96});
    ui::Text& label =
        kit::Label(content, "Label", boosts[i].first, kit::kBottom, {0, 6}, {200, 50}, 26);
    label.outline = 3.0f;
    ui::Image& arrow = kit::Picture(win, "Arrow" + std::to_string(i), "art/menu/boost_arrow.svg",
                                    kit::kCenter, {x, 101}, {56, 42});
    arrow.SetEnabled(false);
    menu.boostButton[static_cast<size_t>(i)] = &b.object();
    menu.boostArrow[static_cast<size_t>(i)] = arrow;
  }
  ui::Text& hint = kit::Label(win, "Hint", "boost.hint", kit::kBottom, {0, 44}, {740, 44}, 26);
  hint.bold = false;
  menu.boostImgs = &hint.object();

  ui::Button& start = kit::Button(
      canvas, "BoostStart", Tone::Slate, "Menu.StartBoostGame", [&menu] { menu.StartBoostGame(); },
      kit::kBottomRight, {-28, 12}, {300, 100}, "menu.start", "art/ui/icons/video.svg");
  if (Object* label = start.object().Find("Content/Label"))
    if (auto* text = label->Get<ui::Text>()) text->fontSize = 46.0f;
  kit::CentreIconAndLabel(start);
  start.object().SetActive(false);
  menu.boostStartBut = &start.object();
  menu.trialModeText = engine::Locales::Array("trial.mode");
}

void SettingsWindow(Object& canvas, Menu& menu) {
  Object& lock = Blocker(canvas, "lockPanel", kDim);
  menu.lockPanel = &lock;

  constexpr glm::vec2 kWindow{620, 500};
  constexpr glm::vec2 kPanel{520, 360};  // the cream inside, under the title
  Object& win = kit::Box(canvas, "settingsWin", kit::kCenter, {0, 10}, kWindow);
  win.SetActive(false);
  menu.settingsWin = &win;
  kit::Picture(win, "Frame", "art/ui/window.svg", kit::kCenter, {0, 0}, kWindow, 60);
  ui::Text& title = kit::Label(win, "Title", "settings.title", kit::kTop, {0, -24}, {480, 64}, 44);
  title.outline = 4.0f;
  kit::Button(
      win, "Close", Tone::Red, "Menu.CloseSettings", [&menu] { menu.CloseSettings(); },
      kit::kTopRight, {10, 10}, {72, 72}, "", "art/ui/icons/close.svg");

  Object& main = kit::Box(win, "Settings", kit::kCenter, {0, -24}, kPanel);
  menu.setPanels[0] = &main;
  ui::Text& hint = kit::Label(main, "Hint", "settings.hint", kit::kTop, {0, -10}, {500, 80}, 26);
  hint.wrap = true;
  hint.bold = false;
  // The switches and the ways on to the languages and the credits go in the rows between.
  kit::CentreIconAndLabel(kit::Button(
      main, "Exit", Tone::Slate, "Menu.OpenExit(true)", [&menu] { menu.OpenExit(true); },
      kit::kBottom, {0, 8}, {340, 76}, "settings.exit", "art/ui/icons/exit.svg"));

  Object& ask = kit::Box(win, "ExitQuestion", kit::kCenter, {0, -24}, kPanel);
  ask.SetActive(false);
  menu.setPanels[1] = &ask;
  ui::Text& q = kit::Label(ask, "Question", "exit.question", kit::kTop, {0, -20}, {500, 100}, 34);
  q.wrap = true;
  kit::CentreIconAndLabel(kit::Button(
      ask, "Yes", Tone::Red, "Menu.ExitGame", [&menu] { menu.ExitGame(); }, kit::kBottom,
      {-130, 40}, {220, 84}, "exit.yes", "art/ui/icons/check.svg"));
  kit::CentreIconAndLabel(kit::Button(
      ask, "No", Tone::Green, "Menu.OpenExit(false)", [&menu] { menu.OpenExit(false); },
      kit::kBottom, {130, 40}, {220, 84}, "exit.no", "art/ui/icons/back.svg"));
}

// The price line of a buy window: the coin (or ad) icon and the number.
ui::Text& PriceLine(Object& parent, ui::Image*& icon) {
  Object& line = kit::Box(parent, "Price", kit::kBottom, {0, 112}, {300, 64});
  ui::Image& pill = line.Add<ui::Image>("art/ui/pill.svg");
  pill.slice = glm::vec4(28.0f);
  pill.raycastTarget = false;
  icon = &kit::Picture(line, "Icon", "art/ui/icons/coin.svg", kit::kLeft, {-2, 0}, {68, 68});
  Object& value = line.AddChild("Value");
  value.Add<ui::Rect>().Stretch({0, 0}, {1, 1}, 70, 0, 16, 0);
  ui::Text& text = value.Add<ui::Text>();
  text.bold = true;
  text.fontSize = 36.0f;
  return text;
}

// A buy window: a title, a picture and a description, the price and the buy button; its
// second half says how many coins are missing.
struct BuyWindow {
  Object* win = nullptr;
  Object* info = nullptr;
  Object* lack = nullptr;
  ui::Text* name = nullptr;
  ui::Text* description = nullptr;
  ui::Text* price = nullptr;
  ui::Image* picture = nullptr;
  ui::Image* priceIcon = nullptr;
  ui::Button* buy = nullptr;
  ui::Text* need = nullptr;
  ui::Text* missing = nullptr;
};

BuyWindow MakeBuyWindow(Object& canvas, const std::string& name, const std::string& buyAction,
                        std::function<void()> buy, const std::string& closeAction,
                        std::function<void()> close) {
  BuyWindow w;
  constexpr glm::vec2 kSize{760, 600};
  Object& win = kit::Box(canvas, name, kit::kCenter, {0, 0}, kSize);
  win.SetActive(false);
  w.win = &win;
  kit::Picture(win, "Frame", "art/ui/window.svg", kit::kCenter, {0, 0}, kSize, 60);
  w.name = &kit::Label(win, "Title", "", kit::kTop, {0, -26}, {600, 64}, 44);
  w.name->outline = 4.0f;
  kit::Button(win, "Close", Tone::Red, closeAction, std::move(close), kit::kTopRight, {10, 10},
              {72, 72}, "", "art/ui/icons/close.svg");

  // From the top: the picture's card, two lines of description, the price and the button.
  Object& info = kit::Box(win, "Info", kit::kCenter, {0, -30}, {680, 500});
  w.info = &info;
  kit::Picture(info, "Card", "art/ui/card.svg", kit::kTop, {0, -20}, {420, 220}, 36);
  w.picture = &kit::Picture(info, "Picture", "", kit::kTop, {0, -40}, {360, 180});
  w.picture->preserveAspect = true;
  w.description = &kit::Label(info, "Description", "", kit::kTop, {0, -248}, {640, 72}, 24);
  w.description->wrap = true;
  w.description->bold = false;
  w.price = &PriceLine(info, w.priceIcon);
  w.buy = &kit::Button(info, "Buy", Tone::Green, buyAction, buy, kit::kBottom, {0, 6}, {300, 96},
                       "buy.buy", "art/ui/icons/cart.svg");
  kit::CentreIconAndLabel(*w.buy);

  Object& lack = kit::Box(win, "Lack", kit::kCenter, {0, -30}, {680, 500});
  lack.SetActive(false);
  w.lack = &lack;
  kit::Picture(lack, "Coin", "art/ui/icons/coin.svg", kit::kTop, {0, -30}, {120, 120});
  w.need = &kit::Label(lack, "Need", "", kit::kCenter, {0, 30}, {640, 60}, 36);
  w.missing = &kit::Label(lack, "Missing", "", kit::kCenter, {0, -40}, {640, 60}, 36);
  w.missing->SetColor(engine::Color::Hex(0xffb02e));
  return w;
}

void BuyWindows(Object& canvas, Menu& menu) {
  Object& lock = Blocker(canvas, "lockUpPanel", kDim);
  menu.lockUpPanel = &lock;

  BuyWindow car = MakeBuyWindow(
      canvas, "buyCarWin", "Menu.BuyCar", [&menu] { menu.BuyCar(); }, "Menu.CloseCar",
      [&menu] { menu.CloseCar(); });
  menu.buyCarWin = car.win;
  menu.buyInfo[0] = car.info;
  menu.buyInfo[1] = car.lack;
  menu.carName = car.name;
  menu.carDescription = car.description;
  menu.carPrice = car.price;
  menu.carSprite = car.picture;
  menu.buyCarIcon = car.priceIcon;
  menu.buyCarBut[0] = &car.buy->object();
  // Offered once the player has test-driven a car; the video pays for a drive of this one.
  ui::Button& test = kit::Button(
      *car.info, "testDriveBut", Tone::Slate, "Menu.TestDrive", [&menu] { menu.TestDrive(); },
      kit::kBottomRight, {-6, 14}, {178, 84}, "buy.testDrive", "art/ui/icons/video.svg");
  // Two short lines beside the icon, in every language.
  if (Object* label = test.object().Find("Content/Label"))
    if (auto* text = label->Get<ui::Text>()) {
      text->wrap = true;
      text->fontSize = 24.0f;
    }
  kit::CentreIconAndLabel(test);
  test.object().SetActive(false);
  menu.testDriveBut = &test.object();
  menu.needMoneyText = car.need;
  menu.estMoneyText = car.missing;
  menu.buyCarSprite = {"art/ui/icons/coin.svg", "art/ui/icons/video.svg"};

  BuyWindow stage = MakeBuyWindow(
      canvas, "buyStageWin", "Menu.BuyStage", [&menu] { menu.BuyStage(); }, "Menu.CloseStage",
      [&menu] { menu.CloseStage(); });
  menu.buyStageWin = stage.win;
  menu.buyInfo[2] = stage.info;
  menu.buyInfo[3] = stage.lack;
  menu.stageName = stage.name;
  menu.stageDescription = stage.description;
  menu.stagePrice = stage.price;
  menu.stageSprite = stage.picture;
  menu.needStageMoneyText = stage.need;
  menu.estStageMoneyText = stage.missing;

  menu.needMoney = engine::Locales::Array("buy.need");
  menu.estMoney = engine::Locales::Array("buy.missing");
  menu.moneyText = engine::Locales::Array("buy.coins");
  menu.unlockCarText = engine::Locales::Array("car.unlock");
}

}  // namespace

bool CarPicture(Object& parent, CarComponent& parts, int car, glm::vec2 size) {
  const std::optional<CarCardArt> art = CarArt(car);
  if (!art) {
    // Not drawn yet: the car waits under its tarp, as on its card.
    kit::Picture(parent, "Car", "art/menu/car_silhouette.svg", kit::kCenter, {0, 0},
                 {size.y * 1.68f, size.y});
    return false;
  }
  const float scale = std::min(size.x / art->bodySize.x, size.y / Bottom(*art));
  ComposeCar(parent, parts, *art, scale, -size.y * 0.5f);
  return true;
}

Object& MenuCanvas(engine::Scene& scene, Menu& menu) {
  Object& canvas = kit::Canvas(scene, "menuUI");
  menu.menuUI = &canvas;
  Landscape(canvas);

  // Both carousels start shown under the splash, so that each glides to its saved card.
  CarCarousel(canvas, menu);
  StageCarousel(canvas, menu);
  TopButtons(canvas, menu);
  Tabs(canvas, menu);
  BoosterWindow(canvas, menu);

  engine::Animation& clips = canvas.Add<engine::Animation>();
  clips.clips = {"ShowScrollCarsWin", "ShowSettingsWin", "ShowNoFuel", "ShowBuyCarWin",
                 "ShowBuyStageWin"};
  menu.winControl = &clips;
  return canvas;
}

void MenuWindows(Object& canvas, Menu& menu) {
  BuyWindows(canvas, menu);
  SettingsWindow(canvas, menu);
}

void MenuSplash(Object& canvas, Menu& menu) {
  // The splash covers the menu while it wakes, then fades. The menu screen's clip player, apart
  // from the windows' one so that their clips do not cut it short, also switches START for the
  // boosters' start.
  Object& screen = kit::Fill(canvas, "menuScreen");
  Object& splash = kit::Fill(screen, "splashScreen");
  kit::Backdrop(splash, "Sky", "art/menu/sky.svg");
  kit::Picture(splash, "Logo", "art/logo/logo_mark.svg", kit::kCenter, {0, 40}, {400, 312});
  menu.splashScreen = &splash;
  engine::Animation& clips = canvas.Add<engine::Animation>();
  clips.clips = {"SplashScreen",  "BoostersMode", "BoostersOff",
                 "SelectBooster", "AchievFuel",   "FuelAchiev"};
  menu.menuScreen = &clips;
}

Object& RunLoadingCanvas(engine::Scene& scene, Menu& menu) {
  Object& canvas = kit::Canvas(scene, "loading", 50);
  canvas.SetActive(false);
  menu.loading = &canvas;
  Sky(canvas);
  ui::Image& logo = kit::Picture(canvas, "motoLogo", "art/cars/car0/wheel.svg", kit::kCenter,
                                 {0, 70}, {220, 220});
  menu.motoLogo = &logo.object();
  kit::Picture(canvas, "BarFrame", "art/logo/loading_frame.svg", kit::kBottom, {0, 92}, {512, 64},
               32.0f);
  ui::Image& fill = kit::Picture(canvas, "BarFill", "art/logo/loading_fill.svg", kit::kBottom,
                                 {0, 112}, {488, 32}, 12.0f);
  fill.fill = ui::Image::FillMethod::Horizontal;
  fill.SetFill(0.0f);
  menu.loadBar = &fill;
  ui::Text& caption =
      kit::Label(canvas, "loadText", "load.title1", kit::kBottom, {0, 36}, {800, 44}, 28.0f);
  menu.loadText = &caption;
  menu.loadTitleText1 = engine::Locales::Array("load.title1");
  menu.loadTitleText2 = engine::Locales::Array("load.title2");

  // The sky fades off the road once the bar is full; it lives apart from the loading screen,
  // which is switched off at that moment.
  Object& fadeCanvas = kit::Canvas(scene, "transaction", 49);
  Object& fade = kit::Fill(fadeCanvas, "Fade");
  kit::Backdrop(fade, "Sky", "art/menu/sky.svg").SetColor(engine::kWhite.WithAlpha(0.0f));
  fade.SetActive(false);
  engine::Animation& clips = fadeCanvas.Add<engine::Animation>();
  clips.clips = {"LoadScreenFade", "ResetLoadScreen"};
  menu.transaction = &clips;
  return canvas;
}

}  // namespace scenes
