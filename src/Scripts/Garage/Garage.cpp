// The garage: the looks the player owns and chooses for each car and its driver, the parts each
// car has fitted, and the screen where they are bought and chosen.

#include "Scripts/Garage/Garage.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include "Localization/Localization.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/SnapScrolling.h"
#include "Scripts/Garage/GarageScrolling.h"
#include "Scripts/Monetization/NetAdapter.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Profile/Settings.h"
#include "Scripts/Progress/AchievManager.h"
#include "platform/services/Assets.h"
#include "platform/services/Locale.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"

namespace {

// Dresses a car and its driver from stored choices and sells looks and parts. Choices live in the
// preferences, ownership in the flag tables, and part states and levels in `exPart`. OpenGarage
// leads to ShowScroll, which redresses the car from the stored choices and fills the row;
// UpdateCar then tries a slot's item on or sets the part buttons. The purchase methods take their
// slot from the row and test the wallet before they change a table. The look tables must be filled
// before pictures can be found, and `isGarage` must be set before ShowScroll does anything.
constexpr int kPartsAchiev = 29, kMaxPartAchiev = 30, kWheelAchiev = 31, kPaintAchiev = 26,
              kDriverAchiev = 32;
// Positions in `audioClip`, so the clips must be loaded in this order.
constexpr int kClick = 0, kPurchase = 1, kPartSound = 2;

// The eight plain wheels: 0 is the car's wheel as drawn, the others recolour its tyre, rim and
// hub. Tracked cars' rollers have rubber and discs in place of tyres and rims.
struct WheelColours {
  // Either all five are set or all are null: StyleOf tests the tyre alone and formats the other
  // four unchecked.
  const char *tyre, *tyreLight, *rim, *rimShade, *hub;
};
// The position is the wheel's slot number. The count has to agree with `maxWheel`, because slots
// from there on are looked up as special wheels.
constexpr WheelColours kWheelColours[] = {
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {"#2a2f4d", "#454d7e", "#f4f6fb", "#c3c9dc", "#e0453a"},  // chrome with a red cap
    {"#262a3d", "#3f4562", "#ffc93c", "#d99a16", "#262a3d"},  // gold rims
    {"#3b2a20", "#5b4333", "#e8d8b8", "#b8a27a", "#7a4d2a"},  // sand and leather
    {"#1c1f30", "#34395a", "#3a8ee6", "#2664b0", "#ffffff"},  // blue rims
    {"#f0f0f0", "#ffffff", "#20232f", "#3a3f52", "#ff8a2a"},  // white walls, black rims
    {"#2a2f4d", "#454d7e", "#e23b5a", "#a82842", "#ffd23c"},  // red rims
    {"#31402a", "#4c6340", "#9fd85a", "#6ea636", "#1f2440"},  // lime and olive
};

// A null tyre marks the wheel as drawn and gives an empty stylesheet. Doubled braces in the format
// are literal CSS braces, and single ones take the colours.
std::string StyleOf(const WheelColours& c) {
  if (!c.tyre) return {};
  return fmt::format(
      ".tyre,.tread,.rubber,.wall{{fill:{0}}}.tyre-light{{stroke:{1}}}.rim,.disc{{fill:{2}}}"
      ".rim-shade,.spoke,.disc-shade{{fill:{3}}}.hub,.cap{{fill:{4}}}",
      c.tyre, c.tyreLight, c.rim, c.rimShade, c.hub);
}

// The error code overload makes a failed lookup count as a missing file instead of throwing.
bool Exists(const std::string& relative) {
  std::error_code ec;
  return std::filesystem::exists(engine::Assets::Path(relative), ec);
}

// Returns a reference, possibly to the fallback itself. A temporary fallback dies at the end of
// the calling statement, so the result must be copied within that statement, as the callers here
// do.
template <class T>
const T& At(const std::vector<T>& v, int i, const T& fallback) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : fallback;
}

// An index outside the table reads as not owned.
bool Test(const std::vector<bool>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) && v[static_cast<size_t>(i)];
}

// An index outside the table is ignored; the table never grows here, because its length is fixed
// by the stored copy.
void Mark(std::vector<bool>& v, int i) {
  if (i >= 0 && i < static_cast<int>(v.size())) v[static_cast<size_t>(i)] = true;
}

// The extra wheels are the car's rear wheel, smaller: they wear its picture.
std::string ExtraWheelPicture(const CarComponent& c) {
  // Entry 1 is the rear wheel. A car with a single wheel picture uses that one, and a car with
  // none gives an empty path.
  return At(c.frontWheel, 1, c.frontWheel.empty() ? std::string() : c.frontWheel.back());
}

// A slot outside the table gives a price of 0.
template <size_t N>
int PriceAt(const std::array<int, N>& table, int s) {
  return s >= 0 && s < static_cast<int>(N) ? table[static_cast<size_t>(s)] : 0;
}

