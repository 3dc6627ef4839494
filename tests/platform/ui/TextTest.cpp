#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/services/Locale.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Probe.h"
#include "platform/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr int kEnglish = 0, kArabic = 6, kChinese = 7, kJapanese = 11;

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Engine::Get().RegisterScene(0, [](Scene&) {});
    Engine::Get().Start(0);
    Renderer::SetScreenSize({1280, 720});
    canvas = &S().Create("Canvas").Add<Canvas>();
  }
  void TearDown() override {
    ClearTextCache();
    Engine::Reset();
  }
  Scene& S() { return *Engine::Get().CurrentScene(); }
  Text& Label(const char* name, std::string text, glm::vec2 size, int language = kEnglish) {
    Object& o = canvas->object().AddChild(name);
    o.Add<ui::Rect>().Anchor({0.5f, 0.5f}, {0, 0}, size);
    Text& t = o.Add<Text>(std::move(text), 40.0f);
    t.language = language;
    return t;
  }
  Canvas* canvas = nullptr;
};

TEST_F(TextTest, ShrinksToFitAndSaysWhenEvenTheSmallestSizeSpills) {
  Text& shortText = Label("coins", "1250", {300, 60});
  EXPECT_TRUE(shortText.Fits());
  EXPECT_FLOAT_EQ(shortText.UsedSize(), 40.0f);

  Text& longer = Label("title", "Choose your car", {220, 60});
  EXPECT_TRUE(longer.Fits());
  EXPECT_LT(longer.UsedSize(), 40.0f);
  EXPECT_GE(longer.UsedSize(), Text::kMinReadable);
  EXPECT_LE(longer.TextSize().x, 220.0f + 0.01f);
  // Half a step larger would spill: it took the largest size that fits.
  Text& probe = Label("probe", "Choose your car", {220, 60});
  probe.fontSize = longer.UsedSize() + 0.5f;
  probe.shrinkToFit = false;
  EXPECT_FALSE(probe.Fits());

  Text& overlong = Label("desc", "An extraordinarily long description that cannot fit", {200, 40});
  EXPECT_FALSE(overlong.Fits());
  EXPECT_FLOAT_EQ(overlong.UsedSize(), Text::kMinReadable);

  // Wrapping first uses the lines the box has room for.
  Text& wrapped = Label("wrapped", "Drive as far as you can", {200, 140});
  wrapped.wrap = true;
  EXPECT_TRUE(wrapped.Fits());
  EXPECT_GT(wrapped.TextSize().y, 60.0f);

  // The tester's list reports both.
  bool sawOverlong = false;
  for (const ShownText& t : ShownTexts(S()))
    if (t.name == "desc") {
      sawOverlong = true;
      EXPECT_FALSE(t.fits);
      EXPECT_EQ(t.box, glm::vec4(540, 340, 200, 40));
    }
  EXPECT_TRUE(sawOverlong);
}

