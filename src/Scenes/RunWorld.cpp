// The run's world side: the camera with its zoom, the follow point it tracks, and the
// background layers that every stage dresses with its own pictures.

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "Scenes/Run.h"
#include "Scenes/Screens.h"
#include "Scenes/Stages/Stages.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Parts/Follow.h"
#include "Scripts/Race/CameraMoving.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Race/Paralax.h"
#include "Scripts/World/StageData.h"
#include "Scripts/World/TrialData.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Clip.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Assets.h"

namespace scenes {
namespace {
using kit::Object;
using Renderers = std::vector<engine::Handle<engine::SpriteRenderer>>;

// Back layers are drawn far behind everything else, farthest first.
constexpr int kSkyLayer = -300, kSunLayer = -290, kCloudLayer = -250, kBackALayer = -200,
              kArenaLayer = -170, kBackBLayer = -150, kNearLayer = -120, kFrontLayer = 200;
constexpr float kCameraStartLens = 5.5f;
constexpr float kFollowSmoothing = 0.0f;  // the follow point already smooths the car
// The upper sky is the camera's own plain colour: only the glow toward the horizon is drawn,
// so no picture has to cover the whole screen.
const engine::Color kUpperSky = engine::Color::Hex(0x79c4ee);

// The level targets in metres, one ladder for every endless stage. The first lies where a new
// player's first tank, with the one can on the way, just gets them; each later one asks for
// an upgrade or two more. Past the last entry the ladder goes on by its last step.
constexpr int kTargets[] = {1000,  2000,  3000,  4500,  6000,  7500, 9000,
                            11000, 13000, 15500, 18000, 21000, 24000};
constexpr int kLadderLevels = 100;  // far beyond any level a player stores

/// One parallax layer: three copies of a picture side by side, the middle one carrying the
/// parallax, so that when it steps a width along the picture never shows its edge. Each
/// picture is only as tall as what it shows: the layers in front cover the rest.
struct LayerFrame {
  const char* name;
  int sortingLayer;
  float width;       // metres one picture covers; wide enough for the widest view at a step
  float height;      // metres
  float y;           // metres of its foot above the camera's start
  glm::vec2 effect;  // share of the camera's movement it follows
};

// The layers of every stage, with their pictures by stage id. Stages without their own art yet
// show nothing there.
const LayerFrame kSky{"Sky", kSkyLayer, 40.0f, 5.6f, -1.1f, {1.0f, 1.0f}};
const LayerFrame kBackA{"BackA", kBackALayer, 40.0f, 4.69f, -1.65f, {0.93f, 0.97f}};
const LayerFrame kBackB{"BackB", kBackBLayer, 40.0f, 8.2f, -6.3f, {0.82f, 0.94f}};
// The front layer of the jungle, over the road, and the arena's stands behind it.
const LayerFrame kBackC{"BackFront", kFrontLayer, 40.0f, 3.2f, -4.4f, {-0.35f, 1.0f}};
const LayerFrame kBackD{"BackArena", kArenaLayer, 40.0f, 6.0f, -3.4f, {0.7f, 0.95f}};
constexpr int kStages = 15;

/// The first picture of a stage's art folder whose name starts with `prefix`, or "".
std::string FirstArt(int stage, const char* prefix) {
  const std::vector<std::string> found = StageArt(stage, prefix);
  return found.empty() ? std::string() : found.front();
}

engine::Color Colour(const std::string& hex) {
  return engine::Color::Hex(static_cast<uint32_t>(std::stoul(hex.substr(1), nullptr, 16)));
}

/// Every stage's sky and back layers come from its own art folder by name: `sky_glow` (or
/// `sky`), then `far_*` behind `mid_*`; the jungle's `front_*` and the arena's `arena_*`.
void StagePictures(GameManager& game) {
  game.skys.assign(kStages, "");
  game.backA.assign(kStages, "");
  game.backB.assign(kStages, "");
  game.backC.assign(kStages, "");
  game.backD.assign(kStages, "");
  game.skyColour.assign(kStages, kUpperSky);
  for (int s = 0; s < kStages; ++s) {
    const size_t i = static_cast<size_t>(s);
    game.skys[i] = FirstArt(s, "sky_glow");
    if (game.skys[i].empty()) game.skys[i] = FirstArt(s, "sky");
    game.backA[i] = FirstArt(s, "far_");
    game.backB[i] = FirstArt(s, "mid_");
    game.backC[i] = FirstArt(s, "front_");
    game.backD[i] = FirstArt(s, "arena_");
    if (const StageData* data = StageDataOf(s)) game.skyColour[i] = Colour(data->skyColour);
  }
  game.trialBackA = {"art/trials/sky.svg", "art/trials/far_stands.svg", "art/trials/mid_park.svg"};
  if (const TrialData* trial = TrialDataOf(0)) game.trialSkyColour = Colour(trial->road.skyColour);
}

// The meadow's own layers, shown only with its maps: the sun in its halo, the clouds, and the
// pines right behind the road.
const LayerFrame kSun{"Sun", kSunLayer, 1.25f, 1.25f, 1.8f, {1.0f, 1.0f}};
const LayerFrame kClouds{"Clouds", kCloudLayer, 40.0f, 4.7f, 0.9f, {0.97f, 0.99f}};
/// One cloud of the clouds layer: its picture, the middle of its foot across the layer's
/// width (0-1) and above the layer's foot (metres), and its width.
struct Cloud {
  const char* art;
  float across, up, width;
  bool mirrored;
};
// Each cloud is a picture of its own, so no blended band spans the sky between them.
constexpr Cloud kCloudSet[] = {
    {"art/stage0/cloud_a.svg", 0.09f, 1.35f, 3.1f, false},
    {"art/stage0/cloud_c.svg", 0.27f, 2.65f, 2.0f, false},
    {"art/stage0/cloud_b.svg", 0.42f, 0.8f, 3.9f, false},
    {"art/stage0/cloud_c.svg", 0.59f, 2.35f, 2.3f, true},
    {"art/stage0/cloud_a.svg", 0.75f, 1.2f, 3.4f, true},
    {"art/stage0/cloud_b.svg", 0.91f, 2.85f, 2.2f, true},
};
const LayerFrame kNear{"BackNear", kNearLayer, 32.0f, 4.5f, -2.6f, {0.6f, 0.9f}};
constexpr float kHaloSize = 3.4f;                     // metres across
constexpr float kHaloBreath = 6.0f;                   // seconds of one slow swell of the halo
constexpr float kHaloSwell = 1.07f;                   // its size at the top of a swell
constexpr float kWispTravel = 220.0f;                 // seconds for the lone cloud to cross the sky
constexpr float kWispFrom = 22.0f, kWispTo = -30.0f;  // metres from the sun, beyond any view
constexpr glm::vec2 kWispSize{4.4f, 0.0f};
constexpr float kWispY = 1.1f;
const char* kHaloClip = "MeadowHalo";
const char* kWispClip = "MeadowWisp";

Object& Layer(Object& parent, const LayerFrame& design, CameraMoving& cam, Renderers& renderers,
              std::vector<engine::Handle<Paralax>>& layers, const std::string& picture = "") {
  Object& layer = parent.AddChild(design.name);
  Paralax& p = layer.Add<Paralax>();
  p.cam = &cam;
  p.parallaxEffectx = design.effect.x;
  p.parallaxEffecty = design.effect.y;
  p.startY = design.y;
  engine::SpriteRenderer* copies[3];
  for (int i = 0; i < 3; ++i) {
    Object& o =
        i == 1 ? layer : layer.AddChild(std::string(design.name) + (i == 0 ? "Left" : "Right"));
    if (i != 1) o.localPosition = {(i - 1) * design.width, 0.0};
    copies[i] = &o.Add<engine::SpriteRenderer>(
        picture, glm::vec2(design.width + 0.05f, design.height), glm::vec2(0.5f, 0.0f));
    copies[i]->sortingLayer = design.sortingLayer;
  }
  for (auto* r : copies) renderers.emplace_back(r);
  layers.emplace_back(p);
  return layer;
}

engine::Track Keys(const char* target, const char* property, std::vector<engine::Keyframe> keys) {
  return engine::Track{target, property, std::move(keys)};
}

void MeadowClips() {
  const auto ease = engine::Easing::EaseInOut;
  engine::Clip halo{kHaloClip, kHaloBreath, true, false, {}};
  for (const char* axis : {"scaleX", "scaleY"})
    halo.tracks.push_back(Keys(
        "Halo", axis,
        {{0.0f, 1.0f, ease}, {0.5f * kHaloBreath, kHaloSwell, ease}, {kHaloBreath, 1.0f, ease}}));
  engine::ClipLibrary::Add(std::move(halo));
  engine::Clip wisp{kWispClip, kWispTravel, true, false, {}};
  wisp.tracks.push_back(Keys("Wisp", "localX", {{0.0f, kWispFrom}, {kWispTravel, kWispTo}}));
  engine::ClipLibrary::Add(std::move(wisp));
}

/// The meadow's sun, halo and drifting cloud, and its two extra layers; the launcher shows
/// them with the meadow's maps only.
void MeadowLayers(Object& backs, CameraMoving& zoom, GameManager& game, Menu* menu) {
  MeadowClips();
  Renderers own;
  Object& sun = Layer(backs, kSun, zoom, own, game.paralax, "art/stage0/sun.svg");
  // The sun never steps along: it has no copies beside it.
  for (size_t i = 0; i < own.size(); ++i)
    if (i != 1)
      if (engine::SpriteRenderer* r = own[i].Get()) r->object().SetActive(false);
  own[1]->pivot = {0.5f, 0.5f};
  Object& halo = sun.AddChild("Halo");
  auto& haloPicture =
      halo.Add<engine::SpriteRenderer>("art/stage0/halo.svg", glm::vec2(kHaloSize, kHaloSize));
  haloPicture.sortingLayer = kSunLayer;
  haloPicture.orderInLayer = -1;
  Object& wisp = sun.AddChild("Wisp");
  wisp.localPosition = {kWispFrom, kWispY};
  wisp.Add<engine::SpriteRenderer>("art/stage0/cloud_c.svg", kWispSize).sortingLayer = kSunLayer;
  auto& clips = sun.Add<engine::Animation>();
  clips.defaultClip = kHaloClip;
  clips.playOnStart = true;
  auto& drift = wisp.Add<engine::Animation>();
  drift.defaultClip = kWispClip;
  drift.playOnStart = true;

  // The clouds layer's own pictures are empty: they only give it its width.
  const size_t first = own.size();
  Object& clouds = Layer(backs, kClouds, zoom, own, game.paralax);
  for (size_t i = first; i < own.size(); ++i) {
    Object& copy = own[i]->object();
    for (const Cloud& c : kCloudSet) {
      Object& o = copy.AddChild("Cloud");
      o.localPosition = {(c.across - 0.5f) * kClouds.width, c.up};
      auto& picture =
          o.Add<engine::SpriteRenderer>(c.art, glm::vec2(c.width, 0.0f), glm::vec2(0.5f, 0.0f));
      picture.sortingLayer = kCloudLayer;
      picture.flipX = c.mirrored;
    }
  }
  Object& near = Layer(backs, kNear, zoom, own, game.paralax, "art/stage0/near_trees.svg");
  if (menu)
    for (Object* o : {&sun, &clouds, &near}) menu->stageMod1.emplace_back(*o);
}

}  // namespace

void BuildRunWorld(engine::Scene& scene, GameManager& game, CarManager& cars) {
  game.targetDistance.assign(std::begin(kTargets), std::end(kTargets));
  while (static_cast<int>(game.targetDistance.size()) < kLadderLevels)
    game.targetDistance.push_back(game.TargetAt(static_cast<int>(game.targetDistance.size())));

  Object& follow = scene.Create("Follow");
  follow.Add<Follow>();

  Object& camera = scene.Create("MainCamera");
  engine::Camera& lens = camera.Add<engine::Camera>();
  lens.size = kCameraStartLens;
  lens.background = kUpperSky;
  engine::FollowCamera& chase = camera.Add<engine::FollowCamera>();
  chase.target = &follow;
  chase.lensSize = kCameraStartLens;
  chase.smoothing = kFollowSmoothing;
  CameraMoving& zoom = camera.Add<CameraMoving>();
  zoom.mainCam = &lens;
  zoom.cam = &chase;
  zoom.isMenu = true;
  game.followCamera = &chase;
  game.mainCamera = &lens;
  cars.cameraMoving = &zoom;

  // The sky stays with the camera; the layers before it lag behind it by their depth.
  Object& backs = scene.Create("BackGrounds");
  Layer(backs, kSky, zoom, game.skysImg, game.paralax);
  MeadowLayers(backs, zoom, game, game.menu.Get());
  Layer(backs, kBackA, zoom, game.backAImg, game.paralax);
  Layer(backs, kBackB, zoom, game.backBImg, game.paralax);
  game.backArena = &Layer(backs, kBackD, zoom, game.backDImg, game.paralax);
  game.backFront = &Layer(backs, kBackC, zoom, game.backCImg, game.paralax);
  StagePictures(game);
  game.backGrounds = &backs;
  backs.SetActive(false);
}

}  // namespace scenes
