// The run commands of the test-driving tool: the state of the run, the autopilot that drives
// by the on-screen pedals alone, and carrying the car to far places.

#include <cmath>

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/SnapScrolling.h"
#include "Scripts/FrontEnd/StageScrolling.h"
#include "Scripts/FrontEnd/TrialScrolling.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Scenario/BotController.h"
#include "Scripts/Scenario/MissionGame.h"
#include "Scripts/Scenario/Scenario.h"
#include "Scripts/Vehicle/CarController.h"
#include "Session.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/World.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

namespace playtest {
namespace {
using Json = nlohmann::json;

constexpr const char* kGas = "CarManager.GasDown";
constexpr const char* kBrake = "CarManager.BrakeDown";
constexpr double kCarrySpeed = 50.0;    // m/s along the road when carried
constexpr double kCarryHeight = 3.0;    // m above the road while carried
constexpr double kStuckSeconds = 20.0;  // game seconds without a metre of progress
constexpr double kDriveLimit = 3600.0;  // game seconds one drive may take at most

CarController* Car() { return CarController::instance.Get(); }

// The road's height under x, found by looking down past anything that is not ground.
bool GroundAt(engine::Scene& scene, double x, double fromY, double& y) {
  engine::World& world = scene.System<engine::World>();
  glm::dvec2 from{x, fromY + 200.0};
  for (int tries = 0; tries < 8; ++tries) {
    auto hit = world.RayCast(from, {x, fromY - 400.0});
    if (!hit) return false;
    if (hit->collider->object().tag == "Ground") {
      y = hit->point.y;
      return true;
    }
    from = {x, hit->point.y - 0.01};
  }
  return false;
}

// Slope of the road at x in degrees, counter-clockwise positive.
float SlopeAt(engine::Scene& scene, double x, double nearY) {
  double a = 0.0, b = 0.0;
  if (!GroundAt(scene, x - 0.75, nearY, a) || !GroundAt(scene, x + 0.75, nearY, b)) return 0.0f;
  return static_cast<float>(std::atan2(b - a, 1.5) * 180.0 / 3.14159265358979);
}

bool ShownRef(const engine::Handle<engine::Object>& o) {
  const engine::Object* obj = o.Get();
  return obj && obj->ActiveInHierarchy();
}

// The mission that tails a car: the gap to keep to it, metres.
constexpr int kTailMission = 12;
constexpr double kTailClose = 14.0, kTailEase = 22.0;

float Wrap(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}
}  // namespace

Json Session::RunState() {
  Json out{{"ok", true}};
  const bool running = CarController::instance.Get() != nullptr;
  out["mode"] = !running          ? "menu"
                : Menu::isMission ? "mission"
                : Menu::isTrial   ? "trial"
                                  : "distance";
  out["carID"] = SnapScrolling::selectedCarID;
  out["stageID"] = StageScrolling::selectedStageID;
  out["trialID"] = Menu::isTrial ? Json(TrialScrolling::selectedStageID) : Json(nullptr);
  out["timeScale"] = engine::Time::timeScale;
  out["result"] = GameManager::instance && GameManager::instance->isShowResult;
  if (CarController* car = Car(); car && car->rb) {
    const glm::dvec2 p = car->rb->Position();
    out["x"] = p.x;
    out["y"] = p.y;
    out["speed"] = glm::length(car->Velocity());
    out["angle"] = Wrap(car->rb->Rotation());
    out["fuel"] = car->fuel;
  }
  return out;
}

Json Session::Drive(double targetX) {
  engine::Scene* scene = engine::Engine::Get().CurrentScene();
  CarController* car = Car();
  if (!scene || !car || !car->rb) return Json{{"ok", false}, {"error", "no car is driving"}};

  bool gas = false, brake = false, airborne = false, armed = false;
  auto set = [&](const char* action, bool& held, bool want) {
    if (held == want) return;
    held = want;
    if (want)
      PushDown(action);
    else
      PushUp(action);
  };

  double bestX = car->rb->Position().x;
  double sinceProgress = 0.0;
  const double dt = 1.0 / config_.fps;
  std::string failure;
  for (double t = 0.0; t < kDriveLimit; t += dt) {
    car = Car();
    if (!car || !car->rb) break;
    if (GameManager::instance && GameManager::instance->isShowResult) break;
    // A mission holds the game for its prompts and hints: answer them as a player would.
    MissionGame* mission = Menu::isMission ? MissionGame::instance : nullptr;
    if (mission && (mission->isPause || engine::Time::timeScale == 0.0f)) {
      set(kGas, gas, false);
      set(kBrake, brake, false);
      std::string ignored;
      const char* answer = ShownRef(mission->gasT[2])         ? "MissionGame.Tutorial(1)"
                           : ShownRef(mission->brakeT[2])     ? "MissionGame.Tutorial(2)"
                           : ShownRef(mission->closePanelBut) ? "MissionGame.CloseMissionUI"
                                                              : nullptr;
      if (!answer || !Tap(answer, ignored)) Frames(1);
      continue;
    }
    if (mission && ShownRef(mission->missionSceneObj[0])) {
      std::string ignored;
      Tap("MissionGame.SetCat", ignored);
    }
    const glm::dvec2 p = car->rb->Position();
    if (p.x >= targetX) break;
    if (p.x > bestX + 1.0) {
      bestX = p.x;
      sinceProgress = 0.0;
    } else if ((sinceProgress += dt) > kStuckSeconds) {
      failure = "stuck at x " + std::to_string(static_cast<int>(p.x));
      break;
    }

    // Lean error: how far the nose is above the road's slope, with the spin looking ahead.
    const float angle = Wrap(car->rb->Rotation());
    const float spin = car->rb->AngularVelocity();
    const bool onGround = car->frontWheelGround || car->backWheelGround;
    const glm::vec2 v = car->Velocity();
    const double lookX = onGround ? p.x : p.x + v.x * 0.4;
    const float e = Wrap(angle - SlopeAt(*scene, lookX, p.y) + 0.2f * spin);

    if (onGround) {
      airborne = false;
      bool wantGas = true, wantBrake = false;
      if (!car->frontWheelGround) {  // a wheelie
        if (e > 25.0f) wantGas = false;
        if (e > 45.0f) wantBrake = true;
      }
      // Tailing a car: hang back when it comes too near.
      if (mission && Scenario::instance && Scenario::instance->currentMission == kTailMission)
        if (const BotController* bot = mission->MissionBot()) {
          const double gap = bot->object().Position().x - p.x;
          if (gap < kTailEase) wantGas = false;
          if (gap < kTailClose) wantBrake = true;
        }
      set(kBrake, brake, wantBrake);
      set(kGas, gas, wantGas && !wantBrake);
    } else {
      if (!airborne) {
        // A fresh press arms the air rotation: let go on take-off.
        airborne = true;
        armed = false;
        set(kGas, gas, false);
        set(kBrake, brake, false);
      } else {
        const bool wantBrake = e > 15.0f;
        const bool wantGas = e < -15.0f;
        if (armed || wantBrake || wantGas) armed = true;
        set(kBrake, brake, wantBrake);
        set(kGas, gas, wantGas);
      }
    }
    Frames(1);
  }
  set(kGas, gas, false);
  set(kBrake, brake, false);
  Frames(1);
  if (!failure.empty()) {
    Json out = RunState();
    out["ok"] = false;
    out["error"] = failure;
    return out;
  }
  return RunState();
}

Json Session::Until(bool air, double seconds) {
  const int frames = static_cast<int>(seconds * config_.fps + 0.5);
  for (int i = 0; i < frames; ++i) {
    CarController* car = Car();
    if (!car || !car->rb) return Json{{"ok", false}, {"error", "no car is driving"}};
    // What a player sees: every wheel off the road, or one back on it.
    const bool touching = car->grounded || car->groundedFront || car->frontWheelGround ||
                          car->backWheelGround || car->carGround;
    if (touching != air) return RunState();
    Frames(1);
  }
  Json out = RunState();
  out["ok"] = false;
  out["error"] = air ? "the car did not leave the ground" : "the car did not come down";
  return out;
}

Json Session::Carry(double targetX) {
  engine::Scene* scene = engine::Engine::Get().CurrentScene();
  CarController* car = Car();
  if (!scene || !car || !car->rb) return Json{{"ok", false}, {"error", "no car is driving"}};

  // Every body of the car moves together, keeping its place relative to the chassis.
  std::vector<engine::Body*> bodies;
  car->object().GetAllInChildren<engine::Body>(bodies, true);
  const glm::dvec2 start = car->rb->Position();
  std::vector<glm::dvec2> offsets;
  for (engine::Body* b : bodies) offsets.push_back(b->Position() - start);

  const double step = kCarrySpeed / config_.fps;
  glm::dvec2 at = start;
  auto place = [&](glm::dvec2 chassis) {
    for (size_t i = 0; i < bodies.size(); ++i) {
      bodies[i]->SetTransform(chassis + offsets[i], 0.0f);
      bodies[i]->SetVelocity({0.0f, 0.0f});
      bodies[i]->SetAngularVelocity(0.0f);
    }
  };
  while (at.x < targetX) {
    car = Car();
    if (!car || !car->rb) return Json{{"ok", false}, {"error", "the car went away while carried"}};
    at.x = std::min(targetX, at.x + step);
    double road = at.y;
    if (GroundAt(*scene, at.x, at.y, road)) at.y = road + kCarryHeight;
    place(at);
    car->fuel = car->maxFuel;
    Frames(1);
  }
  // Set down just above the road and let it settle.
  double road = at.y;
  if (GroundAt(*scene, at.x, at.y, road)) place({at.x, road + 1.0});
  Frames(config_.fps);
  return RunState();
}

}  // namespace playtest
