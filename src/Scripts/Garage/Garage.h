#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class CarComponent;
class GarageScrolling;
class SaveLoadManager;

/// One of the seven car parts as the garage sells it.
struct PartObj {
  int id = 0;
  int partPrice = 0;             ///< gems
  std::array<int, 9> levelUp{};  ///< coins from level L to L + 1
  std::string nameKey, descKey;  ///< text keys of its name and what it does
  std::string upSprite;          ///< its picture
};

/// The garage: dresses one car and its driver. For the whole app it also holds what each car
/// has fitted (part states and levels), which looks the player owns and the pictures of them,
/// which a car reads when a run is set up.
class Garage : public engine::Component {
 public:
  static constexpr int kPartSlots =
      7;  ///< magnet, turbo, spoiler, nitro, coin booster, rudder, extra wheels
  static constexpr int kExtraWheelsSlot = 6;

  /// Part state of a slot.
  static constexpr int kPartLocked = 0;
  static constexpr int kPartInstalled = 1;
  static constexpr int kPartRemoved = 2;  ///< owned but taken off
  static constexpr int kPartStates = 3;
  static constexpr int kPartLevels = 10;  ///< levels 0-9, 9 shown as "Max"
  static constexpr int kMaxPartLevel = 9;

  /// Lengths of the ownership tables; the stored copy keeps them.
  static constexpr int kCarColorsLength = 320;
  static constexpr int kWheelColorsLength = 256;
  static constexpr int kWheelsXColorsLength = 200;
  static constexpr int kHatColorsLength = 100;
  static constexpr int kHeadColorsLength = 100;
  static constexpr int kBodyColorsLength = 30;

  /// Categories of the screen.
  static constexpr int kWheels = 1, kPaint = 2, kParts = 3, kHat = 4, kHead = 5, kBody = 6,
                       kGenderToggle = 7;
  static constexpr int kGaragePrice = 250;  ///< gems that open one car's garage
  static constexpr int kGarageReward = 9;   ///< the rewarded ad's kind that opens a garage
  static constexpr int kPlainWheels = 8, kSpecialWheels = 6, kPaints = 10, kHats = 24,
                       kMaleHeads = 6, kFemaleHeads = 13, kBodies = 6;

