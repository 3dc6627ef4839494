/*
 * Answers the game's requests from an SQLite database holding player ids, ratings, trial times and
 * saved profiles. ParseForm turns a request body into fields, and Handle finds the route and calls
 * its method, which checks the fields, runs its statements and returns a Reply. Handle holds one
 * mutex throughout, which guards both the connection and the two cached leaderboard replies; a
 * write that can change a leaderboard drops its cached reply. A second thread with its own
 * connection folds the write-ahead log into the database, and the destructor stops it before a
 * last checkpoint.
 */
#include "server/Core.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <map>

#include <iterator>
#include <nlohmann/json.hpp>

namespace server {

using nlohmann::json;

namespace {

// Runs at each start, so every statement has to tolerate what already exists. SQLite hands out seq
// in rising order, which lets it break ties by age. trial_times.player holds players.seq, not the
// player id. The trial_times_fastest index carries car as well, so LoadTime's ranking can be read
// from the index without visiting the table.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS player_ids(id TEXT PRIMARY KEY) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS players(
  seq INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  player_id TEXT NOT NULL,
  country INTEGER NOT NULL,
  rating INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS players_by_rating ON players(rating DESC, seq);
CREATE TABLE IF NOT EXISTS trial_times(
  trial INTEGER NOT NULL,
  player INTEGER NOT NULL,
  time REAL NOT NULL,
  car INTEGER NOT NULL,
  PRIMARY KEY(trial, player)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS trial_times_fastest ON trial_times(trial, time, player, car);
CREATE TABLE IF NOT EXISTS snapshots(
  seq INTEGER PRIMARY KEY,
  player_id TEXT NOT NULL UNIQUE,
  adid TEXT,
  points INTEGER NOT NULL,
  game TEXT NOT NULL, color TEXT NOT NULL, achievs TEXT NOT NULL, tasks TEXT NOT NULL,
  stage TEXT NOT NULL, parts TEXT NOT NULL, upgrade TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS snapshots_by_device ON snapshots(adid, points DESC, seq DESC)
  WHERE adid IS NOT NULL;
)";

Reply Text(std::string_view body, int status = 200) {
  Reply r;
  r.status = status;
  r.body = body;
  return r;
}

Reply Json(const json& value) {
  Reply r;
  r.body = value.dump();
  r.contentType = "application/json";
  return r;
}

/// A reply already written as JSON text.
Reply JsonText(const std::string& text) {
  Reply r;
  r.body = text;
  r.contentType = "application/json";
  return r;
}

Reply BadRequest(std::string_view why) { return Text(why, 400); }
Reply NotFound(std::string_view why) { return Text(why, 404); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes form encoding: "a%20b+c" becomes "a b c". A cut-off or non-hex escape such as "%4" fails
// the whole text. The result can hold any bytes, so valid UTF-8 has to be checked later, as IsName
// does.
std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

/// A whole decimal number within [lowest, highest]; no sign, blank or fraction besides.
std::optional<int64_t> Integer(std::string_view text, int64_t lowest, int64_t highest) {
  int64_t value = 0;
  // Nineteen digits is the longest an int64_t can need; from_chars still reports those that
  // overflow.
  if (text.empty() || text.size() > 19) return std::nullopt;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12x" and "1.5" are caught by the
  // end not being reached.
  if (ec != std::errc() || at != end) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

/// Decodes one UTF-8 character at `i`; -1 when the bytes are not valid UTF-8.
int32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  int extra = 0;
  int32_t cp = 0;
  if (b0 < 0x80) {
    cp = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return -1;
  }
  // The last continuation byte sits at i + extra and must lie inside the text before the loop
  // reads it.
  if (i + extra >= s.size()) return -1;
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) return -1;
    // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 * 64 + 0x29 gives 0xE9, "é".
    cp = (cp << 6) | (b & 0x3F);
  }
  // Smallest value that needs each length. C0 80 would decode to 0, below 0x80, and is refused, so
  // one character cannot be spelled in two ways and get past the unique names. Surrogate halves
  // are refused as well.
  static constexpr int32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  // The index moves only on success; a caller that gets -1 must stop, or it would read the same
  // byte forever.
  i += extra + 1;
  return cp;
}

bool Printable(int32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;  // control characters
  if (cp == 0x2028 || cp == 0x2029) return false;             // line and paragraph breaks
  if (cp >= 0x202A && cp <= 0x202E) return false;  // bidirectional overrides reorder others' rows
  // Bidirectional isolates, which can also change the order in which text is shown.
  if (cp >= 0x2066 && cp <= 0x2069) return false;
  if (cp == 0xFEFF || (cp >= 0xFFF9 && cp <= 0xFFFB)) return false;
  return true;
}

/// An advertising id that says nothing: missing, blank, or the all-zero id that devices with
/// tracking turned off share.
bool NoDevice(std::string_view adid) {
  return adid.empty() ||
         std::all_of(adid.begin(), adid.end(), [](char c) { return c == '0' || c == '-'; });
}

/// A saved profile text: a JSON object, or empty for a record the device does not hold.
bool IsRecordText(std::string_view text, bool emptyAllowed) {
  if (text.empty()) return emptyAllowed;
  if (text.size() > Core::kMaxFieldBytes) return false;
  // With exceptions turned off, bad JSON yields a discarded value, and is_object is false for that
  // too.
  const json value = json::parse(text, nullptr, false);
  return value.is_object();
}

struct TrialRecord {
  std::vector<double> times;
  std::vector<int> cars;
};

/// Reads a trial-time record: 25 times in seconds (0 for none) and 25 car icons.
std::optional<TrialRecord> ReadTrialRecord(std::string_view text) {
  if (text.size() > Core::kMaxFieldBytes) return std::nullopt;
  const json value = json::parse(text, nullptr, false);
  if (!value.is_object()) return std::nullopt;
  const auto times = value.find("timeRecord");
  const auto cars = value.find("carRecord");
  if (times == value.end() || cars == value.end() || !times->is_array() || !cars->is_array())
    return std::nullopt;
  // Both lists are indexed by trial number later, so their lengths must be exact.
  if (times->size() != Core::kTrials || cars->size() != Core::kTrials) return std::nullopt;
  TrialRecord r;
  for (const json& t : *times) {
    if (!t.is_number()) return std::nullopt;
    const double seconds = t.get<double>();
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds > Core::kMaxTrialSeconds)
      return std::nullopt;
    r.times.push_back(seconds);
  }
  for (const json& c : *cars) {
    if (!c.is_number_integer()) return std::nullopt;
    // An unsigned number too big for int64_t turns negative here and fails the range check below.
    const int64_t car = c.get<int64_t>();
    if (car < 0 || car > Core::kMaxCarIcon) return std::nullopt;
    r.cars.push_back(static_cast<int>(car));
  }
  return r;
}

/// What decides which of a device's copies comes back: the player's points.
int64_t Points(std::string_view gameData) {
  const json value = json::parse(gameData, nullptr, false);
  int64_t points = 0;
  for (const char* member : {"achievments", "distancePoint"}) {
    const auto it = value.find(member);
    if (it != value.end() && it->is_number_integer()) {
      // Clamping each member keeps a negative one from lowering the total and a huge one from
      // overflowing it: 30 and -5 give 30. A missing or non-integer member adds nothing.
      points += std::clamp<int64_t>(it->get<int64_t>(), 0, INT32_MAX);
    }
  }
  return points;
}

}  // namespace

