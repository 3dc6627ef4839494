#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

/// How a value travels from one keyframe to the next.
enum class Easing { Linear, EaseIn, EaseOut, EaseInOut, Step };

struct Keyframe {
  float time = 0.0f;  ///< seconds from the start of the clip
  float value = 0.0f;
  Easing easing = Easing::Linear;  ///< of the way to the next keyframe
};

/// One animated value: a property of an object found by a path from the animated object
/// ("" for itself, "Panel/Title" for a grandchild).
struct Track {
  std::string target;
  std::string property;
  std::vector<Keyframe> keys;  ///< at least one, in time order

  /// The value at `time`: the first key's before it, the last key's after it.
  float Sample(float time) const;
};

/// A named piece of keyframe data: a window sliding in, a counter's pulse.
struct Clip {
  std::string name;
  float length = 0.0f;  ///< seconds
  bool loop = false;
  /// Runs on real time, so a clip of a pause window plays while the game stands still.
  bool unscaledTime = false;
  std::vector<Track> tracks;
};

/// What clips can animate, by property name. The animation module brings the transform
/// ("localX", "localY", "scaleX", "scaleY", "rotation"), "active", the colour channels of every
/// tinted component ("color.r", "color.g", "color.b", "color.a") and "fill" of filled ones;
/// other modules add their own before any clip file is read.
class ClipProperties {
 public:
  using Setter = std::function<void(Object& target, float value)>;
  static void Register(std::string name, Setter setter);
  static const Setter* Find(std::string_view name);
};

/// Every clip the game knows, read from JSON files in the data folder. A file holds named
/// clips:
///
///     { "ShowPause": { "length": 0.3, "unscaledTime": true, "tracks": [
///         { "target": "Window", "property": "active", "keys": [{ "time": 0, "value": 1 }] },
///         { "target": "Window", "property": "localY",
///           "keys": [{ "time": 0, "value": -720, "easing": "easeOut" }, { "time": 0.3, "value": 0
///           }]
///         } ] } }
///
/// `loop` and `unscaledTime` default to false, `target` to "" and `easing` to "linear"
/// ("easeIn", "easeOut", "easeInOut", "step").
class ClipLibrary {
 public:
  /// Reads one file, "clips/menu.json"; false with `error` naming the file and the field, in
  /// which case none of the file's clips is kept.
  static bool LoadFile(std::string_view relative, std::string& error);
  /// Reads every .json file of a folder of the data folder, in name order.
  static bool LoadFolder(std::string_view relative, std::string& error);
  /// Checks and adds the clips of a parsed file; `file` names it in errors.
  static bool Parse(const nlohmann::json& doc, std::string_view file, std::string& error);
  static void Add(Clip clip);
  static std::shared_ptr<const Clip> Find(std::string_view name);
  static void Clear();
};

}  // namespace engine
