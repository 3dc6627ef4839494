/*
 * Keeps a table from a prop's kind to its builder. RegisterProps fills it through each kind's own
 * register function, so it must run before PropKnown or BuildProp can find anything.
 */
#include "Scenes/Props/Props.h"

#include <map>

#include "Scenes/Props/Kinds.h"
#include "Scripts/World/Terrain.h"

namespace scenes {
namespace {

// std::less<> lets find take a string_view without building a std::string.
std::map<std::string, PropBuilder, std::less<>>& Builders() {
  static std::map<std::string, PropBuilder, std::less<>> builders;
  return builders;
}

}  // namespace

double PropPlace::Rise(double dx) const {
  // With no terrain the road counts as level.
  return terrain ? terrain->Height(x + dx) - terrain->Height(x) : 0.0;
}

void RegisterProp(std::string kind, PropBuilder builder) {
  // Registering a kind again replaces its earlier builder.
  Builders()[std::move(kind)] = std::move(builder);
}

bool PropKnown(std::string_view kind) { return Builders().find(kind) != Builders().end(); }

engine::Object* BuildProp(std::string_view kind, engine::Object& parent,
                          const nlohmann::json& params, const PropPlace& place) {
  auto it = Builders().find(kind);
  if (it == Builders().end()) return nullptr;
  return &it->second(parent, params, place);
}

void RegisterProps() {
  props::RegisterHay();
  props::RegisterCrate();
  props::RegisterBoulder();
  props::RegisterDumpster();
  props::RegisterPipe();
  props::RegisterTires();
  props::RegisterCrane();
  props::RegisterLiftBridge();
  props::RegisterFireRing();
}

}  // namespace scenes
