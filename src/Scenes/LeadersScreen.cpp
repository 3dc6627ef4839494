// The leaderboards: the window with the rating table and a trial's time table, each a
// scrolling list of rows (place, a cup for the top three, flag, name, car, points or time),
// the player's own row under them, and the profile window where a name and a flag are chosen.

#include "Scenes/LeadersScreen.h"

#include <fmt/format.h>
#include <string>
#include <vector>

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Profile/GameData.h"
#include "Scripts/Progress/LeaderBoard.h"
#include "platform/animation/Animation.h"
#include "platform/services/Locale.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"

namespace scenes {
namespace {
using kit::Tone;

// Canvas units. kWindow is the whole frame, kList the visible part of a table and also the size of
// its waiting panel, kRow one card inside the list.
constexpr glm::vec2 kWindow{940, 548};
constexpr glm::vec2 kList{870, 318};
constexpr glm::vec2 kRow{850, 62};
constexpr float kRowGap = 8.0f;
constexpr int kRows = 20;
constexpr int kFlags = 12;
constexpr glm::vec2 kFlag{54, 36};

// A name of 1-20 letters, none of them a control character: spaces alone make no name.
bool NameFits(const std::string& name) {
  // Only the lower end of the length rule is tested here; the limit of 20 comes from maxLength on
  // the field in ProfileForm.
  if (name.empty()) return false;
  bool visible = false;
  // The bytes are read as unsigned: with a signed char, the bytes of non-Latin UTF-8 letters would
  // be negative, fall below 0x20 and be refused as control characters.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) return false;
    if (c != ' ') visible = true;
  }
  return visible;
}

void Hide(ui::Image& image) { image.SetEnabled(false); }

// Builds card i and hands its parts to a RatingSlot, through which the board reaches them later.
// The tops stand 70 units apart: row 0 at -8, row 1 at -78, row 19 at -1338. Without withCar,
// slot.carIcon is never assigned, so code that uses it must allow for that.
RatingSlot& Row(Object& content, LeaderBoard& board, int i, bool withCar) {
  Object& row = kit::Box(content, fmt::format("Row{}", i), kit::kTop,
                         {0, -(kRowGap + i * (kRow.y + kRowGap))}, kRow);
  auto& slot = row.Add<RatingSlot>();
  slot.lb = &board;
  kit::Picture(row, "Card", "art/ui/card.svg", kit::kCenter, {0, 0}, kRow, 24);
  ui::Image& cup = kit::Picture(row, "Cup", "art/ui/icons/cup.svg", kit::kLeft, {10, 0}, {48, 48});
  Hide(cup);
  slot.cup = &cup;
  ui::Text& num = kit::Label(row, "Place", "", kit::kLeft, {58, 0}, {60, 44}, 28);
  num.language = 0;
  slot.num = &num;
  ui::Image& flag = kit::Picture(row, "Flag", "", kit::kLeft, {126, 0}, kFlag);
  Hide(flag);
  slot.flag = &flag;
  ui::Text& name = kit::Label(row, "Name", "", kit::kLeft, {196, 0}, {380, 44}, 26);
  name.align = ui::Align::Left;
  slot.nickName = &name;
  if (withCar) {
    ui::Image& car = kit::Picture(row, "Car", "", kit::kRight, {-230, 0}, {96, 52});
    Hide(car);
    slot.carIcon = &car;
  }
  ui::Image& star =
      kit::Picture(row, "Star", "art/ui/icons/star.svg", kit::kRight, {-172, 0}, {38, 38});
  Hide(star);
  slot.star = &star;
  ui::Text& value = kit::Label(row, "Value", "", kit::kRight, {-14, 0}, {150, 44}, 28);
  // Left-aligned, so that the first digit stays beside the star however long the number is.
  value.align = ui::Align::Left;
  value.language = 0;  // digits and colons read the same in every language
  slot.rating = &value;
  return slot;
}

// One table: a scrolling list of rows, and beside it the panel shown while the server answers.
Object& Table(Object& parent, const std::string& name, LeaderBoard& board, bool withCar,
              std::vector<engine::Handle<RatingSlot>>& slots) {
  Object& viewObj = kit::Box(parent, name, kit::kTop, {0, 0}, kList);
  viewObj.Add<ui::Image>().SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  auto& view = viewObj.Add<ui::ScrollView>();
  view.horizontal = false;
  Object& content = viewObj.AddChild("Content");
  auto& rect = content.Add<ui::Rect>();
  // Anchor and pivot both sit at the top centre, so the content hangs down from the top of the
  // view and the negative row offsets count from there.
  rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  // 8 + 20 * (62 + 8) = 1408 units, against 318 visible. The last card ends at 1400, which leaves
  // one gap below it.
  rect.sizeDelta = {kList.x, kRowGap + kRows * (kRow.y + kRowGap)};
  view.content = rect;
  // Appended in order, so with an empty vector passed in, slots[i] is the i-th row from the top.
  for (int i = 0; i < kRows; ++i) slots.emplace_back(Row(content, board, i, withCar));
  viewObj.SetActive(false);
  return viewObj;
}

// The same place and size as a Table, so that one can stand in for the other without a shift.
Object& Waiting(Object& parent, const std::string& name) {
  Object& panel = kit::Box(parent, name, kit::kTop, {0, 0}, kList);
  kit::Label(panel, "Text", "leaders.loading", kit::kCenter, {0, 0}, {700, 60}, 34);
  panel.SetActive(false);
  return panel;
}

// Two boxes share one strip: the invitation to make a profile, which starts on, and the player's
// row, which starts off. The board holds both and should show one at a time, as they cover each
// other.
void OwnRow(Object& list, Menu& menu, LeaderBoard& board) {
  Object& strip = kit::Box(list, "Own", kit::kBottom, {0, 38}, {870, 78});  // clear of the frame

  Object& create = kit::Box(strip, "createInfo", kit::kCenter, {0, 0}, {870, 78});
  ui::Text& ask =
      kit::Label(create, "Text", "leaders.no_profile", kit::kLeft, {10, 0}, {520, 70}, 24);
  ask.align = ui::Align::Left;
  ask.wrap = true;
  kit::CentreIconAndLabel(kit::Button(
      create, "Create", Tone::Green, "Menu.CreateProfile(true)",
      [&menu] { menu.CreateProfile(true); }, kit::kRight, {0, 0}, {320, 70}, "leaders.make_profile",
      "art/ui/icons/leaders.svg"));
  board.createInfo = &create;

  Object& own = kit::Box(strip, "playerRatingInfo", kit::kCenter, {0, 0}, {870, 78});
  kit::Picture(own, "Card", "art/ui/button_amber.svg", kit::kCenter, {0, 0}, {870, 70}, 24);
  ui::Text& place = kit::Label(own, "Place", "", kit::kLeft, {20, 0}, {90, 50}, 30);
  place.language = 0;
  board.placePlayer = &place;
  // Read while building, so neutralFlag must be set before OwnRow is called.
  ui::Image& flag = kit::Picture(own, "Flag", board.neutralFlag, kit::kLeft, {126, 0}, kFlag);
  board.playerFlag = &flag;
  ui::Text& name = kit::Label(own, "Name", "", kit::kLeft, {196, 0}, {400, 50}, 28);
  name.align = ui::Align::Left;
  board.namePlayer = &name;
  kit::Picture(own, "Star", "art/ui/icons/star.svg", kit::kRight, {-172, 0}, {40, 40});
  ui::Text& points = kit::Label(own, "Value", "", kit::kRight, {-14, 0}, {150, 50}, 30);
  points.align = ui::Align::Left;
  points.language = 0;
  board.ratingPlayer = &points;
  own.SetActive(false);
  board.playerRatingInfo = &own;
}

// Fills the board's createName and curFlag, and leaves the finished form, switched off, with the
// menu.
void ProfileForm(Object& win, Menu& menu, LeaderBoard& board) {
  Object& form = kit::Box(win, "profileWin", kit::kBottom, {0, 30}, {870, 430});
  kit::Label(form, "Ask", "leaders.name", kit::kTop, {0, -4}, {800, 48}, 30);

  Object& field = kit::Box(form, "Name", kit::kTop, {0, -62}, {560, 70});
  // The field's face takes the tap that focuses it.
  kit::Picture(field, "Back", "art/ui/pill.svg", kit::kCenter, {0, 0}, {560, 70}, 30)
      .raycastTarget = true;
  auto& input = field.Add<ui::TextInput>();
  // Without a label on the input, only this styling is skipped; the field is still set up.
  if (ui::Text* typed = input.label.Get()) {
    typed->fontSize = 32;
    typed->align = ui::Align::Center;
  }
  input.maxLength = 20;
  input.action = "LeaderBoard.createName";
  input.placeholder = "...";
  board.createName = &input;

  kit::Label(form, "Pick", "leaders.flag", kit::kTop, {-60, -150}, {600, 44}, 28);
  ui::Image& chosen = kit::Picture(form, "curFlag", board.FlagSprite(board.flagID), kit::kTop,
                                   {300, -150}, {66, 44});
  board.curFlag = &chosen;

  // Two rows of six flags; a tap chooses one.
  Object& flags = kit::Box(form, "Flags", kit::kTop, {0, -206}, {6 * 96, 2 * 64});
  for (int id = 0; id < kFlags; ++id) {
    // Columns are 96 apart and centred on the box: column 0 gives 48 - 288 = -240, column 5 gives
    // 240. Flag 7 is column 1 of the second row, at x -144, y -64.
    const float x = (id % 6) * 96.0f + 48.0f - 3 * 96.0f;
    const float y = -(id / 6) * 64.0f;
    // The id is captured by value, since each button must keep its own; the board is captured by
    // reference and has to outlive the buttons.
    ui::Button& b = kit::Button(
        flags, fmt::format("Flag{}", id), Tone::Icon, fmt::format("LeaderBoard.SelectFlag({})", id),
        [&board, id] { board.SelectFlag(id); }, kit::kTop, {x, y}, {84, 60});
    if (Object* content = b.object().Find("Content"))
      kit::Picture(*content, "Icon", board.FlagSprite(id), kit::kCenter, {0, 0}, {57, 39});
  }

  // The click holds a handle rather than a reference, so a tap after the field is gone finds null
  // and does nothing.
  engine::Handle<ui::TextInput> nameRef(input);
  kit::WideButton(
      form, "Create", Tone::Green, "LeaderBoard.Create",
      [&board, nameRef] {
        const ui::TextInput* in = nameRef.Get();
        // A name that does not fit leaves Create uncalled and the form as it was.
        if (in && NameFits(in->Value())) board.Create();
      },
      kit::kBottom, {0, 0}, {360, 76}, "leaders.create", "art/ui/icons/check.svg");
  form.SetActive(false);
  menu.profileWin = &form;
}

}  // namespace

