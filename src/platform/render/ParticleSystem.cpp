/*
 * Spawns, ages and draws short-lived particles. Each frame Advance moves the living ones, removes
 * the expired, then turns the emission rate into a whole number of spawns. DrawWorld blends size
 * and colour by age and sends all the visible particles as one set of triangles. In world space a
 * particle's start is fixed when it spawns, while in local space the object's pose is applied at
 * each draw.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/Object.h"
#include "platform/scene/Time.h"

namespace engine {
namespace {

constexpr int kMaxPerFrame = 200;  // a long hitch must not flood the screen in one frame

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

glm::vec2 Direction(float degrees) {
  float r = glm::radians(degrees);
  return {std::cos(r), std::sin(r)};
}

}  // namespace

void ParticleSystem::SetSprite(std::string svgPath, int pixels) {
  path_ = std::move(svgPath);
  pixels_ = pixels;
  image_ = path_.empty() ? Image{} : Image::FromSvg(path_, {pixels_, 0});
}

void ParticleSystem::Play() {
  // Calling Play while already playing does not restart the duration count.
  if (!playing_) emitted_ = 0.0f;
  playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  carry_ = 0.0f;
  if (clear) particles_.clear();
}

// Works whether or not the system is playing; maxParticles still limits the result.
void ParticleSystem::Emit(int count) {
  Pose pose = DrawPoseOf(object());
  for (int i = 0; i < count; ++i) Spawn(pose);
}

void ParticleSystem::OnStart() {
  if (settings.playOnStart) Play();
}

void ParticleSystem::OnFrame() { Advance(Time::delta); }

void ParticleSystem::Spawn(const Pose& pose) {
  if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  const Settings& s = settings;
  Particle p;
  // A direction of 90 with a spread of 30 gives angles from 60 to 120. The random draws are made
  // in a fixed sequence, so adding or reordering them changes what a seed produces.
  float angle = s.direction + s.spread * unit(random_);
  float speed = s.startSpeed * (1.0f + s.speedSpread * unit(random_));
  glm::vec2 offset(0.0f);
  if (s.emitRadius > 0.0f) {
    float a = std::numbers::pi_v<float> * unit(random_);
    // The square root spreads starts evenly over the disc's area: a quarter of them fall within
    // half the radius. Without it they would crowd the centre.
    offset =
        glm::vec2(std::cos(a), std::sin(a)) * s.emitRadius * std::sqrt(std::fabs(unit(random_)));
  }
  if (s.space == Space::World) {
    p.position = pose.Apply(offset);
    p.velocity = Direction(angle + pose.rotation) * speed;
  } else {
    p.position = offset;
    p.velocity = Direction(angle) * speed;
  }
  p.age = 0.0f;
  // The floor keeps DrawWorld's division by lifetime away from zero.
  p.lifetime = std::max(0.01f, s.startLifetime * (1.0f + s.lifetimeSpread * unit(random_)));
  p.angle = 180.0f * unit(random_);
  p.spin = s.spin * unit(random_);
  particles_.push_back(p);
}

void ParticleSystem::Advance(float dt) {
  if (dt <= 0.0f) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += settings.gravity * dt;
    p.position += glm::dvec2(p.velocity * dt);
    p.angle += p.spin * dt;
  }
  // Expired particles go before new ones are emitted, so their places under maxParticles are free
  // in the same frame.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  // At 20 a second and a step of 0.12 seconds, 2.4 are owed: 2 spawn and 0.4 waits for the next
  // frame.
  carry_ += settings.rate * dt;
  int due = std::min(static_cast<int>(carry_), kMaxPerFrame);
  // Takes off every whole particle, even those above kMaxPerFrame, so the excess after a hitch is
  // dropped and not spread over later frames.
  carry_ -= static_cast<float>(static_cast<int>(carry_));
  if (due > 0) Emit(due);
  if (!settings.loop) {
    emitted_ += dt;
    if (emitted_ >= settings.duration) Stop();
  }
}

void ParticleSystem::DrawWorld(DrawList& list, const View& view) {
  if (particles_.empty()) return;
  if (!image_ && settings.shape == Shape::Dot) image_ = Image::Dot();
  // A set picture wins over the shape. Testing path_ and not image_ matters because image_ may
  // hold the dot cached above, which a switch to Square must ignore.
  const Image& image = settings.shape == Shape::Square && path_.empty() ? Image{} : image_;
  Pose pose = DrawPoseOf(object());
  float ppu = view.PixelsPerUnit();
  scratch_.clear();
  indexScratch_.clear();
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    Color c = Mix(settings.startColor, settings.endColor, t);
    if (c.a <= 0.0f) continue;
    // Size is in world units and does not follow the object's scale.
    float half = 0.5f * ppu * (settings.startSize + (settings.endSize - settings.startSize) * t);
    glm::dvec2 world =
        settings.space == Space::World ? p.position : pose.Apply(glm::vec2(p.position));
    glm::vec2 centre = view.WorldToScreen(world);
    // Screen y runs down, so a counter-clockwise turn in the world is clockwise here.
    glm::vec2 ax = Direction(-p.angle) * half, ay(-ax.y, ax.x);
    int base = static_cast<int>(scratch_.size());
    scratch_.push_back({centre - ax - ay, {0, 0}, c});
    scratch_.push_back({centre + ax - ay, {1, 0}, c});
    scratch_.push_back({centre + ax + ay, {1, 1}, c});
    scratch_.push_back({centre - ax + ay, {0, 1}, c});
    for (int i : {0, 1, 2, 0, 2, 3}) indexScratch_.push_back(base + i);
  }
  list.AddTriangles(image, scratch_, indexScratch_);
}

}  // namespace engine