// The seven parts on sale: gems to buy, then coins for each level.
const PartObj kPartsOnSale[Garage::kPartSlots] = {
    {0, 60, {500, 900, 1500, 2400, 3600, 5200, 7500, 10500, 15000}, "", "", "art/parts/magnet.svg"},
    {1, 80, {600, 1100, 1800, 2800, 4200, 6000, 8500, 12000, 17000}, "", "", "art/parts/turbo.svg"},
    {2,
     60,
     {500, 900, 1500, 2400, 3600, 5200, 7500, 10500, 15000},
     "",
     "",
     "art/parts/spoiler.svg"},
    {3,
     100,
     {800, 1400, 2200, 3400, 5000, 7200, 10000, 14000, 20000},
     "",
     "",
     "art/parts/nitro.svg"},
    {4,
     120,
     {900, 1600, 2600, 4000, 6000, 8600, 12000, 17000, 24000},
     "",
     "",
     "art/parts/coin_booster.svg"},
    {5, 60, {500, 900, 1500, 2400, 3600, 5200, 7500, 10500, 15000}, "", "", "art/parts/rudder.svg"},
    {6,
     90,
     {700, 1200, 2000, 3100, 4600, 6600, 9300, 13000, 18500},
     "",
     "",
     "art/parts/extra_wheels.svg"},
};

}  // namespace

// The first garage created stays the shared instance; a later one fills its own tables but does
// not replace it.
void Garage::OnCreate() {
  if (!instance) instance = this;
  FillTables();
}

// A garage that never became the shared instance must not clear the pointer to the one that did.
void Garage::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// The result has `count` entries even when files are absent. With 4 pieces of which 1 and 3 are
// drawn, the loop gives empty, 1, 1, 3, and the second step turns that into 1, 1, 1, 3. If none is
// drawn, the entries are all empty strings.
std::vector<std::string> Garage::Pieces(const std::string& stem, int count) {
  std::vector<std::string> out;
  std::string last;
  for (int i = 0; i < count; ++i) {
    const std::string path = fmt::format("{}{}.svg", stem, i);
    if (Exists(path)) last = path;
    out.push_back(last);
  }
  // Pieces before the first drawn one take that one.
  const auto first = std::find_if(out.begin(), out.end(), [](auto& p) { return !p.empty(); });
  // With nothing drawn there is no first piece to copy from, and dereferencing the end would be
  // undefined.
  if (first != out.end())
    for (auto it = out.begin(); it != first; ++it) *it = *first;
  return out;
}

void Garage::FillTables() {
  // This table is appended to, while the others are assigned whole, so it must be emptied for a
  // second call not to double it.
  wheelStyle.clear();
  for (const WheelColours& c : kWheelColours) wheelStyle.push_back(StyleOf(c));
  carWheelX = Pieces("art/wheels/x", kSpecialWheels);
  hat = Pieces("art/driver/hat", kHats);
  headMale = Pieces("art/driver/head_m", kMaleHeads);
  headFemale = Pieces("art/driver/head_f", kFemaleHeads);
  bodyMale = Pieces("art/driver/body_m", kBodies);
  bodyFemale = Pieces("art/driver/body_f", kBodies);
  bodyMotoMale = Pieces("art/driver/body_moto_m", kBodies);
  bodyMotoFemale = Pieces("art/driver/body_moto_f", kBodies);
  handMale = Pieces("art/driver/hand_m", kBodies);
  handFemale = Pieces("art/driver/hand_f", kBodies);
  partObj.assign(std::begin(kPartsOnSale), std::end(kPartsOnSale));
  for (PartObj& p : partObj) {
    // The keys come from the part's id, so slot 2 reads "part.2.name" and "part.2.desc". Ids in
    // the table equal positions, which the slot lookups rely on.
    p.nameKey = fmt::format("part.{}.name", p.id);
    p.descKey = fmt::format("part.{}.desc", p.id);
  }
}

// Stored choices.

int Garage::Gender() { return engine::prefs::GetInt(keys::kGender) != 0 ? 1 : 0; }
int Garage::HatChoice() { return engine::prefs::GetInt(keys::kHat); }
// Each gender keeps its own head and body choice, so switching back finds the earlier one.
int Garage::HeadChoice(int g) {
  return engine::prefs::GetInt(g ? keys::kHeadFemale : keys::kHeadMale);
}
int Garage::BodyChoice(int g) {
  return engine::prefs::GetInt(g ? keys::kBodyFemale : keys::kBodyMale);
}
int Garage::PaintChoice(int car) {
  return engine::prefs::GetInt(keys::Indexed(keys::kCarBody, car));
}
int Garage::WheelChoice(int car) { return engine::prefs::GetInt(keys::Indexed(keys::kWheel, car)); }

