#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Named events of play ("GetCoins", "Booster 2"). They are kept on this machine only: appended
/// to a local file that never grows past its cap, and to a list in memory that the test-driving
/// tool reads and clears.
namespace engine::analytics {

inline constexpr size_t kDefaultCap = 256 * 1024;  ///< bytes the file may hold

/// Appends events to the file at `path` from now on. When the next line would pass `capBytes`,
/// the older half of the file is dropped, so the newest events always survive.
void Open(const std::string& path, size_t capBytes = kDefaultCap);
/// Stops writing to the file; events still reach the list in memory.
void Close();

/// Records one event: a line "<unix seconds> <name>" in the file and the name in the list.
void Event(std::string_view name);

/// The event names recorded since the last call, oldest first; the list starts again empty.
std::vector<std::string> Take();

}  // namespace engine::analytics
