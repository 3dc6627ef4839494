// A wooden crate on the road: the car smashes it, and its boards fly, spin and fade.
//
//   { "kind": "crate", "at": 620, "art": "crate_snow.svg" }
//
// "art" (optional) is the stage's own drawing of the whole crate.

#include <array>
#include <string>

#include "Scenes/Props/Common.h"
#include "Scenes/Props/Kinds.h"
#include "Scripts/ElementObj/Props.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Clip.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"

namespace scenes::props {
namespace {

using engine::Object;

constexpr const char* kDebris = "props/crate_debris";
constexpr const char* kFade = "props/fade";
constexpr float kSide = 1.2f;       // metres: the crate's drawing is square, foot at the bottom
constexpr float kMass = 20.0f;      // kilograms: a tenth of a car or less
constexpr double kWakeNear = 50.0;  // metres: the road under it is laid by then

// One board of the burst crate: where it starts in the crate, how it is flung and spun.
struct Board {
  glm::vec2 at, size;
  float angle;
  glm::vec2 push;
  int spin;
  const char* art;
};
// Pushes of one step, in newtons: a few metres a second for a board of two kilograms.
constexpr std::array<Board, 7> kBoards = {{
    {{-0.42f, 0.60f}, {0.24f, 1.10f}, 0.0f, {-540.0f, 780.0f}, 60, "crate_board.svg"},
    {{0.42f, 0.60f}, {0.24f, 1.10f}, 0.0f, {840.0f, 900.0f}, -70, "crate_board.svg"},
    {{0.0f, 1.08f}, {0.24f, 1.10f}, 90.0f, {300.0f, 1140.0f}, 40, "crate_board.svg"},
    {{0.0f, 0.14f}, {0.24f, 1.10f}, 90.0f, {660.0f, 300.0f}, -30, "crate_board.svg"},
    {{0.0f, 0.60f}, {0.24f, 1.30f}, 45.0f, {960.0f, 660.0f}, 90, "crate_board.svg"},
    {{-0.2f, 0.4f}, {0.40f, 0.40f}, 10.0f, {-300.0f, 960.0f}, -50, "crate_chip.svg"},
    {{0.25f, 0.8f}, {0.40f, 0.40f}, -20.0f, {540.0f, 1080.0f}, 35, "crate_chip.svg"},
}};

void FadeClip() {
  engine::Clip fade{kFade, BoxPiece::kGoneAfter - BoxPiece::kFadeAfter, false, false, {}};
  fade.tracks.push_back(engine::Track{"", "color.a", {{0.0f, 1.0f}, {fade.length, 0.0f}}});
  engine::ClipLibrary::Add(std::move(fade));
}

Object& Debris(Object& parent) {
  Object& d = parent.AddChild("CrateDebris");
  int n = 0;
  for (const Board& b : kBoards) {
    Object& piece = d.AddChild("Board" + std::to_string(n++));
    piece.localPosition = {b.at.x, b.at.y};
    piece.localRotation = b.angle;
    piece.layer = kDebrisLayer;
    auto& picture = piece.Add<engine::SpriteRenderer>("art/props/" + std::string(b.art), b.size);
    picture.orderInLayer = kPropOrder + 1;
    piece.Add<engine::Body>();
    auto& box = piece.Add<engine::BoxCollider>(b.size * glm::vec2{0.9f, 0.9f});
    box.SetDensity(8.0f);
    box.SetFriction(0.6f);
    auto& fade = piece.Add<engine::Animation>();
    fade.defaultClip = kFade;
    BoxPiece& p = piece.Add<BoxPiece>();
    p.forceDir = b.push;
    p.spin = b.spin;
  }
  return d;
}

Object& Crate(Object& parent, const nlohmann::json& params, const PropPlace& place) {
  Object& o = parent.AddChild("Crate");
  DebrisOnTheRoadOnly(o);
  auto& picture = o.Add<engine::SpriteRenderer>(Art(params, place, "crate.svg"),
                                                glm::vec2{kSide, kSide}, glm::vec2{0.5f, 0.0f});
  picture.orderInLayer = kPropOrder;
  // Fixed while the car is far, since the road under it may not be laid yet.
  const glm::vec2 side{kSide * 0.96f, kSide * 0.96f};
  auto& box = o.Add<engine::BoxCollider>(side, glm::vec2{0.0f, kSide * 0.5f});
  box.SetFriction(0.8f);
  box.SetDensity(kMass / (side.x * side.y));
  o.Add<DestroyObj>().destractable = kDebris;
  // A fixed crate would stop the car dead in the step before it bursts; a light one takes
  // only a little of its speed, so the car smashes through.
  auto& wake = o.Add<PropWake>();
  wake.near = kWakeNear;
  wake.wake = [](Object& crate) { crate.Add<engine::Body>(); };
  return o;
}

}  // namespace

void RegisterCrate() {
  FadeClip();
  RegisterProp("crate", Crate);
  engine::Templates::Register(kDebris, Debris);
}

}  // namespace scenes::props