// A choice outside the list falls back to piece 0, and an empty list gives an empty path. The
// hand, head and hat lookups do the same.
std::string Garage::BodyPicture(int car, int g, int choice) const {
  const auto& list =
      IsBike(car) ? (g ? bodyMotoFemale : bodyMotoMale) : (g ? bodyFemale : bodyMale);
  return At(list, choice, At(list, 0, std::string()));
}
// Hands share the body's choice number. There is no bike variant, because Dress hides the hand
// picture on bikes.
std::string Garage::HandPicture(int g, int choice) const {
  const auto& list = g ? handFemale : handMale;
  return At(list, choice, At(list, 0, std::string()));
}
std::string Garage::HeadPicture(int g, int choice) const {
  const auto& list = g ? headFemale : headMale;
  return At(list, choice, At(list, 0, std::string()));
}
std::string Garage::HatPicture(int choice) const {
  return At(hat, choice, At(hat, 0, std::string()));
}
namespace {

// The colour an attribute gives the first element of a class in a drawing, "#rrggbb".
std::string ColourOf(const std::string& svg, const std::string& cls, const char* attribute) {
  const std::regex element("<[a-z]+[^>]*class=\"" + cls + "\"[^>]*>");
  const std::regex colour(std::string(" ") + attribute + "=\"(#[0-9a-fA-F]{6})\"");
  std::smatch tag, value;
  // A matching element without the colour does not end the search; it goes on just after that tag.
  for (auto it = svg.cbegin(); std::regex_search(it, svg.cend(), tag, element);
       it = tag[0].second) {
    // The match results point into the searched text, so the tag needs a named string that
    // outlives the second search.
    const std::string text = tag[0].str();
    if (std::regex_search(text, value, colour)) return value[1].str();
  }
  return {};
}

// A colour a little deeper, for the creases of knuckles and fingers.
std::string Deeper(const std::string& hex) {
  const unsigned long rgb = std::stoul(hex.substr(1), nullptr, 16);
  // Adding 0.5 before the cast rounds to nearest. The factors are below 1, so a channel stays
  // within two hex digits.
  const auto channel = [&](int shift, double k) {
    return static_cast<int>(static_cast<double>((rgb >> shift) & 0xff) * k + 0.5);
  };
  return fmt::format("#{:02x}{:02x}{:02x}", channel(16, 0.90), channel(8, 0.86), channel(0, 0.83));
}

}  // namespace

// Results are kept per picture path for the life of the program, so a head is read and searched
// once. A failed read is kept as an empty style too and is not tried again. The map has no lock,
// so calls must come from one thread.
std::string Garage::SkinStyle(const std::string& headPicture) {
  static std::map<std::string, std::string> kept;
  if (auto found = kept.find(headPicture); found != kept.end()) return found->second;
  std::string svg, error, style;
  if (!headPicture.empty() && engine::Assets::ReadText(headPicture, svg, error)) {
    const std::string skin = ColourOf(svg, "skin", "fill");
    const std::string shade = ColourOf(svg, "skin-shade", "fill");
    const std::string light = ColourOf(svg, "skin-light", "stroke");
    // Skin and shade are both required, since the rules and the crease colour are built from them;
    // the light tone is optional.
    if (!skin.empty() && !shade.empty()) {
      // Fills and strokes have classes of their own: a rule for one must not paint the other.
      style = fmt::format(
          ".skin{{fill:{0}}}.skin-shade{{fill:{1}}}.skin-line{{stroke:{0}}}"
          ".skin-shade-line{{stroke:{1}}}.skin-crease-line{{stroke:{2}}}",
          skin, shade, Deeper(shade));
      if (!light.empty())
        style += fmt::format(".skin-light{{fill:{0}}}.skin-light-line{{stroke:{0}}}", light);
    }
  }
  kept.emplace(headPicture, style);
  return style;
}

// Paint 3 of car 2 is entry 3 + 10 × 2 = 23. A paint number at or above `maxCarBody` would land
// among the next car's entries. No entry means no style, which leaves the drawing's own colours.
std::string Garage::PaintStyle(int car, int paint) const {
  return At(carBody, paint + maxCarBody * car, std::string());
}
std::string Garage::WheelStyle(int w) const { return At(wheelStyle, w, std::string()); }
// An empty result tells callers to keep the car's own wheel picture and use WheelStyle instead.
// With 8 plain wheels, slot 9 is special picture 1.
std::string Garage::SpecialWheel(int w) const {
  return w >= maxWheel ? At(carWheelX, w - maxWheel, std::string()) : std::string();
}

bool Garage::Owned(int k, int s, int car, int g) const {
  switch (k) {
    case kWheels:
      // Special wheels keep their slot number from 8 up in the index, so car 0 uses entries 8-13
      // and car 1 uses 14-19. UnlockColor marks with the same formulas, and the two must change
      // together. Plain wheel 3 of car 2 is entry 3 + 8 × 2 = 19.
      return s < maxWheel ? Test(wheelColors, s + maxWheel * car)
                          : Test(wheelsXColors, s + kSpecialWheels * car);
    case kPaint: return Test(carColors, s + maxCarBody * car);
    case kParts: {
      // A part that was taken off still counts as owned.
      const PartPair* p = Parts(car);
      return p && s >= 0 && s < kPartSlots && p->first[static_cast<size_t>(s)] != kPartLocked;
    }
    case kHat: return Test(hatColors, s);
    case kHead: return Test(g ? headFemaleColors : headMaleColors, s);
    case kBody: return Test(g ? bodyFemaleColors : bodyMaleColors, s);
    default: return false;
  }
}

