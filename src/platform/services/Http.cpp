/*
 * Runs web requests on one worker thread around a curl multi handle, and answers scripted or
 * `local:` requests without it. A request is offered to the script first, then to the local
 * handler if its URL is local; otherwise its address is checked and its shared state is queued for
 * the worker. The worker drives the transfer, gathers the body in that state and publishes the
 * outcome through an atomic flag that the caller polls. One mutex guards the queue, the stop flag,
 * the handlers and the certificate setting. A refused address or a failed transfer ends as a
 * finished response with `networkError` set.
 */
#include "platform/services/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/scene/Time.h"
#include "platform/services/Log.h"

namespace engine {

// Shared by the caller's handle and, during a transfer, the worker. Until `done` is set the
// response belongs to whoever will finish the request, so the caller must not read it earlier.
struct HttpCall::State {
  std::string method;
  std::string url;
  HttpForm form;
  std::string body;  ///< the encoded form of a POST
  HttpResponse response;
  std::atomic<bool> done{false};
  // An answer made inside the game is handed over in a later frame, as a real reply would be.
  std::optional<HttpResponse> inGameAnswer;
  std::function<HttpResponse()> inGameHandler;
  int64_t frame = 0;
  // The transfer's side, touched by the worker alone.
  CURL* easy = nullptr;
  std::string caFile;
  bool tooLarge = false;
  char curlError[CURL_ERROR_SIZE] = {};
};

namespace {

using State = HttpCall::State;

constexpr std::string_view kLocalScheme = "local:";

struct Client {
  std::mutex mutex;
  std::vector<std::shared_ptr<State>> incoming;  ///< made, not yet given to curl
  bool stop = false;
  CURLM* multi = nullptr;
  std::thread worker;
  HttpLocalHandler localHandler;
  HttpScript script;
  std::string caFile;  ///< touched under the mutex, copied into each request

  // A game that ends without `Shutdown` still stops its transfers rather than aborting.
  ~Client() {
    if (!worker.joinable()) return;
    {
      std::lock_guard lock(mutex);
      stop = true;
      curl_multi_wakeup(multi);
    }
    // Joined after the lock is released, because the worker takes the same mutex on each round.
    // The multi handle goes last, once nobody uses it.
    worker.join();
    curl_multi_cleanup(multi);
  }
};

Client& C() {
  static Client client;
  return client;
}

void Finish(State& s, HttpResponse response) {
  s.response = std::move(response);
  // The release store pairs with the acquire load in `Done`: a thread that sees true also sees the
  // whole response written above.
  s.done.store(true, std::memory_order_release);
}

HttpResponse NetworkError(std::string why) {
  HttpResponse r;
  r.networkError = true;
  r.error = std::move(why);
  return r;
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto& s = *static_cast<State*>(user);
  const size_t bytes = size * count;
  // The limit is tested before appending, so the body never exceeds 1,048,576 bytes even when the
  // server announces no length. The flag lets `Completed` tell this case from other write errors.
  if (s.response.body.size() + bytes > Http::kMaxReplyBytes) {
    s.tooLarge = true;
    return 0;  // ends the transfer as a write error
  }
  s.response.body.append(data, bytes);
  return bytes;
}

CURL* MakeEasy(State& s) {
  CURL* easy = curl_easy_init();
  if (!easy) return nullptr;
  curl_easy_setopt(easy, CURLOPT_URL, s.url.c_str());
  // The handle carries a bare pointer to its request, which stays valid because the worker holds a
  // shared pointer until the handle is gone.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &s);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, s.curlError);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &s);
  // Keeps curl from using signals for timeouts, which would be unsafe in a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!s.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, s.caFile.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Http::kConnectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Http::kTotalTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(Http::kMaxReplyBytes));
  if (s.method == "POST") {
    // The size must be set before the copy is made: curl then copies that many bytes instead of
    // stopping at the first zero byte.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, s.body.c_str());
  }
  return easy;
}

void Completed(CURLM* multi, CURL* easy, CURLcode code) {
  State* s = nullptr;
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_PRIVATE, &s);
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  // The handle must leave the multi handle before it is freed. The cleared pointer then marks the
  // request as finished for the sweep in `WorkerLoop`.
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);
  s->easy = nullptr;
  HttpResponse r = std::move(s->response);
  // Size comes first, since an oversized body also arrives here as a failed code and would
  // otherwise be reported as a plain write error.
  if (s->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r = NetworkError("the reply is larger than " + std::to_string(Http::kMaxReplyBytes) + " bytes");
  } else if (code != CURLE_OK) {
    // The detailed message may be empty, in which case curl's general text for the code is used.
    r = NetworkError(s->curlError[0] ? s->curlError : curl_easy_strerror(code));
  } else {
    // An HTTP status such as 404 is still a completed transfer, so it keeps its body and is no
    // network error.
    r.status = status;
  }
  Finish(*s, std::move(r));
}

