// The credits in the settings window: what the game is built on, each with its licence.

#include "Scenes/CreditsPanel.h"

#include "Scripts/Profile/Settings.h"
#include "platform/scene/Object.h"
#include "platform/services/Assets.h"
#include "platform/services/JsonFields.h"
#include "platform/services/Log.h"
#include "platform/ui/ScrollView.h"

namespace scenes {
namespace {

// Reads a JSON list of credits into sections and stacks them as rows inside a panel that scrolls
// vertically. LoadCredits fills the sections, then CreditsPanel passes one Column to Intro,
// Heading and Entry in turn; each call takes the next strip down, so the order of calls is the
// order on screen. The content's height comes from that Column once the last row is in. The panel
// and its back button start hidden, and pointers to both are stored in the settings.
constexpr glm::vec2 kPanel{560, 380};  // the cream inside of the settings window
constexpr float kIntroHeight = 104.0f;
constexpr float kHeadingHeight = 52.0f;
constexpr float kRowHeight = 44.0f;
constexpr float kSide = 16.0f;    // room between the rows' texts and the panel's edges
constexpr float kTopGap = 10.0f;  // room above the first line, under the window's title
constexpr std::string_view kTextKeyPrefix = "credits.";
constexpr engine::Color kAmber = engine::Color::Hex(0xffb02e);
constexpr engine::Color kBand{0.345f, 0.396f, 0.659f, 0.14f};  // a faint slate stripe

/// Lays rows one under the other from the top of the list's content.
class Column {
 public:
  explicit Column(Object& content) : content_(content) {}
  Object& Next(const std::string& name, float height) {
    // `y_` counts down from the top while anchored positions grow upwards, hence the minus. The
    // intro lands at -10; its 104 units bring `y_` to 114, so the first heading lands at -114 and
    // that heading's first entry at -166.
    Object& row = kit::Box(content_, name, kit::kTop, {0, -y_}, {kPanel.x, height});
    y_ += height;
    return row;
  }
  // Includes the gap above the first row, but no margin below the last one.
  float Height() const { return y_; }

