#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/scene/Scene.h"

namespace engine {

/// Work outside any scene that must happen once a frame: HTTP transfers advance, the saves of
/// the frame are handed to the writer.
class FrameService {
 public:
  virtual ~FrameService() = default;
  virtual void BeforeFrame() {}
  virtual void AfterFrame() {}
};

/// The loop: owns the current scene and runs its frame in the fixed order of the contract.
/// One frame is `Frame(realSeconds)`; drawing is separate and reads what the frame left.
class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  static Engine& Get();
  static void Reset();  ///< forget the scenes and services (tests, and the end of the app)

  void RegisterScene(int buildIndex, SceneBuilder builder);
  /// Switches to that scene at the end of the frame; nothing of the old one survives it.
  void LoadScene(int buildIndex);
  /// Builds the first scene at once.
  void Start(int buildIndex);

  Scene* CurrentScene() { return scene_.get(); }
  void AddService(FrameService& service) { services_.push_back(&service); }
  void RemoveService(FrameService& service);

  /// Runs one frame of `realSeconds` wall time: input, starts, bounded physics catch-up,
  /// `OnFrame`, routines and named calls, `OnLateFrame`, systems, destruction, scene switch.
  void Frame(double realSeconds);
  /// The app gained or lost focus.
  void Focus(bool focused);
  bool QuitRequested() const { return quit_; }
  void Quit() { quit_ = true; }

 private:
  void SwitchScene(int buildIndex);

  std::map<int, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  int pendingScene_ = -1;
  double accumulator_ = 0.0;
  bool quit_ = false;
  std::vector<FrameService*> services_;
};

}  // namespace engine
