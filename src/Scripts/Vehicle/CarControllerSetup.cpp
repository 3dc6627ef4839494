// Tuning the run's car from its template, the upgrades and the fitted parts.
#include <algorithm>
#include <string>

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/SnapScrolling.h"
#include "Scripts/FrontEnd/StageScrolling.h"
#include "Scripts/Garage/Garage.h"
#include "Scripts/Garage/Upgrade.h"
#include "Scripts/Parts/Boost.h"
#include "Scripts/Parts/Magnet.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Settings.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Scenario/MissionGame.h"
#include "Scripts/Scenario/Scenario.h"
#include "Scripts/Vehicle/CarController.h"
#include "Scripts/World/Ground.h"
#include "Scripts/World/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Prefs.h"

namespace {

constexpr int kHighFrictionCarA = 10, kHighFrictionCarB = 28;
constexpr int kBigTyreCar = 10;
constexpr int kLowGravityStage = 2, kHighGravityStage = 12, kNightStage = 11;
constexpr float kBalanceDelay = 0.5f;  ///< seconds the weight box stays off at the start

enum UpgradeKind {
  kMotor,
  kSuspension,
  kTire,
  kWd,
  kRotate,
  kStability,
  kDownForce,
  kBigTire,
  kTransmission,
  kFuel,
};

int Level(const Upgrade* up, UpgradeKind kind, int car) {
  if (!up) return 0;
  const std::vector<int>* arrays[] = {
      &up->motor,     &up->suspension, &up->tire,    &up->wd,           &up->rotate,
      &up->stability, &up->downForce,  &up->bigTire, &up->transmission, &up->fuel};
  const auto& a = *arrays[kind];
  if (car < 0 || car >= static_cast<int>(a.size())) return 0;
  return a[static_cast<size_t>(car)];
}

const Upgrade* Upgrades(const CarController& car) {
  return car.upgrade ? car.upgrade.Get() : Upgrade::instance;
}

}  // namespace

int CarController::RunCarId() {
  if (Menu::isMission)
    if (const Scenario* story = Scenario::instance)
      if (const Mission* m = story->Current()) return m->carID;
  return SnapScrolling::selectedCarID;
}

int CarController::LookStage() {
  // A mission is driven in its chapter's world, whatever the stage carousel shows.
  if (Menu::isMission && Scenario::instance)
    return MissionGame::ChapterStage(Scenario::instance->currentMission);
  return StageScrolling::selectedStageID;
}

void CarController::SetGroundFriction(float friction) {
  engine::Object* ground = scene().FindWithTag(tags::kGround);
  if (!ground) return;
  auto* collider = ground->Get<engine::Collider>();
  if (!collider || !collider->Material()) return;
  // Every piece of the stage shares this one material, pieces laid later included, so the
  // grip changes for the whole road in place.
  auto& material = const_cast<engine::PhysicsMaterial&>(*collider->Material());
  // The road's own grip on top of what the car and its tyres are tuned to: ice is slippery
  // for every car alike.
  double grip = 1.0;
  for (engine::Object* o = ground; o; o = o->parent())
    if (const Ground* road = o->Get<Ground>()) {
      grip = road->Grip();
      break;
    }
  material.friction = friction * static_cast<float>(grip);
  scene().System<engine::World>().MaterialChanged(material);
}

void CarController::SetStartParams() {
  maxSpeed = maxSpeedSet;
  maxFuel = maxFuelSet;
  if (!wheel.empty() && wheel[0]) {
    wheel[0]->localScale = {wheelSet.x, wheelSet.y, 0.0f};
    if (wheel.size() > 1 && wheel[1]) wheel[1]->localScale = {wheelSet.x, wheelSet.y, 0.0f};
  }
  if (balance) balance->Set(balance->Size(), balanceSet);
  stepRot = 0;
  wdMod = 0;
  acceleration = 0.0f;
  deAcceleration = 0.0f;
  SetGroundFriction(0.25f);
}