// Each round takes in new requests, advances the transfers, finishes those that ended and then
// sleeps until there is socket activity, a wakeup or a timeout. On stop, whatever still runs is
// finished as an error, so no poller is left waiting on it.
void WorkerLoop() {
  Client& c = C();
  // What the worker holds keeps every request alive until it is finished.
  std::vector<std::shared_ptr<State>> running;
  for (;;) {
    {
      std::lock_guard lock(c.mutex);
      if (c.stop) break;
      for (auto& s : c.incoming) {
        s->easy = MakeEasy(*s);
        if (!s->easy) {
          Finish(*s, NetworkError("could not start a transfer"));
          continue;
        }
        curl_multi_add_handle(c.multi, s->easy);
        running.push_back(std::move(s));
      }
      c.incoming.clear();
    }
    int active = 0;
    curl_multi_perform(c.multi, &active);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(c.multi, &left)) {
      if (msg->msg == CURLMSG_DONE) {
        // Handle and code are passed by value because removing the handle invalidates `msg`.
        Completed(c.multi, msg->easy_handle, msg->data.result);
      }
    }
    std::erase_if(running, [](const std::shared_ptr<State>& s) { return s->easy == nullptr; });
    constexpr int kIdlePollMs = 1000;  // a new request wakes the worker at once
    // A wakeup sent before this call is not lost; it makes the poll return at once.
    curl_multi_poll(c.multi, nullptr, 0, kIdlePollMs, nullptr);
  }
  for (auto& s : running) {
    curl_multi_remove_handle(c.multi, s->easy);
    curl_easy_cleanup(s->easy);
    s->easy = nullptr;
    Finish(*s, NetworkError("the game is quitting"));
  }
}

// The caller must hold the client's mutex. A joined thread is no longer joinable, so a request
// made after `Shutdown` starts a fresh worker.
void StartWorkerLocked(Client& c) {
  if (c.worker.joinable()) return;
  static std::once_flag globalInit;
  std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  c.multi = curl_multi_init();
  c.stop = false;
  c.worker = std::thread(WorkerLoop);
}

std::string Unescape(std::string text) {
  // Plus signs turn into spaces before the percent codes are decoded, so an escaped plus survives:
  // `a+b%2Bc` gives `a b+c`.
  std::replace(text.begin(), text.end(), '+', ' ');
  int length = 0;
  char* raw = curl_easy_unescape(nullptr, text.c_str(), static_cast<int>(text.size()), &length);
  if (!raw) return text;
  std::string out(raw, static_cast<size_t>(length));
  curl_free(raw);
  return out;
}

/// `local:/path?a=1` becomes the path and, for a GET, the query's fields.
std::pair<std::string, HttpForm> LocalTarget(const std::string& url) {
  std::string path = url.substr(kLocalScheme.size());
  if (!path.starts_with('/')) path.insert(path.begin(), '/');
  HttpForm query;
  const size_t mark = path.find('?');
  if (mark == std::string::npos) return {path, query};
  const std::string fields = path.substr(mark + 1);
  path.resize(mark);
  size_t start = 0;
  // Empty fields are skipped and a field without `=` gets an empty value: `a=1&&b` gives a=1 and
  // b="". The last step puts `start` past the end, which stops the loop.
  while (start <= fields.size()) {
    size_t end = fields.find('&', start);
    if (end == std::string::npos) end = fields.size();
    const std::string field = fields.substr(start, end - start);
    if (!field.empty()) {
      const size_t eq = field.find('=');
      query.emplace_back(Unescape(field.substr(0, eq)),
                         eq == std::string::npos ? std::string() : Unescape(field.substr(eq + 1)));
    }
    start = end + 1;
  }
  return {path, query};
}

