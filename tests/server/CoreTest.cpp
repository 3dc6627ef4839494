/*
 * Drives a Core directly through Handle, with no network in between, and checks both its replies
 * and what it has stored. The fixture opens a Core on a database file in a temporary directory;
 * small helpers post forms to the scripts that write, and others read the tables back through the
 * scripts that load. Tests that need the file for themselves, to insert rows directly or to let a
 * child process write it, release the fixture's Core first and open a new one on the same path
 * afterwards. What the new one reports can then come only from the file.
 */
#include "server/Core.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using nlohmann::json;
using server::Core;
using server::Form;
using server::Reply;

namespace {

namespace fs = std::filesystem;

/// Each test gets a fresh server file of its own.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart, and the test name separates
    // the tests within one program.
    dir_ = fs::temp_directory_path() /
           ("tr-core-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a directory left by a run that died could otherwise bring its old
    // rows into this test.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    core_ = std::make_unique<Core>(Db());
  }
  void TearDown() override {
    // The Core has to close the database before its directory is deleted.
    core_.reset();
    fs::remove_all(dir_);
  }
  std::string Db() const { return (dir_ / "server.db").string(); }

  Reply Post(const std::string& script, const Form& form) {
    return core_->Handle("POST", "/" + script, form);
  }
  // Callers may leave the id at its default for several names: profiles with the same PlayerID are
  // all accepted, and only the name has to be new. A failed ASSERT here leaves just this helper,
  // and the test itself carries on.
  void Register(const std::string& name, int flag, const std::string& id = "1234 5678 9012") {
    ASSERT_EQ(Post("vtm_create_player.php",
                   {{"PlayerID", id}, {"Name", name}, {"Country", std::to_string(flag)}})
                  .body,
              Core::kAccepted);
  }
  void Rate(const std::string& name, int rating) {
    ASSERT_EQ(
        Post("vtm_save_rating.php", {{"Name", name}, {"Rating", std::to_string(rating)}}).status,
        200);
  }
  // The reply is one flat array of strings, three to a player: name, flag, rating. The Name field
  // must be present but need not belong to a player, so "anyone" works.
  std::vector<std::string> Rating() {
    const Reply r = Post("vtm_load_rating.php", {{"Name", "anyone"}});
    EXPECT_EQ(r.status, 200);
    return json::parse(r.body).get<std::vector<std::string>>();
  }
  // Builds a full record from a few (trial, seconds) pairs. Trials not named stay at 0.0, which
  // stands for no time, so {{2, 30.5}} gives timeRecord[2] = 30.5 and carRecord[2] = 3 with zeros
  // elsewhere. The trial is used as an index unchecked and must be below kTrials.
  static std::string TimeRecord(std::vector<std::pair<int, double>> times, int car = 3) {
    json r;
    std::vector<double> t(Core::kTrials, 0.0);
    std::vector<int> c(Core::kTrials, 0);
    // The comma joins both assignments into the one loop body, so a time and its car are set
    // together.
    for (auto [trial, seconds] : times) t[trial] = seconds, c[trial] = car;
    r["timeRecord"] = t;
    r["carRecord"] = c;
    return r.dump();
  }
  // The json type keeps its keys sorted, so equal arguments give the same text each time and tests
  // can compare a loaded copy with Game(...) as a string. The key is spelled "achievments" on the
  // wire; changing it here alone would break the scoring by points.
  static std::string Game(int achievments, int distance = 0, int money = 0) {
    json g;
    g["money"] = money;
    g["achievments"] = achievments;
    g["distancePoint"] = distance;
    return g.dump();
  }
  /// Everything the tables hold, as the load scripts show it.
  std::string Everything() {
    // Bodies are joined whatever their status, so a refusal is part of the text too. A copy that
    // appears where there was none therefore changes the result just as an edited one does.
    std::string all = Post("vtm_load_rating.php", {{"Name", "x"}}).body;
    all += Post("vtm_load_time.php", {{"Name", "x"}}).body;
    for (const char* id : {"1234 5678 9012", "2222 3333 4444"})
      all += Post("vtm_load_game.php", {{"PlayerID", id}}).body;
    all += Post("vtm_load_game.php", {{"ADID", "device-1"}}).body;
    return all;
  }

