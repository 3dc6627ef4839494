// What one 60 Hz frame of driving costs: the starter on a long road with all of its rules and
// physics (no drawing), beside a bare physics step of the same car and road.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Scenes/Cars/Cars.h"
#include "Scripts/Garage/Upgrade.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Vehicle/CarController.h"
#include "Scripts/World/Tags.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/World.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/services/Prefs.h"

namespace {

constexpr double kRoadLength = 40000.0;  ///< metres
// The points run from x = -20 to 40000 inclusive, so the road has 40020 / 4 + 1 = 10006 of them. A
// bump repeats about every 44 m (2 pi * 7), which leaves eleven points to shape it.
constexpr double kRoadSpacing = 4.0;
constexpr double kRestartAt = 39000.0;  ///< the car is carried back before the road ends
constexpr float kFrame = 1.0f / 60.0f;

/// Low bumps: the springs work all the time, and held gas never flips the car.
std::vector<glm::dvec2> RoadPoints() {
  std::vector<glm::dvec2> pts;
  for (double x = -20.0; x <= kRoadLength; x += kRoadSpacing)
    pts.push_back({x, 0.15 * std::sin(x / 7.0)});
  return pts;
}

/// Carries the whole jointed car back along the road, keeping its speeds.
void CarryBack(engine::Object& car, double dx) {
  // The bodies all move by the same dx, so their places relative to one another do not change and
  // the joints are not stretched by the jump.
  std::vector<engine::Body*> bodies;
  car.GetAllInChildren(bodies);
  for (auto* b : bodies) b->SetTransform(b->Position() - glm::dvec2(dx, 0.0), b->Rotation());
}

// The benchmark library may call this function more than once, for instance while it looks for an
// iteration count, so the scene is rebuilt from a reset on each call and reset again at the end.
void CarSceneFrame(benchmark::State& state) {
  engine::Engine::Reset();
  engine::Time::Reset();
  engine::prefs::OpenInMemory();
  engine::Engine::Get().RegisterScene(0, [](engine::Scene&) {});
  engine::Engine::Get().Start(0);
  engine::Scene& s = *engine::Engine::Get().CurrentScene();
  engine::Object& managers = s.Create("Managers");
  managers.Add<GameManager>();
  auto& up = managers.Add<Upgrade>();
  for (auto* a : {&up.motor, &up.suspension, &up.tire, &up.wd, &up.rotate, &up.stability,
                  &up.downForce, &up.bigTire, &up.transmission, &up.fuel})
    *a = std::vector<int>(1, 1);
  engine::Object& road = s.Create("Road");
  road.tag = tags::kGround;
  road.layer = layers::kGround;
  auto& chain = road.Add<engine::ChainCollider>(RoadPoints());
  chain.SetMaterial(std::make_shared<engine::PhysicsMaterial>());

  scenes::RegisterCars();
  engine::Object* o = engine::Templates::Instantiate(scenes::CarPath(0), s.Root());
  o->SetPosition({0.0, 5.0});
  auto* car = o->Get<CarController>();
  car->upgrade = up;
  car->SetStartParams();
  car->Initialization();
  car->LoadCar();
  car->UpdateParts();
  car->consuption = 0.0f;  // the run must not end while it is measured
  s.System<engine::World>().SetOriginTarget(*o);
  // One second of game time passes untimed, so that the drop from 5 m is not part of the
  // measurement.
  for (int i = 0; i < 60; ++i) engine::Engine::Get().Frame(kFrame);
  // Pressed once and not released, so the gas is held through the timed frames.
  car->GasButtonDown();

  int restarts = 0;
  double travelled = 0.0;
  for (auto _ : state) {
    engine::Engine::Get().Frame(kFrame);
    if (o->Position().x > kRestartAt) {
      state.PauseTiming();
      ++restarts;
      // The car goes back to x = 0, so its x must be added up before the carry. Two laps of 39000
      // m and a last x of 1200 m report 79200 metres.
      travelled += o->Position().x;
      CarryBack(*o, o->Position().x);
      state.ResumeTiming();
    }
  }
  state.counters["metres"] = travelled + o->Position().x;
  state.counters["restarts"] = restarts;
  state.counters["angle_deg"] = car->angleCar;
  engine::Engine::Reset();
}
BENCHMARK(CarSceneFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

b2Body* Dynamic(b2World& w, b2Vec2 at) {
  b2BodyDef d;
  d.type = b2_dynamicBody;
  d.position = at;
  return w.CreateBody(&d);
}

void BareBox2DFrame(benchmark::State& state) {
  b2World world({0.0f, -9.81f});
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  const auto pts = RoadPoints();
  // A chain edge collides on one side, the right of its direction of travel. Going towards -x, the
  // right side is up.
  std::vector<b2Vec2> chainPts;
  for (auto it = pts.rbegin(); it != pts.rend(); ++it)  // right to left: solid from above
    chainPts.push_back({static_cast<float>(it->x), static_cast<float>(it->y)});
  b2ChainShape chain;
  chain.CreateChain(chainPts.data(), static_cast<int>(chainPts.size()), chainPts.front(),
                    chainPts.back());
  ground->CreateFixture(&chain, 0.0f);

  // The same car: a 60 kg shell, a 140 kg weight that touches nothing, two 15 kg wheels.
  b2Body* body = Dynamic(world, {0.0f, 5.0f});
  body->SetAngularDamping(1.0f);
  b2PolygonShape shell;
  b2Vec2 shellPts[] = {
      {-1.4f, -0.25f}, {1.4f, -0.25f}, {1.4f, 0.05f}, {1.0f, 0.25f}, {-1.4f, 0.25f}};
  shell.Set(shellPts, 5);
  b2FixtureDef shellDef;
  shellDef.shape = &shell;
  // The shell is a 2.8 by 0.5 m box less a 0.4 by 0.2 m corner triangle: 1.4 - 0.04 = 1.36 square
  // metres. If the points change, this area must change too.
  shellDef.density = 60.0f / 1.36f;
  body->CreateFixture(&shellDef);
  b2PolygonShape weight;
  weight.SetAsBox(0.15f, 0.075f, {0.0f, 0.15f}, 0.0f);
  b2FixtureDef weightDef;
  weightDef.shape = &weight;
  weightDef.density = 140.0f / 0.045f;
  // A zero mask matches no category, so the weight makes no contacts but still adds its 140 kg to
  // the body.
  weightDef.filter.maskBits = 0;
  body->CreateFixture(&weightDef);

  b2WheelJoint* joints[2];
  const float xs[2] = {0.9f, -0.9f};
  const float torque[2] = {1000.0f, 1200.0f};
  for (int i = 0; i < 2; ++i) {
    b2Body* wheel = Dynamic(world, {xs[i], 5.0f - 0.55f});
    b2CircleShape tyre;
    tyre.m_radius = 0.38f;
    b2FixtureDef tyreDef;
    tyreDef.shape = &tyre;
    tyreDef.density = 15.0f / (3.14159265f * 0.38f * 0.38f);
    tyreDef.friction = 3.75f;
    wheel->CreateFixture(&tyreDef);
    b2WheelJointDef jd;
    jd.Initialize(body, wheel, wheel->GetPosition(), {0.0f, 1.0f});
    // The mass is read after both fixtures are on the body: 200 kg, so 100 kg a wheel. A 2.5 Hz
    // spring has omega = 15.7 rad/s, giving a stiffness of about 24700 N/m and, at a damping ratio
    // of 0.6, about 1885 N s/m.
    const float m = body->GetMass() / 2.0f, omega = 2.0f * 3.14159265f * 2.5f;
    jd.stiffness = m * omega * omega;
    jd.damping = 2.0f * m * 0.6f * omega;
    jd.enableLimit = true;
    jd.lowerTranslation = -0.20f;
    jd.upperTranslation = 0.22f;
    jd.enableMotor = i == 1;
    jd.maxMotorTorque = torque[i];
    // Negative is clockwise, which drives towards +x. 1670 degrees a second is 29.1 rad/s, or
    // about 11 m/s at the tyre's 0.38 m radius.
    jd.motorSpeed = i == 1 ? -1670.0f * 3.14159265f / 180.0f : 0.0f;
    joints[i] = static_cast<b2WheelJoint*>(world.CreateJoint(&jd));
  }
  // One second to land: the tyres start about 4.07 m up and fall for about 0.9 s. In the timed
  // loop two such steps make one 60 Hz frame.
  for (int i = 0; i < 120; ++i) world.Step(1.0f / 120.0f, 8, 3);

  for (auto _ : state) {
    world.Step(1.0f / 120.0f, 8, 3);
    world.Step(1.0f / 120.0f, 8, 3);
    if (body->GetPosition().x > kRestartAt) {
      state.PauseTiming();
      const b2Vec2 back{-body->GetPosition().x, 0.0f};
      for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b != ground) b->SetTransform(b->GetPosition() + back, b->GetAngle());
      state.ResumeTiming();
    }
  }
  // Position since the last carry back, not the whole distance driven.
  state.counters["x_m"] = body->GetPosition().x;
  state.counters["angle_deg"] = body->GetAngle() * 57.2958f;
  benchmark::DoNotOptimize(joints);
}
BENCHMARK(BareBox2DFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

// Supplies main for the program; the benchmarks of ServerBench.cpp register themselves and define
// no main of their own.
BENCHMARK_MAIN();
