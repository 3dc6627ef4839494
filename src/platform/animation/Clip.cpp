/*
 * Holds the library of animation clips and the table of properties they can drive. JSON files pass
 * through Reader, which checks each clip and names the first fault, and then into a map shared by
 * the whole program. A track names its property by text, and the setter for that name must be
 * registered before the file is parsed. During play, Track::Sample turns a time into a value,
 * which the caller passes to the setter.
 */
#include "platform/animation/Clip.h"

#include <fmt/format.h>
#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/scene/Color.h"
#include "platform/scene/Object.h"
#include "platform/services/Assets.h"

namespace engine {
namespace {

// Maps progress t from 0 to 1 between two keyframes to the share of the change already made. At t
// = 0.5, EaseIn gives 0.25, EaseOut 0.75 and EaseInOut 0.5. Step stays at 0, so the earlier value
// holds until the next keyframe is reached.
float Ease(Easing easing, float t) {
  switch (easing) {
    case Easing::Linear: return t;
    case Easing::EaseIn: return t * t;
    case Easing::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
    case Easing::EaseInOut: return t * t * (3.0f - 2.0f * t);
    case Easing::Step: return 0.0f;
  }
  return t;
}

// Reads the whole colour, lets `change` alter it and writes it back, so a track for one channel
// leaves the other three as they are.
template <class F>
void ForTinted(Object& o, F&& change) {
  for (Tinted* t : o.GetAll<Tinted>()) {
    Color c = t->GetColor();
    change(c);
    t->SetColor(c);
  }
}

// Built on the first call, so a property can be registered at any time, even before main. The
// transparent comparison lets a string_view be looked up without making a string.
std::map<std::string, ClipProperties::Setter, std::less<>>& Setters() {
  static std::map<std::string, ClipProperties::Setter, std::less<>> setters = [] {
    std::map<std::string, ClipProperties::Setter, std::less<>> s;
    s["localX"] = [](Object& o, float v) { o.localPosition.x = v; };
    s["localY"] = [](Object& o, float v) { o.localPosition.y = v; };
    s["scaleX"] = [](Object& o, float v) { o.localScale.x = v; };
    s["scaleY"] = [](Object& o, float v) { o.localScale.y = v; };
    s["rotation"] = [](Object& o, float v) { o.localRotation = v; };
    // Tracks carry numbers, so a switch is on from 0.5 upward. Step easing between 0 and 1 flips
    // it exactly at the keyframe.
    s["active"] = [](Object& o, float v) { o.SetActive(v >= 0.5f); };
    s["color.r"] = [](Object& o, float v) { ForTinted(o, [v](Color& c) { c.r = v; }); };
    s["color.g"] = [](Object& o, float v) { ForTinted(o, [v](Color& c) { c.g = v; }); };
    s["color.b"] = [](Object& o, float v) { ForTinted(o, [v](Color& c) { c.b = v; }); };
    s["color.a"] = [](Object& o, float v) { ForTinted(o, [v](Color& c) { c.a = v; }); };
    s["fill"] = [](Object& o, float v) {
      for (Filled* f : o.GetAll<Filled>()) f->SetFill(v);
    };
    return s;
  }();
  return setters;
}

// Clips are shared and constant: an animation may hold one while others play it or the library
// drops it.
std::map<std::string, std::shared_ptr<const Clip>, std::less<>>& Clips() {
  static std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips;
  return clips;
}

// Reading one file: the first fault found ends it, named by file and field.
class Reader {
 public:
  // The error is kept by reference, so the caller's string must outlive the reader.
  Reader(std::string_view file, std::string& error) : file_(file), error_(error) {}

  // Returns false every time, so a check can report its fault and leave in one statement.
  bool Fail(const std::string& field, const std::string& what) {
    error_ = fmt::format("{}: {}: {}", file_, field, what);
    return false;
  }

  // Refuses any key outside `names`, so a misspelt "lenght" is reported instead of silently
  // ignored. `j` must already be known to be an object.
  bool Known(const nlohmann::json& j, const std::string& field,
             std::initializer_list<std::string_view> names) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::find(names.begin(), names.end(), it.key()) == names.end())
        return Fail(field + "." + it.key(), "is not a field of a clip here");
    return true;
  }

