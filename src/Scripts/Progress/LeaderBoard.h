#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Profile/GameData.h"
#include "Scripts/Profile/SaveRecords.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"

namespace engine {
struct HttpResponse;
class Object;
namespace ui {
class Image;
class Text;
class TextInput;
}  // namespace ui
}  // namespace engine

class Achievements;
class LeaderBoard;
class SaveLoadManager;

/// A player's best trial times: seconds per trial (0 = none) and the car id + 1 of each.
struct RecordTime {
  static constexpr int kTrials = 25;
  std::array<float, kTrials> timeRecord{};
  std::array<int, kTrials> carRecord{};
};
/// A trial-time record as another player's copy arrives from the server.
struct RecordTimeLoad : RecordTime {};

std::string ToJson(const RecordTime& r);
/// Nothing unless both lists are numbers and long enough to hold `trial`.
std::optional<RecordTimeLoad> RecordTimeFromJson(const std::string& text, int trial);

/// Reads the device's advertising identifier through the platform.
class AdIDFetcher {
 public:
  /// The identifier, or nothing when the platform has none. The all-zero id, which every
  /// device with tracking turned off reports, is none.
  std::optional<std::string> GetAdId() const;
};

/// One row of a leaderboard table.
class RatingSlot : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> num, nickName, rating;
  engine::Handle<engine::ui::Image> flag, star, cup, carIcon;
  engine::Handle<LeaderBoard> lb;

  void AddPlayer(const std::string& name, int IDCountry, int rating);
  void AddPlayerTime(const std::string& name, int IDCountry, float time, int carId);
  void ClearPlayerSlot();
};

/// Talks to the game server: player id, leaderboard profile, ratings, trial times and the
/// cloud copy of the profile. Every request runs in a routine of its own and never holds up
/// a frame.
class LeaderBoard : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;

  /// The reply that refuses an id or a name already taken.
  static constexpr std::string_view kTaken = "Пользователь с таким именем уже существует";

  /// The server's root, set by the launch: "local:/" for the server inside the game, else an
  /// https:// address (http:// for this machine only).
  static inline std::string serverRoot = "local:/";
  /// Set when the start-up restore has finished or failed; never cleared. The loading screen
  /// waits for it.
  static inline bool isLoad = false;
  /// The last parsed replies of the two tables.
  static inline std::vector<std::string> rating, recordTime;

  std::string url_create_player, url_createID, url_save_rating, url_load_rating, url_save_time,
      url_load_time, url_save_game, url_load_game;

  engine::Handle<Achievements> achievements;
  engine::Handle<SaveLoadManager> saveLoadManager;
  AdIDFetcher adIDFetcher;
  /// Closes the profile window once the profile is made; the menu sets it.
  std::function<void()> closeProfileWindow;

  engine::Handle<engine::ui::TextInput> createName;
  int flagID = 0;
  engine::Handle<engine::ui::Image> curFlag;
  /// Sprite per flag id, and car pictures by car id + 1. An id outside shows `neutralFlag`
  /// or `neutralCar`.
  std::vector<std::string> collectionFlag, carIcon;
  std::string neutralFlag, neutralCar;

  std::vector<engine::Handle<RatingSlot>> playerSlots, playerTimeSlots;
  ObjectRef ratingPanel, loadingPanel, timePanel, loadingTimePanel;
  engine::Handle<engine::ui::Text> namePlayer, placePlayer, ratingPlayer;
  engine::Handle<engine::ui::Image> playerFlag;
  ObjectRef createInfo, playerRatingInfo;

  std::vector<std::pair<std::string, int>> sortRating, sortCountry;
  std::vector<std::pair<std::string, float>> sortTimeRecord;
  std::vector<std::pair<std::string, int>> sortCountryTime, sortCarTime;

  std::string uID;
  GameData progress;
  std::optional<ColorRecord> color;
  std::optional<AchievsRecord> achievs;
  std::optional<TasksRecord> tasks;
  std::optional<StageRecord> stageRecord;
  std::optional<PartsRecord> parts;
  std::optional<DataRecord> upgrade;

  void OnCreate() override;

  void CreateID();
  void Create();
  void SelectFlag(int id);
  void SaveLogin(const std::string& player);
  void SaveRating(int playerRating);
  void LoadRating();
  void SaveTimeRecord(const RecordTime& time);
  void LoadTimeRecord(int lvl);
  void SaveGame(const GameData& gameData);
  void LoadGame(bool inputPlayerID);

  engine::Routine SaveGameProgress(GameData gameData);

  bool GetSortedRating();
  bool GetSortedTimeRecord();
  void ShowPlayerRaiting(const std::vector<std::pair<std::string, int>>& country,
                         const std::vector<std::pair<std::string, int>>& ratingList);
  void ShowPlayerTimeRecord(const std::vector<std::pair<std::string, int>>& country,
                            const std::vector<std::pair<std::string, float>>& time,
                            const std::vector<std::pair<std::string, int>>& car);

  /// The flag sprite of an id, or the neutral one outside the collection.
  const std::string& FlagSprite(int id) const;
  const std::string& CarSprite(int id) const;

  /// A player id as logs show it: every digit but the last two hidden.
  static std::string Mask(const std::string& id);

 private:
  engine::Routine CreateUserID();
  engine::Routine CreatePlayer(std::string name, int flag);
  engine::Routine SavePlayerRating(int playerRating);
  engine::Routine LoadPlayersRating(int64_t ask);
  engine::Routine SavePlayerTimeRecord(RecordTime time);
  engine::Routine LoadPlayersTimeRecord(int lvl, int64_t ask);
  engine::Routine LoadGameProgress(bool playerID);

  void ApplyRatingReply(const std::string& body);
  void ApplyTimeReply(const std::string& body, int lvl);
  bool ApplySnapshot(const std::string& body);
  /// Logs a line with every player id it names masked.
  void Log(const std::string& text) const;
  /// Logs a request's reply as every table's request does: its failure, or the server's answer.
  /// False when it failed, and the request goes no further.
  bool Answered(const engine::HttpResponse& r) const;
  /// Whether the server refused what was sent, a taken id or name; said in the log.
  bool Refused(const engine::HttpResponse& r) const;

  // A newer request for a table makes the answers of older ones stale.
  int64_t ratingAsked_ = 0;
  int64_t timeAsked_ = 0;
};
