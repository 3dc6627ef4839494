/*
 * Holds the credits list against what the program really uses: the packages named in the CMake
 * files and the font families the text can be set in. FoundByTheBuild collects the packages by
 * pattern from the text of the build files, Credits loads the shipped list, and the first test
 * compares the two in both directions. The last test points the asset root at a temporary
 * directory to try malformed lists; Credits sets the root again whenever it is called.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "Scenes/CreditsPanel.h"
#include "platform/services/Assets.h"
#include "platform/services/Locale.h"
#include "platform/ui/Text.h"

namespace {

// A file that cannot be opened gives an empty string and no error, so callers must check that they
// found something.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// The packages that the build files find: `find_package(Name ...)` and the modules listed in
// `pkg_check_modules(PREFIX REQUIRED IMPORTED_TARGET module ...)`.
std::set<std::string> FoundByTheBuild() {
  std::set<std::string> found;
  const std::filesystem::path root = TR_SOURCE_DIR;
  for (const auto& file : {root / "CMakeLists.txt", root / "src" / "CMakeLists.txt"}) {
    const std::string text = Read(file);
    // Captures the first word only, so versions, REQUIRED and components after the name are left
    // out.
    const std::regex findPackage(R"(find_package\(\s*([A-Za-z0-9_+-]+))");
    for (std::sregex_iterator it(text.begin(), text.end(), findPackage), end; it != end; ++it)
      found.insert((*it)[1]);
    // The outer group takes everything after the prefix as one run, such as " REQUIRED
    // IMPORTED_TARGET openal". A repeated group of its own would keep only the last word, so the
    // run is split into words below.
    const std::regex pkgModules(R"(pkg_check_modules\(\s*\w+((?:\s+[^\s)]+)+)\s*\))");
    for (std::sregex_iterator it(text.begin(), text.end(), pkgModules), end; it != end; ++it) {
      std::istringstream words((*it)[1]);
      for (std::string w; words >> w;)
        if (w != "REQUIRED" && w != "IMPORTED_TARGET" && w != "QUIET") found.insert(w);
    }
  }
  return found;
}

std::vector<scenes::CreditSection> Credits() {
  engine::Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
  std::vector<scenes::CreditSection> sections;
  std::string error;
  EXPECT_TRUE(scenes::LoadCredits("credits.json", sections, error)) << error;
  return sections;
}

// The tools of the build and the tests never reach a player, so they are not credited.
const std::set<std::string> kBuildOnly = {"PkgConfig", "GTest", "benchmark", "Threads"};

TEST(Credits, EveryLibraryTheBuildFindsIsCreditedAndNoCreditNamesAPackageGone) {
  const std::set<std::string> found = FoundByTheBuild();
  // Three names that must be there prove that both patterns and the file paths still work; with an
  // empty set the last loop below would pass without checking anything.
  ASSERT_TRUE(found.count("SDL2") && found.count("openal") && found.count("cpp-httplib"))
      << "the build files were not read";
  std::set<std::string> credited;
  for (const auto& section : Credits())
    for (const auto& credit : section.entries)
      for (const std::string& name : credit.build) {
        // Collected for the opposite check below, which asks that each package found is credited
        // unless it is in kBuildOnly.
        credited.insert(name);
        EXPECT_TRUE(found.count(name)) << credit.name << " names " << name;
      }
  for (const std::string& name : found)
    if (!kBuildOnly.count(name)) {
      EXPECT_TRUE(credited.count(name)) << name << " is not credited";
    }
}

TEST(Credits, EveryFaceTheTextCanBeSetInIsCreditedAndEveryHeadingIsTranslated) {
  const auto sections = Credits();
  ASSERT_EQ(sections.size(), 3u);
  std::string error;
  ASSERT_TRUE(engine::Locales::Load(std::string(TR_SOURCE_DIR) + "/assets/text", error)) << error;
  std::vector<std::string> fonts;
  for (const auto& section : sections) {
    EXPECT_TRUE(engine::Locales::Has(section.title)) << section.title;
    for (const auto& credit : section.entries) {
      EXPECT_FALSE(credit.name.empty());
      EXPECT_FALSE(credit.licence.empty()) << credit.name;
      // A licence is either plain text such as "MIT" or the key of a translated text; only a key
      // has to be known to Locales.
      if (credit.licence.starts_with("credits.")) {
        EXPECT_TRUE(engine::Locales::Has(credit.licence)) << credit.licence;
      }
      if (section.title == "credits.fonts") fonts.push_back(credit.name);
    }
  }
  // A regional cut such as "Noto Sans CJK JP" is credited with its family, "Noto Sans CJK".
  auto credited = [&](const std::string& family) {
    // The looser match is for CJK families alone, so a credit for "Noto Sans" does not cover "Noto
    // Sans Arabic". The added blank makes the family name end at a whole word.
    for (const std::string& f : fonts)
      if (family == f || (f.ends_with("CJK") && family.starts_with(f + " "))) return true;
    return false;
  };
  for (int language = 0; language < engine::Locales::kCount; ++language) {
    std::string families, pango;
    engine::ui::FontFor(language, families, pango);
    std::istringstream list(families);
    // The families come as one string separated by commas: "A, B" splits into "A" and " B", and
    // the blank in front is cut off before the comparison.
    for (std::string family; std::getline(list, family, ',');) {
      family.erase(0, family.find_first_not_of(' '));
      EXPECT_TRUE(credited(family)) << family << " (" << engine::Locales::Tags()[language] << ")";
    }
  }
}

TEST(Credits, AMalformedListNamesItsFileAndField) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tumbleroad-credits-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Assets::SetRoot(dir.string());
  struct Case {
    const char* file;
    const char* where;
  };
  const Case cases[] = {
      {R"({"sections": [{"title": "credits.fonts", "entries": [{"licence": "MIT"}]}]})",
       "sections[0].entries[0].name"},
      {R"({"sections": [{"title": "credits.fonts", "entries": [{"name": "A", "licence": "MIT",
          "build": [3]}]}]})",
       "sections[0].entries[0].build[0]"},
      {R"({"sections": [{"entries": []}]})", "sections[0].title"},
      {R"({"list": []})", "sections"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // The temporary stream closes at the end of this statement, so the text is on file before
    // LoadCredits reads it; opening it again empties the file of the case before.
    std::ofstream(dir / "credits.json") << c.file;
    std::vector<scenes::CreditSection> sections;
    std::string error;
    EXPECT_FALSE(scenes::LoadCredits("credits.json", sections, error));
    EXPECT_NE(error.find("credits.json"), std::string::npos) << error;
    // The path counts from 0 and goes down to the faulty value: the 3 in the "build" list is
    // sections[0].entries[0].build[0].
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
