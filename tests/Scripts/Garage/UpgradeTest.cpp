/*
 * Drives the tuning window of one car through paid, refused, topped-out and free levels, then
 * checks the price table in the assets. Screen lays out a five-level ladder over a wallet, and Buy
 * opens the slot's window before it confirms, since the confirmation acts on the slot and price
 * last shown. Levels count from 1, so the price of the next step stands at index level - 1.
 * Results are read back from the level array, the wallet, the lit cells and the texts, which must
 * all agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "../Profile/ProfileFixture.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/SnapScrolling.h"
#include "Scripts/Garage/UpgradeData.h"
#include "Scripts/Profile/Keys.h"
#include "platform/scene/Object.h"
#include "platform/services/Assets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace prefs = engine::prefs;

namespace {

class UpgradeTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    // The selection is static and would otherwise carry over from a test that chose another car.
    SnapScrolling::selectedCarID = 0;
  }

  /// The tuning screen of car 0 with slot 0 a five-level engine priced 30, 60, 90, 120 and
  /// the others inert, over a wallet of `coins`.
  Upgrade& Screen(int coins) {
    prefs::SetInt(keys::kTotalMoney, coins);
    engine::Object& o = S().Create("menu");
    wallet = &o.Add<Resources>();
    menu = &o.Add<Menu>();
    upgrade = &o.Add<Upgrade>();
    upgrade->resources = wallet;
    upgrade->menu = menu;
    upgrade->upCar.assign(Upgrade::kCars, CarUpgrades{});
    UpgradeObj& engineSlot = upgrade->upCar[0][0];
    engineSlot.id = 0;
    engineSlot.stepQuantity = 5;
    // Entry i is the price of going from level i + 1 to i + 2: 30 leads to level 2 and 120 to
    // level 5. The closing entry marks the top and is never paid.
    engineSlot.upPrice = {30, 60, 90, 120, UpgradeObj::kMaxPrice};
    engine::Object& row = o.AddChild("upProgress");
    upgrade->upProgress[0] = &row;
    for (int i = 0; i < 10; ++i) {
      engine::Object& cell = row.AddChild("Cell");
      upgrade->cells[0].push_back(&cell.AddChild("Lit").Add<engine::ui::Image>());
      cell.SetActive(false);  // a ladder shows as many cells as it has levels
    }
    price = &o.AddChild("price").Add<engine::ui::Text>();
    progress = &o.AddChild("progress").Add<engine::ui::Text>();
    buy = &o.AddChild("buy").Add<engine::ui::Text>();
    upgrade->upPrice[0] = price;
    upgrade->progressCount[0] = progress;
    upgrade->upBuy = buy;
    upWin = &o.AddChild("upWin");
    upgradeWin = &o.AddChild("upgradeWin");
    menu->upWin = upWin;
    menu->upgradeWin = upgradeWin;
    Frame();
    return *upgrade;
  }
  int Lit() {
    int n = 0;
    // An enabled image inside an inactive cell does not count, so the five spare cells of the row
    // cannot raise the number.
    for (auto& c : upgrade->cells[0]) n += c->Enabled() && c->object().ActiveInHierarchy() ? 1 : 0;
    return n;
  }
  /// Opens slot 0's window and taps its buy button.
  void Buy() {
    upgrade->ShowUpInfo(0);
    upgrade->UpgradeDone();
  }

  Resources* wallet = nullptr;
  Menu* menu = nullptr;
  Upgrade* upgrade = nullptr;
  engine::ui::Text *price = nullptr, *progress = nullptr, *buy = nullptr;
  engine::Object *upWin = nullptr, *upgradeWin = nullptr;
};

TEST_F(UpgradeTest, ALevelLightsACellAndMovesThePriceAlongTheLadder) {
  Upgrade& u = Screen(100);
  u.OpenUpgrades(0);
  EXPECT_EQ(Lit(), 1);
  EXPECT_EQ(progress->String(), "1/5");
  EXPECT_EQ(price->String(), "30");
  // Puts the windows as they stand during a purchase, so that the checks below can see UpgradeDone
  // swap them.
  upWin->SetActive(true);
  upgradeWin->SetActive(false);
  Buy();
  EXPECT_EQ(u.motor[0], 2);
  EXPECT_EQ(wallet->totalMoney, 70);
  EXPECT_EQ(Lit(), 2);
  EXPECT_EQ(progress->String(), "2/5");
  EXPECT_EQ(price->String(), "60");
  // The purchase takes the player back to the tab and stores every car's levels.
  EXPECT_FALSE(upWin->activeSelf());
  EXPECT_TRUE(upgradeWin->activeSelf());
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kTask, 6)), 1);
}

TEST_F(UpgradeTest, AnExactBalanceBuysAndAShortOneIsRefused) {
  Upgrade& u = Screen(30);
  Buy();
  EXPECT_EQ(u.motor[0], 2);
  EXPECT_EQ(wallet->totalMoney, 0);
  Buy();  // 60 wanted, 0 held
  EXPECT_EQ(u.motor[0], 2);
  EXPECT_EQ(wallet->totalMoney, 0);
  EXPECT_EQ(buy->String(), "60");
}

TEST_F(UpgradeTest, TheTopReadsMaxAndItsButtonOnlyClosesTheWindow) {
  Upgrade& u = Screen(10000);
  // Four purchases climb from level 1 to 5 and cost 300, which leaves 9700.
  for (int i = 0; i < 4; ++i) Buy();
  EXPECT_EQ(u.motor[0], 5);
  EXPECT_EQ(price->String(), "MAX");
  EXPECT_EQ(wallet->totalMoney, 10000 - 30 - 60 - 90 - 120);
  u.ShowUpInfo(0);
  EXPECT_EQ(buy->String(), "OK");
  upWin->SetActive(true);
  u.UpgradeDone();
  EXPECT_EQ(u.motor[0], 5);
  EXPECT_FALSE(upWin->activeSelf());
  // A free grant on a window that reads OK only closes it, and the free level waits for the
  // next purchase.
  u.FreeUp();
  EXPECT_TRUE(u.isFree);
  EXPECT_EQ(u.motor[0], 5);
}

TEST_F(UpgradeTest, AFreeLevelCostsNothing) {
  Upgrade& u = Screen(0);
  // The window must be open on a slot first, since FreeUp takes its level through the same
  // confirmation. The empty wallet shows that no price is asked.
  u.ShowUpInfo(0);
  u.FreeUp();
  EXPECT_EQ(u.motor[0], 2);
  EXPECT_EQ(wallet->totalMoney, 0);
  EXPECT_FALSE(u.isFree);
}

TEST(UpgradeTable, EveryCarHasFourPricedSlotsAndPricesRiseWithTheCar) {
  // This test has no fixture, so it sets the asset root itself.
  engine::Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
  std::vector<CarUpgrades> table;
  std::string error;
  ASSERT_TRUE(LoadUpgradeTable("upgrades.json", table, error)) << error;
  ASSERT_EQ(table.size(), 32u);
  for (size_t car = 0; car < table.size(); ++car)
    for (const UpgradeObj& slot : table[car]) {
      ASSERT_GE(slot.id, 0) << car;
      ASSERT_EQ(static_cast<int>(slot.upPrice.size()), slot.stepQuantity) << car;
      EXPECT_EQ(slot.upPrice.back(), UpgradeObj::kMaxPrice) << car;
      // The bound leaves out the closing marker: with five entries, only 1 to 3 are compared with
      // the one before.
      for (size_t i = 1; i + 1 < slot.upPrice.size(); ++i)
        EXPECT_GT(slot.upPrice[i], slot.upPrice[i - 1]) << car;
    }
  EXPECT_LT(table[0][0].upPrice[0], table[31][0].upPrice[0]);
  // The rounding step grows with the price: 1234 goes to the nearest hundred and 487 to the
  // nearest ten.
  EXPECT_EQ(RoundPrice(1234.0), 1200);
  EXPECT_EQ(RoundPrice(487.0), 490);
}

}  // namespace
