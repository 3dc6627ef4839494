// The car carousel: its cards, the selection that drives the next run and the cards' looks.

#include "Scripts/FrontEnd/SnapScrolling.h"

#include <algorithm>
#include <cmath>

#include "Localization/Localization.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Garage/Garage.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Race/RaceUi.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Rect.h"

namespace {

// The card's own width is squeezed a little in the row, so neighbours tuck in behind it.
constexpr float kWidthShare = 0.92f / 1.085f;
// Cars whose label reads as the card carries it: the two got for an ad, and the story's
// rewards once the story has started.
constexpr int kAdCars[] = {2, 10};
constexpr int kStoryCars[] = {8, 28, 31};

template <size_t N>
bool Among(int car, const int (&list)[N]) {
  return std::find(std::begin(list), std::end(list), car) != std::end(list);
}

void Grey(engine::ui::Graphic* g, float e) {
  if (g) g->SetColor({e, e, e, 1.0f});
}

}  // namespace

bool CarComponent::CheckParts() const {
  // A car drawn without its part pictures shows none of them.
  return !parts.empty() && std::all_of(parts.begin(), parts.end(), [](const ImageRef& p) {
    const engine::ui::Image* image = p.Get();
    return image && image->Enabled();
  });
}

// Only the selected card answers. An unowned car opens its offer in the menu and an owned one
// opens the garage; for the two ad cars, their own saved keys decide instead of ownership.
void PushCar::OpenCar(int k) {
  if (k != SnapScrolling::selectedCarID) return;
  SnapScrolling* carousel = SnapScrolling::instance;
  // Car 0 counts as owned without a saved flag. Without a carousel no other car does.
  const bool owned = k == 0 || (carousel && k < static_cast<int>(carousel->bCar.size()) &&
                                carousel->bCar[static_cast<size_t>(k)]);
  bool offer = false;
  switch (free) {
    case kFirstAdCar: offer = !engine::prefs::HasKey(keys::kCarFree1); break;
    case kSecondAdCar: offer = !engine::prefs::HasKey(keys::kCarFree2); break;
    default: offer = !owned; break;
  }
  if (offer) {
    if (Menu* menu = Menu::instance)
      menu->OpenCar(k, Localization::InLanguage(carName), Localization::InLanguage(carDecription),
                    carSprite, carPrice);
    return;
  }
  OpenGarage(true, k);
}

void PushCar::OpenGarage(bool open, int k) {
  // A locked garage offers itself for gems or a video; an open one shows the car's looks.
  if (Garage* garage = Garage::instance) garage->OpenGarage(open, k);
}

void SnapScrolling::OnCreate() {
  if (!instance) instance = this;
}

void SnapScrolling::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SnapScrolling::OnStart() { SetUp(); }

