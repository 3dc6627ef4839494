// The whole game against the real server over HTTPS on this machine, with certificates made
// here: a deleted profile comes back at launch, and a server the game must not trust changes
// nothing and holds nothing up.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "Play.h"

namespace {

int FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // The braces zero the address, so sin_port is 0 and the kernel picks an unused port; getsockname
  // then reads which one it chose.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t length = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
  ::close(s);
  return ntohs(a.sin_port);
}

/// build/tumbleroad-server on 127.0.0.1 with a certificate of its own, stopped by SIGTERM.
class Server {
 public:
  explicit Server(const std::string& dir) : dir_(dir), port_(FreePort()) {
    // Both certificates are self-signed, so each is its own authority. The server presents
    // "trusted"; "stranger" is only handed to the game as the authority to believe in, which makes
    // the server's certificate fail the check.
    for (const char* name : {"trusted", "stranger"}) {
      const std::string base = dir_ + "/" + name;
      // The address goes into subjectAltName as an IP entry because TLS clients match a numeric
      // host against that entry.
      const std::string command =
          "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "
          "/CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
          base + ".key -out " + base + ".pem >/dev/null 2>&1";
      if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl failed");
    }
    const std::string listen = "127.0.0.1:" + std::to_string(port_);
    const std::string db = dir_ + "/server.db", cert = dir_ + "/trusted.pem",
                      key = dir_ + "/trusted.key";
    // The child becomes the server through execl, which returns only on failure. In that case
    // _exit ends the child at once, without running the test program's exit handlers or flushing
    // its copied buffers.
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execl(TR_SERVER, TR_SERVER, "--listen", listen.c_str(), "--db", db.c_str(), "--cert",
              cert.c_str(), "--key", key.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Up to 500 tries with 10 ms between them give the server at least five seconds to open its
    // port. Any HTTP answer counts, since httplib's result is true once a response has arrived,
    // whatever its status.
    for (int i = 0; i < 500; ++i) {
      if (Client()->Get("/time")) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("the server did not start");
  }
  // waitpid returns once the server has exited. The tests declare the server's Profile before the
  // Server, so destruction in reverse order stops the process first and then removes the folder
  // with its database.
  ~Server() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  std::unique_ptr<httplib::SSLClient> Client() const {
    auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", port_);
    c->set_ca_cert_path((dir_ + "/trusted.pem").c_str());
    c->enable_server_certificate_verification(true);
    return c;
  }
  // The authority is the base name of one of the two .pem files: "trusted" lets the game accept
  // the server, "stranger" makes it refuse.
  std::string Options(const std::string& authority, const std::string& device) const {
    return "--server https://127.0.0.1:" + std::to_string(port_) + "/ --server-ca '" + dir_ + "/" +
           authority + ".pem' --device-id " + device;
  }

 private:
  std::string dir_;
  int port_;
  pid_t pid_ = -1;
};

std::vector<std::string> Wallet(const nlohmann::json& texts) {
  std::vector<std::string> values;
  for (auto& t : texts["texts"])
    if (t["name"] == "Value") values.push_back(t["text"]);
  return values;
}

TEST(Online, ADeletedProfileComesBackFromTheServerAtTheNextLaunch) {
  play::Profile serverDir;
  Server server(serverDir.Dir());
  // Ann's copy, as her game sent it before she lost the profile.
  const std::string game =
      R"({"bCar":[true,false,true],"bStage":[true],"challenge":[],"challengeTime":[0,0,31.5],)"
      R"("challengeCarTime":[0,0,3],"recordDistance":[120],"achievProgress":[],"garage":[],)"
      R"("packStore":[],"money":4321,"gems":17,"achievments":40,"distancePoint":9,)"
      R"("playerName":"Ann","playerFlag":2,"playerID":""})";
  // The record is saved under the device id ann-phone. The game below starts from an empty profile
  // with the same device id, which is the only thing that ties it to this record.
  const auto saved =
      server.Client()->Post("/vtm_save_game.php", httplib::Params{{"PlayerID", "1234 5678 9012"},
                                                                  {"ADID", "ann-phone"},
                                                                  {"GameProgress", game}});
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->status, 200) << saved->body;

  play::Profile p;
  auto a = play::Run(p.Dir(),
                     "launch\ntexts\nget PlayerID\nget PlayerName\nget TrialRecord2\nget BCar2\n",
                     server.Options("trusted", "ann-phone"));
  ASSERT_EQ(a.size(), 6u);
  ASSERT_TRUE(a[0]["ok"]) << a[0];
  EXPECT_EQ(Wallet(a[1]), (std::vector<std::string>{"4321", "17"}));
  EXPECT_EQ(a[2]["value"], "1234 5678 9012");
  EXPECT_EQ(a[3]["value"], "Ann");
  // Keys ending in 2 read the third element of the saved arrays: challengeTime [0,0,31.5] gives
  // 31.5, and bCar [true,false,true] gives 1.
  EXPECT_EQ(a[4]["value"], 31.5);
  EXPECT_EQ(a[5]["value"], 1);

  // The id stays masked in the game's log.
  std::ifstream log(p.Dir() + "/log.txt");
  std::stringstream text;
  text << log.rdbuf();
  // The log is the tool's standard error, which play::Run redirects into the profile folder. Of
  // 1234 5678 9012, only the last two digits may appear there.
  EXPECT_EQ(text.str().find("1234 5678 9012"), std::string::npos);
  EXPECT_NE(text.str().find("**** **** **12"), std::string::npos);
}

/// The names of a shown table's rows and their times or ratings, in order.
std::vector<std::string> Rows(const nlohmann::json& texts, const std::string& field) {
  std::vector<std::string> values;
  for (auto& t : texts["texts"])
    if (t["name"] == field) values.push_back(t["text"]);
  return values;
}

TEST(Online, TwoPlayersRegisterWinATrialAndSeeEachOthersTimes) {
  play::Profile serverDir;
  Server server(serverDir.Dir());
  struct Player {
    const char* name;
    const char* device;
    int flag;
  };
  const Player players[] = {{"Ann", "ann-phone", 3}, {"Bo", "bo-phone", 9}};
  // Both are overwritten in each round, so after the loop they hold what the second player saw,
  // when both had registered and driven.
  nlohmann::json times, rating;
  // Each player gets a profile and a device id of their own, while both games talk to the same
  // server, the one place where they can learn of each other.
  for (const Player& who : players) {
    play::Profile p;
    play::Script s;
    s.Add("launch");
    s.Add("tap Menu.OpenLeadersWin(true)");
    s.Add("wait 2");
    s.Add("tap Menu.CreateProfile(true)");
    s.Add("wait 1");
    s.Add("tap LeaderBoard.createName");
    s.Add(std::string("type ") + who.name);
    s.Add("tap LeaderBoard.SelectFlag(" + std::to_string(who.flag) + ")");
    s.Add("tap LeaderBoard.Create");
    // The server answers on its own time: these waits leave it room on a busy machine.
    s.Add("wait 8");
    const size_t named = s.Add("get PlayerName");
    s.Add("tap Menu.OpenLeadersWin(false)");
    s.Add("wait 1");
    // The first trial, won: its time goes to the server with the player's name.
    s.Add("tap Menu.SelectMenu(1)");
    s.Add("wait 2.5");
    s.Add("tap Menu.StartMainGame");
    s.Add("wait 3");
    const size_t won = s.Add("drive 100000");
    s.Add("wait 3");
    s.Add("tap GameManager.ExitGame()");
    s.Add("wait 3");
    s.Add("tap HouseAd.Close");
    s.Add("wait 3");
    s.Add("tap TrialComponent.ShowTimeRecord(0)");
    s.Add("wait 8");
    const size_t table = s.Add("texts");
    s.Add("tap Menu.OpenLeadersWin(false)");
    s.Add("wait 1");
    s.Add("tap Menu.OpenLeadersWin(true)");
    s.Add("wait 8");
    const size_t ranks = s.Add("texts");
    auto a = play::Run(p.Dir(), s.Text(), server.Options("trusted", who.device));
    ASSERT_EQ(a.size(), ranks + 1) << a.back();
    EXPECT_EQ(a[named]["value"], who.name);
    ASSERT_TRUE(a[won]["result"]) << a[won];
    times = a[table];
    rating = a[ranks];
  }
  // The second player sees both in the first trial's table, and both in the rating.
  const std::vector<std::string> names = Rows(times, "Name");
  EXPECT_NE(std::find(names.begin(), names.end(), "Ann"), names.end()) << times;
  EXPECT_NE(std::find(names.begin(), names.end(), "Bo"), names.end()) << times;
  const std::vector<std::string> ranked = Rows(rating, "Name");
  EXPECT_NE(std::find(ranked.begin(), ranked.end(), "Ann"), ranked.end()) << rating;
  EXPECT_NE(std::find(ranked.begin(), ranked.end(), "Bo"), ranked.end()) << rating;
}

TEST(Online, AServerTheGameDoesNotTrustChangesNothing) {
  play::Profile serverDir;
  Server server(serverDir.Dir());
  const std::string game = R"({"bCar":[],"bStage":[],"challenge":[],"challengeTime":[],)"
                           R"("challengeCarTime":[],"recordDistance":[],"achievProgress":[],)"
                           R"("garage":[],"packStore":[],"money":999999,"gems":999,)"
                           R"("achievments":0,"distancePoint":0})";
  // The saved record holds 999999 coins under the same device id that the game uses below. Had the
  // game accepted it, the wallet would no longer show the 50 set before launch.
  ASSERT_TRUE(server.Client()->Post(
      "/vtm_save_game.php",
      httplib::Params{
          {"PlayerID", "1234 5678 9012"}, {"ADID", "bo-phone"}, {"GameProgress", game}}));

  play::Profile p;
  auto a = play::Run(p.Dir(), "set TotalMoney 50\nlaunch\ntexts\nget PlayerID\n",
                     server.Options("stranger", "bo-phone"));
  ASSERT_EQ(a.size(), 4u);
  ASSERT_TRUE(a[1]["ok"]) << a[1];
  EXPECT_EQ(Wallet(a[2]), (std::vector<std::string>{"50", "0"}));
  EXPECT_TRUE(a[3]["value"].is_null());
}

/// A port on this machine that takes connections and never says a word, or says nonsense.
class Listener {
 public:
  explicit Listener(const char* reply) : port_(FreePort()) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port_));
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 16);
    // The thread starts in the constructor's body, when open_ and the other members already exist.
    // It keeps the bare pointer reply, so that text must outlive the Listener; the test passes
    // string literals.
    thread_ = std::thread([this, reply] {
      for (;;) {
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        // An empty reply writes nothing, so the client connects and then waits: this is the
        // hanging case. The negation and the cast keep write's ignored result from raising a
        // warning.
        if (*reply) (void)!::write(c, reply, std::strlen(reply));
        open_.push_back(c);  // held open: the game's request waits on it
      }
    });
  }
  // The shutdown makes the blocked accept return an error, which ends the thread's loop. The join
  // comes before the loop over open_, so the list is no longer being filled while its sockets are
  // closed.
  ~Listener() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
    for (int c : open_) ::close(c);
  }
  std::string Options() const {
    return "--server https://127.0.0.1:" + std::to_string(port_) + "/ --device-id cy-phone";
  }

 private:
  int port_;
  int fd_ = -1;
  std::thread thread_;
  std::vector<int> open_;
};