/// The fields of one request, looked up by name.
struct Core::Request {
  const Form& form;
  // Null means the field was not sent; a field sent empty gives a pointer to an empty string.
  // Callers rely on the difference. The pointer refers into the form and lasts as long as it does.
  const std::string* Field(std::string_view name) const {
    for (const auto& [key, value] : form)
      if (key == name) return &value;
    return nullptr;
  }
};

Core::Core(const std::string& path)
    : db_(std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)) {
  // The checkpoint thread has its own connection to the same file, so a statement here may meet a
  // lock and waits up to five seconds for it.
  db_->setBusyTimeout(5000);
  db_->exec("PRAGMA journal_mode=WAL");
  // A commit is written to the log before the reply: a killed server keeps it. Syncing each
  // one to the platter as well cost up to 100 ms a request on a busy disk.
  db_->exec("PRAGMA synchronous=NORMAL");
  // Turns off checkpoints at commit, which would make some request pay for the copying.
  // Checkpoints does that work instead, and without it the log would keep growing.
  db_->exec("PRAGMA wal_autocheckpoint=0");
  // The tables of a hundred thousand players are read straight from the mapped file rather
  // than page by page through reads.
  db_->exec("PRAGMA mmap_size=1073741824");
  // A negative size is in KiB, so this is 64 MiB.
  db_->exec("PRAGMA cache_size=-65536");
  db_->exec(kSchema);
  // Started once the file, its journal mode and its tables exist, because Checkpoints opens the
  // database without the create flag.
  checkpointer_ = std::thread([this, path] { Checkpoints(path); });
  unixSeconds = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
}

