// The task window: three daily tasks with their progress and rewards, and the four offers
// below them (new tasks, the coin bag, the gem bag and a test drive); the pop-up of a task
// done; the rate window; the panel of the maker's other games; and the menu's own banner.

#include "Scenes/TasksScreen.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Monetization/Admitad.h"
#include "Scripts/Tasks/DailyTaskComponent.h"
#include "Scripts/Tasks/Tasks.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Graphic.h"

namespace scenes {
namespace {
using kit::Tone;

// The task window's sizes depend on each other. From the top, the rows take 106 to 402 (three of
// 92 with two gaps of 10). The offers, 150 tall and 18 above the bottom edge, begin at 432. A
// taller row or tile eats into the 30 left between them.
constexpr glm::vec2 kWindow{1040, 600};
constexpr glm::vec2 kRow{940, 92};
constexpr float kRowGap = 10.0f;
constexpr float kRowsTop = 106.0f;
constexpr glm::vec2 kTile{236, 150};
// One ink colour serves four uses; the three below differ from it only in alpha, so a change of
// hue has to be made in all four.
constexpr engine::Color kInk = engine::Color::Hex(0x1f2440);
constexpr engine::Color kTrack = engine::Color::Hex(0x1f2440, 0.22f);
constexpr engine::Color kShade = engine::Color::Hex(0x1f2440, 0.55f);
constexpr engine::Color kDimStar = engine::Color::Hex(0x1f2440, 0.35f);

// A number beside its icon, as the rewards show them.
ui::Text& Reward(Object& parent, const std::string& name, const std::string& icon, float x) {
  Object& box = kit::Box(parent, name, kit::kLeft, {x, 0}, {124, 44});
  // The 40 wide icon and the 80 wide value leave a gap of 4 in the 124 wide box. The value is
  // left-aligned, so short and long numbers start at the same distance from the icon.
  kit::Picture(box, "Icon", icon, kit::kLeft, {0, 0}, {40, 40});
  ui::Text& value = kit::Label(box, "Value", "", kit::kRight, {0, 0}, {80, 40}, 26);
  value.align = ui::Align::Left;
  value.language = 0;  // digits read the same everywhere
  return value;
}

// Builds one task row and files its parts under index i: the texts, the bar and the animation go
// to the row's own TaskSlot, while the flag, the check and the buttons go to the arrays in Tasks.
// i must be below the size of those arrays, as nothing here checks it.
void Row(Object& list, Tasks& tasks, int i) {
  const auto s = static_cast<size_t>(i);
  // Each row hangs one step of 92 + 10 = 102 below the one before, so rows 0, 1 and 2 sit at 0,
  // -102 and -204 from the top of the list.
  Object& row =
      kit::Box(list, fmt::format("Task{}", i), kit::kTop, {0, -(i * (kRow.y + kRowGap))}, kRow);
  auto& slot = row.Add<TaskSlot>();
  kit::Picture(row, "Card", "art/ui/card.svg", kit::kCenter, {0, 0}, kRow, 36);
  auto& greet = row.Add<engine::Animation>();
  // As the default clip, the greeting is tied to the row itself; the slot keeps the player too, so
  // that it can be played again for a new task.
  greet.defaultClip = "TaskSwapped";
  slot.anima = greet;

  ui::Image& flag =
      kit::Picture(row, "flagImg", "art/tasks/flag_waiting.svg", kit::kLeft, {16, 0}, {56, 64});
  // Only the image component is switched off here, while the check below has its whole object
  // switched off. Tasks holds the matching kind for each, an Image in flagImg and an Object in
  // doneTask, so the two are shown in different ways.
  flag.SetEnabled(false);
  tasks.flagImg[s] = flag;
  ui::Image& done =
      kit::Picture(row, "doneTask", "art/ui/icons/check.svg", kit::kLeft, {24, 0}, {44, 44});
  done.object().SetActive(false);
  tasks.doneTask[s] = &done.object();

  ui::Text& name = kit::Label(row, "Name", "", kit::kTopLeft, {88, -4}, {450, 46}, 26);
  name.align = ui::Align::Left;
  slot.taskName = name;

  Object& bar = kit::Box(row, "Progress", kit::kBottomLeft, {88, 8}, {440, 30});
  kit::Picture(bar, "Track", "art/ui/progress_track.svg", kit::kCenter, {0, 0}, {440, 30}, 14)
      .SetColor(kTrack);
  // The fill is 6 smaller than its track both ways, which leaves a rim of 3 all round. It grows
  // from the left by its fill share, not by its width, and starts empty until the slot is given a
  // task's progress.
  ui::Image& fill =
      kit::Picture(bar, "Fill", "art/ui/progress_fill.svg", kit::kCenter, {0, 0}, {434, 24}, 12);
  fill.fill = ui::Image::FillMethod::Horizontal;
  fill.SetFill(0.0f);
  slot.slider = fill;
  // Made after the track and the fill, so that the count is drawn over them.
  ui::Text& count = kit::Label(bar, "Count", "", kit::kCenter, {0, 0}, {430, 32}, 20);
  count.language = 0;
  slot.progress = count;

  slot.money = Reward(row, "Coins", "art/ui/icons/coin.svg", 548);
  slot.gem = Reward(row, "Gems", "art/ui/icons/gem.svg", 664);

  // One place at the right end holds the start, the reward or the done plate.
  const std::string act = fmt::format("Tasks.StartReward({})", i);
  // The press keeps a plain pointer and compares it with the current instance before using it. If
  // another Tasks, or none, has become the instance, the press does nothing.
  Tasks* owner = &tasks;
  auto press = [owner, i] {
    if (Tasks::instance == owner) owner->StartReward(i);
  };
  // The start and reward buttons run the same press, so the screen doesn't tell a start from a
  // claim: StartReward gets only the row's index and must decide by the task's state.
  ui::Button& start = kit::Button(row, "startBut", Tone::Green, act, press, kit::kRight, {-86, 0},
                                  {112, 70}, "", "art/ui/icons/play.svg");
  tasks.startBut[s] = &start.object();
  ui::Button& take = kit::Button(row, "rewardBut", Tone::Amber, act, press, kit::kRight, {-86, 0},
                                 {112, 70}, "", "art/ui/icons/check.svg");
  take.object().SetActive(false);
  tasks.rewardBut[s] = &take.object();
  // The done plate has the place and size of the two buttons but is no button itself: it is a
  // plain box with an image. Of the three, just the start is on at first, and whoever switches one
  // on has to switch the others off.
  Object& paid = kit::Box(row, "doneBut", kit::kRight, {-86, 0}, {112, 70});
  ui::Image& plate = paid.Add<ui::Image>("art/ui/pill.svg");
  plate.slice = glm::vec4(28.0f);
  // The plate is only a sign, so touches pass through its image.
  plate.raycastTarget = false;
  kit::Picture(paid, "Icon", "art/ui/icons/check.svg", kit::kCenter, {0, 0}, {44, 44})
      .SetColor(engine::Color::Hex(0x62c94a));
  paid.SetActive(false);
  tasks.doneBut[s] = &paid;
  // The swap button ends 80 from the row's right edge and the shared place begins at 86, so the
  // two stand side by side with 6 between them. It stays hidden until a swap is offered.
  ui::Button& swap = kit::Button(
      row, "changeBut", Tone::Slate, fmt::format("Tasks.ChangeTask({})", i),
      [owner, i] {
        if (Tasks::instance == owner) owner->ChangeTask(i);
      },
      kit::kRight, {-10, 0}, {70, 70}, "", "art/tasks/swap.svg");
  swap.object().SetActive(false);
  tasks.changeBut[s] = &swap.object();
}

// The fixed looks of one offer. The action is only the name given to the button; the code that a
// tap runs comes separately, from the taps array in Offers.
struct Offer {
  const char* name;
  const char* title;
  const char* icon;
  const char* action;
};

// An offer tile: its title, what it pays, the video button while it is available and the
// countdown while it waits.
std::array<Object*, 2> Tile(Object& strip, const Offer& offer, float x, std::function<void()> tap,
                            ui::Text*& amount, ui::Text*& timer) {
  // Builds the tile and returns its two faces in a fixed order: first the watch button, then the
  // waiting pill. The labels come back through amount and timer, which are set on every call, so
  // the caller's pointers may start as null.
  Object& tile = kit::Box(strip, offer.name, kit::kBottom, {x, 0}, kTile);
  kit::Picture(tile, "Card", "art/ui/card.svg", kit::kCenter, {0, 0}, kTile, 36);
  ui::Text& title = kit::Label(tile, "Title", offer.title, kit::kTop, {0, -4}, {220, 40}, 22);
  title.outline = 0.0f;
  title.SetColor(kInk);
  Object& pays = kit::Box(tile, "Pays", kit::kTop, {0, -44}, {200, 36});
  kit::Picture(pays, "Icon", offer.icon, kit::kLeft, {20, 0}, {36, 36});
  amount = &kit::Label(pays, "Amount", "", kit::kRight, {-10, 0}, {120, 36}, 26);
  amount->align = ui::Align::Left;
  amount->language = 0;

  ui::Button& watch =
      kit::Button(tile, "Watch", Tone::Green, offer.action, std::move(tap), kit::kBottom, {0, 8},
                  {200, 60}, "tasks.watch", "art/ui/icons/video.svg");
  kit::CentreIconAndLabel(watch);
  // The countdown lies over the same part of the tile as the button. It starts hidden, so a new
  // tile looks available until its owner swaps the faces.
  Object& wait = kit::Box(tile, "Waiting", kit::kBottom, {0, 10}, {200, 56});
  ui::Image& pill = wait.Add<ui::Image>("art/ui/pill.svg");
  // Two borders of 28 add up to the pill's height of 56, so its round ends take the full height
  // and only the middle stretches. A lower box would have no room for them.
  pill.slice = glm::vec4(28.0f);
  kit::Picture(wait, "Clock", "art/tasks/clock.svg", kit::kLeft, {8, 0}, {42, 42});
  timer = &kit::Label(wait, "Timer", "", kit::kRight, {-12, 0}, {130, 44}, 28);
  timer->language = 0;
  wait.SetActive(false);
  return {&watch.object(), &wait};
}

// Builds the four offers and hands each one's faces, timer and amount to the component that runs
// it: the first to Tasks, the other three to the daily component. The offers array, the taps array
// and the switch are matched by index alone, so a reordering must be made in all three.
void Offers(Object& win, Tasks& tasks, DailyTaskComponent& dtc) {
  Object& strip = kit::Box(win, "Offers", kit::kBottom, {0, 18}, {kWindow.x - 60, kTile.y});
  // The daily component is held by a handle, which each tap asks again for the object; a tap after
  // the component has gone finds null and does nothing.
  engine::Handle<DailyTaskComponent> clock(dtc);
  Tasks* owner = &tasks;
  const Offer offers[] = {
      {"NewTasks", "tasks.new", "art/ui/icons/tasks.svg", "Tasks.GetFreeTasks"},
      {"CoinBag", "tasks.coinBag", "art/ui/icons/coin.svg", "DailyTaskComponent.GetFreeCoins"},
      {"GemBag", "tasks.gemBag", "art/ui/icons/gem.svg", "DailyTaskComponent.GetFreeGems"},
      {"TestDrive", "tasks.testDrive", "art/tasks/steering.svg",
       "DailyTaskComponent.GetTestDrive"}};
  const std::function<void()> taps[] = {[owner] {
                                          if (Tasks::instance == owner) owner->GetFreeTasks();
                                        },
                                        [clock] {
                                          if (DailyTaskComponent* c = clock.Get())
                                            c->GetFreeCoins();
                                        },
                                        [clock] {
                                          if (DailyTaskComponent* c = clock.Get()) c->GetFreeGems();
                                        },
                                        [clock] {
                                          if (DailyTaskComponent* c = clock.Get())
                                            c->GetTestDrive();
                                        }};
  for (int i = 0; i < 4; ++i) {
    // The subtraction of 1.5 centres four tiles: with a step of 246 they stand at -369, -123, 123
    // and 369. The outer edges reach 487 from the middle, just inside the strip's half width of
    // 490. A fifth tile would need another offset and a wider strip.
    const float x = (static_cast<float>(i) - 1.5f) * (kTile.x + 10.0f);
    ui::Text* amount = nullptr;
    ui::Text* timer = nullptr;
    const auto looks = Tile(strip, offers[i], x, taps[static_cast<size_t>(i)], amount, timer);
    switch (i) {
      case 0:
        tasks.upTaskText = {looks[0], looks[1]};
        tasks.remUpTime = *timer;
        amount->SetText("3");
        break;
      case 1:
        dtc.coinsBag = {looks[0], looks[1]};
        dtc.coinsBagTimer = *timer;
        // The coin amount is the one left blank here; its label goes to the daily component to be
        // filled in. The other three amounts are written once, in this switch.
        dtc.coinsBagLabel = *amount;
        break;
      case 2:
        dtc.gemsBag = {looks[0], looks[1]};
        dtc.gemsBagTimer = *timer;
        amount->SetText("+" + std::to_string(DailyTaskComponent::kBagGems));
        break;
      default:
        dtc.carBag = {looks[0], looks[1]};
        dtc.testCarTimer = *timer;
        amount->SetText("1");
        break;
    }
  }
}

// The error window is a child of the canvas, not of the task window, so it can show whether that
// window is open or not. Its shade is the root: switching the shade shows or hides the panel with
// it.
void ErrorWindow(Object& canvas, Tasks& tasks) {
  Object& shade = kit::Fill(canvas, "errorWin");
  shade.Add<ui::Image>().SetColor(kShade);
  shade.SetActive(false);
  tasks.errorWin = &shade;
  Object& win = kit::Box(shade, "Panel", kit::kCenter, {0, 0}, {560, 300});
  kit::Picture(win, "Frame", "art/ui/window.svg", kit::kCenter, {0, 0}, {560, 300}, 60);
  kit::Picture(win, "Icon", "art/tasks/no_signal.svg", kit::kTop, {0, -34}, {96, 96});
  // Starts empty; Tasks gets the label, and its messages are loaded in TasksWindow.
  ui::Text& text = kit::Label(win, "Text", "", kit::kBottom, {0, 60}, {480, 60}, 32);
  tasks.errorText = text;
  Tasks* owner = &tasks;
  kit::Button(
      win, "Close", Tone::Red, "Tasks.OpenConnectionErrorWin(false)",
      [owner] {
        if (Tasks::instance == owner) owner->OpenConnectionErrorWin(false);
      },
      kit::kTopRight, {10, 10}, {72, 72}, "", "art/ui/icons/close.svg");
}

}  // namespace

// The animated column and the box for the buttons are two objects, one inside the other. The clips
// act on the outer one and carry the buttons along, while callers place buttons in the inner one.
Object& MenuLeftColumn(Object& canvas, Menu& menu) {
  Object& column = kit::Fill(canvas, "LeftMenu");
  auto& clips = column.Add<engine::Animation>();
  // The clip names are read from the menu here, once, so they must be set before this call. The
  // order is hide, then show.
  clips.clips = {menu.subPanelHide[0], menu.subPanelShow[0]};
  menu.subPanel[0] = &column;
  return kit::Fill(column, "Items");
}

void TasksButton(Object& canvas, Tasks& tasks) {
  Tasks* owner = &tasks;
  ui::Button& button = kit::Button(
      canvas, "TasksBut", Tone::Amber, "Tasks.OpenTasks(true)",
      [owner] {
        if (Tasks::instance == owner) owner->OpenTasks(true);
      },
      kit::kTopLeft, {20, -284}, {240, 64}, "menu.tasks", "art/ui/icons/tasks.svg");
  kit::CentreIconAndLabel(button);
  // The badge counts the rewards that wait.
  Object& badge = kit::Box(button.object(), "notifyTaskDone", kit::kTopRight, {14, 14}, {40, 40});
  ui::Image& disc = badge.Add<ui::Image>("art/tasks/badge.svg");
  // The disc lets touches through, so a tap on the badge's part of the button still opens the
  // tasks.
  disc.raycastTarget = false;
  ui::Text& count = kit::Label(badge, "Count", "", kit::kCenter, {0, 1}, {36, 34}, 22);
  count.language = 0;
  // Hidden at first, so no empty badge shows before Tasks has a count to put in it.
  badge.SetActive(false);
  tasks.notifyTaskDone = &badge;
  tasks.countTDText = count;
}

// Builds the window switched off and fills the fields of Tasks, the daily component and the menu
// that point into it. Until this has run those fields are unset, so it belongs before any code
// that opens the window or updates a timer.
void TasksWindow(Object& canvas, Menu& menu, Tasks& tasks, DailyTaskComponent& dtc) {
  Object& win = kit::Box(canvas, "taskWin", kit::kCenter, {0, -20}, kWindow);
  win.SetActive(false);
  menu.taskWin = &win;
  // The window's clips play on the menu's window player: a window that is off plays nothing.
  if (engine::Animation* clips = menu.winControl.Get()) {
    // The clips are added to the player's list, not put in its place, as the menu's other windows
    // use the same player. Without a player, tasks.taskWin stays unset.
    clips->clips.push_back("ShowWin");
    clips->clips.push_back("HideWin");
    tasks.taskWin = *clips;
  }
  kit::Picture(win, "Frame", "art/ui/window.svg", kit::kCenter, {0, 0}, kWindow, 60);
  ui::Text& title =
      kit::Label(win, "Title", "tasks.title", kit::kTopLeft, {50, -22}, {420, 60}, 42);
  title.outline = 4.0f;
  title.align = ui::Align::Left;
  // When the next set comes.
  Object& next = kit::Box(win, "Next", kit::kTopRight, {-100, -28}, {420, 50});
  kit::Picture(next, "Clock", "art/tasks/clock.svg", kit::kLeft, {0, 0}, {44, 44});
  ui::Text& label = kit::Label(next, "Label", "tasks.next", kit::kLeft, {52, 0}, {220, 44}, 24);
  label.align = ui::Align::Right;
  label.bold = false;
  ui::Text& rem = kit::Label(next, "remTime", "--:--:--", kit::kRight, {0, 0}, {140, 44}, 26);
  // Other labels are given a locale key in that argument, so the placeholder is set again as plain
  // text. It stands until the first countdown is written.
  rem.SetText("--:--:--");
  rem.align = ui::Align::Left;
  tasks.remTime = rem;
  Tasks* owner = &tasks;
  kit::Button(
      win, "Close", Tone::Red, "Tasks.OpenTasks(false)",
      [owner] {
        if (Tasks::instance == owner) owner->OpenTasks(false);
      },
      kit::kTopRight, {10, 10}, {72, 72}, "", "art/ui/icons/close.svg");

  // The height is counted by hand for three rows: 3 * 92 + 2 * 10 = 296. The loop below runs to
  // Tasks::kSlots, so a change of that number needs a change here and in the window's height.
  Object& list =
      kit::Box(win, "taskList", kit::kTop, {0, -kRowsTop}, {kRow.x, 3 * kRow.y + 2 * kRowGap});
  tasks.taskList = &list;
  for (int i = 0; i < Tasks::kSlots; ++i) Row(list, tasks, i);
  // The same picture that Row gives each flag at the start, kept by Tasks as a path beside the
  // done one so that a flag can be changed between the two.
  tasks.flag = "art/tasks/flag_waiting.svg";
  tasks.doneFlag = "art/tasks/flag_done.svg";
  Offers(win, tasks, dtc);
  ErrorWindow(canvas, tasks);

  tasks.audioSource = &win.Add<engine::AudioSource>();
  tasks.clip = engine::AudioClip::Load("sound/reward.ogg");
  tasks.noConnect = engine::Locales::Array("tasks.noConnect");
  tasks.doneText = engine::Locales::Array("tasks.done");
  dtc.hoursInfo = engine::Locales::Array("time.hours");
  dtc.minutesInfo = engine::Locales::Array("time.minutes");
}

void TaskPopup(engine::Scene& scene, Menu& menu, Tasks& tasks) {
  Object& canvas = kit::Canvas(scene, "taskNotify", 39);
  // The pop-up rests out of sight: it is 116 tall and set 160 above the top edge. That is why it
  // can stay switched on between showings, and a taller box needs a larger offset.
  Object& popup = kit::Box(canvas, "taskHer", kit::kTop, {0, 160}, {600, 116});
  kit::Picture(popup, "Back", "art/ui/window.svg", kit::kCenter, {0, 0}, {600, 116}, 40);
  kit::Picture(popup, "Flag", "art/tasks/flag_waiting.svg", kit::kLeft, {28, 0}, {64, 74});
  ui::Text& head =
      kit::Label(popup, "Head", "tasks.done", kit::kTopLeft, {118, -10}, {440, 44}, 30);
  head.align = ui::Align::Left;
  head.SetColor(engine::Color::Hex(0xffb02e));
  ui::Text& name = kit::Label(popup, "Name", "", kit::kBottomLeft, {118, 12}, {450, 44}, 26);
  name.align = ui::Align::Left;
  tasks.taskName = name;
  // The graphics are collected once all the children are made. One added after this loop would
  // keep taking touches.
  std::vector<ui::Graphic*> graphics;
  popup.GetAllInChildren<ui::Graphic>(graphics, true);
  for (ui::Graphic* g : graphics) g->raycastTarget = false;  // never takes a pedal's touch
  auto& clip = popup.Add<engine::Animation>();
  clip.defaultClip = "TaskDone";
  clip.clips = {"HideTask"};
  // Tasks and the menu share this one player, so either can start a clip on it and cut short what
  // the other had playing.
  tasks.taskNotify = clip;
  menu.taskHer = clip;
}

void RateWindow(Object& canvas, Menu& menu) {
  constexpr glm::vec2 kSize{720, 470};
  Object& shade = kit::Fill(canvas, "orderWin");
  shade.Add<ui::Image>().SetColor(kShade);
  shade.SetActive(false);
  // The menu holds the shade, the root of the window, so one switch covers the panel, the stars
  // and the buttons.
  menu.orderWin = &shade;
  Object& win = kit::Box(shade, "Panel", kit::kCenter, {0, 0}, kSize);
  kit::Picture(win, "Frame", "art/ui/window.svg", kit::kCenter, {0, 0}, kSize, 60);
  ui::Text& title = kit::Label(win, "Title", "rate.title", kit::kTop, {0, -24}, {560, 60}, 42);
  title.outline = 4.0f;
  ui::Text& body = kit::Label(win, "Body", "rate.body", kit::kTop, {0, -92}, {620, 70}, 26);
  body.wrap = true;
  body.bold = false;
  kit::Button(
      win, "Close", Tone::Red, "Menu.CloseRateWin", [&menu] { menu.CloseRateWin(); },
      kit::kTopRight, {10, 10}, {72, 72}, "", "art/ui/icons/close.svg");

  Object& reward = kit::Box(win, "Reward", kit::kTop, {0, -170}, {280, 60});
  ui::Image& pill = reward.Add<ui::Image>("art/ui/pill.svg");
  pill.slice = glm::vec4(28.0f);
  kit::Picture(reward, "Icon", "art/ui/icons/coin.svg", kit::kLeft, {-2, 0}, {64, 64});
  ui::Text& coins = kit::Label(reward, "orderCountCoins", "", kit::kRight, {-14, 0}, {200, 50}, 34);
  coins.language = 0;
  // A starting text, set as it stands and not through a locale key; the menu holds the label and
  // can write another amount.
  coins.SetText("+10 000");
  menu.orderCountCoins = coins;

  for (int k = 1; k <= 5; ++k) {
    // Five stars centred on the third: steps of 104 give -208, -104, 0, 104 and 208, with 8
    // between stars 96 wide.
    const float x = (static_cast<float>(k) - 3.0f) * 104.0f;
    Object& star = kit::Box(win, fmt::format("Star{}", k), kit::kCenter, {x, -40}, {96, 96});
    // The dim star is the box's own face, under its first child, the lit star.
    ui::Image& dim = star.Add<ui::Image>("art/ui/icons/star.svg");
    dim.SetColor(kDimStar);
    ui::Image& lit =
        kit::Picture(star, "Lit", "art/ui/icons/star.svg", kit::kCenter, {0, 0}, {96, 96});
    // The lit star covers the whole box; with its touches off, a tap reaches the box that carries
    // the button, lit or not.
    lit.raycastTarget = false;
    lit.object().SetActive(false);
    // The star's number is captured by value, as k changes with each turn, and GetStar gets 1 to
    // 5. The menu's array counts from 0, so star 5 is kept at index 4. The menu is captured by
    // reference and must outlive the window.
    star.Add<ui::Button>(fmt::format("Menu.GetStar({})", k), [&menu, k] { menu.GetStar(k); });
    menu.star[static_cast<size_t>(k - 1)] = &star;
  }

  Object& buttons = kit::Box(win, "orderButtons", kit::kBottom, {0, 30}, {400, 90});
  ui::Button& rate = kit::Button(
      buttons, "Rate", Tone::Green, "Menu.OpenMarket", [&menu] { menu.OpenMarket(); }, kit::kCenter,
      {0, 0}, {320, 86}, "rate.rate", "art/ui/icons/star.svg");
  kit::CentreIconAndLabel(rate);
  // The rate button starts hidden and is handed to the menu, which decides when to show it.
  buttons.SetActive(false);
  menu.orderButtons = &buttons;
}

void MoreGamesButton(Object& canvas, Menu& menu) {
  ui::Button& open = kit::Button(
      canvas, "MoreGamesBut", Tone::Slate, "Menu.OpenMoreGames(true)",
      [&menu] { menu.OpenMoreGames(true); }, kit::kTopLeft, {20, -208}, {240, 60}, "more.button",
      "art/tasks/games.svg");
  kit::CentreIconAndLabel(open);
}

// Builds the shade, the window and the close button as three siblings on the canvas, each switched
// off by itself. The menu must switch them together through moreGamesObj, where they are kept in
// that order.
void MoreGamesPanel(Object& canvas, Menu& menu, const std::vector<std::string>& covers) {
  Object& shade = kit::Fill(canvas, "moreGamesShade");
  shade.Add<ui::Image>().SetColor(kShade);
  shade.SetActive(false);
  constexpr glm::vec2 kSize{1000, 520};
  Object& win = kit::Box(canvas, "moreGamesWin", kit::kCenter, {0, -10}, kSize);
  win.SetActive(false);
  kit::Picture(win, "Frame", "art/ui/window.svg", kit::kCenter, {0, 0}, kSize, 60);
  ui::Text& title = kit::Label(win, "Title", "more.title", kit::kTop, {0, -22}, {700, 60}, 42);
  title.outline = 4.0f;
  constexpr glm::vec2 kCover{170, 200};
  for (int i = 0; i < LinkSettings::kOtherGames; ++i) {
    // The offset of 2 centres five tiles: steps of 186 give -372 to 372, and the outer edges at
    // 457 stay inside the window's half width of 500. Another number of games needs another
    // offset.
    const float x = (static_cast<float>(i) - 2.0f) * (kCover.x + 16.0f);
    Object& tile = kit::Box(win, fmt::format("Game{}", i), kit::kCenter, {x, 10}, kCover);
    kit::Picture(tile, "Card", "art/ui/card.svg", kit::kCenter, {0, 0}, kCover, 30);
    // With fewer covers than games they repeat: three covers give 0, 1, 2, 0, 1. The test for an
    // empty list comes first because a remainder by zero is undefined. Both branches give a
    // temporary string, which the reference keeps alive to the end of the turn.
    const std::string& art = covers.empty() ? std::string("art/tasks/games.svg")
                                            : covers[static_cast<size_t>(i) % covers.size()];
    kit::Picture(tile, "Cover", art, kit::kTop, {0, -10}, {150, 110}).preserveAspect = true;
    ui::Button& get = kit::Button(
        tile, "Get", Tone::Green, fmt::format("Menu.MoreGames({})", i),
        [&menu, i] { menu.MoreGames(i); }, kit::kBottom, {0, 8}, {150, 62}, "",
        "art/ui/icons/cart.svg");
    (void)get;
  }
  ui::Button& featured = kit::Button(
      win, "Featured", Tone::Amber, "Menu.PlayAdGame", [&menu] { menu.PlayAdGame(); }, kit::kBottom,
      {0, 30}, {520, 80}, "more.featured", "art/ui/icons/play.svg");
  kit::CentreIconAndLabel(featured);
  // The close button isn't a child of the window, so it is placed from the canvas's centre. The
  // window's top right corner is at 500, 250 there (half of 520, less the shift of 10), and the
  // button's centre at 474, 240. Moving or resizing the window means moving the button too.
  ui::Button& close = kit::Button(
      canvas, "moreGamesClose", Tone::Red, "Menu.OpenMoreGames(false)",
      [&menu] { menu.OpenMoreGames(false); }, kit::kCenter, {kSize.x * 0.5f - 26, 250 - 10},
      {72, 72}, "", "art/ui/icons/close.svg");
  close.object().SetActive(false);
  menu.moreGamesObj = {&shade, &win, &close.object()};
  // The clip is added to the menu's transition player only when there is one; the panel itself is
  // built either way.
  if (engine::Animation* fade = menu.transaction.Get()) fade->clips.push_back("MenuTransaction");
}

// Under one parent the left side stacks from the top: this banner from 100 to 196, the other
// games' button from 208 to 268 and the tasks button from 284 to 348. A taller banner would run
// into the button below it.
void PromoBanner(Object& canvas, Admitad& banner) {
  Object& down = kit::Box(canvas, "bannerDown", kit::kTopLeft, {20, -100}, {360, 96});
  banner.bannerDown = &down;
  auto& slot = down.Add<BannerSlot>();
  // The first creative's picture is the starting face. An empty list gives an empty path, since
  // front() on an empty vector is undefined.
  ui::Image& image = down.Add<ui::Image>(
      banner.adCreative.empty() ? std::string() : banner.adCreative.front().adBanner);
  slot.adImage = image;
  // The tap holds a handle to the slot instead of a reference, so a tap after the slot has gone
  // does nothing.
  engine::Handle<BannerSlot> ref(slot);
  ui::Button& tap = down.Add<ui::Button>("BannerSlot.Click", [ref] {
    if (BannerSlot* s = ref.Get()) s->Click();
  });
  tap.pressedTint = engine::Color::Hex(0xe0e0e0);
}

}  // namespace scenes
