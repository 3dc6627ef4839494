// The run's world side: the camera with its zoom, the follow point it tracks, and the
// background layers that every stage dresses with its own pictures.

#include "Scenes/Run.h"
#include "Scripts/Parts/Follow.h"
#include "Scripts/Race/CameraMoving.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Race/Paralax.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace scenes {
namespace {
using kit::Object;

// Back layers are drawn far behind everything else.
constexpr int kSkyLayer = -300, kBackALayer = -200, kBackBLayer = -150;
constexpr float kLayerWidth = 40.0f;  // metres one picture of a layer covers
constexpr float kCameraStartLens = 5.5f;
constexpr float kFollowSmoothing = 0.0f;  // the follow point already smooths the car

// The level targets in metres, one ladder for every endless stage. The first lies where a new
// player's first tank, with the one can on the way, just gets them; each later one asks for
// an upgrade or two more. Past the last entry the ladder goes on by its last step.
constexpr int kTargets[] = {1000,  2000,  3000,  4500,  6000,  7500, 9000,
                            11000, 13000, 15500, 18000, 21000, 24000};
constexpr int kLadderLevels = 100;  // far beyond any level a player stores

struct LayerSpec {
  const char* name;
  int sortingLayer;
  float height;  // metres
  float y;       // metres above the road's start
  glm::vec2 effect;
};

// Every stage's pictures, by stage id. Stages without their own art yet show nothing there.
const std::vector<std::string> kSkies = {"art/stage0/sky.svg"};
const std::vector<std::string> kBackA = {"art/stage0/far_mountains.svg"};
const std::vector<std::string> kBackB = {"art/stage0/mid_hills.svg"};

// One layer: three copies side by side, the middle one carrying the parallax, so that when
// it steps a width along the picture never shows its edge.
engine::Handle<Paralax> Layer(Object& parent, const LayerSpec& spec, CameraMoving& cam,
                              std::vector<engine::Handle<engine::SpriteRenderer>>& renderers) {
  Object& layer = parent.AddChild(spec.name);
  Paralax& p = layer.Add<Paralax>();
  p.cam = &cam;
  p.parallaxEffectx = spec.effect.x;
  p.parallaxEffecty = spec.effect.y;
  p.startY = spec.y;
  engine::SpriteRenderer* copies[3];
  for (int i = 0; i < 3; ++i) {
    Object& o =
        i == 1 ? layer : layer.AddChild(std::string(spec.name) + (i == 0 ? "Left" : "Right"));
    if (i != 1) o.localPosition = {(i - 1) * kLayerWidth, 0.0};
    copies[i] = &o.Add<engine::SpriteRenderer>("", glm::vec2(kLayerWidth + 0.05f, spec.height),
                                               glm::vec2(0.5f, 0.0f));
    copies[i]->sortingLayer = spec.sortingLayer;
  }
  for (auto* r : copies) renderers.emplace_back(r);
  return engine::Handle<Paralax>(p);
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
  engine::FollowCamera& chase = camera.Add<engine::FollowCamera>();
  chase.target = &follow;
  chase.lensSize = kCameraStartLens;
  chase.smoothing = kFollowSmoothing;
  CameraMoving& zoom = camera.Add<CameraMoving>();
  zoom.mainCam = &lens;
  zoom.cam = &chase;
  zoom.isMenu = true;
  game.followCamera = &chase;
  cars.cameraMoving = &zoom;

  // The sky stays with the camera; mountains and hills lag behind it by their depth.
  Object& backs = scene.Create("BackGrounds");
  const LayerSpec sky{"Sky", kSkyLayer, 34.0f, -12.0f, {1.0f, 1.0f}};
  const LayerSpec far{"BackA", kBackALayer, 11.9f, -3.0f, {0.92f, 0.9f}};
  const LayerSpec mid{"BackB", kBackBLayer, 10.0f, -5.0f, {0.8f, 0.75f}};
  game.paralax.push_back(Layer(backs, sky, zoom, game.skysImg));
  game.paralax.push_back(Layer(backs, far, zoom, game.backAImg));
  game.paralax.push_back(Layer(backs, mid, zoom, game.backBImg));
  game.skys = kSkies;
  game.backA = kBackA;
  game.backB = kBackB;
  game.backGrounds = &backs;
  backs.SetActive(false);
}

}  // namespace scenes
