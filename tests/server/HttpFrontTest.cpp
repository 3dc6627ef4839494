/*
 * Puts a Core behind a real HttpFront and talks to it with an HTTP client, to check what the front
 * adds: form decoding, content type and size limits. The front is built on a reference to the Core
 * and serves from a thread of its own, so SetUp waits until it is running and TearDown stops it,
 * joins the thread, and only then destroys the front and after it the Core.
 */
#include "server/HttpFront.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

/// The core behind plain HTTP on a free port of 127.0.0.1.
class HttpFrontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tr-front-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    core_ = std::make_unique<server::Core>((dir_ / "server.db").string());
    front_ = std::make_unique<server::HttpFront>(*core_);
    std::string error;
    // Binding happens before the thread starts, so an error is reported in the test itself and the
    // port is settled before a client asks for it.
    ASSERT_TRUE(front_->Bind({}, error)) << error;
    thread_ = std::thread([this] { front_->Serve(); });
    while (!front_->Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    // Stop makes Serve return; without it the join would wait forever.
    front_->Stop();
    thread_.join();
    front_.reset();
    core_.reset();
    fs::remove_all(dir_);
  }
  httplib::Client Client() { return httplib::Client("127.0.0.1", front_->Port()); }

  fs::path dir_;
  std::unique_ptr<server::Core> core_;
  std::unique_ptr<server::HttpFront> front_;
  std::thread thread_;
};

TEST_F(HttpFrontTest, ACloudSaveFarOverEightKilobytesGoesThroughAndComesBack) {
  const std::string colors =
      nlohmann::json{{"carBody", std::vector<bool>(4000, true)}}.dump();  // about 20 KB
  const std::string game = R"({"money":5,"gems":0,"achievments":0,"distancePoint":0})";
  auto c = Client();
  auto saved = c.Post("/vtm_save_game.php", httplib::Params{{"PlayerID", "1234 5678 9012"},
                                                            {"ADID", "phone"},
                                                            {"GameProgress", game},
                                                            {"Color", colors}});
  // The result is empty when no answer came at all, so it is checked before its status is read.
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->status, 200) << saved->body;
  auto loaded = c.Post("/vtm_load_game.php", httplib::Params{{"ADID", "phone"}});
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->status, 200);
  const auto parts = nlohmann::json::parse(loaded->body);
  // The keys of game are not in alphabetical order, so parsing and writing it anew would change
  // the text. Equality shows that it comes back as it was sent.
  EXPECT_EQ(parts[0], game);
  EXPECT_EQ(parts[1], colors);
}

TEST_F(HttpFrontTest, WhatIsNoFormOrTooLargeIsRefused) {
  auto c = Client();
  auto json = c.Post("/vtm_create_id.php", R"({"PlayerID":"1234 5678 9012"})", "application/json");
  ASSERT_TRUE(json);
  EXPECT_EQ(json->status, 415);
  const std::string huge(server::Core::kMaxBodyBytes + 1, 'a');
  // With "PlayerID=" in front, the body is ten bytes over kMaxBodyBytes.
  auto big = c.Post("/vtm_create_id.php", "PlayerID=" + huge, "application/x-www-form-urlencoded");
  ASSERT_TRUE(big);
  // Refused whole: a 413 of ours, or the 400 the library gives when reading stops early.
  EXPECT_GE(big->status, 400);
  EXPECT_LT(big->status, 500);
  // Either id would be accepted alone; it is the repeated field that spoils the form.
  auto doubled = c.Post("/vtm_create_id.php", "PlayerID=1234+5678+9012&PlayerID=2222+3333+4444",
                        "application/x-www-form-urlencoded");
  ASSERT_TRUE(doubled);
  EXPECT_EQ(doubled->status, 400);
  // None of them made an id: it is still free.
  auto fresh = c.Post("/vtm_create_id.php", httplib::Params{{"PlayerID", "1234 5678 9012"}});
  ASSERT_TRUE(fresh);
  // The id was named in the JSON body and in the doubled form, so kAccepted here shows that
  // neither request stored it.
  EXPECT_EQ(fresh->body, server::Core::kAccepted);
  auto time = c.Get("/time");
  ASSERT_TRUE(time);
  EXPECT_TRUE(nlohmann::json::parse(time->body).contains("unixtime"));
}

}  // namespace
