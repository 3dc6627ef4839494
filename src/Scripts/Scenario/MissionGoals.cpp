// What each story mission asks: its set-up at every start and its goal check of every frame,
// by mission number, with the repeating checks that watch a bot.

#include <algorithm>
#include <cmath>

#include "Scripts/Profile/Sound.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/RaceUi.h"
#include "Scripts/Scenario/BotController.h"
#include "Scripts/Scenario/MissionGame.h"
#include "Scripts/Scenario/Objects/MissionProps.h"
#include "Scripts/Vehicle/CarController.h"
#include "Scripts/World/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace {
constexpr engine::Color kWhiteText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kOrange{1.0f, 0.65f, 0.0f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Goal panels by mission number; 0 for the lessons, which have none.
constexpr int kPanel[24] = {-1, 4, -1, 0, -1, 1,  -1, 2,  -1, 3,  4,  5,
                            6,  7, 8,  9, 10, 11, 12, 13, 14, 15, 16, 17};
// The distance that fills the player's bar, by mission number.
constexpr double kBarDistance[24] = {0,   380, 0,    700, 0,   360, 0,   330, 0,    435, 1000, 500,
                                     555, 500, 1000, 800, 750, 600, 840, 200, 2000, 650, 1000, 280};

// Tutorial of mission 1: the hints come at these distances.
constexpr int kBrakeHint = 66, kCoinsHint = 120, kFuelHint = 187, kGemsHint = 330,
              kTutorialEnd = 381;
constexpr float kHintVolume = 0.3f;

// Thresholds of the missions that watch a bot, metres.
constexpr double kTractorEscape = 600.0, kTractorLead = -5.0;
constexpr double kPushLost = -3.0, kPushGoal = 360.0;
constexpr int kTailNear = 6, kTailFar = 50;
constexpr double kTruckEscape = 620.0, kTruckLead = -3.0;
constexpr double kPoliceSlows = 530.0;
constexpr int kPoliceCaught = 4;
constexpr float kPoliceDamping = 5.0f;
// Mission 17: the car must stay above this speed.
constexpr int kLowSpeed = 30;
constexpr float kLowSpeedLimit = 2.0f, kSpeedWarmUp = 2.0f;
constexpr int kNeedleTop = 90;
// The finale: the car crawls until it stands at 15 m, then runs free.
constexpr float kFinaleCrawl = -200.0f, kFinaleRun = -700.0f;
constexpr int kFinaleRelease = 15;
constexpr int kFinaleMusic = 7;
constexpr int kCoupledMission = 12, kLampMission = 15, kLampChild = 6;

// Zero and negative gaps both read "0 m", so a bot that has been passed shows no minus sign.
std::string Gap(int g) { return (g > 0 ? std::to_string(g) : std::string("0")) + " m"; }
}  // namespace

void MissionGame::PromptTap() {
  race::Show(tapText, true);
  race::Show(closePanelBut, true);
  tapReady_ = true;
}

void MissionGame::HidePanels() {
  for (const ObjectRef& panel : missionInfo) race::Show(panel, false);
}

// Callers may pass a raw ratio: 400 of 380 m is cut to 1, and an index with no bar is ignored.
void MissionGame::Bar(size_t k, double value) {
  if (k >= sliderObj.size()) return;
  if (engine::ui::Image* bar = sliderObj[k].Get())
    bar->SetFill(static_cast<float>(std::clamp(value, 0.0, 1.0)));
}

void MissionGame::SetObjText(size_t k, const std::string& s) {
  if (k < missionObjText.size()) race::SetText(missionObjText[k], s);
}

void MissionGame::ColourObjText(size_t k, engine::Color c) {
  if (k >= missionObjText.size()) return;
  if (engine::ui::Text* t = missionObjText[k].Get()) t->SetColor(c);
}

BotController* MissionGame::MissionBot() const {
  return const_cast<MissionGame*>(this)->scene().Root().GetInChildren<BotController>();
}

