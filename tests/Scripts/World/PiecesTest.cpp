// The road's special pieces: lava pools, cliffs, plank bridges, low roofs and the big drop.

#include <cmath>

#include "Scripts/World/StageData.h"
#include "Scripts/World/Terrain.h"
#include "WorldFixture.h"

namespace {

/// The meadow's file with its hand-placed pieces swapped for `pieces`.
nlohmann::json MeadowWith(const nlohmann::json& pieces) {
  nlohmann::json doc;
  std::string error;
  EXPECT_TRUE(engine::Assets::ReadJson("stages/stage0.json", doc, error)) << error;
  doc["setPieces"] = pieces;
  return doc;
}

TEST_F(WorldTest, SpecialPiecesAreReadWithTheirOwnLimitsAndFaultsNameTheFileAndField) {
  const nlohmann::json good = nlohmann::json::parse(R"([
    {"kind": "lava", "at": 300, "length": 24, "height": 1.2},
    {"kind": "cliff", "at": 400, "length": 12, "height": 18},
    {"kind": "bridge", "at": 500, "length": 30, "height": 14},
    {"kind": "roof", "at": 600, "length": 80, "height": 3.5}
  ])");
  StageData d;
  std::string error;
  ASSERT_TRUE(StageData::Parse(MeadowWith(good), "stages/x.json", d, error)) << error;
  ASSERT_EQ(d.pieces.size(), 4u);
  EXPECT_EQ(d.pieces[0].kind, SetPiece::Kind::Lava);
  EXPECT_EQ(d.pieces[1].kind, SetPiece::Kind::Cliff);
  EXPECT_EQ(d.pieces[2].kind, SetPiece::Kind::Bridge);
  EXPECT_EQ(d.pieces[3].kind, SetPiece::Kind::Roof);
  EXPECT_DOUBLE_EQ(d.pieces[3].height, 3.5);

