// The story's mission list, read from assets/story/missions.json: for each mission its car,
// its map, whether it is a tuning lesson, its dialogue's portraits and backdrop, and the stem
// of its text keys ("story.m3" gives "story.m3.name", "story.m3.goal", "story.m3.l0" ...).

#include "Scenes/Story/Story.h"

#include <fmt/format.h>

#include "Scripts/Scenario/Scenario.h"
#include "platform/services/Assets.h"
#include "platform/services/Locale.h"

namespace scenes {

// Builds the list in a local vector and gives it to the story only after every entry has passed,
// so a false return leaves the story's missions untouched. The first bad entry ends the load, and
// its message counts entries from zero. Dialogue length comes from probing Locales, so the text
// keys must be known there before this call, or a mission has no lines and is refused.
bool LoadMissions(Scenario& story, std::string& error) {
  constexpr const char* kFile = "story/missions.json";
  nlohmann::json doc;
  if (!engine::Assets::ReadJson(kFile, doc, error)) return false;
  // A missing key yields an empty array, which fails the count; a value of another type comes back
  // as it is, hence the is_array test.
  const auto& list = doc.value("missions", nlohmann::json::array());
  if (!list.is_array() || static_cast<int>(list.size()) != kMissionCount) {
    error = fmt::format("{}: missions: is not a list of {} missions", kFile, kMissionCount);
    return false;
  }
  std::vector<Mission> missions;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& e = list[i];
    const std::string where = fmt::format("{}: missions[{}]", kFile, i);
    Mission m;
    m.id = e.value("id", static_cast<int>(i) + 1);
    m.carID = e.value("carID", 0);
    m.menuMis = e.value("menuMis", false);
    m.carName = e.value("car", "");
    const std::string text = e.value("text", "");
    const std::string chapter = e.value("chapter", "");
    if (text.empty() || chapter.empty()) {
      error = where + ": text or chapter is missing";
      return false;
    }
    // The map is only checked for presence here, not stored in the Mission.
    if (!m.menuMis && (m.carName.empty() || e.value("map", "").empty())) {
      error = where + ": a mission that is driven needs its car and its map";
      return false;
    }
    m.nameMission = engine::Locales::Array(text + ".name");
    m.descriptionShort = engine::Locales::Array(text + ".goal");
    m.carNameInfo = engine::Locales::Array(chapter + ".car");
    m.mapNameInfo = engine::Locales::Array(chapter + ".place");
    // Stops at the first gap: with l0, l1 and l3 present, two lines are read and l3 is ignored.
    for (int k = 0; engine::Locales::Has(fmt::format("{}.l{}", text, k)); ++k)
      m.dialog.push_back(engine::Locales::Array(fmt::format("{}.l{}", text, k)));
    for (const auto& p : e.value("portraits", nlohmann::json::array()))
      m.character.push_back(p.get<std::string>());
    m.SImg = e.value("backdrop", "");
    m.quantity = static_cast<int>(m.dialog.size());
    // Portraits pair with lines by index, so the counts must match.
    if (m.quantity == 0 || m.character.size() != m.dialog.size()) {
      error = fmt::format("{}: has {} lines and {} portraits: each line needs its speaker", where,
                          m.dialog.size(), m.character.size());
      return false;
    }
    missions.push_back(std::move(m));
  }
  story.mission = std::move(missions);
  return true;
}

}  // namespace scenes