TEST_F(TextTest, CountsCharactersNoFontCanDraw) {
  EXPECT_EQ(Label("ok", "Score 12", {400, 60}).MissingGlyphs(), 0);
  EXPECT_EQ(Label("pua", "A\uE000B\uE000", {400, 60}).MissingGlyphs(), 2);
  // Every language's own script is covered by its face.
  struct Case {
    int language;
    const char* text;
  };
  for (Case c : {Case{kArabic, "سباق التلال"}, Case{kChinese, "选择你的车"},
                 Case{kJapanese, "車を選ぶ"}, Case{10, "अपनी कार चुनें"}, Case{14, "เลือกรถของคุณ"},
                 Case{12, "차를 고르세요"}, Case{4, "Выберите машину"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Label("t", c.text, {600, 60}, c.language).MissingGlyphs(), 0);
  }
}

TEST_F(TextTest, ArabicIsShapedRightToLeftAndKeepsTheAlignmentAsked) {
  std::string family, language;
  FontFor(kArabic, family, language);
  TextStyle style{family, language, 40.0f};
  const TextMetrics word = MeasureText("سلام", style);
  EXPECT_TRUE(word.rightToLeft);
  // Joined letters take narrower contextual forms than the same letters set apart.
  const TextMetrics apart = MeasureText("س ل ا م", style);
  const TextMetrics space = MeasureText("   ", style);
  EXPECT_LT(word.size.x, apart.size.x - space.size.x - 1.0f);
  EXPECT_FALSE(MeasureText("Hello", style).rightToLeft);

  // Left means the left of the box in every script: the caret end of a left-aligned Arabic
  // label lies at the box's left edge, and of a right-aligned one further right.
  Text& left = Label("ar", "سلام", {400, 60}, kArabic);
  left.align = Align::Left;
  EXPECT_TRUE(left.RightToLeft());
  EXPECT_NEAR(left.EndX(), -200.0f, 0.5f);
  left.align = Align::Right;
  EXPECT_GT(left.EndX(), 0.0f);
}

TEST_F(TextTest, AnArabicLineRunsRightToLeftEvenWhenItStartsWithANumber) {
  std::string family, language;
  FontFor(kArabic, family, language);
  const TextStyle arabic{family, language, 40.0f};
  FontFor(kEnglish, family, language);
  const TextStyle english{family, language, 40.0f};
  struct Case {
    const char* text;
    const TextStyle& style;
    bool rightToLeft;
  };
  const Case cases[] = {
      {"3xشقلبة", arabic, true}, {"12 كم", arabic, true},       {"SDL2 مكتبة", arabic, true},
      {"1/8", arabic, false},    {"Tumbleroad", arabic, false}, {"3x شقلبة", english, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MeasureText(c.text, c.style).rightToLeft, c.rightToLeft);
  }
}

TEST_F(TextTest, EachScriptIsSetInItsOwnFace) {
  struct Case {
    int language;
    const char* text;
    const char* face;
  };
  const Case cases[] = {
      {kJapanese, "車を選ぶ", "Noto Sans CJK JP"}, {kChinese, "选择你的车", "Noto Sans CJK SC"},
      {12, "차를 고르세요", "Noto Sans CJK KR"},   {kArabic, "سباق التلال", "Noto Sans Arabic"},
      {10, "अपनी कार चुनें", "Noto Sans Devanagari"}, {14, "เลือกรถของคุณ", "Noto Sans Thai"},
      {kEnglish, "Choose a car", "Noto Sans"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> faces = Label("t", c.text, {600, 60}, c.language).Faces();
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0], c.face);
  }
  // The same Han characters take the Japanese cut in Japanese and the Chinese one in Chinese.
  EXPECT_EQ(Label("ja", "日本", {600, 60}, kJapanese).Faces().front(), "Noto Sans CJK JP");
  EXPECT_EQ(Label("zh", "日本", {600, 60}, kChinese).Faces().front(), "Noto Sans CJK SC");
}

TEST_F(TextTest, ThaiAndHindiLinesBreakOnlyWhereAWordEnds) {
  // Thai writes no spaces between words: a line may only break where a word ends.
  struct Case {
    int language;
    std::vector<std::string> words;  // the sentence, cut where a line may break
    float width;                     // pixels, room for a word or two
  };
  const Case cases[] = {
      {14, {"เลือก", "รถ", "ของ", "คุณ", "แล้ว", "ขับ", "ไป", "ให้", "ไกล", "ที่สุด"}, 150.0f},
      {10, {"अपनी ", "कार ", "चुनें ", "और ", "पहाड़ियों ", "पर ", "चलाएँ"}, 150.0f},
  };
  for (const Case& c : cases) {
    std::string text;
    std::vector<int> ends;
    for (const std::string& w : c.words) {
      text += w;
      ends.push_back(static_cast<int>(text.size()));
    }
    SCOPED_TRACE(text);
    std::string family, language;
    FontFor(c.language, family, language);
    TextStyle style{family, language, 30.0f};
    style.wrap = true;
    style.width = c.width;
    const TextMetrics m = MeasureText(text, style);
    ASSERT_GE(m.lines, 3);
    for (size_t i = 1; i < m.lineStarts.size(); ++i)
      EXPECT_NE(std::find(ends.begin(), ends.end(), m.lineStarts[i]), ends.end())
          << "a line starts inside a word at byte " << m.lineStarts[i];
  }
}

TEST_F(TextTest, BoundLabelFollowsTheLanguageSwitchAndNamesStayPlainText) {
  Text& name = Label("playerName", "<b>Max</b> & co", {400, 60});
  EXPECT_EQ(name.String(), "<b>Max</b> & co");
  EXPECT_EQ(name.MissingGlyphs(), 0);
  // As markup the tags vanish and the block is narrower; by default they are letters.
  const float plain = name.TextSize().x;
  name.markup = true;
  name.SetText("<b>Max</b> &amp; co");
  EXPECT_LT(name.TextSize().x, plain);

  Text& bound = Label("title", "", {400, 60});
  bound.SetKey("no.such.key");
  EXPECT_EQ(bound.String(), "no.such.key");  // the key shows until a table has the text
  const uint64_t before = Locales::Version();
  Locales::Select(kJapanese);
  EXPECT_NE(Locales::Version(), before);
  EXPECT_EQ(bound.String(), Locales::Text("no.such.key"));
}

}  // namespace