// Sets the art lists first, because the builders below read them, then builds the window and
// stores its parts in the menu and the board. Both are captured by reference in the callbacks, so
// they must outlive the canvas.
void LeadersWindow(Object& canvas, Menu& menu, LeaderBoard& board) {
  // The index in the list is the flag's id, 0 to 11, the same id that the form's buttons pass to
  // SelectFlag.
  for (int id = 0; id < kFlags; ++id)
    board.collectionFlag.push_back(fmt::format("art/flags/flag{}.svg", id));
  board.neutralFlag = "art/flags/flag0.svg";
  board.carIcon.push_back("art/cars/car0/body.svg");  // id 0: no car recorded
  // Shifted by one because of the entry above: car 0 is at index 1, car 2 at index 3.
  for (int car = 0; car < GameData::kCars; ++car)
    board.carIcon.push_back(fmt::format("art/cars/car{}/body.svg", car));
  board.neutralCar = "art/cars/car0/body.svg";
  menu.levelTiralText = engine::Locales::Array("leaders.trial");

  Object& win = kit::Box(canvas, "leadersWin", kit::kCenter, {0, -14}, kWindow);
  win.SetActive(false);
  menu.leadersWin = &win;
  kit::Picture(win, "Frame", "art/ui/window.svg", kit::kCenter, {0, 0}, kWindow, 60);
  ui::Text& title = kit::Label(win, "Title", "leaders.title", kit::kTop, {0, -24}, {600, 60}, 42);
  title.outline = 4.0f;
  menu.leadersTitle = &title;
  // Lies exactly over the title, so only one of the two may be active; this one starts off.
  ui::Text& trial = kit::Label(win, "levelTrial", "", kit::kTop, {0, -24}, {600, 60}, 42);
  trial.outline = 4.0f;
  trial.object().SetActive(false);
  menu.levelTrial = &trial;
  kit::Button(
      win, "Close", Tone::Red, "Menu.OpenLeadersWin(false)",
      [&menu] { menu.OpenLeadersWin(false); }, kit::kTopRight, {10, 10}, {72, 72}, "",
      "art/ui/icons/close.svg");
  ui::Button& back = kit::Button(
      win, "Back", Tone::Slate, "Menu.CreateProfile(false)", [&menu] { menu.CreateProfile(false); },
      kit::kTopLeft, {-10, 10}, {72, 72}, "", "art/ui/icons/back.svg");
  back.object().SetActive(false);
  menu.backLeaderList = &back.object();

  // The tables and the player's row hang under this box, while the profile form is its sibling in
  // the window, so the list can be switched off with the form still showing.
  Object& list = kit::Box(win, "leaderList", kit::kCenter, {0, 0}, kWindow);
  menu.leaderList = &list;
  // The two tables and their two waiting panels are stacked in this one spot and all start off.
  Object& tables = kit::Box(list, "Tables", kit::kTop, {0, -92}, kList);
  board.ratingPanel = &Table(tables, "ratingPanel", board, false, board.playerSlots);
  board.loadingPanel = &Waiting(tables, "loadingPanel");
  board.timePanel = &Table(tables, "timePanel", board, true, board.playerTimeSlots);
  board.loadingTimePanel = &Waiting(tables, "loadingTimePanel");
  OwnRow(list, menu, board);
  ProfileForm(win, menu, board);

  // Gives the board a way to leave the form by the same call as the Back button, without knowing
  // the menu.
  board.closeProfileWindow = [&menu] { menu.CreateProfile(false); };
  // With no animation attached to the menu, the window is still built and only the clips are left
  // out.
  if (engine::Animation* clips = menu.winControl.Get())
    for (const char* clip : {"ShowLeadersWin", "ShowTimeRecordsWin"}) clips->clips.push_back(clip);
}

}  // namespace scenes