Core::~Core() {
  {
    // The flag is set under the lock so the thread cannot check it, miss the wake-up and then
    // sleep out its full interval.
    std::lock_guard lock(checkpointMutex_);
    stopping_ = true;
  }
  checkpointWake_.notify_all();
  // Joining first means the thread's connection is closed before the last checkpoint, which needs
  // the log to itself to empty it.
  checkpointer_.join();
  std::lock_guard lock(mutex_);
  try {
    db_->exec("PRAGMA wal_checkpoint(TRUNCATE)");
  } catch (const std::exception&) {
    // The log stays beside the file and is folded in when it is next opened.
  }
}

// Body of the background thread. It works through its own connection and never takes mutex_, so
// requests can go on while the log is copied.
void Core::Checkpoints(std::string path) {
  constexpr auto kEvery = std::chrono::milliseconds(500);
  std::unique_ptr<SQLite::Database> own;
  try {
    own = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE);
    own->setBusyTimeout(1000);
  } catch (const std::exception&) {
    return;
  }
  std::unique_lock lock(checkpointMutex_);
  while (!stopping_) {
    checkpointWake_.wait_for(lock, kEvery);
    if (stopping_) break;
    // Released during the disk work so the destructor can set stopping_ without waiting for the
    // copy to finish.
    lock.unlock();
    try {
      // Passive: copies what no reader needs and never holds up a writer.
      own->exec("PRAGMA wal_checkpoint(PASSIVE)");
    } catch (const std::exception&) {
    }
    lock.lock();
  }
}

// Splits on '&' first and decodes afterwards, so an escaped '&' or '=' stays inside its value.
// "a=1&&b" gives a = "1" and b = "". An empty body gives an empty form, while one bad escape or a
// repeated name rejects the whole body.
std::optional<Form> Core::ParseForm(std::string_view body) {
  Form form;
  if (body.size() > kMaxBodyBytes) return std::nullopt;
  size_t start = 0;
  while (start < body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view field = body.substr(start, end - start);
    start = end + 1;
    if (field.empty()) continue;
    const size_t eq = field.find('=');
    // Without an '=', eq is npos and substr returns the whole field as the name.
    std::optional<std::string> name = Unescape(field.substr(0, eq));
    std::optional<std::string> value =
        eq == std::string_view::npos ? std::string() : Unescape(field.substr(eq + 1));
    if (!name || !value) return std::nullopt;
    // Compares decoded names, so "a=1&%61=2" counts as a repeat. Request::Field returns the first
    // match and depends on names being unique.
    for (const auto& [known, unused] : form)
      if (known == *name) return std::nullopt;
    form.emplace_back(std::move(*name), std::move(*value));
  }
  return form;
}

// Accepts the form "1234 5678 9012", with groups starting at 0, 5 and 10. The lower bound of 1000
// also forces four real digits: "0123" reads as 123 and fails.
bool Core::IsPlayerId(std::string_view id) {
  if (id.size() != 14 || id[4] != ' ' || id[9] != ' ') return false;
  for (size_t group = 0; group < 3; ++group) {
    if (!Integer(id.substr(group * 5, 4), 1000, 9998)) return false;
  }
  return true;
}

// Length is counted in code points, not bytes, and a name made up of spaces alone is refused.
bool Core::IsName(std::string_view name) {
  int chars = 0;
  size_t i = 0;
  bool seen = false;
  while (i < name.size()) {
    const int32_t cp = NextCodePoint(name, i);
    if (cp < 0 || !Printable(cp)) return false;
    if (cp != ' ') seen = true;
    if (++chars > kMaxNameChars) return false;
  }
  return chars > 0 && seen;
}

