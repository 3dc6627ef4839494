#pragma once

#include <string>
#include <vector>

#include "Scenes/Screens.h"

class Settings;

namespace scenes {

/// One thing the game is built on and the licence it comes under.
struct Credit {
  std::string name;     ///< its own name, the same in every language
  std::string licence;  ///< the licence's name, or a text key when it starts with "credits."
  std::vector<std::string> build;  ///< the packages the build finds for it; none when it comes
                                   ///< in through another library
};

/// A group of credits under a heading (a text key).
struct CreditSection {
  std::string title;
  std::vector<Credit> entries;
};

/// Reads the credits list of the data folder ("credits.json"); false with the file and the
/// field in `error` when it is malformed.
bool LoadCredits(const std::string& relative, std::vector<CreditSection>& sections,
                 std::string& error);

/// The settings' credits: a scrolling list of the libraries, fonts and sound font with their
/// licences, opened from the settings window and closed by its back button. `window` is the
/// settings window; the panel and its back button are wired to `settings`.
void CreditsPanel(Object& window, Settings& settings);

}  // namespace scenes
