/*
 * Plays the game from text commands in a hidden window and answers each with JSON. Run splits a
 * line into a command and its arguments and calls the handler that Register stored under that
 * name. Before launch, set and get work on a preference store of the session's own, which launch
 * closes so the game can open it. After that, commands queue input events and step the game by
 * frames of fixed length, so game time follows the frame count and not the wall clock. Held
 * controls, links, sounds and frame timings stay in the session between commands.
 */
#include "Session.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "Scenes/SceneIndex.h"
#include "Scripts/Monetization/HouseAd.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Events.h"
#include "platform/physics/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Random.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/Locale.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Probe.h"
#include "platform/ui/Rect.h"

namespace playtest {
namespace {
using Json = nlohmann::json;
using engine::input::Event;

// Spent as a number of frames: at 60 fps the launch gives up after 1800.
constexpr double kLaunchLimit = 30.0;  // game seconds the menu may take to come up
constexpr double kMenuSplash = 1.0;    // the menu's splash, before it takes taps
// Each touch adds the next value of nextFinger_ to this base, so a new touch does not reuse the id
// of a finger that is still held.
constexpr int64_t kFirstFinger = engine::ui::InputRouter::kSyntheticFingers + 1000;

Json Fail(const std::string& error) { return Json{{"ok", false}, {"error", error}}; }
// The extra fields are copied over the first one, so an "ok" among them replaces the true set
// here.
Json Ok(Json extra = Json::object()) {
  Json out{{"ok", true}};
  for (auto& [k, v] : extra.items()) out[k] = v;
  return out;
}

// Cuts at the first space only: "set name \"A B\"" gives "set" and the rest whole, so JSON and
// typed text keep their inner spaces. Without a space the second part is empty.
std::pair<std::string, std::string> SplitFirst(const std::string& s) {
  const size_t space = s.find(' ');
  if (space == std::string::npos) return {s, ""};
  return {s.substr(0, space), s.substr(space + 1)};
}

// The second number in statm is the resident set in pages, taken here as 4096 bytes each: 51200
// pages make 200 MiB. Where the file cannot be opened the answer is 0.
double RssMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4096.0 / (1024.0 * 1024.0);
}

engine::Scene* CurrentScene() { return engine::Engine::Get().CurrentScene(); }

// The centre of the reachable control with that action, in window pixels.
bool ReachablePoint(engine::Scene& scene, const std::string& action, glm::vec2& at,
                    std::string& error) {
  for (const auto& c : engine::ui::ReachableControls(scene))
    if (c.action == action) {
      // The box holds x, y, width and height, so {100, 50, 40, 20} gives the point (120, 60). If
      // several controls share an action, the first one listed is used. On failure the caller's
      // point is left as it was.
      at = {c.box.x + c.box.z * 0.5f, c.box.y + c.box.w * 0.5f};
      return true;
    }
  error = action + " is not reachable (hidden, disabled, covered, off screen or unknown)";
  return false;
}

// Only queues the event; the game gets to act on it when a later call runs a frame.
void Push(Event::Type type, int64_t finger, float x, float y) {
  Event e;
  e.type = type;
  e.finger = finger;
  e.x = x;
  e.y = y;
  engine::input::Queue::Get().Push(e);
}
}  // namespace

// The clock, language and identifier hooks hold copies of their settings, but the link hook, the
// sound listener and the handlers hold this session's address. The session must therefore stay
// where it is while the game can still call them.
Session::Session(Config config) : config_(std::move(config)) {
  engine::Random::Seed(config_.seed);
  engine::Device& d = engine::Device::Get();
  const int64_t clock0 = config_.clock;
  // The clock starts at the configured second and moves with game frames: a start of 1000 and 2.9
  // s of unscaled time read 1002. A run is thus not tied to the date of the machine.
  d.unixSeconds = [clock0] { return clock0 + static_cast<int64_t>(engine::Time::unscaledTime); };
  const std::string locale = config_.locale;
  d.language = [locale] { return engine::LanguageFromLocale(locale); };
  d.reachable = [] { return true; };
  const std::string id = config_.deviceId;
  d.identifier = [id] { return id; };
  // The link is recorded for the events command, and the game is told that it opened.
  d.openLink = [this](const std::string& url) {
    engine::log::Info("link opened: {}", url);
    links_.push_back(url);
    return true;
  };
  engine::AudioSource::SetPlayListener(
      [this](const std::string& clip) { sounds_.push_back(clip); });
  Register();
}

