#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace SQLite {
class Database;
}

/// The game server: player ids, leaderboard profiles, ratings, trial times and the cloud copies
/// of profiles, kept in one SQLite file. The same core answers the game in-process and the
/// HTTP front end; both hand it the request's method, path and decoded form fields.
namespace server {

using Form = std::vector<std::pair<std::string, std::string>>;

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
};

class Core {
 public:
  /// The reply that refuses a player id or a name already taken; the game compares it whole.
  static constexpr std::string_view kTaken = "Пользователь с таким именем уже существует";
  static constexpr std::string_view kAccepted = "OK";

  /// Whole request body; a cloud save is about 14 KB, so this leaves ample room.
  static constexpr size_t kMaxBodyBytes = 512 * 1024;
  /// Any one saved text (a profile record, a trial-time record).
  static constexpr size_t kMaxFieldBytes = 64 * 1024;
  static constexpr int kMaxNameChars = 20;
  static constexpr int kTrials = 25;
  /// The rating reply's length: the best players only, so it never grows without bound.
  static constexpr int kRatingPlayers = 1000;
  /// Per trial the fastest this many, which fills the table's rows with room to spare.
  static constexpr int kFastestPerTrial = 25;
  /// Flags and car icons are pictures the game holds; anything beyond these is nonsense.
  static constexpr int kMaxFlag = 255;
  static constexpr int kMaxCarIcon = 255;
  static constexpr double kMaxTrialSeconds = 24.0 * 3600.0;

  /// Opens or creates the tables in `path`. Throws std::exception when the file cannot be used.
  /// A reply is given once its commit is in the file's write-ahead log, so whatever was
  /// acknowledged survives a kill of the process; the log is folded into the tables by a
  /// thread of its own, which no request waits for.
  explicit Core(const std::string& path);
  ~Core();
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  /// Answers one request. Safe to call from several threads.
  Reply Handle(std::string_view method, std::string_view path, const Form& form);

  /// The server's clock in Unix seconds; tests set their own.
  std::function<int64_t()> unixSeconds;

  /// Decodes an application/x-www-form-urlencoded body. Nothing for a malformed body or a
  /// field given twice.
  static std::optional<Form> ParseForm(std::string_view body);

  /// Three groups of four digits, 1000 to 9998, joined by single blanks.
  static bool IsPlayerId(std::string_view id);
  /// 1 to 20 printable characters of valid UTF-8.
  static bool IsName(std::string_view name);

 private:
  struct Request;
  Reply CreateId(const Request& r);
  Reply CreatePlayer(const Request& r);
  Reply SaveRating(const Request& r);
  Reply LoadRating(const Request& r);
  Reply SaveTime(const Request& r);
  Reply LoadTime(const Request& r);
  Reply SaveGame(const Request& r);
  Reply LoadGame(const Request& r);
  Reply Time();

  void Checkpoints(std::string path);

  std::mutex mutex_;
  std::unique_ptr<SQLite::Database> db_;
  // The replies of the two tables, kept until a write changes what they list.
  std::optional<std::string> ratingReply_, timeReply_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool stopping_ = false;
  std::thread checkpointer_;
};

}  // namespace server