HttpCall Start(std::string method, std::string url, HttpForm form) {
  auto s = std::make_shared<State>();
  s->method = std::move(method);
  s->url = std::move(url);
  s->form = std::move(form);
  s->frame = Time::frameCount;
  Client& c = C();

  HttpScript script;
  HttpLocalHandler local;
  {
    // The handlers are copied and called outside the lock. The mutex is not recursive, so a script
    // that itself made a request would otherwise deadlock.
    std::lock_guard lock(c.mutex);
    script = c.script;
    local = c.localHandler;
  }
  if (script) {
    if (auto reply = script(s->method, s->url, s->form)) {
      s->inGameAnswer = std::move(*reply);
      return HttpCall(s);
    }
  }
  if (s->url.starts_with(kLocalScheme)) {
    if (!local) {
      Finish(*s, NetworkError("no in-game server answers " + s->url));
      return HttpCall(s);
    }
    auto [path, query] = LocalTarget(s->url);
    // A POST passes its form on and drops any query in the URL.
    HttpForm fields = s->method == "GET" ? std::move(query) : s->form;
    s->inGameHandler = [local, method = s->method, path = std::move(path),
                        fields = std::move(fields)] { return local(method, path, fields); };
    return HttpCall(s);
  }
  // The scheme tests are case-sensitive, and plain http passes for loopback hosts alone.
  if (s->url.starts_with("http://") && !Http::IsLoopback(s->url)) {
    Finish(*s, NetworkError("plain http is refused for " + s->url + "; use https"));
    return HttpCall(s);
  }
  if (!s->url.starts_with("https://") && !s->url.starts_with("http://")) {
    Finish(*s, NetworkError("not a web address: " + s->url));
    return HttpCall(s);
  }
  if (s->method == "POST") s->body = Http::EncodeForm(s->form);
  std::lock_guard lock(c.mutex);
  s->caFile = c.caFile;
  // The worker must be started before the wakeup, because this is what creates the multi handle.
  StartWorkerLocked(c);
  c.incoming.push_back(s);
  curl_multi_wakeup(c.multi);
  return HttpCall(s);
}

}  // namespace

bool HttpCall::Done() const {
  State& s = *state_;
  if (s.done.load(std::memory_order_acquire)) return true;
  // An in-game reply is produced by the polling itself, on the caller's thread. A request made in
  // frame 10 stays pending through frame 10 and is answered by the first poll from frame 11 on;
  // the handler runs once.
  if ((s.inGameAnswer || s.inGameHandler) && Time::frameCount > s.frame) {
    Finish(s, s.inGameAnswer ? std::move(*s.inGameAnswer) : s.inGameHandler());
    s.inGameAnswer.reset();
    s.inGameHandler = nullptr;
    return true;
  }
  return false;
}

const HttpResponse& HttpCall::Result() const { return state_->response; }

HttpCall Http::Post(std::string url, HttpForm form) {
  return Start("POST", std::move(url), std::move(form));
}

HttpCall Http::Get(std::string url) { return Start("GET", std::move(url), {}); }

void Http::SetLocalHandler(HttpLocalHandler handler) {
  std::lock_guard lock(C().mutex);
  C().localHandler = std::move(handler);
}

void Http::SetScript(HttpScript script) {
  std::lock_guard lock(C().mutex);
  C().script = std::move(script);
}

void Http::SetCertificateAuthority(std::string pemFile) {
  std::lock_guard lock(C().mutex);
  C().caFile = std::move(pemFile);
}

void Http::Shutdown() {
  Client& c = C();
  std::vector<std::shared_ptr<State>> unstarted;
  {
    std::lock_guard lock(c.mutex);
    if (!c.worker.joinable()) return;
    c.stop = true;
    // Requests still queued are taken away under the lock and finished here after the join, while
    // the worker finishes the ones it had begun.
    unstarted = std::move(c.incoming);
    c.incoming.clear();
    curl_multi_wakeup(c.multi);
  }
  c.worker.join();
  for (auto& s : unstarted) Finish(*s, NetworkError("the game is quitting"));
  curl_multi_cleanup(c.multi);
  c.multi = nullptr;
}

std::string Http::EncodeForm(const HttpForm& form) {
  std::string body;
  auto append = [&body](const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
    if (escaped) body += escaped;
    curl_free(escaped);
  };
  for (const auto& [name, value] : form) {
    if (!body.empty()) body += '&';
    append(name);
    body += '=';
    append(value);
  }
  return body;
}

bool Http::IsLoopback(const std::string& url) {
  CURLU* parsed = curl_url();
  char* host = nullptr;
  char* scheme = nullptr;
  bool loopback = false;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
    const std::string_view s(scheme);
    std::string h(host);
    if (s == "http" || s == "https") {
      std::transform(h.begin(), h.end(), h.begin(),
                     [](unsigned char ch) { return std::tolower(ch); });
      in_addr v4{};
      if (h == "localhost" || h == "[::1]") {
        loopback = true;
      } else if (inet_pton(AF_INET, h.c_str(), &v4) == 1) {
        loopback = (ntohl(v4.s_addr) >> 24) == 127;
      }
    }
  }
  curl_free(host);
  curl_free(scheme);
  curl_url_cleanup(parsed);
  return loopback;
}

}  // namespace engine
