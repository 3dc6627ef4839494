// The garage's purchases, its part operations and its row, on a small screen of plain objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "../Profile/ProfileFixture.h"
#include "Scripts/FrontEnd/SnapScrolling.h"
#include "Scripts/Garage/GarageScrolling.h"
#include "Scripts/Profile/Keys.h"
#include "platform/scene/Object.h"
#include "platform/services/Locale.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace prefs = engine::prefs;

namespace {

// The raw pointers at the bottom are filled by Open and refer to objects of the current scene. A
// test that tears the fixture down in a loop must call Open again before it uses any of them.
class GarageTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    std::string error;
    ASSERT_TRUE(engine::Locales::Load(std::string(TR_SOURCE_DIR) + "/assets/text", error)) << error;
    // Static members outlive a test, so both are put back here. Otherwise the slot chosen last in
    // one test would be the starting selection of the next.
    Garage::isGarage = false;
    GarageScrolling::selectedSlotID = 0;
  }
  void TearDown() override {
    Garage::isGarage = false;
    // The static pointer is dropped along with the scene, so the next test cannot reach a row that
    // belonged to this one.
    GarageScrolling::instance = nullptr;
    ProfileTest::TearDown();
  }

  /// The garage of car `car` open on a wallet of `gems` and `coins`, with its buttons, a car
  /// card and a row; the profile is fresh but for the wallet.
  Garage& Open(int car, int gems, int coins) {
    // The sums are written before the Resources component exists, because its totals are taken
    // from the preferences. Setting them after the Frame below would leave the wallet with the old
    // sums.
    prefs::SetInt(keys::kTotalGems, gems);
    prefs::SetInt(keys::kTotalMoney, coins);
    // Marks the garage of this car as already unlocked. Other cars stay locked, which the test of
    // the garage price relies on for cars 7 and 8.
    prefs::SetInt(keys::Indexed(keys::kGarage, car), 1);
    SaveLoadManager& saves = Manager();
    wallet = &S().Create("wallet").Add<Resources>();
    Frame();
    g = garage;
    g->saveLoadManager = &saves;
    engine::Object& screen = S().Create("garageWin");
    g->garageWin = &screen;
    // Bare objects are enough for the four buttons, since the tests read only whether each one is
    // active.
    for (auto* slot : {&g->unlockBut, &g->setBut, &g->levelUpBut, &g->unlockColorBut})
      *slot = &screen.AddChild("button");
    g->levelButText = &screen.AddChild("level").Add<engine::ui::Text>();
    g->levelButCostText = &screen.AddChild("cost").Add<engine::ui::Text>();
    g->setButText = &screen.AddChild("set").Add<engine::ui::Text>();
    engine::Object& card = screen.AddChild("car");
    c = &card.Add<CarComponent>();
    c->carBody = &card.AddChild("body").Add<engine::ui::Image>();
    c->hat = &card.AddChild("hat").Add<engine::ui::Image>();
    // One picture for each of the part slots 0 to 5, the ones that the fully loaded test buys in
    // turn.
    for (int i = 0; i < 6; ++i) c->parts.push_back(&card.AddChild("part").Add<engine::ui::Image>());
    g->carComponent = c;
    g->onCarChanged = nullptr;

    engine::Object& view = screen.AddChild("view");
    view.Add<engine::ui::Rect>().sizeDelta = {600, 120};
    auto& scroll = view.Add<engine::ui::ScrollView>();
    engine::Object& content = view.AddChild("content");
    scroll.content = &content.Add<engine::ui::Rect>();
    row = &content.Add<GarageScrolling>();
    row->scrollRect = scroll;
    row->garage = *g;
    // Builds one slot for the row in place of a prefab. It ignores both numbers, gives every slot
    // the same 100 by 100 box and fills each entry of slotImg, so that the row has an image to
    // draw on wherever it writes.
    row->slotPrefab = [](engine::Object& parent, int, int) -> engine::Object& {
      engine::Object& slot = parent.AddChild("slot");
      slot.Add<engine::ui::Rect>().sizeDelta = {100, 100};
      GarSlot& s = slot.Add<GarSlot>();
      for (auto& image : s.slotImg) image = &slot.AddChild("image").Add<engine::ui::Image>();
      return slot;
    };
    g->garScrolling = *row;
    SnapScrolling::selectedCarID = car;
    // The buttons, texts, card and row are all wired before this call, since opening the garage
    // works on them. The Frame after it lets the row do its deferred work before a test looks at
    // it.
    g->OpenGarage(true, car);
    Frame();
    return *g;
  }

  // Reads the object's own flag and not that of its parents. An empty handle counts as not shown.
  bool Shown(const engine::Handle<engine::Object>& o) { return o.Get() && o->activeSelf(); }
  /// Moves the row's selection to slot s, as the player's scrolling would.
  void Choose(int s) {
    // Both the static selection and the row's own target are set, then 90 frames let the movement
    // settle. Tests that check selectedSlotID afterwards prove that the row came to rest on this
    // slot and not on a neighbour.
    GarageScrolling::selectedSlotID = s;
    row->Select(s);
    for (int i = 0; i < 90; ++i) Frame();
  }
  // In a pair, first holds the state of each part (locked, installed or removed) and second its
  // level counted from 0. Both are indexed by part slot.
  const Garage::PartPair& Pair(int car) { return g->exPart[static_cast<size_t>(car)]; }

  Garage* g = nullptr;
  Resources* wallet = nullptr;
  CarComponent* c = nullptr;
  GarageScrolling* row = nullptr;
};

