#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Scripts/FrontEnd/SnapCarousel.h"
#include "platform/animation/Animation.h"
#include "platform/scene/Handle.h"
#include "platform/services/Locale.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Garage;

/// What one car card shows: its pictures, its label and the pieces the garage dresses.
class CarComponent : public engine::Component {
 public:
  using ImageRef = engine::Handle<engine::ui::Image>;

  std::vector<ImageRef> carSprite;  ///< the card's body images; the last one is the lock
  ImageRef iconBut;                 ///< the icon beside the label's text
  engine::Handle<engine::ui::Text> priceText;
  engine::Handle<engine::Object> label;  ///< the label plate, shown on the selected card
  std::string coinIcon, garageIcon;
  ImageRef carBody;
  std::vector<ImageRef> wheels;  ///< 0 the front wheel, 1 the back one, then any others
  std::vector<std::string> frontWheel;
  std::vector<ImageRef> parts, partWheel;
  ImageRef driver, hat, head, body, hand;
  engine::Handle<engine::Animation> cardAnimation;
  float width = 0.0f;  ///< the template's width, canvas units

  /// Whether the car shows every one of its parts.
  bool CheckParts() const;
};

/// The buy side of a car card: what the offer shows and how the car is got.
class PushCar : public engine::Component {
 public:
  static constexpr int kForCoins = 0, kFirstAdCar = 1, kSecondAdCar = 2;

  engine::LocalizedText carName, carDecription;
  int carPrice = 0;
  std::string carSprite;  ///< the picture of the buy window
  int free = kForCoins;

  /// The card's button: the buy offer of a car not yet owned, or its garage.
  void OpenCar(int k);
  void OpenGarage(bool open, int k);
};

/// The car carousel: one card per car. The card nearest the centre is the car of the next run;
/// cards grow, brighten and settle lower as they near the centre, and the selected one shows
/// its price, or "GARAGE" once owned.
class SnapScrolling : public SnapCarousel {
 public:
  using CardBuilder = std::function<engine::Object&(engine::Object& content, int car)>;
  static constexpr float kSpeedLimit = 600.0f;
  static constexpr float kGarageFontSize = 48.0f;
  static constexpr float kLookShift =
      180.0f;  ///< the look's centre lies this far off a card's stop

  static inline SnapScrolling* instance = nullptr;
  static inline int selectedCarID = 0;

  int carCount = 32;
  int carOffset = 10;
  int scaleOffset = 18;
  std::vector<engine::LocalizedText> carNames;  ///< the editor's `car1` … `car32`, by car id
  std::vector<engine::LocalizedText> carName;
  engine::Handle<engine::ui::Text> curCarName;
  CardBuilder carPrefab;

  std::vector<engine::Handle<engine::Object>> instCars;
  std::vector<engine::Handle<CarComponent>> carComponent;
  std::vector<engine::Handle<PushCar>> pushCar;
  std::vector<glm::vec2> carsPos, carsScale;
  std::vector<bool> bCar;
  std::vector<float> exCar;
  int startCarId = 0;
  bool missionSave = false;
  int oldSelectedCarId = 0;
  int maxWheel = 8;
  engine::Handle<Garage> garage;
  engine::LocalizedText garageText;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void UpdateScrollCar();
  void LoadCar(int i);
  void LoadCars();

 protected:
  const std::vector<float>& CardStops() const override { return stops_; }
  int Selected() const override { return selectedCarID; }
  float SpeedLimit() const override { return kSpeedLimit; }
  void SelectionChanged() override;
  void LookPass() override;

 private:
  void SetUp();
  std::string Price(int car) const;
  std::vector<float> stops_;
};
