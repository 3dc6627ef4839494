// The loading scene: the logo over the meadow sky while the profile is restored.

#include "Scenes/Kit.h"
#include "Scenes/Registry.h"
#include "Scenes/Screens.h"
#include "Scripts/FrontEnd/LoadScene.h"
#include "Scripts/FrontEnd/LoadingBar.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Progress/LeaderBoard.h"

namespace scenes {

// Builds the managers first, then the picture over them. The leaderboard and the save manager
// point at each other, so both must exist before either is linked.
void BuildLoadingScene(engine::Scene& scene) {
  Object& managers = scene.Create("Managers");
  LeaderBoard& leaders = managers.AddChild("LeaderBoard").Add<LeaderBoard>();
  SaveLoadManager& saves = managers.AddChild("SaveLoadManager").Add<SaveLoadManager>();
  // Set for this scene; BuildMainScene leaves the flag of its own save manager untouched.
  saves.startLoad = true;
  saves.leaderBoard = &leaders;
  leaders.saveLoadManager = &saves;
  managers.AddChild("LoadScene").Add<LoadScene>();

  Object& canvas = kit::Canvas(scene, "loadingUI");
  Sky(canvas);
  kit::Picture(canvas, "Logo", "art/logo/logo_mark.svg", kit::kCenter, {0, 115}, {480, 375});
  // No text key is given, as the title is set by code from kGameTitle.
  ui::Text& title = kit::Label(canvas, "Title", "", kit::kCenter, {0, -112}, {900, 100}, 88.0f);
  title.SetText(kGameTitle);
  title.outline = 5.0f;

  ui::Image& fill = LoadingBarFill(canvas);
  // The component sits on the same object as the image it is given, so the two live and go
  // together.
  fill.object().Add<LoadingBar>().fill = &fill;
  kit::Label(canvas, "LoadingText", "loading.text", kit::kBottom, {0, 36}, {600, 44}, 26.0f);
}

}  // namespace scenes
