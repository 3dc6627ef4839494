#pragma once

#include <string>
#include <vector>

#include "platform/services/Locale.h"

/// One story mission as the story menu and the mission runner read it: its car, whether it is
/// a lesson on the tuning screen, its goal line, its dialogue and the pictures that go with it.
/// The story's list of these is read from its data file in story order.
struct Mission {
  int id = 0;
  int quantity = 0;  ///< dialogue lines
  int carID = 0;     ///< the car driven
  int mapID = 0;
  bool menuMis = false;  ///< a lesson on the tuning screen, not a run
  engine::LocalizedText nameMission, descriptionShort, infoText;
  std::string carName;  ///< template path of the car driven
  engine::LocalizedText carNameInfo, mapNameInfo;
  std::vector<engine::LocalizedText> dialog;  ///< the lines in order
  std::vector<std::string> character;         ///< one portrait drawing per line
  std::string SImg;                           ///< the dialogue's backdrop drawing
};
