#pragma once

#include "Scenes/Screens.h"

class Menu;
class ApplovinManager;
class HouseAd;
class CarComponent;
class Fuel;
namespace engine::ui {
class ScrollView;
}

/// The menu's screens, built onto the menu component's fields.
namespace scenes {

/// The menu canvas: the top buttons, the car and stage cards, the tab row and the start button.
Object& MenuCanvas(engine::Scene& scene, Menu& menu);
/// The menu's windows and the shade that blocks the menu below them, over the wallet.
void MenuWindows(Object& canvas, Menu& menu);
/// The splash over the whole menu; built last, so it covers the wallet too.
void MenuSplash(Object& canvas, Menu& menu);
/// The loading screen shown while a run's map and car are made.
Object& RunLoadingCanvas(engine::Scene& scene, Menu& menu);
/// A car's picture as its card shows it, dressed by the garage, fitted into `size` with its
/// tyres' feet at the box's foot; false when the car is not drawn yet.
bool CarPicture(Object& parent, CarComponent& parts, int car, glm::vec2 size);
/// A carousel's window: the selection's name over a scroll view as wide as the screen.
Object& CarouselWindow(Object& canvas, const std::string& name, const std::string& titleKey,
                       ui::Text*& title, engine::ui::ScrollView*& scroll);
/// A dark pill with an icon and a bold value, as on the cards' record blocks.
ui::Text& InfoPill(Object& parent, const std::string& name, const std::string& icon, float x,
                   float width = 168.0f);
/// The trial carousel and the trial energy in the top row.
void TrialScreens(Object& canvas, Menu& menu, Fuel& energy);
/// The no-energy window, over the shade of the menu's windows.
void TrialWindows(Object& canvas, Menu& menu, Fuel& energy);
/// The house ads' full-screen card and banner, above everything, and the input lock.
Object& AdsCanvas(engine::Scene& scene, HouseAd& ads, ApplovinManager& manager);

}  // namespace scenes
