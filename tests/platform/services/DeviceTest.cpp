#include "platform/services/Device.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

namespace {

TEST(DeviceIdentifier, IsStableAndTellsNothingOfTheMachinesOwnId) {
  engine::Device::UseReal();
  const std::string id = engine::Device::Get().identifier();
  std::string machine;
  std::ifstream("/etc/machine-id") >> machine;
  if (machine.empty()) {
    // A machine without an id of its own has none to offer: the game then has no device copy.
    EXPECT_EQ(id, "");
    return;
  }
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-"
                                              "[0-9a-f]{12}")))
      << id;
  EXPECT_NE(id, "00000000-0000-0000-0000-000000000000");
  std::string bare = id;
  std::erase(bare, '-');
  EXPECT_EQ(machine.find(bare.substr(0, 8)), std::string::npos);
  EXPECT_EQ(bare.find(machine.substr(0, 8)), std::string::npos);
  engine::Device::UseReal();  // a new profile on the same device
  EXPECT_EQ(engine::Device::Get().identifier(), id);
}

}  // namespace

namespace {

// Only a web page over https or a store page is handed to the system; anything that could run
// a program or read a file is refused before it gets there.
TEST(DeviceLinks, OnlyHttpsAndStoreAddressesAreOpened) {
  engine::Device::UseReal();
  const auto& open = engine::Device::Get().openLink;
  for (const char* url : {"http://example.org/", "file:///etc/passwd", "javascript:alert(1)",
                          "ftp://example.org/", "https://example.org/a b", "market://x\"y",
                          "https://example.org/`reboot`", "intent://scan#Intent;end", ""}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(open(url));
  }
}

}  // namespace
