/*
 * Builds a small running game around one car for the vehicle tests. SetUp clears the shared
 * statics, creates the managers and registers the car templates; a test then lays a road with
 * Flat, Hill or Road, puts a car on it with Spawn and advances both with Frame. The managers, the
 * car and the road belong to the engine's scene, and the fixture's raw pointers to them are good
 * only until the engine is reset.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Scenes/Cars/Cars.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/SnapScrolling.h"
#include "Scripts/FrontEnd/StageScrolling.h"
#include "Scripts/Garage/Upgrade.h"
#include "Scripts/Parts/Boost.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Progress/Achievements.h"
#include "Scripts/Race/AirTimer.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Vehicle/CarController.h"
#include "Scripts/Vehicle/Head.h"
#include "Scripts/Vehicle/Wheel.h"
#include "Scripts/World/Tags.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/World.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/services/Assets.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"

namespace vehicle_test {

inline constexpr double kPi = 3.14159265358979323846;

/// A main scene with the run's managers, a road of our own and car 0 set up as the spawner
/// does it, at new-car upgrade levels.
class CarTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Time::Reset();
    engine::prefs::OpenInMemory();
    engine::Engine::Get().RegisterScene(0, [](engine::Scene&) {});
    engine::Engine::Get().Start(0);
    // These statics survive an engine reset, so a run ended or a boost taken in one test would
    // otherwise leak into the next.
    Menu::isTrial = Menu::isMission = false;
    SnapScrolling::selectedCarID = 0;
    StageScrolling::selectedStageID = 0;
    CarManager::boostFuel = CarManager::boostSpeed = false;
    GameManager::gameOver = false;
    GameManager::gameCount = 0;
    Head::gameOver = false;
    AirTimer::ground = true;
    AirTimer::startTime = 0.0f;
    Boost::isBoost = false;
    Wheel::isCliff = false;
    CarController::flipCount = CarController::backFlipCount = CarController::countRot = 0;

    engine::Object& m = S().Create("Managers");
    saves = &m.Add<SaveLoadManager>();
    wallet = &m.Add<Resources>();
    m.Add<Achievements>();
    cars = &m.Add<CarManager>();
    game = &m.Add<GameManager>();
    // The managers reach each other through these pointers, so they are joined here before any
    // frame runs.
    game->carManager = cars;
    game->saveLoadManager = saves;
    cars->gameManager = game;
    saves->gameManager = game;
    title = &S().Create("Title").Add<engine::ui::Text>();
    game->titleResult = title;
    upgrade = &m.Add<Upgrade>();
    // The parentheses matter: `(1, 1)` is one entry with the value 1, whereas braces would make
    // two entries.
    for (auto* a : {&upgrade->motor, &upgrade->suspension, &upgrade->tire, &upgrade->wd,
                    &upgrade->rotate, &upgrade->stability, &upgrade->downForce, &upgrade->bigTire,
                    &upgrade->transmission, &upgrade->fuel})
      *a = std::vector<int>(1, 1);
    engine::Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
    scenes::RegisterCars();
  }
  void TearDown() override { engine::Engine::Reset(); }

  engine::Scene& S() { return *engine::Engine::Get().CurrentScene(); }
  engine::World& W() { return S().System<engine::World>(); }
  /// One 60 Hz frame: two physics steps.
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Engine::Get().Frame(1.0 / 60.0);
  }

  /// Road through the points, tagged and layered as the stage lays it, with one shared grip.
  engine::Object& Road(std::vector<glm::dvec2> points) {
    engine::Object& g = S().Create("Road");
    g.tag = tags::kGround;
    g.layer = layers::kGround;
    auto& chain = g.Add<engine::ChainCollider>(std::move(points));
    // Each road gets a material of its own, and `material` refers to the latest one. The collider
    // shares it, so a test can reach the grip of the road through this field.
    material = std::make_shared<engine::PhysicsMaterial>();
    material->name = "road";
    chain.SetMaterial(material);
    return g;
  }
  engine::Object& Flat(double length = 600.0) {
    std::vector<glm::dvec2> pts;
    // The road starts 30 m behind the origin, so a car placed at 0 has ground under all its
    // wheels. The default length gives 316 points, 2 m apart.
    for (double x = -30.0; x <= length; x += 2.0) pts.push_back({x, 0.0});
    return Road(pts);
  }
  /// Level for 10 m, then a climb of `degrees` for `length` metres along the slope.
  engine::Object& Hill(double degrees, double length = 300.0) {
    std::vector<glm::dvec2> pts;
    for (double x = -30.0; x <= 10.0; x += 2.0) pts.push_back({x, 0.0});
    const double c = std::cos(degrees * kPi / 180.0), s = std::sin(degrees * kPi / 180.0);
    // Starts at 2 because the level part already ends with the point at x = 10. For 30 degrees the
    // first point of the slope is about (11.73, 1.0).
    for (double d = 2.0; d <= length; d += 2.0) pts.push_back({10.0 + d * c, d * s});
    return Road(pts);
  }

  /// Car `id` (the starter unless told) at `at`, through the four set-up steps.
  CarController& Spawn(glm::dvec2 at = {0.0, 0.6}, int id = 0) {
    engine::Object* o = engine::Templates::Instantiate(scenes::CarPath(id), S().Root());
    EXPECT_NE(o, nullptr);
    // The position and the upgrade levels are given before the set-up steps, which run in a fixed
    // order. The default height of 0.6 puts the car just above a road at height 0.
    o->SetPosition(at);
    car = o->Get<CarController>();
    car->upgrade = upgrade;
    car->SetStartParams();
    car->Initialization();
    car->LoadCar();
    car->UpdateParts();
    return *car;
  }
  // Needs a Spawn first, since `car` is null until then.
  engine::Body& CarBody() { return *car->rb; }

  SaveLoadManager* saves = nullptr;
  Resources* wallet = nullptr;
  CarManager* cars = nullptr;
  GameManager* game = nullptr;
  Upgrade* upgrade = nullptr;
  engine::ui::Text* title = nullptr;
  CarController* car = nullptr;
  // Null until Road, Flat or Hill has been called.
  std::shared_ptr<engine::PhysicsMaterial> material;
};

}  // namespace vehicle_test