TEST_F(GarageTest, ALookIsBoughtOnceWithGemsAndTooFewGemsChangeNothing) {
  struct Case {
    int category, slot, gems;
    bool bought;
    const char* key;
  };
  // Paint 5 is bought with 100 gems and refused with 99, which fixes its price at exactly 100. The
  // keys of paint and wheels end in the car's number, here 4, while those of hat, head and body
  // have none, so the driver's look is stored once for all cars.
  const std::vector<Case> cases = {
      {Garage::kPaint, 5, 100, true, "CarBody4"}, {Garage::kPaint, 5, 99, false, "CarBody4"},
      {Garage::kWheels, 13, 150, true, "Wheel4"}, {Garage::kWheels, 9, 50, false, "Wheel4"},
      {Garage::kHat, 23, 100, true, "Hat"},       {Garage::kHead, 5, 49, false, "HeadMale"},
      {Garage::kBody, 3, 50, true, "BodyMale"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "category " << k.category << " slot " << k.slot);
    // Each case needs a fresh profile. The first TearDown closes the SetUp that the framework ran,
    // and the last SetUp is closed by the framework's own TearDown, so the calls stay paired.
    TearDown();
    SetUp();
    Open(4, k.gems, 0);
    g->ShowScroll(k.category);
    Frame();
    Choose(k.slot);
    ASSERT_EQ(GarageScrolling::selectedSlotID, k.slot);
    EXPECT_TRUE(Shown(g->unlockColorBut));
    g->UnlockColor();
    EXPECT_EQ(g->Owned(k.category, k.slot, 4, 0), k.bought);
    // Wheel 13 costs 150, so a wallet of 150 ends at 0. A refused purchase leaves the whole sum
    // and the stored choice at 0.
    EXPECT_EQ(wallet->totalGems, k.bought ? k.gems - g->Price(k.category, k.slot, 0) : k.gems);
    EXPECT_EQ(prefs::GetInt(k.key), k.bought ? k.slot : 0);
    EXPECT_EQ(Shown(g->unlockColorBut), !k.bought);
    // An owned look is never paid for twice.
    const int left = wallet->totalGems;
    // In the refused cases this call fails again for want of gems, so the same check holds whether
    // or not the look is owned.
    g->UnlockColor();
    EXPECT_EQ(wallet->totalGems, left);
  }
}

