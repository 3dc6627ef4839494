#pragma once

#include <string_view>

/// Object tags the game compares, each spelled once.
namespace tags {
inline constexpr std::string_view kGround = "Ground";
inline constexpr std::string_view kBridge = "Bridge";
inline constexpr std::string_view kGroundAbove = "GroundAbove";
inline constexpr std::string_view kLava = "Lava";
inline constexpr std::string_view kCliff = "Cliff";
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kCar = "Car";        ///< the car body
inline constexpr std::string_view kWheel = "Wheel";    ///< the car's wheels
inline constexpr std::string_view kBill = "Bill";      ///< more things that pick up like the car
inline constexpr std::string_view kMagnet = "Magnet";  ///< the magnet part's pull circle
inline constexpr std::string_view kBotCar = "BotCar";
inline constexpr std::string_view kBotWheel = "BotWheel";
inline constexpr std::string_view kMisBot = "MisBot";
}  // namespace tags

/// Physics layers the stage and the car agree on.
namespace layers {
inline constexpr int kCar = 6;          ///< the car body
inline constexpr int kBallast = 7;      ///< the car's balance weight: it weighs and touches nothing
inline constexpr int kGround = 8;       ///< every piece of road
inline constexpr int kPickup = 9;       ///< coins, gems and fuel cans
inline constexpr int kExtraWheel = 10;  ///< the extra wheels part: rolls on the road, under the car
inline constexpr int kOverRoad =
    11;  ///< props' parts over the road: they touch the car, not the road
// 12 is the props' debris.
inline constexpr int kTrackWheel = 13;  ///< a tank's road wheels: they touch the road alone
inline constexpr int kBot =
    14;  ///< a mission's bots: they meet the road and nothing of the player's
inline constexpr int kTowed = 15;  ///< the towed car: the road, never the car that tows it
}  // namespace layers
