// What each request to the game server costs with 100,000 players stored: every script and
// the clock, on a file on disk, each write committed as the real server commits it. The
// target is that no request takes more than 20 ms; `max_ms` is the slowest one seen.
//
//   build/bench --benchmark_filter=Server

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "server/Core.h"

namespace {

namespace fs = std::filesystem;
using server::Core;
using server::Form;

constexpr int kPlayers = 100'000;
constexpr int kTimesPerPlayer = 5;  ///< trials each stored player has driven
// Players 0 to 39999 share their device with players 60000 to 99999; the other devices have one
// player each.
constexpr int kDevices = 60'000;    ///< fewer than players: some share a device
constexpr double kTargetMs = 20.0;

// Turns an index into a distinct id of three groups: 0 gives "1000 1000 1000", 8999 gives "1000
// 1001 1000" and 99999 gives "2010 1011 1000". The fill and the requests both use it, so a request
// made from an index below kPlayers names a stored player.
std::string PlayerId(int i) {
  return std::to_string(1000 + i % 8999) + " " + std::to_string(1000 + (i / 8999) % 8999) + " 1000";
}

/// A cloud copy about as large as a real one.
std::string Snapshot(int money) {
  nlohmann::json g;
  g["bCar"] = std::vector<bool>(32, true);
  g["challengeTime"] = std::vector<double>(25, 12.5);
  g["garage"] = std::vector<int>(32, 1);
  g["packStore"] = std::vector<int>(30, 0);
  g["money"] = money;
  g["gems"] = 10;
  g["achievments"] = money % 5000;
  g["distancePoint"] = money % 300;
  return g.dump();
}

/// One server file for the whole run, filled once in a single transaction.
class Fixture {
 public:
  // The first call builds and fills the database. Both measuring functions call it ahead of their
  // timed loops, so the fill is not counted, and a run that filters out the server benchmarks does
  // not pay for it.
  static Fixture& Get() {
    static Fixture f;
    return f;
  }
  Core& core() { return *core_; }
  std::mt19937& dice() { return dice_; }
  // The core goes first, so that it has let go of the database before its folder is deleted.
  ~Fixture() {
    core_.reset();
    fs::remove_all(dir_);
  }