// Returns false and leaves x alone once the object is gone. The callers decide what that means:
// missions 3 and 16 count it as a win, 13 as a loss, and 5 and 21 just skip the checks that need
// it.
bool MissionGame::TrackedX(double& x) const {
  const engine::Object* o = missionObj[0].Get();
  if (!o || o->IsDestroying()) return false;
  x = o->Position().x;
  return true;
}

// Puts back the state that the frame and repeating checks build on, since counters and flags from
// an earlier try could otherwise carry over. A number outside 1 to 23 only hides the panels.
void MissionGame::StartMakeMission(int num) {
  HidePanels();
  if (num < 1 || num > 23) return;
  // -1 marks a number with no panel; 0 is a real index, used by mission 3.
  const int panel = kPanel[num];
  if (panel >= 0) {
    if (panel < static_cast<int>(missionInfo.size()))
      race::Show(missionInfo[static_cast<size_t>(panel)], true);
    race::Show(playerSlider, true);
  }
  // Points missionObj[0], which TrackedX reads, at the bot; when none is found it is cleared, so
  // no earlier object stays tracked.
  auto trackBot = [this]() -> BotController* {
    BotController* bot = MissionBot();
    missionObj[0] = bot ? &bot->object() : nullptr;
    return bot;
  };
  switch (num) {
    case 1: tutStep = 0; break;
    case 3:
      trackBot();
      InvokeRepeating(kShowTractor, 0.5f, 0.2f, [this] { ShowTractor(); });
      break;
    case 5: missionObj[0] = scene().FindWithTag(tags::kMisBot); break;
    case 7:
      SetObjText(6, "10");
      SetObjText(1, "10");
      // The count is static and outlives the tomatoes, so without this reset the losses of the
      // last try would count again.
      Tomato::tomatoCount = 0;
      break;
    case 9:
      isBoostT = false;
      race::Show(boostT, false);
      break;
    case 11:
      // MakeMission tells a missed cat by its hidden icon, so all the icons have to start hidden.
      for (size_t i = 0; i < catIconUI.size(); ++i) {
        race::Show(catIconUI[i], false);
        if (i < catFailIconUI.size()) race::Show(catFailIconUI[i], false);
      }
      countCat = 0;
      break;
    case kCoupledMission:
      if (engine::FollowCamera* follow = cpc.Get()) follow->targetOffset = {2.0f, 0.0f};
      break;
    case 13:
      if (BotController* bot = trackBot()) {
        bot->startBot = true;
        beardCar = bot;
      }
      InvokeRepeating(kShowDistance, 0.5f, 0.2f, [this] { ShowDistance(); });
      break;
    case kLampMission:
      if (const CarManager* cars = carManager.Get())
        if (CarController* car = cars->currentCar.Get())
          if (car->object().children().size() > kLampChild)
            car->object().children()[kLampChild]->SetActive(true);
      break;
    case 16:
      trackBot();
      InvokeRepeating(kShowMilkDistance, 0.5f, 0.1f, [this] { ShowMilkDistance(); });
      break;
    case 17:
      if (const CarManager* cars = carManager.Get())
        if (CarController* car = cars->currentCar.Get()) rb = car->rb;
      ColourObjText(4, kWhiteText);
      race::Show(missionObj[2], false);
      isLowSpeed = false;
      startTimer = 0.0f;
      InvokeRepeating(kShowSpeed, 0.0f, 0.2f, [this] { ShowSpeed(); });
      break;
    case 21:
      if (BotController* bot = trackBot()) bot->startBot = true;
      InvokeRepeating(kShowPolice, 0.5f, 0.2f, [this] { ShowPolice(); });
      break;
    case 23:
      if (const CarManager* cars = carManager.Get())
        if (CarController* car = cars->currentCar.Get()) car->maxSpeed = kFinaleCrawl;
      break;
    default: break;
  }
}