Reply Core::Handle(std::string_view method, std::string_view path, const Form& form) {
  struct Route {
    std::string_view path;
    Reply (Core::*answer)(const Request&);
  };
  static constexpr Route kRoutes[] = {
      {"/vtm_create_id.php", &Core::CreateId},     {"/vtm_create_player.php", &Core::CreatePlayer},
      {"/vtm_save_rating.php", &Core::SaveRating}, {"/vtm_load_rating.php", &Core::LoadRating},
      {"/vtm_save_time.php", &Core::SaveTime},     {"/vtm_load_time.php", &Core::LoadTime},
      {"/vtm_save_game.php", &Core::SaveGame},     {"/vtm_load_game.php", &Core::LoadGame},
  };
  // Held for the whole request, so requests run one at a time and a method's check and write
  // cannot interleave with another's.
  std::lock_guard lock(mutex_);
  try {
    if (path == "/time") {
      if (method != "GET") return Text("GET only", 405);
      return Time();
    }
    for (const Route& route : kRoutes) {
      // The path is matched before the method, so an unknown path gives 404 and a known one with
      // the wrong method gives 405.
      if (route.path != path) continue;
      if (method != "POST") return Text("POST only", 405);
      size_t bytes = 0;
      // Decoding never lengthens a field, so a form from ParseForm passes; this bounds forms put
      // together in another way.
      for (const auto& [name, value] : form) bytes += name.size() + value.size();
      if (bytes > kMaxBodyBytes) return Text("too large", 413);
      return (this->*route.answer)(Request{form});
    }
    return NotFound("no such script");
  } catch (const std::exception& e) {
    // A disk that refuses the write: nothing was acknowledged, the game may try again later.
    return Text(std::string("server error: ") + e.what(), 500);
  }
}

Reply Core::CreateId(const Request& r) {
  const std::string* id = r.Field("PlayerID");
  if (!id || !IsPlayerId(*id)) return BadRequest("PlayerID: three groups of four digits");
  // The primary key decides whether the id is free, in the same statement that claims it. Zero
  // changed rows means it was already there.
  SQLite::Statement insert(*db_, "INSERT OR IGNORE INTO player_ids(id) VALUES (?)");
  insert.bind(1, *id);
  if (insert.exec() == 0) return Text(kTaken);
  return Text(kAccepted);
}

Reply Core::CreatePlayer(const Request& r) {
  const std::string* id = r.Field("PlayerID");
  const std::string* name = r.Field("Name");
  const std::string* country = r.Field("Country");
  // The id must be sent but may be empty; it is stored without being looked up in player_ids.
  if (!id || (!id->empty() && !IsPlayerId(*id))) return BadRequest("PlayerID");
  if (!name || !IsName(*name)) return BadRequest("Name: 1 to 20 printable characters");
  const auto flag = country ? Integer(*country, 0, kMaxFlag) : std::nullopt;
  if (!flag) return BadRequest("Country");
  SQLite::Statement insert(
      *db_, "INSERT OR IGNORE INTO players(name, player_id, country) VALUES (?, ?, ?)");
  insert.bind(1, *name);
  insert.bind(2, *id);
  insert.bind(3, static_cast<int>(*flag));
  if (insert.exec() == 0) return Text(kTaken);
  // A new player starts at rating 0 and can still make the list when it is short. A taken name
  // returned above, leaving the cached reply valid.
  ratingReply_.reset();
  return Text(kAccepted);
}

Reply Core::SaveRating(const Request& r) {
  const std::string* name = r.Field("Name");
  const std::string* rating = r.Field("Rating");
  if (!name || !IsName(*name)) return BadRequest("Name");
  const auto points = rating ? Integer(*rating, 0, INT32_MAX) : std::nullopt;
  if (!points) return BadRequest("Rating: a whole number from 0");
  SQLite::Statement update(*db_, "UPDATE players SET rating = ? WHERE name = ?");
  update.bind(1, *points);
  update.bind(2, *name);
  // SQLite counts matched rows even when the value stays the same, so zero means the name is
  // unknown. The new rating replaces the old one, higher or lower.
  if (update.exec() == 0) return NotFound("no such player");
  ratingReply_.reset();
  return Text(kAccepted);
}

