// The story's maps: each is a chapter stage's world with a road of its own, laid out in a small
// file of assets/missions, and the mission's own objects standing on it: the bots, the cart to
// push, the cats and the wreck. Also the cars the story alone drives.
//
//   { "stage": 0, "road": { ...fields of a stage file that differ... },
//     "objects": [ { "kind": "bot", "look": "tractor", "at": 45, "speedX": 520 } ] }

#include <fmt/format.h>

#include <filesystem>
#include <memory>

#include "Scenes/Cars/Cars.h"
#include "Scenes/Props/Props.h"
#include "Scenes/Stages/Stages.h"
#include "Scenes/Story/Story.h"
#include "Scripts/Scenario/BotController.h"
#include "Scripts/Scenario/MissionGame.h"
#include "Scripts/Scenario/Objects/MissionProps.h"
#include "Scripts/World/MissionLevel.h"
#include "Scripts/World/StageData.h"
#include "Scripts/World/Tags.h"
#include "Scripts/World/Terrain.h"
#include "platform/animation/Animation.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Assets.h"
#include "platform/services/Log.h"

namespace scenes {
namespace {

using engine::Object;
using nlohmann::json;

constexpr int kBotLayer = layers::kBot;
constexpr int kPropOrder = -4;
constexpr const char* kArt = "art/story/";

engine::SpriteRenderer& Picture(Object& o, const std::string& file, glm::vec2 size,
                                glm::vec2 pivot = {0.5f, 0.5f}, int order = kPropOrder) {
  auto& s = o.Add<engine::SpriteRenderer>(kArt + file, size, pivot);
  s.orderInLayer = order;
  return s;
}

/// What a bot looks like and how it is built.
struct BotLook {
  const char* name;
  const char* body;
  glm::vec2 size;   ///< drawing, metres
  glm::vec2 hull;   ///< collider box, metres
  float hullY;      ///< collider centre above the axles
  float wheelbase;  ///< metres between the axles
  float rearRadius, frontRadius;
  float mass;
  const char* wheelArt;
};

const BotLook kLooks[] = {
    {"tractor",
     "bot_tractor.svg",
     {3.4f, 2.6f},
     {2.6f, 0.9f},
     0.55f,
     2.0f,
     0.72f,
     0.42f,
     420.0f,
     "bot_wheel_tractor.svg"},
    {"sedan",
     "bot_sedan.svg",
     {3.6f, 1.4f},
     {3.2f, 0.6f},
     0.35f,
     2.3f,
     0.36f,
     0.36f,
     300.0f,
     "bot_wheel.svg"},
    {"milk",
     "bot_milk.svg",
     {4.8f, 2.5f},
     {4.2f, 1.2f},
     0.8f,
     3.0f,
     0.45f,
     0.45f,
     520.0f,
     "bot_wheel.svg"},
    {"rival",
     "bot_rival.svg",
     {3.6f, 1.2f},
     {3.2f, 0.5f},
     0.3f,
     2.3f,
     0.38f,
     0.34f,
     300.0f,
     "bot_wheel.svg"},
    {"police",
     "bot_police.svg",
     {3.7f, 1.6f},
     {3.3f, 0.6f},
     0.35f,
     2.3f,
     0.38f,
     0.38f,
     320.0f,
     "bot_wheel.svg"},
};

const BotLook* LookOf(const std::string& name) {
  for (const BotLook& l : kLooks)
    if (name == l.name) return &l;
  return nullptr;
}

/// The wheels' motors keep their speed and torque: the push moves the bot, and the motors only
/// keep it from rolling back down a slope once it is awake.
constexpr float kBotMotor = -1357.0f, kBotTorque = 75.0f;

/// Height of a wheel's axle over the body's origin, so that big and small wheels stand on the
/// same road: the body's origin is at the height of the biggest wheel's axle.
float AxleY(const BotLook& look, float radius) {
  return radius - std::max(look.rearRadius, look.frontRadius);
}

Object& BotWheel(Object& bot, const BotLook& look, const char* name, float x, float radius) {
  Object& w = bot.AddChild(name);
  w.layer = kBotLayer;
  w.tag = std::string(tags::kBotWheel);
  w.localPosition = {x, AxleY(look, radius)};
  w.Add<engine::Body>();
  auto& tyre = w.Add<engine::CircleCollider>(radius);
  tyre.SetDensity(15.0f / (3.14159265f * radius * radius));
  tyre.SetFriction(3.0f);
  Picture(w, look.wheelArt, {2 * radius, 2 * radius}, {0.5f, 0.5f}, kPropOrder + 1);
  return w;
}

engine::WheelJoint& Axle(Object& bot, Object& wheel, float x, float torque, bool motor) {
  auto& j = bot.Add<engine::WheelJoint>();
  j.SetConnectedBody(*wheel.Get<engine::Body>());
  j.SetAnchor({x, static_cast<float>(wheel.localPosition.y)});
  j.SetConnectedAnchor({0.0f, 0.0f});
  j.SetAxis({0.0f, 1.0f});
  j.SetSpring(2.5f, 0.6f);
  j.SetLimits(-0.2f, 0.2f);
  j.SetMotor(motor ? kBotMotor : 0.0f, torque);
  j.SetMotorEnabled(false);
  return j;
}

/// A wheeled body standing on the road: the bots and the cart share it.
Object& Wheeled(Object& parent, const char* name, const BotLook& look, int layer) {
  Object& o = parent.AddChild(name);
  o.SetActive(false);
  o.layer = layer;
  auto& body = o.Add<engine::Body>();
  body.SetAngularDamping(1.0f);
  auto& hull = o.Add<engine::BoxCollider>(look.hull, glm::vec2{0.0f, look.hullY});
  hull.SetDensity(look.mass / (look.hull.x * look.hull.y));
  hull.SetFriction(0.6f);
  // The drawing stands on the road, the axles a wheel's radius above it.
  Object& art = o.AddChild("Picture");
  art.localPosition = {0.0, -std::max(look.rearRadius, look.frontRadius)};
  Picture(art, look.body, look.size, {0.5f, 0.0f}, kPropOrder);
  return o;
}

Object& Bot(Object& parent, const json& p) {
  const BotLook* look = LookOf(p.value("look", "sedan"));
  if (!look) look = &kLooks[1];
  Object& o = Wheeled(parent, "Bot", *look, kBotLayer);
  o.tag = std::string(tags::kBotCar);
  const float half = look->wheelbase * 0.5f;
  Object& rear = BotWheel(o, *look, "RearWheel", -half, look->rearRadius);
  Object& front = BotWheel(o, *look, "FrontWheel", half, look->frontRadius);
  auto& bot = o.Add<BotController>();
  bot.force = o.Get<engine::Body>();
  bot.speedX = p.value("speedX", 900.0f);
  bot.distPlayer = p.value("distPlayer", 30);
  bot.wheel[0] = Axle(o, front, half, kBotTorque, true);
  bot.wheel[1] = Axle(o, rear, -half, kBotTorque, true);
  bot.carCollider = o.Get<engine::BoxCollider>();
  if (engine::Collider* c = bot.carCollider.Get()) c->SetEnabled(false);
  return o;
}

/// The hay cart of the pushing mission: free wheels, a heavy bed, and the tag the goal watches.
Object& Cart(Object& parent, const json&) {
  const BotLook look{"cart", "cart.svg", {2.6f, 1.9f}, {2.2f, 0.9f}, 0.6f,
                     1.4f,   0.42f,      0.42f,        160.0f,       "cart_wheel.svg"};
  Object& o = Wheeled(parent, "HayCart", look, 0);
  o.tag = std::string(tags::kMisBot);
  for (float x : {-0.7f, 0.7f}) {
    Object& w = o.AddChild(x < 0 ? "RearWheel" : "FrontWheel");
    w.localPosition = {x, 0.0};
    w.Add<engine::Body>();
    auto& tyre = w.Add<engine::CircleCollider>(look.rearRadius);
    tyre.SetDensity(10.0f / (3.14159265f * look.rearRadius * look.rearRadius));
    tyre.SetFriction(1.0f);
    Picture(w, look.wheelArt, {0.84f, 0.84f}, {0.5f, 0.5f}, kPropOrder + 1);
    Axle(o, w, x, 0.0f, false);
  }
  return o;
}

Object& Cat(Object& parent, const json& p) {
  Object& o = parent.AddChild(fmt::format("Cat{}", p.value("num", 0)));
  o.SetActive(false);
  Picture(o, fmt::format("cat_{}.svg", p.value("num", 0) % 3), {0.9f, 0.9f}, {0.5f, 0.0f});
  auto& zone = o.Add<engine::BoxCollider>(glm::vec2{7.0f, 4.0f}, glm::vec2{0.0f, 1.5f});
  zone.SetTrigger(true);
  auto& cat = o.Add<CatAn>();
  cat.catNum = p.value("num", 0);
  return o;
}

Object& Wreck(Object& parent, const json&) {
  Object& o = parent.AddChild("Wreck");
  o.SetActive(false);
  auto& body = o.Add<engine::Body>(engine::BodyType::Static);
  body.SetAngularDamping(2.0f);
  // Flattened and low, with sloping ends: a car climbs over it, and shoves it as it goes.
  auto& hull = o.Add<engine::PolygonCollider>(
      std::vector<glm::vec2>{{-1.6f, 0.0f}, {1.6f, 0.0f}, {1.0f, 0.55f}, {-1.0f, 0.55f}});
  hull.SetDensity(120.0f);
  hull.SetFriction(0.8f);
  Picture(o, "wreck.svg", {3.4f, 0.9f}, {0.5f, 0.0f});
  Object& door = o.AddChild("Door");
  door.localPosition = {0.2, 0.5};
  Picture(door, "wreck_door.svg", {0.9f, 0.7f});
  auto& clips = o.Add<engine::Animation>();
  clips.clips = {"CrashCar", "CrashCarBDoor", "CrashCarFDoor"};
  auto& crash = o.Add<CrashCar>();
  crash.car = clips;
  crash.index = 1;
  return o;
}

/// Puts a mission object on the road at its place; the objects that roll stand on their wheels.
void Place(Object& root, const StageData* data, const Terrain& road, const json& spot) {
  const std::string kind = spot.value("kind", "");
  const double at = spot.value("at", 0.0);
  Object* o = nullptr;
  double lift = 0.0;
  if (kind == "bot") {
    o = &Bot(root, spot);
    const BotLook* look = LookOf(spot.value("look", "sedan"));
    lift = look ? std::max(look->rearRadius, look->frontRadius) + 0.05 : 0.5;
  } else if (kind == "cart") {
    o = &Cart(root, spot);
    lift = 0.47;
  } else if (kind == "cat") {
    o = &Cat(root, spot);
  } else if (kind == "wreck") {
    o = &Wreck(root, spot);
  } else if (kind == "hay") {
    // A show bale down in a pit of the road, for the car to jump clear over.
    PropPlace place{data, &road, at};
    o = BuildProp("hay", root, spot, place);
    if (!o) return;
    o->SetActive(false);
  } else {
    engine::log::Error("a mission map names an object \"{}\" that no builder makes", kind);
    return;
  }
  o->localPosition = {at, road.Height(at) + lift};
  // Built whole and in its place before its bodies are made.
  o->SetActive(true);
}

struct MissionMap {
  std::shared_ptr<const StageData> data;
  json objects;
};

Object& BuildMap(Object& parent, int n, const MissionMap& map) {
  Object& root = parent.AddChild(fmt::format("Mission{}", n));
  auto& level = root.Add<MissionLevel>();
  level.curStage = map.data->id;
  std::shared_ptr<const Terrain> road = BuildLevelRoad(root, level, map.data);
  auto& world = root.scene().System<engine::World>();
  // Bots and the towed car meet the road alone: never the player's car, its parts and pickups,
  // nor each other.
  for (int own : {kBotLayer, layers::kTowed})
    for (int other : {layers::kCar, layers::kBallast, layers::kPickup, layers::kExtraWheel,
                      layers::kTrackWheel, kBotLayer, layers::kTowed})
      world.SetLayerCollision(own, other, false);
  for (const json& spot : map.objects) Place(root, map.data.get(), *road, spot);
  return root;
}

bool ReadMap(int n, MissionMap& out, std::string& error) {
  const std::string file = fmt::format("missions/mission{}.json", n);
  json doc;
  if (!engine::Assets::ReadJson(file, doc, error)) return false;
  const int stage = doc.value("stage", 0);
  json base;
  if (!engine::Assets::ReadJson(fmt::format("stages/stage{}.json", stage), base, error))
    return false;
  // The chapter's world with the mission's own road.
  base.merge_patch(doc.value("road", json::object()));
  auto data = std::make_shared<StageData>();
  if (!StageData::Parse(base, file, *data, error)) return false;
  out.data = data;
  out.objects = doc.value("objects", json::array());
  return true;
}

}  // namespace

std::string MissionMapPath(int n) { return fmt::format("Missions/Mission{}", n); }

void RegisterStoryCars();

void RegisterMissions() {
  for (int n = 1; n <= kMissionCount; ++n) {
    std::error_code ec;
    if (!std::filesystem::exists(engine::Assets::Path(fmt::format("missions/mission{}.json", n)),
                                 ec))
      continue;
    MissionMap map;
    std::string error;
    if (!ReadMap(n, map, error)) {
      engine::log::Error("{}", error);
      continue;
    }
    engine::Templates::Register(MissionMapPath(n), [n, map](Object& parent) -> Object& {
      return BuildMap(parent, n, map);
    });
  }
  RegisterStoryCars();
}

}  // namespace scenes
