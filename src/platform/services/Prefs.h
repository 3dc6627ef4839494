#pragma once

#include <memory>
#include <string>
#include <string_view>

/// The device's key-value preference store: int, float and string values under text keys.
/// Values live in memory; `Save` hands the changes since the last one to the writer, which
/// commits one transaction a frame off the frame's thread. A missing key reads as zero or empty.
/// Call it from the frame's thread only. Stored keys are never deleted.
namespace engine::prefs {

bool HasKey(std::string_view key);
enum class Type { Missing, Int, Float, String };
/// The type a key holds; each key always holds values of one type.
Type TypeOf(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0.0f);
std::string GetString(std::string_view key, std::string_view fallback = {});
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
/// Asks for what was set to reach the disk; the writer batches a frame's saves into one commit.
/// Never waits. The values are on disk within 100 ms, or at the next save if the disk refused.
void Save();

/// Opens the store at `path` (a SQLite file), reading every value into memory. Returns false
/// with `error` filled when the store cannot be used at all (another copy of the game holds it).
/// A damaged file is set aside as `<path>.damaged-<unix seconds>` and a fresh store begins; a
/// disk that refuses the file leaves the launch with values in memory only.
bool Open(const std::string& path, std::string& error);
/// Keeps values in memory only: tests, and a launch whose disk refused the store.
void OpenInMemory();
/// Saves, then blocks until everything saved has been tried on disk. Returns false when the
/// disk refused it (the changes stay pending for the next save). Meant for tests and exit.
bool Flush();
/// Saves whatever was set, waits until it is on disk, then closes the file.
void Close();
/// Number of keys held.
size_t Count();

}  // namespace engine::prefs
