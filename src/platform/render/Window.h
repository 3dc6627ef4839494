#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

/// The game's one window, with a hardware-accelerated renderer that draws at the screen's real
/// pixel size. Touches and keys it receives are put into the input queue.
class Window {
 public:
  struct Options {
    int width = 1280;  ///< window size in screen points
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  ///< for tests and tools that only take screenshots
  };

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// The open window, or null.
  static Window* Current();

  /// False with a one-line `error` ("no display: ...") when no window can be made.
  bool Open(const Options& options, std::string& error);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }

  /// Moves the system's events into the input queue: the mouse is finger 0, coordinates are
  /// drawable pixels. A quit request also reaches the queue.
  void PumpEvents();
  /// Shows what was drawn and counts the frame's draw calls.
  void Present();
  glm::ivec2 DrawableSize() const;
  void SetVsync(bool on);
  /// Lets the keyboard type text (a text field has focus) or not.
  void SetTextInput(bool on);

  /// Writes the frame drawn so far as a PNG: take it after drawing and before `Present`, since
  /// what the back buffer holds after a present is up to the driver. False with `error`.
  bool Screenshot(const std::string& path, std::string& error);
  /// The frame drawn so far as straight RGBA bytes, rows top to bottom. False when it cannot.
  bool ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) const;
  /// Draw calls of the last presented frame.
  int DrawCalls() const { return lastDrawCalls_; }
  /// Adds to the draw calls of the frame being drawn (the renderer does this).
  void CountDrawCalls(int calls) { drawCalls_ += calls; }

  /// The underlying handles, for the drawing code's own use.
  void* NativeRenderer() const { return renderer_; }

 private:
  void* window_ = nullptr;
  void* renderer_ = nullptr;
  int drawCalls_ = 0;
  int lastDrawCalls_ = 0;
};

}  // namespace engine
