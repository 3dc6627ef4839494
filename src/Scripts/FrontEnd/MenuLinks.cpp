// The rate window and the links that lead out of the game: the maker's other games, the
// featured game and the community page.

#include <string>

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Profile/Sound.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Tasks/Tasks.h"
#include "platform/scene/Object.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"

namespace prefs = engine::prefs;

namespace {
constexpr float kMoreGamesDelay = 0.4f;  // the menu's transition covers the panel's arrival
constexpr float kBalanceCatchUp = 2.0f;  // the player is back from the store by then
constexpr int kSkippedGameEvent = 3;     // the entry that sends no event
constexpr int kGoodRating = 4;

struct Tier {
  int runs;
  const char* text;
  int coins;
  const char* event;
};
constexpr Tier kTiers[] = {{15, "+10 000", 10000, "Order1"},
                           {50, "+20 000", 20000, "Order2"},
                           {100, "+50 000", 50000, "Order3"}};

// The count must equal a tier's run count exactly: 15 finds the first tier, while 16 finds none
// and gives null.
const Tier* TierOf(int count) {
  for (const Tier& t : kTiers)
    if (t.runs == count) return &t;
  return nullptr;
}
}  // namespace

// Needs a count that hits a tier, no kOrderDone and no paid key for this tier. The paid key is per
// tier, so a payout at 15 runs still lets the window come at 50.
bool Menu::OrderDue(int countGame) {
  const Tier* tier = TierOf(countGame);
  return tier && !prefs::HasKey(keys::kOrderDone) &&
         !prefs::HasKey(keys::Indexed(keys::kOrderPaid, tier->runs));
}

void Menu::OpenOrderWin(int countGame) {
  if (const Tier* tier = TierOf(countGame))
    if (engine::ui::Text* t = orderCountCoins.Get()) t->SetText(tier->text);
  // Both are cleared so that a choice from an earlier showing cannot carry over: GetStar reads
  // orderStarChange and OpenMarket reads curOrderStar.
  orderStarChange = false;
  curOrderStar = 0;
  for (auto& s : star)
    if (engine::Object* o = s.Get(); o && !o->children().empty())
      o->children().front()->SetActive(false);
  Show(orderButtons, false);
  Show(orderWin, true);
}

// A first pick of 1 to 3 closes the window and pays at once. A pick of 4 or 5 sets
// orderStarChange, and from then on a lower pick keeps the window open: 5 and then 2 leaves two
// stars lit and curOrderStar at 2, so OpenMarket pays without going to the store.
void Menu::GetStar(int k) {
  if (k < 1 || k > 5) return;
  Click();
  curOrderStar = k;
  if (k >= kGoodRating || orderStarChange) {
    orderStarChange = true;
  } else {
    Show(orderWin, false);
    ChangeOrderCoin(GameManager::gameCount);
    if (Resources* wallet = Resources::instance) wallet->UpdateTotalMoneyUI();
  }
  for (int i = 0; i < 5; ++i)
    if (engine::Object* o = star[static_cast<size_t>(i)].Get(); o && !o->children().empty())
      o->children().front()->SetActive(i < k);
  Show(orderButtons, true);
}

void Menu::ChangeOrderCoin(int count) {
  const Tier* tier = TierOf(count);
  if (!tier) return;
  // Each tier pays once, however often its window comes back at the same count.
  const std::string paid = keys::Indexed(keys::kOrderPaid, tier->runs);
  if (prefs::HasKey(paid)) return;
  // The key is written before the coins are added, so another call at the same count stops at the
  // check above.
  prefs::SetInt(paid, 1);
  if (Resources* wallet = Resources::instance) wallet->ChangeOrderMoney(tier->coins);
  prefs::Save();
  engine::analytics::Event(tier->event);
}

void Menu::OpenMarket() {
  Click();
  Show(orderWin, false);
  if (curOrderStar < kGoodRating) {
    ChangeOrderCoin(GameManager::gameCount);
    if (Resources* wallet = Resources::instance) wallet->UpdateTotalMoneyUI();
    return;
  }
  StartRoutine(GetOrderCoins());
  OpenLink(links.StorePage(links.appId, ruStore));
}

engine::Routine Menu::GetOrderCoins() {
  ChangeOrderCoin(GameManager::gameCount);
  // Ends the offer for the later tiers too, because OrderDue refuses as long as this key exists.
  prefs::SetInt(keys::kOrderDone, 1);
  prefs::Save();
  co_await engine::Seconds(kBalanceCatchUp);
  if (Resources* wallet = Resources::instance) wallet->UpdateTotalMoneyUI();
}

void Menu::CloseRateWin() {
  Click();
  Show(orderWin, false);
}

// The sound flags flip at once, while the panel's objects follow in OpenMG after the delay.
void Menu::OpenMoreGames(bool open) {
  Click();
  Sound::activeMenu = !open;
  Sound::moreGames = open;
  if (transaction) transaction->Play("MenuTransaction");
  StartRoutine(OpenMG(open));
}

engine::Routine Menu::OpenMG(bool open) {
  co_await engine::Seconds(kMoreGamesDelay);
  for (auto& o : moreGamesObj) Show(o, open);
}

void Menu::MoreGames(int i) {
  if (i < 0 || i >= LinkSettings::kOtherGames) return;
  Click();
  // Event names count from 1, so index 0 sends "AdGame 1". With ruStore set no event goes out, but
  // the page is still requested.
  if (i != kSkippedGameEvent && !ruStore)
    engine::analytics::Event("AdGame " + std::to_string(i + 1));
  OpenLink(links.StorePage(links.otherGames[static_cast<size_t>(i)], ruStore));
}

void Menu::PlayAdGame() {
  Click();
  OpenLink(ruStore ? links.StorePage(links.featuredAlt, true) : links.StorePage(links.featured));
}

void Menu::OpenVK() {
  Click();
  OpenLink(links.community);
}

void Menu::OpenLink(const std::string& url) {
  const auto& open = engine::Device::Get().openLink;
  // The tests run left to right, so an empty address or an unset handler is logged without a call
  // being made.
  if (url.empty() || !open || !open(url)) engine::log::Warn("the page did not open: {}", url);
}

void Menu::OpenTaskWin(bool open) {
  Click();
  if (open) {
    if (currentMenu == kTuning) Show(upgradeWin, false);
  } else {
    if (currentMenu == kTuning) Show(upgradeWin, true);
    Show(taskWin, false);
  }
  Show(lockPanel, open);
}
