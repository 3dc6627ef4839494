/*
 * Exchanges player data with the game server and shows the tables it returns: player id and
 * profile, ratings, trial times and the cloud copy. A public call starts a routine that posts a
 * form and waits; a good reply goes to an Apply method, which parses it before changing members.
 * Requests identify the player by the name or id kept in the prefs, so CreatePlayer stores the
 * name before sending the first rating. Loaded tables are sorted, then drawn into RatingSlot rows,
 * which ask the board for sprites. A counter for each table lets replies to outdated requests be
 * dropped.
 */
#include "Scripts/Progress/LeaderBoard.h"

#include "Scripts/Trials/TrialClock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>

#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Progress/Achievements.h"
#include "Scripts/Race/RaceUi.h"
#include "platform/scene/Object.h"
#include "platform/services/Device.h"
#include "platform/services/Http.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"

namespace prefs = engine::prefs;
using engine::Http;
using engine::HttpForm;
using engine::HttpResponse;
using Json = nlohmann::ordered_json;

namespace {

// Russian log texts: "Error: ", "Server answered: " and "Rating saved". A reply with status 500
// and no network error is logged as "Ошибка: HTTP 500".
constexpr std::string_view kFailed = "Ошибка: ";
constexpr std::string_view kAnswered = "Сервер ответил: ";
constexpr std::string_view kRatingSaved = "Рейтинг сохранен";

/// The log line of a request that got no answer: the network's own error, or the status.
std::string Failure(const HttpResponse& r) {
  return std::string(kFailed) + (r.networkError ? r.error : "HTTP " + std::to_string(r.status));
}

/// A whole number in decimal text, and nothing else.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so "12a" leaves at short of end and
  // is rejected. Empty text, a leading space or plus sign, and numbers beyond int fail as well;
  // "-5" is accepted.
  if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
  return value;
}

/// A reply that is a JSON array of strings, as the tables and the restore expect.
std::optional<std::vector<std::string>> StringArray(const std::string& body) {
  // With exceptions off, malformed text gives a discarded value, which is not an array and so
  // takes the same exit as a wrong type.
  const Json j = Json::parse(body, nullptr, false);
  if (!j.is_array()) return std::nullopt;
  std::vector<std::string> out;
  out.reserve(j.size());
  for (const Json& e : j) {
    // One element of another type rejects the whole reply, because callers read the strings by
    // position and a skipped one would shift the rest.
    if (!e.is_string()) return std::nullopt;
    out.push_back(e.get<std::string>());
  }
  return out;
}

using race::Show;

template <class G>
void ShowGraphic(const engine::Handle<G>& g, bool on) {
  if (g) g->SetEnabled(on);
}

void SetText(const engine::Handle<engine::ui::Text>& t, std::string text) {
  if (t) t->SetText(std::move(text));
}

std::string StoredName() { return prefs::GetString(keys::kPlayerName); }

}  // namespace

// ---- Records ----

std::string ToJson(const RecordTime& r) {
  // The key names must match those RecordTimeFromJson looks up; ordered_json writes them in the
  // order they are set here.
  Json j = Json::object();
  j["timeRecord"] = r.timeRecord;
  j["carRecord"] = r.carRecord;
  return j.dump();
}

// Reads one player's record and requires both lists to reach the zero-based trial. Any malformed
// entry it visits, even one of another trial, rejects the record, and ApplyTimeReply then drops
// that player's row.
std::optional<RecordTimeLoad> RecordTimeFromJson(const std::string& text, int trial) {
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  const auto times = j.find("timeRecord");
  const auto cars = j.find("carRecord");
  if (times == j.end() || cars == j.end() || !times->is_array() || !cars->is_array())
    return std::nullopt;
  if (trial < 0 || static_cast<int>(times->size()) <= trial ||
      static_cast<int>(cars->size()) <= trial)
    return std::nullopt;
  RecordTimeLoad r;
  for (size_t i = 0; i < times->size() && i < r.timeRecord.size(); ++i) {
    const Json& t = (*times)[i];
    const Json& c = (*cars)[i];
    if (!t.is_number() || !c.is_number_integer()) return std::nullopt;
    const double seconds = t.get<double>();
    // Times run from 0 to ten million seconds; a negative or larger one rejects the record instead
    // of being clamped, since it would distort the order of the table.
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds > 1e7) return std::nullopt;
    r.timeRecord[i] = static_cast<float>(seconds);
    // Clamped while still 64 bits wide, so the cast to int cannot change the value. The result
    // lies between -1 and 1048576, and CarSprite answers ids outside its collection with the
    // neutral picture.
    r.carRecord[i] = static_cast<int>(std::clamp<int64_t>(c.get<int64_t>(), -1, 1 << 20));
  }
  return r;
}

