// The drive step: pedals and ground contact become wheel motors, air rotation, gravity, dust,
// engine pitch and fuel, once per physics step.
#include <algorithm>
#include <cmath>

#include "Localization/Localization.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Parts/Boost.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Scenario/MissionGame.h"
#include "Scripts/Vehicle/CarController.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "platform/physics/Joint.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Object.h"

namespace {

constexpr float kLowFuel = 15.0f;              ///< units left when the warning shows
constexpr float kCoastSpeedPerMetre = -30.0f;  ///< motor deg/s that match 1 m/s of roll
constexpr float kIdleRate = 3.0f;              ///< how fast the engine falls back to idle
constexpr float kGasAirRate = 42.0f;           ///< deg/s nose-up with gas in the air
constexpr float kBrakeAirRate = 62.0f;         ///< deg/s nose-down with the brake in the air
constexpr float kRotatePerLevel = 20.0f;       ///< deg/s of air rotation per rotate level
constexpr float kRudderPerLevel = 15.0f;       ///< deg/s of air rotation per rudder level
constexpr float kBrakeDustSpeed = 5.0f;        ///< m/s of roll that throws dust when braking
constexpr float kDustShown = 0.4f;             ///< dust thinner than this is not thrown
constexpr float kPitchPerUpgrade = 0.04f;      ///< engine pitch per motor upgrade point

/// x moves toward y by the share rate × dt of the gap, clamped to the whole gap.
float Approach(float x, float y, float rate, float dt) {
  return x + (y - x) * std::clamp(rate * dt, 0.0f, 1.0f);
}

/// Share of dust a spinning rear wheel throws: none while the wheel rolls with the ground.
float SpinDust(float bodySpeed, float topSpeed, float motorSpeed) {
  if (motorSpeed == 0.0f) return 0.0f;
  const float r = std::trunc(bodySpeed * topSpeed / 12.0f) / -motorSpeed;
  return r < 0.0f ? 1.0f : 1.0f - std::min(r, 1.0f);
}

}  // namespace

void CarController::ReleasePedalsAfterResult() {
  if (GameManager::instance && GameManager::instance->isShowResult) isGasPush = isBrakePush = false;
}

void CarController::ApplyGravity() {
  if (!rb || isCrane || !(frontWheelGround || backWheelGround)) return;
  float scale = gravityMod;
  if (spoiler > 0.0f || downF) scale += std::abs(0.08f * Velocity().x);
  rb->SetGravityScale(scale);
}

void CarController::SetJointMotor(size_t i, const MotorRecord& r) {
  if (i < wheelJoints.size() && wheelJoints[i])
    wheelJoints[i]->SetMotor(r.motorSpeed, r.maxMotorTorque);
}

void CarController::SetJointMotorEnabled(size_t i, bool enabled) {
  if (i < wheelJoints.size() && wheelJoints[i]) wheelJoints[i]->SetMotorEnabled(enabled);
}

void CarController::PushMotors() {
  if (AllWheelDrive()) SetJointMotor(0, frontWheel);
  if (!monoCar) SetJointMotor(1, backWheel);
  if (threeWheel) SetJointMotor(2, backWheel2);
  if (fourWheel) SetJointMotor(3, backWheel2);
  if (tank) {
    const MotorRecord* rows[] = {&backWheel2, &backWheel3, &backWheel4, &backWheel5,
                                 &backWheel6, &backWheel7, &backWheel8};
    for (size_t i = 0; i < 7; ++i) SetJointMotor(2 + i, *rows[i]);
  }
}

void CarController::RunPedals(float dt) {
  const bool nitro = Boost::isBoost;
  if (!isGasPush && !isBrakePush) {
    CoastA(dt);
    CoastB(dt);
  } else if (isGasPush && !isBrakePush) {
    if (nitro)
      CoastA(dt);
    else
      GasBlock(dt);
  } else {
    if (nitro) CoastA(dt);
    BrakeBlock(dt);
  }
}

void CarController::SetDustLifetime(engine::Handle<engine::ParticleSystem>& dust, float lifetime) {
  if (dust) dust->settings.startLifetime = lifetime;
}

void CarController::StartDust() {
  if (!dustBackA || dustBackA->IsPlaying()) return;
  for (auto* d : {&dustBackA, &dustBackB, &dustFrontA, &dustFrontB})
    if (*d) (*d)->Play();
}

void CarController::ApproachPitch(float target, float rate, float dt) {
  if (carSound) carSound->SetPitch(Approach(carSound->Pitch(), target, rate, dt));
}

