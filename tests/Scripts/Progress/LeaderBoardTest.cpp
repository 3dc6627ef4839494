/*
 * Runs the leaderboard against the game's own server inside the test process: a request to
 * "local:/" reaches a handler that passes it to a server::Core over a temporary database and
 * returns its reply. Tests that need a fixed or broken reply install a script that answers
 * instead. Replies are applied in later frames, so an action is followed by Settle() or Until()
 * before its result is checked. The device's store and id can be replaced while the server keeps
 * its data, which lets one test play two devices. isLoad, rating and recordTime are static and are
 * reset between tests.
 */
#include "Scripts/Progress/LeaderBoard.h"

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../Profile/ProfileFixture.h"
#include "LeaderBoardFixture.h"
#include "Scripts/Profile/Keys.h"
#include "platform/services/Device.h"
#include "platform/services/Http.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "server/Core.h"

namespace prefs = engine::prefs;
using engine::Http;
using engine::HttpForm;
using engine::HttpResponse;
using nlohmann::json;

namespace {

namespace fs = std::filesystem;

/// The game's own server behind the local route, as a launch without --server has it, and a
/// leaderboard with a few rows of each table.
class LeaderBoardTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    // A true value left by an earlier test would make Until() return before its first frame.
    LeaderBoard::isLoad = false;
    LeaderBoard::serverRoot = "local:/";
    // The process id and the test's name keep runs side by side from sharing a database.
    dir_ = fs::temp_directory_path() /
           ("tr-lb-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, and a directory left by an old run would bring its players
    // along.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    core_ = std::make_unique<server::Core>((dir_ / "server.db").string());
    Http::SetLocalHandler(
        [this](const std::string& method, const std::string& path, const HttpForm& form) {
          sent_.push_back({path, form});
          const server::Reply reply = core_->Handle(method, path, form);
          HttpResponse r;
          r.status = reply.status;
          r.body = reply.body;
          return r;
        });
    // The id is read from the member at each call, so NewDevice() changes it without installing
    // another function.
    engine::Device::Get().identifier = [this] { return deviceId_; };
    // The line is only a view, so it is copied into a string for checks made after the call.
    engine::log::SetListener(
        [this](engine::log::Level, std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override {
    // The listener, the handler and the device function capture this fixture, so they are removed
    // before the members they use.
    engine::log::SetListener(nullptr);
    Http::SetLocalHandler(nullptr);
    Http::SetScript(nullptr);
    engine::Device::UseReal();
    ProfileTest::TearDown();
    // The server goes before its directory, so that it no longer holds the database when the files
    // are deleted.
    core_.reset();
    fs::remove_all(dir_);
    LeaderBoard::isLoad = false;
    LeaderBoard::rating.clear();
    LeaderBoard::recordTime.clear();
  }

  /// A leaderboard of a main scene, with `rows` rows in each table.
  LeaderBoard& Board(int rows = 5) {
    LeaderBoard& lb = MakeBoard(S(), rows);
    Frame();
    return lb;
  }

  /// Runs frames until `done` or a second of game time has gone.
  template <class F>
  void Until(F done) {
    // The limit of 60 frames ends the wait for a condition that never comes true; the caller has
    // to check the condition itself afterwards.
    for (int i = 0; i < 60 && !done(); ++i) Frame();
  }
  void Settle() {
    // A fixed allowance of ten frames for requests already sent to be answered and applied.
    for (int i = 0; i < 10; ++i) Frame();
  }

  /// A new device: an empty store, its own advertising id.
  void NewDevice(const std::string& adid) {
    // Only the device's side is replaced. core_ keeps its players, so the second device meets what
    // the first one sent.
    prefs::OpenInMemory();
    deviceId_ = adid;
  }

  /// Registers a player the way the profile window does.
  void SignUp(LeaderBoard& lb, const std::string& name, int flag) {
    lb.CreateID();
    Settle();
    // The id arrives with the server's reply, so it is in the store only after the frames above. A
    // failed assertion returns from this helper alone; the calling test runs on.
    ASSERT_TRUE(prefs::HasKey(keys::kPlayerID));
    lb.SelectFlag(flag);
    lb.createName->SetValue(name);
    lb.Create();
    // The player goes on typing while the answer is on its way.
    lb.createName->SetValue(name + " and more");
    Settle();
  }

  // Joins the two labels of each row, so a whole table compares in one check. An unused row gives
  // "|", and in the trial table the second part is a time.
  static std::vector<std::string> Names(const std::vector<engine::Handle<RatingSlot>>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r->nickName->String() + "|" + r->rating->String());
    return out;
  }

  fs::path dir_;
  std::unique_ptr<server::Core> core_;
  std::string deviceId_ = "device-a";
  std::vector<std::pair<std::string, HttpForm>> sent_;
  std::vector<std::string> log_;
};

TEST_F(LeaderBoardTest, TwoPlayersRegisterRankAndSeeEachOthersTrialTimes) {
  LeaderBoard& a = Board();
  // Ann never calls SaveRating(), so the 40 shown beside her name later comes from this stored
  // value.
  prefs::SetInt(keys::kAchievements, 40);
  SignUp(a, "Ann", 2);
  EXPECT_EQ(prefs::GetString(keys::kPlayerName), "Ann");  // the name sent, not the input's
  EXPECT_EQ(prefs::GetString(keys::kProfile), "Yes");
  EXPECT_EQ(prefs::GetInt(keys::kPlayerFlag), 2);
  RecordTime ann;
  ann.timeRecord[3] = 65.43f, ann.carRecord[3] = 2;
  // The last trial's index. It is asked for below as 25, because LoadTimeRecord() counts from 1.
  ann.timeRecord[24] = 12.0f, ann.carRecord[24] = 1;
  a.SaveTimeRecord(ann);
  Settle();

  // From here on `a` must not be used, as its board is destroyed.
  S().Destroy(*S().Find("LeaderBoard"));
  NewDevice("device-b");
  LeaderBoard& b = Board();
  SignUp(b, "Bo", 3);
  b.SaveRating(75);
  RecordTime bo;
  bo.timeRecord[3] = 59.0f, bo.carRecord[3] = 1;
  b.SaveTimeRecord(bo);
  Settle();

  // The highest rating comes first, and the rows beyond the two players are blank.
  EXPECT_EQ(Names(b.playerSlots), (std::vector<std::string>{"Bo|75", "Ann|40", "|", "|", "|"}));
  EXPECT_EQ(b.playerSlots[0]->num->String(), "1");
  EXPECT_TRUE(b.playerSlots[1]->cup->Enabled());
  EXPECT_FALSE(b.playerSlots[2]->flag->Enabled());
  EXPECT_EQ(b.playerSlots[1]->flag->Sprite(), "flag2.svg");
  EXPECT_EQ(b.placePlayer->String(), "1");
  EXPECT_EQ(b.ratingPlayer->String(), "75");
  EXPECT_TRUE(b.ratingPanel->activeSelf());
  EXPECT_FALSE(b.loadingPanel->activeSelf());

  b.LoadTimeRecord(4);  // trial index 3
  Settle();
  // The lowest time comes first, the reverse of the ratings. 65.43 seconds are shown as 01:05.43,
  // while a whole 59 seconds drop the fraction and give 00:59.
  EXPECT_EQ(Names(b.playerTimeSlots),
            (std::vector<std::string>{"Bo|00:59", "Ann|01:05.43", "|", "|", "|"}));
  EXPECT_EQ(b.playerTimeSlots[0]->carIcon->Sprite(), "car0.svg");
  EXPECT_EQ(b.playerTimeSlots[1]->carIcon->Sprite(), "car1.svg");
  EXPECT_TRUE(b.playerTimeSlots[1]->carIcon->Enabled());
  b.LoadTimeRecord(25);  // the last trial holds Ann alone
  Settle();
  EXPECT_EQ(Names(b.playerTimeSlots)[0], "Ann|00:12");
  // This row held Ann's time for the trial shown before, so a blank also proves that rows left
  // over are cleared.
  EXPECT_EQ(Names(b.playerTimeSlots)[1], "|");
}

TEST_F(LeaderBoardTest, ATakenNameStoresNothing) {
  LeaderBoard& a = Board();
  SignUp(a, "Ann", 1);
  S().Destroy(*S().Find("LeaderBoard"));
  NewDevice("device-b");
  LeaderBoard& b = Board();
  SignUp(b, "Ann", 2);
  // The name and the profile mark are stored when the server accepts the name, not when the
  // request is sent, so a refusal leaves neither behind.
  EXPECT_FALSE(prefs::HasKey(keys::kPlayerName));
  EXPECT_FALSE(prefs::HasKey(keys::kProfile));
  EXPECT_NE(std::find(log_.begin(), log_.end(), "error"), log_.end());
}

TEST_F(LeaderBoardTest, ADeletedProfileComesBackWholeOnTheNextLaunch) {
  LeaderBoard& lb = Board();
  SignUp(lb, "Ann", 2);
  // Kept for comparison, because the store that holds it is replaced further down.
  const std::string id = prefs::GetString(keys::kPlayerID);
  for (int t = 0; t < RecordTime::kTrials; ++t) {
    // Each trial gets its own time, 10, 11, 12 and so on, and the cars repeat 0, 1, 2, so a
    // shifted index shows up after the restore.
    prefs::SetFloat(keys::Indexed(keys::kTrialRecord, t), 10.0f + t);
    prefs::SetInt(keys::Indexed(keys::kTrialCarRecord, t), t % 3);
  }
  // A single entry well inside each list shows whether the list comes back in full length and at
  // the right place.
  prefs::SetInt(keys::Indexed(keys::kBStage, 10), 1);
  prefs::SetInt(keys::Indexed(keys::kRecordDistance, 12), 900);
  prefs::SetInt(keys::Indexed(keys::kAchiev, 30), 77);
  prefs::SetInt(keys::Indexed(keys::kGarage, 5), 1);
  prefs::SetInt(keys::Indexed(keys::kPackStore, 1), 1);
  prefs::SetInt(keys::kTotalMoney, 4321);
  prefs::SetInt(keys::kAchievements, 55);
  prefs::SetString(keys::kDataTasks, "{\"taskKey\":[4,5,6]}");
  SaveLoadManager& saves = Manager();
  saves.leaderBoard = &lb;
  Frame();
  saves.SaveGameProgress();
  Settle();
  // Both objects are gone before the store is replaced, so nothing of the old session can write
  // into the new one.
  S().Destroy(*S().Find("profile"));
  S().Destroy(*S().Find("LeaderBoard"));
  Frame();

  // The profile is deleted; the device is the same.
  prefs::OpenInMemory();
  // The device id is unchanged. With an empty store it is all the server has to find the copy by.
  LeaderBoard& again = Board();
  // The loading scene holds these two alone.
  SaveLoadManager& loading = S().Create("loading").Add<SaveLoadManager>();
  // The manager and the board refer to each other, and both links have to be in place before
  // startLoad sets the loading off.
  loading.leaderBoard = &again;
  again.saveLoadManager = &loading;
  loading.startLoad = true;
  Until([] { return LeaderBoard::isLoad; });
  // Stops here if the loading never finished, since the checks below would only repeat that
  // failure.
  ASSERT_TRUE(LeaderBoard::isLoad);
  EXPECT_EQ(prefs::GetString(keys::kPlayerID), id);
  for (int t = 0; t < RecordTime::kTrials; ++t) {
    // Small whole numbers are exact as floats, so plain equality holds even after the trip through
    // text.
    EXPECT_EQ(prefs::GetFloat(keys::Indexed(keys::kTrialRecord, t)), 10.0f + t) << t;
    EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kTrialCarRecord, t)), t % 3) << t;
  }
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kBStage, 10)), 1);
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kRecordDistance, 12)), 900);
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kAchiev, 30)), 77);
  EXPECT_TRUE(prefs::HasKey(keys::Indexed(keys::kGarage, 5)));
  EXPECT_FALSE(prefs::HasKey(keys::Indexed(keys::kGarage, 4)));  // still locked
  // The test never sets this key itself; it follows from the pack stored at index 1.
  EXPECT_EQ(prefs::GetInt(keys::kUnLimitFuel), 1);
  EXPECT_EQ(prefs::GetInt(keys::kTotalMoney), 4321);
  EXPECT_EQ(prefs::GetString(keys::kPlayerName), "Ann");
  EXPECT_EQ(prefs::GetString(keys::kDataTasks), "{\"taskKey\":[4,5,6]}");
  EXPECT_EQ(prefs::GetString(keys::kDataColor), "");

  // The player id alone unlocks that copy: no log line may show it.
  for (const std::string& line : log_) EXPECT_EQ(line.find(id), std::string::npos) << line;
}