  fs::path dir_;
  // Held by pointer so that a test can close the database in mid-run and open it again.
  std::unique_ptr<Core> core_;
};

TEST_F(CoreTest, PlayerIdsAndNamesAreHandedOutOnce) {
  EXPECT_EQ(Post("vtm_create_id.php", {{"PlayerID", "1000 5000 9998"}}).body, Core::kAccepted);
  EXPECT_EQ(Post("vtm_create_id.php", {{"PlayerID", "1000 5000 9998"}}).body, Core::kTaken);
  Register("Ann", 3);
  // A fresh id and another flag, so the name is the only thing that can clash.
  const Reply again = Post("vtm_create_player.php",
                           {{"PlayerID", "2222 3333 4444"}, {"Name", "Ann"}, {"Country", "5"}});
  // A taken name is an ordinary answer with status 200; a client has to read the body to tell it
  // from success.
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.body, Core::kTaken);
  // The refused one changed nothing: Ann keeps her flag.
  EXPECT_EQ(Rating(), (std::vector<std::string>{"Ann", "3", "0"}));
  // A profile may be made before the device has an id.
  EXPECT_EQ(
      Post("vtm_create_player.php", {{"PlayerID", ""}, {"Name", "Bo"}, {"Country", "0"}}).body,
      Core::kAccepted);
}

