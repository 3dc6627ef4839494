/*
 * Reads the upgrade table into four slots per car and works out the price of each level. The kinds
 * are read before the cars, because a slot takes its icon and base price from its kind. One reader
 * gathers the errors, and the car loop stops once it is no longer Ok. The output is reset as soon
 * as the JSON has been read, so after a false result it may hold a partly filled table.
 */
#include "Scripts/Garage/UpgradeData.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "Scripts/Garage/Upgrade.h"
#include "platform/services/Assets.h"
#include "platform/services/JsonFields.h"

int RoundPrice(double price) {
  if (price < 10.0) return std::max(1, static_cast<int>(std::lround(price)));
  // The unit is the place of the second digit. For 1234 the logarithm's floor is 3, the unit is
  // 100, and 12.34 rounds to 12, giving 1200.
  const double unit = std::pow(10.0, std::floor(std::log10(price)) - 1.0);
  return static_cast<int>(std::lround(price / unit) * unit);
}

bool LoadUpgradeTable(std::string_view file, std::vector<CarUpgrades>& out, std::string& error) {
  nlohmann::json doc;
  if (!engine::Assets::ReadJson(file, doc, error)) return false;
  engine::JsonFields r(file, error);
  const double growth = r.Number(doc, "", "growth", 1.5, 1.0, 4.0, true);

  struct Kind {
    double base = 0.0;
    std::string icon;
  };
  std::array<Kind, Upgrade::kKinds> kinds{};
  const auto* list = r.List(doc, "", "kinds", true);
  if (list && list->size() != kinds.size())
    r.Fail("kinds", fmt::format("has {} kinds, not {}", list->size(), kinds.size()));
  for (size_t k = 0; list && k < std::min(list->size(), kinds.size()); ++k) {
    const std::string where = fmt::format("kinds[{}]", k);
    kinds[k].base = r.Number((*list)[k], where, "base", 100.0, 1.0, 1e6, true);
    kinds[k].icon = r.Text((*list)[k], where, "icon", "", true);
  }

  out.assign(Upgrade::kCars, CarUpgrades{});
  std::vector<bool> seen(Upgrade::kCars, false);
  const auto* cars = r.List(doc, "", "cars", true);
  for (size_t i = 0; cars && i < cars->size() && r.Ok(); ++i) {
    const std::string where = fmt::format("cars[{}]", i);
    const auto& c = (*cars)[i];
    const int car = r.Integer(c, where, "car", 0, 0, Upgrade::kCars - 1, true);
    const double factor = r.Number(c, where, "price", 1.0, 0.05, 1000.0, true);
    if (r.Ok() && seen[static_cast<size_t>(car)]) r.Fail(where + ".car", "appears twice");
    seen[static_cast<size_t>(car)] = true;
    const auto* slots = r.List(c, where, "slots", true);
    if (slots && slots->size() != 4) r.Fail(where + ".slots", "does not hold four slots");
    for (size_t s = 0; slots && s < std::min<size_t>(slots->size(), 4); ++s) {
      const std::string at = fmt::format("{}.slots[{}]", where, s);
      const auto& o = (*slots)[s];
      UpgradeObj& u = out[static_cast<size_t>(car)][s];
      u.id = r.Integer(o, at, "kind", 0, 0, Upgrade::kKinds - 1, true);
      u.stepQuantity = r.Integer(o, at, "levels", 5, 2, 10, true);
      if (!r.Ok()) break;
      // Levels are kept per car and kind, so two slots of one kind would share a single level.
      for (size_t t = 0; t < s; ++t)
        if (out[static_cast<size_t>(car)][t].id == u.id) r.Fail(at + ".kind", "repeats a slot");
      const Kind& kind = kinds[static_cast<size_t>(u.id)];
      u.upName = fmt::format("upgrade.{}.name", u.id);
      u.upDescription = fmt::format("upgrade.{}.desc", u.id);
      u.upSprite = kind.icon;
      u.upPrice.clear();
      // With base 100, factor 1, growth 1.5 and five levels this gives 100, 150, 230 (from 225)
      // and 340 (from 337.5).
      for (int level = 1; level < u.stepQuantity; ++level)
        u.upPrice.push_back(RoundPrice(kind.base * factor * std::pow(growth, level - 1)));
      // The closing mark brings the list to stepQuantity entries. RoundPrice keeps two significant
      // digits, so no real price can come out as 99999.
      u.upPrice.push_back(UpgradeObj::kMaxPrice);
    }
  }
  // Cars may come in any order, but each one needs an entry; a gap fails the whole table.
  for (size_t car = 0; r.Ok() && car < seen.size(); ++car)
    if (!seen[car]) r.Fail("cars", fmt::format("has no slots for car {}", car));
  return r.Ok();
}
