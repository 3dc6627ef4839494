#pragma once

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

/// Reads the fields of a data file and keeps the first fault, named by its file and its path
/// ("cars/car3.json: wheels[1].radius: 9 lies outside 0.05..2"), so a loader can read on and
/// report once.
class JsonFields {
 public:
  using json = nlohmann::json;

  JsonFields(std::string_view file, std::string& error) : file_(file), error_(error) {}

  bool Ok() const { return error_.empty(); }
  void Fail(const std::string& where, const std::string& what);
  static std::string PathOf(const std::string& where, const char* key);

  double Number(const json& o, const std::string& where, const char* key, double fallback,
                double min, double max, bool required = false);
  int Integer(const json& o, const std::string& where, const char* key, int fallback, int min,
              int max, bool required = false);
  bool Flag(const json& o, const std::string& where, const char* key, bool fallback);
  std::string Text(const json& o, const std::string& where, const char* key, std::string fallback,
                   bool required = false);
  /// A pair `[x, y]`, each within [min, max].
  glm::dvec2 Pair(const json& o, const std::string& where, const char* key, glm::dvec2 fallback,
                  double min, double max, bool required = false);
  /// The list under `key`, or null (after a fault when it is required or not a list).
  const json* List(const json& o, const std::string& where, const char* key, bool required);

 private:
  std::string file_;
  std::string& error_;
};

}  // namespace engine