TEST_F(GarageTest, EveryPartOnTheCarIsWhatFullyLoadedCounts) {
  Open(3, 2000, 0);
  CarComponent bare;
  EXPECT_FALSE(bare.CheckParts());  // a car with no part pictures is never fully loaded
  g->ShowScroll(Garage::kParts);
  Frame();
  for (int s = 0; s < 6; ++s) {
    // Checked before each purchase, so the car is seen incomplete with 0, 1 and so on up to 5
    // parts. Buying also fits the part, which is why no SetPart is needed here.
    EXPECT_FALSE(c->CheckParts()) << s;
    Choose(s);
    ASSERT_TRUE(g->UnlockPart()) << s;
  }
  EXPECT_TRUE(c->CheckParts());
  // SetPart works on the selected slot, still 5 from the last turn of the loop, and toggles it.
  // One missing part is enough to end the fully loaded state.
  g->SetPart();  // the rudder comes off
  EXPECT_FALSE(c->CheckParts());
}

TEST_F(GarageTest, TheLastSpecialWheelOfTheLastCarIsTheLastEntryOfItsTable) {
  Open(31, 500, 0);
  g->ShowScroll(Garage::kWheels);
  Frame();
  Choose(13);
  g->UnlockColor();
  // The table is read directly instead of through Owned, so an index that is off by one for car 31
  // and slot 13 shows up here. An error shared by the buying and the asking side would go unseen
  // through Owned.
  EXPECT_TRUE(g->wheelsXColors[199]);
  EXPECT_EQ(prefs::GetInt("Wheel31"), 13);
  EXPECT_EQ(wallet->totalGems, 350);
}

TEST_F(GarageTest, ALockedGarageOpensForItsPriceOnlyWhenTheGemsAreThere) {
  Open(0, 249, 0);
  g->currentCar = 7;
  g->UnlockGarage(false);
  // HasKey is stricter than reading the value: a refused purchase must not even write a 0. One
  // more gem makes 250, the exact price, and the next call leaves the wallet at 0.
  EXPECT_FALSE(prefs::HasKey("Garage7"));
  EXPECT_EQ(wallet->totalGems, 249);
  wallet->ChangeGem(1);
  g->UnlockGarage(false);
  EXPECT_EQ(prefs::GetInt("Garage7"), 1);
  EXPECT_EQ(wallet->totalGems, 0);
  g->currentCar = 8;
  // The wallet is empty by now, so the key can come only from the path that asks for no gems.
  g->UnlockGararageFree();
  EXPECT_EQ(prefs::GetInt("Garage8"), 1);
}

TEST_F(GarageTest, APartIsBoughtFittedTakenOffAndFittedAgainAtTheLevelItHad) {
  Open(5, 1000, 100000);
  g->ShowScroll(Garage::kParts);
  Frame();
  Choose(3);
  EXPECT_TRUE(Shown(g->unlockBut));
  EXPECT_FALSE(Shown(g->setBut));
  // A full copy taken before the first purchase, against which the loop at the end compares the
  // other cars. It catches a write that lands at the wrong car's index.
  const std::vector<Garage::PartPair> before = g->exPart;
  ASSERT_TRUE(g->UnlockPart());
  EXPECT_EQ(Pair(5).first[3], Garage::kPartInstalled);
  EXPECT_EQ(Pair(5).second[3], 0);
  EXPECT_EQ(wallet->totalGems, 1000 - g->partObj[3].partPrice);
  EXPECT_TRUE(c->parts[3]->Enabled());
  EXPECT_TRUE(Shown(g->setBut));
  // Buying a part that is owned is refused.
  EXPECT_FALSE(g->UnlockPart());
  ASSERT_TRUE(g->LevelUp());
  EXPECT_EQ(Pair(5).second[3], 1);
  // The stored level counts from 0 and the label from 1, so level 1 reads as 2.
  EXPECT_EQ(g->levelButText->String(), "LEVEL 2");
  g->SetPart();
  EXPECT_EQ(Pair(5).first[3], Garage::kPartRemoved);
  EXPECT_FALSE(c->parts[3]->Enabled());
  // The same call takes a fitted part off and puts a removed one back. The level stays at 1
  // throughout, so the coins paid for it are not lost.
  g->SetPart();
  EXPECT_EQ(Pair(5).first[3], Garage::kPartInstalled);
  EXPECT_EQ(Pair(5).second[3], 1);
  // The other cars' parts are as they were.
  for (size_t car = 0; car < g->exPart.size(); ++car)
    if (car != 5) {
      EXPECT_EQ(g->exPart[car], before[car]) << car;
    }
}

