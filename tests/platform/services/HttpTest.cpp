/*
 * Checks the HTTP client against a small server that runs on a thread of its own. A request
 * returns an HttpCall at once, and its reply comes in while engine frames run, so Await keeps
 * running frames until the call is done. Besides real sockets, the tests cover the two ways to
 * answer without one: a handler for "local:" addresses and a script that may claim any address.
 * Both are set for the whole process and must be taken off after each test. Throughout, a reply
 * with an error status is kept apart from a network error, where no usable reply came.
 */
#include "platform/services/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/scene/Engine.h"

using namespace engine;

namespace {

/// A server on 127.0.0.1 alone: nothing in these tests reaches any other address.
class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Engine::Get().RegisterScene(0, [](Scene&) {});
    Engine::Get().Start(0);
    // Sends back the content type and the raw body, so that a test sees the form exactly as it was
    // encoded for the wire.
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "\n" + req.body, "text/plain");
    });
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hi", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("gone", "text/plain");
    });
    // One byte more than the cap, while the route below meets it exactly.
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(Http::kMaxReplyBytes + 1, 'x'), "text/plain");
    });
    server_.Get("/just-fits", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(Http::kMaxReplyBytes, 'x'), "text/plain");
    });
    // No length announced: the cap must hold while the reply streams in.
    server_.Get("/big-stream", [](const httplib::Request&, httplib::Response& res) {
      // Called again and again with the number of bytes sent so far. It goes on past twice the
      // cap, so a client that did not stop by itself would take in far more than it allows.
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset > 2 * Http::kMaxReplyBytes) {
          sink.done();
          return true;
        }
        const std::string chunk(64 * 1024, 'y');
        sink.write(chunk.data(), chunk.size());
        return true;
      });
    });
    // Holds its server thread until TearDown sets release_, so the reply cannot come in while a
    // test is running.
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      while (!release_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      res.set_content("late", "text/plain");
    });
    // The system picks a free port, so test runs side by side do not get in each other's way.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    // Listening blocks until the server is stopped, hence the thread.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Stopping a server that has not begun to listen would leave it listening forever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    // Must come first: a handler still waiting in /slow would keep the server from finishing, and
    // the join below would hang.
    release_ = true;
    Http::Shutdown();
    // The handler and the script may capture locals of the test that has just ended, so neither
    // may outlive it.
    Http::SetLocalHandler(nullptr);
    Http::SetScript(nullptr);
    server_.stop();
    // The thread uses server_, so it has to end before the fixture is destroyed.
    thread_.join();
    Engine::Reset();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  /// Runs frames until the call is in. Frames never wait on it; this loop does.
  static HttpResponse Await(const HttpCall& call) {
    // A limit, so that a reply that never comes fails the test instead of hanging it. The steady
    // clock is not moved by changes to the system time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!call.Done() && std::chrono::steady_clock::now() < giveUp) {
      Engine::Get().Frame(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // EXPECT and not ASSERT, since ASSERT can only leave a function that returns void.
    EXPECT_TRUE(call.Done()) << "no reply in time";
    return call.Result();
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Atomic because the test thread sets it while a server thread polls it.
  std::atomic<bool> release_{false};
};

TEST_F(HttpTest, FormFieldsArriveEncodedAndInTheOrderGiven) {
  const HttpForm form = {{"zeta", "last letter first"},
                         {"id", "a&b=c"},
                         {"name", "Zoë+Ünal/100%"},
                         {"empty", ""},
                         {"alpha", "1"}};
  const HttpResponse r = Await(Http::Post(Url("/echo"), form));
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.status, 200);
  // A space becomes %20 and not a plus, a real plus becomes %2B, and letters beyond ASCII go out
  // as their UTF-8 bytes: ë is C3 AB. The empty field keeps its name and equals sign.
  EXPECT_EQ(r.body,
            "application/x-www-form-urlencoded\n"
            "zeta=last%20letter%20first&id=a%26b%3Dc&name=Zo%C3%AB%2B%C3%9Cnal%2F100%25"
            "&empty=&alpha=1");
}

TEST_F(HttpTest, AnErrorStatusIsAnHttpErrorWithItsBodyNotANetworkError) {
  const HttpResponse r = Await(Http::Get(Url("/missing")));
  EXPECT_FALSE(r.networkError);
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.body, "gone");
  EXPECT_FALSE(r.Ok());
}

TEST_F(HttpTest, ARefusedConnectionIsANetworkError) {
  // A port that was free a moment ago and has no listener now.
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // sin_port is still zero, so the system chooses the port; getsockname then reads back which one
  // it was, in network byte order.
  ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t length = sizeof addr;
  getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &length);
  close(probe);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x";

  const HttpResponse r = Await(Http::Get(url));
  EXPECT_TRUE(r.networkError);
  // No reply means no status: 0 tells this apart from any real HTTP status.
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());
  EXPECT_FALSE(r.Ok());
}

TEST_F(HttpTest, PlainHttpIsRefusedAtOnceExceptForThisMachine) {
  struct Case {
    const char* url;
    bool loopback;
  };
  // All of 127.x.x.x counts, as do ::1 and localhost in any case. Names that merely begin like a
  // loopback address do not, and neither does a scheme other than http or https.
  for (const Case c :
       {Case{"http://127.0.0.1:8080/x", true}, Case{"http://127.9.8.7/", true},
        Case{"http://localhost/x", true}, Case{"http://LocalHost:1/", true},
        Case{"http://[::1]:8080/x", true}, Case{"https://127.0.0.1/", true},
        Case{"http://128.0.0.1/", false}, Case{"http://10.0.0.1/", false},
        Case{"http://localhost.example.org/", false}, Case{"http://127.0.0.1.example.org/", false},
        Case{"http://[::2]/", false}, Case{"ftp://127.0.0.1/", false}}) {
    EXPECT_EQ(Http::IsLoopback(c.url), c.loopback) << c.url;
  }
  // Refused before any frame runs, so nothing can have gone out.
  for (const char* url : {"http://example.org/vtm_create_id.php", "http://10.0.0.1/"}) {
    HttpCall call = Http::Post(url, {{"id", "1"}});
    ASSERT_TRUE(call.Done()) << url;
    EXPECT_TRUE(call.Result().networkError) << url;
  }
}