void CarController::Initialization() {
  isSound = !Settings::noSound;
  if (!carSound) carSound = object().Get<engine::AudioSource>();
  idlePitch = startIdlePitch;
  if (carSound) carSound->SetPitch(idlePitch);

  const int runCar = RunCarId();
  wheelJoints.clear();
  if (runCar == 1) {
    for (auto& m : motoPart)
      if (m)
        if (auto* j = m->Get<engine::WheelJoint>()) wheelJoints.push_back(j);
  } else {
    std::vector<engine::WheelJoint*> found;
    object().GetAllInChildren(found, true);
    // The extra wheels of the last part slot are never driven: their joints stay out of the
    // driven list, whose order the drive step relies on.
    std::vector<engine::WheelJoint*> extra;
    for (auto& w : partWheel)
      if (w) w->GetAllInChildren(extra, true);
    for (auto* j : found)
      if (std::find(extra.begin(), extra.end(), j) == extra.end()) wheelJoints.push_back(j);
  }
  if (wheelJoints.size() > 1 && wheelJoints[1])
    wheelRb = wheelJoints[1]->object().Get<engine::Body>();
  if (!rb) rb = object().Get<engine::Body>();

  gasPitch = idlePitch * 1.35f;
  rpmAccel = maxSpeed * -0.002f;

  auto record = [&](size_t i) {
    MotorRecord r;
    if (i < wheelJoints.size() && wheelJoints[i])
      r = {wheelJoints[i]->MotorSpeed(), wheelJoints[i]->MaxMotorTorque()};
    return r;
  };
  frontWheel = record(0);
  backWheel = record(1);
  if (threeWheel) backWheel2 = record(2);
  if (fourWheel) backWheel3 = record(2);
  if (tank)
    for (MotorRecord* r : {&backWheel2, &backWheel3, &backWheel4, &backWheel5, &backWheel6,
                           &backWheel7, &backWheel8, &backWheel9})
      *r = record(2);

  carID = runCar;
  StartRoutine(SetBalance());
  SetParts();
  SetParams(testMode);
  CheckTask();
  if (Menu::isTrial) InvokeRepeating("GetDriverCamera", 2.0f, 4.0f, [this] { GetDriverCamera(); });
  // The first mission teaches the fuel gauge: its tank lasts twice as long.
  if (StoryIndex() == kTutorialMission) consuption = kTutorialConsumption;
}

int CarController::StoryIndex() {
  if (!Menu::isMission || !Scenario::instance) return -1;
  return Scenario::instance->currentMission;
}

engine::Routine CarController::SetBalance() {
  co_await engine::Seconds(kBalanceDelay);
  if (!balance) co_return;
  balance->SetEnabled(true);
  // The springs carry the body's full weight from now on.
  for (auto& j : wheelJoints)
    if (j) j->RefreshSpring();
}

void CarController::SetParts() {
  part.clear();
  const int c = RunCarId();
  const Garage* garage = Garage::instance;
  const bool known = garage && c >= 0 && c < static_cast<int>(garage->exPart.size());
  for (int i = 0; i < Garage::kPartSlots; ++i) {
    PartSlot slot;
    if (known) {
      const auto& row = garage->exPart[static_cast<size_t>(c)];
      slot = {row.first[static_cast<size_t>(i)], row.second[static_cast<size_t>(i)]};
    }
    part.push_back(slot);
    if (i != 6 && i < static_cast<int>(partMod.size()) && partMod[static_cast<size_t>(i)])
      partMod[static_cast<size_t>(i)]->SetActive(slot.state == Garage::kPartInstalled);
  }
  if (PartInstalled(6) && c != 26 && c != 29)
    for (auto& w : partWheel)
      if (w) w->SetActive(true);
  if (PartInstalled(5)) {
    isRud = true;
    rudLevel = Part(5).level;
  }
}

void CarController::SetParams(bool test) {
  const int c = RunCarId();
  const Upgrade* up = Upgrades(*this);
  auto L = [&](UpgradeKind k) { return Level(up, k, c); };

  speedUpg = static_cast<float>(L(kMotor)) + 0.5f * static_cast<float>(L(kTransmission));
  if (tank) {
    acceleration = -0.5f;
    deAcceleration = 0.5f;
  } else {
    acceleration = -0.8f * static_cast<float>(L(kMotor));
    deAcceleration = static_cast<float>(L(kMotor));
  }
  maxSpeed -= static_cast<float>(L(kMotor)) * (monoCar ? 42.0f : 55.0f);
  if (CarManager::boostSpeed)
    maxSpeed -= 300.0f;
  else
    maxSpeed -= 65.0f * static_cast<float>(L(kTransmission));
  if (CarManager::boostFuel)
    maxFuel += 52.0f;
  else
    maxFuel += 4.0f * static_cast<float>(L(kFuel));
  fuel = maxFuel;

  const float base = (c == kHighFrictionCarA || c == kHighFrictionCarB) ? 0.5f
                     : tank                                             ? 0.05f
                                                                        : 0.2f;
  SetGroundFriction(base + static_cast<float>(L(kTire)) / 12.0f);

  // The first chapter's rough tracks need some give in the springs, bought or not.
  if (const int m = StoryIndex(); m >= kFirstSprungMission && m <= kLastSprungMission)
    if (Upgrade* tuning = Upgrade::instance; tuning && c >= 0 &&
                                             c < static_cast<int>(tuning->suspension.size()) &&
                                             tuning->suspension[static_cast<size_t>(c)] <= 1)
      tuning->suspension[static_cast<size_t>(c)] = kSprungLevel;
  if (balance) {
    glm::vec2 offset = balance->Offset();
    offset.y -= 0.3f * static_cast<float>(L(kSuspension));
    offset.y -= 0.3f * static_cast<float>(L(kStability));
    balance->Set(balance->Size(), offset);
  }

  const int stage = LookStage();
  float k = 1.35f;
  if (!Menu::isTrial && stage == kLowGravityStage) k = 0.15f;
  if (!Menu::isTrial && stage == kHighGravityStage) k = 3.0f;
  gravityMod = k + 0.05f * static_cast<float>(L(kDownForce));

  if (!wheel.empty() && wheel[0]) {
    const float t = c == kBigTyreCar ? 0.15f : 0.05f;
    const float f = 1.0f + t * static_cast<float>(L(kBigTire)) - 0.05f;
    wheel[0]->localScale = {wheelSet.x * f, wheelSet.y * f, 0.0f};
    if (wheel.size() > 1 && wheel[1]) {
      if (c == 3)
        wheel[1]->localScale = {0.219f, 0.219f, 0.0f};
      else if (c == 31)
        wheel[1]->localScale = {0.05f, 0.05f, 0.0f};
      else
        wheel[1]->localScale = wheel[0]->localScale;
    }
  }

  spoiler = PartInstalled(2) ? 0.05f : 0.0f;
  if (PartInstalled(2)) gravityMod += 0.05f + 0.05f * static_cast<float>(Part(2).level);
  if (L(kDownForce) >= 2) downF = true;
  stepRot = L(kRotate);
  wdMod = L(kWd);
  stopSpeed = tank ? 0.5f : 5.0f;

  const bool night = stage == kNightStage && !Menu::isTrial;
  if (headlight) headlight->SetActive(night);
  const float b = night ? 0.3f : 1.0f;
  std::vector<engine::SpriteRenderer*> sprites;
  object().GetAllInChildren(sprites, true);
  for (auto* s : sprites) s->SetColor(engine::Color{b, b, b, 1.0f});
  if (night && headlight && headlight->children().size() > 3)
    if (auto* lamp = headlight->children()[3]->Get<engine::SpriteRenderer>())
      lamp->SetColor(engine::kWhite);

  if (test) {
    SetGroundFriction(0.99f);
    wdMod = 6;
    maxSpeed = -5000.0f;
  }
}

