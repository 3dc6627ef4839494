// Junk on the road that falls over when the car strikes it, by "id":
//   1  a skip: it tips over and its lid flies off
//   2  a wheelie bin: knocked flying, it is gone a few seconds later
//   3  an oil drum on two pallets: the car rolls over the pallets and knocks the drum down
//   4  a tall bottle bank: it topples
//
//   { "kind": "dumpster", "at": 2210, "id": 1 }

#include <algorithm>

#include "Scenes/Props/Common.h"
#include "Scenes/Props/Kinds.h"

namespace scenes::props {
namespace {

using engine::Object;

Object& Dumpster(Object& parent, const nlohmann::json& params, const PropPlace& place) {
  const int id = std::clamp(params.value("id", 1), 1, 4);
  switch (id) {
    case 1: {
      // The skip's sloping sides as one fixed shape, until the blow sets tub and lid loose.
      const std::vector<glm::vec2> outline = {
          {-1.5f, 0.0f}, {1.5f, 0.0f}, {1.75f, 1.35f}, {-1.75f, 1.35f}};
      return Junk(parent, "Skip", 1,
                  {{"Tub",
                    Art(params, place, "skip.svg"),
                    {0.0f, 0.7f},
                    {3.6f, 1.4f},
                    {3.0f, 1.3f},
                    false,
                    90.0f},
                   {"Lid",
                    Art(params, place, "skip_lid.svg", "lidArt"),
                    {0.0f, 1.45f},
                    {3.7f, 0.22f},
                    {3.5f, 0.16f},
                    false,
                    15.0f}},
                  outline);
    }
    case 2:
      return Junk(parent, "Bin", 2,
                  {{"Bin",
                    Art(params, place, "wheelie_bin.svg"),
                    {0.0f, 0.62f},
                    {0.9f, 1.26f},
                    {0.76f, 1.2f},
                    false,
                    25.0f}});
    case 3:
      return Junk(parent, "Drum", 3,
                  {{"PalletA",
                    Art(params, place, "pallet.svg", "palletArt"),
                    {-0.7f, 0.09f},
                    {1.3f, 0.22f},
                    {1.2f, 0.16f},
                    false,
                    30.0f},
                   {"PalletB",
                    Art(params, place, "pallet.svg", "palletArt"),
                    {0.7f, 0.09f},
                    {1.3f, 0.22f},
                    {1.2f, 0.16f},
                    false,
                    30.0f},
                   {"Drum",
                    Art(params, place, "oil_drum.svg"),
                    {0.0f, 0.72f},
                    {0.8f, 1.06f},
                    {0.7f, 1.0f},
                    false,
                    30.0f}});
    default:
      return Junk(parent, "Bank", 4,
                  {{"Bank",
                    Art(params, place, "bottle_bank.svg"),
                    {0.0f, 1.1f},
                    {1.5f, 2.2f},
                    {1.3f, 2.14f},
                    false,
                    60.0f}});
  }
}

}  // namespace

void RegisterDumpster() { RegisterProp("dumpster", Dumpster); }

}  // namespace scenes::props
