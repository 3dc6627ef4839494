/*
 * Turns the profile's records into JSON text and back. Both directions walk a record through its
 * Visit, so a field's name and place there define the stored format, and one writer and one reader
 * serve every kind. Reading is all or nothing: one element of the wrong type rejects the whole
 * record.
 */
#include "Scripts/Profile/SaveRecords.h"

#include <nlohmann/json.hpp>

#include "Scripts/Profile/Saturate.h"

namespace {

constexpr int kCarCount = 32;

using Json = nlohmann::ordered_json;

template <class Record>
std::string Write(const Record& r) {
  Json j = Json::object();
  Record::Visit(r, [&j](const char* name, const auto& values) { j[name] = values; });
  return j.dump();
}

// One element of an int array: a whole number, held to the range of int.
bool ReadElement(const Json& e, int& out) {
  // Tested first because is_number_integer is also true for unsigned values. The cap keeps a value
  // above the int64_t range from turning negative in the cast; 5000000000 passes it unchanged and
  // is then held to 2147483647.
  if (e.is_number_unsigned()) {
    out = profile::SaturatingAdd(0, static_cast<int64_t>(std::min<uint64_t>(
                                        e.get<uint64_t>(), std::numeric_limits<int64_t>::max())));
    return true;
  }
  if (!e.is_number_integer()) return false;
  out = profile::SaturatingAdd(0, e.get<int64_t>());
  return true;
}

bool ReadElement(const Json& e, bool& out) {
  if (!e.is_boolean()) return false;
  out = e.get<bool>();
  return true;
}

template <class T>
bool ReadArray(const Json& j, const char* name, std::vector<T>& out) {
  // Cleared before the lookup, so a missing member also drops defaults such as the three zeros in
  // taskKey.
  out.clear();
  auto it = j.find(name);
  if (it == j.end()) return true;
  if (!it->is_array()) return false;
  out.reserve(it->size());
  for (const Json& e : *it) {
    // A separate value is needed because an element of std::vector<bool> cannot be bound to a bool
    // reference.
    T value{};
    if (!ReadElement(e, value)) return false;
    out.push_back(value);
  }
  return true;
}

}  // namespace

void DataRecord::UpgradeInit(int cars) {
  Visit(*this, [cars](const char*, std::vector<int>& a) { a.assign(cars, 0); });
}

void StageRecord::UpgradeInit(int cars) { stage.assign(cars, 0); }

void PartsRecord::PartsInit() {
  Visit(*this, [](const char*, std::vector<int>& a) { a.assign(kCarCount, 0); });
}

std::string ToJson(const DataRecord& r) { return Write(r); }
std::string ToJson(const StageRecord& r) { return Write(r); }
std::string ToJson(const PartsRecord& r) { return Write(r); }
std::string ToJson(const TasksRecord& r) { return Write(r); }
std::string ToJson(const AchievsRecord& r) { return Write(r); }
std::string ToJson(const ColorRecord& r) { return Write(r); }

template <class Record>
std::optional<Record> FromJson(std::string_view text) {
  // Text that does not parse, empty text included, gives a discarded value, which is not an
  // object, so one test covers both.
  const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return std::nullopt;
  Record r;
  bool ok = true;
  Record::Visit(r, [&](const char* name, auto& values) { ok = ok && ReadArray(j, name, values); });
  if (!ok) return std::nullopt;
  return r;
}

// The template's body is in this file, so a record type that other code reads needs its line here
// or it will not link.
template std::optional<DataRecord> FromJson<DataRecord>(std::string_view);
template std::optional<StageRecord> FromJson<StageRecord>(std::string_view);
template std::optional<PartsRecord> FromJson<PartsRecord>(std::string_view);
template std::optional<TasksRecord> FromJson<TasksRecord>(std::string_view);
template std::optional<AchievsRecord> FromJson<AchievsRecord>(std::string_view);
template std::optional<ColorRecord> FromJson<ColorRecord>(std::string_view);
