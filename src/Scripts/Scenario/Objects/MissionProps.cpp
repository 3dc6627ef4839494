/*
 * Turns contacts with the mission props into effects on the props and on the running MissionGame,
 * if there is one. Handlers first sift the other collider by its tag, and flags on a prop keep it
 * from being used twice. Lost cargo or a forbidden touch ends in MissionCompleted(false), while a
 * cat only shows or hides its button.
 */
#include "Scripts/Scenario/Objects/MissionProps.h"

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Race/RaceUi.h"
#include "Scripts/Scenario/MissionGame.h"
#include "Scripts/World/Tags.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/World.h"
#include "platform/scene/Object.h"

namespace {
bool IsCar(const engine::Collider& c) { return c.object().tag == tags::kCar; }
}  // namespace

void CatAn::OnTriggerBegin(engine::Collider& other) {
  // A cat already picked up offers no button.
  if (!IsCar(other) || catSet) return;
  if (MissionGame* runner = MissionGame::instance) race::Show(runner->missionSceneObj[0], true);
  currentCatNum = catNum;
}

void CatAn::OnTriggerEnd(engine::Collider& other) {
  if (!IsCar(other)) return;
  if (MissionGame* runner = MissionGame::instance) race::Show(runner->missionSceneObj[0], false);
}

void CrashCar::OnContactBegin(const engine::Contact& contact) {
  if (!IsCar(*contact.otherCollider)) return;
  if (engine::Body* body = object().Get<engine::Body>()) body->SetType(engine::BodyType::Dynamic);
  // The clip plays on the first hit alone; the modulo keeps the index inside anima, so 4 gives
  // entry 1.
  if (engine::Animation* clips = car.Get(); clips && !isCrash) {
    clips->Play(anima[static_cast<size_t>(index) % anima.size()]);
    isCrash = true;
  }
}

void CrashCar::OnContactEnd(const engine::Contact& contact) {
  if (!IsCar(*contact.otherCollider)) return;
  if (engine::Body* body = object().Get<engine::Body>()) body->SetType(engine::BodyType::Static);
}

void Tomato::OnContactBegin(const engine::Contact& contact) {
  const std::string& tag = contact.otherCollider->object().tag;
  if (!Menu::isMission || collis) return;
  if (tag != tags::kGround && tag != tags::kBridge) return;
  ++tomatoCount;
  MissionGame* runner = MissionGame::instance;
  if (runner && runner->missionObjText.size() > 1)
    race::SetText(runner->missionObjText[1],
                  tomatoCount > kSpare ? std::string("0") : std::to_string(kSpare - tomatoCount));
  if (tomatoCount > kSpare && runner) runner->MissionCompleted(false);
  // Set only past the filters above, so bumping into other things leaves a tomato still to be
  // counted.
  collis = true;
}

void BrenikCar::OnContactBegin(const engine::Contact& contact) {
  if (!IsCar(*contact.otherCollider)) return;
  if (MissionGame* runner = MissionGame::instance) runner->MissionCompleted(false);
}
