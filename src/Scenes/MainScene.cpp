// The main scene: the managers that keep the profile, and the menu over the landscape.

#include "Localization/Localization.h"
#include "Scenes/Registry.h"
#include "Scenes/Screens.h"
#include "Scripts/Garage/Garage.h"
#include "Scripts/Garage/Upgrade.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Progress/Achievements.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Tasks/Tasks.h"

namespace scenes {
namespace {

TextLabel Bind(ui::Text& text) {
  engine::Handle<ui::Text> handle(text);
  return TextLabel{[handle](const std::string& s) {
                     if (ui::Text* t = handle.Get()) t->SetText(s);
                   },
                   nullptr};
}

void Wallet(Object& menu, Resources& wallet) {
  ui::Text& coins =
      kit::Counter(menu, "Coins", "art/ui/icons/coin.svg", kit::kTopLeft, {24, -20}, 190);
  ui::Text& gems =
      kit::Counter(menu, "Gems", "art/ui/icons/gem.svg", kit::kTopLeft, {236, -20}, 130);
  wallet.coinsMenuText = Bind(coins);
  wallet.gemMenuText = Bind(gems);
}

}  // namespace

void BuildMainScene(engine::Scene& scene) {
  // The managers first, in the order they must wake: the language, the saved records, the
  // wallet and achievements, then the rest.
  Object& managers = scene.Create("Managers");
  managers.AddChild("Localization").Add<Localization>();
  SaveLoadManager& saves = managers.AddChild("SaveLoadManager").Add<SaveLoadManager>();
  Resources& wallet = managers.AddChild("Resources").Add<Resources>();
  Achievements& achievements = managers.AddChild("Achievements").Add<Achievements>();
  Garage& garage = managers.AddChild("Garage").Add<Garage>();
  Upgrade& upgrade = managers.AddChild("Upgrade").Add<Upgrade>();
  GameManager& gameManager = managers.AddChild("GameManager").Add<GameManager>();
  managers.AddChild("Tasks").Add<Tasks>();
  saves.achCollection = &achievements;
  saves.gar = &garage;
  saves.upgrade = &upgrade;
  saves.gameManager = &gameManager;

  Object& canvas = kit::Canvas(scene, "menuUI");
  Landscape(canvas);
  Wallet(canvas, wallet);
}

}  // namespace scenes
