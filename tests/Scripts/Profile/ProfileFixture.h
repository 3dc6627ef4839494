#pragma once

#include <gtest/gtest.h>

#include "Localization/Localization.h"
#include "Scripts/Garage/Garage.h"
#include "Scripts/Garage/Upgrade.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Progress/AchievManager.h"
#include "Scripts/Progress/Achievements.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Tasks/Tasks.h"
#include "Scripts/World/Coin.h"
#include "platform/scene/Engine.h"
#include "platform/services/Assets.h"
#include "platform/services/Prefs.h"

/// A main scene holding the profile manager and its neighbours, over an empty in-memory store.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    ResetStatics();
    engine::prefs::OpenInMemory();
    // The tuning screen reads its price table at start.
    engine::Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
    engine::Engine::Get().RegisterScene(0, [](engine::Scene&) {});
    engine::Engine::Get().Start(0);
  }
  void TearDown() override {
    engine::Engine::Reset();
    ResetStatics();
  }

  static void ResetStatics() {
    Garage::instance = nullptr;
    Upgrade::instance = nullptr;
    Tasks::instance = nullptr;
    Achievements::instance = nullptr;
    Achievements::achievPoints = 0;
    Achievements::achievTimePoints = 0;
    AchievManager::instance = nullptr;
    Resources::instance = nullptr;
    Coin::coinTaskCount = 0;
    Coin::gemTaskCount = 0;
    Coin::doubleCoin = 1;
    Localization::currentLanguage = 0;
  }

  engine::Scene& S() { return *engine::Engine::Get().CurrentScene(); }
  void Frame() { engine::Engine::Get().Frame(1.0 / 60.0); }

  /// The manager wired to a garage, a tuning screen, a run manager and the achievements; its
  /// start-up is called by the test.
  SaveLoadManager& Manager() {
    engine::Object& o = S().Create("profile");
    garage = &o.Add<Garage>();
    upgrade = &o.Add<Upgrade>();
    game = &o.Add<GameManager>();
    achievements = &o.Add<Achievements>();
    achievements->achievements.resize(Achievements::kStored);
    SaveLoadManager& m = o.Add<SaveLoadManager>();
    m.gar = garage;
    m.upgrade = upgrade;
    m.gameManager = game;
    m.achCollection = achievements;
    achievements->saveLoadManager = &m;
    return m;
  }

  Garage* garage = nullptr;
  Upgrade* upgrade = nullptr;
  GameManager* game = nullptr;
  Achievements* achievements = nullptr;
};