Session::~Session() { Quit(); }

void Session::Quit() {
  if (finished_) return;
  // Set before the shutdown and checked on entry, so an explicit Quit followed by the destructor
  // shuts the game down once.
  finished_ = true;
  game_.Shutdown();
}

bool Session::EnsureStore(std::string& error) {
  // Opened at the first set or get, then kept open until launch closes it.
  if (storeOpen_) return true;
  std::filesystem::create_directories(config_.dataDir);
  if (!engine::prefs::Open(config_.dataDir + "/profile.db", error)) return false;
  storeOpen_ = true;
  return true;
}

Json Session::Run(const std::string& line) {
  auto [command, args] = SplitFirst(line);
  auto it = handlers_.find(command);
  // An unknown name is reported before the launch check, so a misspelt command is not answered
  // with "needs launch first".
  if (it == handlers_.end()) return Fail("unknown command: " + command);
  if (!launched_ && command != "set" && command != "get" && command != "launch")
    return Fail(command + " needs launch first");
  return it->second(args);
}

// Every frame advances the game by 1 / fps however long it took to compute. It stops early once
// the game asks to quit, so callers may get fewer frames than they asked for. The wall time of
// each step feeds the totals that Stats reports.
void Session::Frames(int count) {
  const double dt = 1.0 / config_.fps;
  for (int i = 0; i < count && !game_.QuitRequested(); ++i) {
    const auto start = std::chrono::steady_clock::now();
    game_.Frame(dt);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++statFrames_;
    statTotalMs_ += ms;
    statMaxMs_ = std::max(statMaxMs_, ms);
  }
}

void Session::Seconds(double seconds) {
  // Rounds to the nearest frame, with at least one: at 60 fps, 0.03 s is 1.8 frames and runs 2,
  // while 0 s still runs 1.
  Frames(std::max(1, static_cast<int>(seconds * config_.fps + 0.5)));
}

// The finger goes down and up in separate frames, so the game sees a pressed state in between. The
// tap is not entered in held_, so it leaves fingers held by Press alone.
bool Session::Tap(const std::string& action, std::string& error) {
  engine::Scene* scene = CurrentScene();
  glm::vec2 at;
  if (!scene || !ReachablePoint(*scene, action, at, error)) return false;
  const int64_t finger = kFirstFinger + nextFinger_++;
  Push(Event::Type::FingerDown, finger, at.x, at.y);
  Frames(1);
  Push(Event::Type::FingerUp, finger, at.x, at.y);
  Frames(1);
  return true;
}

bool Session::Press(const std::string& action, std::string& error) {
  // held_ has one finger for each action. A second press would overwrite the first finger's id,
  // and that finger could then no longer be lifted.
  if (held_.count(action)) {
    error = action + " is already held";
    return false;
  }
  engine::Scene* scene = CurrentScene();
  glm::vec2 at;
  if (!scene || !ReachablePoint(*scene, action, at, error)) return false;
  const int64_t finger = kFirstFinger + nextFinger_++;
  held_[action] = finger;
  Push(Event::Type::FingerDown, finger, at.x, at.y);
  Frames(1);
  return true;
}

bool Session::Release(const std::string& action, std::string& error) {
  auto it = held_.find(action);
  if (it == held_.end()) {
    error = action + " is not held";
    return false;
  }
  // The finger comes up where it went down; the control may have gone
  // meanwhile.
  glm::vec2 at{0.0f, 0.0f};
  // The control is looked up again and the finger lifts at its present centre, or at (0, 0) when
  // it can no longer be reached. The stored finger id ties this event to the press, so a missing
  // control does not stop the release.
  std::string ignored;
  if (engine::Scene* scene = CurrentScene()) ReachablePoint(*scene, action, at, ignored);
  Push(Event::Type::FingerUp, it->second, at.x, at.y);
  // Monkey passes a reference to the key inside held_, so action must not be read after this
  // erase.
  held_.erase(it);
  Frames(1);
  return true;
}