// Sizes every per-car list first, so they share one index even if the scroll view or the card
// maker is missing and no card is built. Calling it again starts over from the saved values.
void SnapScrolling::SetUp() {
  if (!instance) instance = this;
  missionSave = engine::prefs::HasKey(keys::kMission);
  const size_t n = static_cast<size_t>(std::max(carCount, 0));
  instCars.assign(n, {});
  carComponent.assign(n, {});
  pushCar.assign(n, {});
  carsPos.assign(n, {0.0f, 0.0f});
  carsScale.assign(n, {0.0f, 0.0f});
  bCar.assign(n, false);
  exCar.assign(n, 1.0f);
  stops_.assign(n, 0.0f);
  startCarId = selectedCarID = std::clamp(engine::prefs::GetInt(keys::kCar), 0, carCount - 1);
  // Starting from 0 makes a saved car other than 0 count as a new selection on the first frame, so
  // its clip takes over from card 0's.
  oldSelectedCarId = 0;

  engine::ui::ScrollView* view = scrollRect.Get();
  engine::ui::Rect* content = view ? view->content.Get() : nullptr;
  if (!content || !carPrefab) return;
  float x = 0.0f;
  for (int i = 0; i < carCount; ++i) {
    const size_t s = static_cast<size_t>(i);
    bCar[s] = engine::prefs::GetInt(keys::Indexed(keys::kBCar, i)) == 1;
    engine::Object& card = carPrefab(content->object(), i);
    instCars[s] = &card;
    carComponent[s] = card.Get<CarComponent>();
    pushCar[s] = card.Get<PushCar>();
    auto* rect = card.Get<engine::ui::Rect>();
    CarComponent* c = carComponent[s].Get();
    if (i >= 1 && rect) {
      const float width = c && c->width > 0.0f ? c->width : rect->sizeDelta.x;
      // Steps by the card's squeezed width plus the gap: a width of 1085 with a carOffset of 40
      // moves the next card 920 + 40 = 960 units on.
      x += width * kWidthShare + static_cast<float>(carOffset);
      rect->anchoredPosition.x = x;
      // Negated, because the content has to move left by a card's place to bring that card to the
      // centre.
      carsPos[s] = -rect->anchoredPosition;
      // Card 0 is left out: it is the initial old selection, and HandOverClip stills it when
      // another car takes over.
      if (c && c->cardAnimation) c->cardAnimation->SetSpeed(0.0f);
    }
    if (rect) carsScale[s] = {card.localScale.x, card.localScale.y};
    stops_[s] = carsPos[s].x;
  }
  carsPos[0] = {0.0f, 0.0f};
  stops_[0] = 0.0f;
  FitContent(instCars);
  LoadCars();
  carName = carNames;
  // Pads missing names with empty ones, so there is one entry per car.
  carName.resize(n);
}

void SnapScrolling::LoadCars() {
  for (int i = 0; i < static_cast<int>(instCars.size()); ++i) LoadCar(i);
}

void SnapScrolling::LoadCar(int i) {
  if (i < 0 || i >= static_cast<int>(carComponent.size())) return;
  CarComponent* c = carComponent[static_cast<size_t>(i)].Get();
  const Garage* g = garage.Get();
  if (!c || !g) return;
  // The card wears what the garage stored: looks, paint, wheels and the fitted parts.
  g->Dress(*c, i);
}

std::string SnapScrolling::Price(int car) const {
  const PushCar* push = pushCar[static_cast<size_t>(car)].Get();
  return std::to_string(push ? push->carPrice : 0);
}

// Swaps the card clips for any new selection but saves only an owned car. Resting on a locked card
// therefore leaves the last owned choice stored.
void SnapScrolling::SelectionChanged() {
  if (selectedCarID == oldSelectedCarId) return;
  const auto animationOf = [this](int car) -> engine::Animation* {
    if (car < 0 || car >= static_cast<int>(carComponent.size())) return nullptr;
    const CarComponent* c = carComponent[static_cast<size_t>(car)].Get();
    return c ? c->cardAnimation.Get() : nullptr;
  };
  HandOverClip(animationOf(oldSelectedCarId), animationOf(selectedCarID));
  oldSelectedCarId = selectedCarID;
  const size_t s = static_cast<size_t>(selectedCarID);
  if (selectedCarID == 0 || (s < bCar.size() && bCar[s])) {
    engine::prefs::SetInt(keys::kCar, selectedCarID);
    engine::prefs::Save();
  }
  // The look pass shows labels from card 1 on and hides card 0's when card 1 becomes the nearest,
  // so card 0's label is brought back here.
  if (selectedCarID == 0)
    if (const CarComponent* c = carComponent.empty() ? nullptr : carComponent[0].Get())
      race::Show(c->label, true);
}

void SnapScrolling::LookPass() {
  FitContent(instCars);
  UpdateScrollCar();
}