// Gives no value when the device offers no identifier, when reading it throws, or when it holds
// nothing but zeros and dashes. SaveGameProgress then sends nothing, and LoadGameProgress can only
// restore by player id.
std::optional<std::string> AdIDFetcher::GetAdId() const {
  std::string id;
  try {
    const auto& identifier = engine::Device::Get().identifier;
    // identifier is a callable that may be unset; id then stays empty and is turned down below.
    if (identifier) id = identifier();
  } catch (const std::exception& e) {
    engine::log::Error("Error getting Android Advertising ID: {}", e.what());
    return std::nullopt;
  }
  const bool zero = std::all_of(id.begin(), id.end(), [](char c) { return c == '0' || c == '-'; });
  if (id.empty() || zero) return std::nullopt;
  return id;
}

// ---- Rows ----

void RatingSlot::AddPlayer(const std::string& name, int IDCountry, int points) {
  // ClearPlayerSlot switches the whole object off, so a row used again must be switched on first.
  object().SetActive(true);
  SetText(nickName, name);
  ShowGraphic(flag, true);
  ShowGraphic(star, true);
  // Sprites come from the board lb points to; without it the row still gets its name and points.
  if (flag && lb) flag->SetSprite(lb->FlagSprite(IDCountry));
  SetText(rating, std::to_string(points));
}

void RatingSlot::AddPlayerTime(const std::string& name, int IDCountry, float time, int carId) {
  object().SetActive(true);
  SetText(nickName, name);
  ShowGraphic(flag, true);
  ShowGraphic(star, true);
  if (lb) {
    if (flag) flag->SetSprite(lb->FlagSprite(IDCountry));
    if (carIcon) carIcon->SetSprite(lb->CarSprite(carId));
  }
  SetText(rating, trials::ClockText(time));
}

void RatingSlot::ClearPlayerSlot() {
  SetText(nickName, "");
  SetText(rating, "");
  SetText(num, "");
  ShowGraphic(flag, false);
  // An empty place of the table is not shown at all, rather than as a blank card.
  object().SetActive(false);
}

// ---- Set-up ----

void LeaderBoard::OnCreate() {
  std::string root = serverRoot;
  // The script names are appended directly, so the root needs a closing slash: "a/b" becomes
  // "a/b/", and "a/b/" stays as it is.
  if (!root.ends_with('/')) root += '/';
  url_createID = root + "vtm_create_id.php";
  url_create_player = root + "vtm_create_player.php";
  url_save_rating = root + "vtm_save_rating.php";
  url_load_rating = root + "vtm_load_rating.php";
  url_save_time = root + "vtm_save_time.php";
  url_load_time = root + "vtm_load_time.php";
  url_save_game = root + "vtm_save_game.php";
  url_load_game = root + "vtm_load_game.php";
}

// Replaces all digits but the last two and keeps the other characters, so "1234 5678 9012" becomes
// "**** **** **12". Text with two digits or fewer comes back unchanged.
std::string LeaderBoard::Mask(const std::string& id) {
  std::string masked = id;
  int digitsLeft = static_cast<int>(std::count_if(id.begin(), id.end(), ::isdigit));
  for (char& c : masked) {
    if (!std::isdigit(static_cast<unsigned char>(c))) continue;
    // digitsLeft counts this digit and those after it. Of twelve digits, counts 12 down to 3 are
    // starred, and counts 2 and 1 are kept.
    if (digitsLeft-- > 2) c = '*';
  }
  return masked;
}

