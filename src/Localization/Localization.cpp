/*
 * Picks the language number once, when the component is created, from the stored choice or else
 * from the device, and looks texts up by it. The number and `instance` are static, so InLanguage
 * needs no component at hand. The text tables' locale follows later: OnStart and ChangeLanguage
 * each start the routine that selects it.
 */
#include "Localization/Localization.h"

#include "Scripts/Profile/Keys.h"
#include "platform/services/Locale.h"
#include "platform/services/Prefs.h"

using engine::SystemLanguage;

const std::string& Localization::InLanguage(const engine::LocalizedText& text) {
  const int language = currentLanguage;
  // The range is tested before the subscript, so a number outside the table gets entry 0 too.
  if (language >= 0 && language < engine::Locales::kCount && !text[language].empty())
    return text[language];
  return text[0];
}

int Localization::FirstStartLanguage(SystemLanguage device) {
  switch (device) {
    case SystemLanguage::Russian:
    case SystemLanguage::Belarusian: return 4;
    case SystemLanguage::English: return 0;
    case SystemLanguage::French: return 1;
    case SystemLanguage::German: return 2;
    case SystemLanguage::Portuguese: return 3;
    case SystemLanguage::Spanish: return 5;
    case SystemLanguage::Chinese: return 7;
    case SystemLanguage::Indonesian: return 8;
    case SystemLanguage::Italian: return 9;
    case SystemLanguage::Japanese: return 11;
    case SystemLanguage::Korean: return 12;
    case SystemLanguage::Polish: return 13;
    case SystemLanguage::Turkish: return 15;
    default: return 0;  // Arabic, Hindi, Thai, the split Chinese values and the rest
  }
}

void Localization::OnCreate() {
  // A second component changes nothing here, and the comparison in OnDestroy keeps its end from
  // clearing the first one's `instance`.
  if (instance) return;
  instance = this;
  if (engine::prefs::HasKey(keys::kLanguage)) {
    // A stored language outside the table would index past every text: take the nearest.
    currentLanguage =
        keys::ClampIndex(engine::prefs::GetInt(keys::kLanguage), engine::Locales::kCount);
    return;
  }
  currentLanguage = FirstStartLanguage(engine::Device::Get().language());
  // Stored at once, so later starts take the branch above: a Polish device stores 13 and keeps it
  // even if its own language changes.
  engine::prefs::SetInt(keys::kLanguage, currentLanguage);
  engine::prefs::Save();
}

void Localization::OnStart() { StartRoutine(SetLanguage()); }

void Localization::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Localization::ChangeLanguage() { StartRoutine(SetLanguage()); }

engine::Routine Localization::SetLanguage() {
  co_await engine::Until([] { return engine::Locales::Initialized(); });
  // Read after the wait, so a change made meanwhile is the one selected.
  engine::Locales::Select(currentLanguage);
}
