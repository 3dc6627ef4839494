/*
 * Holds the single engine and advances it one frame at a time. Frame updates the clock, takes in
 * the queued input, runs the scene around a fixed-step physics accumulator, and switches scenes
 * last, so a scene is not replaced while its own frame is running.
 */
#include "platform/scene/Engine.h"

#include <algorithm>

#include "platform/input/Events.h"
#include "platform/services/Log.h"

namespace engine {
namespace {
std::unique_ptr<Engine>& Instance() {
  static std::unique_ptr<Engine> instance;
  return instance;
}
}  // namespace

Engine& Engine::Get() {
  auto& e = Instance();
  if (!e) e = std::make_unique<Engine>();
  return *e;
}

void Engine::Reset() {
  Instance().reset();
  Time::Reset();
}

void Engine::RegisterScene(int buildIndex, SceneBuilder builder) {
  builders_[buildIndex] = std::move(builder);
}

void Engine::LoadScene(int buildIndex) { pendingScene_ = buildIndex; }

void Engine::Start(int buildIndex) { SwitchScene(buildIndex); }

void Engine::RemoveService(FrameService& service) { std::erase(services_, &service); }

void Engine::SwitchScene(int buildIndex) {
  auto it = builders_.find(buildIndex);
  if (it == builders_.end()) {
    log::Error("no scene with build index {}", buildIndex);
    return;
  }
  // The old scene is destroyed before the new one is made. An unknown index has returned by now
  // and leaves the current scene running.
  scene_.reset();
  scene_ = std::make_unique<Scene>(buildIndex);
  accumulator_ = 0.0;
  it->second(*scene_);
}

void Engine::Frame(double realSeconds) {
  // A long stall counts as a quarter of a second at most, and a negative time as 0.
  realSeconds = std::clamp(realSeconds, 0.0, 0.25);
  Time::frameCount++;
  Time::unscaledDelta = static_cast<float>(realSeconds);
  Time::unscaledTime += realSeconds;
  Time::delta = static_cast<float>(realSeconds * Time::timeScale);
  Time::time += Time::delta;

  for (FrameService* s : services_) s->BeforeFrame();
  // What the window or a test pushed becomes this frame's input; the loop answers the events
  // that concern the whole app, the scene's systems the rest.
  input::Queue::Get().BeginFrame();
  for (const input::Event& e : input::Queue::Get().Frame()) {
    if (e.type == input::Event::Type::Quit) quit_ = true;
    if (e.type == input::Event::Type::Focus) Focus(e.focused);
  }
  if (Scene* scene = scene_.get()) {
    scene->BeforeFrame();
    scene->RunStarts();
    accumulator_ += Time::delta;
    int steps = 0;
    while (accumulator_ >= Time::kFixedDelta && steps < Time::kMaxCatchUpSteps) {
      scene->RunPhysicsStep(Time::kFixedDelta);
      Time::fixedTime += Time::kFixedDelta;
      accumulator_ -= Time::kFixedDelta;
      ++steps;
    }
    // Past the bound the world slows down rather than spiralling.
    if (steps == Time::kMaxCatchUpSteps) accumulator_ = 0.0;
    // The unspent share of a step, for drawing between two steps. If kFixedDelta were 0.02, a
    // frame of 0.05 would run two steps, leave 0.01 and give 0.5.
    Time::interpolation = static_cast<float>(accumulator_ / Time::kFixedDelta);
    scene->AfterPhysics();
    // A second round, so components that physics callbacks added get OnStart before their first
    // OnFrame.
    scene->RunStarts();
    scene->RunFrame();
    scene->RunRoutines();
    scene->RunLateFrame();
    scene->EndFrame();
  }
  for (FrameService* s : services_) s->AfterFrame();
  if (pendingScene_ >= 0) {
    const int next = pendingScene_;
    // Cleared before the switch, so a LoadScene call made by the builder is kept for the next
    // frame.
    pendingScene_ = -1;
    SwitchScene(next);
  }
}

void Engine::Focus(bool focused) {
  if (scene_) scene_->BroadcastFocus(focused);
}

}  // namespace engine