TEST_F(CoreTest, MalformedOrMissingFieldsAreRefusedWithoutAChange) {
  // Ratings, times and game copies all get a row first, so that a refused request has something it
  // could damage.
  Register("Ann", 3);
  Rate("Ann", 50);
  ASSERT_EQ(Post("vtm_save_time.php", {{"Name", "Ann"}, {"Time", TimeRecord({{2, 30.5}})}}).status,
            200);
  ASSERT_EQ(Post("vtm_save_game.php",
                 {{"PlayerID", "1234 5678 9012"}, {"ADID", "device-1"}, {"GameProgress", Game(7)}})
                .status,
            200);
  const std::string before = Everything();

  // Only timeRecord loses an element; carRecord keeps its full length, so the two arrays no longer
  // match.
  json shortRecord = json::parse(TimeRecord({{2, 1.0}}));
  shortRecord["timeRecord"].erase(24);
  json negative = json::parse(TimeRecord({{2, -1.0}}));
  // The time itself is acceptable here, which leaves the car number as the only reason to refuse.
  json badCar = json::parse(TimeRecord({{2, 1.0}}, 9999));
  struct Case {
    std::string script;
    Form form;
  };
  // Most rows break one rule. For ids, 1000 and 9998 pass in the test above as first and last
  // group, while 0999 and 9999 fail here. "1234  5678 901" and "+123 5678 9012" have the 14
  // characters of a proper id, so a length check would not catch them. The rating 99999999999 does
  // not fit 32 bits, and " 5" would pass a parser that skips blanks. The oversized GameProgress is
  // valid JSON, eight bytes over kMaxFieldBytes. Loading a game takes either PlayerID or ADID, not
  // both.
  const std::vector<Case> cases = {
      {"vtm_create_id.php", {}},
      {"vtm_create_id.php", {{"PlayerID", "1234 5678"}}},
      {"vtm_create_id.php", {{"PlayerID", "0999 5678 9012"}}},
      {"vtm_create_id.php", {{"PlayerID", "1234 5678 9999"}}},
      {"vtm_create_id.php", {{"PlayerID", "1234  5678 901"}}},
      {"vtm_create_id.php", {{"PlayerID", "+123 5678 9012"}}},
      {"vtm_create_player.php", {{"PlayerID", ""}, {"Name", "Cy"}}},
      {"vtm_create_player.php", {{"PlayerID", ""}, {"Name", ""}, {"Country", "1"}}},
      {"vtm_create_player.php", {{"PlayerID", ""}, {"Name", "Cy"}, {"Country", "-1"}}},
      {"vtm_create_player.php", {{"PlayerID", ""}, {"Name", "Cy"}, {"Country", "1.5"}}},
      {"vtm_create_player.php", {{"PlayerID", ""}, {"Name", "Cy"}, {"Country", "9999"}}},
      {"vtm_create_player.php", {{"PlayerID", "12"}, {"Name", "Cy"}, {"Country", "1"}}},
      {"vtm_create_player.php",
       {{"PlayerID", ""}, {"Name", "Cy'); DROP TABLE players; --"}, {"Country", "1"}}},
      {"vtm_save_rating.php", {{"Name", "Ann"}}},
      {"vtm_save_rating.php", {{"Name", "Ann"}, {"Rating", "ten"}}},
      {"vtm_save_rating.php", {{"Name", "Ann"}, {"Rating", "-5"}}},
      {"vtm_save_rating.php", {{"Name", "Ann"}, {"Rating", "99999999999"}}},
      {"vtm_save_rating.php", {{"Name", "Ann"}, {"Rating", " 5"}}},
      {"vtm_save_rating.php", {{"Name", "Nobody"}, {"Rating", "5"}}},
      {"vtm_load_rating.php", {}},
      {"vtm_save_time.php", {{"Name", "Ann"}}},
      {"vtm_save_time.php", {{"Name", "Ann"}, {"Time", "[1,2]"}}},
      {"vtm_save_time.php", {{"Name", "Ann"}, {"Time", shortRecord.dump()}}},
      {"vtm_save_time.php", {{"Name", "Ann"}, {"Time", negative.dump()}}},
      {"vtm_save_time.php", {{"Name", "Ann"}, {"Time", badCar.dump()}}},
      {"vtm_save_time.php", {{"Name", "Nobody"}, {"Time", TimeRecord({{1, 5.0}})}}},
      {"vtm_load_time.php", {}},
      {"vtm_save_game.php", {{"PlayerID", "1234 5678 9012"}, {"ADID", "device-1"}}},
      {"vtm_save_game.php",
       {{"PlayerID", "1234 5678 9012"}, {"ADID", "device-1"}, {"GameProgress", "{broken"}}},
      {"vtm_save_game.php",
       {{"PlayerID", "1234 5678 9012"}, {"ADID", "device-1"}, {"GameProgress", "[1]"}}},
      {"vtm_save_game.php",
       {{"PlayerID", "1234 5678 9012"},
        {"ADID", "device-1"},
        {"GameProgress", Game(1)},
        {"Color", "not json"}}},
      {"vtm_save_game.php",
       {{"PlayerID", "1234 5678 9012"},
        {"ADID", "device-1"},
        {"GameProgress", "{\"a\":\"" + std::string(Core::kMaxFieldBytes, 'x') + "\"}"}}},
      {"vtm_save_game.php", {{"ADID", "device-1"}, {"GameProgress", Game(1)}}},
      {"vtm_load_game.php", {}},
      {"vtm_load_game.php", {{"PlayerID", "1234 5678 9012"}, {"ADID", "device-1"}}},
      {"vtm_load_game.php", {{"PlayerID", "nonsense"}}},
  };
  for (const Case& c : cases) {
    std::string fields;
    // Values are cut to 40 bytes because one of them is longer than kMaxFieldBytes and would flood
    // the failure message.
    for (const auto& [k, v] : c.form) fields += k + "=" + v.substr(0, 40) + " ";
    SCOPED_TRACE(c.script + " " + fields);
    const Reply r = Post(c.script, c.form);
    // The range matters at both ends: 200 would mean the request was taken, and 500 or more that
    // the server blamed itself for bad input.
    EXPECT_GE(r.status, 400);
    EXPECT_LT(r.status, 500);
  }
  // Compared once after the loop, so a difference here does not say which request caused it.
  EXPECT_EQ(Everything(), before);
  // A known script called with the wrong method gives 405, an unknown script 404.
  EXPECT_EQ(core_->Handle("GET", "/vtm_load_rating.php", {{"Name", "x"}}).status, 405);
  EXPECT_EQ(core_->Handle("POST", "/vtm_other.php", {}).status, 404);
}