void CarController::DressDriver() {
  if (!body) return;
  const bool female = engine::prefs::GetInt(keys::kGender) != 0;
  const bool bike = IsBike(carID);
  const auto& male = bike ? bodyMotoMale : bodyMale;
  const auto& own = female ? (bike ? bodyMotoFemale : bodyFemale) : male;
  const auto& list = own.empty() ? male : own;
  const int choice = engine::prefs::GetInt(female ? keys::kBodyFemale : keys::kBodyMale);
  if (choice < 0 || choice >= static_cast<int>(list.size())) return;
  body->SetSprite(list[static_cast<size_t>(choice)]);
}

void CarController::LoadCar() {
  DressDriver();
  const Garage* garage = Garage::instance;
  // The driver in the looks chosen in the garage, shared by every car.
  if (garage) {
    const int g = Garage::Gender();
    const int bodyChoice = Garage::BodyChoice(g);
    const std::string headPicture = garage->HeadPicture(g, Garage::HeadChoice(g));
    const std::string skin = Garage::SkinStyle(headPicture);
    if (hat) hat->SetSprite(garage->HatPicture(Garage::HatChoice()));
    if (head) head->SetSprite(headPicture);
    if (body) {
      body->SetSprite(garage->BodyPicture(carID, g, bodyChoice));
      body->SetStylesheet(skin);
    }
    if (hand) {
      hand->SetSprite(garage->HandPicture(g, bodyChoice));
      hand->SetStylesheet(skin);
    }
  }
  if (Menu::isMission) return;
  const int choice = Garage::PaintChoice(carID);
  if (carBody && choice >= 0 && choice < static_cast<int>(paints.size()))
    carBody->SetStylesheet(paints[static_cast<size_t>(choice)]);
  if (!garage) return;
  // Wheels: a recolour of the car's own tyres, or one of the special wheels on every axle.
  const int w = Garage::WheelChoice(carID);
  const std::string special = garage->SpecialWheel(w);
  std::vector<engine::SpriteRenderer*> sprites;
  for (auto& wheelSprite : carWheel)
    if (engine::SpriteRenderer* s = wheelSprite.Get()) sprites.push_back(s);
  // The extra wheels of the last part slot wear the same wheels.
  for (auto& extra : partWheel)
    if (engine::Object* o = extra.Get()) o->GetAllInChildren(sprites, true);
  for (engine::SpriteRenderer* s : sprites) {
    if (!special.empty()) {
      s->SetSprite(special);
      s->SetStylesheet({});
    } else {
      s->SetStylesheet(garage->WheelStyle(w));
    }
  }
}

void CarController::UpdateParts() {
  if (PartInstalled(0) && partMod[0])
    if (auto* magnet = partMod[0]->GetInChildren<Magnet>(true)) magnet->Init();
  if (PartInstalled(3) && boost) boost->Init();
  if (PartInstalled(5)) rudLevel = Part(5).level;
  if (PartInstalled(6) && boost) boost->Init();
}

void CarController::SetResParams() {
  maxFuel = maxFuelSet + 4.0f * static_cast<float>(Level(Upgrades(*this), kFuel, carID));
  fuel = maxFuel;
}

void CarController::GetSoundEngine() {
  if (isSound && carSound) carSound->Play();
}