namespace {
/// Hides every run of text shaped like a player id ("1234 5678 9012"), which a reply may hold
/// before the game knows the id.
void MaskIdShapes(std::string& line) {
  // Three groups of four digits and two spaces, at offsets 4 and 9, as CreateUserID builds them.
  constexpr size_t kLength = 14;
  auto digit = [&line](size_t i) { return std::isdigit(static_cast<unsigned char>(line[i])); };
  // Adding on the left keeps the test right for lines shorter than 14 characters; subtracting from
  // the unsigned size would wrap.
  for (size_t at = 0; at + kLength <= line.size(); ++at) {
    bool shaped = true;
    for (size_t k = 0; k < kLength && shaped; ++k)
      shaped = (k == 4 || k == 9) ? line[at + k] == ' ' : digit(at + k);
    if (!shaped) continue;
    const std::string masked = LeaderBoard::Mask(line.substr(at, kLength));
    line.replace(at, kLength, masked);
    // Together with the loop's own step this moves just past the masked run, whose length did not
    // change.
    at += kLength - 1;
  }
}
}  // namespace

// Logs either the failure or the body, and returns true only for a successful response. Callers
// test it before Refused, so the body is compared only when the request went through.
bool LeaderBoard::Answered(const HttpResponse& r) const {
  if (!r.Ok()) {
    Log(Failure(r));
    return false;
  }
  Log(std::string(kAnswered) + r.body);
  return true;
}

// The server can refuse inside a successful response, so the body itself has to be compared with
// kTaken.
bool LeaderBoard::Refused(const HttpResponse& r) const {
  if (r.body != kTaken) return false;
  Log("error");
  return true;
}

void LeaderBoard::Log(const std::string& text) const {
  std::string line = text;
  MaskIdShapes(line);
  // Covers both the id in memory and the stored one, which can differ while a new id awaits its
  // answer. This also catches ids that lack the shape MaskIdShapes looks for.
  for (const std::string& id : {uID, prefs::GetString(keys::kPlayerID)}) {
    if (id.empty()) continue;
    const std::string masked = Mask(id);
    // The search resumes one character further on, because an id with two digits or fewer masks to
    // itself and would otherwise be found at the same place forever.
    for (size_t at = line.find(id); at != std::string::npos; at = line.find(id, at + 1))
      line.replace(at, id.size(), masked);
  }
  engine::log::Info("{}", line);
}

// Ids outside the collection get the neutral flag, including the -1 that LastFlagOf returns for an
// unknown name.
const std::string& LeaderBoard::FlagSprite(int id) const {
  if (id >= 0 && static_cast<size_t>(id) < collectionFlag.size()) return collectionFlag[id];
  return neutralFlag;
}

const std::string& LeaderBoard::CarSprite(int id) const {
  if (id >= 0 && static_cast<size_t>(id) < carIcon.size()) return carIcon[id];
  return neutralCar;
}

// ---- Player id ----

void LeaderBoard::CreateID() { StartRoutine(CreateUserID()); }

engine::Routine LeaderBoard::CreateUserID() {
  // The id alone unlocks a cloud copy: draw it from the system's entropy, not the game's
  // repeatable dice.
  std::random_device entropy;
  // Both bounds have four digits, so the id always has the 14-character form MaskIdShapes
  // recognises.
  std::uniform_int_distribution<int> group(1000, 9998);
  uID = fmt::format("{} {} {}", group(entropy), group(entropy), group(entropy));
  // uID can be replaced while the request waits, for instance by ApplySnapshot; the local copy
  // makes sure that the id stored is the one the server accepted.
  const std::string sent = uID;
  HttpForm form = {{"PlayerID", sent}};
  const HttpResponse r = co_await Http::Post(url_createID, std::move(form));
  // A failed or refused request leaves the stored id untouched.
  if (!Answered(r) || Refused(r)) co_return;
  Log(r.body);
  // Kept for the next write of the store, as any entry is.
  prefs::SetString(keys::kPlayerID, sent);
}

// ---- Profile ----

void LeaderBoard::SelectFlag(int id) {
  flagID = id;
  if (curFlag) curFlag->SetSprite(FlagSprite(id));
  prefs::SetInt(keys::kCountry, id);
  prefs::Save();
}

