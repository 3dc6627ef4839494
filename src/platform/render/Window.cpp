/*
 * Wraps one SDL window and its renderer, and turns SDL events into entries of the game's input
 * queue. A successful Open publishes the renderer to the drawing back end and the window to
 * Current; Close withdraws both, and the destructor calls it. Between the two, a frame is
 * PumpEvents, then drawing by other code, then optionally a read-back through Screenshot or
 * ReadPixels, then Present. Two units of length meet here: SDL gives mouse positions in window
 * points, while everything passed on is in drawable pixels.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/input/Events.h"
#include "platform/render/Backend.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Time.h"
#include "platform/services/Log.h"

namespace engine {
namespace {

// Set by a successful Open. Close clears it only while it still points at the closing window, so
// closing one Window does not hide another that was opened later.
Window* current = nullptr;

// The class keeps its handles as void pointers, which leaves SDL's types out of the header; these
// casts bring them back.
SDL_Window* Win(void* p) { return static_cast<SDL_Window*>(p); }
SDL_Renderer* Ren(void* p) { return static_cast<SDL_Renderer*>(p); }

// Maps by the key's symbol, not its place on the keyboard, so the letters follow the user's
// layout. None marks a key the game has no use for, and PumpEvents drops it.
input::Key KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_RIGHT: return input::Key::Right;
    case SDLK_LEFT: return input::Key::Left;
    case SDLK_UP: return input::Key::Up;
    case SDLK_DOWN: return input::Key::Down;
    case SDLK_d: return input::Key::D;
    case SDLK_a: return input::Key::A;
    case SDLK_w: return input::Key::W;
    case SDLK_s: return input::Key::S;
    case SDLK_SPACE: return input::Key::Space;
    case SDLK_ESCAPE: return input::Key::Escape;
    case SDLK_AC_BACK: return input::Key::Escape;  // a phone's back button
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return input::Key::Enter;
    case SDLK_BACKSPACE: return input::Key::Backspace;
    case SDLK_TAB: return input::Key::Tab;
    default: return input::Key::None;
  }
}

// Leaves Time::refreshRate as it was when the display cannot be found or reports 0, which is SDL's
// value for an unknown rate.
void ReadRefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    Time::refreshRate = mode.refresh_rate;
}

}  // namespace

Window* Window::Current() { return current; }

Window::~Window() { Close(); }

bool Window::Open(const Options& options, std::string& error) {
  // Opening an open window succeeds and ignores the new options.
  if (window_) return true;
  // One finger is one finger: no mouse made up from touches, no touches from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The driver hint is read when the renderer is created, so it has to be set before that.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  // SDL turns batching off by default when a driver is named by hint, so it is asked for
  // explicitly.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // SDL counts these calls, so each later failure path and Close give back exactly one.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  // With high DPI allowed the drawable may have more pixels than the window has points, hence the
  // scaling in PumpEvents.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  SDL_Window* w = SDL_CreateWindow("Tumbleroad", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
  if (!w) {
    // The message is copied before the cleanup, since further SDL calls may replace it.
    error = std::string("no window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, rflags);
  if (!r) {
    error = std::string("no renderer: ") + SDL_GetError();
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) == 0) log::Info("window: drawing with {}", info.name);
  if (SDL_SetRenderDrawBlendMode(r, detail::PremultipliedBlend()) != 0)
    log::Warn("window: this renderer cannot blend premultiplied colour: {}", SDL_GetError());
  // The members are set only after every step that can fail the call, so a failed Open leaves the
  // window closed and can be tried again.
  window_ = w;
  renderer_ = r;
  current = this;
  detail::SetActiveRenderer(r);
  ReadRefreshRate(w);
  // Has to follow the assignment of renderer_, because DrawableSize reads it and gives 0 by 0
  // without it.
  Renderer::SetScreenSize(glm::vec2(DrawableSize()));
  return true;
}

void Window::Close() {
  if (!window_) return;
  // SDL frees a renderer's textures along with it, so the back end must let go of its own before
  // the renderer is destroyed.
  detail::DropTextures();
  detail::SetActiveRenderer(nullptr);
  SDL_DestroyRenderer(Ren(renderer_));
  SDL_DestroyWindow(Win(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  window_ = renderer_ = nullptr;
  if (current == this) current = nullptr;
}

// On a display with two pixels to a point, a 1280 by 720 window gives 2560 by 1440. A closed
// window gives 0 by 0.
glm::ivec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(Ren(renderer_), &w, &h);
  return {w, h};
}

void Window::SetVsync(bool on) {
  if (renderer_ && SDL_RenderSetVSync(Ren(renderer_), on ? 1 : 0) != 0)
    log::Warn("window: cannot switch vsync: {}", SDL_GetError());
}

void Window::SetTextInput(bool on) {
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

// Drains everything SDL has waiting. With a window 1280 points wide and a drawable of 2560 pixels,
// sx is 2 and a click at x 100 is queued at 200.
void Window::PumpEvents() {
  if (!window_) return;
  auto& queue = input::Queue::Get();
  glm::ivec2 drawable = DrawableSize();
  int ww = 1, wh = 1;
  SDL_GetWindowSize(Win(window_), &ww, &wh);
  // Mouse positions come in window points; the game works in drawable pixels.
  float sx = ww > 0 ? float(drawable.x) / ww : 1.0f;
  float sy = wh > 0 ? float(drawable.y) / wh : 1.0f;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    input::Event out;
    switch (e.type) {
      case SDL_QUIT:
        out.type = input::Event::Type::Quit;
        queue.Push(out);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes from touches are skipped, or one tap would arrive both as
        // finger 0 and under its own id.
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? input::Event::Type::FingerDown
                                                 : input::Event::Type::FingerUp;
        out.finger = 0;
        out.x = e.button.x * sx;
        out.y = e.button.y * sy;
        queue.Push(out);
        break;
      case SDL_MOUSEMOTION:
        // Moving the mouse without the left button held is no finger movement, so hovering queues
        // nothing.
        if (!(e.motion.state & SDL_BUTTON_LMASK) || e.motion.which == SDL_TOUCH_MOUSEID) break;
        out.type = input::Event::Type::FingerMove;
        out.finger = 0;
        out.x = e.motion.x * sx;
        out.y = e.motion.y * sy;
        queue.Push(out);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        out.type = e.type == SDL_FINGERDOWN ? input::Event::Type::FingerDown
                   : e.type == SDL_FINGERUP ? input::Event::Type::FingerUp
                                            : input::Event::Type::FingerMove;
        out.finger = e.tfinger.fingerId + 1;  // 0 is the mouse
        // SDL gives touch positions as 0-1 across the window, so they are scaled by the drawable
        // size and not by sx and sy: 0.5 across 2560 pixels is 1280.
        out.x = e.tfinger.x * drawable.x;
        out.y = e.tfinger.y * drawable.y;
        queue.Push(out);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        out.key = KeyOf(e.key.keysym.sym);
        if (out.key == input::Key::None) break;
        out.type = e.type == SDL_KEYDOWN ? input::Event::Type::KeyDown : input::Event::Type::KeyUp;
        out.repeat = e.key.repeat != 0;
        queue.Push(out);
        break;
      case SDL_TEXTINPUT:
        out.type = input::Event::Type::Text;
        std::memcpy(out.text, e.text.text,
                    std::min(std::strlen(e.text.text), sizeof(out.text) - 1));
        queue.Push(out);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        out.type = input::Event::Type::Focus;
        out.focused = false;
        queue.Push(out);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        out.type = input::Event::Type::Focus;
        out.focused = true;
        queue.Push(out);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
            e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          out.type = input::Event::Type::Focus;
          out.focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          queue.Push(out);
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // The size and both factors are renewed at once, so mouse and touch events later in the
          // same batch already use the new scale.
          drawable = DrawableSize();
          SDL_GetWindowSize(Win(window_), &ww, &wh);
          sx = ww > 0 ? float(drawable.x) / ww : 1.0f;
          sy = wh > 0 ? float(drawable.y) / wh : 1.0f;
          Renderer::SetScreenSize(glm::vec2(drawable));
          ReadRefreshRate(Win(window_));
          out.type = input::Event::Type::Resize;
          out.x = float(drawable.x);
          out.y = float(drawable.y);
          queue.Push(out);
        }
        break;
      default: break;
    }
  }
}

void Window::Present() {
  if (!renderer_) return;
  SDL_RenderPresent(Ren(renderer_));
  // The finished frame's count is kept for DrawCalls, and counting starts again from 0 for the
  // next frame.
  lastDrawCalls_ = drawCalls_;
  drawCalls_ = 0;
}

bool Window::ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) const {
  if (!renderer_) return false;
  size = DrawableSize();
  // Rows are packed without padding, 4 bytes a pixel: 1280 by 720 takes 3,686,400 bytes. The
  // caller's size and buffer have already changed if the read below fails.
  rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
  if (SDL_RenderReadPixels(Ren(renderer_), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                           size.x * 4) != 0)
    return false;
  // The frame is opaque whatever the framebuffer keeps in its alpha.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

bool Window::Screenshot(const std::string& path, std::string& error) {
  if (!renderer_) {
    error = "no window to take a picture of";
    return false;
  }
  glm::ivec2 size = DrawableSize();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y);
  cairo_surface_flush(surface);
  // ARGB8888 words are what a Cairo surface holds.
  unsigned char* data = cairo_image_surface_get_data(surface);
  // Cairo chooses the row length, so the read-back and the loop below both step by it instead of
  // assuming 4 bytes times the width.
  int stride = cairo_image_surface_get_stride(surface);
  if (SDL_RenderReadPixels(Ren(renderer_), nullptr, SDL_PIXELFORMAT_ARGB8888, data, stride) != 0) {
    error = std::string("cannot read the frame back: ") + SDL_GetError();
    cairo_surface_destroy(surface);
    return false;
  }
  // The frame is opaque whatever the framebuffer keeps in its alpha.
  for (int y = 0; y < size.y; ++y) {
    // Cairo's format is premultiplied; at full alpha that equals straight colour, so only the
    // alpha bits need setting.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < size.x; ++x) row[x] |= 0xff000000u;
  }
  // Cairo must be told that its pixels were changed from outside before it uses the surface again.
  cairo_surface_mark_dirty(surface);
  cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = path + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace engine
