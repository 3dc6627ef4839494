#include "platform/services/Prefs.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <variant>

#include "platform/scene/Engine.h"
#include "platform/services/Log.h"

namespace engine::prefs {
namespace {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;
using Clock = std::chrono::steady_clock;

enum class Kind { Int = 0, Float = 1, String = 2 };

/// Saves that no frame has handed over yet (a loading screen, or a test without the loop) go
/// to the writer after this long, which keeps every save on disk within 100 ms.
constexpr auto kUnhandedSaveDelay = std::chrono::milliseconds(50);
constexpr mode_t kOwnerOnly = 0600;

/// Copies `from` into `into`; with `newerWins` false, keys already in `into` are kept because
/// they are the more recent values.
void Merge(Values& into, Values&& from, bool newerWins) {
  for (auto& [key, value] : from) {
    if (newerWins) {
      into.insert_or_assign(key, std::move(value));
    } else {
      into.try_emplace(key, std::move(value));
    }
  }
}

class FrameHandOff : public FrameService {
 public:
  void AfterFrame() override;
};

struct Store {
  // The frame's thread only.
  Values values;
  std::set<std::string, std::less<>> dirty;  ///< set since the last `Save`
  std::string path;
  int lockFd = -1;
  bool serviceAdded = false;
  FrameHandOff handOff;

  // Shared with the writer under `mutex`.
  std::mutex mutex;
  std::condition_variable wake;  ///< something for the writer to do
  std::condition_variable done;  ///< the writer finished an attempt
  Values saved;                  ///< saved in this frame, not yet handed to the writer
  Clock::time_point savedSince;
  Values queued;  ///< handed to the writer: the next transaction
  uint64_t handed = 0;
  uint64_t attempted = 0;
  bool lastAttemptOk = true;
  bool stop = false;

  std::unique_ptr<SQLite::Database> db;  ///< the writer's once it runs
  std::thread writer;

