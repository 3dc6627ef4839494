#pragma once

#include <glm/glm.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace engine {

/// Small pictures thrown out of a point: dust behind wheels, the nitro flame, confetti. They
/// move on scaled time, so a pause freezes them.
class ParticleSystem : public Component, public WorldDrawable {
 public:
  enum class Space { World, Local };  ///< whether live particles stay put or ride the object
  enum class Shape { Dot, Square };   ///< when no picture is set

  struct Settings {
    float rate = 20.0f;           ///< particles a second while playing
    float startLifetime = 1.0f;   ///< seconds each lives
    float lifetimeSpread = 0.2f;  ///< share by which lifetimes vary
    float startSpeed = 2.0f;      ///< world units a second
    float speedSpread = 0.3f;     ///< share by which speeds vary
    float direction = 90.0f;      ///< degrees counter-clockwise, in the object's frame
    float spread = 30.0f;         ///< degrees either side of `direction`
    float startSize = 0.3f;       ///< world units
    float endSize = 0.6f;         ///< size at the end of a life (size over life is linear)
    Color startColor = kWhite;
    Color endColor = kClear;        ///< colour over life, straight blend
    glm::vec2 gravity{0.0f, 0.0f};  ///< world units a second squared
    float spin = 0.0f;              ///< degrees a second at most, either way (confetti)
    float emitRadius = 0.0f;        ///< particles start within this distance of the object
    Space space = Space::World;
    Shape shape = Shape::Dot;
    int maxParticles = 500;
    bool playOnStart = true;
    bool loop = true;       ///< keeps emitting; otherwise stops after `duration`
    float duration = 1.0f;  ///< seconds of emission when not looping
  };

  ParticleSystem() = default;
  explicit ParticleSystem(Settings s) : settings(s) {}

  Settings settings;
  /// A picture for every particle (white pictures take the colour best).
  void SetSprite(std::string svgPath, int pixels = 64);

  void Play();
  /// Stops emitting; particles alive finish their lives unless `clear`.
  void Stop(bool clear = false);
  bool IsPlaying() const { return playing_; }
  /// Throws out `count` particles at once.
  void Emit(int count);
  size_t AliveCount() const { return particles_.size(); }
  /// Particles draw on their own chance, so how many a frame makes never shifts the game's.
  void SetSeed(uint32_t seed) { random_.seed(seed); }

  void OnStart() override;
  void OnFrame() override;
  void DrawWorld(DrawList& list, const View& view) override;

 private:
  struct Particle {
    glm::dvec2 position;  // world, or local in local space
    glm::vec2 velocity;
    float age, lifetime;
    float angle, spin;
  };
  void Spawn(const Pose& pose);
  void Advance(float dt);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float carry_ = 0.0f;    // fraction of a particle owed by the rate
  float emitted_ = 0.0f;  // seconds of this emission
  std::minstd_rand random_{1};
  Image image_;
  std::string path_;
  int pixels_ = 64;
  std::vector<Vertex> scratch_;
  std::vector<int> indexScratch_;
};

}  // namespace engine
