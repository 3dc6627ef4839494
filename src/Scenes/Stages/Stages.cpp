// The endless stages' maps, built from their data files: the road, the start part's segments
// with their pickups, and the two repeat stages with the packs they renew each lap.

#include "Scenes/Stages/Stages.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "Scenes/Props/Props.h"
#include "Scripts/ElementObj/Props.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/World/Coin.h"
#include "Scripts/World/DistanceObj.h"
#include "Scripts/World/Ground.h"
#include "Scripts/World/Segment.h"
#include "Scripts/World/Stage.h"
#include "Scripts/World/StageData.h"
#include "Scripts/World/Tags.h"
#include "Scripts/World/Terrain.h"
#include "Scripts/World/TrialData.h"
#include "Scripts/World/TrialLevel.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"

namespace scenes {
namespace {

using engine::Object;

constexpr double kOpening = 320.0;   // metres of segments already on when the map appears
constexpr double kTrapDepth = 40.0;  // metres under a segment's lowest road: past any chasm
constexpr int kFrontDis = 300;       // metres ahead a segment shows: well out of view
// Metres past a segment's end before it hides: beyond the distance at which a can left behind
// drops off the driving screen's list, or a can near the segment's end would stay listed.
constexpr int kBackMargin = static_cast<int>(DistanceObj::kCanPassed) + 20;
constexpr float kPickupRadius = 0.45f;
constexpr double kGemLift = 0.4;  // metres a gem floats above a coin line's height
constexpr double kFuelLift = 0.55;
constexpr double kCanOffset = 180.0;   // metres into the repeat stages of their first can
constexpr double kRepeatClear = 80.0;  // metres at a repeat stage's start with no pickups
constexpr float kGroundFriction = 0.9f;
constexpr int kPickupOrder = -5;  // in front of the road, behind the car
// The target post's drawing, in its own units: its height, how deep its foot goes into the
// ground, the height of the plate's centre from the top, the text's height and the plate's room.
constexpr double kPostHeight = 300.0, kPostSink = 10.0, kPlateY = 78.0;
constexpr double kLabelUnits = 24.0, kPlateUnits = 74.0;
constexpr float kLabelPixels = 64.0f;  // the label is set this big and shown scaled down

enum class Kind { Coin, Gem, Fuel };

struct Pickup {
  Kind kind;
  glm::dvec2 at;  // metres, in the coordinates of the layout it belongs to
  int value;
};

/// The stage's one source for each kind of pickup, which every pickup of that kind plays on.
using Sounds = std::array<engine::Handle<engine::AudioSource>, 3>;

struct Loaded {
  std::shared_ptr<const StageData> data;
  std::shared_ptr<const Terrain> terrain;
  std::shared_ptr<const engine::PhysicsMaterial> material;
};

Object& MakePickup(Object& parent, const StageData& d, const Sounds& sounds, const Pickup& p,
                   glm::dvec2 local) {
  const char* names[] = {"Coin", "Gem", "Fuel"};
  const char* art[] = {"coin.svg", "gem.svg", "fuel.svg"};
  const float size[] = {48.0f, 52.0f, 56.0f};  // art units tall on screen
  const int i = static_cast<int>(p.kind);
  Object& o = parent.AddChild(names[i]);
  o.layer = layers::kPickup;
  o.localPosition = local;
  Object& picture = o.AddChild("Picture");
  const float h = size[i] / static_cast<float>(d.artUnitsPerMetre);
  auto& sprite = picture.Add<engine::SpriteRenderer>(d.art + "/" + art[i], glm::vec2{0.0f, h});
  sprite.orderInLayer = kPickupOrder;
  auto& trigger = o.Add<engine::CircleCollider>(kPickupRadius);
  trigger.SetTrigger(true);
  auto& coin = o.Add<Coin>();
  coin.quantity = p.kind == Kind::Fuel ? Coin::kFuel : p.kind == Kind::Gem ? Coin::kGem : p.value;
  coin.coinRenderer = engine::Handle<Object>(picture);
  coin.coinSound = sounds[static_cast<size_t>(i)];
  auto& anim = o.Add<engine::Animation>();
  anim.clips = {Coin::kTakeClip, Coin::kMagnetClip};
  auto& cull = o.Add<DistanceObj>();
  cull.isFuel = p.kind == Kind::Fuel;
  if (!cull.isFuel) {
    // Shown once the car comes near.
    trigger.SetEnabled(false);
    sprite.SetEnabled(false);
  }
  return o;
}

/// Coin lines at the stage's rhythm and over the set pieces, gems, in [x0, x1) of the road.
std::vector<Pickup> LayPickups(const StageData& d, const Terrain& t, double x0, double x1,
                               const std::vector<SetPiece>& pieces, double pieceOffset,
                               double curveAt) {
  std::vector<Pickup> out;
  auto line = [&](double from, int count, int value) {
    for (int j = 0; j < count; ++j) {
      const double x = from + j * d.coinSpacing;
      if (x >= x1) break;
      out.push_back({Kind::Coin, {x, t.GoodLine(x, d.coinLift)}, value});
    }
  };
  auto inPiece = [&](double a, double b) {
    for (const SetPiece& p : pieces) {
      const double s = p.at + pieceOffset, e = s + p.Span() + 10.0;
      if (a < e && b > s - 10.0) return true;
    }
    return false;
  };
  const double lineLength = d.coinsPerLine * d.coinSpacing;
  for (double x = std::max(x0, d.pickupFirst);;) {
    const double at = curveAt < 0.0 ? x : curveAt;
    if (x >= x1) break;
    if (!inPiece(x, x + lineLength))
      line(x, d.coinsPerLine, static_cast<int>(d.coinValue.StepAt(at)));
    x += d.coinEvery.At(at);
  }
  for (const SetPiece& p : pieces) {
    if (!p.coins) continue;
    const double s = p.at + pieceOffset;
    if (s < x0 || s >= x1) continue;
    // Over a kicker the line starts up the run-up and follows the flight to the landing.
    const bool jump = p.kind == SetPiece::Kind::Kicker || p.kind == SetPiece::Kind::Drop;
    const double from = jump ? s + p.length * 0.5 : s;
    const double e = s + p.Span();
    const int count = std::min(18, static_cast<int>((e - from) / d.coinSpacing));
    line(from, count, static_cast<int>(d.coinValue.StepAt(curveAt < 0.0 ? s : curveAt)));
  }
  for (double x = std::max(x0, d.gemFirst); x < x1; x += d.gemEvery) {
    if (inPiece(x, x + 1.0)) x += 20.0;
    // Never down in a chasm or a pool, where nobody could take it.
    const double at = t.Clear(x);
    if (at < x1) out.push_back({Kind::Gem, {at, t.GoodLine(at, d.coinLift) + kGemLift}, 0});
  }
  return out;
}

/// Builds the pickups that lie in [from, from + length) of `list` under `parent`, placed
/// relative to `origin`.
void Place(Object& parent, const StageData& d, const Sounds& sounds,
           const std::vector<Pickup>& list, double from, double length, glm::dvec2 origin,
           std::vector<engine::Handle<Object>>* made = nullptr) {
  for (const Pickup& p : list) {
    if (p.at.x < from || p.at.x >= from + length) continue;
    Object& o = MakePickup(parent, d, sounds, p, p.at - origin);
    if (made) made->push_back(engine::Handle<Object>(o));
  }
}

/// A level-target post at the roadside with its distance written on the plate.
void MakeTargetPost(Object& parent, const StageData& d, int distance, glm::dvec2 foot) {
  const double unit = 1.0 / d.artUnitsPerMetre;
  Object& post = parent.AddChild("TargetPost");
  post.localPosition = {foot.x, foot.y - kPostSink * unit};
  auto& sprite = post.Add<engine::SpriteRenderer>(
      d.art + "/target_post.svg", glm::vec2{0.0f, static_cast<float>(kPostHeight * unit)},
      glm::vec2{0.5f, 0.0f});
  sprite.orderInLayer = Ground::kDecorOrder + 2;

  engine::ui::TextStyle style;
  engine::ui::FontFor(0, style.family, style.language);
  style.size = kLabelPixels;
  style.bold = true;
  glm::vec2 origin;
  engine::Image label = engine::ui::RasterText(fmt::format("{} m", distance), style,
                                               engine::ui::kInk, 0.0f, engine::ui::kInk, origin);
  const glm::ivec2 px = label.Size();
  // The plate is a little over half the post's width: a long number is set smaller to fit.
  const double perPixel =
      std::min(kLabelUnits / kLabelPixels, kPlateUnits / std::max(1, px.x)) * unit;
  Object& text = post.AddChild("Label");
  text.localPosition = {0.0, (kPostHeight - kPlateY) * unit};
  auto& draw = text.Add<engine::SpriteRenderer>();
  draw.SetImage(std::move(label), glm::vec2{static_cast<float>(px.x * perPixel),
                                            static_cast<float>(px.y * perPixel)});
  draw.orderInLayer = Ground::kDecorOrder + 3;
}

/// Builds the props of `spots` that stand in [from, from + length) under `parent`, placed
/// relative to `origin`; `offset` turns a spot's distance into world metres.
void PlaceProps(Object& parent, const Loaded& l, const std::vector<PropSpot>& spots, double offset,
                double from, double length, glm::dvec2 origin) {
  for (const PropSpot& spot : spots) {
    const double x = l.terrain->Clear(spot.at + offset);
    if (x < from || x >= from + length) continue;
    PropPlace place{l.data.get(), l.terrain.get(), x};
    Object* prop = BuildProp(spot.kind, parent, spot.params, place);
    if (!prop) continue;
    prop->localPosition = glm::dvec2{x, l.terrain->Height(x)} - origin;
    // In a segment that is on from the start the prop's fixed shapes went into the world
    // where it was made; they do not follow their objects, so they are put where it stands.
    std::vector<engine::Collider*> shapes;
    prop->GetAllInChildren<engine::Collider>(shapes);
    for (engine::Collider* c : shapes) c->Rebuild();
  }
}

/// A trigger well under the road of a segment that reports a car falling through the world.
void FallTrap(Object& content, const Terrain& t, double from, double length, glm::dvec2 origin) {
  double low = t.Height(from);
  for (double x = from; x <= from + length; x += 5.0) low = std::min(low, t.Height(x));
  Object& trap = content.AddChild("FallTrap");
  trap.localPosition = glm::dvec2{from + length * 0.5, low - kTrapDepth} - origin;
  trap.Add<engine::BoxCollider>(glm::vec2{static_cast<float>(length), 4.0f}).SetTrigger(true);
  trap.Add<TestCrash>().segment = content;
}

Object& Pack(Object& content, const char* name) {
  Object& pack = content.AddChild(name);
  return pack;
}

void BuildStartPart(Object& root, Stage& stage, const Loaded& l, const Sounds& sounds,
                    bool targets = true) {
  const StageData& d = *l.data;
  const Terrain& t = *l.terrain;
  const double end = d.startLength;
  std::vector<Pickup> list = LayPickups(d, t, d.pickupFirst, end, t.Pieces(), 0.0, -1.0);
  for (double x = d.fuelFirst; x < end - 50.0; x += d.fuelEvery.At(x)) {
    const double at = t.Clear(x);
    list.push_back({Kind::Fuel, {at, t.Height(at) + kFuelLift}, 0});
  }

  // The run's level targets that still lie ahead, from the run's own ladder.
  std::vector<int> posts;
  if (const GameManager* gm = GameManager::instance; gm && targets) {
    const size_t id = static_cast<size_t>(d.id);
    int level = id < gm->curTargetDistance.size() ? gm->curTargetDistance[id] : 0;
    for (int at = gm->TargetAt(level); at > 0 && at < end - 50.0; at = gm->TargetAt(++level))
      posts.push_back(at);
  }

  Object& part = root.AddChild("StartPart");
  for (double s = 0.0; s < end; s += d.segmentLength) {
    Object& so = part.AddChild(fmt::format("Segment{}", static_cast<int>(s)));
    so.localPosition = {s, 0.0};
    Object& content = so.AddChild("Content");
    std::vector<engine::Handle<Object>> made;
    Place(content, d, sounds, list, s, d.segmentLength, {s, 0.0}, &made);
    for (const auto& h : made)
      if (h && h->Get<Coin>()->IsFuel()) stage.fuels.push_back(h);
    for (int at : posts) {
      const double x = at;
      // A post that would stand in a chasm stands just past it.
      const double foot = t.Clear(x);
      if (x >= s && x < s + d.segmentLength)
        MakeTargetPost(content, d, at, {foot - s, t.Height(foot)});
    }
    PlaceProps(content, l, d.props, 0.0, s, d.segmentLength, {s, 0.0});
    FallTrap(content, t, s, d.segmentLength, {s, 0.0});
    auto& seg = so.Add<Segment>();
    seg.frontDis = kFrontDis;
    seg.backDis = static_cast<int>(d.segmentLength) + kBackMargin;
    // The opening is on from the start: segments look for the car only after a while.
    const bool opening = s < kOpening;
    content.SetActive(opening);
    seg.stateShow = opening ? 1 : 0;
  }
}

void BuildRepeatStages(Object& root, Stage& stage, const Loaded& l, const Sounds& sounds) {
  const StageData& d = *l.data;
  const Terrain& t = *l.terrain;
  const double L = stage.RepeatLength() > 0.0 ? stage.RepeatLength() : d.repeatLength;
  const double base = d.startLength;
  // One pass of both repeat stages, in world metres of their first placing.
  // Nothing lies at the very start of a repeat stage: its pickups wake a moment after the
  // stage comes up under the car, and would appear in view.
  std::vector<Pickup> list;
  for (const Pickup& p : LayPickups(d, t, base, base + 2.0 * L, t.RepeatPieces(), base, base)) {
    const double u = std::fmod(p.at.x - base, L);
    if (u >= kRepeatClear) list.push_back(p);
  }
  std::array<std::vector<Pickup>, Segment::kFuelPacks> cans;
  for (int lap = 0; lap < Segment::kFuelPacks; ++lap)
    for (double x = base + kCanOffset; x < base + 2.0 * L; x += d.fuelLapEvery[lap]) {
      const double at = t.Clear(x);
      if (at < base + 2.0 * L) cans[lap].push_back({Kind::Fuel, {at, t.Height(at) + kFuelLift}, 0});
    }

  auto data = l.data;
  for (int r = 0; r < 2; ++r) {
    Object& rs = root.AddChild(fmt::format("RepeatStage{}", r));
    rs.localPosition = {base + r * L, 0.0};
    for (double s = 0.0; s < L; s += d.segmentLength) {
      const double from = base + r * L + s;
      const double len = std::min(d.segmentLength, L - s);
      const glm::dvec2 origin{from, 0.0};
      Object& so = rs.AddChild(fmt::format("Segment{}", static_cast<int>(s)));
      so.localPosition = {s, 0.0};
      Object& content = so.AddChild("Content");
      // A repeat stage's segments first run when it is switched on, and look for the car only
      // a while later: its opening is on from the start, as the start part's is, and takes the
      // cans of the lap on which the stage first comes up.
      FallTrap(content, t, from, len, origin);
      const bool opening = s < kOpening;
      content.SetActive(opening);
      auto& seg = so.Add<Segment>();
      seg.isRStage = true;
      seg.stateShow = opening ? 1 : 0;
      seg.frontDis = kFrontDis;
      seg.backDis = static_cast<int>(len) + kBackMargin;

      auto packBuilder = [data, sounds, list, from, len, origin](Kind kind, const char* name) {
        return [data, sounds, list, from, len, origin, kind, name](Object& parent) -> Object& {
          Object& pack = Pack(parent, name);
          std::vector<Pickup> only;
          for (const Pickup& p : list)
            if (p.kind == kind) only.push_back(p);
          Place(pack, *data, sounds, only, from, len, origin);
          return pack;
        };
      };
      // The props come back fresh on every lap, as the coins do: a burst crate stands again.
      const bool props = std::any_of(
          d.repeatProps.begin(), d.repeatProps.end(),
          [&](const auto& p) { return p.at + base >= from && p.at + base < from + len; });
      if (props) {
        seg.isFStage = true;
        seg.hayBuilder = [l, base, from, len, origin](Object& parent) -> Object& {
          Object& pack = Pack(parent, "Props");
          PlaceProps(pack, l, l.data->repeatProps, base, from, len, origin);
          return pack;
        };
        for (int i = 0; i < 2; ++i) {
          Object& pack = seg.hayBuilder(content);
          pack.SetActive(i == 0);
          seg.hayPack.push_back(engine::Handle<Object>(pack));
        }
      }
      seg.coinsBuilder = packBuilder(Kind::Coin, "Coins");
      seg.gemsBuilder = packBuilder(Kind::Gem, "Gems");
      for (int i = 0; i < 2; ++i) {
        Object& coins = seg.coinsBuilder(content);
        Object& gems = seg.gemsBuilder(content);
        // The spare waits, switched off, for the next lap.
        coins.SetActive(i == 0);
        gems.SetActive(i == 0);
        seg.coinsPack.push_back(engine::Handle<Object>(coins));
        seg.gemsPack.push_back(engine::Handle<Object>(gems));
      }
      std::vector<engine::Handle<Object>>* lists[] = {&seg.fuelA, &seg.fuelB, &seg.fuelC,
                                                      &seg.lastPack};
      for (int lap = 0; lap < Segment::kFuelPacks; ++lap) {
        Object& pack = Pack(content, "Fuel");
        Place(pack, d, sounds, cans[lap], from, len, origin, lists[lap]);
        // The lap counter still reads 2 when either repeat stage first comes up.
        const bool firstLap = opening && lap == 0;
        pack.SetActive(firstLap);
        if (firstLap)
          for (const auto& can : *lists[lap]) stage.fuels.push_back(can);
        seg.fuelsPack.push_back(engine::Handle<Object>(pack));
      }
      const std::vector<Pickup> lastCans = cans[3];
      seg.lastFuelBuilder = [data, sounds, lastCans, from, len, origin](Object& parent) -> Object& {
        Object& pack = Pack(parent, "Fuel");
        Place(pack, *data, sounds, lastCans, from, len, origin);
        return pack;
      };
      stage.segments.push_back(engine::Handle<Segment>(seg));
    }
    rs.SetActive(false);
    stage.rStage[static_cast<size_t>(r)] = engine::Handle<Object>(rs);
  }
}

/// The map's one source for each kind of pickup.
Sounds PickupSounds(Object& root) {
  Sounds sounds;
  const char* clips[] = {"sound/coin.ogg", "sound/gem.ogg", "sound/canister.ogg"};
  const char* names[] = {"CoinSound", "GemSound", "FuelSound"};
  for (size_t i = 0; i < sounds.size(); ++i) {
    auto& source = root.AddChild(names[i]).Add<engine::AudioSource>();
    source.clip = engine::AudioClip::Load(clips[i]);
    sounds[i] = engine::Handle<engine::AudioSource>(source);
  }
  return sounds;
}

Object& BuildStage(Object& parent, const Loaded& l) {
  Object& root = parent.AddChild(fmt::format("Stage{}", l.data->id));
  auto& stage = root.Add<Stage>();
  stage.curStage = l.data->id;
  stage.mapRepeatLength = l.data->repeatLength;
  root.AddChild("Ground").Add<Ground>(l.data, l.terrain, l.material);
  const Sounds sounds = PickupSounds(root);
  BuildStartPart(root, stage, l, sounds);
  BuildRepeatStages(root, stage, l, sounds);
  return root;
}

/// A gate over the road at world x: its drawing stands on the road with its pivot at its foot.
Object& Gate(Object& parent, const Loaded& l, const char* name, const char* art, double x,
             glm::vec2 size) {
  Object& gate = parent.AddChild(name);
  gate.localPosition = {x, l.terrain->Height(x)};
  auto& sprite =
      gate.Add<engine::SpriteRenderer>(l.data->art + "/" + art, size, glm::vec2{0.5f, 0.0f});
  sprite.orderInLayer = kPickupOrder - 1;
  return gate;
}

Object& BuildTrial(Object& parent, const Loaded& l, const TrialData& trial) {
  Object& root = parent.AddChild(fmt::format("Trial{}", trial.index));
  auto& level = root.Add<TrialLevel>();
  level.curStage = -1;
  root.AddChild("Ground").Add<Ground>(l.data, l.terrain, l.material);
  const Sounds sounds = PickupSounds(root);
  BuildStartPart(root, level, l, sounds, false);
  Gate(root, l, "StartGate", "start_gate.svg", 0.0, {6.0f, 5.0f});
  Object& finish = Gate(root, l, "FinishLine", "finish_arch.svg", trial.finish, {6.0f, 5.0f});
  Object& strip = finish.AddChild("Strip");
  strip
      .Add<engine::SpriteRenderer>(l.data->art + "/finish_line.svg", glm::vec2{1.0f, 0.34f},
                                   glm::vec2{0.5f, 0.5f})
      .orderInLayer = kPickupOrder - 1;
  level.finishPoint = engine::Handle<Object>(finish);
  return root;
}

std::array<std::shared_ptr<const TrialData>, TrialData::kCount>& Trials() {
  static std::array<std::shared_ptr<const TrialData>, TrialData::kCount> data;
  return data;
}

Loaded LoadedOf(std::shared_ptr<const StageData> data) {
  Loaded l;
  l.data = data;
  l.terrain = std::make_shared<Terrain>(*data);
  auto material = std::make_shared<engine::PhysicsMaterial>();
  material->name = std::string(tags::kGround);
  material->friction = kGroundFriction;
  l.material = material;
  return l;
}

}  // namespace

std::string TrialPath(int trial) { return fmt::format("trials/trial{}", trial); }

const TrialData* TrialDataOf(int trial) {
  if (trial < 0 || trial >= TrialData::kCount) return nullptr;
  return Trials()[static_cast<size_t>(trial)].get();
}

void RegisterTrials() {
  for (int i = 0; i < TrialData::kCount; ++i) {
    const std::string path = TrialPath(i);
    auto trial = std::make_shared<TrialData>();
    std::string error;
    if (!TrialData::Load(path + ".json", *trial, error)) {
      engine::log::Error("{}", error);
      continue;
    }
    if (trial->index != i) {
      engine::log::Error("{}.json: trial: is {}, not {}", path, trial->index, i);
      continue;
    }
    for (const PropSpot& spot : trial->road.props)
      if (!PropKnown(spot.kind))
        engine::log::Error("{}.json: props: no prop is called \"{}\"", path, spot.kind);
    Trials()[static_cast<size_t>(i)] = trial;
    RegisterTrial(path, trial);
  }
}

void RegisterTrial(const std::string& path, std::shared_ptr<const TrialData> trial) {
  // The road keeps its trial alive: both share one data block.
  auto road = std::shared_ptr<const StageData>(trial, &trial->road);
  const Loaded l = LoadedOf(road);
  engine::Templates::Register(
      path, [l, trial](Object& parent) -> Object& { return BuildTrial(parent, l, *trial); });
}

std::string StagePath(int stageId) { return fmt::format("stages/stage{}", stageId); }

namespace {
std::array<std::shared_ptr<const StageData>, kStageCount>& Registered() {
  static std::array<std::shared_ptr<const StageData>, kStageCount> data;
  return data;
}
}  // namespace

const StageData* StageDataOf(int stageId) {
  if (stageId < 0 || stageId >= kStageCount) return nullptr;
  return Registered()[static_cast<size_t>(stageId)].get();
}

void RegisterStages() {
  for (int id = 0; id < kStageCount; ++id) {
    const std::string path = StagePath(id);
    auto data = std::make_shared<StageData>();
    std::string error;
    if (!StageData::Load(path + ".json", *data, error)) {
      // A stage whose file does not read cannot be driven: say which and why.
      engine::log::Error("{}", error);
      continue;
    }
    // The road repeats with the file's length while the stage hands over with its own: for
    // the stages that have one the two must agree, or the road would jump at every hand-over.
    if (id < static_cast<int>(Stage::kRepeatLength.size()) &&
        std::abs(data->repeatLength - Stage::kRepeatLength[static_cast<size_t>(id)]) > 0.05) {
      engine::log::Error("{}.json: repeatLength: {} is not this stage's {}", path,
                         data->repeatLength, Stage::kRepeatLength[static_cast<size_t>(id)]);
      continue;
    }
    for (const auto* list : {&data->props, &data->repeatProps})
      for (const PropSpot& spot : *list)
        if (!PropKnown(spot.kind))
          engine::log::Error("{}.json: props: no prop is called \"{}\"", path, spot.kind);
    Registered()[static_cast<size_t>(id)] = data;
    RegisterStage(path, data);
  }
}

std::shared_ptr<const Terrain> BuildLevelRoad(Object& root, Stage& stage,
                                              std::shared_ptr<const StageData> data) {
  const Loaded l = LoadedOf(std::move(data));
  root.AddChild("Ground").Add<Ground>(l.data, l.terrain, l.material);
  BuildStartPart(root, stage, l, PickupSounds(root), false);
  return l.terrain;
}

void RegisterStage(const std::string& path, std::shared_ptr<const StageData> data) {
  const Loaded l = LoadedOf(std::move(data));
  engine::Templates::Register(path,
                              [l](Object& parent) -> Object& { return BuildStage(parent, l); });
}

}  // namespace scenes