TEST_F(LeaderBoardTest, AFreshInstallWithNoCopyStartsWithoutWaiting) {
  Board();
  SaveLoadManager& loading = S().Create("loading").Add<SaveLoadManager>();
  loading.leaderBoard = S().Find("LeaderBoard")->Get<LeaderBoard>();
  loading.leaderBoard->saveLoadManager = &loading;
  loading.startLoad = true;
  Until([] { return LeaderBoard::isLoad; });
  // A server without a copy must still release the loading screen, and no player id may be stored
  // on the way.
  EXPECT_TRUE(LeaderBoard::isLoad);
  EXPECT_FALSE(prefs::HasKey(keys::kPlayerID));
}

TEST_F(LeaderBoardTest, ABrokenServerLeavesTheProfileUntouched) {
  prefs::SetInt(keys::kTotalMoney, 99);
  prefs::SetInt(keys::Indexed(keys::kTrialRecord, 2), 0);
  // The number of keys reveals an entry added by a half-applied reply, which the check on the
  // money would miss.
  const size_t keysBefore = prefs::Count();
  struct Case {
    const char* what;
    HttpResponse reply;
    bool loaded;          ///< whether the loading screen may go on at once
    bool noTable = true;  ///< the reply cannot make a table either
  };
  auto reply = [](long status, std::string body, bool network = false) {
    HttpResponse r;
    r.status = status, r.body = std::move(body), r.networkError = network;
    r.error = network ? "could not connect" : "";
    return r;
  };
  const std::string game = ToJson(GameData{});
  // A failed request lets the game go on with what the device has, so isLoad becomes true. A reply
  // with status 200 but an unusable body leaves it false. A usable one is eight strings, the game
  // first and the player id last: "too short" has seven, and "broken record" spoils just the
  // second, yet nothing from it may be stored.
  const std::vector<Case> cases = {
      {"down", reply(0, "", true), true},
      {"no copy", reply(404, "no copy"), true},
      {"server error", reply(500, "oops"), true},
      {"rubbish", reply(200, "<html>"), false},
      {"not strings", reply(200, "[1,2,3,4,5,6,7,8]"), false},
      {"too short", reply(200, json::array({game, "", "", "", "", "", ""}).dump()), false, false},
      {"empty game", reply(200, json::array({"", "", "", "", "", "", "", "1111 2222 3333"}).dump()),
       false, false},
      {"broken record",
       reply(200, json::array({game, "{x", "", "", "", "", "", "1111 2222 3333"}).dump()), false,
       false},
      {"no id", reply(200, json::array({game, "", "", "", "", "", "", ""}).dump()), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LeaderBoard::isLoad = false;
    // The same reply answers each request of this pass, those for the tables included.
    Http::SetScript([&c](const std::string&, const std::string&, const HttpForm&) {
      return std::optional<HttpResponse>(c.reply);
    });
    LeaderBoard& lb = Board();
    lb.LoadGame(false);
    Settle();
    EXPECT_EQ(LeaderBoard::isLoad, c.loaded);
    EXPECT_EQ(prefs::Count(), keysBefore);
    EXPECT_EQ(prefs::GetInt(keys::kTotalMoney), 99);
    // An array of strings has the outward form of a table, so these cases end here without asking
    // for one.
    if (!c.noTable) {
      S().Destroy(lb.object());
      Frame();
      continue;
    }
    // The tables stay as they were and waiting.
    lb.LoadRating();
    lb.LoadTimeRecord(1);
    Settle();
    EXPECT_TRUE(lb.loadingPanel->activeSelf());
    EXPECT_EQ(lb.playerSlots[0]->nickName->String(), "");
    S().Destroy(lb.object());
    Frame();
  }
}

TEST_F(LeaderBoardTest, BrokenRowsAreLeftOutAndOddPicturesShownNeutral) {
  const std::string good = R"({"timeRecord":[5,0],"carRecord":[2,0]})";
  // Read in threes: name, flag, rating. Bad's flag and Dee's rating are no numbers, and Tail lacks
  // its third value, so these three are left out. Cy's 999 is a number without a picture, so his
  // row stays with the neutral flag.
  const json ratingReply = {"Ann", "1", "30",   "Bad", "x", "99", "Cy",   "999", "10",
                            "Dee", "2", "oops", "Ed",  "3", "30", "Tail", "1"};
  // Here the third value is a record in JSON. Cy's car 77 has no picture and is shown neutral,
  // while Ed is left out for his flag although his record is good.
  const json timeReply = {"Ann", "1",   good,
                          "Bad", "1",   "{broken",
                          "Cy",  "999", R"({"timeRecord":[3],"carRecord":[77]})",
                          "Ed",  "x",   good};
  Http::SetScript([&](const std::string&, const std::string& url, const HttpForm&) {
    HttpResponse r;
    r.status = 200;
    // One script serves both tables and tells them apart by the end of the address.
    r.body = url.ends_with("rating.php") ? ratingReply.dump() : timeReply.dump();
    return std::optional<HttpResponse>(r);
  });
  LeaderBoard& lb = Board();
  lb.LoadRating();
  Settle();
  // Ties keep the server's order.
  EXPECT_EQ(Names(lb.playerSlots),
            (std::vector<std::string>{"Ann|30", "Ed|30", "Cy|10", "|", "|"}));
  EXPECT_EQ(lb.playerSlots[2]->flag->Sprite(), "flag-none.svg");
  lb.LoadTimeRecord(1);
  Settle();
  EXPECT_EQ(Names(lb.playerTimeSlots),
            (std::vector<std::string>{"Cy|00:03", "Ann|00:05", "|", "|", "|"}));
  EXPECT_EQ(lb.playerTimeSlots[0]->carIcon->Sprite(), "car-none.svg");
  EXPECT_EQ(lb.playerTimeSlots[0]->flag->Sprite(), "flag-none.svg");
  EXPECT_EQ(lb.playerTimeSlots[1]->carIcon->Sprite(), "car1.svg");
}

TEST_F(LeaderBoardTest, TheNewestRequestOfATableIsTheOneShown) {
  int asked = 0;
  std::vector<std::string> replies = {json{"Old", "1", "5"}.dump(), json{"New", "1", "7"}.dump()};
  Http::SetScript([&](const std::string&, const std::string&, const HttpForm&) {
    HttpResponse r;
    r.status = 200;
    // The first request gets Old and the second New. The remainder keeps the index within the two
    // replies should the board ask again.
    r.body = replies[asked++ % 2];
    return std::optional<HttpResponse>(r);
  });
  LeaderBoard& lb = Board();
  lb.LoadRating();
  // Sent before any frame has run, so both requests are under way together and the answer to the
  // first must not end up in the table.
  lb.LoadRating();
  Settle();
  EXPECT_EQ(lb.playerSlots[0]->nickName->String(), "New");
}

TEST_F(LeaderBoardTest, FormsCarryTheirFieldsInOrderAndAnEmptyDeviceSendsNoCopy) {
  LeaderBoard& lb = Board();
  prefs::SetString(keys::kPlayerID, "1234 5678 9012");
  prefs::SetString(keys::kDataColor, "{}");
  prefs::SetString(keys::kDataParts, "{}");
  lb.SaveGame(GameData{});
  Settle();
  ASSERT_FALSE(sent_.empty());
  std::vector<std::string> fields;
  for (const auto& [name, value] : sent_.back().second) fields.push_back(name);
  // Color and Parts are the records stored above. The others have nothing stored, so the form
  // leaves their fields out instead of sending them empty.
  EXPECT_EQ(fields,
            (std::vector<std::string>{"PlayerID", "ADID", "GameProgress", "Color", "Parts"}));

  // An advertising id of zeros is shared by many devices: it is none.
  sent_.clear();
  deviceId_ = "00000000-0000-0000-0000-000000000000";
  lb.SaveGame(GameData{});
  Settle();
  EXPECT_TRUE(sent_.empty());
}

TEST(LeaderBoardMask, PlayerIdsShowOnlyTheirLastTwoDigits) {
  // The spaces stay, so the grouping can still be seen: ten of the twelve digits become stars.
  EXPECT_EQ(LeaderBoard::Mask("1234 5678 9012"), "**** **** **12");
}

}  // namespace