// Gender matters for heads alone, whose two sets have separate price tables. Wheels use one table
// for plain and special slots, so slot 8, the first special one, costs 100.
int Garage::Price(int k, int s, int g) const {
  switch (k) {
    case kWheels: return PriceAt(carWheelGem, s);
    case kPaint: return PriceAt(carBodyGem, s);
    case kParts:
      return s >= 0 && s < static_cast<int>(partObj.size())
                 ? partObj[static_cast<size_t>(s)].partPrice
                 : 0;
    case kHat: return PriceAt(hatGem, s);
    case kHead: return g ? PriceAt(headFGem, s) : PriceAt(headMGem, s);
    case kBody: return PriceAt(bodyGem, s);
    default: return 0;
  }
}

int Garage::SlotCount(int k, int car, int g) const {
  switch (k) {
    // Gives 14 slots, or 8 for the two cars that take no special wheels.
    case kWheels: return maxWheel + (HasSpecialWheels(car) ? kSpecialWheels : 0);
    case kPaint: return maxCarBody;
    case kParts: return kPartSlots;
    case kHat: return kHats;
    case kHead: return g ? kFemaleHeads : kMaleHeads;
    case kBody: return kBodies;
    default: return 0;
  }
}

int Garage::StoredChoice(int k, int car, int g) const {
  switch (k) {
    case kWheels: return WheelChoice(car);
    case kPaint: return PaintChoice(car);
    // For parts this is the slot last looked at, not what is fitted; that is held in `exPart`.
    case kParts: return engine::prefs::GetInt(keys::Indexed(keys::kCarPart, car));
    case kHat: return HatChoice();
    case kHead: return HeadChoice(g);
    case kBody: return BodyChoice(g);
    default: return 0;
  }
}

// An item that is not owned is refused silently, so a purchase must mark ownership before it calls
// this. Parts are exempt because a locked part may be looked at too.
void Garage::StoreChoice(int k, int s, int car, int g) {
  if (k != kParts && !Owned(k, s, car, g)) return;
  switch (k) {
    case kWheels: engine::prefs::SetInt(keys::Indexed(keys::kWheel, car), s); break;
    case kPaint: engine::prefs::SetInt(keys::Indexed(keys::kCarBody, car), s); break;
    case kParts: engine::prefs::SetInt(keys::Indexed(keys::kCarPart, car), s); break;
    case kHat: engine::prefs::SetInt(keys::kHat, s); break;
    case kHead: engine::prefs::SetInt(g ? keys::kHeadFemale : keys::kHeadMale, s); break;
    case kBody: engine::prefs::SetInt(g ? keys::kBodyFemale : keys::kBodyMale, s); break;
    default: return;
  }
  engine::prefs::Save();
}

// The pointer leads into `exPart` and is valid while that vector is not resized. ChangeParts
// writes through to the same row, so callers copy state and level before calling it. Null means
// the car has no row.
const Garage::PartPair* Garage::Parts(int car) const {
  return car >= 0 && car < static_cast<int>(exPart.size()) ? &exPart[static_cast<size_t>(car)]
                                                           : nullptr;
}

// Dressing.

void Garage::Dress(CarComponent& c, int car) const {
  const int g = Gender();
  if (auto* im = c.hat.Get()) im->SetSprite(HatPicture(HatChoice()));
  // The head is resolved first because the body and hand take their skin tone from its drawing.
  const std::string head = HeadPicture(g, HeadChoice(g));
  const std::string skin = SkinStyle(head);
  if (auto* im = c.head.Get()) im->SetSprite(head);
  if (auto* im = c.body.Get()) {
    im->SetSprite(BodyPicture(car, g, BodyChoice(g)));
    im->SetStylesheet(skin);
  }
  if (auto* im = c.hand.Get()) {
    im->SetSprite(HandPicture(g, BodyChoice(g)));
    im->SetStylesheet(skin);
    im->SetEnabled(!IsBike(car));
  }
  if (auto* im = c.carBody.Get()) im->SetStylesheet(PaintStyle(car, PaintChoice(car)));
  const int w = WheelChoice(car);
  for (size_t i = 0; i < c.wheels.size(); ++i)
    if (auto* im = c.wheels[i].Get()) {
      const std::string own = At(c.frontWheel, static_cast<int>(i), std::string());
      const std::string special = SpecialWheel(w);
      im->SetSprite(!special.empty() ? special : own);
      // A special wheel clears the stylesheet, or the colours of a plain wheel worn before would
      // still apply to it.
      im->SetStylesheet(special.empty() ? WheelStyle(w) : std::string());
    }
  WheelsOn(c.partWheel, ExtraWheelPicture(c), w);
  const PartPair* p = Parts(car);
  // The card's part pictures cover slots 0 to 5. Slot 6, the extra wheels, is drawn by `partWheel`
  // and handled below.
  for (size_t j = 0; j < c.parts.size() && j + 1 < static_cast<size_t>(kPartSlots); ++j)
    if (auto* im = c.parts[j].Get()) im->SetEnabled(p && p->first[j] == kPartInstalled);
  for (auto& wheel : c.partWheel)
    if (auto* im = wheel.Get())
      im->SetEnabled(p && HasSpecialWheels(car) && p->first[kExtraWheelsSlot] == kPartInstalled);
}