// Like Press but runs no frame and reports no error, so that Drive can change both pedals and have
// the changes arrive in the same frame. It does nothing if the action is held already or cannot be
// reached.
void Session::PushDown(const std::string& action) {
  engine::Scene* scene = CurrentScene();
  glm::vec2 at;
  std::string error;
  if (held_.count(action) || !scene || !ReachablePoint(*scene, action, at, error)) return;
  const int64_t finger = kFirstFinger + nextFinger_++;
  held_[action] = finger;
  Push(Event::Type::FingerDown, finger, at.x, at.y);
}

// The counterpart of PushDown: it queues the lift and leaves the frame to the caller. Nothing
// happens if the action is not held.
void Session::PushUp(const std::string& action) {
  auto it = held_.find(action);
  if (it == held_.end()) return;
  glm::vec2 at{0.0f, 0.0f};
  std::string ignored;
  if (engine::Scene* scene = CurrentScene()) ReachablePoint(*scene, action, at, ignored);
  Push(Event::Type::FingerUp, it->second, at.x, at.y);
  held_.erase(it);
}

void Session::Drag(float x0, float y0, float x1, float y1, double seconds) {
  const int64_t finger = kFirstFinger + nextFinger_++;
  // One move is sent per frame, at least two in all. Half a second at 60 fps gives 30 moves, and
  // the last has t = 1, so the finger reaches the end point before it lifts.
  const int steps = std::max(2, static_cast<int>(seconds * config_.fps));
  Push(Event::Type::FingerDown, finger, x0, y0);
  Frames(1);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    Push(Event::Type::FingerMove, finger, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
    Frames(1);
  }
  Push(Event::Type::FingerUp, finger, x1, y1);
  Frames(1);
}

void Session::Monkey(int count) {
  // Its own generator, so the monkey's choices do not shift the game's chance.
  std::mt19937_64 rng(config_.seed * 7919 + 17);
  // Gives a number from 0 to n - 1. n must not be 0, which is why the cases below check for an
  // empty list first.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); };
  const glm::ivec2 size = game_.Window().DrawableSize();
  for (int i = 0; i < count && !game_.QuitRequested(); ++i) {
    engine::Scene* scene = CurrentScene();
    if (!scene) break;
    // Listed anew in each round, because the last action may have changed the screen.
    std::vector<engine::ui::ReachableControl> reachable = engine::ui::ReachableControls(*scene);
    // Quitting the game ends the monkey's day too soon.
    std::erase_if(reachable, [](const engine::ui::ReachableControl& c) {
      return c.action == "Menu.ExitGame" || c.action.find("Quit") != std::string::npos;
    });
    std::string error;
    // Of six equal chances, two tap, and one each holds a control, drags, waits, or takes the
    // focus away for a while.
    switch (pick(6)) {
      case 0:
      case 1:
        if (!reachable.empty())
          Tap(reachable[pick(static_cast<int>(reachable.size()))].action, error);
        break;
      case 2:
        if (!reachable.empty()) {
          const std::string action = reachable[pick(static_cast<int>(reachable.size()))].action;
          if (Press(action, error)) {
            Frames(1 + pick(90));
            Release(action, error);
          }
        }
        break;
      case 3:
        Drag(static_cast<float>(pick(size.x)), static_cast<float>(pick(size.y)),
             static_cast<float>(pick(size.x)), static_cast<float>(pick(size.y)),
             0.1 + pick(5) * 0.1);
        break;
      case 4: Frames(1 + pick(120)); break;
      case 5: {
        Event e;
        e.type = Event::Type::Focus;
        e.focused = false;
        engine::input::Queue::Get().Push(e);
        Frames(1 + pick(10));
        // The focus is given back in the same round, so the next one does not start with the game
        // in the background.
        e.focused = true;
        engine::input::Queue::Get().Push(e);
        Frames(1);
        break;
      }
    }
  }
  // No finger is left holding anything.
  for (auto it = held_.begin(); it != held_.end();) {
    std::string error;
    // The iterator steps on before Release erases the entry it pointed to; the other way round it
    // would be invalid.
    Release((it++)->first, error);
  }
}

Json Session::Controls() {
  Json list = Json::array();
  // Without a scene the answer is an empty list, not an error.
  if (engine::Scene* scene = CurrentScene())
    for (const auto& c : engine::ui::ReachableControls(*scene))
      list.push_back({{"action", c.action}, {"box", {c.box.x, c.box.y, c.box.z, c.box.w}}});
  return Ok({{"controls", list}});
}

