#pragma once

#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Routine.h"

namespace engine {

/// What came back from a request. A transport failure (no connection, a refused address, a
/// timeout, a reply too large) is a network error; a status of 400 or more is an HTTP error.
struct HttpResponse {
  bool networkError = false;
  long status = 0;
  std::string body;
  std::string error;  ///< why it failed, for the log
  bool Ok() const { return !networkError && status >= 200 && status < 300; }
};

using HttpForm = std::vector<std::pair<std::string, std::string>>;

/// Answers requests to `local:` URLs inside the game: the method ("GET" or "POST"), the path
/// without its query, and the form fields (for a GET, the decoded query fields).
using HttpLocalHandler = std::function<HttpResponse(const std::string& method,
                                                    const std::string& path, const HttpForm& form)>;

/// Offered every request first, whatever its URL; a reply it gives is delivered on the next
/// frame and nothing goes out. Tests script servers with it.
using HttpScript = std::function<std::optional<HttpResponse>(
    const std::string& method, const std::string& url, const HttpForm& form)>;

/// One request in flight. Await it from a routine, or poll `Done` (tests):
///
///     HttpResponse r = co_await Http::Post(url, {{"id", id}});
class HttpCall {
 public:
  struct State;
  explicit HttpCall(std::shared_ptr<State> state) : state_(std::move(state)) {}

  /// True once the reply (or the failure) is in. Never waits.
  bool Done() const;
  /// The reply; valid once `Done`.
  const HttpResponse& Result() const;

  bool await_ready() const { return Done(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().ready = [state = state_] { return HttpCall(state).Done(); };
    h.promise().frame = Time::frameCount;
  }
  HttpResponse await_resume() const { return Result(); }

 private:
  std::shared_ptr<State> state_;
};

/// The game's HTTP client. Transfers run on a thread of their own, so no frame waits on the
/// network. Certificates are verified; plain http:// is allowed for this machine alone.
class Http {
 public:
  static constexpr size_t kMaxReplyBytes = 1 << 20;
  static constexpr long kConnectTimeoutMs = 10'000;
  static constexpr long kTotalTimeoutMs = 30'000;

  /// Posts the fields as application/x-www-form-urlencoded, in the order given.
  static HttpCall Post(std::string url, HttpForm form);
  static HttpCall Get(std::string url);

  /// The in-game server behind `local:/path` URLs, answered on the next frame with no socket.
  static void SetLocalHandler(HttpLocalHandler handler);
  static void SetScript(HttpScript script);
  /// Trusts only the authorities in this PEM file from now on; empty: the system's own.
  static void SetCertificateAuthority(std::string pemFile);

  /// Aborts every transfer in flight at once (they end as network errors) and stops the thread.
  static void Shutdown();

  /// The form as a request body: `a=1&b=x%20y`, fields in the order given.
  static std::string EncodeForm(const HttpForm& form);
  /// True for http:// and https:// URLs whose host is this machine.
  static bool IsLoopback(const std::string& url);
};

}  // namespace engine