void LeaderBoard::Create() {
  const std::string name = createName ? createName->Value() : std::string();
  StartRoutine(CreatePlayer(name, flagID));
}

void LeaderBoard::SaveLogin(const std::string& player) {
  prefs::SetString(keys::kPlayerName, player);
  prefs::Save();
}

// The name is taken by value because the routine outlives Create: a reference to that caller's
// local string would dangle after the first wait. The same holds for the other routines that take
// data.
engine::Routine LeaderBoard::CreatePlayer(std::string name, int flag) {
  HttpForm form = {{"PlayerID", prefs::GetString(keys::kPlayerID)},
                   {"Name", name},
                   {"Country", std::to_string(flag)}};
  const HttpResponse r = co_await Http::Post(url_create_player, std::move(form));
  if (!Answered(r) || Refused(r)) co_return;
  // The name the server took is the one sent, whatever the input holds by now.
  SaveLogin(name);
  Show(createInfo, false);
  Show(playerRatingInfo, true);
  if (closeProfileWindow) closeProfileWindow();
  int first = 0;
  // A player without stored achievement points starts with a rating of 0.
  if (prefs::HasKey(keys::kAchievements)) {
    first = prefs::GetInt(keys::kAchievements) +
            (achievements ? achievements->GetTimeAchievPoints() : 0);
  }
  // Must follow SaveLogin, since SavePlayerRating sends the stored name. Its success in turn
  // reloads the table.
  SaveRating(first);
  SetText(namePlayer, StoredName());
  prefs::SetString(keys::kProfile, "Yes");
  prefs::SetInt(keys::kPlayerFlag, flag);
  prefs::Save();
  // The profile is already saved at this point, so an exception from the cloud copy is only logged
  // and does not undo it.
  try {
    if (saveLoadManager) saveLoadManager->SaveGameProgress();
  } catch (const std::exception& e) {
    engine::log::Warn("cloud copy not sent: {}", e.what());
  }
}

// ---- Rating ----

void LeaderBoard::SaveRating(int playerRating) {
  sortRating.clear();
  sortCountry.clear();
  StartRoutine(SavePlayerRating(playerRating));
}

engine::Routine LeaderBoard::SavePlayerRating(int playerRating) {
  HttpForm form = {{"Name", StoredName()}, {"Rating", std::to_string(playerRating)}};
  const HttpResponse r = co_await Http::Post(url_save_rating, std::move(form));
  if (!Answered(r) || Refused(r)) co_return;
  Log(std::string(kRatingSaved));
  // Reloaded only after the server took the rating, so the table fetched can include it.
  LoadRating();
}

void LeaderBoard::LoadRating() {
  sortRating.clear();
  sortCountry.clear();
  // The new count serves as this request's ticket. If request 5 is still waiting when request 6
  // starts, reply 5 finds the counter at 6 and is dropped, whichever arrives first.
  StartRoutine(LoadPlayersRating(++ratingAsked_));
}

engine::Routine LeaderBoard::LoadPlayersRating(int64_t ask) {
  HttpForm form = {{"Name", StoredName()}};
  const HttpResponse r = co_await Http::Post(url_load_rating, std::move(form));
  if (!Answered(r)) co_return;
  if (ask != ratingAsked_) co_return;  // a newer request of this table is on its way
  ApplyRatingReply(r.body);
}

// The reply is a flat list of name, flag and points for each player. A reply that is not an array
// of strings leaves the current table and panels as they are.
void LeaderBoard::ApplyRatingReply(const std::string& body) {
  std::optional<std::vector<std::string>> list = StringArray(body);
  if (!list) return;
  rating = *list;
  // Whole division drops an incomplete last group: 7 strings make 2 players.
  const size_t players = list->size() / 3;
  std::vector<std::pair<std::string, int>> countries, points;
  for (size_t i = 0; i < players; ++i) {
    const std::string& name = (*list)[3 * i];
    const std::optional<int> flag = ParseInt((*list)[3 * i + 1]);
    const std::optional<int> value = ParseInt((*list)[3 * i + 2]);
    // One player's broken row is left out; the others still make the table.
    if (!flag || !value) continue;
    countries.emplace_back(name, *flag);
    points.emplace_back(name, *value);
  }
  // The flags stay in reply order while the points are sorted next; rows find their flag by name,
  // so the two lists need not line up.
  sortCountry = std::move(countries);
  sortRating = std::move(points);
  GetSortedRating();
  ShowPlayerRaiting(sortCountry, sortRating);
  Show(loadingPanel, false);
  Show(ratingPanel, true);
}

