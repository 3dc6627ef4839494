/*
 * Reads typed fields from a JSON object and checks their kind and range, returning the caller's
 * fallback when a value is absent or wrong. Faults go into the caller's error string through one
 * method that keeps the first, so later reads go on without hiding it.
 */
#include "platform/services/JsonFields.h"

#include <fmt/format.h>

namespace engine {

void JsonFields::Fail(const std::string& where, const std::string& what) {
  // The string belongs to the caller: text already in it counts as the first fault and is kept.
  if (Ok()) error_ = fmt::format("{}: {}: {}", file_, where, what);
}

std::string JsonFields::PathOf(const std::string& where, const char* key) {
  // At the top level `where` is empty and the key stands alone, without a leading dot.
  return where.empty() ? std::string(key) : where + "." + key;
}

double JsonFields::Number(const json& o, const std::string& where, const char* key, double fallback,
                          double min, double max, bool required) {
  const std::string path = PathOf(where, key);
  // The key is tested before indexing, since `[]` on a const object must not be given a missing
  // key. The fallback is returned without a range check.
  if (!o.is_object() || !o.contains(key)) {
    if (required) Fail(path, "is missing");
    return fallback;
  }
  const json& v = o[key];
  if (!v.is_number()) {
    Fail(path, "is not a number");
    return fallback;
  }
  const double d = v.get<double>();
  // Both bounds are allowed. The negated form also rejects NaN, for which each comparison is
  // false.
  if (!(d >= min && d <= max)) {
    Fail(path, fmt::format("{} lies outside {}..{}", d, min, max));
    return fallback;
  }
  return d;
}

int JsonFields::Integer(const json& o, const std::string& where, const char* key, int fallback,
                        int min, int max, bool required) {
  const std::string path = PathOf(where, key);
  // A number written as 2.0 is refused here too, because the parser stores it as floating point.
  // Missing keys pass on to `Number`, which reports them if required.
  if (o.is_object() && o.contains(key) && !o[key].is_number_integer()) {
    Fail(path, "is not a whole number");
    return fallback;
  }
  // Going through double loses nothing for a 32-bit int, and the range check keeps the cast within
  // int.
  return static_cast<int>(Number(o, where, key, fallback, min, max, required));
}

bool JsonFields::Flag(const json& o, const std::string& where, const char* key, bool fallback) {
  if (!o.is_object() || !o.contains(key)) return fallback;
  // The numbers 0 and 1 are not taken as flags.
  if (!o[key].is_boolean()) {
    Fail(PathOf(where, key), "is not true or false");
    return fallback;
  }
  return o[key].get<bool>();
}

std::string JsonFields::Text(const json& o, const std::string& where, const char* key,
                             std::string fallback, bool required) {
  const std::string path = PathOf(where, key);
  if (!o.is_object() || !o.contains(key)) {
    if (required) Fail(path, "is missing");
    return fallback;
  }
  if (!o[key].is_string()) {
    Fail(path, "is not a text");
    return fallback;
  }
  return o[key].get<std::string>();
}

glm::dvec2 JsonFields::Pair(const json& o, const std::string& where, const char* key,
                            glm::dvec2 fallback, double min, double max, bool required) {
  const std::string path = PathOf(where, key);
  if (!o.is_object() || !o.contains(key)) {
    if (required) Fail(path, "is missing");
    return fallback;
  }
  const json& v = o[key];
  // The size is tested before the elements are indexed, so a short list is a fault and not a read
  // past its end.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    Fail(path, "is not an [x, y] pair");
    return fallback;
  }
  const glm::dvec2 p{v[0].get<double>(), v[1].get<double>()};
  if (!(p.x >= min && p.x <= max && p.y >= min && p.y <= max)) {
    Fail(path, fmt::format("[{}, {}] lies outside {}..{}", p.x, p.y, min, max));
    return fallback;
  }
  return p;
}

const JsonFields::json* JsonFields::List(const json& o, const std::string& where, const char* key,
                                         bool required) {
  const std::string path = PathOf(where, key);
  if (!o.is_object() || !o.contains(key)) {
    if (required) Fail(path, "is missing");
    return nullptr;
  }
  if (!o[key].is_array()) {
    Fail(path, "is not a list");
    return nullptr;
  }
  // The pointer leads into `o`, so it holds only while that document lives and is not changed.
  return &o[key];
}

}  // namespace engine
