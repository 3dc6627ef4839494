#pragma once

// What the prop builders share: where a prop's picture comes from, the wake that gives a prop
// its moving parts once the road under it is there, and the layer of parts that stand over the
// road without touching it.

#include <functional>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Scenes/Props/Props.h"
#include "Scripts/World/Tags.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace scenes::props {

inline constexpr int kPropOrder = -4;  ///< with the pickups: in front of the road, behind the car
/// Props' parts that hang over the road, and must not catch on it while they turn or fall in.
/// A layer of its own: one the car shares with anything else would let the car through them.
inline constexpr int kOverRoadLayer = layers::kOverRoad;

/// The picture of a prop: the shared drawing `file` of every stage, or the stage's own when the
/// entry names one in its "art" field (a file of the stage's art folder).
std::string Art(const nlohmann::json& params, const PropPlace& place, const std::string& file,
                const char* field = "art");

/// Boards and chips of a burst prop: they fall on the road and touch nothing else, so the car
/// drives on through them and never shoves them into the next prop of a row.
/// A layer of its own too, past those the stage and the car agree on.
inline constexpr int kDebrisLayer = layers::kOverRoad + 1;

/// Lets parts over the road swing and fall without the road catching them.
void KeepOffTheRoad(engine::Object& anyInScene);
/// Lets debris on `kDebrisLayer` meet the road alone.
void DebrisOnTheRoadOnly(engine::Object& anyInScene);

/// Runs `wake` once, when the car is within `near` metres of the prop. The road is laid only
/// as the car comes near: a prop gets its bodies here, once there is ground to fall on.
class PropWake : public engine::Component {
 public:
  double near = 60.0;
  std::function<void(engine::Object& prop)> wake;
  void OnPhysicsStep(float dt) override;

 private:
  engine::Handle<engine::Object> car_;
  bool woken_ = false;
};

}  // namespace scenes::props

namespace scenes::props {

/// A struck part of a pile that, a moment after the blow, no longer catches the car: it tips
/// and tumbles, and the car goes on past instead of shoving it along the road.
class KnockedAside : public engine::Component {
 public:
  static constexpr float kClearAfter = 0.25f;
  void OnContactBegin(const engine::Contact& contact) override;

 private:
  engine::Routine Clear();
  bool struck_ = false;
};

/// One loose part of a pile of junk: its drawing, place and shape in the prop, and its weight.
struct JunkPart {
  const char* name;
  std::string art;
  glm::vec2 at;    ///< its centre, metres from the prop's foot
  glm::vec2 size;  ///< of its drawing
  glm::vec2 box;   ///< of its collider; a circle of box.x / 2 when `round`
  bool round = false;
  float mass = 50.0f;
  float angle = 0.0f;
};

/// A pile of junk that falls over when struck, its parts fixed until the car is near. `kind`
/// picks which parts give way (the dumpster ids); `outline`, when given, is the pile's fixed
/// shape that stands in the car's way until the blow.
engine::Object& Junk(engine::Object& parent, const char* name, int kind,
                     const std::vector<JunkPart>& parts,
                     const std::vector<glm::vec2>& outline = {});

}  // namespace scenes::props
