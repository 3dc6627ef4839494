// The game against the real tumbleroad-server over HTTPS on this machine, with certificates
// the test makes, and against servers that fail in the ways a network does.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "../Scripts/Profile/ProfileFixture.h"
#include "../Scripts/Progress/LeaderBoardFixture.h"
#include "Scripts/Profile/Keys.h"
#include "platform/scene/Time.h"
#include "platform/services/Device.h"
#include "platform/services/Http.h"

namespace prefs = engine::prefs;
using engine::Http;

namespace {

namespace fs = std::filesystem;

// Binding to port 0 lets the system choose a free port, and getsockname tells which. The socket is
// closed again, so the port is not reserved and should be used soon.
int FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t length = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
  ::close(s);
  return ntohs(a.sin_port);
}

// Tries a bare TCP connection and drops it. No TLS takes place, so this shows that something
// listens, not that its certificate is good.
bool Accepts(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

// Joins the game's profile fixture to a server running as a child process. The game side lives in
// static and global state (serverRoot, isLoad, the certificate authority, the device), so SetUp
// and TearDown have to put each of them back.
class HttpsServerTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    LeaderBoard::isLoad = false;
    dir_ = fs::temp_directory_path() /
           ("tr-https-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    MakeCertificate("trusted");
    MakeCertificate("stranger");
    // Only this certificate is vouched for. A server started with "stranger" must fail the
    // client's check.
    Http::SetCertificateAuthority((dir_ / "trusted.pem").string());
    // The field is read on each call, so a test changes devices by assigning deviceId_.
    engine::Device::Get().identifier = [this] { return deviceId_; };
  }
  void TearDown() override {
    // Transfers are ended before the server and the scene they report to go away.
    Http::Shutdown();
    Http::SetCertificateAuthority("");
    StopServer();
    engine::Device::UseReal();
    ProfileTest::TearDown();
    LeaderBoard::isLoad = false;
    LeaderBoard::serverRoot = "local:/";
    fs::remove_all(dir_);
  }

  /// A self-signed certificate for 127.0.0.1, made fresh for this test.
  void MakeCertificate(const std::string& name) {
    const std::string base = (dir_ / name).string();
    // The certificate signs itself, so its own file can serve as the authority. The address has to
    // be in subjectAltName, where clients look for an IP, and -nodes leaves the key without a
    // passphrase so that the server can start unattended.
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "
        "/CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
        base + ".key -out " + base + ".pem >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "openssl could not make " << name;
  }

  /// Starts build/tumbleroad-server with the named certificate and waits until it listens.
  void StartServer(const std::string& certificate) {
    port_ = FreePort();
    const std::string listen = "127.0.0.1:" + std::to_string(port_);
    const std::string db = (dir_ / "server.db").string();
    const std::string cert = (dir_ / (certificate + ".pem")).string();
    const std::string key = (dir_ / (certificate + ".key")).string();
    // The child becomes the server through execl. It reaches _exit(127) only if the program could
    // not be started.
    server_ = ::fork();
    ASSERT_GE(server_, 0);
    if (server_ == 0) {
      ::execl(TR_SERVER, TR_SERVER, "--listen", listen.c_str(), "--db", db.c_str(), "--cert",
              cert.c_str(), "--key", key.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Up to 500 tries 10 ms apart, so about five seconds before the start counts as failed.
    for (int i = 0; i < 500 && !Accepts(port_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(Accepts(port_)) << "the server did not start";
    LeaderBoard::serverRoot = "https://127.0.0.1:" + std::to_string(port_) + "/";
  }
  /// Stops it as an operator would; it must end by itself and cleanly.
  void StopServer() {
    // Tests may stop the server themselves, and TearDown calls this again. The check also matters
    // because kill with a pid of -1 would signal every process the user may reach.
    if (server_ <= 0) return;
    ::kill(server_, SIGTERM);
    int status = 0;
    ::waitpid(server_, &status, 0);
    server_ = -1;
    // Death by the signal itself would fail this: the server has to catch SIGTERM and exit with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }

  LeaderBoard& Board() {
    LeaderBoard& lb = MakeBoard(S(), 5);
    Frame();
    return lb;
  }
  /// Frames until `done`, each with a short pause, as the real loop would have them.
  template <class F>
  bool Until(F done, int frames = 600) {
    // The default of 600 frames with 5 ms pauses gives at least three seconds. With a condition
    // that is never true and frames set to 1, it simply runs one frame.
    for (int i = 0; i < frames && !done(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  // Goes through the two steps a player takes, waiting for the server after each: the id has to be
  // stored before the profile is created.
  void SignUp(LeaderBoard& lb, const std::string& name, int flag) {
    lb.CreateID();
    ASSERT_TRUE(Until([] { return prefs::HasKey(keys::kPlayerID); }));
    lb.SelectFlag(flag);
    lb.createName->SetValue(name);
    lb.Create();
    ASSERT_TRUE(Until([] { return prefs::GetString(keys::kProfile) == "Yes"; }));
  }
  // Clears the scene objects and isLoad but leaves the preferences alone. A test that wants an
  // empty profile calls prefs::OpenInMemory as well.
  void NewLaunch() {
    for (const char* name : {"LeaderBoard", "loading"})
      if (engine::Object* o = S().Find(name)) S().Destroy(*o);
    Frame();
    LeaderBoard::isLoad = false;
  }
  /// The loading scene's restore.
  void Restore() {
    // Only sets the restore up, with board and manager pointing at each other; the caller has to
    // run frames for it to proceed.
    LeaderBoard& lb = Board();
    SaveLoadManager& loading = S().Create("loading").Add<SaveLoadManager>();
    loading.startLoad = true;
    loading.leaderBoard = &lb;
    lb.saveLoadManager = &loading;
  }

  fs::path dir_;
  pid_t server_ = -1;
  int port_ = 0;
  std::string deviceId_ = "device-a";
};

TEST_F(HttpsServerTest, TwoPlayersRankRaceAndOneGetsADeletedProfileBack) {
  StartServer("trusted");
  LeaderBoard& a = Board();
  // Set before the sign-up; it is the 120 that Bo later sees as Ann's rating.
  prefs::SetInt(keys::kAchievements, 120);
  SignUp(a, "Ann", 1);
  RecordTime annTimes;
  annTimes.timeRecord[0] = 48.5f, annTimes.carRecord[0] = 2;
  a.SaveTimeRecord(annTimes);
  prefs::SetInt(keys::kTotalMoney, 777);
  prefs::SetFloat(keys::Indexed(keys::kTrialRecord, 24), 61.0f);
  prefs::SetInt(keys::Indexed(keys::kBStage, 9), 1);
  SaveLoadManager& saves = Manager();
  saves.leaderBoard = &a;
  Frame();
  saves.SaveGameProgress();
  // Nothing in the game's state shows when the save has arrived, so it gets 40 frames, at least
  // 200 ms.
  for (int i = 0; i < 40; ++i) Until([] { return false; }, 1);
  // Kept now because the preferences that hold it are replaced below.
  const std::string annId = prefs::GetString(keys::kPlayerID);
  S().Destroy(saves.object());
  NewLaunch();

  // Empty preferences and another device id turn the same process into a second phone, while the
  // server keeps Ann's data.
  prefs::OpenInMemory();
  deviceId_ = "device-b";
  LeaderBoard& b = Board();
  SignUp(b, "Bo", 2);
  b.SaveRating(300);
  ASSERT_TRUE(Until([&] { return b.playerSlots[0]->nickName->String() == "Bo"; }));
  EXPECT_EQ(b.playerSlots[1]->nickName->String(), "Ann");
  EXPECT_EQ(b.playerSlots[1]->rating->String(), "120");
  EXPECT_EQ(b.placePlayer->String(), "1");
  RecordTime boTimes;
  boTimes.timeRecord[0] = 50.25f, boTimes.carRecord[0] = 1;
  b.SaveTimeRecord(boTimes);
  for (int i = 0; i < 40; ++i) Until([] { return false; }, 1);
  // The argument counts from 1: trial 1 shows the times stored at index 0. Ann's 48.5 comes before
  // Bo's 50.25, although Bo leads by rating.
  b.LoadTimeRecord(1);
  ASSERT_TRUE(Until([&] { return b.playerTimeSlots[1]->nickName->String() == "Bo"; }));
  EXPECT_EQ(b.playerTimeSlots[0]->nickName->String(), "Ann");
  EXPECT_EQ(b.playerTimeSlots[0]->rating->String(), "00:48.50");
  EXPECT_EQ(b.playerTimeSlots[1]->rating->String(), "00:50.25");
  NewLaunch();

  // Ann deletes her profile; the next launch on her device brings it back.
  prefs::OpenInMemory();
  // No PlayerID is left in the preferences, so the device id is what leads back to Ann's copy.
  deviceId_ = "device-a";
  Restore();
  ASSERT_TRUE(Until([] { return LeaderBoard::isLoad; }));
  EXPECT_EQ(prefs::GetString(keys::kPlayerID), annId);
  EXPECT_EQ(prefs::GetString(keys::kPlayerName), "Ann");
  EXPECT_EQ(prefs::GetInt(keys::kTotalMoney), 777);
  EXPECT_EQ(prefs::GetFloat(keys::Indexed(keys::kTrialRecord, 24)), 61.0f);
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kBStage, 9)), 1);
}

TEST_F(HttpsServerTest, ServersThatFailLeaveTheGamePlayingAndTheProfileAlone) {
  prefs::SetInt(keys::kTotalMoney, 55);
  const size_t keysBefore = prefs::Count();
  // The number of keys is compared as well, so a stray key written by a failed restore is noticed
  // even if nobody thought to name it.
  auto untouched = [&] {
    EXPECT_EQ(prefs::Count(), keysBefore);
    EXPECT_EQ(prefs::GetInt(keys::kTotalMoney), 55);
    EXPECT_FALSE(prefs::HasKey(keys::kPlayerID));
  };

  {
    SCOPED_TRACE("down");
    // Nothing listens on this port, so the connection is refused.
    LeaderBoard::serverRoot = "https://127.0.0.1:" + std::to_string(FreePort()) + "/";
    Restore();
    // A failed transfer still sets isLoad, and the game can go on without the server.
    EXPECT_TRUE(Until([] { return LeaderBoard::isLoad; }));
    untouched();
    NewLaunch();
  }
  {
    SCOPED_TRACE("a certificate nobody vouches for");
    // The server itself works; only its certificate differs from the one set in SetUp.
    StartServer("stranger");
    Restore();
    EXPECT_TRUE(Until([] { return LeaderBoard::isLoad; }));
    untouched();
    StopServer();
    NewLaunch();
  }
  {
    SCOPED_TRACE("rubbish");
    // Answers every POST with a successful status but a page that is not JSON, so the transfer
    // succeeds and only the content is useless.
    httplib::Server rubbish;
    rubbish.Post(".*", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>not what you wanted</html>", "text/html");
    });
    const int port = rubbish.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { rubbish.listen_after_bind(); });
    while (!rubbish.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    LeaderBoard::serverRoot = "http://127.0.0.1:" + std::to_string(port) + "/";
    Restore();
    LeaderBoard& lb = *S().Find("LeaderBoard")->Get<LeaderBoard>();
    lb.LoadRating();
    for (int i = 0; i < 60; ++i) Until([] { return false; }, 1);
    EXPECT_FALSE(LeaderBoard::isLoad);  // the loading screen's own limit moves it on
    // LoadRating got an answer it could not use, and the panel stays up.
    EXPECT_TRUE(lb.loadingPanel->activeSelf());
    untouched();
    // Stopping ends listen_after_bind, so the join can return before the server object goes out of
    // scope.
    rubbish.stop();
    serving.join();
    NewLaunch();
  }
  {
    SCOPED_TRACE("hangs");
    // Takes the connection and never answers.
    const int port = FreePort();
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // There is no accept: the system completes the TCP connection by itself, and the client then
    // waits for a TLS answer that does not come.
    ASSERT_EQ(::listen(s, 4), 0);
    LeaderBoard::serverRoot = "https://127.0.0.1:" + std::to_string(port) + "/";
    Restore();
    const int64_t before = engine::Time::frameCount;
    for (int i = 0; i < 30; ++i) Until([] { return false; }, 1);
    // Frame has to return while the transfer is still waiting; a blocking request would hold up
    // the loop here.
    EXPECT_EQ(engine::Time::frameCount, before + 30);  // every frame ran
    EXPECT_FALSE(LeaderBoard::isLoad);
    untouched();
    // Quitting does not wait for it: the transfer ends as a failure at once.
    Http::Shutdown();
    // The failure caused by Shutdown reaches the game in this frame, which is why isLoad is true
    // only after it.
    Frame();
    EXPECT_TRUE(LeaderBoard::isLoad);
    untouched();
    ::close(s);
  }
}

}  // namespace