void MissionGame::MakeMission(int num) {
  // The numbers with no panel are also those with a bar distance of 0, so leaving here keeps the
  // divisions by D below from dividing by zero.
  if (num < 1 || num > 23 || kPanel[num] < 0) return;
  const int p = playerPosition;
  const double D = kBarDistance[num];
  CarController* car = nullptr;
  if (const CarManager* cars = carManager.Get()) car = cars->currentCar.Get();
  // For missions whose win depends on distance alone; goal equals D in each of them, so the bar
  // fills just as the mission is won.
  auto plain = [&](double goal) {
    Bar(0, p / D);
    if (p >= goal) MissionCompleted(true);
  };
  auto hint = [&](int step) {
    HintVolume(kHintVolume);
    tutStep = step;
    race::Show(missionUI, true);
    isPause = true;
  };
  switch (num) {
    case 1: {
      Bar(0, p / D);
      // Each return holds back the later hints until their distance, and tutStep lets a hint fire
      // once and in order: at 120 m step 1 moves to 2, and at 121 m the test for 1 no longer
      // holds.
      if (p < kBrakeHint) return;
      if (tutStep == 0) {
        hint(1);
        for (const ObjectRef& o : brakeT) race::Show(o, true);
      }
      if (p < kCoinsHint) return;
      if (tutStep == 1) {
        hint(2);
        race::Show(coinsT[0], true);
        PromptTap();
      }
      if (p < kFuelHint) return;
      if (tutStep == 2) {
        hint(3);
        for (const ObjectRef& o : fuelT) race::Show(o, true);
        PromptTap();
      }
      if (p < kGemsHint) return;
      if (tutStep == 3) {
        hint(4);
        race::Show(gemT[0], true);
        PromptTap();
      }
      if (p >= kTutorialEnd && tutStep == 4) {
        tutStep = 5;
        MissionCompleted(true);
      }
      return;
    }
    case 3: {
      Bar(0, p / D);
      double x = 0.0;
      if (!TrackedX(x)) {
        // A tractor that is gone was left behind.
        MissionCompleted(true);
        return;
      }
      Bar(1, x / 700.0);
      // Truncation drops the fraction towards zero: with p at 100, x 95.4 gives -4 and the chase
      // goes on, while x 95.0 gives -5 and wins.
      const int g = static_cast<int>(std::trunc(x - p));
      if (g <= kTractorLead) MissionCompleted(true);
      if (x > kTractorEscape) MissionCompleted(false);
      return;
    }
    case 5: {
      Bar(0, p / D);
      double x = 0.0;
      if (!TrackedX(x)) return;
      Bar(2, x / kPushGoal);
      const int g = static_cast<int>(std::trunc(x - p));
      if (g <= kPushLost) MissionCompleted(false);
      if (x >= kPushGoal) MissionCompleted(true);
      return;
    }
    case 9:
      Bar(0, p / D);
      if (p < 81) return;
      if (p <= 299 && !isBoostT) {
        isBoostT = true;
        race::Show(boostT, true);
      }
      if (p >= 500) MissionCompleted(true);
      return;
    case 11:
      Bar(0, p / D);
      // Nothing is judged before 500 m; from there the mission ends either way, and wins only when
      // countCat has reached the number of icons.
      if (p < 500) return;
      if (countCat >= static_cast<int>(catIconUI.size())) {
        MissionCompleted(true);
        return;
      }
      for (size_t i = 0; i < catIconUI.size() && i < catFailIconUI.size(); ++i)
        if (!race::Shown(catIconUI[i])) race::Show(catFailIconUI[i], true);
      MissionCompleted(false);
      return;
    case 13: {
      Bar(0, p / D);
      if (p >= 500) MissionCompleted(true);
      double x = 0.0;
      if (!TrackedX(x)) {
        MissionCompleted(false);  // the car to tail is gone: it was lost
        return;
      }
      Bar(3, x / 500.0);
      const int g = static_cast<int>(std::trunc(x - p));
      // Both limits are allowed: with p at 100, x from 106 up to just under 151 passes, while
      // 105.9 truncates to 5 and loses.
      if (g < kTailNear || g > kTailFar) MissionCompleted(false);
      return;
    }
    case 16: {
      Bar(0, p / D);
      double x = 0.0;
      // Only the bars move here; ShowMilkDistance decides how the mission ends.
      if (TrackedX(x)) Bar(4, x / 750.0);
      return;
    }
    case 17: {
      Bar(0, p / D);
      if (p >= 600) MissionCompleted(true);
      const float dt = engine::Time::delta;
      const float s = static_cast<float>(std::clamp(speedMag, 0, kNeedleTop));
      // Covers a share of the remaining way each frame, 10% at 0.02 s; the clamp stops the needle
      // overshooting when a frame lasts over 0.2 s.
      arrowSpeed += (s - arrowSpeed) * std::clamp(5.0f * dt, 0.0f, 1.0f);
      // The dial runs from 135 degrees at speed 0 through 0 at 45 to -135 at kNeedleTop.
      if (engine::Object* needle = missionObj[1].Get())
        needle->localRotation = 135.0f - 3.0f * arrowSpeed;
      LowSpeed(dt);
      return;
    }
    case 18: {
      Bar(0, p / D);
      if (bc.empty()) return;
      // Settled before the loop so that a rival reaching 840 m in the same frame as the player
      // does not cost the win.
      const bool playerFull = p / D >= 1.0;
      for (size_t i = 0; i < bc.size(); ++i) {
        const BotController* bot = bc[i].Get();
        if (!bot || bot->object().IsDestroying()) continue;
        const double fill = std::clamp(bot->object().Position().x / 840.0, 0.0, 1.0);
        if (i < raceSlider.size())
          if (engine::ui::Image* bar = raceSlider[i].Get()) bar->SetFill(static_cast<float>(fill));
        if (fill >= 1.0 && !playerFull && !missionStop) MissionCompleted(false);
      }
      if (playerFull) MissionCompleted(true);
      GetPosition();
      return;
    }
    case 21:
      // Both bars are shifted by 50 m, so the win comes at p = 600, and at 275 m the player's bar
      // stands at half: 325 of 650.
      Bar(0, (p + 50) / D);
      if (p + 50 >= 650) MissionCompleted(true);
      if (double x = 0.0; TrackedX(x)) Bar(5, (x + 50.0) / 650.0);
      return;
    case 23:
      Bar(0, p / D);
      if (p >= 280) {
        MissionCompleted(true);
        if (Sound* music = Sound::instance) music->SetMusic(kFinaleMusic);
      }
      if (p == kFinaleRelease && car) car->maxSpeed = kFinaleRun;
      return;
    case 7: plain(330); return;
    case 10: plain(1000); return;
    case 12: plain(555); return;
    case 14: plain(1000); return;
    case 15: plain(800); return;
    case 19: plain(200); return;
    case 20: plain(2000); return;
    case 22: plain(1000); return;
    default: return;
  }
}