TEST_F(CoreTest, NamesAreOneToTwentyPrintableCharacters) {
  struct Case {
    std::string name;
    bool ok;
  };
  // Length counts characters, not bytes: 20 digits pass, 21 fail, and 20 Cyrillic letters pass
  // although they take 40 bytes. Blanks are fine inside a name but not as the whole of it. The NUL
  // case passes its length of 5 explicitly, since a plain literal would end at "nul" and test
  // nothing. In "\xC3\x28" the first byte announces a two-byte character and the second cannot
  // continue it.
  const Case cases[] = {
      {"A", true},
      {"Ива́н Петров", true},
      {"张伟", true},
      {"12345678901234567890", true},
      {"123456789012345678901", false},
      {"ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", true},  // twenty characters, forty bytes
      {"", false},
      {"   ", false},
      {"tab\there", false},
      {"line\nbreak", false},
      {std::string("nul\0x", 5), false},
      {"\xC3\x28", false},         // broken UTF-8
      {"\xC0\xAF", false},         // an overlong slash
      {"evil\u202Eright", false},  // reverses the rows of a table
      {"<b>bold</b>", true},       // shown as text, never as markup
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Core::IsName(c.name), c.ok) << c.name;
  }
}

TEST_F(CoreTest, FormsDecodeWithEscapesAndRefuseDoubledOrBrokenFields) {
  const auto form = Core::ParseForm("Name=Ann+Lee&Time=%7B%22a%22%3A1%7D&Empty=&Bare");
  // The next line dereferences the result, so an empty one has to end the test here.
  ASSERT_TRUE(form);
  // A plus becomes a blank and %XX a byte. "Empty=" and "Bare" both give a field that is present
  // with an empty value.
  EXPECT_EQ(*form, (Form{{"Name", "Ann Lee"}, {"Time", "{\"a\":1}"}, {"Empty", ""}, {"Bare", ""}}));
  // A repeated field fails the whole form, so there is no question of whether the first or the
  // last value counts.
  EXPECT_FALSE(Core::ParseForm("Name=a&Name=b"));
  // An escape needs two hex digits: "%4" ends too soon, and "%zz" has none.
  EXPECT_FALSE(Core::ParseForm("Name=%4"));
  EXPECT_FALSE(Core::ParseForm("Name=%zz"));
}

TEST_F(CoreTest, TheRatingListsTheBestPlayersHighestFirstWithTiesInArrivalOrder) {
  // Players are registered in an order that differs from the expected one, so a list in plain
  // table order would fail.
  Register("Low", 1);
  Register("TieA", 2);
  Register("TieB", 3);
  Register("High", 4);
  Rate("Low", 5);
  Rate("TieA", 20);
  Rate("TieB", 20);
  Rate("High", 90);
  EXPECT_EQ(Rating(), (std::vector<std::string>{"High", "4", "90", "TieA", "2", "20", "TieB", "3",
                                                "20", "Low", "1", "5"}));
  // A reply kept from before is not handed out once a rating or a player has changed it.
  Rate("Low", 95);
  Register("New", 6);
  // Low climbs from 5 to 95 and moves from last to first. New was never rated, and stands at the
  // end with 0.
  EXPECT_EQ(Rating(), (std::vector<std::string>{"Low", "1", "95", "High", "4", "90", "TieA", "2",
                                                "20", "TieB", "3", "20", "New", "6", "0"}));
}