Json Session::Texts() {
  Json list = Json::array();
  if (engine::Scene* scene = CurrentScene())
    for (const auto& t : engine::ui::ShownTexts(*scene))
      list.push_back({{"name", t.name},
                      {"text", t.text},
                      {"box", {t.box.x, t.box.y, t.box.z, t.box.w}},
                      {"fits", t.fits},
                      {"missingGlyphs", t.missingGlyphs},
                      {"faces", t.faces},
                      {"language", engine::Locales::Tags()[static_cast<size_t>(t.language)]},
                      {"rightToLeft", t.rightToLeft}});
  return Ok({{"texts", list}});
}

Json Session::Stats() {
  engine::Scene* scene = CurrentScene();
  // The mean is guarded for the case of no frames since the last call, and the world is asked for
  // its bodies only if the scene has one.
  Json out{{"frames", statFrames_},
           {"updateMeanMs", statFrames_ ? statTotalMs_ / statFrames_ : 0.0},
           {"updateMaxMs", statMaxMs_},
           {"objects", scene ? scene->ObjectCount() : 0},
           {"bodies", scene && scene->GetSystem<engine::World>()
                          ? scene->GetSystem<engine::World>()->BodyCount()
                          : 0},
           {"rssMiB", RssMiB()}};
  // Cleared after the answer is built, so each call covers just the frames since the one before.
  statFrames_ = 0;
  statTotalMs_ = statMaxMs_ = 0.0;
  return Ok(out);
}

app::Game::Setup Session::MakeSetup() const {
  app::Game::Setup setup{};
  setup.options.dataDir = config_.dataDir;
  setup.options.width = config_.width;
  setup.options.height = config_.height;
  setup.options.server = config_.server;
  setup.options.serverCa = config_.serverCa;
  setup.programPath = config_.programPath;
  setup.hiddenWindow = true;
  return setup;
}