TEST_F(HttpTest, AReplyOverTheCapIsANetworkError) {
  for (const char* path : {"/big", "/big-stream"}) {
    const HttpResponse r = Await(Http::Get(Url(path)));
    EXPECT_TRUE(r.networkError) << path;
    // What had already come in is dropped, so no caller mistakes a cut-off body for a whole one.
    EXPECT_TRUE(r.body.empty()) << path;
  }
  const HttpResponse fits = Await(Http::Get(Url("/just-fits")));
  EXPECT_TRUE(fits.Ok()) << fits.error;
  // The cap itself is still allowed; only more than that fails.
  EXPECT_EQ(fits.body.size(), Http::kMaxReplyBytes);
}

TEST_F(HttpTest, ShutdownEndsATransferInFlightAtOnce) {
  HttpCall call = Http::Get(Url("/slow"));
  // Gives the transfer a few frames to get under way, so that Shutdown meets one in flight.
  for (int i = 0; i < 5; ++i) Engine::Get().Frame(1.0 / 60.0);
  EXPECT_FALSE(call.Done());
  Http::Shutdown();
  // No frame runs between Shutdown and this check: the call must already be finished when Shutdown
  // returns.
  ASSERT_TRUE(call.Done());
  EXPECT_TRUE(call.Result().networkError);
  // The client starts again for the next request.
  EXPECT_EQ(Await(Http::Get(Url("/hello"))).body, "hi");
}

// Asks from within a routine and notes the frame in which it was resumed; -1 means not answered
// yet.
class Caller : public Component {
 public:
  HttpResponse response;
  int64_t answeredInFrame = -1;
  // The arguments are taken by value because the routine goes on after the call that started it;
  // references to temporaries would dangle by then.
  Routine Ask(std::string url, HttpForm form) {
    response = co_await Http::Post(std::move(url), std::move(form));
    answeredInFrame = Time::frameCount;
  }
};

TEST_F(HttpTest, TheLocalRouteAnswersARoutineOnTheNextFrameWithoutASocket) {
  std::string seenMethod;
  std::string seenPath;
  HttpForm seenForm;
  Http::SetLocalHandler(
      [&](const std::string& method, const std::string& path, const HttpForm& form) {
        seenMethod = method;
        seenPath = path;
        seenForm = form;
        HttpResponse r;
        r.status = 200;
        r.body = "id=42";
        return r;
      });
  Caller& caller = Engine::Get().CurrentScene()->Create("caller").Add<Caller>();
  const int64_t asked = Time::frameCount;
  // The routine runs up to its co_await here, which sends the request.
  caller.StartRoutine(caller.Ask("local:/vtm_create_id.php", {{"b", "2"}, {"a", "1 2"}}));
  EXPECT_TRUE(seenPath.empty()) << "answered in the frame that asked";
  Engine::Get().Frame(1.0 / 60.0);
  EXPECT_EQ(caller.answeredInFrame, asked + 1);
  EXPECT_EQ(caller.response.body, "id=42");
  EXPECT_TRUE(caller.response.Ok());
  EXPECT_EQ(seenMethod, "POST");
  EXPECT_EQ(seenPath, "/vtm_create_id.php");
  // The handler gets the plain fields in their order, with "1 2" not encoded.
  EXPECT_EQ(seenForm, (HttpForm{{"b", "2"}, {"a", "1 2"}}));

  // A GET hands the handler its query as fields.
  const HttpResponse got = Await(Http::Get("local:/vtm_time.php?id=7&name=a%20b+c"));
  EXPECT_TRUE(got.Ok());
  EXPECT_EQ(seenMethod, "GET");
  EXPECT_EQ(seenPath, "/vtm_time.php");
  EXPECT_EQ(seenForm, (HttpForm{{"id", "7"}, {"name", "a b c"}}));

  Http::SetLocalHandler(nullptr);
  // With no handler set the call still ends, as a network error, instead of waiting for an answer.
  EXPECT_TRUE(Await(Http::Get("local:/vtm_time.php")).networkError);
}

TEST_F(HttpTest, AScriptAnswersAnyAddressAndLetsOthersThrough) {
  Http::SetScript([](const std::string&, const std::string& url,
                     const HttpForm&) -> std::optional<HttpResponse> {
    // nullopt means the script does not claim the address, and the request goes its usual way; the
    // last check reaches the real server like that.
    if (!url.starts_with("https://game.example/")) return std::nullopt;
    HttpResponse r;
    r.status = 503;
    r.body = "down for repairs";
    return r;
  });
  HttpCall scripted = Http::Post("https://game.example/vtm_save.php", {{"id", "1"}});
  // Even a scripted answer does not come within the call itself, so callers see the same order of
  // events as with a real one.
  EXPECT_FALSE(scripted.Done());
  const HttpResponse r = Await(scripted);
  EXPECT_EQ(r.status, 503);
  EXPECT_FALSE(r.networkError);
  EXPECT_EQ(Await(Http::Get(Url("/hello"))).body, "hi");
}

}  // namespace