// The extra wheels follow the same picture and style rule as the main ones, but share a single
// fallback picture.
void Garage::WheelsOn(std::vector<engine::Handle<engine::ui::Image>>& images,
                      const std::string& own, int w) const {
  const std::string special = SpecialWheel(w);
  for (auto& image : images)
    if (auto* im = image.Get()) {
      im->SetSprite(!special.empty() ? special : own);
      im->SetStylesheet(special.empty() ? WheelStyle(w) : std::string());
    }
}

// Puts the car back in its stored looks, which drops whatever TryOn left on it, and refreshes the
// cached gender.
void Garage::LoadCar() {
  gender = Gender();
  if (CarComponent* c = carComponent.Get()) Dress(*c, currentCar);
}

// Changes the pictures alone and stores nothing; LoadCar takes it back. Parts have no preview and
// fall to the default case.
void Garage::TryOn(int k) {
  CarComponent* c = carComponent.Get();
  if (!c) return;
  const int car = currentCar;
  switch (currentSelection) {
    case kWheels:
      WheelsOn(c->partWheel, ExtraWheelPicture(*c), k);
      for (size_t i = 0; i < c->wheels.size(); ++i)
        if (auto* im = c->wheels[i].Get()) {
          const std::string special = SpecialWheel(k);
          im->SetSprite(!special.empty() ? special
                                         : At(c->frontWheel, static_cast<int>(i), std::string()));
          im->SetStylesheet(special.empty() ? WheelStyle(k) : std::string());
        }
      break;
    case kPaint:
      if (auto* im = c->carBody.Get()) im->SetStylesheet(PaintStyle(car, k));
      break;
    case kHat:
      if (auto* im = c->hat.Get()) im->SetSprite(HatPicture(k));
      break;
    case kHead: {
      // The neck, arms and hands take the tone of the head tried on.
      const std::string head = HeadPicture(gender, k);
      if (auto* im = c->head.Get()) im->SetSprite(head);
      if (auto* im = c->body.Get()) im->SetStylesheet(SkinStyle(head));
      if (auto* im = c->hand.Get()) im->SetStylesheet(SkinStyle(head));
      break;
    }
    case kBody:
      if (auto* im = c->body.Get()) im->SetSprite(BodyPicture(car, gender, k));
      // One choice covers body and hands, so both change together. Their skin style stays, since
      // the head has not changed.
      if (auto* im = c->hand.Get()) im->SetSprite(HandPicture(gender, k));
      break;
    default: break;
  }
}

// The screen.

std::string Garage::Text(const std::string& key) const {
  if (!engine::Locales::Has(key)) return key;
  const engine::LocalizedText t = engine::Locales::Array(key);
  const int language = Localization::currentLanguage;
  if (language >= 0 && language < engine::Locales::kCount && !t[language].empty())
    return t[language];
  return t[0];
}

// A handle whose object is gone is skipped, so callers need not test it.
void Garage::Show(const engine::Handle<engine::Object>& o, bool on) {
  if (engine::Object* obj = o.Get()) obj->SetActive(on);
}

void Garage::Sound(int clip) {
  if (Settings::noSound) return;
  if (audioSource && clip < static_cast<int>(audioClip.size()) &&
      audioClip[static_cast<size_t>(clip)])
    audioSource->PlayOneShot(audioClip[static_cast<size_t>(clip)]);
}

// The selected slot is static state of the scrolling row. It is therefore shared by all rows and
// outlives the category it was set in.
int Garage::Selected() const { return GarageScrolling::selectedSlotID; }

void Garage::OpenLockWin(bool open) {
  if (open) Sound(kClick);
  Show(garageLockWin, open);
}