  // A missing optional field succeeds and leaves `out` as it was, so the caller sets the default
  // beforehand. Text works the same way.
  bool Number(const nlohmann::json& j, const char* key, const std::string& field, float& out,
              bool required) {
    if (!j.contains(key)) return required ? Fail(field + "." + key, "is missing") : true;
    if (!j[key].is_number()) return Fail(field + "." + key, "must be a number");
    out = j[key].get<float>();
    return true;
  }

  bool Flag(const nlohmann::json& j, const char* key, const std::string& field, bool& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) return Fail(field + "." + key, "must be true or false");
    out = j[key].get<bool>();
    return true;
  }

  bool Text(const nlohmann::json& j, const char* key, const std::string& field, std::string& out,
            bool required) {
    if (!j.contains(key)) return required ? Fail(field + "." + key, "is missing") : true;
    if (!j[key].is_string()) return Fail(field + "." + key, "must be a string");
    out = j[key].get<std::string>();
    return true;
  }

  // `after` is the time of the keyframe before this one. Times may repeat but not go back, the
  // order Track::Sample relies on.
  bool Key(const nlohmann::json& j, const std::string& field, const Clip& clip, float after,
           Keyframe& key) {
    if (!j.is_object()) return Fail(field, "must be an object");
    if (!Known(j, field, {"time", "value", "easing"})) return false;
    if (!Number(j, "time", field, key.time, true) || !Number(j, "value", field, key.value, true))
      return false;
    // Both ends are allowed: a 2 s clip takes keyframes at 0 and at 2.
    if (key.time < 0.0f || key.time > clip.length)
      return Fail(field + ".time", fmt::format("must lie within the clip's {} s", clip.length));
    if (key.time < after) return Fail(field + ".time", "comes before the keyframe ahead of it");
    std::string easing = "linear";
    if (!Text(j, "easing", field, easing, false)) return false;
    static const std::map<std::string, Easing, std::less<>> kEasings = {
        {"linear", Easing::Linear},
        {"easeIn", Easing::EaseIn},
        {"easeOut", Easing::EaseOut},
        {"easeInOut", Easing::EaseInOut},
        {"step", Easing::Step}};
    auto it = kEasings.find(easing);
    if (it == kEasings.end())
      return Fail(field + ".easing", "is not linear, easeIn, easeOut, easeInOut or step");
    key.easing = it->second;
    return true;
  }

  // A track without a target keeps it empty, which Animation takes as its own object. The property
  // is required and must already have a setter.
  bool TrackOf(const nlohmann::json& j, const std::string& field, const Clip& clip, Track& track) {
    if (!j.is_object()) return Fail(field, "must be an object");
    if (!Known(j, field, {"target", "property", "keys"})) return false;
    if (!Text(j, "target", field, track.target, false) ||
        !Text(j, "property", field, track.property, true))
      return false;
    if (!ClipProperties::Find(track.property))
      return Fail(field + ".property", "\"" + track.property + "\" is not a property clips know");
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
      return Fail(field + ".keys", "must be a list of at least one keyframe");
    // The first keyframe may stand at 0 or later; from then on each sets the earliest time for the
    // next.
    float after = 0.0f;
    for (size_t i = 0; i < j["keys"].size(); ++i) {
      Keyframe key;
      if (!Key(j["keys"][i], fmt::format("{}.keys[{}]", field, i), clip, after, key)) return false;
      after = key.time;
      track.keys.push_back(key);
    }
    return true;
  }

  // The length is read before the tracks because the keyframes are checked against it. It must be
  // above 0, as a looping Animation divides by it to wrap its time.
  bool ClipOf(const std::string& name, const nlohmann::json& j, Clip& clip) {
    clip.name = name;
    if (!j.is_object()) return Fail(name, "must be an object");
    if (!Known(j, name, {"length", "loop", "unscaledTime", "tracks"})) return false;
    if (!Number(j, "length", name, clip.length, true)) return false;
    if (clip.length <= 0.0f) return Fail(name + ".length", "must be more than 0 seconds");
    if (!Flag(j, "loop", name, clip.loop) || !Flag(j, "unscaledTime", name, clip.unscaledTime))
      return false;
    if (!j.contains("tracks") || !j["tracks"].is_array())
      return Fail(name + ".tracks", "must be a list of tracks");
    for (size_t i = 0; i < j["tracks"].size(); ++i) {
      Track track;
      if (!TrackOf(j["tracks"][i], fmt::format("{}.tracks[{}]", name, i), clip, track))
        return false;
      clip.tracks.push_back(std::move(track));
    }
    return true;
  }

 private:
  std::string file_;
  std::string& error_;
};

}  // namespace

