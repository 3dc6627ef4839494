/*
 * Checks the parts that draw the world by their numbers alone, without opening a window: the
 * camera that follows a target, particles, ground meshes and the culling of what is out of view.
 * Each test builds objects in an empty scene, steps the engine by frames of a chosen length and
 * reads the resulting state. Since the time step is given and not measured, the expected values
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

using namespace engine;

namespace {

class WorldDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Time::Reset();
    Engine::Get().RegisterScene(0, [](Scene&) {});
    Engine::Get().Start(0);
    // There is no window to tell the renderer its size, and the camera's view needs one for its
    // proportions.
    Renderer::SetScreenSize({1280, 720});
  }
  void TearDown() override {
    Engine::Reset();
    ResetAtlas();
  }
  Scene& S() { return *Engine::Get().CurrentScene(); }
  void Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(dt);
  }
};

TEST_F(WorldDrawTest, FollowCameraClosesTheSameShareAtAnyFrameRate) {
  // Builds the camera and its target anew for each run, so both start from the same place. The
  // results are copied out before Destroy, because cam refers into camObj.
  auto run = [&](int frames, double dt) {
    Object& target = S().Create("Follow");
    target.localPosition = {10, 2};
    Object& camObj = S().Create("Camera");
    auto& cam = camObj.Add<Camera>();
    cam.size = 5.0f;
    auto& follow = camObj.Add<FollowCamera>();
    follow.target = Handle<Object>(target);
    follow.targetOffset = {3, 0};
    follow.smoothing = 2.0f;
    follow.lensSize = 8.0f;
    follow.lensSmoothing = 1.0f;
    Frames(frames, dt);
    glm::dvec2 at = camObj.Position();
    float size = cam.size;
    S().Destroy(camObj);
    S().Destroy(target);
    Frames(1, 0.0);
    return std::make_pair(at, size);
  };
  auto [at60, size60] = run(60, 1.0 / 60.0);
  auto [at30, size30] = run(30, 1.0 / 30.0);
  // The goal is 10 + 3 = 13. After one second at a smoothing of 2 the camera has closed 1 - e^-2,
  // about 0.865 of the way, and stands near 11.24.
  EXPECT_NEAR(at60.x, 13.0 * (1.0 - std::exp(-2.0)), 0.05);
  // Far tighter than the check above: moving by a plain smoothing × dt each frame would leave the
  // two runs about 0.06 apart and fail here.
  EXPECT_NEAR(at60.x, at30.x, 1e-3);
  // From 5 toward 8 at a smoothing of 1: about 0.632 of the 3 units, so near 6.90.
  EXPECT_NEAR(size60, 5.0f + 3.0f * (1.0f - std::exp(-1.0f)), 0.05f);
  EXPECT_NEAR(size60, size30, 1e-3f);
}

TEST_F(WorldDrawTest, FollowCameraSnapsOrStaysWhenSwitchedOff) {
  Object& target = S().Create("Car");
  target.localPosition = {4, 1};
  Object& camObj = S().Create("Camera");
  auto& cam = camObj.Add<Camera>();
  auto& follow = camObj.Add<FollowCamera>();
  follow.target = Handle<Object>(target);
  follow.smoothing = 0.5f;
  follow.lensSize = 7.0f;
  follow.lensSmoothing = 0.5f;
  // Takes effect without a frame having run, on the position and the lens alike.
  follow.Snap();
  EXPECT_DOUBLE_EQ(camObj.Position().x, 4.0);
  EXPECT_FLOAT_EQ(cam.size, 7.0f);
  EXPECT_EQ(Camera::Main(), &cam);
  follow.SetEnabled(false);
  target.localPosition = {40, 1};
  Frames(10, 1.0 / 60.0);
  EXPECT_DOUBLE_EQ(camObj.Position().x, 4.0);
}

TEST_F(WorldDrawTest, ParticlesEmitAtTheirRateLiveTheirLifetimeAndStop) {
  Object& o = S().Create("Dust");
  ParticleSystem::Settings s;
  s.rate = 60.0f;
  s.startLifetime = 0.5f;
  s.lifetimeSpread = 0.0f;
  s.gravity = {0, -10};
  auto& ps = o.Add<ParticleSystem>(s);
  Frames(1, 0.0);  // starts, and so plays
  EXPECT_TRUE(ps.IsPlaying());
  Frames(30, 1.0 / 60.0);  // 0.5 s: emitted 30, none yet old enough to go
  EXPECT_NEAR(static_cast<double>(ps.AliveCount()), 30.0, 1.0);
  ps.Stop();
  EXPECT_FALSE(ps.IsPlaying());
  // 31 frames last about 0.517 s, longer than the lifetime of 0.5 s, so even a particle emitted
  // just before the stop is gone.
  Frames(31, 1.0 / 60.0);
  EXPECT_EQ(ps.AliveCount(), 0u);
  ps.Emit(12);  // a burst works while stopped
  EXPECT_EQ(ps.AliveCount(), 12u);
  // With true the living particles go at once; the plain Stop above let them live out their time.
  ps.Stop(true);
  EXPECT_EQ(ps.AliveCount(), 0u);
}

TEST_F(WorldDrawTest, ParticlesOnceThroughStopByThemselvesAndPauseFreezesThem) {
  Object& o = S().Create("Confetti");
  ParticleSystem::Settings s;
  s.rate = 100.0f;
  s.loop = false;
  s.duration = 0.2f;
  s.startLifetime = 5.0f;
  auto& ps = o.Add<ParticleSystem>(s);
  Frames(1, 0.0);
  Frames(30, 1.0 / 60.0);
  EXPECT_FALSE(ps.IsPlaying());
  size_t alive = ps.AliveCount();
  // 100 a second for 0.2 s makes 20. Half a second has passed, and with a lifetime of 5 s none has
  // died yet.
  EXPECT_NEAR(static_cast<double>(alive), 20.0, 2.0);
  Time::timeScale = 0.0f;
  // Ten seconds of frames, twice the lifetime: were particle time not scaled, all would be gone.
  Frames(600, 1.0 / 60.0);
  EXPECT_EQ(ps.AliveCount(), alive);
  Time::timeScale = 1.0f;
}

TEST_F(WorldDrawTest, GroundRimRepeatsItsPictureAlongTheLineWithCoordinatesInRange) {
  const glm::vec2 line[] = {{0, 0}, {3, 0}, {5, 2}};
  GroundStyle style;
  style.rimRepeat = 2.0f;
  style.rimDepth = 0.5f;
  Mesh rim;
  BuildGroundRim(rim, line, style);
  // 3 m then 2.83 m at a repeat of 2 m: cuts at 2, 4 (=1 m into the slope), and the end.
  ASSERT_EQ(rim.indices.size() % 6, 0u);
  // The bend at 3 m cuts as well, so the pieces run 0-2, 2-3, 3-4 and 4-5.83 m: four quads of six
  // indices.
  EXPECT_EQ(rim.indices.size() / 6, 4u);
  for (const auto& c : rim.corners) {
    EXPECT_GE(c.uv.x, 0.0f);
    EXPECT_LE(c.uv.x, 1.0f + 1e-5f);
  }
  EXPECT_NEAR(rim.corners[0].position.y, 0.0f, 1e-6f);
  EXPECT_NEAR(rim.corners[3].position.y, -0.5f, 1e-6f);  // the band hangs below the line
  Mesh fill;
  style.bottom = -10.0f;
  BuildGroundFill(fill, line, style);
  glm::vec2 lo, hi;
  fill.Extent(lo, hi);
  EXPECT_EQ(lo, glm::vec2(0, -10));
  EXPECT_EQ(hi, glm::vec2(5, 2));
  EXPECT_EQ(fill.indices.size(), 12u);
}

TEST_F(WorldDrawTest, MeshesAndSpritesOutOfViewAddNothing) {
  Object& camObj = S().Create("Camera");
  camObj.Add<Camera>().size = 5.0f;
  Mesh m;
  const glm::vec2 line[] = {{0, 0}, {2, 0}};
  BuildGroundFill(m, line, GroundStyle{});
  Object& near = S().Create("Near");
  near.Add<MeshRenderer>(m);
  Object& far = S().Create("Far");
  far.localPosition = {500, 0};
  far.Add<MeshRenderer>(m);
  Frames(1, 1.0 / 60.0);
  DrawList list;
  Renderer::Build(S(), list);
  // One stretch of ground is a quad of 4 vertices; with the far one drawn too there would be 8.
  EXPECT_EQ(list.VertexCount(), 4u);
}

}  // namespace