  ~Store();
};

Store& S() {
  static Store store;
  return store;
}

void HandOffLocked(Store& s) {
  if (s.saved.empty()) return;
  Merge(s.queued, std::move(s.saved), true);
  s.saved.clear();
  ++s.handed;
  s.wake.notify_one();
}

// A game that ends without `Close` still gets what it saved onto the disk.
Store::~Store() {
  if (!writer.joinable()) return;
  {
    std::lock_guard lock(mutex);
    HandOffLocked(*this);
    stop = true;
    wake.notify_one();
  }
  writer.join();
}

void FrameHandOff::AfterFrame() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  HandOffLocked(s);
}

void Write(SQLite::Database& db, const Values& batch) {
  SQLite::Transaction transaction(db);
  SQLite::Statement upsert(db,
                           "INSERT INTO prefs(key, kind, value) VALUES(?, ?, ?) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                           "value = excluded.value");
  for (const auto& [key, value] : batch) {
    upsert.bind(1, key);
    if (const int* i = std::get_if<int>(&value)) {
      upsert.bind(2, static_cast<int>(Kind::Int));
      upsert.bind(3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      upsert.bind(2, static_cast<int>(Kind::Float));
      upsert.bind(3, static_cast<double>(*f));
    } else {
      upsert.bind(2, static_cast<int>(Kind::String));
      upsert.bind(3, std::get<std::string>(value));
    }
    upsert.exec();
    upsert.reset();
  }
  transaction.commit();
}

void WriterLoop() {
  Store& s = S();
  std::unique_lock lock(s.mutex);
  for (;;) {
    const bool retryDue = s.attempted < s.handed;
    if (!retryDue && !s.saved.empty() && Clock::now() - s.savedSince >= kUnhandedSaveDelay) {
      HandOffLocked(s);
      continue;
    }
    if (retryDue) {
      const uint64_t generation = s.handed;
      Values batch = std::move(s.queued);
      s.queued.clear();
      lock.unlock();
      bool ok = true;
      try {
        Write(*s.db, batch);
      } catch (const std::exception& e) {
        ok = false;
        log::Error(
            "preferences could not be written to {}: {}; they stay in memory and are "
            "tried again at the next save",
            s.path, e.what());
      }
      lock.lock();
      // What was saved while this batch was being written is newer; keep it over the batch.
      if (!ok) Merge(s.queued, std::move(batch), false);
      s.attempted = generation;
      s.lastAttemptOk = ok;
      s.done.notify_all();
      continue;
    }
    if (s.stop) return;
    if (!s.saved.empty()) {
      s.wake.wait_until(lock, s.savedSince + kUnhandedSaveDelay);
    } else {
      s.wake.wait(lock);
    }
  }
}

void SaveDirty(Store& s) {
  if (s.dirty.empty()) return;
  std::lock_guard lock(s.mutex);
  if (s.saved.empty()) s.savedSince = Clock::now();
  for (const std::string& key : s.dirty) s.saved.insert_or_assign(key, s.values.at(key));
  s.dirty.clear();
  s.wake.notify_one();
}

void Set(std::string_view key, Value value) {
  Store& s = S();
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    it = s.values.emplace(std::string(key), std::move(value)).first;
  } else {
    it->second = std::move(value);
  }
  s.dirty.insert(it->first);
}

bool IsDamage(const SQLite::Exception& e) {
  const int code = e.getErrorCode() & 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

/// Opens the file and reads every value. Throws what SQLite threw.
std::unique_ptr<SQLite::Database> OpenDatabase(const std::string& path, Values& into) {
  // SQLite would create the file with the umask's permissions; making it first keeps the
  // player's data readable by the player alone, and the WAL files copy its mode.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnly);
  if (fd >= 0) {
    ::fchmod(fd, kOwnerOnly);
    ::close(fd);
  }
  auto db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // Checked before anything is written, so a damaged file is set aside exactly as it was found.
  const std::string check = db->execAndGet("PRAGMA quick_check").getString();
  if (check != "ok") throw SQLite::Exception("quick check failed: " + check, SQLITE_CORRUPT);
  db->exec("PRAGMA journal_mode = WAL");
  // With WAL, NORMAL syncs at checkpoints only: a killed game still keeps every commit and the
  // file stays whole, while a power cut may drop the last few commits. FULL cost up to 160 ms a
  // commit, NORMAL about 11 ms at worst.
  db->exec("PRAGMA synchronous = NORMAL");
  db->exec(
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
      "value) WITHOUT ROWID");
  SQLite::Statement rows(*db, "SELECT key, kind, value FROM prefs");
  while (rows.executeStep()) {
    std::string key = rows.getColumn(0).getString();
    switch (static_cast<Kind>(rows.getColumn(1).getInt())) {
      case Kind::Int: into.insert_or_assign(std::move(key), rows.getColumn(2).getInt()); break;
      case Kind::Float:
        into.insert_or_assign(std::move(key), static_cast<float>(rows.getColumn(2).getDouble()));
        break;
      case Kind::String:
        into.insert_or_assign(std::move(key), rows.getColumn(2).getString());
        break;
      default: log::Warn("preference {} has an unknown kind; it is ignored", key); break;
    }
  }
  return db;
}

/// Moves a damaged file and its journal out of the way, never over an earlier one.
void SetAside(const std::string& path) {
  namespace fs = std::filesystem;
  const std::string base = path + ".damaged-" + std::to_string(std::time(nullptr));
  std::string target = base;
  for (int n = 1; fs::exists(target); ++n) target = base + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    log::Error("could not set the damaged preferences {} aside: {}", path, ec.message());
    return;
  }
  if (fs::exists(path + "-wal")) fs::rename(path + "-wal", target + "-wal", ec);
  fs::remove(path + "-shm", ec);
  log::Error("the preferences at {} were damaged; kept as {} and started afresh", path, target);
}

bool TakeLock(const std::string& path, std::string& error) {
  Store& s = S();
  const std::string lockPath = path + ".lock";
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnly);
  if (fd < 0) {
    // Without a lock file the disk will refuse the store as well; that is handled there.
    log::Warn("could not make the lock file {}", lockPath);
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    error = "another Tumbleroad is already using " + (folder.empty() ? "." : folder);
    return false;
  }
  s.lockFd = fd;
  return true;
}

void ReleaseLock() {
  Store& s = S();
  if (s.lockFd < 0) return;
  ::flock(s.lockFd, LOCK_UN);
  ::close(s.lockFd);
  s.lockFd = -1;
}

void ResetMemory() {
  Store& s = S();
  s.values.clear();
  s.dirty.clear();
  s.saved.clear();
  s.queued.clear();
  s.handed = s.attempted = 0;
  s.lastAttemptOk = true;
  s.stop = false;
  s.path.clear();
}

}  // namespace

