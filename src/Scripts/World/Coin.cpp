#include "Scripts/World/Coin.h"
#include "Scripts/Tasks/Tasks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Profile/Settings.h"
#include "Scripts/Progress/AchievManager.h"
#include "Scripts/Vehicle/CarController.h"
#include "Scripts/World/FuelCans.h"
#include "Scripts/World/Tags.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Prefs.h"

namespace {

constexpr int kCoinTaskKind = 2, kGemTaskKind = 4;

int StoredAchiev(int id) { return engine::prefs::GetInt(keys::Indexed(keys::kAchiev, id)); }

/// Coins are worth double with the profile's doubling flag.
int ProfileMultiplier() { return engine::prefs::GetInt(keys::kX2Money) == 1 ? 2 : 1; }

}  // namespace

void Coin::CheckCoinTask() {
  engine::prefs::SetInt(keys::Indexed(keys::kTask, kCoinTaskKind + 1), coinTaskCount);
  engine::prefs::Save();
  if (Tasks* list = Tasks::instance) list->CheckTask(kCoinTaskKind, coinTaskCount);
}

void Coin::CheckGemTask() {
  engine::prefs::SetInt(keys::Indexed(keys::kTask, kGemTaskKind + 1), gemTaskCount);
  engine::prefs::Save();
  if (Tasks* list = Tasks::instance) list->CheckTask(kGemTaskKind, gemTaskCount);
}

void Coin::OnTriggerBegin(engine::Collider& other) {
  const std::string& tag = other.object().tag;
  if ((tag == tags::kCar || tag == tags::kWheel || tag == tags::kBill) && !takeCoin) Take();
  if (tag == tags::kMagnet) {
    target = engine::Handle<engine::Object>(other.object());
    isMagnet = true;
  }
}

void Coin::Take() {
  auto playSound = [&] {
    if (!isSound || Settings::noSound) return;
    // Pickups share one source of each kind: a quick line of coins rings over itself.
    if (engine::AudioSource* s = coinSound.Get(); s && s->clip) s->PlayOneShot(s->clip);
  };
  if (IsFuel()) {
    AchievManager::Check(kFuelAchiev, StoredAchiev(kFuelAchiev) + 1);
    Collect();
    fuelcans::Remove(object());
    if (onFuelTaken) {
      onFuelTaken(*this);
    } else if (CarController* car = CarController::instance.Get()) {
      // A car that brings no handler of its own simply fills up.
      car->fuel = car->maxFuel;
    }
    playSound();
  } else if (IsGem()) {
    Collect();
    if (Resources::instance) Resources::instance->ChangeGem(ProfileMultiplier() * doubleCoin);
    // The counts go on from what is stored: a task paid, dealt or swapped restarts them.
    gemTaskCount = Tasks::Progress(kGemTaskKind);
    if (gemTaskCount < kGemTaskCap) {
      ++gemTaskCount;
      CheckGemTask();
    }
    playSound();
    AchievManager::Check(kGemAchiev, StoredAchiev(kGemAchiev) + 1);
  } else {
    Collect();
    const int gained = quantity * doubleCoin * ProfileMultiplier();
    if (Resources::instance) Resources::instance->ChangeMoney(gained);
    AchievManager::Check(kCoinAchiev, StoredAchiev(kCoinAchiev) + quantity);
    coinTaskCount = Tasks::Progress(kCoinTaskKind);
    if (coinTaskCount <= kCoinTaskCap) {
      coinTaskCount += gained;
      CheckCoinTask();
    }
    playSound();
  }
  if (isMagnet) scene().Destroy(object(), kMagnetDestroy);
}

void Coin::Collect() {
  takeCoin = true;
  engine::Animation* anim = object().Get<engine::Animation>();
  if (anim && anim->Play(isMagnet ? kMagnetClip : kTakeClip)) return;
  // Without its clip the pickup simply leaves the screen at once.
  if (auto* s = object().GetInChildren<engine::SpriteRenderer>(true)) s->SetEnabled(false);
}

void Coin::OnFrame() {
  if (!takeCoin) Spin();
  if (isMagnet) Fly();
}

void Coin::Spin() {
  engine::Object* picture = coinRenderer.Get();
  if (!picture || IsFuel()) return;
  // A flat coin turning about its upright axis: squash it by the cosine of its turn. The
  // phase follows the pickup's place, so a line of coins ripples rather than blinks.
  const double turn =
      (engine::Time::time * kSpinRate + object().Position().x * 40.0) * std::numbers::pi / 180.0;
  const float c = static_cast<float>(std::cos(turn));
  picture->localScale.x = std::abs(c) < 0.08f ? 0.08f : std::abs(c);
}

void Coin::Fly() {
  engine::Object* to = target.Get();
  if (!to) {
    // The magnet went with its car: the pickup stays where it got to.
    isMagnet = false;
    return;
  }
  accel += 10.0f * engine::Time::delta;
  const double t = std::clamp(static_cast<double>(engine::Time::delta) * 5.0 * accel, 0.0, 1.0);
  const glm::dvec2 p = object().Position();
  object().SetPosition(p + (to->Position() - p) * t);
  // A collider standing alone stays where it was built: build it again where the pickup is.
  if (auto* c = object().Get<engine::CircleCollider>(); c && c->IsLive()) c->Rebuild();
}