  struct Case {
    const char* piece;
    const char* says;
  };
  const Case cases[] = {
      {R"({"kind": "volcano", "at": 300, "length": 20, "height": 1})", "setPieces[0].kind"},
      {R"({"kind": "lava", "at": 300, "length": 20, "height": 6})", "setPieces[0].height"},
      {R"({"kind": "lava", "at": 300, "length": 8, "height": 2})", "setPieces[0].height"},
      {R"({"kind": "cliff", "at": 300, "length": 80, "height": 10})", "setPieces[0].length"},
      {R"({"kind": "cliff", "at": 300, "length": 10, "height": 2})", "setPieces[0].height"},
      {R"({"kind": "bridge", "at": 300, "length": 90, "height": 10})", "setPieces[0].length"},
      {R"({"kind": "roof", "at": 300, "length": 40, "height": 1.5})", "setPieces[0].height"},
      {R"({"kind": "roof", "at": 300, "length": 40, "height": 4, "landing": 9})",
       "setPieces[0].landing"},
      {R"({"kind": "cliff", "at": 300, "length": 10})", "setPieces[0].height"},
  };
  for (const Case& c : cases) {
    StageData out;
    const nlohmann::json bad = MeadowWith(nlohmann::json::array({nlohmann::json::parse(c.piece)}));
    EXPECT_FALSE(StageData::Parse(bad, "stages/bad.json", out, error)) << c.piece;
    EXPECT_NE(error.find("stages/bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.piece << ": " << error;
  }
}

TEST_F(WorldTest, TheRoadSinksIntoPoolsAndChasmsAndRunsOnPlainUnderARoof) {
  const nlohmann::json pieces = nlohmann::json::parse(R"([
    {"kind": "lava", "at": 300, "length": 24, "height": 1.2},
    {"kind": "cliff", "at": 400, "length": 12, "height": 18},
    {"kind": "bridge", "at": 500, "length": 30, "height": 14},
    {"kind": "roof", "at": 600, "length": 80, "height": 3.5}
  ])");
  StageData d;
  std::string error;
  ASSERT_TRUE(StageData::Parse(MeadowWith(pieces), "stages/x.json", d, error)) << error;
  Terrain t(d);
  // The pool: a level bottom its depth below the lower rim, lava over the bottom, the road
  // above the lava at the rims.
  const double rim = std::min(t.Hills(300.0), t.Hills(324.0));
  EXPECT_NEAR(t.Height(312.0), rim - 1.2, 1e-9);
  EXPECT_NEAR(t.Height(308.0), t.Height(316.0), 1e-9);
  const double lava = t.LavaLevel(d.pieces[0], 300.0);
  EXPECT_GT(lava, t.Height(312.0) + 0.5);
  EXPECT_GT(t.Height(299.0), lava);
  EXPECT_GT(t.Height(325.0), lava);
  // The chasms: full depth a metre in from either lip, the road back at the far lip.
  for (double at : {400.0, 500.0}) {
    const double len = at == 400.0 ? 12.0 : 30.0, depth = at == 400.0 ? 18.0 : 14.0;
    EXPECT_NEAR(t.Height(at + 1.0), t.Hills(at + 1.0) - depth, 1e-9) << at;
    EXPECT_NEAR(t.Height(at + len - 1.0), t.Hills(at + len - 1.0) - depth, 1e-9) << at;
    EXPECT_NEAR(t.Height(at + len), t.Hills(at + len), 1e-9) << at;
    // Nothing is set down in it: a can meant for the middle stands past the far lip.
    EXPECT_GT(t.Clear(at + 0.5 * len), at + len);
  }
  // The bridge's deck runs from lip to lip, sagging a little, far above the floor.
  EXPECT_NEAR(t.DeckHeight(d.pieces[2], 500.0, 500.0), t.Height(500.0), 1e-9);
  EXPECT_NEAR(t.DeckHeight(d.pieces[2], 500.0, 530.0), t.Height(530.0), 1e-9);
  EXPECT_LT(t.DeckHeight(d.pieces[2], 500.0, 515.0),
            0.5 * (t.Height(500.0) + t.Height(530.0)) - 0.3);
  EXPECT_GT(t.GoodLine(515.0, d.coinLift), t.Height(515.0) + 10.0);
  // Under the roof the road is the plain hills, and the coins keep clear of the roof.
  for (double x = 600.0; x < 680.0; x += 7.3) {
    EXPECT_DOUBLE_EQ(t.Height(x), t.Hills(x)) << x;
    EXPECT_LT(t.GoodLine(x, d.coinLift), t.Height(x) + 3.5 - 0.5) << x;
  }
  EXPECT_DOUBLE_EQ(t.Clear(640.0), 640.0);
}

TEST_F(WorldTest, ADropFallsAwaySteeplyUnderItsLipAndIsClimbedOutOfAsAStarterClimbs) {
  const nlohmann::json piece = nlohmann::json::parse(
      R"([{"kind": "drop", "at": 300, "length": 16, "height": 3, "depth": 33, "landing": 240}])");
  StageData d;
  std::string error;
  ASSERT_TRUE(StageData::Parse(MeadowWith(piece), "stages/x.json", d, error)) << error;
  ASSERT_EQ(d.pieces.size(), 1u);
  const SetPiece& p = d.pieces[0];
  ASSERT_EQ(p.kind, SetPiece::Kind::Drop);
  Terrain t(d);
  const double lip = 316.0, foot = lip + p.Fall(), end = 300.0 + p.Span();
  auto own = [&](double x) { return t.Height(x) - t.Hills(x); };  // the piece's share
  auto ownSlope = [&](double x) {
    return std::atan2(own(x + 0.25) - own(x - 0.25), 0.5) * 180.0 / 3.14159265358979;
  };
  // Up the run-up to the lip, then straight down: a car leaving the lip has nothing under it,
  // and the coins follow its flight high over the fall.
  EXPECT_NEAR(own(lip), 3.0, 1e-9);
  EXPECT_LT(ownSlope(lip + 0.5), -55.0);
  EXPECT_GT(t.GoodLine(lip + 6.0, d.coinLift), t.Height(lip + 6.0) + 5.0);
  // The fall eases out at its foot, the deep hollow's floor, where a long flight lands.
  EXPECT_NEAR(own(foot), -33.0, 1e-9);
  EXPECT_GT(ownSlope(foot - 2.0), -12.0);
  // The climb back up is never steeper than the starter climbs from rest, and ends on the
  // hills again.
  double steepest = 0.0;
  for (double x = foot; x < end; x += 0.5) steepest = std::max(steepest, ownSlope(x));
  EXPECT_LE(steepest, 27.0);
  EXPECT_GT(steepest, 5.0);
  EXPECT_NEAR(t.Height(end), t.Hills(end), 1e-9);

  struct Case {
    const char* piece;
    const char* says;
  };
  const Case cases[] = {
      {R"({"kind": "drop", "at": 300, "length": 16, "height": 3, "landing": 240})",
       "setPieces[0].depth"},
      {R"({"kind": "drop", "at": 300, "length": 16, "height": 3, "depth": 33})",
       "setPieces[0].landing"},
      {R"({"kind": "drop", "at": 300, "length": 16, "height": 3, "depth": 33, "landing": 60})",
       "setPieces[0].landing"},
      {R"({"kind": "kicker", "at": 300, "length": 16, "height": 3, "depth": 10})",
       "setPieces[0].depth"},
  };
  for (const Case& c : cases) {
    StageData out;
    const nlohmann::json bad = MeadowWith(nlohmann::json::array({nlohmann::json::parse(c.piece)}));
    EXPECT_FALSE(StageData::Parse(bad, "stages/bad.json", out, error)) << c.piece;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.piece << ": " << error;
  }
}

}  // namespace
