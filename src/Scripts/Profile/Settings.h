#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/services/Locale.h"
#include "platform/ui/Text.h"

/// The settings panel: the sound and music switches, the language panel and the credits.
/// `noSound` silences every click and the engines; `noMusic` silences the music by disabling
/// its sources. Both are settled from the store when the panel first runs, so the panel's
/// object should be live from the start of the menu.
class Settings : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;

  // The switch labels' texts in the text tables.
  static constexpr std::string_view kSoundOnText = "settings.sound_on";
  static constexpr std::string_view kSoundOffText = "settings.sound_off";
  static constexpr std::string_view kMusicOnText = "settings.music_on";
  static constexpr std::string_view kMusicOffText = "settings.music_off";

  static constexpr int kClickVoice = 1;  ///< the music source that also plays the panel's clicks

  static inline bool noSound = false;  ///< sound effects are off
  static inline bool noMusic = false;  ///< music is off

  /// The music sources, enabled exactly while music is on; element 1 plays the clicks too.
  std::vector<engine::Handle<engine::AudioSource>> music;
  std::vector<std::shared_ptr<engine::AudioClip>> audioClip;  ///< 0 click

  engine::Handle<engine::ui::Text> setSound, setMusic;  ///< the two switches' labels
  /// The labels' texts by language; any left empty are taken from the text tables on start.
  engine::LocalizedText soundOn, soundOff, musicOn, musicOff;

  ObjectRef setButtons;  ///< the panel's main buttons
  ObjectRef languagePanel, closeLanguage;
  ObjectRef creditPanel, closeCredit;

  /// The sound switch: flips the effects, with no click of its own.
  void SetSound();
  /// The music switch: clicks when it turns music off, even with the effects off.
  void SetMusic();
  void OpenLanguage(bool open);
  void OpenCredits(bool open);
  /// A language button: `i` is the language number.
  void ChangeLanguage(int i);

  void OnStart() override;

 private:
  void Click();
  void PlayClick();
  void ShowSound(bool stored);
  void ShowMusic(bool stored);
  void EnableMusic();
  void Show(const ObjectRef& o, bool on);
};