TEST(Online, AServerThatIsDownHangsOrTalksNonsenseHoldsNothingUp) {
  // A null pointer starts no listener, so the connection is refused. The empty string accepts and
  // stays silent, and the last one answers in plain text where the game expects a TLS handshake.
  const char* replies[] = {nullptr, "", "HTTP/1.1 200 OK\r\n\r\n\x16\x03 nonsense"};
  for (const char* reply : replies) {
    SCOPED_TRACE(reply ? (*reply ? "nonsense" : "hangs") : "down");
    std::unique_ptr<Listener> listener;
    std::string options = "--server https://127.0.0.1:" + std::to_string(FreePort()) +
                          "/ --device-id cy-phone";  // nobody listens there
    if (reply) {
      listener = std::make_unique<Listener>(reply);
      options = listener->Options();
    }
    play::Profile p;
    play::Script s;
    s.Add("set TotalMoney 50");
    const size_t menu = s.Add("launch");
    const size_t wallet = s.Add("texts");
    s.Add("tap Menu.OpenLeadersWin(true)");
    s.Add("wait 2");
    s.Add("tap Menu.OpenLeadersWin(false)");
    s.Add("tap Menu.StartMainGame");
    s.Add("wait 4");
    const size_t run = s.Add("drive 150");
    const size_t money = s.Add("get TotalMoney");
    auto a = play::Run(p.Dir(), s.Text(), options);
    // A full count means that the tool answered through to the last command, so the leaderboard
    // and the run were both got through with the server in this state.
    ASSERT_EQ(a.size(), money + 1) << a.back();
    ASSERT_TRUE(a[menu]["ok"]) << a[menu];
    EXPECT_EQ(Wallet(a[wallet]), (std::vector<std::string>{"50", "0"}));
    EXPECT_TRUE(a[run]["ok"]) << a[run];
    EXPECT_EQ(a[run]["mode"], "distance");
    EXPECT_GT(a[money]["value"].get<int>(), 50) << "the road's coins still count";
  }
}

}  // namespace