void MissionGame::ShowTractor() {
  double x = 0.0;
  if (!TrackedX(x)) return;
  SetObjText(0, Gap(static_cast<int>(std::trunc(x - playerPosition))));
}

// Colours the gap 11 to 24 white, 8 to 10 and 25 to 35 orange, and the rest red. Red thus warns
// ahead of MakeMission, which fails the tail below 6 or above 50.
void MissionGame::ShowDistance() {
  double x = 0.0;
  if (!TrackedX(x)) return;
  const int g = static_cast<int>(std::trunc(x - playerPosition));
  // Comfortably behind is white, drifting is orange, about to lose it is red.
  if (g >= 11 && g <= 24)
    ColourObjText(2, kWhiteText);
  else if (g < 8 || g > 35)
    ColourObjText(2, kRed);
  else
    ColourObjText(2, kOrange);
  SetObjText(2, Gap(g));
  if (BotController* bot = beardCar.Get()) {
    if (x > 80.0 && x <= 300.0) bot->speedX = 900.0f;
    if (x > 300.0) bot->speedX = 1100.0f;
  }
}

// Decides mission 16 as well as showing its gap. Passing the truck wins only from 3 m ahead: with
// the player at 203 m and the truck at 200 the gap is -3.
void MissionGame::ShowMilkDistance() {
  double x = 0.0;
  if (!TrackedX(x)) {
    // A truck that is gone was left behind.
    MissionCompleted(true);
    return;
  }
  const int g = static_cast<int>(std::trunc(x - playerPosition));
  SetObjText(3, Gap(g));
  if (g <= kTruckLead) {
    if (BotController* bot = MissionBot()) bot->StopBot();
    MissionCompleted(true);
  }
  if (x > kTruckEscape) MissionCompleted(false);
}