void CarController::GasBlock(float dt) {
  const bool free = !carGround && !isRot && !grounded && !groundedFront;
  if (isPushGasPedal && free) {
    float rate = kGasAirRate + kRotatePerLevel * static_cast<float>(stepRot);
    if (isRud) rate += kRudderPerLevel * static_cast<float>(rudLevel);
    AirRotate(rate, dt);
  }
  StartDust();

  const float top = maxSpeed + boostSpeed;
  maxSpeedT = Approach(maxSpeedT, top, -acceleration, dt);
  backWheel.motorSpeed = std::clamp(maxSpeedT, std::min(top, 0.0f), 0.0f);
  if (threeWheel) backWheel2.motorSpeed = backWheel.motorSpeed;
  if (tank)
    for (MotorRecord* r : {&backWheel2, &backWheel3, &backWheel4, &backWheel5, &backWheel6,
                           &backWheel7, &backWheel8})
      r->motorSpeed = backWheel.motorSpeed;

  if (tank && !force.empty() && force[0]) {
    if (angleCar < 0.0f) {
      force[0]->SetVelocity({-0.01f * maxSpeed, -0.5f});
    } else {
      const float y = grounded ? -1.0f + 0.005f * angleCar : -1.5f;
      force[0]->SetVelocity({-0.005f * maxSpeed * (1.0f + 0.01f * angleCar), y});
    }
  }
  const float m = backWheel.motorSpeed;
  if (monoCar && !force.empty() && force[0]) {
    if (grounded || groundedFront)
      force[0]->AddForce({-m, -30.0f});
    else if (isPushGasPedal)
      force[0]->AddForce({-m, 0.0f});
    else
      force[0]->AddForce({-m, -20.0f});
  }

  if (backWheelGround) {
    float f = 1.0f;
    if (Velocity().x > 0.0f) {
      const float w = wheelRb ? glm::length(wheelRb->Velocity()) : 0.0f;
      f = SpinDust(w, maxSpeed, m);
    }
    SetDustLifetime(dustBackA, f > kDustShown ? f : 0.0f);
    SetDustLifetime(dustFrontA, 0.0f);
    SetDustLifetime(dustFrontB, 0.0f);
    SetDustLifetime(dustBackB, 0.0f);
  }
}

void CarController::CoastA(float dt) {
  SetJointMotorEnabled(0, false);
  SetJointMotorEnabled(1, false);
  if (tank)
    for (size_t i = 2; i <= 7; ++i) SetJointMotorEnabled(i, false);
  maxSpeedT =
      Approach(maxSpeedT, kCoastSpeedPerMetre * glm::length(Velocity()), 2.0f * deAcceleration, dt);
  SetDustLifetime(dustBackA, 0.0f);
  SetDustLifetime(dustBackB, 0.0f);
}

void CarController::BrakeBlock(float dt) {
  const bool free = !carGround && !isRot && !grounded && !groundedFront;
  if (isPushBrakePedal && free) {
    float rate = kBrakeAirRate + kRotatePerLevel * static_cast<float>(stepRot);
    if (isRud)
      rate = kGasAirRate + kRotatePerLevel * static_cast<float>(stepRot) +
             kRudderPerLevel * static_cast<float>(rudLevel);
    AirRotate(-rate, dt);
  }

  const bool stopping = Velocity().x > stopSpeed || isRot;
  if (!stopping) {
    ReversePass(dt);
    ReversePass(dt);
    return;
  }
  if (grounded || groundedFront) {
    if (AllWheelDrive())
      backWheel.motorSpeed = 0.0f;
    else
      SetJointMotorEnabled(1, false);
    if (threeWheel) backWheel2.motorSpeed = 0.0f;
  }
  if (tank)
    for (MotorRecord* r : {&backWheel2, &backWheel3, &backWheel4, &backWheel5, &backWheel6,
                           &backWheel7, &backWheel8})
      r->motorSpeed = 0.0f;
  const float w = wheelRb ? glm::length(wheelRb->Velocity()) : 0.0f;
  const float d = w < kBrakeDustSpeed ? 0.0f : 1.0f;
  if (frontWheelGround) SetDustLifetime(dustFrontA, d);
  if (backWheelGround && AllWheelDrive()) SetDustLifetime(dustFrontB, d);
  ApproachPitch(idlePitch, kIdleRate, dt);
}

