#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// The game's addresses outside itself and its ad-network settings, kept in one data file so
/// that a release changes them without touching the code.
struct LinkSettings {
  static constexpr int kOtherGames = 5;

  std::string appId;        ///< the game's own id in the app stores
  std::string storePrefix;  ///< the main store's page of an app id: prefix + id
  std::string altStorePrefix;
  std::array<std::string, kOtherGames> otherGames;  ///< app ids of the maker's other games
  std::string featured;     ///< the featured game's app id in the main store
  std::string featuredAlt;  ///< its own id in the alternative store
  std::string community;    ///< the game's page on a social network

  struct Creative {
    std::string art;  ///< the banner's picture
    std::string link;
  };
  std::vector<Creative> creatives;
  float bannerTimer = 8.0f;  ///< seconds each creative stays

  std::string interstitialUnit, rewardedUnit, bannerUnit;

  /// The main store's page of an app, or the alternative store's.
  std::string StorePage(const std::string& id, bool alternative = false) const;
};

/// Reads the link settings; false with `error` naming the field when the file does not read.
/// An ad-unit id must be 16 lowercase hexadecimal digits.
bool LoadLinkSettings(std::string_view file, LinkSettings& out, std::string& error);