bool LeaderBoard::GetSortedRating() {
  // Highest points first; the stable sort leaves players with equal points in the order the server
  // sent them.
  std::stable_sort(sortRating.begin(), sortRating.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  return true;
}

namespace {
template <class Pairs>
int LastFlagOf(const Pairs& flags, const std::string& name) {
  // Stays -1 when the name is absent; when a name occurs more than once, its last flag wins.
  int flag = -1;
  for (const auto& [n, f] : flags)
    if (n == name) flag = f;
  return flag;
}
}  // namespace

void LeaderBoard::ShowPlayerRaiting(const std::vector<std::pair<std::string, int>>& country,
                                    const std::vector<std::pair<std::string, int>>& ratingList) {
  if (playerFlag) playerFlag->SetSprite(FlagSprite(prefs::GetInt(keys::kPlayerFlag)));
  // Walks the slots rather than the players, so places beyond the end of the list are cleared and
  // no old row remains.
  for (size_t r = 0; r < playerSlots.size(); ++r) {
    RatingSlot* slot = playerSlots[r].Get();
    if (!slot) continue;
    if (r < ratingList.size()) {
      const auto& [name, points] = ratingList[r];
      slot->AddPlayer(name, LastFlagOf(country, name), points);
      SetText(slot->num, std::to_string(r + 1));
      if (r < 3) ShowGraphic(slot->cup, true);
    } else {
      slot->ClearPlayerSlot();
    }
  }
  const std::string own = StoredName();
  SetText(namePlayer, own);
  // Searches the full list, not just the visible rows: a player ranked 42 sees place 42 even with
  // fewer slots. Without a match, the place and rating texts are left alone.
  for (size_t i = 0; i < ratingList.size(); ++i) {
    if (ratingList[i].first != own) continue;
    SetText(placePlayer, std::to_string(i + 1));
    SetText(ratingPlayer, std::to_string(ratingList[i].second));
  }
}

// ---- Trial times ----

void LeaderBoard::SaveTimeRecord(const RecordTime& time) {
  StartRoutine(SavePlayerTimeRecord(time));
}

engine::Routine LeaderBoard::SavePlayerTimeRecord(RecordTime time) {
  const std::string text = ToJson(time);
  Log(text);
  HttpForm form = {{"Name", StoredName()}, {"Time", text}};
  const HttpResponse r = co_await Http::Post(url_save_time, std::move(form));
  // Only a failure is logged here; the body of a good reply is not used.
  if (!r.Ok()) {
    Log(Failure(r));
  }
}

void LeaderBoard::LoadTimeRecord(int lvl) {
  sortTimeRecord.clear();
  sortCountryTime.clear();
  sortCarTime.clear();
  // Works as in LoadRating, but with a counter of its own, so loading one table does not
  // invalidate a request for the other.
  StartRoutine(LoadPlayersTimeRecord(lvl, ++timeAsked_));
}

engine::Routine LeaderBoard::LoadPlayersTimeRecord(int lvl, int64_t ask) {
  HttpForm form = {{"Name", StoredName()}};
  const HttpResponse r = co_await Http::Post(url_load_time, std::move(form));
  if (!Answered(r)) co_return;
  if (ask != timeAsked_) co_return;  // a newer request of this table is on its way
  ApplyTimeReply(r.body, lvl);
}

// Builds the table of one trial from groups of name, flag and record text, where the record holds
// the player's times for the trials. Rows are collected in local lists first, then moved into the
// members in sorted order.
void LeaderBoard::ApplyTimeReply(const std::string& body, int lvl) {
  std::optional<std::vector<std::string>> list = StringArray(body);
  if (!list) return;
  recordTime = *list;
  // lvl counts from 1 and the records from 0. A lvl of 0 becomes -1, which RecordTimeFromJson
  // rejects for each row, leaving the table empty.
  const int level = lvl - 1;
  std::vector<std::pair<std::string, int>> countries, cars;
  std::vector<std::pair<std::string, float>> times;
  for (size_t i = 0; i + 2 < list->size(); i += 3) {
    const std::string& name = (*list)[i];
    const std::optional<int> flag = ParseInt((*list)[i + 1]);
    const std::optional<RecordTimeLoad> record = RecordTimeFromJson((*list)[i + 2], level);
    if (!flag || !record) continue;  // that player's row alone is left out
    // Zero stands for no time in this trial; kept in, it would sort first as the fastest.
    if (record->timeRecord[level] == 0.0f) continue;
    countries.emplace_back(name, *flag);
    cars.emplace_back(name, record->carRecord[level]);
    times.emplace_back(name, record->timeRecord[level]);
  }
  // The car list follows the time list's order, so each row shows its own player's car.
  std::vector<size_t> order(times.size());
  // Positions are sorted instead of the times themselves so that one order can be applied to both
  // lists. Times 70 and 65 with cars 4 and 9 give the order 1, 0, hence times 65, 70 and cars 9,
  // 4.
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return times[a].second < times[b].second; });
  sortCountryTime = std::move(countries);
  sortTimeRecord.clear();
  sortCarTime.clear();
  for (size_t i : order) {
    sortTimeRecord.push_back(times[i]);
    sortCarTime.push_back(cars[i]);
  }
  GetSortedTimeRecord();
  ShowPlayerTimeRecord(sortCountryTime, sortTimeRecord, sortCarTime);
  Show(loadingTimePanel, false);
  Show(timePanel, true);
}

