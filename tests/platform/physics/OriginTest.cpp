#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr double kPiece = 500.0;   // metres of ground per object, as a stage lays it
constexpr double kSpacing = 10.0;  // metres between ground points
constexpr float kSpeed = 50.0f;    // m/s
constexpr double kFar = 100000.0;  // metres

class OriginTest : public PhysicsTest {
 protected:
  /// Flat ice from x0 to x1 in pieces whose seams carry the neighbours' points.
  void LayIce(double x0, double x1) {
    for (double a = x0; a < x1; a += kPiece) {
      Object& piece = S().Create("ice");
      piece.localPosition = {a, 0.0};
      std::vector<glm::dvec2> pts;
      for (double x = 0.0; x <= kPiece + 1e-9; x += kSpacing) pts.push_back({x, 0.0});
      auto& chain = piece.Add<ChainCollider>();
      chain.SetPoints(pts, glm::dvec2(-kSpacing, 0.0), glm::dvec2(kPiece + kSpacing, 0.0));
      chain.SetFriction(0.0f);
    }
  }
  Object& Sled(double x) {
    Object& sled = Box({x, 0.2}, {2.0f, 0.4f}, "sled");
    sled.Get<BoxCollider>()->SetFriction(0.0f);
    return sled;
  }
  struct Window {
    double distance, height;
    float speed;
  };
  /// What one second of sliding looks like.
  Window Measure(Object& sled) {
    const double x0 = sled.Position().x;
    Step(120);
    return {sled.Position().x - x0, sled.Position().y, sled.Get<Body>()->Velocity().x};
  }
};

TEST_F(OriginTest, ASledDriven100KilometresBehavesAsItDidAtTheStart) {
  LayIce(-kPiece, kFar + 2.0 * kPiece);
  Object& sled = Sled(0.0);
  W().SetOriginTarget(Handle<Object>(sled));
  Step(60);  // settle onto the ice
  sled.Get<Body>()->SetVelocity({kSpeed, 0.0f});
  const Window start = Measure(sled);
  ASSERT_NEAR(start.distance, kSpeed, 0.01);

  const int steps = static_cast<int>(kFar / kSpeed * 120.0);
  Step(steps);
  ASSERT_GT(sled.Position().x, kFar);
  const Window end = Measure(sled);
  EXPECT_NEAR(end.distance, start.distance, 1e-3);
  EXPECT_NEAR(end.height, start.height, 1e-4);
  EXPECT_NEAR(end.speed, start.speed, 1e-3f);
  EXPECT_GE(W().OriginShifts(), 190);
  EXPECT_LE(std::fabs(sled.Position().x - W().Origin().x), World::kOriginShiftDistance + 1.0);
}

TEST_F(OriginTest, ABodyFarFromAStillOriginDriftsWhichIsWhyTheOriginFollows) {
  LayIce(kFar - kPiece, kFar + 2.0 * kPiece);
  Object& sled = Sled(kFar);
  Step(60);
  sled.Get<Body>()->SetVelocity({kSpeed, 0.0f});
  const Window still = Measure(sled);
  EXPECT_GT(std::fabs(still.distance - kSpeed), 0.05);  // floats at 100 km round every step

  W().SetOriginTarget(Handle<Object>(sled));
  Step(1);
  EXPECT_EQ(W().OriginShifts(), 1);
  const Window followed = Measure(sled);
  EXPECT_NEAR(followed.distance, kSpeed, 1e-3);
}

}  // namespace
}  // namespace physics_test