void Garage::OpenGarage(bool open, int k) {
  if (!open) {
    CloseGarage();
    return;
  }
  // A garage is open when its key exists; the stored value is not looked at.
  if (!engine::prefs::HasKey(keys::Indexed(keys::kGarage, k))) {
    // The car is remembered although its garage stays shut, because both unlock methods act on
    // `currentCar`.
    currentCar = k;
    OpenLockWin(true);
    return;
  }
  isGarage = true;
  currentCar = k;
  Sound(kClick);
  if (onCarChanged) onCarChanged(k);
  Show(garageWin, true);
  // The carousel and the side panels make room for the garage; they come back as they were.
  if (Menu* menu = Menu::instance) {
    covered_.clear();
    for (auto& panel : menu->subPanel) covered_.push_back(panel);
    covered_.push_back(menu->ScrollCarsWin);
    shownBefore_.clear();
    for (auto& o : covered_) {
      // Visibility is recorded before the panel is hidden, at the same position as in `covered_`.
      // A handle without an object counts as hidden.
      shownBefore_.push_back(o.Get() && o->activeSelf());
      Show(o, false);
    }
  }
  driverControl = false;
  Show(buttonControl[0], true);
  Show(buttonControl[1], false);
  // Cleared so that ShowScroll below does not take paint for the category already shown and return
  // early.
  currentSelection = 0;
  currentScroll = -1;
  if (garageName) garageName->SetText(Text(fmt::format("car.{}.name", k)));
  ShowScroll(kPaint);
}

// A second call does nothing, which keeps the covered panels from being restored twice.
void Garage::CloseGarage() {
  if (!isGarage) return;
  Sound(kClick);
  isGarage = false;
  // A row being built belongs to this visit: nothing of it reaches the next.
  if (GarageScrolling* row = garScrolling.Get()) row->ResetScroll();
  Show(unlockBut, false);
  Show(unlockColorBut, false);
  Show(setBut, false);
  Show(levelUpBut, false);
  Show(lockWin, false);
  Show(partDescriptionWin, false);
  Show(garageWin, false);
  currentSelection = 0;
  // Panels that were already hidden when the garage opened stay hidden.
  for (size_t i = 0; i < covered_.size() && i < shownBefore_.size(); ++i)
    if (shownBefore_[i]) Show(covered_[i], true);
  covered_.clear();
  if (SnapScrolling* cars = SnapScrolling::instance) cars->LoadCar(currentCar);
}

// Each side opens on a fixed category: hats for the driver, paint for the car.
void Garage::ShowDriver(bool open) {
  driverControl = open;
  Show(buttonControl[0], !open);
  Show(buttonControl[1], open);
  ShowScroll(open ? kHat : kPaint);
}

// The gender toggle is an action, not a category: it returns before `currentSelection` is set, so
// it can be pressed repeatedly while another row stays open.
void Garage::ShowScroll(int k) {
  if (!isGarage) return;
  if (k == currentSelection && k != kGenderToggle) return;
  Sound(kClick);
  if (k == kGenderToggle) {
    gender = 1 - Gender();
    // Stored before the row and the car are refreshed, because BuildRow and LoadCar both read the
    // gender back from the preferences.
    engine::prefs::SetInt(keys::kGender, gender);
    engine::prefs::Save();
    // The shown head or body row changes to the other gender's.
    if (currentSelection == kHead || currentSelection == kBody) BuildRow(currentSelection);
    LoadCar();
    return;
  }
  prevCar = currentCar;
  prevSelection = currentSelection;
  currentScroll = k;
  currentSelection = k;
  // The marks start at category 1, so paint (2) lights entry 1.
  for (size_t i = 0; i < selectBut.size(); ++i)
    if (auto* im = selectBut[i].Get()) im->SetEnabled(static_cast<int>(i) == k - 1);
  Show(unlockBut, false);
  Show(setBut, false);
  Show(levelUpBut, false);
  Show(unlockColorBut, false);
  Show(partDescriptionWin, k == kParts);
  if (auto* t = garageSelect.Get()) {
    // Indexed by category number. The parts entry is blank because the caption is hidden there,
    // and `k` must not exceed 6.
    static const char* kCaptions[] = {"",           "garage.wheels", "garage.paint", "",
                                      "garage.hat", "garage.head",   "garage.body"};
    t->object().SetActive(k != kParts);
    if (k != kParts) t->SetText(Text(kCaptions[k]));
  }
  if (garageName) garageName->SetText(Text(fmt::format("car.{}.name", currentCar)));
  // Takes off an item tried on but not bought in the previous category before the new row is
  // filled.
  LoadCar();
  BuildRow(k);
}

// The row's length and its stored choice can depend on gender, as with 6 male heads against 13
// female ones, so gender is read again first.
void Garage::BuildRow(int k) {
  gender = Gender();
  if (GarageScrolling* row = garScrolling.Get())
    row->Fill(k, SlotCount(k, currentCar, gender), StoredChoice(k, currentCar, gender));
}

// Refreshes the preview and buttons for slot `k` and stores nothing. The buttons' own actions read
// the slot from Selected(), so `k` should be that same slot.
void Garage::UpdateCar(int k) {
  if (!isGarage) return;
  if (currentSelection == kParts) {
    PartButtons(k);
    return;
  }
  Show(unlockBut, false);
  Show(setBut, false);
  Show(levelUpBut, false);
  TryOn(k);
  const bool owned = Owned(currentSelection, k, currentCar, gender);
  Show(unlockColorBut, !owned);
  // The price is set for owned items as well, but the button that carries it is then hidden.
  if (auto* t = colorCostText.Get()) t->SetText(std::to_string(Price(currentSelection, k, gender)));
  if (garageName) garageName->SetText(Text(fmt::format("car.{}.name", currentCar)));
}

