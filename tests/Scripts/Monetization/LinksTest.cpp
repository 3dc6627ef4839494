// The settings file of the game's outside addresses and ad units.

#include "Scripts/Monetization/Links.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/Assets.h"

namespace {

// True only if the address begins with one of the two schemes. A search limited to position 0 is a
// prefix test, so a scheme further along in the text does not count.
bool Safe(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("market://", 0) == 0;
}

TEST(LinkSettings, TheShippedFileReadsAndPointsOnlyAtPlaceholderAddresses) {
  engine::Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
  LinkSettings links;
  std::string error;
  ASSERT_TRUE(LoadLinkSettings("links.json", links, error)) << error;
  std::vector<std::string> pages = {
      links.community, links.StorePage(links.appId), links.StorePage(links.appId, true),
      links.StorePage(links.featured), links.StorePage(links.featuredAlt, true)};
  // Both store forms are collected for each game, since the flag selects another base address.
  for (const std::string& id : links.otherGames) {
    pages.push_back(links.StorePage(id));
    pages.push_back(links.StorePage(id, true));
  }
  // The banner keeps the first creative for one group of languages and rotates the others, so
  // three are the least that leave it a choice.
  ASSERT_GE(links.creatives.size(), 3u);
  for (const auto& c : links.creatives) {
    pages.push_back(c.link);
    EXPECT_TRUE(std::filesystem::exists(engine::Assets::Path(c.art))) << c.art;
  }
  for (const std::string& page : pages) {
    SCOPED_TRACE(page);
    EXPECT_TRUE(Safe(page));
    // Until a release names its own, every address is a placeholder of example.org, and
    // every app id one under org.example.
    EXPECT_TRUE(page.find("example.org/") != std::string::npos ||
                page.find("id=org.example.") != std::string::npos);
  }
}

TEST(LinkSettings, AFaultyFileIsRefusedByTheFieldAtFault) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tr-links-test";
  std::filesystem::create_directories(dir);
  engine::Assets::SetRoot(dir.string());
  // A complete file that must load. Each case below changes one piece of it, so a refusal can come
  // only from that piece.
  const std::string good = R"({"appId":"a","store":"market://details?id=","altStore":"https://x/",
    "otherGames":["a","b","c","d","e"],"featured":"a","featuredAlt":"b","community":"https://c/",
    "creatives":[{"art":"a.svg","link":"https://a/"},{"art":"b.svg","link":"https://b/"}],
    "bannerSeconds":8,"interstitialUnit":"0123456789abcdef","rewardedUnit":"0123456789abcdef",
    "bannerUnit":"0123456789abcdef"})";
  // The first case changes nothing and must succeed. The others show the rules: unit ids are
  // lower-case hex of full length, four other games are too few, one creative is too few, and the
  // community page is required. An empty field name means that success is expected.
  const struct {
    std::string from, to, field;
  } cases[] = {
      {"", "", ""},
      {R"("rewardedUnit":"0123456789abcdef")", R"("rewardedUnit":"0123456789ABCDEF")",
       "rewardedUnit"},
      {R"("bannerUnit":"0123456789abcdef")", R"("bannerUnit":"0123")", "bannerUnit"},
      {R"(,"e"])", "]", "otherGames"},
      {R"(,{"art":"b.svg","link":"https://b/"})", "", "creatives"},
      {R"("community":"https://c/",)", "", "community"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    std::string text = good;
    if (!c.from.empty()) {
      const size_t at = text.find(c.from);
      // A search text that no longer matches the good file stops the test here, so a case cannot
      // pass with the file unchanged.
      ASSERT_NE(at, std::string::npos);
      text.replace(at, c.from.size(), c.to);
    }
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the loader reads it.
    std::ofstream(dir / "links.json") << text;
    LinkSettings links;
    std::string error;
    const bool ok = LoadLinkSettings("links.json", links, error);
    EXPECT_EQ(ok, c.field.empty()) << error;
    if (!c.field.empty()) {
      // The message must name the field, so a refusal for some other reason does not pass.
      EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
