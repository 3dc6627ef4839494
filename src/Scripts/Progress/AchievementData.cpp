/*
 * Reads the achievement table from a JSON file, one AchievClass per entry, and adds the display
 * texts from the language tables. The entries are checked as they are read, and the loop ends at
 * the first one that fails. A failed load can leave the output empty or partly filled, so use it
 * only when the function returns true.
 */
#include "Scripts/Progress/AchievementData.h"

#include <fmt/format.h>

#include "platform/services/Assets.h"
#include "platform/services/JsonFields.h"
#include "platform/services/Locale.h"

namespace {

// A missing key gives empty strings and does not fail the load.
AchievClass::Texts Texts(const std::string& key) {
  AchievClass::Texts out{};
  if (!engine::Locales::Initialized() || !engine::Locales::Has(key)) return out;
  const engine::LocalizedText all = engine::Locales::Array(key);
  for (size_t i = 0; i < out.size(); ++i) out[i] = all[i];
  return out;
}

}  // namespace

bool LoadAchievementTable(std::string_view file, std::vector<AchievClass>& out, int& shown,
                          std::string& error) {
  nlohmann::json doc;
  if (!engine::Assets::ReadJson(file, doc, error)) return false;
  engine::JsonFields r(file, error);
  shown = r.Integer(doc, "", "shown", 0, 0, Achievements::kStored, true);
  const auto* list = r.List(doc, "", "achievements", true);
  if (list && static_cast<int>(list->size()) != Achievements::kStored)
    r.Fail("achievements",
           fmt::format("has {} entries, not {}", list->size(), Achievements::kStored));
  out.clear();
  for (size_t i = 0; list && r.Ok() && i < list->size(); ++i) {
    const std::string where = fmt::format("achievements[{}]", i);
    const auto& o = (*list)[i];
    // The id must equal the entry's position, so the table can be indexed by achievement id.
    if (r.Integer(o, where, "id", -1, 0, Achievements::kStored - 1, true) != static_cast<int>(i))
      r.Fail(where + ".id", "is out of order");
    const auto* targets = r.List(o, where, "targets", true);
    const auto* points = r.List(o, where, "points", true);
    if (!targets || !points) break;
    const size_t tiers = targets->size();
    if ((tiers != 1 && tiers != 3) || points->size() != tiers) {
      r.Fail(where, "needs one or three targets and as many points");
      break;
    }
    AchievClass a;
    a.threeParts = tiers == 3;
    // The pointers let the loop fill the numbered fields by tier. With a single target only part1
    // and points1 are set.
    int* part[] = {&a.part1, &a.part2, &a.part3};
    int* pts[] = {&a.points1, &a.points2, &a.points3};
    for (size_t t = 0; t < tiers; ++t) {
      const auto& target = (*targets)[t];
      const auto& point = (*points)[t];
      // The type is tested before the value because get<int> throws on a string or an object. A
      // target must be at least 1, while points may be 0.
      if (!target.is_number_integer() || target.get<int>() < 1 || !point.is_number_integer() ||
          point.get<int>() < 0) {
        r.Fail(fmt::format("{}.targets[{}]", where, t), "is not a whole number above 0");
        break;
      }
      *part[t] = target.get<int>();
      *pts[t] = point.get<int>();
      // Targets must rise strictly: 10, 50, 50 fails at index 2.
      if (t > 0 && *part[t] <= *part[t - 1])
        r.Fail(fmt::format("{}.targets[{}]", where, t), "does not rise above the tier before");
    }
    // Entries from shown onward are kept without texts. With shown at 30, entry 29 looks up
    // "achiev.29.name" and entry 30 looks up nothing.
    if (static_cast<int>(i) < shown) {
      const std::string key = fmt::format("achiev.{}.", i);
      a.achievName = Texts(key + "name");
      a.description1 = Texts(key + "d1");
      if (a.threeParts) {
        a.description2 = Texts(key + "d2");
        a.description3 = Texts(key + "d3");
      }
    }
    out.push_back(std::move(a));
  }
  return r.Ok();
}
