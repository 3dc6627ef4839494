/*
 * Exercises the preference store through its public calls and checks the outcome in the file
 * itself. The fixture gives each test its own temporary directory and counts error messages
 * through a log listener. Values are read back through the store after a reopen, or through a
 * separate read-only SQLite connection that sees just what has reached the disk. Tests that need a
 * second process fork one and talk to it over pipes, and the child must leave with _exit or by a
 * signal, since the fixture's cleanup would delete the directory the parent is still using.
 */
#include "platform/services/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/services/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    // mkdtemp replaces the XXXXXX in this buffer, so the string must be writable and holds the
    // real directory name only after the call.
    std::string pattern = (fs::temp_directory_path() / "tumbleroad-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "profile.db").string();
    errors_ = 0;
    log::SetListener([this](log::Level level, std::string_view) {
      if (level == log::Level::Error) ++errors_;
    });
  }
  // The store is closed first, so that its last writes and messages come while the directory and
  // the listener still exist. The listener captures this fixture and must be gone before the
  // fixture is destroyed.
  void TearDown() override {
    prefs::Close();
    log::SetListener(nullptr);
    Engine::Reset();
    fs::remove_all(dir_);
  }

  void OpenStore() {
    std::string error;
    ASSERT_TRUE(prefs::Open(path_, error)) << error;
  }
  void Reopen() {
    prefs::Close();
    OpenStore();
  }
  std::vector<fs::path> SetAsideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      // A damaged database may be moved together with its write-ahead log; skipping the "-wal"
      // name makes the pair count as one.
      if (name.starts_with("profile.db.damaged-") && !name.ends_with("-wal")) {
        found.push_back(entry.path());
      }
    }
    return found;
  }
  /// Reads one int straight from the file through a connection of its own, as another
  /// process would see it.
  std::optional<int> IntOnDisk(const std::string& key) const {
    // The result stays empty when the file, the table or the key is missing. Finalize and close
    // sit outside the success branches because SQLite accepts null there, and a failed open can
    // still leave a handle to close.
    sqlite3* db = nullptr;
    std::optional<int> result;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) ==
          SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) result = sqlite3_column_int(st, 0);
      }
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
  }

  fs::path dir_;
  std::string path_;
  std::atomic<int> errors_{0};
};

TEST_F(PrefsTest, ValuesOfEachKindSurviveAReopenInAFileOnlyItsOwnerCanRead) {
  OpenStore();
  EXPECT_EQ(prefs::GetInt("coins"), 0);
  EXPECT_EQ(prefs::GetString("name"), "");
  EXPECT_FALSE(prefs::HasKey("coins"));

  prefs::SetInt("coins", 1250);
  prefs::SetFloat("volume", 0.35f);
  prefs::SetString("name", "Zoë \"quick\" 'n' ☃");
  // The same key is set as an int and then as a string. The later kind must replace the earlier
  // one, which is why four keys are counted below and not five.
  prefs::SetInt("changed", 1);
  prefs::SetString("changed", "now a string");
  prefs::Save();
  Reopen();

  EXPECT_EQ(prefs::Count(), 4u);
  EXPECT_EQ(prefs::GetInt("coins"), 1250);
  EXPECT_EQ(prefs::GetFloat("volume"), 0.35f);
  EXPECT_EQ(prefs::GetString("name"), "Zoë \"quick\" 'n' ☃");
  EXPECT_EQ(prefs::GetString("changed"), "now a string");
  // A read of another kind than the key holds gives the fallback.
  EXPECT_EQ(prefs::GetInt("name", -1), -1);
  EXPECT_EQ(prefs::GetFloat("coins"), 0.0f);

  // The log file is checked while the store is open, as SQLite normally deletes it when the last
  // connection closes.
  for (const char* file : {"profile.db", "profile.db-wal"}) {
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / file).c_str(), &st), 0) << file;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
  }
  EXPECT_EQ(errors_, 0);
}

