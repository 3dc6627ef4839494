#include <fmt/format.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

/// Things built far down the road under a parent that is switched off, and switched on once
/// the world's origin has followed the car there.
TEST_F(PhysicsTest, ABodySwitchedOnAfterTheOriginMovedIsDrawnWhereItsColliderIs) {
  struct Case {
    BodyType type;
    bool builtOff;  // built under the parent already off, or switched off after
    glm::vec2 velocity;
    double leap;  // metres its parent is carried on as it is switched on, as a lap moves it
  };
  const Case cases[] = {
      {BodyType::Kinematic, false, {0.0f, 0.0f}, 0.0},
      {BodyType::Kinematic, true, {0.0f, 0.0f}, 0.0},
      {BodyType::Kinematic, false, {0.0f, 1.0f}, 0.0},
      {BodyType::Kinematic, true, {0.0f, 1.0f}, 0.0},
      {BodyType::Static, false, {0.0f, 0.0f}, 0.0},
      {BodyType::Dynamic, false, {0.0f, 0.0f}, 0.0},
      {BodyType::Kinematic, false, {0.0f, 0.0f}, 1000.0},
      {BodyType::Kinematic, true, {0.0f, 1.0f}, 1000.0},
      {BodyType::Static, true, {0.0f, 0.0f}, 1000.0},
      {BodyType::Dynamic, true, {0.0f, 0.0f}, 1000.0},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    const std::string what =
        fmt::format("type {} built {} moving {} leap {}", static_cast<int>(c.type),
                    c.builtOff ? "off" : "on", c.velocity.y, c.leap);
    Object& car = Box({0.0, 0.0}, {1.0f, 1.0f}, "car");
    car.Get<Body>()->SetGravityScale(0.0f);
    W().SetOriginTarget(Handle<Object>(car));
    Object& segment = S().Create("segment");
    segment.localPosition = {3000.0, 0.0};
    Object& content = segment.AddChild("content");
    if (c.builtOff) content.SetActive(false);
    // Made where its builder stands and only then set in its place, as a stage places props.
    Object& prop = content.AddChild("prop");
    auto& body = prop.Add<Body>(c.type);
    body.SetGravityScale(0.0f);
    Object& shape = prop.AddChild("shape");
    shape.Add<BoxCollider>(glm::vec2{1.0f, 1.0f});
    prop.localPosition = {10.0, 5.0};
    content.SetActive(false);
    Step(2);
    // The car drives on toward the segment; the origin follows it.
    for (double x = 0.0; x <= 3000.0 + c.leap; x += 50.0) {
      car.Get<Body>()->SetPosition({x, 0.0});
      Step();
    }
    ASSERT_GT(W().Origin().x, 2000.0);
    content.SetActive(true);
    segment.localPosition.x += c.leap;
    body.SetVelocity(c.velocity);
    Step(30);
    const glm::dvec2 expected = glm::dvec2{3010.0 + c.leap, 5.0 + 0.25 * c.velocity.y};
    EXPECT_NEAR(prop.Position().x, expected.x, 0.01) << what;
    EXPECT_NEAR(prop.Position().y, expected.y, 0.02) << what;
    EXPECT_NEAR(body.Position().x, expected.x, 0.01) << what;
    // The collider is there too.
    const auto hit = W().RayCast(expected + glm::dvec2{0.0, 3.0}, expected);
    ASSERT_TRUE(hit) << what;
    EXPECT_EQ(&hit->collider->object(), &shape) << what;
  }
}

}  // namespace
}  // namespace physics_test