TEST_F(GarageTest, LevellingStopsAtTheLastLevelAndWhenCoinsAreShort) {
  struct Case {
    int state, level, coins;
    bool raised;
  };
  // Levels run from 0 to 9, so 8 is the last that can be raised. A removed part can still be
  // levelled, a locked one cannot, and the final case has the right state but no coins.
  const std::vector<Case> cases = {
      {Garage::kPartInstalled, 8, 100000, true}, {Garage::kPartInstalled, 9, 100000, false},
      {Garage::kPartRemoved, 0, 100000, true},   {Garage::kPartLocked, 0, 100000, false},
      {Garage::kPartInstalled, 2, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << k.state << " level " << k.level);
    TearDown();
    SetUp();
    Open(2, 0, k.coins);
    // State and level are written before ShowScroll, so that the row and its buttons are built
    // from them.
    g->exPart[2].first[1] = k.state;
    g->exPart[2].second[1] = k.level;
    g->ShowScroll(Garage::kParts);
    Frame();
    Choose(1);
    EXPECT_EQ(g->LevelUp(), k.raised);
    EXPECT_EQ(Pair(2).second[1], k.raised ? k.level + 1 : k.level);
    EXPECT_EQ(Pair(2).first[1], k.state);
    // levelUp is indexed by the level being left, so going from 8 to 9 costs levelUp[8]. Level 9
    // has no next step and is kept out of the lookup.
    const int price = k.level < 9 ? g->partObj[1].levelUp[static_cast<size_t>(k.level)] : 0;
    EXPECT_EQ(wallet->totalMoney, k.raised ? k.coins - price : k.coins);
    if (k.raised && k.level == 8) {
      EXPECT_EQ(g->levelButCostText->String(), "MAX");
    }
  }
}

TEST_F(GarageTest, EveryRebuiltRowShowsTheButtonsOfItsOwnCategory) {
  Open(0, 1000, 0);
  // An installed part stored as the chosen one makes the parts row start on slot 0. The paint row
  // starts there too, so buttons refreshed only on a change of slot would keep the part's buttons
  // over the paints.
  g->exPart[0].first[0] = Garage::kPartInstalled;
  prefs::SetInt("CarPart0", 0);
  g->ShowScroll(Garage::kParts);
  Frame();
  ASSERT_EQ(GarageScrolling::selectedSlotID, 0);
  EXPECT_TRUE(Shown(g->setBut));
  EXPECT_TRUE(Shown(g->levelUpBut));
  // The paint row starts on slot 0 too, an owned paint: no part buttons, no buy button.
  g->ShowScroll(Garage::kPaint);
  Frame();
  ASSERT_EQ(GarageScrolling::selectedSlotID, 0);
  EXPECT_FALSE(Shown(g->setBut));
  EXPECT_FALSE(Shown(g->levelUpBut));
  EXPECT_FALSE(Shown(g->unlockColorBut));
}

TEST_F(GarageTest, ARowAsLongAsTheLastStandsWhereItsContentIsFitted) {
  Open(0, 1000, 0);
  g->ShowDriver(true);
  g->ShowScroll(Garage::kHead);  // six heads
  Frame();
  g->ShowScroll(Garage::kBody);  // six bodies
  Frame();
  // Both rows have six slots, so nothing about the count tells the row to lay itself out anew.
  // Equal anchors on the content's pivot mean that each slot hangs from that point and is not
  // stretched.
  const float pivot = row->scrollRect->content->pivot.x;
  ASSERT_EQ(row->slotCount, 6);
  for (auto& slot : row->instSlot) {
    const auto* rect = slot->Get<engine::ui::Rect>();
    ASSERT_TRUE(rect);
    EXPECT_FLOAT_EQ(rect->anchorMin.x, pivot);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, pivot);
  }
}

