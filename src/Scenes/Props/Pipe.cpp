// Two steel pipes stacked on the road: struck, the stack comes apart and the pipes roll.
//
//   { "kind": "pipe", "at": 3050 }

#include "Scenes/Props/Common.h"
#include "Scenes/Props/Kinds.h"

namespace scenes::props {
namespace {

using engine::Object;

Object& Pipe(Object& parent, const nlohmann::json& params, const PropPlace& place) {
  // The stack's outline stands in the car's way until the blow lets both pipes go.
  const std::vector<glm::vec2> outline = {
      {-0.62f, 0.05f}, {0.62f, 0.05f}, {0.55f, 1.95f}, {-0.55f, 1.95f}};
  const std::string art = Art(params, place, "pipe.svg");
  return Junk(parent, "Pipes", 1,
              {{"Lower", art, {0.0f, 0.62f}, {1.24f, 1.24f}, {1.2f, 1.2f}, true, 50.0f},
               {"Upper", art, {0.05f, 1.6f}, {0.8f, 0.8f}, {0.76f, 0.76f}, true, 25.0f}},
              outline);
}

}  // namespace

void RegisterPipe() { RegisterProp("pipe", Pipe); }

}  // namespace scenes::props
