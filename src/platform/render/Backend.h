#pragma once

// Private to the drawing code: the window's renderer and the atlas pages' textures.

#include <SDL.h>

#include <glm/glm.hpp>

namespace engine::detail {

/// The renderer of the open window, or null.
SDL_Renderer* ActiveRenderer();
void SetActiveRenderer(SDL_Renderer* renderer);
/// Cairo's pixels are premultiplied: source counts fully, the destination by what the source
/// leaves uncovered. SDL's OpenGL renderer takes this; its software renderer does not.
SDL_BlendMode PremultipliedBlend();

/// A page's texture, made and brought up to date with its pixels; null without a renderer.
SDL_Texture* PageTexture(int page);
/// Where on a page its white corner lies, for plain colour.
glm::vec2 WhiteUv(int page);
/// The page that plain colour uses when nothing else is current.
int DefaultPage();
/// Whether a page holds the white corner (pages made to one picture do not).
bool PageTakesPlainColour(int page);
/// Forgets the textures (the renderer goes); pages upload again to the next renderer.
void DropTextures();

}  // namespace engine::detail
