#pragma once

#include <gtest/gtest.h>

#include "Scenes/Stages/Stages.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/World/Coin.h"
#include "Scripts/World/DistanceObj.h"
#include "Scripts/World/FuelCans.h"
#include "Scripts/World/Ground.h"
#include "Scripts/World/Segment.h"
#include "Scripts/World/Stage.h"
#include "Scripts/World/Tags.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/World.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/services/Assets.h"
#include "platform/services/Prefs.h"

/// A scene with the stage templates registered and a stand-in for the car: a body tagged
/// "Car" on the car's layer that the test carries along.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Time::Reset();
    engine::prefs::OpenInMemory();
    Stage::instance.Reset();
    fuelcans::Clear();
    Coin::doubleCoin = 1;
    Coin::coinTaskCount = Coin::gemTaskCount = 0;
    Resources::instance = nullptr;
    engine::Assets::SetRoot(TR_SOURCE_DIR "/assets");
    engine::Engine::Get().RegisterScene(0, [](engine::Scene&) {});
    engine::Engine::Get().Start(0);
    scenes::RegisterStages();
  }
  void TearDown() override { engine::Engine::Reset(); }

  engine::Scene& S() { return *engine::Engine::Get().CurrentScene(); }
  engine::World& W() { return S().System<engine::World>(); }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(1.0 / 60.0);
  }
  engine::Object& Car(glm::dvec2 at) {
    engine::Object& car = S().Create("car");
    car.tag = std::string(tags::kCar);
    car.layer = layers::kCar;
    car.localPosition = at;
    // Dynamic, as the car is (triggers never see a kinematic body), but weightless.
    auto& body = car.Add<engine::Body>();
    body.SetGravityScale(0.0f);
    body.SetSleepingAllowed(false);  // a resting body would not notice being carried onto a can
    car.Add<engine::BoxCollider>(glm::vec2{2.8f, 0.5f});
    W().SetOriginTarget(engine::Handle<engine::Object>(car));
    carBody = &body;
    return car;
  }
  engine::Object& Map() {
    engine::Object* map = engine::Templates::Instantiate(scenes::StagePath(0), S().Root());
    EXPECT_NE(map, nullptr);
    return *map;
  }
  engine::Body* carBody = nullptr;
};
