#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/services/Device.h"
#include "platform/services/Locale.h"

/// Decides the language of the interface: on the first start from the device's language, on
/// every later start from the stored choice; keeps the text tables' locale equal to it.
class Localization : public engine::Component {
 public:
  static inline Localization* instance = nullptr;
  static inline int currentLanguage = 0;  ///< language number 0-15 in use

  /// The language number for a device language on a first start. Arabic, Hindi and Thai get
  /// English: players choose those in the settings.
  static int FirstStartLanguage(engine::SystemLanguage device);

  /// The entry of a text in the language in use, or the English one where that is empty.
  static const std::string& InLanguage(const engine::LocalizedText& text);

  /// Switches the locale again after `currentLanguage` was changed.
  void ChangeLanguage();
  engine::Routine SetLanguage();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
};