// Walks the row once from the left and selects each card that is nearer than those before it, so
// the last such card stands. With distances 300, 0 and 300, card 0 is selected first, card 1
// replaces it and card 2 changes nothing.
void SnapScrolling::UpdateScrollCar() {
  const int n = std::min<int>(carCount, static_cast<int>(carComponent.size()));
  if (n <= 0) return;
  const float dt = engine::Time::delta;
  CardPass pass(ContentX(), kLookShift, carOffset, scaleOffset);
  for (int i = 0; i < n; ++i) {
    const size_t s = static_cast<size_t>(i);
    CarComponent* c = carComponent[s].Get();
    engine::Object* card = instCars[s].Get();
    if (!c || !card) continue;
    // k grows toward the centre: with a scaleOffset of 4 and a carOffset of 40, a card 200 units
    // away gets 4 / 5 = 0.8. The clamps below bound the huge values close to the centre.
    const auto [k, nearest] = pass.Next(carsPos[s].x);

    // The nearest card is the selection, and only it shows its label.
    if (nearest) {
      selectedCarID = i;
      if (curCarName && s < carName.size())
        curCarName->SetText(Localization::InLanguage(carName[s]));
      if (i >= 1) {
        race::Show(c->label, true);
        // These cards keep the text they came with; the others get their price. A story car counts
        // as one of them only if the mission key existed at SetUp.
        const bool ownLabel = Among(i, kAdCars) || (Among(i, kStoryCars) && missionSave);
        if (!ownLabel && c->priceText) {
          c->priceText->SetText(Price(i));
          if (c->iconBut) c->iconBut->SetSprite(c->coinIcon);
        }
        // The card before may have shown its label earlier in this same pass, when it was the
        // nearest so far.
        if (const CarComponent* before = carComponent[s - 1].Get())
          race::Show(before->label, false);
      }
    }
    // Done for every card, not just the nearest. The next card's own turn follows and shows its
    // label again if it is nearer.
    if (i + 1 < n)
      if (const CarComponent* after = carComponent[s + 1].Get()) race::Show(after->label, false);

    // An owned card loses its lock and reads "GARAGE".
    if (i >= 1 && bCar[s]) {
      if (!c->carSprite.empty())
        if (engine::ui::Image* lock = c->carSprite.back().Get()) lock->SetEnabled(false);
      // Comes after the price step, so an owned card in the centre ends up with the garage text
      // and not its price.
      if (engine::ui::Text* t = c->priceText.Get()) {
        if (t->String() != Localization::InLanguage(garageText))
          t->SetText(Localization::InLanguage(garageText));
        t->fontSize = kGarageFontSize;
      }
      if (engine::ui::Image* icon = c->iconBut.Get(); icon && icon->Sprite() != c->garageIcon)
        icon->SetSprite(c->garageIcon);
    }

    // Upper limit of the card's brightness, 1 after SetUp. It must not drop below 0.5, the lower
    // bound of the first clamp.
    const float cap = exCar[s];
    for (auto& image : c->carSprite) Grey(image.Get(), std::clamp(k, 0.5f, cap));
    // Parts and wheels may fade to 0.2, darker than the body's 0.5.
    for (auto* list : {&c->parts, &c->partWheel})
      for (auto& image : *list) Grey(image.Get(), std::clamp(k, 0.2f, cap));

    // Targets run from 0.45 for far cards to 0.75 at the centre; k = 0.8 gives 0.7.
    EaseScale(*card, carsScale[s], std::clamp(k, 0.55f, 0.85f) - 0.1f, dt);
    // The target is about 8.8 at the centre and 61.1 far out. The eased height is kept in carsPos
    // y, which leaves the stop in x alone.
    EaseHeight(*card, carsPos[s].y, 50.0f / std::clamp(k, 0.45f, 0.85f) - 50.0f, dt);
  }
  // Overrides the card the pass found, so the glide that follows heads for the saved car until
  // loadTime has run out.
  if (loadTime > 0.0f) selectedCarID = startCarId;
}