// Called each frame by mission 17 and driven by isLowSpeed, which ShowSpeed sets on its own
// schedule. A moment back at speed zeroes timer, so the 2 seconds of slowness must be unbroken.
void MissionGame::LowSpeed(float dt) {
  if (!missionStop)
    startTimer += dt;
  else
    startTimer = 0.0f;
  if (!isLowSpeed) {
    timer = 0.0f;
    return;
  }
  timer += dt;
  if (engine::ui::Image* fill = lowSpeedImg.Get()) fill->SetFill(timer / kLowSpeedLimit);
  if (timer > kLowSpeedLimit) {
    // Clearing the flag and cancelling ShowSpeed go together: a further run of it could raise the
    // flag and the warning again after the loss.
    isLowSpeed = false;
    timer = 0.0f;
    race::Show(missionObj[2], false);
    CancelInvoke(kShowSpeed);
    MissionCompleted(false);
  }
}

void MissionGame::ShowSpeed() {
  const engine::Body* body = rb.Get();
  // A car still gathering speed would count as too slow, so no speed is judged until the warm-up
  // is over.
  if (startTimer < kSpeedWarmUp || !body) {
    SetObjText(7, "");
    return;
  }
  // A velocity of (6, 8) has length 10 and reads 30, which is still fast enough; a length of 9.9
  // truncates to 29 and counts as slow.
  speedMag = static_cast<int>(glm::length(body->Velocity()) * 3.0f);
  SetObjText(4, std::to_string(speedMag) + " км/ч");
  isLowSpeed = speedMag < kLowSpeed;
  ColourObjText(4, isLowSpeed ? kRed : kWhiteText);
  race::Show(missionObj[2], isLowSpeed);
}

// The place is one more than the number of rivals still present and further on; a level rival does
// not count. The total comes from the bars: two ahead with three bars reads "3/4".
void MissionGame::GetPosition() {
  int ahead = 0;
  for (const auto& ref : bc) {
    const BotController* bot = ref.Get();
    if (bot && !bot->object().IsDestroying() && bot->object().Position().x > playerPosition)
      ++ahead;
  }
  race::SetText(position, std::to_string(1 + ahead) + "/" + std::to_string(raceSlider.size() + 1));
}

// The gap is negative while the police are behind: -20 and below is white, -19 to -10 orange, -9
// and up red. The text drops the sign. Being caught takes a gap of 4, so drawing level is not yet
// a loss.
void MissionGame::ShowPolice() {
  double x = 0.0;
  if (!TrackedX(x)) return;
  const int g = static_cast<int>(std::trunc(x - playerPosition));
  if (g <= -20)
    ColourObjText(5, kWhiteText);
  else if (g <= -10)
    ColourObjText(5, kOrange);
  else
    ColourObjText(5, kRed);
  if (g >= kPoliceCaught) {
    if (BotController* bot = MissionBot()) bot->StopBot();
    MissionCompleted(false);
  }
  SetObjText(5, std::to_string(std::abs(g)) + " m");
  if (x > kPoliceSlows)
    if (engine::Object* police = missionObj[0].Get())
      if (engine::Body* body = police->Get<engine::Body>()) body->SetLinearDamping(kPoliceDamping);
}
