// The test-driving tool: runs the real game with no display, as fast as the
// machine allows, and plays it by touch from commands on standard input, one
// JSON answer a line.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>

#include "Session.h"

int main(int argc, char** argv) {
  playtest::Config config;
  CLI::App cli("Plays Tumbleroad by commands on standard input.", "playtest");
  std::string size;
  cli.add_option("--data-dir", config.dataDir, "Folder of the profile")->required();
  cli.add_option("--seed", config.seed, "Seed of the game's chance");
  cli.add_option("--size", size, "Window size, WIDTHxHEIGHT");
  cli.add_option("--fps", config.fps, "Frames a second of game time");
  cli.add_option("--clock", config.clock, "Device clock at launch, Unix seconds");
  cli.add_option("--locale", config.locale, "System language of the device, such as de_DE");
  cli.add_option("--server", config.server, "Game server address");
  cli.add_option("--server-ca", config.serverCa, "PEM file of the authorities trusted for it");
  cli.add_option("--device-id", config.deviceId, "Advertising identifier of the device");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (!size.empty() && !app::ParseSize(size, config.width, config.height)) {
    std::fprintf(stderr, "playtest: --size wants WIDTHxHEIGHT\n");
    return 2;
  }
  config.programPath = argv[0];

  playtest::Session session(config);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::cout << session.Run(line).dump() << std::endl;
    if (session.Finished()) break;
  }
  session.Quit();
  return 0;
}
