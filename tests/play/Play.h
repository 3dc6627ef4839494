#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace play {

/// A fresh data folder for one game's profile, removed afterwards.
class Profile {
 public:
  Profile() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A folder of its own for every run of the test, so that two checkouts testing at once
    // never share a profile.
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');  // a case of a table of cases
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("tumbleroad-play-" + name + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder: " + pattern);
    dir_ = pattern;
  }
  ~Profile() { std::filesystem::remove_all(dir_); }
  std::string Dir() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

/// A script of commands for the tool, each remembered by the index of its answer.
class Script {
 public:
  size_t Add(const std::string& command) {
    text_ += command + "\n";
    return count_++;
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  size_t count_ = 0;
};

/// Runs the test-driving tool on a script and returns one parsed answer per command.
inline std::vector<nlohmann::json> Run(const std::string& dataDir, const std::string& script,
                                       const std::string& options = "") {
  const std::string scriptPath = dataDir + "/script.txt";
  std::ofstream(scriptPath) << script;
  const std::string command = std::string(TR_PLAYTEST) + " --data-dir '" + dataDir + "' " +
                              options + " < '" + scriptPath + "' 2>'" + dataDir + "/log.txt'";
  std::vector<nlohmann::json> answers;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return answers;
  char line[1 << 16];
  while (std::fgets(line, sizeof line, out))
    answers.push_back(nlohmann::json::parse(line, nullptr, false));
  pclose(out);
  return answers;
}

/// Runs a program and returns its exit code, with its standard error in `err`.
inline int Exit(const std::string& command, std::string& err) {
  // Tests run side by side: each call gets a file of its own.
  static int calls = 0;
  const std::string errPath = std::filesystem::temp_directory_path() /
                              ("tumbleroad-play-stderr-" + std::to_string(::getpid()) + "-" +
                               std::to_string(++calls) + ".txt");
  const int status = std::system((command + " >/dev/null 2>'" + errPath + "'").c_str());
  std::ifstream in(errPath);
  std::stringstream buffer;
  buffer << in.rdbuf();
  err = buffer.str();
  std::filesystem::remove(errPath);
  return WEXITSTATUS(status);
}

}  // namespace play