bool HasKey(std::string_view key) { return S().values.find(key) != S().values.end(); }

Type TypeOf(std::string_view key) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return Type::Missing;
  return static_cast<Type>(it->second.index() + 1);
}

int GetInt(std::string_view key, int fallback) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return fallback;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return fallback;
}

float GetFloat(std::string_view key, float fallback) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return fallback;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return std::string(fallback);
  if (auto* str = std::get_if<std::string>(&it->second)) return *str;
  return std::string(fallback);
}

void SetInt(std::string_view key, int value) { Set(key, value); }
void SetFloat(std::string_view key, float value) { Set(key, value); }
void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Save() {
  Store& s = S();
  if (!s.writer.joinable()) {
    s.dirty.clear();  // in memory only: there is nowhere to write
    return;
  }
  SaveDirty(s);
}

bool Open(const std::string& path, std::string& error) {
  Close();
  Store& s = S();
  ResetMemory();
  if (!TakeLock(path, error)) return false;
  s.path = path;
  Values loaded;
  try {
    s.db = OpenDatabase(path, loaded);
  } catch (const SQLite::Exception& e) {
    s.db.reset();
    loaded.clear();
    if (IsDamage(e)) {
      SetAside(path);
      try {
        s.db = OpenDatabase(path, loaded);
      } catch (const SQLite::Exception& again) {
        s.db.reset();
        log::Error("could not start fresh preferences at {}: {}", path, again.what());
      }
    } else {
      log::Error("could not open the preferences at {}: {}", path, e.what());
    }
  }
  if (!s.db) {
    log::Error("this launch keeps its preferences in memory only");
    ReleaseLock();
    return true;
  }
  s.values = std::move(loaded);
  s.writer = std::thread(WriterLoop);
  Engine::Get().AddService(s.handOff);
  s.serviceAdded = true;
  return true;
}

void OpenInMemory() {
  Close();
  ResetMemory();
}

bool Flush() {
  Store& s = S();
  if (!s.writer.joinable()) return true;
  SaveDirty(s);
  std::unique_lock lock(s.mutex);
  HandOffLocked(s);
  // Pending changes left by a refused write are tried again as well.
  if (s.attempted == s.handed && !s.queued.empty()) {
    ++s.handed;
    s.wake.notify_one();
  }
  const uint64_t generation = s.handed;
  s.done.wait(lock, [&] { return s.attempted >= generation; });
  return s.lastAttemptOk;
}

void Close() {
  Store& s = S();
  if (s.serviceAdded) {
    Engine::Get().RemoveService(s.handOff);
    s.serviceAdded = false;
  }
  if (!s.writer.joinable()) {
    ReleaseLock();
    return;
  }
  if (!Flush()) log::Error("preferences changed in this launch could not reach {}", s.path);
  {
    std::lock_guard lock(s.mutex);
    s.stop = true;
    s.wake.notify_one();
  }
  s.writer.join();
  s.db.reset();
  ReleaseLock();
}

size_t Count() { return S().values.size(); }

}  // namespace engine::prefs