Reply Core::LoadRating(const Request& r) {
  const std::string* name = r.Field("Name");
  // The name is required but does not affect the answer, which is why one cached text serves
  // everybody.
  if (!name) return BadRequest("Name");
  if (ratingReply_) return JsonText(*ratingReply_);
  SQLite::Statement best(
      *db_, "SELECT name, country, rating FROM players ORDER BY rating DESC, seq LIMIT ?");
  best.bind(1, kRatingPlayers);
  json rows = json::array();
  while (best.executeStep()) {
    // The array is flat, three strings to a player: ["Ann","5","120","Bob",...]. Numbers go out as
    // strings too.
    rows.push_back(best.getColumn(0).getString());
    rows.push_back(std::to_string(best.getColumn(1).getInt()));
    rows.push_back(std::to_string(best.getColumn(2).getInt64()));
  }
  ratingReply_ = rows.dump();
  return JsonText(*ratingReply_);
}

Reply Core::SaveTime(const Request& r) {
  const std::string* name = r.Field("Name");
  const std::string* time = r.Field("Time");
  if (!name || !IsName(*name)) return BadRequest("Name");
  const std::optional<TrialRecord> record = time ? ReadTrialRecord(*time) : std::nullopt;
  if (!record) return BadRequest("Time: timeRecord and carRecord, 25 each");
  SQLite::Statement find(*db_, "SELECT seq FROM players WHERE name = ?");
  find.bind(1, *name);
  if (!find.executeStep()) return NotFound("no such player");
  const int64_t player = find.getColumn(0).getInt64();

  // All trials are stored or none: an exception before commit rolls back when the transaction
  // object is destroyed. It also makes one commit of up to 25 changes.
  SQLite::Transaction transaction(*db_);
  SQLite::Statement clear(*db_, "DELETE FROM trial_times WHERE trial = ? AND player = ?");
  SQLite::Statement insert(
      *db_, "INSERT OR REPLACE INTO trial_times(trial, player, time, car) VALUES (?, ?, ?, ?)");
  for (int trial = 0; trial < kTrials; ++trial) {
    // Zero stands for no time. Stored as a row, it would sort ahead of every real time, so the
    // player's row for that trial is deleted instead.
    SQLite::Statement& change = record->times[trial] == 0.0 ? clear : insert;
    change.bind(1, trial);
    change.bind(2, player);
    // The delete has two parameters, so binding a third to it would throw.
    if (&change == &insert) {
      insert.bind(3, record->times[trial]);
      insert.bind(4, record->cars[trial]);
    }
    change.exec();
    // A statement has to be reset before it can be bound and run again for the next trial.
    change.reset();
  }
  transaction.commit();
  // Dropped after the commit, so a failed save keeps the cached reply, which still matches the
  // tables.
  timeReply_.reset();
  return Text(kAccepted);
}

Reply Core::LoadTime(const Request& r) {
  if (!r.Field("Name")) return BadRequest("Name");
  if (timeReply_) return JsonText(*timeReply_);
  // Each player is listed with the times that place among a trial's fastest and zero
  // elsewhere, so no table shows a time below players the reply left out.
  std::map<int64_t, TrialRecord> listed;
  // Keeps players in the order they first appear; the map alone would list them by seq.
  std::vector<int64_t> order;
  SQLite::Statement fastest(
      *db_,
      "SELECT player, time, car FROM trial_times WHERE trial = ? ORDER BY time, player "
      "LIMIT ?");
  for (int trial = 0; trial < kTrials; ++trial) {
    fastest.bind(1, trial);
    fastest.bind(2, kFastestPerTrial);
    while (fastest.executeStep()) {
      const int64_t player = fastest.getColumn(0).getInt64();
      // A player first seen gets zeros for all trials, then the placed ones are filled in. Placing
      // in trials 0 and 3 with 31.5 and 40 gives 31.5, 0, 0, 40 and zeros after that.
      auto [it, added] = listed.try_emplace(player);
      if (added) {
        it->second.times.assign(kTrials, 0.0);
        it->second.cars.assign(kTrials, 0);
        order.push_back(player);
      }
      it->second.times[trial] = fastest.getColumn(1).getDouble();
      it->second.cars[trial] = fastest.getColumn(2).getInt();
    }
    fastest.reset();
  }
  SQLite::Statement who(*db_, "SELECT name, country FROM players WHERE seq = ?");
  // Written out directly: a reply of some six hundred records is built on every change.
  std::string rows = "[";
  std::string record;
  for (int64_t player : order) {
    who.bind(1, player);
    if (who.executeStep()) {
      const TrialRecord& rec = listed[player];
      record.clear();
      // Doubled braces print as single ones. The record is built as JSON text of its own and then
      // dumped as a string, so its quotes arrive escaped and the reader has to parse it a second
      // time.
      fmt::format_to(std::back_inserter(record), R"({{"timeRecord":[{}],"carRecord":[{}]}})",
                     fmt::join(rec.times, ","), fmt::join(rec.cars, ","));
      // A size above one means a player already follows the opening bracket. Counting loop turns
      // would misplace commas when a player's row is not found.
      if (rows.size() > 1) rows += ',';
      rows += json(who.getColumn(0).getString()).dump();
      fmt::format_to(std::back_inserter(rows), R"(,"{}",)", who.getColumn(1).getInt());
      rows += json(record).dump();
    }
    who.reset();
  }
  rows += ']';
  timeReply_ = std::move(rows);
  return JsonText(*timeReply_);
}

