/*
 * Checks how pictures are packed into the shared pages of the atlas, and how a draw list clips and
 * batches what is drawn. An Image is a handle: copies name one picture, and its page and UV
 * rectangle say where that picture lies. The atlas is one state for the whole process, so the
 * fixture empties it around each test to let the counts of GetAtlasStats start from zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Draw.h"
#include "platform/services/Assets.h"
#include "platform/services/Log.h"

using namespace engine;

namespace {

// Pictures are made and packed without a window: the pixels wait on the pages.
class AtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/tests/platform/render/data");
    ResetAtlas();
  }
  // The listener set by the missing-drawing test captures a vector local to that test, so it comes
  // off before anything here could log into it.
  void TearDown() override {
    log::SetListener(nullptr);
    ResetAtlas();
  }
  static std::vector<uint8_t> Solid(int w, int h, uint8_t v) {
    return std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, v);
  }
};

TEST_F(AtlasTest, SameDrawingSizeAndPaintIsOnePictureAndManyShareAPage) {
  Image a = Image::FromSvg("art/halves.svg", {64, 64});
  Image b = Image::FromSvg("art/halves.svg", {64, 64});
  Image painted = Image::FromSvg("art/halves.svg", {64, 64}, ".paint { fill: #00ff00; }");
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == painted);
  std::vector<Image> many;
  for (int i = 1; i <= 60; ++i) many.push_back(Image::FromSvg("art/halves.svg", {10 + i, 0}));
  for (const Image& im : many) EXPECT_EQ(im.Page(), a.Page());
  AtlasStats s = GetAtlasStats();
  EXPECT_EQ(s.pages, 1);
  // a and b share one picture, the painted one is a second, and the loop adds 60 of widths 11 to
  // 70. At i = 54 it asks for {64, 0}, which still counts apart from {64, 64}.
  EXPECT_EQ(s.images, 62);
  EXPECT_EQ(s.cachedSvgs, 62);
  // A size of 0 keeps the drawing's proportions.
  EXPECT_EQ(Image::FromSvg("art/wide.svg", {0, 20}).Size(), glm::ivec2(80, 20));
  EXPECT_EQ(Image::SvgSize("art/wide.svg"), glm::vec2(200, 50));
}

TEST_F(AtlasTest, PlacesOfPicturesLetGoAreReusedAndAFullPageOpensAnother) {
  auto px = Solid(500, 500, 255);
  std::vector<Image> held;
  // Four across take 2000 of 2048 pixels, which leaves 48 for the gutters; the same holds
  // downward.
  for (int i = 0; i < 16; ++i) held.push_back(Image::FromPixels(px.data(), 500, 500));
  // Sixteen of 500 × 500 with their gutters fill a page of 2048; the next opens another.
  EXPECT_EQ(GetAtlasStats().pages, 1);
  held.push_back(Image::FromPixels(px.data(), 500, 500));
  EXPECT_EQ(held.back().Page(), 1);
  EXPECT_EQ(GetAtlasStats().pages, 2);
  Rect freedUv = held[5].Uv();
  int freedPage = held[5].Page();
  held[5].Reset();
  // Smaller than the 500 × 500 place just freed, so it fits there and starts at the same corner.
  Image again = Image::FromPixels(px.data(), 480, 490);
  EXPECT_EQ(again.Page(), freedPage);
  EXPECT_FLOAT_EQ(again.Uv().x, freedUv.x);
  EXPECT_FLOAT_EQ(again.Uv().y, freedUv.y);
  held.clear();
  again.Reset();
  EXPECT_EQ(GetAtlasStats().images, 0);
  Image fresh = Image::FromPixels(px.data(), 500, 500);
  EXPECT_EQ(fresh.Page(), 0);  // an empty page starts over
  // Emptied pages are kept for reuse, so the count stays at 2.
  EXPECT_EQ(GetAtlasStats().pages, 2);
}

TEST_F(AtlasTest, PixelPicturesUpdateInPlaceOrMoveWhenTheirSizeChanges) {
  auto small = Solid(20, 10, 255);
  Image text = Image::FromPixels(small.data(), 20, 10);
  Image copy = text;
  Rect before = text.Uv();
  EXPECT_TRUE(text.Update(small.data(), 20, 10));
  EXPECT_EQ(text.Uv(), before);
  auto wider = Solid(40, 10, 128);
  EXPECT_TRUE(text.Update(wider.data(), 40, 10));
  EXPECT_EQ(copy.Size(), glm::ivec2(40, 10));  // every copy sees the new picture
  EXPECT_EQ(GetAtlasStats().images, 1);
  Image drawing = Image::FromSvg("art/halves.svg", {8, 8});
  EXPECT_FALSE(drawing.Update(small.data(), 20, 10));
}

TEST_F(AtlasTest, AMissingDrawingGivesNoPictureAndNamesTheFile) {
  std::vector<std::string> errors;
  log::SetListener([&](log::Level level, std::string_view text) {
    if (level == log::Level::Error) errors.emplace_back(text);
  });
  Image none = Image::FromSvg("art/nowhere.svg", {10, 10});
  EXPECT_FALSE(none);
  EXPECT_EQ(none.Page(), -1);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("art/nowhere.svg"), std::string::npos);
  EXPECT_EQ(Image::SvgSize("art/nowhere.svg"), glm::vec2(0, 0));
}

TEST_F(AtlasTest, PicturesHeldAcrossAResetLetGoOfNothing) {
  auto px = Solid(30, 30, 255);
  Image old = Image::FromPixels(px.data(), 30, 30);
  ResetAtlas();
  Image now = Image::FromPixels(px.data(), 30, 30);
  EXPECT_EQ(old.Page(), -1);
  DrawList list;
  list.AddQuad(old, Rect{0, 0, 30, 30});  // drawn as plain colour rather than from a stale page
  EXPECT_EQ(list.BatchCount(), 1);
  // old and now were each the first picture of a fresh atlas and of one size, so they had the same
  // place. Were old to free it here, next would land on top of now.
  old.Reset();
  EXPECT_EQ(GetAtlasStats().images, 1);
  Image next = Image::FromPixels(px.data(), 30, 30);
  EXPECT_NE(next.Uv(), now.Uv());  // the old picture freed nothing on the new page
}

TEST(DrawListTest, ClippedAwayTrianglesAreDroppedAndPopsBalance) {
  DrawList list;
  list.PushClip({0, 0, 10, 10});
  list.PushClip({20, 20, 5, 5});  // does not meet the first: nothing inside shows
  list.AddRect({0, 0, 100, 100}, kWhite);
  EXPECT_EQ(list.VertexCount(), 0u);
  list.PopClip();
  list.AddRect({0, 0, 100, 100}, kWhite);
  list.PopClip();
  list.AddRect({0, 0, 100, 100}, kWhite);
  EXPECT_FALSE(list.Clipping());
  // One batch for the rectangle under the first clip and one for the rectangle under none; the
  // empty clip left nothing to batch.
  EXPECT_EQ(list.BatchCount(), 2);
  EXPECT_EQ(list.Submit(), 2);
  EXPECT_EQ(list.VertexCount(), 0u);
  // No fixture stands behind this test, so it empties the shared atlas itself.
  ResetAtlas();
}

}  // namespace