// The eight tables have one type, so the compiler would not notice two of them swapped. The male
// head and body come before the female pair.
void Garage::SaveColors() {
  if (SaveLoadManager* saves = saveLoadManager.Get())
    saves->SaveColor(carColors, wheelColors, wheelsXColors, hatColors, headMaleColors,
                     bodyMaleColors, headFemaleColors, bodyFemaleColors);
}

// Buys the selected look with gems. Hat 5 costs 50: a wallet of 49 returns with nothing changed,
// while 50 is enough. Parts and numbers outside the look categories only trigger a save.
void Garage::UnlockColor() {
  const int s = Selected();
  const int k = currentSelection;
  const int car = currentCar;
  if (k == kParts || k < kWheels || k > kBody) {
    SaveColors();
    return;
  }
  // What is owned is chosen by scrolling onto it, never bought twice.
  if (Owned(k, s, car, gender)) return;
  Resources* wallet = Resources::instance;
  const int price = Price(k, s, gender);
  if (!wallet || wallet->totalGems < price) return;
  // Hats, heads and bodies share this achievement; wheels and paint replace it below.
  int achievement = kDriverAchiev;
  switch (k) {
    case kWheels:
      Mark(s < maxWheel ? wheelColors : wheelsXColors,
           s < maxWheel ? s + maxWheel * car : s + kSpecialWheels * car);
      achievement = kWheelAchiev;
      break;
    case kPaint:
      Mark(carColors, s + maxCarBody * car);
      achievement = kPaintAchiev;
      break;
    case kHat: Mark(hatColors, s); break;
    case kHead: Mark(gender ? headFemaleColors : headMaleColors, s); break;
    case kBody: Mark(gender ? bodyFemaleColors : bodyMaleColors, s); break;
    default: break;
  }
  // Has to follow the marking above, since StoreChoice refuses what is not owned.
  StoreChoice(k, s, car, gender);
  wallet->ChangeGem(-price);
  Sound(kPurchase);
  Show(unlockColorBut, false);
  AchievManager::Check(achievement, 1);
  SaveColors();
}

// The free way only starts the rewarded ad and unlocks nothing itself; UnlockGararageFree is the
// step that opens the garage without payment. The paid way does not enter the garage either:
// OpenGarage has to be called again.
void Garage::UnlockGarage(bool free) {
  if (free) {
    // The reward kind is set before the ad is shown, so it is already in place when the ad runs.
    NetAdapter::state = kGarageReward;
    if (NetAdapter* ads = NetAdapter::instance) ads->ShowRewarded();
    return;
  }
  Resources* wallet = Resources::instance;
  if (!wallet || wallet->totalGems < kGaragePrice) return;
  Show(garageLockWin, false);
  Show(lockWin, false);
  engine::prefs::SetInt(keys::Indexed(keys::kGarage, currentCar), 1);
  engine::prefs::Save();
  wallet->ChangeGem(-kGaragePrice);
  Sound(kPurchase);
}

// Applies to whatever `currentCar` is at the time of the call, so it must still be the car whose
// lock window was opened.
void Garage::UnlockGararageFree() {
  Show(garageLockWin, false);
  Show(lockWin, false);
  engine::prefs::SetInt(keys::Indexed(keys::kGarage, currentCar), 1);
  engine::prefs::Save();
}

// Parts.

void Garage::PartButtons(int s) {
  Show(unlockColorBut, false);
  const PartPair* p = Parts(currentCar);
  if (!p || s < 0 || s >= kPartSlots) return;
  const int state = p->first[static_cast<size_t>(s)];
  const int level = p->second[static_cast<size_t>(s)];
  Show(unlockBut, state == kPartLocked);
  Show(setBut, state != kPartLocked);
  Show(levelUpBut, state != kPartLocked);
  if (auto* t = setButText.Get())
    t->SetText(Text(state == kPartInstalled ? "garage.remove" : "garage.install"));
  if (auto* t = levelButText.Get())
    t->SetText(fmt::format("{} {}", Text("garage.level"), level + 1));
  const PartObj& part = partObj[static_cast<size_t>(s)];
  // The price at position L leads from level L to L + 1. The magnet costs 500 at level 0 and 15000
  // at level 8. At level 9 there is no tenth price to read, so the text for the maximum is shown.
  if (auto* t = levelButCostText.Get())
    t->SetText(level < kMaxPartLevel ? std::to_string(part.levelUp[static_cast<size_t>(level)])
                                     : Text("garage.max"));
  if (auto* t = partCostText.Get()) t->SetText(std::to_string(part.partPrice));
  if (garageName) garageName->SetText(Text(part.nameKey));
  ShowPartDescriptionText();
}

void Garage::ShowPartDescriptionText() {
  const int s = Selected();
  if (s < 0 || s >= static_cast<int>(partObj.size())) return;
  if (auto* t = partDescriptionText.Get())
    t->SetText(Text(partObj[static_cast<size_t>(s)].descKey));
}