  // Gem prices by slot of each category.
  static constexpr std::array<int, 14> carWheelGem{0,  50,  50,  50,  50,  50,  50,
                                                   50, 100, 100, 100, 150, 150, 150};
  static constexpr std::array<int, 13> carBodyGem{0,   50,  50,  50, 50, 100, 100,
                                                  100, 150, 150, 1,  1,  1};
  static constexpr std::array<int, 25> hatGem{0,   25,  25,  25,  25,  50,  50,  50,  50,
                                              75,  75,  75,  75,  100, 100, 100, 100, 100,
                                              100, 100, 100, 100, 100, 100, 20};
  static constexpr std::array<int, 6> headMGem{0, 50, 50, 50, 50, 50};
  /// The thirteenth female head costs as much as the others.
  static constexpr std::array<int, 13> headFGem{0, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
  static constexpr std::array<int, 6> bodyGem{0, 50, 50, 50, 50, 50};

  using PartRow = std::array<int, kPartSlots>;
  using PartPair = std::pair<PartRow, PartRow>;  ///< states, levels

  static inline Garage* instance = nullptr;
  static inline bool isGarage = false;  ///< the garage screen is open

  int maxWheel = 8;     ///< plain wheels per car: the stride of `wheelColors`
  int maxCarBody = 10;  ///< paints per car: the stride of `carColors`

  /// One pair per car id, appended once at start from the stored parts.
  std::vector<PartPair> exPart;

  /// Ownership tables, true = owned. Paint slot + maxCarBody × car; wheel slot + maxWheel × car;
  /// special wheel slot (8-13) + 6 × car; the driver tables by item number.
  std::vector<bool> carColors = std::vector<bool>(kCarColorsLength);
  std::vector<bool> wheelColors = std::vector<bool>(kWheelColorsLength);
  std::vector<bool> wheelsXColors = std::vector<bool>(kWheelsXColorsLength);
  std::vector<bool> hatColors = std::vector<bool>(kHatColorsLength);
  std::vector<bool> headMaleColors = std::vector<bool>(kHeadColorsLength);
  std::vector<bool> headFemaleColors = std::vector<bool>(kHeadColorsLength);
  std::vector<bool> bodyMaleColors = std::vector<bool>(kBodyColorsLength);
  std::vector<bool> bodyFemaleColors = std::vector<bool>(kBodyColorsLength);

  /// What a fresh profile owns: each car's first paint and first wheel, no special wheel, and
  /// the first hat, head and body of the driver.
  static bool FreshCarColor(size_t i) { return i % 10 == 0; }
  static bool FreshWheelColor(size_t i) { return i % 8 == 0; }
  static bool FreshWheelXColor(size_t) { return false; }
  static bool FreshDriverItem(size_t i) { return i == 0; }

  // The looks' pictures. Paints and plain wheels are stylesheets over a car's own drawings:
  // `carBody`[paint + 10 × car], `wheelStyle`[wheel] (0 is the wheel as drawn).
  std::vector<std::string> carBody;
  std::vector<std::string> wheelStyle;
  std::vector<std::string> carWheelX;  ///< the six special wheels, shared by all cars
  std::vector<std::string> hat, headMale, headFemale, bodyMale, bodyFemale, bodyMotoMale,
      bodyMotoFemale, handMale, handFemale;
  std::vector<PartObj> partObj;  ///< in slot order

  /// Drawn pieces of one kind that exist: `stem`0, `stem`1 … up to `count`; a piece not drawn
  /// yet takes the nearest lower drawn one, so the looks work before all art is in.
  static std::vector<std::string> Pieces(const std::string& stem, int count);
  /// The look tables from the drawings, and the part assets. Called at construction.
  void FillTables();

  // The choices the car is dressed in, as stored.
  static int Gender();
  static int HatChoice();
  static int HeadChoice(int gender);
  static int BodyChoice(int gender);
  static int PaintChoice(int car);
  static int WheelChoice(int car);
  /// The body picture for a car and gender at a body choice; bikes take the leaning pose.
  std::string BodyPicture(int car, int gender, int choice) const;
  std::string HandPicture(int gender, int choice) const;
  std::string HeadPicture(int gender, int choice) const;
  std::string HatPicture(int choice) const;
  /// The stylesheet that gives the skin of a driver's body and hand the tone of the head drawn
  /// in `headPicture` (its `.skin`, `.skin-shade` and `.skin-light`), so that neck, arms and
  /// hands match the face; empty when the head names no skin.
  static std::string SkinStyle(const std::string& headPicture);
  std::string PaintStyle(int car, int paint) const;
  /// The wheel of slot w (0-13) of a car: a stylesheet over the car's drawing for a plain
  /// one, else a special wheel's picture (with no style).
  std::string WheelStyle(int w) const;
  std::string SpecialWheel(int w) const;
  static bool HasSpecialWheels(int car) { return car != 26 && car != 29; }
  static bool IsBike(int car) { return car == 1 || car == 23; }
  /// Whether item s of a category is owned for car `car` (gender for the driver's rows).
  bool Owned(int category, int s, int car, int gender) const;
  /// Gem price of item s of a category; parts cost their asset's price.
  int Price(int category, int s, int gender) const;
  /// Slots in a category's row for a car and gender.
  int SlotCount(int category, int car, int gender) const;
  /// The stored choice of a category's row.
  int StoredChoice(int category, int car, int gender) const;
  /// Stores item s of a category as chosen, when owned (parts: always, as the slot last seen).
  void StoreChoice(int category, int s, int car, int gender);
  const PartPair* Parts(int car) const;

  // Screen state.
  int currentCar = 0;
  int currentSelection = 0;
  int currentScroll = -1;
  int prevCar = 0, prevSelection = 0;
  int gender = 0;
  bool driverControl = false;

  // Screen objects, set up by the screen's builder.
  engine::Handle<engine::Object> garageWin, lockWin, unlockWin, partDescriptionWin, garageLockWin;
  engine::Handle<engine::Object> unlockBut, setBut, levelUpBut, unlockColorBut;
  std::array<engine::Handle<engine::Object>, 2> buttonControl;  ///< car, driver categories
  std::array<engine::Handle<engine::ui::Image>, 7> selectBut;   ///< marks of categories 1-7
  engine::Handle<engine::ui::Text> garageName, garageSelect, partDescriptionText, nameSlot,
      descriptionSlot, costSlot, levelButText, levelButCostText, setButText, colorCostText,
      partCostText;
  engine::Handle<engine::ui::Image> imageSlot;
  engine::Handle<CarComponent> carComponent;  ///< the car shown in the garage
  std::function<void(int car)> onCarChanged;  ///< puts car k's picture on the garage's stand
  engine::Handle<GarageScrolling> garScrolling;
  engine::Handle<SaveLoadManager> saveLoadManager;
  engine::Handle<engine::AudioSource> audioSource;
  std::vector<std::shared_ptr<engine::AudioClip>> audioClip;  ///< click, purchase, part

  void OnCreate() override;
  void OnDestroy() override;

  // The screen.
  void OpenGarage(bool open, int k);
  void CloseGarage();
  void ShowScroll(int k);
  void ShowDriver(bool open);
  void UpdateCar(int k);
  void LoadCar();
  void UnlockColor();
  void UnlockGarage(bool free);
  void UnlockGararageFree();
  /// The locked-garage window for car k.
  void OpenLockWin(bool open);

  // Parts.
  void OpenUnlock(bool open);
  bool UnlockPart();
  void SetPart();
  bool LevelUp();
  void ShowPartDescriptionText();
  void ChangeParts(int carID, int partID, int partState, int lvl);

  /// Dresses a car card in the stored looks of car `car`.
  void Dress(CarComponent& card, int car) const;
  /// Shows item k of the current category on the garage car (tried on, not stored).
  void TryOn(int k);

 private:
  int Selected() const;
  void Sound(int clip);
  void SaveColors();
  void BuildRow(int k);
  void WheelsOn(std::vector<engine::Handle<engine::ui::Image>>& images, const std::string& own,
                int w) const;
  void PartButtons(int s);
  void Show(const engine::Handle<engine::Object>& o, bool on);
  std::string Text(const std::string& key) const;

  std::vector<engine::Handle<engine::Object>> covered_;
  std::vector<bool> shownBefore_;
};