TEST_F(GarageTest, ClosingLeavesNothingPendingAndBringsBackTheStoredLook) {
  Open(0, 1000, 0);
  g->ShowScroll(Garage::kPaint);
  Frame();
  Choose(6);  // tried on, not bought
  EXPECT_EQ(c->carBody->Stylesheet(), g->PaintStyle(0, 6));
  // No Frame follows, so the hat row is still waiting to be built when the garage closes. The 60
  // frames further down give any leftover work time to run and spoil the look.
  g->ShowScroll(Garage::kHat);
  g->CloseGarage();
  EXPECT_FALSE(row->isInit);
  for (int i = 0; i < 60; ++i) Frame();
  g->UpdateCar(3);
  EXPECT_EQ(c->hat->Sprite(), g->HatPicture(0));
  EXPECT_EQ(prefs::GetInt("CarBody0"), 0);
}

TEST_F(GarageTest, APieceNotDrawnYetTakesTheNearestDrawnOneOfItsKind) {
  const std::vector<std::string> wheels = Garage::Pieces("art/wheels/x", 8);
  ASSERT_EQ(wheels.size(), 8u);
  EXPECT_EQ(wheels[0], "art/wheels/x0.svg");
  EXPECT_EQ(wheels[5], "art/wheels/x5.svg");
  // Eight pieces are asked for and the last two fall back to the drawing at 5. The list keeps the
  // length asked for, so a slot number can index it directly.
  EXPECT_EQ(wheels[7], "art/wheels/x5.svg");
  Open(0, 0, 0);
  for (const auto* table : {&g->hat, &g->headMale, &g->headFemale, &g->bodyMale, &g->bodyFemale,
                            &g->bodyMotoMale, &g->bodyMotoFemale, &g->handMale, &g->handFemale})
    for (const std::string& piece : *table) EXPECT_FALSE(piece.empty());
  // Every part has its picture drawn.
  ASSERT_EQ(g->partObj.size(), 7u);
  for (const PartObj& part : g->partObj)
    EXPECT_TRUE(std::filesystem::exists(engine::Assets::Path(part.upSprite))) << part.upSprite;
  // With 24 hats the last slot is 23, the one bought in the test of looks.
  EXPECT_EQ(g->hat.size(), 24u);
  EXPECT_EQ(g->headFemale.size(), 13u);
}

TEST_F(GarageTest, TheDriversNeckArmsAndHandsWearTheSkinOfTheChosenHead) {
  prefs::SetInt(keys::kHeadMale, 5);
  Open(0, 1000, 0);
  engine::Object& card = c->object();
  c->head = &card.AddChild("head").Add<engine::ui::Image>();
  c->body = &card.AddChild("body").Add<engine::ui::Image>();
  c->hand = &card.AddChild("hand").Add<engine::ui::Image>();
  // The card that Open builds has no head, body or hand, so the look is loaded again once they are
  // attached.
  g->LoadCar();
  const std::string dark = Garage::SkinStyle(g->HeadPicture(0, 5));
  const std::string fair = Garage::SkinStyle(g->HeadPicture(0, 0));
  ASSERT_FALSE(dark.empty());
  // If both heads gave one tone, the comparisons below could not tell which head the skin came
  // from.
  ASSERT_NE(dark, fair) << "two heads of other tones give the same skin";
  EXPECT_EQ(c->body->Stylesheet(), dark);
  EXPECT_EQ(c->hand->Stylesheet(), dark);
  // A head tried on lends its tone at once; another body keeps it.
  g->ShowScroll(Garage::kHead);
  Frame();
  Choose(0);
  EXPECT_EQ(c->head->Sprite(), g->HeadPicture(0, 0));
  EXPECT_EQ(c->body->Stylesheet(), fair);
  EXPECT_EQ(c->hand->Stylesheet(), fair);
  g->ShowScroll(Garage::kBody);
  Frame();
  Choose(3);
  EXPECT_EQ(c->body->Sprite(), g->BodyPicture(0, 0, 3));
  EXPECT_EQ(c->body->Stylesheet(), fair);
  // The other gender's stored head brings its own tone.
  prefs::SetInt(keys::kHeadFemale, 7);
  g->ShowScroll(Garage::kGenderToggle);
  // No Frame comes between the toggle and this check, so the driver must be dressed anew within
  // the call itself.
  EXPECT_EQ(c->body->Stylesheet(), Garage::SkinStyle(g->HeadPicture(1, 7)));
}