float Track::Sample(float time) const {
  if (keys.empty()) return 0.0f;
  // Before the first keyframe its value holds, so a track that starts at 1 s already writes that
  // value at 0 s.
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    // At a keyframe's exact time the search moves on, so that keyframe's own value applies. When
    // two share a time the later one wins, which makes an instant jump.
    if (time >= b.time) continue;
    const float span = b.time - a.time;
    // The easing comes from the keyframe being left. From 10 at 1 s to 20 at 3 s, time 1.5 gives t
    // = 0.25: linear yields 12.5 and easeIn 10.625.
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * Ease(a.easing, t);
  }
  return keys.back().value;
}

// A name registered again replaces its earlier setter, the built-in ones included.
void ClipProperties::Register(std::string name, Setter setter) {
  Setters()[std::move(name)] = std::move(setter);
}

// Null for an unknown name. The pointer stays good while more properties are registered, since a
// map does not move its entries.
const ClipProperties::Setter* ClipProperties::Find(std::string_view name) {
  auto& s = Setters();
  auto it = s.find(name);
  return it == s.end() ? nullptr : &it->second;
}

bool ClipLibrary::LoadFile(std::string_view relative, std::string& error) {
  nlohmann::json doc;
  if (!Assets::ReadJson(relative, doc, error)) return false;
  return Parse(doc, relative, error);
}

// Loads the .json files directly in the folder, not those in folders below it. It stops at the
// first bad file, and the clips of files loaded before it stay in the library.
bool ClipLibrary::LoadFolder(std::string_view relative, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(Assets::Path(relative), ec))
    if (entry.path().extension() == ".json")
      files.push_back(std::string(relative) + "/" + entry.path().filename().string());
  if (ec) {
    error = Assets::Path(relative) + ": cannot be read";
    return false;
  }
  // The order of a directory listing is unspecified; sorting makes the load order, and so the
  // first fault reported, the same everywhere.
  std::sort(files.begin(), files.end());
  for (const std::string& f : files)
    if (!LoadFile(f, error)) return false;
  return true;
}

// Adds a file's clips all together or not at all: they gather in `read` and enter the library once
// the last has passed.
bool ClipLibrary::Parse(const nlohmann::json& doc, std::string_view file, std::string& error) {
  Reader reader(file, error);
  if (!doc.is_object()) return reader.Fail("(top)", "must be an object of named clips");
  std::vector<Clip> read;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    // Names are shared across all files, so a clip name used in an earlier file fails this one.
    if (Clips().count(it.key())) return reader.Fail(it.key(), "a clip of that name exists");
    Clip clip;
    if (!reader.ClipOf(it.key(), it.value(), clip)) return false;
    read.push_back(std::move(clip));
  }
  for (Clip& c : read) Add(std::move(c));
  return true;
}

// Unlike Parse, this replaces a clip of the same name; an animation already playing the old one
// keeps it.
void ClipLibrary::Add(Clip clip) {
  // The name is copied first because the clip, name included, is moved away in the next statement.
  std::string name = clip.name;
  Clips()[std::move(name)] = std::make_shared<const Clip>(std::move(clip));
}

std::shared_ptr<const Clip> ClipLibrary::Find(std::string_view name) {
  auto it = Clips().find(name);
  return it == Clips().end() ? nullptr : it->second;
}

// Clips still held by animations live on until those let go of them.
void ClipLibrary::Clear() { Clips().clear(); }

}  // namespace engine
