/*
 * Fills a `LinkSettings` from a JSON file and builds store page addresses from it. The reader `r`
 * carries the first failure through the whole load: the loops test `r.Ok()` before each step, and
 * the same flag is the final result.
 */
#include "Scripts/Monetization/Links.h"

#include <fmt/format.h>

#include "platform/services/Assets.h"
#include "platform/services/JsonFields.h"

namespace {
bool AdUnitId(const std::string& id) {
  if (id.size() != 16) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
}  // namespace

std::string LinkSettings::StorePage(const std::string& id, bool alternative) const {
  return (alternative ? altStorePrefix : storePrefix) + id;
}

bool LoadLinkSettings(std::string_view file, LinkSettings& out, std::string& error) {
  nlohmann::json doc;
  if (!engine::Assets::ReadJson(file, doc, error)) return false;
  engine::JsonFields r(file, error);
  // Old values, creatives included, are dropped only after the file has parsed; a field that fails
  // later leaves `out` partly filled, so callers must check the result.
  out = {};
  out.appId = r.Text(doc, "", "appId", "", true);
  out.storePrefix = r.Text(doc, "", "store", "", true);
  out.altStorePrefix = r.Text(doc, "", "altStore", "", true);
  out.featured = r.Text(doc, "", "featured", "", true);
  out.featuredAlt = r.Text(doc, "", "featuredAlt", "", true);
  out.community = r.Text(doc, "", "community", "", true);
  if (const auto* games = r.List(doc, "", "otherGames", true)) {
    // `otherGames` is a fixed array of five. With six entries this failure keeps the loop below
    // from running, so index 5 is never written.
    if (games->size() != LinkSettings::kOtherGames)
      r.Fail("otherGames",
             fmt::format("has {} entries, not {}", games->size(), LinkSettings::kOtherGames));
    for (size_t i = 0; r.Ok() && i < games->size(); ++i) {
      if (!(*games)[i].is_string())
        r.Fail(fmt::format("otherGames[{}]", i), "is not a text");
      else
        out.otherGames[i] = (*games)[i].get<std::string>();
    }
  }
  if (const auto* list = r.List(doc, "", "creatives", true)) {
    for (size_t i = 0; r.Ok() && i < list->size(); ++i) {
      const std::string where = fmt::format("creatives[{}]", i);
      out.creatives.push_back({r.Text((*list)[i], where, "art", "", true),
                               r.Text((*list)[i], where, "link", "", true)});
    }
    // The Russian banner shows creatives 1 and up, so it needs two.
    if (r.Ok() && out.creatives.size() < 2) r.Fail("creatives", "needs at least two");
  }
  out.bannerTimer = static_cast<float>(r.Number(doc, "", "bannerSeconds", 8.0, 1.0, 3600.0, true));
  // The two arrays are paired by index and must keep the same order.
  const char* units[] = {"interstitialUnit", "rewardedUnit", "bannerUnit"};
  std::string* fields[] = {&out.interstitialUnit, &out.rewardedUnit, &out.bannerUnit};
  for (int i = 0; i < 3 && r.Ok(); ++i) {
    *fields[i] = r.Text(doc, "", units[i], "", true);
    // The format is checked only if the text itself was read, so a missing id keeps its own error.
    if (r.Ok() && !AdUnitId(*fields[i])) r.Fail(units[i], "is not 16 lowercase hexadecimal digits");
  }
  return r.Ok();
}
