// The whole story as a new player plays it: every dialogue read to its last line, the four
// tuning lessons bought with the coins the missions paid, every mission driven by the autopilot
// and left from its result, the game closed and opened again between the chapters, and the
// finale closed at the end, with the story's cars and places owned.

#include <fstream>
#include <string>
#include <vector>

#include "Play.h"

namespace {

using nlohmann::json;

struct Step {
  size_t index;
  std::string what;
};

/// Lines of each mission's dialogue, from the story's own data file.
std::vector<int> DialogueLines() {
  std::ifstream in(std::string(TR_SOURCE_DIR) + "/assets/story/missions.json");
  const json doc = json::parse(in, nullptr, false);
  std::vector<int> lines;
  for (const json& m : doc["missions"]) lines.push_back(static_cast<int>(m["portraits"].size()));
  return lines;
}

/// The tuning slot that each lesson points at, by mission number.
int LessonSlot(int n) { return n == 2 ? 0 : n == 4 ? 2 : n == 6 ? 1 : 3; }

TEST(StoryPlay, ANewPlayerPlaysTheWholeStoryToTheFinaleAndOwnsItsCarsAndPlaces) {
  play::Profile p;
  const std::vector<int> lines = DialogueLines();
  ASSERT_EQ(lines.size(), 23u);
  // The chapters are played in three launches of the game.
  const int chapters[][2] = {{1, 10}, {11, 20}, {21, 23}};
  std::vector<std::vector<json>> answers;
  std::vector<std::vector<Step>> checks;
  std::vector<size_t> finale;
  for (const auto& chapter : chapters) {
    play::Script s;
    std::vector<Step> steps;
    s.Add("launch");
    steps.push_back({s.Add("tap Menu.ShowStory(true)"), "the story button"});
    for (int n = chapter[0]; n <= chapter[1]; ++n) {
      const std::string m = "mission " + std::to_string(n);
      s.Add("wait 1");
      steps.push_back({s.Add("tap Scenario.StartDialog"), m + ": its dialogue"});
      for (int k = 0; k < lines[static_cast<size_t>(n - 1)]; ++k)
        steps.push_back({s.Add("tap Scenario.NextDialog"), m + ": line " + std::to_string(k)});
      if (n == 2 || n == 4 || n == 6 || n == 8) {
        steps.push_back({s.Add("tap Scenario.GetTuningMission"), m + ": to the tuning shop"});
        const std::string slot = std::to_string(LessonSlot(n));
        steps.push_back({s.Add("tap Menu.UpgradeCar(" + slot + ")"), m + ": the lit slot"});
        s.Add("wait 1");  // the slot's window comes in
        steps.push_back({s.Add("tap Upgrade.UpgradeDone"), m + ": the upgrade bought"});
        continue;
      }
      s.Add("wait 2");
      const size_t drive = s.Add("drive 5000");
      steps.push_back({drive, m + ": driven to its result"});
      s.Add("wait 1");
      if (n == 23) {
        s.Add("wait 7");
        steps.push_back({s.Add("tap MissionGame.CloseScenario"), "the finale's continue"});
        s.Add("wait 4");
        s.Add("tap HouseAd.Close");
        s.Add("wait 1");
      } else {
        steps.push_back({s.Add("tap MissionGame.CloseMissionUI"), m + ": its result left"});
        s.Add("wait 3");
        // Every other way out of a run may bring one of our own ads first; the story waits
        // behind it. Where none came, this tap finds nothing, and that is fine.
        s.Add("tap HouseAd.Close");
        s.Add("wait 1");
      }
    }
    if (chapter[0] == 21) {
      for (const char* key :
           {"Scenario", "Mission", "BCar8", "BCar28", "BCar31", "BStage1", "BStage7"})
        finale.push_back(s.Add(std::string("get ") + key));
    } else {
      steps.push_back({s.Add("get Mission"), "the story's place at the chapter's end"});
    }
    answers.push_back(play::Run(p.Dir(), s.Text()));
    checks.push_back(steps);
  }

  for (size_t c = 0; c < answers.size(); ++c)
    for (const Step& step : checks[c]) {
      ASSERT_LT(step.index, answers[c].size()) << step.what;
      const json& a = answers[c][step.index];
      EXPECT_TRUE(a.value("ok", false)) << step.what << ": " << a.dump();
      if (a.contains("result")) {
        EXPECT_TRUE(a["result"].get<bool>()) << step.what;
      }
    }
  EXPECT_EQ(answers[0].back()["value"], 10) << "chapter one ends at the harbour";
  EXPECT_EQ(answers[1].back()["value"], 20) << "chapter two ends at the highway";
  const std::vector<json>& last = answers[2];
  ASSERT_GE(last.size(), finale.back() + 1);
  EXPECT_EQ(last[finale[0]]["value"], 1) << "the finale was closed";
  EXPECT_EQ(last[finale[1]]["value"], 22) << "the finale stays the story's last place";
  for (size_t i = 2; i < finale.size(); ++i) EXPECT_EQ(last[finale[i]]["value"], 1) << i;
}

}  // namespace
