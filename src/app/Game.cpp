/*
 * Brings the game's services up in the order they depend on each other, runs frames and takes
 * everything down again. Init prepares the folders, profile, server, texts and clips before it
 * opens the window and starts the loading scene. Frame then advances the engine, while Draw
 * renders the current scene and presents it. Shutdown undoes Init, ending the scenes first and
 * detaching the local server from HTTP before destroying it. The running_ flag tells it whether
 * the engine was started.
 */
#include "app/Game.h"

#include <sys/stat.h>

#include <filesystem>

#include "Scenes/Registry.h"
#include "Scenes/SceneIndex.h"
#include "Scripts/Progress/LeaderBoard.h"
#include "platform/animation/Clip.h"
#include "platform/audio/Device.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/services/Assets.h"
#include "platform/services/Device.h"
#include "platform/services/Http.h"
#include "platform/services/Locale.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/ClipProperties.h"
#include "server/Core.h"

namespace app {

// The window object exists from here on, though unopened, so Shutdown can ask it whether it is
// open even when Init stopped early.
Game::Game() : window_(std::make_unique<engine::Window>()) {}

Game::~Game() { Shutdown(); }

bool Game::Init(const Setup& setup, std::string& error) {
  namespace fs = std::filesystem;
  // The root comes first because the texts and the clips below are found through it.
  engine::Assets::SetRoot(engine::Assets::Locate(setup.programPath));
  if (!fs::is_directory(engine::Assets::Path("text"))) {
    error = "the game's data folder (assets) was not found beside " + setup.programPath;
    return false;
  }

  std::error_code ec;
  // A folder that already exists is fine: the directory test below decides, and `ec` just supplies
  // the reason for the message.
  fs::create_directories(setup.options.dataDir, ec);
  if (!fs::is_directory(setup.options.dataDir)) {
    error = "cannot make the data folder " + setup.options.dataDir + ": " + ec.message();
    return false;
  }
  ::chmod(setup.options.dataDir.c_str(), 0700);  // a profile is the player's alone
  if (!engine::prefs::Open(setup.options.dataDir + "/profile.db", error)) return false;

  engine::analytics::Open(setup.options.dataDir + "/analytics.log");
  ConnectServer(setup.options);
  if (!engine::Locales::Load(engine::Assets::Path("text"), error)) return false;
  // Must come before the clips are loaded, since a track that names an unregistered property fails
  // its file and with it Init.
  engine::ui::RegisterClipProperties();
  if (!engine::ClipLibrary::LoadFolder("clips", error)) return false;

  engine::Window::Options wo;
  wo.width = setup.options.width;
  wo.height = setup.options.height;
  wo.fullscreen = setup.options.fullscreen;
  wo.hidden = setup.hiddenWindow;
  wo.vsync = !setup.hiddenWindow;
  if (!window_->Open(wo, error)) return false;

  if (!setup.silent) engine::audio::Device::Open();

  // Set before the engine starts, so that from here on Shutdown takes its full path.
  running_ = true;
  scenes::RegisterAll();
  engine::Engine::Get().Start(scenes::kLoadingScene);
  return true;
}

void Game::ConnectServer(const Options& options) {
  engine::Http::SetCertificateAuthority(options.serverCa);
  if (!options.server.empty()) {
    LeaderBoard::serverRoot = options.server;
    return;
  }
  // Set before the tables are opened, so requests keep the local address even if opening them
  // fails.
  LeaderBoard::serverRoot = "local:/";
  const std::string path = options.dataDir + "/server.db";
  try {
    localServer_ = std::make_unique<server::Core>(path);
  } catch (const std::exception& e) {
    // Without its tables the game still plays; the online parts log their failures.
    engine::log::Warn("the game server's tables {} cannot be used: {}", path, e.what());
    return;
  }
  // The handler below keeps this bare pointer, so it must be removed before localServer_ is reset;
  // Shutdown does so on both of its paths.
  server::Core* core = localServer_.get();
  // The game's own server tells the time of the device it runs on.
  core->unixSeconds = [] {
    const auto& clock = engine::Device::Get().unixSeconds;
    // With no clock set on the device, the server reads the time as 0.
    return clock ? clock() : int64_t{0};
  };
  engine::Http::SetLocalHandler(
      [core](const std::string& method, const std::string& script, const engine::HttpForm& form) {
        const server::Reply reply = core->Handle(method, script, form);
        engine::HttpResponse r;
        r.status = reply.status;
        r.body = reply.body;
        return r;
      });
}

void Game::Frame(double realSeconds) {
  window_->PumpEvents();
  engine::Engine::Get().Frame(realSeconds);
}

void Game::Render() {
  // Between scenes there may be none to draw; Draw presents the window all the same.
  if (engine::Scene* scene = engine::Engine::Get().CurrentScene()) engine::Renderer::Render(*scene);
}

void Game::Draw() {
  Render();
  window_->Present();
}

bool Game::QuitRequested() const { return engine::Engine::Get().QuitRequested(); }

void Game::Shutdown() {
  // Init failed before the window opened, or the destructor runs after an earlier Shutdown: the
  // engine and sound need no closing, but the server and profile may.
  if (!running_ && !window_->IsOpen()) {
    engine::Http::SetLocalHandler(nullptr);
    localServer_.reset();
    engine::prefs::Close();
    return;
  }
  running_ = false;
  engine::Engine::Reset();   // scenes end while the window and sound are still there
  engine::Http::Shutdown();  // a request in flight never holds up quitting
  engine::Http::SetLocalHandler(nullptr);
  localServer_.reset();
  engine::prefs::Close();
  engine::audio::Device::Close();
  window_->Close();
}

}  // namespace app
