/*
 * Keeps the sound and music switches in step across the static flag, the label's text, its tint
 * and the store. The flags mean off, while the store keeps 1 for on and 0 for off, so the value is
 * inverted on the way in and out. The language panel and the credits each take the place of the
 * main buttons while open.
 */
#include "Scripts/Profile/Settings.h"

#include <algorithm>

#include "Localization/Localization.h"
#include "Scripts/Profile/Keys.h"
#include "platform/scene/Object.h"
#include "platform/services/Prefs.h"

namespace prefs = engine::prefs;

namespace {

constexpr int kClickClip = 0;

// The switch's label in the language of the moment.
const std::string& InLanguage(const engine::LocalizedText& text) {
  return text[static_cast<size_t>(
      keys::ClampIndex(Localization::currentLanguage, engine::Locales::kCount))];
}

void SetLabel(const engine::Handle<engine::ui::Text>& label, const engine::LocalizedText& text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(InLanguage(text));
}

// White while on, red while off.
void Tint(const engine::Handle<engine::ui::Text>& label, bool off) {
  const float c = off ? 0.0f : 1.0f;
  if (engine::ui::Text* t = label.Get()) t->SetColor({1.0f, c, c, 1.0f});
}

// One filled language is enough to keep the text as it was set; single gaps are not filled from
// the table.
void FillFromTable(engine::LocalizedText& text, std::string_view key) {
  if (std::all_of(text.begin(), text.end(), [](const std::string& s) { return s.empty(); }))
    text = engine::Locales::Array(key);
}

}  // namespace

void Settings::OnStart() {
  FillFromTable(soundOn, kSoundOnText);
  FillFromTable(soundOff, kSoundOffText);
  FillFromTable(musicOn, kMusicOnText);
  FillFromTable(musicOff, kMusicOffText);

  // A missing key means on, and leaves the labels as the panel was built.
  noSound = false;
  if (prefs::HasKey(keys::kSound)) {
    noSound = prefs::GetInt(keys::kSound) == 0;
    SetLabel(setSound, noSound ? soundOff : soundOn);
  }
  Tint(setSound, noSound);

  // The flag is static and may still hold an earlier panel's value, so it is reset before the
  // store is asked.
  noMusic = false;
  if (prefs::HasKey(keys::kMusic)) {
    noMusic = prefs::GetInt(keys::kMusic) == 0;
    EnableMusic();
    SetLabel(setMusic, noMusic ? musicOff : musicOn);
  }
  Tint(setMusic, noMusic);
}

void Settings::SetSound() {
  noSound = !noSound;
  SetLabel(setSound, noSound ? soundOff : soundOn);
  Tint(setSound, noSound);
  prefs::SetInt(keys::kSound, noSound ? 0 : 1);
  prefs::Save();
}

void Settings::SetMusic() {
  if (noMusic) {
    noMusic = false;
    SetLabel(setMusic, musicOn);
  } else {
    PlayClick();  // the last thing the music source plays before it goes quiet
    noMusic = true;
    SetLabel(setMusic, musicOff);
  }
  Tint(setMusic, noMusic);
  EnableMusic();
  prefs::SetInt(keys::kMusic, noMusic ? 0 : 1);
  prefs::Save();
}

void Settings::OpenLanguage(bool open) {
  Click();
  Show(setButtons, !open);
  Show(languagePanel, open);
  Show(closeLanguage, open);
}

void Settings::OpenCredits(bool open) {
  Click();
  Show(setButtons, !open);
  Show(creditPanel, open);
  Show(closeCredit, open);
}

// The static number is set first because Localization's ChangeLanguage gets no argument. The panel
// is closed with Show and not with OpenLanguage(false), which would play a second click.
void Settings::ChangeLanguage(int i) {
  Click();
  Localization::currentLanguage = i;
  if (Localization::instance) Localization::instance->ChangeLanguage();
  prefs::SetInt(keys::kLanguage, i);
  prefs::Save();
  Show(setButtons, true);
  Show(closeLanguage, false);
  Show(languagePanel, false);
}

// SetMusic calls PlayClick directly to get past this test.
void Settings::Click() {
  if (!noSound) PlayClick();
}

void Settings::PlayClick() {
  // A click needs at least two music sources and one clip; with fewer it is silently skipped.
  if (music.size() <= kClickVoice || audioClip.size() <= kClickClip) return;
  if (engine::AudioSource* voice = music[kClickVoice].Get())
    voice->PlayOneShot(audioClip[kClickClip]);
}

// Acts on noMusic as it stands, so callers must change the flag first. The click voice is one of
// these sources and is disabled along with the music.
void Settings::EnableMusic() {
  for (const auto& source : music)
    if (engine::AudioSource* s = source.Get()) s->SetEnabled(!noMusic);
}

void Settings::Show(const ObjectRef& o, bool on) {
  if (engine::Object* obj = o.Get()) obj->SetActive(on);
}