void CarController::ReversePass(float dt) {
  StartDust();
  const float top = maxSpeed + boostSpeed;
  maxSpeedT = Approach(maxSpeedT, top, -acceleration, dt);
  backWheel.motorSpeed = -std::clamp(maxSpeedT, std::min(top, 0.0f), 0.0f);
  if (threeWheel) backWheel2.motorSpeed = backWheel.motorSpeed;
  if (tank) {
    for (MotorRecord* r : {&backWheel2, &backWheel3, &backWheel4, &backWheel5, &backWheel6,
                           &backWheel7, &backWheel8})
      r->motorSpeed = backWheel.motorSpeed;
    if (angleCar >= 0.0f) {
      if (!force.empty() && force[0]) force[0]->SetVelocity({0.01f * maxSpeed, -0.5f});
    } else if (force.size() > 1 && force[1]) {
      const float y = groundedFront ? -1.0f + 0.005f * angleCar : -1.5f;
      force[1]->SetVelocity({0.005f * maxSpeed * (1.0f + 0.01f * angleCar), y});
    }
  }
  const float m = backWheel.motorSpeed;
  if (monoCar && force.size() > 1 && force[0] && force[1]) {
    if (grounded || groundedFront)
      force[1]->AddForce({-m, -30.0f});
    else if (isPushBrakePedal)
      force[0]->AddForce({0.7f * m, 0.0f});
    else
      force[1]->AddForce({-0.7f * m, -20.0f});
  }
  if (backWheelGround) {
    float f = 1.0f;
    if (Velocity().x < 0.0f) {
      const float w = wheelRb ? glm::length(wheelRb->Velocity()) : 0.0f;
      f = SpinDust(w, -top, m);
    }
    SetDustLifetime(dustBackB, f > kDustShown ? f : 0.0f);
  }
  SetDustLifetime(dustFrontA, 0.0f);
  SetDustLifetime(dustFrontB, 0.0f);
  ApproachPitch(gasPitch + kPitchPerUpgrade * speedUpg, rpmAccel, dt);
}

void CarController::CoastB(float dt) {
  SetJointMotorEnabled(0, false);
  SetJointMotorEnabled(1, false);
  if (threeWheel) SetJointMotorEnabled(2, false);
  if (fourWheel) SetJointMotorEnabled(3, false);
  maxSpeedT =
      Approach(maxSpeedT, kCoastSpeedPerMetre * glm::length(Velocity()), 2.0f * deAcceleration, dt);
  SetDustLifetime(dustFrontA, 0.0f);
  SetDustLifetime(dustFrontB, 0.0f);
}

void CarController::HoldFrontJoint() {
  if (isBrakePush && Velocity().x > stopSpeed)
    SetJointMotorEnabled(0, true);
  else if (!AllWheelDrive())
    SetJointMotorEnabled(0, false);
}

void CarController::FollowGasWithPitch(float dt) {
  if (isGasPush)
    ApproachPitch(gasPitch + kPitchPerUpgrade * speedUpg, rpmAccel, dt);
  else if (!isBrakePush)
    ApproachPitch(idlePitch, kIdleRate, dt);
}

void CarController::BurnFuel(float dt) {
  if (fuel > 0.0f) {
    fuel -= dt * consuption;
    return;
  }
  GameManager* gm = GameManager::instance;
  if (!gm || gm->isShowResult || GameManager::gameOver) return;
  EndRun(fuelEnd);
}

void CarController::EndRun(const engine::LocalizedText& title) {
  GameManager* gm = GameManager::instance;
  // A story mission's own runner decides its result.
  if (Menu::isMission) {
    if (MissionGame::instance) MissionGame::instance->MissionCompleted(false);
    return;
  }
  if (!gm) return;
  const auto lang = static_cast<size_t>(std::clamp(Localization::currentLanguage, 0, 15));
  if (Menu::isTrial)
    gm->DefeateLevel(title[lang]);
  else
    gm->GameOver(title[lang]);
}

void CarController::WarnLowFuel() {
  GameManager* gm = GameManager::instance;
  if (fuel >= kLowFuel || !gm) return;
  if (gm->lowFuel || gm->isShowResult) {
    if (gm->fuelEnd) gm->fuelEnd->SetActive(false);
    return;
  }
  gm->lowFuel = true;
  if (gm->winControl) gm->winControl->Play("FuelEnd");
}

void CarController::UpdateSkidState() {
  if (isGasPush && Velocity().x <= 1.0f) {
    isSkid = true;
  } else {
    isSkid = false;
    timeSkid = 0.0f;
  }
}
