/*
 * Gives each physics test a fresh engine with an empty scene, helpers that fill it, and a
 * component that records contact and trigger calls. SetUp starts the scene, so S() and W() and the
 * helpers built on them may be used only after it and before TearDown. Objects belong to the
 * scene, and the references handed out here end with it.
 */
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/World.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"

namespace physics_test {

using namespace engine;

/// Counts what a component hears, and fails the test if it is called once destroyed.
class Listener : public Component {
 public:
  // Shared by all listeners: the addresses of those whose destructor has not yet run.
  static inline std::set<const Listener*> alive;
  static inline int callsAfterDestroy = 0;

  Listener() { alive.insert(this); }
  ~Listener() override { alive.erase(this); }

  int begins = 0, ends = 0, triggerBegins = 0, triggerEnds = 0;
  Contact lastBegin;
  Collider* lastOther = nullptr;

  void OnContactBegin(const Contact& c) override {
    Check();
    ++begins;
    lastBegin = c;
    lastOther = c.otherCollider;
  }
  // Leaves lastBegin alone, so a test can still read how the contact began.
  void OnContactEnd(const Contact& c) override {
    Check();
    ++ends;
    lastOther = c.otherCollider;
  }
  void OnTriggerBegin(Collider& other) override {
    Check();
    ++triggerBegins;
    lastOther = &other;
  }
  void OnTriggerEnd(Collider& other) override {
    Check();
    ++triggerEnds;
    lastOther = &other;
  }
  // Marks the time between being destroyed in the scene and the destructor, when the address is
  // still in the set.
  void OnDestroy() override { destroyed_ = true; }

 private:
  void Check() {
    if (destroyed_ || !alive.contains(this)) ++callsAfterDestroy;
  }
  bool destroyed_ = false;
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Listener::callsAfterDestroy = 0;
    Engine::Reset();
    Time::Reset();
    Engine::Get().RegisterScene(0, [](Scene&) {});
    Engine::Get().Start(0);
  }
  void TearDown() override {
    // The reset comes first so that calls made while the scene is torn down are counted too.
    Engine::Reset();
    EXPECT_EQ(Listener::callsAfterDestroy, 0);
  }
  Scene& S() { return *Engine::Get().CurrentScene(); }
  World& W() { return S().System<World>(); }
  /// Frames of one physics step each.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) Engine::Get().Frame(Time::kFixedDelta);
  }

  /// Flat ground at y = 0 from x0 to x1, with points every `spacing` metres.
  Object& Ground(double x0 = -50.0, double x1 = 50.0, double spacing = 1.0) {
    Object& g = S().Create("ground");
    std::vector<glm::dvec2> pts;
    // The small margin keeps the last point when repeated adding of a spacing such as 0.1 lands
    // just past x1.
    for (double x = x0; x <= x1 + 1e-9; x += spacing) pts.push_back({x, 0.0});
    g.Add<ChainCollider>(pts);
    return g;
  }
  Object& Box(glm::dvec2 at, glm::vec2 size = {1.0f, 1.0f}, std::string name = "box") {
    Object& o = S().Create(std::move(name));
    // Placed before the body and collider are added, so they start here rather than jump from the
    // origin.
    o.localPosition = at;
    o.Add<Body>();
    o.Add<BoxCollider>(size);
    return o;
  }
  Object& Ball(glm::dvec2 at, float radius = 0.5f, std::string name = "ball") {
    Object& o = S().Create(std::move(name));
    o.localPosition = at;
    o.Add<Body>();
    o.Add<CircleCollider>(radius);
    return o;
  }
};

}  // namespace physics_test