Reply Core::SaveGame(const Request& r) {
  const std::string* id = r.Field("PlayerID");
  const std::string* adid = r.Field("ADID");
  const std::string* game = r.Field("GameProgress");
  if (!id || !IsPlayerId(*id)) return BadRequest("PlayerID");
  if (!adid || adid->size() > 100) return BadRequest("ADID");
  if (!game || !IsRecordText(*game, false)) return BadRequest("GameProgress: a JSON object");
  // The order must match the columns from the fifth parameter on: color, achievs, tasks, upgrade,
  // stage, parts.
  static constexpr const char* kRecords[] = {"Color",   "Achievs",     "Tasks",
                                             "Upgrade", "StageRecord", "Parts"};
  std::vector<std::string> texts;
  for (const char* field : kRecords) {
    const std::string* text = r.Field(field);
    if (text && !IsRecordText(*text, true)) return BadRequest(field);
    // These records are optional, but their columns are NOT NULL, so an absent one is stored as an
    // empty string.
    texts.push_back(text ? *text : std::string());
  }
  // A new copy replaces the player's last one and becomes the newest of its device.
  SQLite::Statement save(*db_,
                         "INSERT OR REPLACE INTO snapshots(player_id, adid, points, game, color, "
                         "achievs, tasks, upgrade, stage, parts) VALUES (?,?,?,?,?,?,?,?,?,?)");
  save.bind(1, *id);
  // Binds NULL for an id that names no device. Otherwise unrelated players would share one adid,
  // and LoadGame could hand one the other's profile.
  if (NoDevice(*adid))
    save.bind(2);
  else
    save.bind(2, *adid);
  save.bind(3, Points(*game));
  save.bind(4, *game);
  for (int i = 0; i < 6; ++i) save.bind(5 + i, texts[i]);
  save.exec();
  return Text(kAccepted);
}

Reply Core::LoadGame(const Request& r) {
  const std::string* id = r.Field("PlayerID");
  const std::string* adid = r.Field("ADID");
  // Exactly one of the two must be present; both or neither is refused.
  if ((id != nullptr) == (adid != nullptr)) return BadRequest("PlayerID or ADID, one of them");
  constexpr const char* kColumns =
      "SELECT game, color, achievs, tasks, stage, parts, upgrade, player_id FROM snapshots ";
  std::optional<SQLite::Statement> find;
  if (id) {
    if (!IsPlayerId(*id)) return BadRequest("PlayerID");
    find.emplace(*db_, std::string(kColumns) + "WHERE player_id = ?");
    find->bind(1, *id);
  } else {
    if (adid->size() > 100) return BadRequest("ADID");
    if (NoDevice(*adid)) return NotFound("no copy for this device");
    // Most points wins, then the newest copy: among 50, 900 and 900 the later 900 comes back. A
    // fresh profile on the same device therefore does not hide an advanced one.
    find.emplace(*db_,
                 std::string(kColumns) + "WHERE adid = ? ORDER BY points DESC, seq DESC LIMIT 1");
    find->bind(1, *adid);
  }
  if (!find->executeStep()) return NotFound("no copy");
  json reply = json::array();
  // The reply is positional, in the order of kColumns, which differs from the order SaveGame
  // binds. The player id comes last, so a lookup by device also tells whose copy it is.
  for (int column = 0; column < 8; ++column) reply.push_back(find->getColumn(column).getString());
  return Json(reply);
}

Reply Core::Time() {
  json reply = json::object();
  // The clock is read through a member that the constructor sets to the system clock, so another
  // can be put in its place.
  reply["unixtime"] = unixSeconds();
  return Json(reply);
}

}  // namespace server