 private:
  Fixture() {
    // The process id in the name keeps two runs at the same time from sharing a folder.
    dir_ = fs::temp_directory_path() / ("tr-server-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // A short-lived Core makes the file and its tables. The connection below opens without the
    // create flag and prepares its inserts at once, so both must exist by then.
    const std::string path = (dir_ / "server.db").string();
    { Core schema(path); }
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    // The fill makes about 700,000 inserts, seven for each player. One transaction commits them
    // together instead of one by one.
    SQLite::Transaction t(db);
    SQLite::Statement player(db,
                             "INSERT INTO players(seq, name, player_id, country, rating) "
                             "VALUES (?, ?, ?, ?, ?)");
    SQLite::Statement time(
        db, "INSERT OR IGNORE INTO trial_times(trial, player, time, car) VALUES (?,?,?,?)");
    SQLite::Statement copy(db,
                           "INSERT INTO snapshots(player_id, adid, points, game, color, achievs, "
                           "tasks, stage, parts, upgrade) VALUES (?,?,?,?,?,?,?,?,?,?)");
    std::uniform_int_distribution<int> rating(0, 50'000), trial(0, Core::kTrials - 1);
    std::uniform_real_distribution<double> seconds(20.0, 400.0);
    // Leading spaces are legal in JSON, so this is still an empty object, but it takes 2002 bytes
    // of storage in each row.
    const std::string color = std::string(2000, ' ') + "{}";
    for (int i = 0; i < kPlayers; ++i) {
      // seq starts at 1 while names, ids and devices use i from 0. The times below refer to the
      // player by this same i + 1.
      player.bind(1, i + 1);
      player.bind(2, "Player" + std::to_string(i));
      player.bind(3, PlayerId(i));
      player.bind(4, i % 200);
      player.bind(5, rating(dice_));
      player.exec();
      // A statement that has been executed must be reset before it can take new values for the
      // next row.
      player.reset();
      for (int k = 0; k < kTimesPerPlayer; ++k) {
        time.bind(1, trial(dice_));
        time.bind(2, i + 1);
        time.bind(3, seconds(dice_));
        time.bind(4, 1 + i % 32);
        time.exec();  // a repeated trial of the same player is skipped
        time.reset();
      }
      copy.bind(1, PlayerId(i));
      copy.bind(2, "device-" + std::to_string(i % kDevices));
      copy.bind(3, i % 5000);
      copy.bind(4, Snapshot(i));
      copy.bind(5, color);
      // Columns 6 to 10 are achievs, tasks, stage, parts and upgrade, each an empty object.
      for (int c = 6; c <= 10; ++c) copy.bind(c, "{}");
      copy.exec();
      copy.reset();
    }
    // The commit has to come before the checkpoint, which SQLite refuses inside an open write
    // transaction.
    t.commit();
    // A server that has run a while has folded its log into the tables.
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    // Opened last, so the Core that answers the requests starts on the full, committed data.
    core_ = std::make_unique<Core>(path);
  }

  fs::path dir_;
  std::unique_ptr<Core> core_;
  // A fixed seed, so the fill draws the same numbers on each run. The benchmarks go on drawing
  // from this one generator, so what they ask depends on which of them ran before.
  std::mt19937 dice_{7};
};

/// Times one request per iteration and keeps the slowest.
template <class MakeForm>
void Measure(benchmark::State& state, const char* method, const char* path, MakeForm make) {
  Fixture& f = Fixture::Get();
  double slowest = 0.0;
  for (auto _ : state) {
    // Building the form is kept out of the library's mean. The slowest request is taken with a
    // separate clock around Handle alone, since the library reports means and not the worst
    // iteration.
    state.PauseTiming();
    const Form form = make(f.dice());
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const server::Reply reply = f.core().Handle(method, path, form);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    slowest = std::max(slowest, ms);
    // One reply other than 200 ends the benchmark with its status and body as the error, so a
    // quick refusal is not counted as a quick answer.
    if (reply.status != 200) {
      state.SkipWithError(("status " + std::to_string(reply.status) + ": " + reply.body).c_str());
      break;
    }
    benchmark::DoNotOptimize(reply.body.data());
  }
  state.counters["max_ms"] = slowest;
  state.counters["within_target"] = slowest <= kTargetMs ? 1 : 0;
}

int RandomPlayer(std::mt19937& d) { return std::uniform_int_distribution<int>(0, kPlayers - 1)(d); }

void ServerLoadRating(benchmark::State& state) {
  // The same form each time with no write between, so later requests can be answered from the kept
  // reply.
  Measure(state, "POST", "/vtm_load_rating.php", [](std::mt19937&) {
    return Form{{"Name", "Player1"}};
  });
}

void ServerLoadTime(benchmark::State& state) {
  Measure(state, "POST", "/vtm_load_time.php", [](std::mt19937&) {
    return Form{{"Name", "Player1"}};
  });
}

/// The tables' replies are kept until a write changes them: these build them afresh each time.
template <class MakeChange>
void MeasureAfterChange(benchmark::State& state, const char* path, const char* changePath,
                        MakeChange change) {
  Fixture& f = Fixture::Get();
  double slowest = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    // The write that makes the kept reply stale runs with the timing paused; the load after it is
    // what is measured.
    f.core().Handle("POST", changePath, change(f.dice()));
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const server::Reply reply = f.core().Handle("POST", path, {{"Name", "Player1"}});
    slowest = std::max(
        slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
    if (reply.status != 200) {
      state.SkipWithError(reply.body.c_str());
      break;
    }
  }
  state.counters["max_ms"] = slowest;
  state.counters["within_target"] = slowest <= kTargetMs ? 1 : 0;
}

// Declared ahead because the benchmarks just below pass these by name before their definitions.
Form RandomRating(std::mt19937& d);
Form RandomTimes(std::mt19937& d);

void ServerLoadRatingAfterChange(benchmark::State& state) {
  MeasureAfterChange(state, "/vtm_load_rating.php", "/vtm_save_rating.php", RandomRating);
}

void ServerLoadTimeAfterChange(benchmark::State& state) {
  MeasureAfterChange(state, "/vtm_load_time.php", "/vtm_save_time.php", RandomTimes);
}

void ServerSaveRating(benchmark::State& state) {
  Measure(state, "POST", "/vtm_save_rating.php", RandomRating);
}

Form RandomRating(std::mt19937& d) {
  // The name is that of a stored player, and ratings go up to 60,000 where the fill stops at
  // 50,000, so some saves go above every filled rating.
  return Form{{"Name", "Player" + std::to_string(RandomPlayer(d))},
              {"Rating", std::to_string(std::uniform_int_distribution<int>(0, 60'000)(d))}};
}

void ServerSaveTime(benchmark::State& state) {
  Measure(state, "POST", "/vtm_save_time.php", RandomTimes);
}

Form RandomTimes(std::mt19937& d) {
  {
    nlohmann::json r;
    std::vector<double> t(Core::kTrials, 0.0);
    std::vector<int> c(Core::kTrials, 0);
    // Eight draws may hit the same trial twice, so up to eight entries are set and the rest stay 0
    // in both lists. Times start at 15 s where the fill starts at 20 s, so some beat any filled
    // time.
    for (int k = 0; k < 8; ++k) {
      const int trial = std::uniform_int_distribution<int>(0, Core::kTrials - 1)(d);
      t[trial] = std::uniform_real_distribution<double>(15.0, 300.0)(d);
      c[trial] = 3;
    }
    r["timeRecord"] = t;
    r["carRecord"] = c;
    return Form{{"Name", "Player" + std::to_string(RandomPlayer(d))}, {"Time", r.dump()}};
  }
}

void ServerCreateId(benchmark::State& state) {
  Measure(state, "POST", "/vtm_create_id.php", [](std::mt19937& d) {
    // The groups have the range PlayerId uses, but filled ids all end in 1000, so a random one
    // rarely matches a stored player.
    std::uniform_int_distribution<int> g(1000, 9998);
    return Form{{"PlayerID",
                 std::to_string(g(d)) + " " + std::to_string(g(d)) + " " + std::to_string(g(d))}};
  });
}

void ServerCreatePlayer(benchmark::State& state) {
  // Static, so the count goes on if the library calls this function again and no name is sent
  // twice. The players it creates stay in the file for the benchmarks that follow.
  static int next = 0;
  Measure(state, "POST", "/vtm_create_player.php", [](std::mt19937&) {
    return Form{{"PlayerID", ""}, {"Name", "New" + std::to_string(next++)}, {"Country", "3"}};
  });
}

void ServerSaveGame(benchmark::State& state) {
  // Builds a list of 1501 values, 7518 bytes in all. The lambda may hold it by reference because
  // Measure returns before it goes out of scope.
  std::string color = "{\"carBody\":[true";
  for (int i = 0; i < 1500; ++i) color += ",true";
  color += "]}";
  Measure(state, "POST", "/vtm_save_game.php", [&color](std::mt19937& d) {
    // Id, device and progress come from the same index, so the request agrees with the row the
    // fill wrote for that player.
    const int i = RandomPlayer(d);
    return Form{{"PlayerID", PlayerId(i)},
                {"ADID", "device-" + std::to_string(i % kDevices)},
                {"GameProgress", Snapshot(i)},
                {"Color", color}};
  });
}

void ServerLoadGameById(benchmark::State& state) {
  Measure(state, "POST", "/vtm_load_game.php", [](std::mt19937& d) {
    return Form{{"PlayerID", PlayerId(RandomPlayer(d))}};
  });
}

void ServerLoadGameByDevice(benchmark::State& state) {
  Measure(state, "POST", "/vtm_load_game.php", [](std::mt19937& d) {
    // The remainder makes devices 0 to 39999 twice as likely as the rest; those are the ones the
    // fill gave two saved games.
    return Form{{"ADID", "device-" + std::to_string(RandomPlayer(d) % kDevices)}};
  });
}

void ServerTime(benchmark::State& state) {
  Measure(state, "GET", "/time", [](std::mt19937&) { return Form{}; });
}

}  // namespace

// Fixed counts mean that max_ms is the worst of a known number of requests. Benchmarks run in the
// order of registration, so the plain loads come before the writes, which change the shared file
// for all that follow.
BENCHMARK(ServerLoadRating)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(ServerLoadTime)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(ServerLoadRatingAfterChange)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(ServerLoadTimeAfterChange)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(ServerSaveRating)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(ServerSaveTime)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(ServerCreateId)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(ServerCreatePlayer)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(ServerSaveGame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(ServerLoadGameById)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(ServerLoadGameByDevice)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(ServerTime)->Unit(benchmark::kMillisecond)->Iterations(300);