bool LeaderBoard::GetSortedTimeRecord() {
  // Already in order with the car list beside it; a stable sort keeps both as they are.
  std::stable_sort(sortTimeRecord.begin(), sortTimeRecord.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  return true;
}

void LeaderBoard::ShowPlayerTimeRecord(const std::vector<std::pair<std::string, int>>& country,
                                       const std::vector<std::pair<std::string, float>>& time,
                                       const std::vector<std::pair<std::string, int>>& car) {
  if (playerFlag) playerFlag->SetSprite(FlagSprite(prefs::GetInt(keys::kPlayerFlag)));
  // ClearPlayerSlot does not touch the car icon, so all icons are hidden first and only filled
  // rows turn theirs on again.
  for (const auto& slot : playerTimeSlots)
    if (slot) ShowGraphic(slot->carIcon, false);
  for (size_t r = 0; r < playerTimeSlots.size(); ++r) {
    RatingSlot* slot = playerTimeSlots[r].Get();
    if (!slot) continue;
    if (r < time.size()) {
      const auto& [name, seconds] = time[r];
      // If the car list is shorter than the time list, -1 makes CarSprite return the neutral
      // picture.
      const int carId = r < car.size() ? car[r].second : -1;
      slot->AddPlayerTime(name, LastFlagOf(country, name), seconds, carId);
      SetText(slot->num, std::to_string(r + 1));
      ShowGraphic(slot->carIcon, true);
      if (r < 3) ShowGraphic(slot->cup, true);
    } else {
      slot->ClearPlayerSlot();
    }
  }
  SetText(namePlayer, StoredName());
}

// ---- Cloud copy ----

void LeaderBoard::SaveGame(const GameData& gameData) { StartRoutine(SaveGameProgress(gameData)); }

engine::Routine LeaderBoard::SaveGameProgress(GameData gameData) {
  const std::optional<std::string> adid = adIDFetcher.GetAdId();
  // Without a device identifier the copy could not be found again by a restore that has no player
  // id, and nothing is sent.
  if (!adid) co_return;
  const std::string id = prefs::GetString(keys::kPlayerID);
  Log(id);
  HttpForm form = {{"PlayerID", id}, {"ADID", *adid}, {"GameProgress", ToJson(gameData)}};
  // Pairs each form field with the prefs key of its record. The fields travel by name, so this
  // order is independent of the positions ApplySnapshot reads.
  static constexpr std::pair<const char*, std::string_view> kRecords[] = {
      {"Color", keys::kDataColor}, {"Achievs", keys::kDataAchievs},    {"Tasks", keys::kDataTasks},
      {"Upgrade", keys::kData},    {"StageRecord", keys::kStageLevel}, {"Parts", keys::kDataParts},
  };
  // A record this device never stored is left out of the form instead of being sent as empty text.
  for (const auto& [field, key] : kRecords)
    if (prefs::HasKey(key)) form.emplace_back(field, prefs::GetString(key));
  const HttpResponse r = co_await Http::Post(url_save_game, std::move(form));
  if (!r.Ok()) {
    Log(Failure(r));
  }
}

void LeaderBoard::LoadGame(bool inputPlayerID) {
  // A device that already has an id keeps its local profile and counts as loaded without any
  // request, unless the restore was asked for by id.
  if (prefs::HasKey(keys::kPlayerID) && !inputPlayerID) {
    isLoad = true;
    return;
  }
  Log(inputPlayerID ? "True" : "False");
  StartRoutine(LoadGameProgress(inputPlayerID));
}

engine::Routine LeaderBoard::LoadGameProgress(bool playerID) {
  const std::optional<std::string> adid = adIDFetcher.GetAdId();
  HttpForm form;
  // Restoring by player id reads the id from the prefs, so it must be stored there before LoadGame
  // is called. This path does not need the device identifier.
  if (playerID) {
    form = {{"PlayerID", prefs::GetString(keys::kPlayerID)}};
  } else {
    if (!adid) co_return;
    form = {{"ADID", *adid}};
  }
  const HttpResponse r = co_await Http::Post(url_load_game, std::move(form));
  if (!r.Ok()) {
    Log(Failure(r));
    // A failed request sets isLoad as well, so the flag alone does not tell that a snapshot was
    // applied.
    isLoad = true;
    co_return;
  }
  Log(r.body);
  if (ApplySnapshot(r.body)) isLoad = true;
}

// Restores a profile from eight strings: the game data, six optional records and the player id. It
// returns false before changing any member or stored value if a required part is missing or a
// record cannot be read; strings after the eighth are ignored.
bool LeaderBoard::ApplySnapshot(const std::string& body) {
  constexpr size_t kElements = 8;
  std::optional<std::vector<std::string>> list = StringArray(body);
  if (!list || list->size() < kElements) return false;
  std::optional<GameData> game = GameDataFromJson((*list)[0]);
  if (!game) return false;
  // Every record is read before anything is stored, so a broken reply changes nothing.
  std::optional<ColorRecord> c;
  std::optional<AchievsRecord> a;
  std::optional<TasksRecord> t;
  std::optional<StageRecord> s;
  std::optional<PartsRecord> p;
  std::optional<DataRecord> d;
  // Reads one record, taking its type from the optional passed in. Empty text succeeds and leaves
  // the optional empty, while text that does not parse fails the whole restore.
  auto read = [&list](size_t i, auto& out) {
    using Record = typename std::remove_reference_t<decltype(out)>::value_type;
    const std::string& text = (*list)[i];
    if (text.empty()) return true;  // the device that sent it held no such record
    out = FromJson<Record>(text);
    return out.has_value();
  };
  // The positions are fixed by the reply: colours, achievements, tasks, stages, parts and upgrades
  // at 1 to 6. Swapping two would parse a record as the wrong type.
  if (!read(1, c) || !read(2, a) || !read(3, t) || !read(4, s) || !read(5, p) || !read(6, d))
    return false;
  const std::string& id = (*list)[7];
  // The id without the profile it unlocks would leave this device with neither for good.
  if (id.empty() || !saveLoadManager) return false;
  progress = *game;
  // A record absent from the reply also empties its member, so nothing from an earlier snapshot is
  // mixed in.
  color = c, achievs = a, tasks = t, stageRecord = s, parts = p, upgrade = d;
  uID = id;
  // The id and the profile it unlocks go to disk in one commit: the store writes a frame's
  // changes together.
  prefs::SetString(keys::kPlayerID, id);
  saveLoadManager->LoadGameData(progress, c, a, t, s, p, d);
  prefs::Save();
  return true;
}