void Session::Register() {
  handlers_["set"] = [this](const std::string& args) {
    // From launch on, the game has its own store open on the same folder, so values are planted
    // before that.
    if (launched_) return Fail("set works before launch only");
    auto [key, text] = SplitFirst(args);
    // With exceptions turned off, bad or missing JSON comes back as a discarded value. A string
    // needs its quotes: a bare word is refused.
    Json value = Json::parse(text, nullptr, false);
    if (key.empty() || value.is_discarded()) return Fail("set wants KEY JSON");
    std::string error;
    if (!EnsureStore(error)) return Fail(error);
    // The JSON type picks the stored type: 5 is kept as an int, 0.5 as a float and "5" as a
    // string. Booleans, null, lists and objects are refused.
    if (value.is_number_integer())
      engine::prefs::SetInt(key, value.get<int>());
    else if (value.is_number_float())
      engine::prefs::SetFloat(key, value.get<float>());
    else if (value.is_string())
      engine::prefs::SetString(key, value.get<std::string>());
    else
      return Fail("a preference is an int, a float or a string");
    // A whole number written with a point ("5.0") is a float, as the store
    // keeps it.
    if (value.is_number_integer() && text.find('.') != std::string::npos)
      engine::prefs::SetFloat(key, value.get<float>());
    engine::prefs::Save();
    return Ok();
  };
  handlers_["get"] = [this](const std::string& key) {
    std::string error;
    if (!launched_ && !EnsureStore(error)) return Fail(error);
    // The stored type decides which getter to use, and a key of no known type answers null.
    const engine::prefs::Type type = engine::prefs::TypeOf(key);
    if (type == engine::prefs::Type::Int) return Ok({{"value", engine::prefs::GetInt(key)}});
    if (type == engine::prefs::Type::Float) return Ok({{"value", engine::prefs::GetFloat(key)}});
    if (type == engine::prefs::Type::String) return Ok({{"value", engine::prefs::GetString(key)}});
    return Ok({{"value", nullptr}});
  };
  handlers_["launch"] = [this](const std::string&) {
    if (launched_) return Fail("already launched");
    std::string error;
    if (storeOpen_) {
      engine::prefs::Close();  // the game opens its own store on the same folder
      storeOpen_ = false;
    }
    // If this fails, launched_ stays false, so launch can be tried again and a later set opens the
    // store anew.
    if (!game_.Init(MakeSetup(), error)) return Fail(error);
    // Set before the wait for the menu, so when the menu does not come up, commands such as texts
    // and controls still work to show what is on screen.
    launched_ = true;
    // The menu takes taps once its splash is over.
    const int limit = static_cast<int>(kLaunchLimit * config_.fps);
    // Negative means that the menu has not been seen yet; the splash is timed from the first frame
    // on which its scene is current.
    double menuSince = -1.0;
    for (int i = 0; i < limit; ++i) {
      engine::Scene* scene = CurrentScene();
      if (scene && scene->BuildIndex() == scenes::kMainScene) {
        if (menuSince < 0.0) menuSince = engine::Time::unscaledTime;
        if (engine::Time::unscaledTime - menuSince >= kMenuSplash) return Ok();
      } else if (!config_.server.empty()) {
        // A real server answers in real time: the loading screen waits for it as long as it
        // would on a device, not a few frames of a fast loop.
        std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / config_.fps));
      }
      Frames(1);
    }
    return Fail("the menu did not come up");
  };
  handlers_["wait"] = [this](const std::string& args) {
    double seconds = 0.0;
    try {
      seconds = std::stod(args);
    } catch (...) {
      // stod throws both for text that is no number and for one out of range, and either gives the
      // same answer.
      return Fail("wait wants SECONDS");
    }
    // The upper limit is one day, which at 60 fps is already 5,184,000 frames.
    if (seconds < 0.0 || seconds > 24 * 3600.0) return Fail("wait wants 0 to 86400 seconds");
    Seconds(seconds);
    return Ok();
  };
  handlers_["controls"] = [this](const std::string&) { return Controls(); };
  handlers_["texts"] = [this](const std::string&) { return Texts(); };
  handlers_["tap"] = [this](const std::string& action) {
    std::string error;
    return Tap(action, error) ? Ok() : Fail(error);
  };
  handlers_["press"] = [this](const std::string& action) {
    std::string error;
    return Press(action, error) ? Ok() : Fail(error);
  };
  handlers_["release"] = [this](const std::string& action) {
    std::string error;
    return Release(action, error) ? Ok() : Fail(error);
  };
  handlers_["drag"] = [this](const std::string& args) {
    std::istringstream in(args);
    float x0, y0, x1, y1;
    double seconds;
    if (!(in >> x0 >> y0 >> x1 >> y1 >> seconds) || seconds < 0.0 || seconds > 60.0)
      return Fail("drag wants X0 Y0 X1 Y1 SECONDS");
    Drag(x0, y0, x1, y1, seconds);
    return Ok();
  };
  handlers_["type"] = [this](const std::string& text) {
    // Text arrives as the system's text events do, a few bytes at a time.
    for (size_t i = 0; i < text.size();) {
      Event e;
      e.type = Event::Type::Text;
      size_t n = 1;
      // The first byte of a UTF-8 character tells its length, so each event carries one whole
      // character: an e with an acute accent is C3 A9 and goes out as two bytes.
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c >= 0xf0)
        n = 4;
      else if (c >= 0xe0)
        n = 3;
      else if (c >= 0xc0)
        n = 2;
      // Text cut off inside a character must not be read past its end.
      n = std::min(n, text.size() - i);
      text.copy(e.text, n, i);
      engine::input::Queue::Get().Push(e);
      i += n;
    }
    // The events are all queued first and then share this one frame.
    Frames(1);
    return Ok();
  };
  handlers_["shown"] = [this](const std::string& name) {
    engine::Scene* scene = CurrentScene();
    // "Trial1/lockSlot": the first object of the first name, then the path below it.
    const size_t slash = name.find('/');
    engine::Object* o = scene ? scene->Root().FindDeep(name.substr(0, slash)) : nullptr;
    if (o && slash != std::string::npos) o = o->Find(name.substr(slash + 1));
    // An object that does not exist answers false here, whereas look reports it as an error.
    return Ok({{"shown", o && o->ActiveInHierarchy()}});
  };
  // What a drawn object wears: "look Car0/Driver/Head" answers its picture and the stylesheet
  // that recolours it, the first part of the path found anywhere, the rest below it.
  handlers_["look"] = [this](const std::string& path) {
    engine::Scene* scene = CurrentScene();
    const size_t slash = path.find('/');
    engine::Object* o = scene ? scene->Root().FindDeep(path.substr(0, slash)) : nullptr;
    if (o && slash != std::string::npos) o = o->Find(path.substr(slash + 1));
    if (!o) return Fail("no object " + path);
    // A sprite renderer is tried before a UI image, so an object with both answers for its sprite.
    // For an image, shown also needs the component itself to be enabled.
    if (auto* sprite = o->Get<engine::SpriteRenderer>())
      return Ok({{"shown", o->ActiveInHierarchy()},
                 {"picture", sprite->Sprite()},
                 {"style", sprite->Stylesheet()}});
    if (auto* image = o->Get<engine::ui::Image>())
      return Ok({{"shown", o->ActiveInHierarchy() && image->Enabled()},
                 {"picture", image->Sprite()},
                 {"style", image->Stylesheet()}});
    return Fail(path + " draws no picture");
  };
  handlers_["monkey"] = [this](const std::string& args) {
    int count = 0;
    try {
      count = std::stoi(args);
    } catch (...) {
      return Fail("monkey wants N");
    }
    // A negative count becomes 0, which takes no random action but still releases any held
    // controls.
    Monkey(std::max(0, count));
    return Ok();
  };
  handlers_["focus"] = [this](const std::string& args) {
    if (args != "on" && args != "off") return Fail("focus wants on or off");
    Event e;
    e.type = Event::Type::Focus;
    e.focused = args == "on";
    engine::input::Queue::Get().Push(e);
    Frames(1);
    return Ok();
  };
  handlers_["net"] = [](const std::string& args) {
    if (args != "on" && args != "off") return Fail("net wants on or off");
    const bool on = args == "on";
    // Replaces the hook set by the constructor, which reports a connection. No frame is run, so
    // the game notices when it next asks.
    engine::Device::Get().reachable = [on] { return on; };
    return Ok();
  };
  handlers_["run"] = [this](const std::string&) { return RunState(); };
  handlers_["drive"] = [this](const std::string& args) {
    // With no argument the target is too far to reach, so the drive ends by the result screen, by
    // getting stuck or at its time limit.
    double x = 1e12;
    if (!args.empty()) {
      try {
        x = std::stod(args);
      } catch (...) {
        return Fail("drive wants an x in metres, or nothing");
      }
    }
    return Drive(x);
  };
  handlers_["until"] = [this](const std::string& args) {
    std::istringstream in(args);
    std::string what;
    double seconds = 30.0;
    in >> what;
    // After "air" alone the stream is at its end and the 30 s default stands; "air 5" has more to
    // read. A second word that is no number sets the fail bit and is refused below.
    if (!in.eof()) in >> seconds;
    if ((what != "air" && what != "ground") || in.fail() || seconds <= 0.0)
      return Fail("until wants air or ground, and at most SECONDS");
    return Until(what == "air", seconds);
  };
  handlers_["carry"] = [this](const std::string& args) {
    double x = 0.0;
    try {
      x = std::stod(args);
    } catch (...) {
      return Fail("carry wants X");
    }
    return Carry(x);
  };
  handlers_["ads"] = [](const std::string& mode) {
    if (!HouseAd::SetFill(mode)) return Fail("ads wants fill, empty or fail");
    return Ok();
  };
  handlers_["events"] = [this](const std::string&) {
    // The answer copies both lists before they are cleared, so each call reports what has happened
    // since the last one.
    Json out =
        Ok({{"analytics", engine::analytics::Take()}, {"links", links_}, {"sounds", sounds_}});
    links_.clear();
    sounds_.clear();
    return out;
  };
  handlers_["stats"] = [this](const std::string&) { return Stats(); };
  handlers_["shot"] = [this](const std::string& file) {
    if (file.empty()) return Fail("shot wants FILE");
    // Draws the state left by the last frame without advancing the game. The picture is read
    // before Present, since a window's back buffer need not survive being shown, and Present
    // follows even if saving failed.
    game_.Render();
    std::string error;
    const bool saved = game_.Window().Screenshot(file, error);
    game_.Window().Present();
    if (!saved) return Fail(error);
    return Ok({{"drawCalls", game_.Window().DrawCalls()}});
  };
}

}  // namespace playtest
