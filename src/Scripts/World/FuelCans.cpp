#include "Scripts/World/FuelCans.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Race/CarManager.h"
#include "platform/scene/Object.h"

namespace fuelcans {

std::vector<engine::Handle<engine::Object>>& List() {
  // The driving screen points at the cans of its own list; the world keeps that list.
  if (CarManager* cars = CarManager::instance) return cars->fuels;
  static std::vector<engine::Handle<engine::Object>> cans;  // with no driving screen
  return cans;
}

void Add(engine::Object& can) { List().push_back(engine::Handle<engine::Object>(can)); }

void Remove(const engine::Object& can) {
  auto& l = List();
  // Destroyed cans go too, so the list never holds more than the cans still lying about.
  std::erase_if(l, [&](const engine::Handle<engine::Object>& h) { return !h || h.Get() == &can; });
}

void RemoveUnder(const engine::Object& root) {
  auto under = [&](const engine::Object* o) {
    for (; o; o = o->parent())
      if (o == &root) return true;
    return false;
  };
  std::erase_if(List(),
                [&](const engine::Handle<engine::Object>& h) { return !h || under(h.Get()); });
}

void Clear() { List().clear(); }

double NearestDistance(double x) {
  double best = -1.0;
  for (const auto& h : List())
    if (const engine::Object* o = h.Get()) {
      const double d = std::fabs(o->Position().x - x);
      if (best < 0.0 || d < best) best = d;
    }
  return best;
}

}  // namespace fuelcans
