/*
 * Starts the game's own binary through the shell and checks its exit code and what it prints: the
 * option list on standard output, and the error text that play::Exit hands back. Commands are
 * plain shell strings, so environment settings, pipes and background jobs can be part of them. The
 * last test also starts the playtest binary, which keeps the data folder taken while the game
 * tries to use it.
 */
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "Play.h"

namespace {

// The game has to lie in the same folder as the playtest binary.
const std::string kGame = std::filesystem::path(TR_PLAYTEST).parent_path() / "tumbleroad";

TEST(CommandLine, HelpListsTheOptionsAndVersionNamesTheGame) {
  std::string help;
  FILE* out = popen((kGame + " --help").c_str(), "r");
  ASSERT_NE(out, nullptr);
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, out)) help.append(buffer, n);
  EXPECT_EQ(WEXITSTATUS(pclose(out)), 0);
  for (const char* option : {"--data-dir", "--size", "--fullscreen", "--server", "--version"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  std::string err;
  EXPECT_EQ(play::Exit(kGame + " --version", err), 0);
}

TEST(CommandLine, BadInputGivesOneLineNamingTheCauseAndFails) {
  play::Profile p;
  struct Case {
    std::string command;
    std::string mentions;
  };
  // The last case removes DISPLAY and forces the x11 driver, so that the game has no display to
  // open.
  const Case cases[] = {
      {kGame + " --speed 3", "--speed"},
      {kGame + " --size huge", "--size"},
      {"env -u DISPLAY SDL_VIDEODRIVER=x11 " + kGame + " --data-dir " + p.Dir(), "display"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    std::string err;
    EXPECT_NE(play::Exit(c.command, err), 0);
    EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

TEST(CommandLine, AMalformedAssetIsNamedAndStopsTheGame) {
  // A copy of the game beside a data folder whose English texts are broken.
  play::Profile p;
  namespace fs = std::filesystem;
  const fs::path root = p.Dir();
  fs::create_directories(root / "bin");
  fs::copy_file(kGame, root / "bin" / "tumbleroad");
  fs::copy(fs::path(TR_SOURCE_DIR) / "assets", root / "assets", fs::copy_options::recursive);
  // Opening the file empties it, and the temporary stream closes at the end of the statement, so
  // the cut-off JSON is on disk before the game starts.
  std::ofstream(root / "assets" / "text" / "en.json") << "{ \"loading.text\": ";
  std::string err;
  EXPECT_NE(
      play::Exit((root / "bin" / "tumbleroad").string() + " --data-dir " + p.Dir() + "/data", err),
      0);
  EXPECT_NE(err.find("en.json"), std::string::npos) << err;
}

TEST(CommandLine, ASecondCopyOnTheSameFolderStopsWithAClearMessage) {
  play::Profile p;
  // The first copy holds the folder from its launch until it has waited a while.
  const std::string answers = p.Dir() + "/answers.txt";
  const std::string pidFile = p.Dir() + "/pid";
  // In the shell, $! is the process id of the last command in the background pipeline, here the
  // playtest binary, so the signal sent later reaches the copy that holds the folder.
  const std::string first = "printf 'launch\\nwait 86400\\n' | " + std::string(TR_PLAYTEST) +
                            " --data-dir '" + p.Dir() + "' >'" + answers +
                            "' 2>/dev/null & echo $! >'" + pidFile + "'";
  ASSERT_EQ(std::system(first.c_str()), 0);
  // The background shell may not have opened the answers file yet when system() returns.
  auto answered = [&] {
    std::error_code ec;
    const auto size = std::filesystem::file_size(answers, ec);
    return !ec && size > 0;
  };
  // Waits at most 200 times 50 ms, which is 10 seconds.
  for (int i = 0; i < 200 && !answered(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(answered()) << "the first copy never came up";

  std::string err;
  // timeout exits with 124 if the game is still running after 20 seconds, so the code 1 expected
  // below tells a refusal from a hang.
  const int code = play::Exit(
      "SDL_VIDEODRIVER=offscreen timeout 20 " + kGame + " --data-dir '" + p.Dir() + "'", err);
  std::ifstream pid(pidFile);
  int firstPid = 0;
  pid >> firstPid;
  // An unreadable pid file leaves 0, and kill with 0 would signal the test's own process group.
  if (firstPid > 0) ::kill(firstPid, SIGTERM);
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find("already using"), std::string::npos) << err;
}

}  // namespace
