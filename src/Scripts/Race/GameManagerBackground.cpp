// Dressing the background of a run: the skies and back layers of the stage being driven.

#include <array>

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Vehicle/CarController.h"

#include "Scripts/Race/Paralax.h"
#include "Scripts/Race/RaceUi.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace {
using Renderers = std::vector<engine::Handle<engine::SpriteRenderer>>;

const std::string& Entry(const std::vector<std::string>& pictures, int s) {
  static const std::string none;
  return s >= 0 && s < static_cast<int>(pictures.size()) ? pictures[s] : none;
}

void SetSprite(const Renderers& renderers, size_t i, const std::string& picture) {
  if (i >= renderers.size()) return;
  if (engine::SpriteRenderer* r = renderers[i].Get()) r->SetSprite(picture);
}

void SetScale(const Renderers& renderers, size_t i, glm::vec2 scale) {
  if (i >= renderers.size()) return;
  if (engine::SpriteRenderer* r = renderers[i].Get()) r->object().localScale = {scale, 1.0f};
}
}  // namespace

void GameManager::SetBackGround() {
  const size_t n = skysImg.size();
  for (size_t i = 0; i < n; ++i) {
    SetSprite(backAImg, i, "");
    SetSprite(backBImg, i, "");
  }
  // A mission is driven in front of its chapter's world.
  const int s = Menu::isMission ? CarController::LookStage() : Stage();
  // The front and arena layers belong to their own stages and show nowhere else.
  race::Show(backFront, !Menu::isTrial && s == kFrontStage);
  race::Show(backArena, !Menu::isTrial && s == kArenaStage);
  // The middle sky is mirrored, so its seams never meet the same clouds.
  constexpr std::array<glm::vec2, 3> kStageSky{{{1.0f, 1.12f}, {-1.0f, 1.0f}, {1.0f, 1.0f}}};
  for (size_t i = 0; i < kStageSky.size(); ++i) SetScale(skysImg, i, kStageSky[i]);
  if (Menu::isTrial) {
    // Every trial is driven in the same stunt park: its sky, its skyline and its rigs.
    for (size_t i = 0; i < n; ++i) {
      SetSprite(skysImg, i, Entry(trialBackA, 0));
      SetSprite(backAImg, i, Entry(trialBackA, 1));
      SetSprite(backBImg, i, Entry(trialBackA, 2));
    }
  } else {
    for (size_t i = 0; i < n; ++i) {
      SetSprite(skysImg, i, Entry(skys, s));
      if (!Entry(backA, s).empty()) SetSprite(backAImg, i, Entry(backA, s));
      if (!Entry(backB, s).empty()) SetSprite(backBImg, i, Entry(backB, s));
      if (s == kArenaStage && !Entry(backD, s).empty()) SetSprite(backDImg, i, Entry(backD, s));
      if (s == kFrontStage && !Entry(backC, s).empty()) SetSprite(backCImg, i, Entry(backC, s));
    }
  }
  if (engine::Camera* cam = mainCamera.Get()) {
    const size_t at = static_cast<size_t>(s);
    if (Menu::isTrial)
      cam->background = trialSkyColour;
    else if (at < skyColour.size())
      cam->background = skyColour[at];
  }
  for (const engine::Handle<Paralax>& layer : paralax)
    if (Paralax* p = layer.Get()) p->Init();
}