TEST_F(PrefsTest, ASaveReachesTheDiskWithoutAFlushWhetherOrNotFramesRun) {
  for (const bool framesRun : {true, false}) {
    SCOPED_TRACE(framesRun ? "frames run" : "no frames");
    OpenStore();
    // Both rounds use the same file, so they need different numbers: a leftover 10 from the first
    // round cannot pass for the 20 of the second.
    const int coins = framesRun ? 10 : 20;
    prefs::SetInt("coins", coins);
    prefs::Save();
    if (framesRun) Engine::Get().Frame(1.0 / 60.0);
    // Nothing here waits on the writer: the value must arrive on its own.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // An empty result also differs from the number, so the loop keeps polling while the key is not
    // there yet.
    while (IntOnDisk("coins") != coins && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(IntOnDisk("coins"), coins);
    prefs::Close();
  }
}

TEST_F(PrefsTest, CloseWritesWhatWasSetEvenWithoutASave) {
  OpenStore();
  prefs::SetInt("coins", 7);
  prefs::Close();
  EXPECT_EQ(IntOnDisk("coins"), 7);
}

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndAFreshStoreBegins) {
  struct Damage {
    const char* name;
    bool keepHeader;  // a real database with garbage in its pages, or no database at all
  };
  for (const Damage damage : {Damage{"not a database", false}, Damage{"corrupt pages", true}}) {
    SCOPED_TRACE(damage.name);
    // Starting from an empty directory keeps the file set aside in the first round out of the
    // second round's count.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (damage.keepHeader) {
      OpenStore();
      // 400 values of 200 bytes make about 80,000 bytes, so the table spreads over many pages and
      // the damage lands well inside the file.
      for (int i = 0; i < 400; ++i) {
        prefs::SetString("key" + std::to_string(i),
                         std::string(200, static_cast<char>('a' + i % 26)));
      }
      prefs::Close();
      // Fold the log into the file so the damage below hits the pages that hold the table.
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
      sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE", nullptr,
                   nullptr, nullptr);
      sqlite3_close(db);
      // Opening for both in and out keeps the existing contents; out alone would truncate the
      // file. The stream closes at the end of this branch, which flushes the junk before the file
      // is read below.
      std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
      // Writing starts at byte 4196 and ends at 12388, so the SQLite header in the first 100 bytes
      // stays intact and the file still looks like a database.
      file.seekp(4096 + 100);
      const std::string junk(8192, '\x5a');
      file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    } else {
      std::ofstream(path_) << "coins=12 — a note, not a database, long enough to be read as one";
    }
    std::string contentsBefore;
    {
      std::ifstream in(path_, std::ios::binary);
      contentsBefore.assign(std::istreambuf_iterator<char>(in), {});
    }
    errors_ = 0;

    OpenStore();
    EXPECT_EQ(prefs::Count(), 0u);
    EXPECT_GE(errors_, 1);
    const auto setAside = SetAsideFiles();
    ASSERT_EQ(setAside.size(), 1u);
    std::ifstream in(setAside[0], std::ios::binary);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files.
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == contentsBefore)
        << "the damaged file was changed before it was set aside";

    prefs::SetInt("coins", 3);
    Reopen();
    EXPECT_EQ(prefs::GetInt("coins"), 3);
    EXPECT_EQ(SetAsideFiles().size(), 1u);
    prefs::Close();
  }
}

TEST_F(PrefsTest, ASecondCopyOfTheGameOnTheSameFolderIsRefused) {
  // One pipe tells the child when to try, the other brings back its one-byte verdict.
  int go[2];
  int verdict[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(verdict), 0);
  // The child is made before this process opens the store, so it shares no lock with it.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char byte = 0;
    // Blocks until the parent has opened the store, so the child's attempt is sure to come second.
    if (read(go[0], &byte, 1) != 1) _exit(2);
    std::string error;
    const bool opened = prefs::Open(path_, error);
    const std::string expected = "another Tumbleroad is already using " + dir_.string();
    const char result = !opened && error == expected ? 'y' : 'n';
    if (write(verdict[1], &result, 1) != 1) _exit(2);
    _exit(0);
  }
  OpenStore();
  const char byte = 1;
  ASSERT_EQ(write(go[1], &byte, 1), 1);
  char result = 0;
  ASSERT_EQ(read(verdict[0], &result, 1), 1);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(result, 'y') << "the second copy opened the store or gave another message";
  for (int fd : {go[0], go[1], verdict[0], verdict[1]}) close(fd);

  // Once the first copy has closed, the next launch may use the folder.
  prefs::Close();
  OpenStore();
}

