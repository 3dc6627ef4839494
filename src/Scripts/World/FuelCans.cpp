#include "Scripts/World/FuelCans.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Object.h"

namespace fuelcans {

std::vector<engine::Handle<engine::Object>>& List() {
  static std::vector<engine::Handle<engine::Object>> cans;
  return cans;
}

void Add(engine::Object& can) { List().push_back(engine::Handle<engine::Object>(can)); }

void Remove(const engine::Object& can) {
  auto& l = List();
  // Destroyed cans go too, so the list never holds more than the cans still lying about.
  std::erase_if(l, [&](const engine::Handle<engine::Object>& h) { return !h || h.Get() == &can; });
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