// The texts and picture are filled in on opening alone; closing just hides both windows.
void Garage::OpenUnlock(bool open) {
  Sound(kClick);
  Show(lockWin, open);
  const int s = Selected();
  if (open && s >= 0 && s < static_cast<int>(partObj.size())) {
    const PartObj& part = partObj[static_cast<size_t>(s)];
    if (auto* t = nameSlot.Get()) t->SetText(Text(part.nameKey));
    if (auto* t = descriptionSlot.Get()) t->SetText(Text(part.descKey));
    if (auto* t = costSlot.Get()) t->SetText(std::to_string(part.partPrice));
    if (auto* im = imageSlot.Get()) im->SetSprite(part.upSprite);
  }
  Show(unlockWin, open);
}

// Returns true when a part was bought. An owned part, a short wallet or a bad slot changes
// nothing, though the achievement check still runs.
bool Garage::UnlockPart() {
  const int s = Selected();
  const PartPair* p = Parts(currentCar);
  bool bought = false;
  Resources* wallet = Resources::instance;
  if (p && s >= 0 && s < kPartSlots && p->first[static_cast<size_t>(s)] == kPartLocked && wallet &&
      wallet->totalGems >= partObj[static_cast<size_t>(s)].partPrice) {
    Sound(kPurchase);
    wallet->ChangeGem(-partObj[static_cast<size_t>(s)].partPrice);
    Show(unlockWin, false);
    Show(lockWin, false);
    // A bought part is fitted at once, at level 0. This comes before LoadCar and PartButtons
    // because both read the new state from `exPart`.
    ChangeParts(currentCar, s, kPartInstalled, 0);
    LoadCar();
    PartButtons(s);
    bought = true;
  }
  const CarComponent* c = carComponent.Get();
  AchievManager::Check(kPartsAchiev, c && c->CheckParts() ? 1 : 0);
  return bought;
}

// Switches an owned part between installed (1) and removed (2). The level is passed along
// unchanged, so a part put back on keeps its upgrades.
void Garage::SetPart() {
  Sound(kPartSound);
  const int s = Selected();
  const PartPair* p = Parts(currentCar);
  if (p && s >= 0 && s < kPartSlots) {
    const int state = p->first[static_cast<size_t>(s)];
    const int level = p->second[static_cast<size_t>(s)];
    if (state != kPartLocked) {
      ChangeParts(currentCar, s, state == kPartInstalled ? kPartRemoved : kPartInstalled, level);
      LoadCar();
      PartButtons(s);
    }
  }
  const CarComponent* c = carComponent.Get();
  AchievManager::Check(kPartsAchiev, c && c->CheckParts() ? 1 : 0);
}

// Levels cost coins, while the part itself costs gems. A turbo at level 2 needs 1800 coins and
// goes to 3. The state is kept, so a part that is taken off can be upgraded without being fitted.
bool Garage::LevelUp() {
  const int s = Selected();
  const PartPair* p = Parts(currentCar);
  Resources* wallet = Resources::instance;
  if (!p || !wallet || s < 0 || s >= kPartSlots) return false;
  const int state = p->first[static_cast<size_t>(s)];
  const int level = p->second[static_cast<size_t>(s)];
  // The level is tested before its price is read: there is no price past the last level.
  if (state == kPartLocked || level >= kMaxPartLevel ||
      wallet->totalMoney < partObj[static_cast<size_t>(s)].levelUp[static_cast<size_t>(level)]) {
    engine::log::Info("No money or Max Level");
    return false;
  }
  Sound(kPurchase);
  wallet->ChangeMoney(-partObj[static_cast<size_t>(s)].levelUp[static_cast<size_t>(level)]);
  ChangeParts(currentCar, s, state, level + 1);
  // Reached on the step from 8 to 9, the last one the test above lets through.
  if (level + 1 == kMaxPartLevel) AchievManager::Check(kMaxPartAchiev, 1);
  PartButtons(s);
  return true;
}

// Checks car and slot but not the values: callers must pass a known state and a level from 0 to 9,
// since PartButtons and LevelUp index prices with it.
void Garage::ChangeParts(int carID, int partID, int partState, int lvl) {
  if (carID < 0 || carID >= static_cast<int>(exPart.size()) || partID < 0 || partID >= kPartSlots)
    return;
  PartPair& pair = exPart[static_cast<size_t>(carID)];
  pair.first[static_cast<size_t>(partID)] = partState;
  pair.second[static_cast<size_t>(partID)] = lvl;
  // Every car's row is written again, not just the changed one. Without a save manager the change
  // stays in memory.
  if (SaveLoadManager* saves = saveLoadManager.Get())
    for (int i = 0; i < static_cast<int>(exPart.size()); ++i)
      saves->SaveParts(SaveLoadManager::kCars, i, exPart[static_cast<size_t>(i)].first,
                       exPart[static_cast<size_t>(i)].second);
}
