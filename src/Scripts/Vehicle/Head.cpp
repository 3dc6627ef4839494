#include "Scripts/Vehicle/Head.h"

#include <algorithm>
#include <string>

#include "Localization/Localization.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Progress/AchievManager.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Scenario/MissionGame.h"
#include "Scripts/Vehicle/CarController.h"
#include "Scripts/Vehicle/RunTitles.h"
#include "Scripts/World/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/physics/World.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/Prefs.h"

namespace {
constexpr double kMinSweep = 0.01;  ///< metres a head must move before its path is checked
}  // namespace

Head::Head() : driver(run_titles::kDriverDown) {}

void Head::OnCreate() { gameOver = false; }

void Head::OnStart() { last_ = object().Position(); }

void Head::OnPhysicsStep(float) {
  // A fast head can cross a thin roof between two steps without ever overlapping it: look
  // along the path it took since the last step as well.
  const glm::dvec2 now = object().Position();
  if (swept_ && glm::length(now - last_) > kMinSweep) {
    const uint32_t mask = engine::kAllLayers & ~(1u << layers::kCar) & ~(1u << layers::kBallast);
    if (auto hit = scene().System<engine::World>().RayCast(last_, now, mask))
      Touch(hit->collider->object());
  }
  last_ = now;
  swept_ = true;
}

void Head::OnTriggerBegin(engine::Collider& other) { Touch(other.object()); }

void Head::Touch(const engine::Object& other) {
  const std::string& t = other.tag;
  if (t != tags::kGround && t != tags::kBridge && t != tags::kGroundAbove) return;
  if (gameOver || GameManager::gameOver) return;
  gameOver = true;
  const auto lang = static_cast<size_t>(std::clamp(Localization::currentLanguage, 0, 15));
  GameManager* gm = GameManager::instance;
  // A story mission's own runner decides its result.
  if (Menu::isMission) {
    if (MissionGame::instance) MissionGame::instance->MissionCompleted(false);
  } else if (gm) {
    if (Menu::isTrial) {
      gm->DefeateLevel(driver[lang]);
    } else {
      gm->GameOver(driver[lang]);
      const std::string key = std::string(keys::kAchiev) + std::to_string(kDriverDownAchiev);
      AchievManager::Check(kDriverDownAchiev, engine::prefs::GetInt(key) + 1);
    }
  }
  engine::analytics::Event("GameOver");
}
