#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"
#include "platform/services/Assets.h"
#include "platform/services/Locale.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// Every language's own name and first line, one under the other, each in its own face: the
// picture a translator checks, and the test that no line overflows or lacks a glyph.
TEST(Languages, EveryLanguageShowsItsLineShapedInItsOwnFace) {
  Engine::Reset();
  Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
  std::string error;
  ASSERT_TRUE(Locales::Load(Assets::Path("text"), error)) << error;
  Window window;
  ASSERT_TRUE(window.Open({1280, 720, false, false, true}, error)) << error;
  Engine::Get().RegisterScene(0, [](Scene&) {});
  Engine::Get().Start(0);
  Scene& scene = *Engine::Get().CurrentScene();

  Object& root = scene.Create("Canvas");
  root.Add<ui::Canvas>();
  Object& back = root.AddChild("Back");
  back.Add<ui::Rect>().Stretch();
  back.Add<ui::Image>().SetColor(Color::Hex(0x5865a8));
  std::vector<ui::Text*> lines;
  for (int i = 0; i < Locales::kCount; ++i) {
    Object& o = root.AddChild(Locales::Tags()[i]);
    o.Add<ui::Rect>().Anchor({0.5f, 1.0f}, {0.0f, -8.0f - 44.0f * i}, {1240.0f, 42.0f});
    ui::Text& t = o.Add<ui::Text>();
    t.language = i;
    t.fontSize = 30.0f;
    t.SetText(Locales::Text("language.name", i) + " — " + Locales::Text("language.sample", i));
    lines.push_back(&t);
  }
  Engine::Get().Frame(1.0 / 60.0);
  Renderer::Render(scene);
  const std::string png = (std::filesystem::current_path() / "languages.png").string();
  ASSERT_TRUE(window.Screenshot(png, error)) << error;
  window.Present();

  for (int i = 0; i < Locales::kCount; ++i) {
    SCOPED_TRACE(Locales::Tags()[i]);
    EXPECT_TRUE(lines[i]->Fits());
    EXPECT_EQ(lines[i]->MissingGlyphs(), 0);
    EXPECT_EQ(lines[i]->RightToLeft(), i == 6);  // Arabic alone runs right to left
  }
  Engine::Reset();
}

}  // namespace