// Every head names the tone of its skin, and every body and hand marks its skin with the
// classes that tone paints: fills as fills and strokes as strokes, never an ink outline.
TEST_F(GarageTest, EveryDriverPieceMarksItsSkinSoTheChosenHeadCanTintIt) {
  Open(0, 0, 0);
  for (const auto* heads : {&g->headMale, &g->headFemale})
    for (const std::string& head : *heads) EXPECT_FALSE(Garage::SkinStyle(head).empty()) << head;
  std::vector<std::string> pieces = {"art/driver/hand.svg"};
  for (const auto* table : {&g->bodyMale, &g->bodyFemale, &g->bodyMotoMale, &g->bodyMotoFemale,
                            &g->handMale, &g->handFemale})
    pieces.insert(pieces.end(), table->begin(), table->end());
  // Finds opening tags whose whole class value is one name starting with skin, and captures that
  // name. The literal needs its own delimiter because the pattern contains a bracket followed by a
  // quote, which would end a plain raw string.
  const std::regex element(R"re(<[a-z]+ [^>]*class="(skin[a-z-]*)"[^>]*>)re");
  // The leading space keeps the pattern from matching the tail of a longer attribute name.
  const std::regex fill(R"re( fill="([^"]*)")re"), stroke(R"re( stroke="([^"]*)")re");
  const std::vector<std::string> fills = {"skin", "skin-shade", "skin-light"};
  const std::vector<std::string> lines = {"skin-line", "skin-shade-line", "skin-light-line",
                                          "skin-crease-line"};
  int marked = 0;
  for (const std::string& piece : pieces) {
    std::string svg, error;
    ASSERT_TRUE(engine::Assets::ReadText(piece, svg, error)) << error;
    for (std::sregex_iterator it(svg.begin(), svg.end(), element), end; it != end; ++it) {
      // The match results below point into this string, so it must be a named one that outlives
      // them.
      const std::string tag = (*it)[0].str(), cls = (*it)[1].str();
      std::smatch f, k;
      const bool filled = std::regex_search(tag, f, fill) && f[1] != "none";
      const bool stroked = std::regex_search(tag, k, stroke);
      SCOPED_TRACE(piece + ": " + tag);
      if (std::find(fills.begin(), fills.end(), cls) != fills.end()) {
        EXPECT_TRUE(filled) << "a skin fill class on a shape with no fill";
      } else if (std::find(lines.begin(), lines.end(), cls) != lines.end()) {
        EXPECT_FALSE(filled) << "a skin line class on a filled shape";
        // Stops the test before k[1] is read from a search that found nothing.
        ASSERT_TRUE(stroked);
        EXPECT_NE(k[1], "#1f2440") << "the ink outline is not skin";
      } else {
        ADD_FAILURE() << "a skin class the head's tone does not paint";
      }
      ++marked;
    }
  }
  // Had the pattern matched nothing, the loop would have passed without checking anything. The
  // count rules that out.
  EXPECT_GT(marked, 50) << "the bodies' necks, arms and hands are all marked";
}

}  // namespace