/// Holds the size limit for files of this process, so that every write past it fails as on a
/// full disk; unlike permission bits it also stops a process run as root.
class FileSizeLimit {
 public:
  // By default SIGXFSZ kills the process; once ignored, the write fails with an error instead.
  // Only the soft limit is lowered, because an ordinary process may raise that again up to the
  // hard limit.
  explicit FileSizeLimit(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

TEST_F(PrefsTest, AFullDiskIsLoggedKeepsTheValuesAndIsTriedAgainAtTheNextSave) {
  OpenStore();
  prefs::SetInt("coins", 100);
  // Puts 100 on disk before the limit starts, so the check after the block can tell the old value
  // from the refused 150.
  ASSERT_TRUE(prefs::Flush());
  {
    FileSizeLimit full(0);
    prefs::SetInt("coins", 150);
    prefs::SetInt("car", 2);
    prefs::Save();
    EXPECT_FALSE(prefs::Flush());
    EXPECT_GE(errors_, 1);
    EXPECT_EQ(prefs::GetInt("coins"), 150);
  }
  EXPECT_EQ(IntOnDisk("coins"), 100);
  // The disk has room again: the next save carries the refused changes along with its own.
  prefs::SetInt("stage", 4);
  prefs::Save();
  ASSERT_TRUE(prefs::Flush());
  Reopen();
  // Neither coins nor car was set again after the failure, so finding them here shows that the
  // refused changes stayed queued.
  EXPECT_EQ(prefs::GetInt("coins"), 150);
  EXPECT_EQ(prefs::GetInt("car"), 2);
  EXPECT_EQ(prefs::GetInt("stage"), 4);
}

constexpr int kStateKeys = 12;

/// Writes numbered states forever: every key equals the counter in each whole state. After
/// each flush it tells the parent which state is certainly on disk.
[[noreturn]] void WriteStatesUntilKilled(const std::string& path, int confirmFd) {
  std::string error;
  if (!prefs::Open(path, error)) _exit(3);
  const auto stopAnyway = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int n = 0; std::chrono::steady_clock::now() < stopAnyway; ++n) {
    // Counting goes on from the stored value, so a new child continues where the killed one left
    // off.
    const int counter = prefs::GetInt("counter") + 1;
    prefs::SetInt("counter", counter);
    // Save comes only after the counter and its twelve companions are set, so no half-updated set
    // is ever handed over.
    for (int k = 0; k < kStateKeys; ++k) prefs::SetInt("k" + std::to_string(k), counter);
    prefs::Save();
    if (n % 3 == 0) Engine::Get().Frame(1.0 / 60.0);
    // The parent is told only after Flush has succeeded. Round n = 0 counts too, so a first
    // confirmation comes early.
    if (n % 7 == 0 && prefs::Flush()) {
      if (write(confirmFd, &counter, sizeof counter) != sizeof counter) _exit(4);
    }
  }
  _exit(0);
}

TEST_F(PrefsTest, AKillAtAnyMomentLeavesAWholeEarlierState) {
  // The fixed seed repeats the same delays on each run.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> killAfterMs(2, 40);
  int lastCounter = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int confirm[2];
    ASSERT_EQ(pipe(confirm), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(confirm[0]);
      WriteStatesUntilKilled(path_, confirm[1]);
    }
    // The parent must drop its copy of the write end, or the read loop below would never see the
    // end of the pipe.
    close(confirm[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";
    // A child killed before it confirms anything must still leave the state of the previous round.
    int confirmed = lastCounter;
    // Bytes already in the pipe outlive the child; the last complete number wins.
    for (int value = 0; read(confirm[0], &value, sizeof value) == sizeof value;) confirmed = value;
    close(confirm[0]);

    OpenStore();
    const int counter = prefs::GetInt("counter");
    // The counter may be ahead of the confirmed one, as later saves can reach the disk without a
    // flush.
    EXPECT_GE(counter, confirmed) << "a state confirmed on disk was lost";
    for (int k = 0; k < kStateKeys; ++k) {
      ASSERT_EQ(prefs::GetInt("k" + std::to_string(k)), counter) << "key " << k;
    }
    lastCounter = counter;
    // The store must be closed before the next fork, so that the new child can open it.
    prefs::Close();
  }
  EXPECT_GT(lastCounter, 0);
  EXPECT_TRUE(SetAsideFiles().empty());
}

}  // namespace
