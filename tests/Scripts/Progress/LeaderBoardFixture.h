/*
 * Builds a leaderboard by hand in a test scene, so that tests drive the real component without
 * loading a menu. MakeBoard creates the input, labels and panels, then the rows of both tables,
 * each linked back to the board. The scene's object holds the board, so the returned reference is
 * good only until that object is destroyed. No frame is run here; that is left to the caller.
 */
#pragma once

#include <string>

#include "Scripts/Progress/LeaderBoard.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"

/// A leaderboard as the menu holds it, with `rows` rows in each table and pictures whose
/// names tell which flag or car they are.
inline LeaderBoard& MakeBoard(engine::Scene& scene, int rows) {
  engine::Object& o = scene.Create("LeaderBoard");
  LeaderBoard& lb = o.Add<LeaderBoard>();
  lb.createName = &o.AddChild("name").Add<engine::ui::TextInput>();
  lb.namePlayer = &o.AddChild("namePlayer").Add<engine::ui::Text>();
  lb.placePlayer = &o.AddChild("placePlayer").Add<engine::ui::Text>();
  lb.ratingPlayer = &o.AddChild("ratingPlayer").Add<engine::ui::Text>();
  lb.collectionFlag = {"flag0.svg", "flag1.svg", "flag2.svg", "flag3.svg"};
  // Entry 0 stands for no car, so a recorded car number of 2 is shown as car1.svg.
  lb.carIcon = {"none.svg", "car0.svg", "car1.svg"};
  lb.neutralFlag = "flag-none.svg";
  lb.neutralCar = "car-none.svg";
  lb.loadingPanel = &o.AddChild("loading");
  lb.ratingPanel = &o.AddChild("ratingPanel");
  lb.ratingPanel->SetActive(false);
  lb.loadingTimePanel = &o.AddChild("loadingTime");
  lb.timePanel = &o.AddChild("timePanel");
  lb.timePanel->SetActive(false);
  auto row = [&](const std::string& name) {
    engine::Object& r = o.AddChild(name);
    RatingSlot& slot = r.Add<RatingSlot>();
    slot.num = &r.AddChild("num").Add<engine::ui::Text>();
    slot.nickName = &r.AddChild("nick").Add<engine::ui::Text>();
    slot.rating = &r.AddChild("rating").Add<engine::ui::Text>();
    slot.flag = &r.AddChild("flag").Add<engine::ui::Image>();
    slot.star = &r.AddChild("star").Add<engine::ui::Image>();
    slot.cup = &r.AddChild("cup").Add<engine::ui::Image>();
    slot.carIcon = &r.AddChild("car").Add<engine::ui::Image>();
    // Starts disabled, so a cup found enabled was turned on by the board.
    slot.cup->SetEnabled(false);
    slot.lb = &lb;
    return engine::Handle<RatingSlot>(slot);
  };
  for (int i = 0; i < rows; ++i) {
    lb.playerSlots.push_back(row("rating" + std::to_string(i)));
    lb.playerTimeSlots.push_back(row("time" + std::to_string(i)));
  }
  return lb;
}