TEST_F(CoreTest, TheRatingReplyStopsAtItsLength) {
  // Players straight into the table: through the scripts each would be its own commit.
  core_.reset();
  {
    std::unique_ptr<Core> filler = std::make_unique<Core>(Db());
    filler.reset();
  }
  {
    // Opened without the create flag, so this fails if no Core has made the file yet, rather than
    // starting an empty one.
    SQLite::Database db(Db(), SQLite::OPEN_READWRITE);
    SQLite::Transaction t(db);
    // The player_id is empty in all these rows, as it is for a profile made before its device has
    // an id.
    SQLite::Statement insert(db,
                             "INSERT INTO players(name, player_id, country, rating) "
                             "VALUES (?, '', 0, ?)");
    for (int i = 0; i < Core::kRatingPlayers + 50; ++i) {
      insert.bind(1, "P" + std::to_string(i));
      insert.bind(2, i);
      insert.exec();
      // A statement that has run must be reset before it can take new values and run again.
      insert.reset();
    }
    // A Transaction destroyed without a commit rolls back, which would leave the table empty.
    t.commit();
  }
  core_ = std::make_unique<Core>(Db());
  const std::vector<std::string> rows = Rating();
  ASSERT_EQ(rows.size(), 3u * Core::kRatingPlayers);
  // Ratings run from 0 to kRatingPlayers + 49. The list has room for kRatingPlayers of them, so 0
  // to 49 drop out and the last row holds 50.
  EXPECT_EQ(rows[0], "P" + std::to_string(Core::kRatingPlayers + 49));
  EXPECT_EQ(rows.back(), "50");  // the lowest rating that still makes the list
}

TEST_F(CoreTest, TrialTimesListEachTrialsFastestAndHideTheRest) {
  // Trial 0 has more players than the reply carries; trial 4 has one.
  const int players = Core::kFastestPerTrial + 5;
  for (int i = 0; i < players; ++i) {
    const std::string name = "R" + std::to_string(i);
    // The flag and, below, the car are derived from the player's number, so each row of the reply
    // can be checked from its name alone.
    Register(name, i % 7);
    // R0 needs 100 seconds, R1 99, and so on. This works only while players is at most 100,
    // because a time of 0 means none and a negative one is refused.
    std::vector<std::pair<int, double>> times = {{0, 100.0 - i}};  // later players are faster
    if (i == 0) times.push_back({4, 42.25});
    ASSERT_EQ(Post("vtm_save_time.php", {{"Name", name}, {"Time", TimeRecord(times, i + 1)}}).body,
              Core::kAccepted);
  }
  const Reply reply = Post("vtm_load_time.php", {{"Name", "R0"}});
  ASSERT_EQ(reply.status, 200);
  // Rows are name, flag and record. The record is JSON text inside a JSON string, so it is parsed
  // a second time below.
  const auto rows = json::parse(reply.body).get<std::vector<std::string>>();
  ASSERT_EQ(rows.size() % 3, 0u);
  int onTrial0 = 0;
  bool slowOnesListed = false;
  for (size_t i = 0; i < rows.size(); i += 3) {
    const json record = json::parse(rows[i + 2]);
    const int index = std::stoi(rows[i].substr(1));
    EXPECT_EQ(rows[i + 1], std::to_string(index % 7));
    // Zero means the reply does not show this player's time on trial 0, so the row is not counted.
    if (record["timeRecord"][0].get<double>() != 0.0) {
      ++onTrial0;
      // Comparing doubles exactly is fine here: whole numbers, 42.25 and 7.5 have exact binary
      // forms.
      EXPECT_EQ(record["timeRecord"][0].get<double>(), 100.0 - index);
      EXPECT_EQ(record["carRecord"][0].get<int>(), index + 1);
      // With five players too many, the slowest five are R0 to R4, at 100 down to 96 seconds.
      if (index < 5) slowOnesListed = true;
    }
    if (index == 0) {
      // R0 is listed for its trial-4 time, but not with its slow trial-0 time.
      EXPECT_EQ(record["timeRecord"][4].get<double>(), 42.25);
      EXPECT_EQ(record["timeRecord"][0].get<double>(), 0.0);
    }
  }
  EXPECT_EQ(onTrial0, Core::kFastestPerTrial);
  EXPECT_FALSE(slowOnesListed);

  // A new record replaces the old one, also where a time is gone.
  ASSERT_EQ(Post("vtm_save_time.php", {{"Name", "R0"}, {"Time", TimeRecord({{1, 7.5}})}}).body,
            Core::kAccepted);
  const auto after = json::parse(Post("vtm_load_time.php", {{"Name", "R0"}}).body);
  // Without this flag the loop would pass with nothing checked if R0 had vanished from the list.
  bool foundR0 = false;
  for (size_t i = 0; i < after.size(); i += 3) {
    if (after[i] != "R0") continue;
    foundR0 = true;
    const json record = json::parse(after[i + 2].get<std::string>());
    EXPECT_EQ(record["timeRecord"][1].get<double>(), 7.5);
    // The new record has no time for trial 4, and the old 42.25 is gone: records are replaced
    // whole, not merged trial by trial.
    EXPECT_EQ(record["timeRecord"][4].get<double>(), 0.0);
  }
  EXPECT_TRUE(foundR0);
}