 private:
  Object& content_;
  float y_ = kTopGap;
};

void Intro(Column& column) {
  Object& row = column.Next("Intro", kIntroHeight);
  ui::Text& text = kit::Label(row, "Text", "credits.made_here", kit::kCenter, {0, 0},
                              {kPanel.x - 2 * kSide, kIntroHeight - 4}, 24);
  text.wrap = true;
  text.bold = false;
}

void Heading(Column& column, const std::string& key) {
  Object& row = column.Next(key, kHeadingHeight);
  ui::Text& text = kit::Label(row, "Heading", key, kit::kBottom, {0, 4},
                              {kPanel.x - 2 * kSide, kHeadingHeight - 8}, 30);
  text.SetColor(kAmber);
  text.outline = 3.0f;
}

void Entry(Column& column, const Credit& credit, bool striped) {
  Object& row = column.Next(credit.name, kRowHeight);
  if (striped) {
    ui::Image& band = kit::Fill(row, "Band").Add<ui::Image>();
    band.SetColor(kBand);
    band.raycastTarget = false;
  }
  constexpr float kNameWidth = 270.0f;
  ui::Text& name =
      kit::Label(row, "Name", "", kit::kLeft, {kSide, 0}, {kNameWidth, kRowHeight}, 24);
  name.align = ui::Align::Left;
  name.language = 0;  // a library's own name, in the Latin face whatever the language
  name.SetText(credit.name);

  // The name spans 16 to 286 of the panel's 560. The licence gets 560 - 270 - 48 = 242 units and
  // ends at 544, so it starts at 302, leaving a 16 unit gap between the two.
  ui::Text& licence = kit::Label(row, "Licence", "", kit::kRight, {-kSide, 0},
                                 {kPanel.x - kNameWidth - 3 * kSide, kRowHeight}, 22);
  licence.align = ui::Align::Right;
  licence.bold = false;
  licence.outline = 0.0f;
  licence.SetColor(ui::kInk);
  if (credit.licence.starts_with(kTextKeyPrefix)) {
    licence.SetKey(credit.licence);
  } else {
    licence.language = 0;  // licences are known by their English names
    licence.SetText(credit.licence);
  }
}

}  // namespace

bool LoadCredits(const std::string& relative, std::vector<CreditSection>& sections,
                 std::string& error) {
  nlohmann::json doc;
  // A failed read leaves the caller's `sections` as it was, since the list is cleared further
  // down.
  if (!engine::Assets::ReadJson(relative, doc, error)) return false;
  engine::JsonFields f(relative, error);
  sections.clear();
  const nlohmann::json* list = f.List(doc, "", "sections", true);
  if (!list) return false;
  for (size_t i = 0; i < list->size() && f.Ok(); ++i) {
    const nlohmann::json& s = (*list)[i];
    // Builds the path that a fault is reported under, so a bad third entry of the first section is
    // named "sections[0].entries[2]".
    const std::string where = "sections[" + std::to_string(i) + "]";
    CreditSection section;
    section.title = f.Text(s, where, "title", "", true);
    const nlohmann::json* entries = f.List(s, where, "entries", true);
    // `entries` may be null, so it is tested before its size; the `f.Ok()` test ends the loop
    // after the first faulty entry.
    for (size_t j = 0; entries && j < entries->size() && f.Ok(); ++j) {
      const nlohmann::json& e = (*entries)[j];
      const std::string at = where + ".entries[" + std::to_string(j) + "]";
      Credit credit;
      credit.name = f.Text(e, at, "name", "", true);
      credit.licence = f.Text(e, at, "licence", "", true);
      // A null list leaves `build` empty. The loop has no `f.Ok()` test, so it goes on past an
      // element that is not a string.
      if (const nlohmann::json* build = f.List(e, at, "build", false))
        for (size_t k = 0; k < build->size(); ++k) {
          if ((*build)[k].is_string())
            credit.build.push_back((*build)[k].get<std::string>());
          else
            f.Fail(at + ".build[" + std::to_string(k) + "]", "is not a text");
        }
      section.entries.push_back(std::move(credit));
    }
    // The section is added even when a field in it failed, so after a false result the list can
    // hold the sections read up to and including the faulty one.
    sections.push_back(std::move(section));
  }
  return f.Ok();
}

void CreditsPanel(Object& window, Settings& settings) {
  std::vector<CreditSection> sections;
  std::string error;
  // A fault is only logged: the panel is still built, with the intro and whatever sections were
  // read.
  if (!LoadCredits("credits.json", sections, error)) engine::log::Error("{}", error);

  Object& panel = kit::Box(window, "creditPanel", kit::kCenter, {0, -24}, kPanel);
  panel.SetActive(false);
  settings.creditPanel = &panel;
  // A clear face over the whole list, so a drag anywhere on it takes the list along.
  panel.Add<ui::Image>().SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  auto& view = panel.Add<ui::ScrollView>();
  view.horizontal = false;
  Object& content = panel.AddChild("Content");
  auto& rect = content.Add<ui::Rect>();
  // Anchor and pivot both sit at the top centre, so the content grows downwards when its height is
  // set and the rows' offsets stay measured from its top edge.
  rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  view.content = rect;

  Column column(content);
  Intro(column);
  for (const CreditSection& section : sections) {
    Heading(column, section.title);
    // Starts afresh in each section, so the first entry under a heading is plain and the second
    // has the band.
    bool striped = false;
    for (const Credit& credit : section.entries) {
      Entry(column, credit, striped);
      striped = !striped;
    }
  }
  // Has to follow the last row, as the column's height is final only then. One section with two
  // entries gives 10 + 104 + 52 + 88 = 254, plus half a row of 22 as bottom margin, 276 in all.
  rect.sizeDelta = {kPanel.x, column.Height() + kRowHeight * 0.5f};

  // The callback holds a handle and tests it, so a press after the settings are gone does nothing.
  engine::Handle<Settings> ref(settings);
  ui::Button& back = kit::Button(
      window, "closeCredit", kit::Tone::Slate, "Settings.OpenCredits(false)",
      [ref] {
        if (Settings* s = ref.Get()) s->OpenCredits(false);
      },
      kit::kTopLeft, {-10, 10}, {72, 72}, "", "art/ui/icons/back.svg");
  // The button is a child of the window, not of the panel, so hiding the panel does not hide it;
  // it needs its own switch and its own pointer in the settings.
  back.object().SetActive(false);
  settings.closeCredit = &back.object();
}

}  // namespace scenes