TEST_F(CoreTest, CloudCopiesComeBackByIdAndByDeviceTheRichestThenTheNewest) {
  EXPECT_EQ(Post("vtm_load_game.php", {{"PlayerID", "1234 5678 9012"}}).status, 404);
  EXPECT_EQ(Post("vtm_load_game.php", {{"ADID", "device-1"}}).status, 404);

  // A large copy, well past the 8 KB a form may have elsewhere.
  const std::string colors = json{{"carBody", std::vector<bool>(4000, true)}}.dump();
  // 4000 times "true" with 3999 commas and the wrapping come to 20,013 bytes.
  ASSERT_GT(colors.size(), 14'000u);
  auto save = [&](const std::string& id, const std::string& adid, const std::string& game) {
    return Post("vtm_save_game.php", {{"PlayerID", id},
                                      {"ADID", adid},
                                      {"GameProgress", game},
                                      {"Color", colors},
                                      {"Tasks", "{\"taskKey\":[1,2,3]}"}});
  };
  // The copies of device-1 score achievments plus distancePoint: 10 + 5 = 15, 30 + 0 = 30 and 20 +
  // 10 = 30. The 99 belongs to device-2 and must not show up for device-1.
  ASSERT_EQ(save("1111 1111 1111", "device-1", Game(10, 5, 100)).status, 200);
  ASSERT_EQ(save("2222 2222 2222", "device-1", Game(30, 0, 200)).status, 200);
  ASSERT_EQ(save("3333 3333 3333", "device-1", Game(20, 10, 300)).status, 200);
  ASSERT_EQ(save("4444 4444 4444", "device-2", Game(99)).status, 200);

  const Reply byId = Post("vtm_load_game.php", {{"PlayerID", "1111 1111 1111"}});
  ASSERT_EQ(byId.status, 200);
  const auto parts = json::parse(byId.body).get<std::vector<std::string>>();
  // The reply has a fixed number of places, and a part that was not sent is an empty string, so
  // positions do not shift. The PlayerID comes last, which is how deviceCopy below tells the
  // copies apart.
  ASSERT_EQ(parts.size(), 8u);
  EXPECT_EQ(parts[0], Game(10, 5, 100));
  EXPECT_EQ(parts[1], colors);
  EXPECT_EQ(parts[2], "");  // achievements were not sent
  EXPECT_EQ(parts[3], "{\"taskKey\":[1,2,3]}");
  EXPECT_EQ(parts[7], "1111 1111 1111");

  // Gives the PlayerID of the copy found, or the status as text when there is none, so one string
  // comparison covers both outcomes.
  auto deviceCopy = [&](const std::string& adid) {
    const Reply r = Post("vtm_load_game.php", {{"ADID", adid}});
    return r.status == 200 ? json::parse(r.body)[7].get<std::string>() : std::to_string(r.status);
  };
  // 30 points and 30 points: the newer one wins the tie.
  EXPECT_EQ(deviceCopy("device-1"), "3333 3333 3333");
  // Still 30 points and less money than its rival, 250 against 300, yet it wins by being saved
  // last: money does not count.
  ASSERT_EQ(save("2222 2222 2222", "device-1", Game(30, 0, 250)).status, 200);
  EXPECT_EQ(deviceCopy("device-1"), "2222 2222 2222");
  // This replaces the 15-point copy of the same id, and 50 points now beat both 30s.
  ASSERT_EQ(save("1111 1111 1111", "device-1", Game(50)).status, 200);
  EXPECT_EQ(deviceCopy("device-1"), "1111 1111 1111");

  // The all-zero id is shared by every device that hides its own: it finds nothing.
  const std::string zero = "00000000-0000-0000-0000-000000000000";
  ASSERT_EQ(save("5555 5555 5555", zero, Game(500)).status, 200);
  EXPECT_EQ(deviceCopy(zero), "404");
  EXPECT_EQ(Post("vtm_load_game.php", {{"PlayerID", "5555 5555 5555"}}).status, 200);
}

TEST_F(CoreTest, TheTimeIsTheServersClock) {
  // The clock is a replaceable function, so the test can expect an exact second.
  core_->unixSeconds = [] { return int64_t{1'800'000'000}; };
  const Reply r = core_->Handle("GET", "/time", {});
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(json::parse(r.body)["unixtime"].get<int64_t>(), 1'800'000'000);
}

// A server killed at any moment still holds everything it said yes to.
TEST_F(CoreTest, WhatWasAcknowledgedSurvivesAKill) {
  // An open SQLite connection must not be carried across a fork, so the parent closes its own and
  // the child opens another.
  core_.reset();
  // The child writes a player's number into this pipe only after the server has accepted that
  // player's rating.
  int ack[2];
  ASSERT_EQ(::pipe(ack), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ack[0]);
    Core core(Db());
    // The loop has no end of its own; the child runs until it is killed or a step fails.
    for (int i = 0;; ++i) {
      const std::string name = "K" + std::to_string(i);
      Reply r = core.Handle("POST", "/vtm_create_player.php",
                            {{"PlayerID", ""}, {"Name", name}, {"Country", "1"}});
      r = core.Handle("POST", "/vtm_save_rating.php",
                      {{"Name", name}, {"Rating", std::to_string(i)}});
      // The reply to the creation needs no check of its own: if it had failed, the rating would be
      // refused for an unknown name. _exit leaves without running the test program's cleanup in
      // the copied process.
      if (r.status != 200) ::_exit(3);
      if (::write(ack[1], &i, sizeof i) != sizeof i) ::_exit(4);
    }
  }
  ::close(ack[1]);
  // The parent's copy of the write end is closed by now. Otherwise the draining loop below would
  // wait forever instead of seeing the end of the pipe once the child is dead.
  int last = -1;
  // Each read waits for the child, so the kill comes after at least 200 players, K0 to K199. If
  // the child gives up early, read returns 0 and the test stops here.
  for (int n = 0; n < 200; ++n) ASSERT_EQ(::read(ack[0], &last, sizeof last), sizeof last);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Acknowledgements still in the pipe were given too.
  int more = 0;
  while (::read(ack[0], &more, sizeof more) == sizeof more) last = more;
  ::close(ack[0]);
  // Shows that the child died by the signal and did not leave through one of its own exits, 3 or
  // 4.
  ASSERT_TRUE(WIFSIGNALED(status));

  core_ = std::make_unique<Core>(Db());
  const std::vector<std::string> rows = Rating();
  // With last = 199 this asks for 600 strings, three for each of 200 players. It needs last + 1 to
  // stay within kRatingPlayers, where the reply stops.
  ASSERT_GE(rows.size(), 3u * (last + 1));
  std::vector<bool> seen(last + 1, false);
  for (size_t i = 0; i < rows.size(); i += 3) {
    const int k = std::stoi(rows[i].substr(1));
    // The kill can fall between a commit and its acknowledgement, so players beyond last may
    // exist, even without their rating. They are allowed but not checked.
    if (k <= last) {
      EXPECT_EQ(rows[i + 2], std::to_string(k));
      seen[k] = true;
    }
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0);
}

}  // namespace
