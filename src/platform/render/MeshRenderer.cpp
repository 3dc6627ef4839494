/*
 * Builds ground meshes from a line of points and draws meshes through the camera. The two builders
 * append separate quads to a mesh, a fill down to a fixed depth and a rim of even thickness along
 * the line. MeshRenderer keeps the mesh with its local extent, turns that extent into world bounds
 * for culling, and hands screen-space vertices to the DrawList. The extent must be refreshed
 * whenever the mesh changes, or culling would work from the old shape.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Object.h"

namespace engine {
namespace {

constexpr float kMinSpan = 1e-4f;  // world units: shorter pieces add nothing but slivers
constexpr float kMaxMiter = 2.0f;  // how far a sharp corner may stretch the band

// Corners go round the quad and are not shared with its neighbours, so two pieces meeting at one
// point can carry different picture coordinates there. The base offset lets a quad join a mesh
// that already has content.
void AddQuad(Mesh& mesh, const Mesh::Corner (&q)[4]) {
  int base = static_cast<int>(mesh.corners.size());
  for (const auto& c : q) mesh.corners.push_back(c);
  for (int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(base + i);
}

}  // namespace

void Mesh::Extent(glm::vec2& min, glm::vec2& max) const {
  if (corners.empty()) {
    min = max = glm::vec2(0.0f);
    return;
  }
  min = max = corners[0].position;
  for (const auto& c : corners) {
    min = glm::min(min, c.position);
    max = glm::max(max, c.position);
  }
}

void BuildGroundFill(Mesh& mesh, std::span<const glm::vec2> line, const GroundStyle& style) {
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    glm::vec2 a = line[i], b = line[i + 1];
    // Skips vertical steps and spans that run to the left, as well as very narrow ones.
    if (b.x - a.x < kMinSpan) continue;
    const Mesh::Corner q[4] = {{a, {0, 0}, style.fillTop},
                               {b, {1, 0}, style.fillTop},
                               {{b.x, style.bottom}, {1, 1}, style.fillBottom},
                               {{a.x, style.bottom}, {0, 1}, style.fillBottom}};
    AddQuad(mesh, q);
  }
}

void BuildGroundRim(Mesh& mesh, std::span<const glm::vec2> line, const GroundStyle& style) {
  if (line.size() < 2 || style.rimDepth <= 0.0f) return;
  // The band's lower edge lies along the bisector of each corner, so it keeps its depth.
  std::vector<glm::vec2> below(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    glm::vec2 n(0.0f);
    // Sums the unit normals of the spans before and after the point. The first point takes its
    // only span twice, which normalising evens out, and the last point has just the span before
    // it.
    for (size_t j : {i == 0 ? i : i - 1, i}) {
      if (j + 1 >= line.size()) continue;
      glm::vec2 d = line[j + 1] - line[j];
      float len = glm::length(d);
      if (len > kMinSpan) n += glm::vec2(d.y, -d.x) / len;  // downward for a line to the right
    }
    float len = glm::length(n);
    // Normals that cancel, or spans too short to have one, leave no direction, so the band goes
    // straight down.
    n = len > kMinSpan ? n / len : glm::vec2(0.0f, -1.0f);
    // Through a corner the band's edge moves out by 1/cos of half the turn.
    float stretch = 1.0f;
    if (i > 0 && i + 1 < line.size()) {
      glm::vec2 d = line[i + 1] - line[i];
      float dl = glm::length(d);
      if (dl > kMinSpan) {
        // A 90 degree turn has a half angle of 45, so cosHalf is about 0.707 and the stretch about
        // 1.41. Flooring cosHalf at 0.5 caps the stretch at 2, reached at a turn of 120 degrees,
        // and keeps the division away from zero.
        float cosHalf = std::fabs(glm::dot(n, glm::vec2(d.y, -d.x) / dl));
        stretch = std::min(kMaxMiter, 1.0f / std::max(cosHalf, 1.0f / kMaxMiter));
      }
    }
    below[i] = line[i] + n * style.rimDepth * stretch;
  }
  float repeat = std::max(style.rimRepeat, kMinSpan);
  float u = 0.0f;  // repeats of the picture so far along the line
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    float len = glm::length(line[i + 1] - line[i]);
    if (len < kMinSpan) continue;
    float u0 = u, u1 = u + len / repeat;
    // Cut the span wherever a repeat of the picture ends.
    float start = u0;
    // With a repeat of 2, a span 5 long runs from u 0 to 2.5 and is cut into 0-1, 1-2 and 2-2.5;
    // the next span carries on from 0.5 within the picture. The small tolerances stop rounding
    // from leaving a sliver at a cut, and the loop condition also keeps u1 - u0 above zero for the
    // divisions below.
    while (start < u1 - 1e-6f) {
      float tile = std::floor(start + 1e-6f);
      float end = std::min(u1, tile + 1.0f);
      float t0 = (start - u0) / (u1 - u0), t1 = (end - u0) / (u1 - u0);
      glm::vec2 top0 = glm::mix(line[i], line[i + 1], t0),
                top1 = glm::mix(line[i], line[i + 1], t1);
      glm::vec2 bot0 = glm::mix(below[i], below[i + 1], t0);
      glm::vec2 bot1 = glm::mix(below[i], below[i + 1], t1);
      float s0 = start - tile, s1 = end - tile;
      const Mesh::Corner q[4] = {{top0, {s0, 0}, style.rimColor},
                                 {top1, {s1, 0}, style.rimColor},
                                 {bot1, {s1, 1}, style.rimColor},
                                 {bot0, {s0, 1}, style.rimColor}};
      AddQuad(mesh, q);
      start = end;
    }
    u = u1;
  }
}

void MeshRenderer::SetMesh(Mesh mesh) {
  mesh_ = std::move(mesh);
  Changed();
}

void MeshRenderer::SetTexture(std::string svgPath, glm::ivec2 pixels, std::string stylesheet) {
  image_ = Image::FromSvg(svgPath, pixels, stylesheet);
}

// WorldBounds relies on this cached extent, so it must run after each change to mesh_.
void MeshRenderer::Changed() { mesh_.Extent(min_, max_); }

Bounds MeshRenderer::WorldBounds() const {
  Pose pose = DrawPoseOf(object());
  // All four corners of the local box are placed, since rotation can make any of them the
  // outermost: a box from -1 to 1 turned by 45 degrees reaches about 1.41 each way. The result may
  // be larger than the mesh, which only makes culling more cautious.
  const glm::vec2 c[4] = {min_, {max_.x, min_.y}, max_, {min_.x, max_.y}};
  Bounds b{pose.Apply(c[0]), pose.Apply(c[0])};
  for (const auto& p : c) {
    b.min = glm::min(b.min, pose.Apply(p));
    b.max = glm::max(b.max, pose.Apply(p));
  }
  return b;
}

void MeshRenderer::DrawWorld(DrawList& list, const View& view) {
  if (mesh_.indices.empty() || color_.a <= 0.0f) return;
  if (!WorldBounds().Overlaps(view.Visible())) return;
  Pose pose = DrawPoseOf(object());
  // scratch_ matches mesh_.corners entry for entry, so the mesh's indices serve unchanged; each
  // must be below corners.size().
  scratch_.resize(mesh_.corners.size());
  for (size_t i = 0; i < mesh_.corners.size(); ++i) {
    const Mesh::Corner& c = mesh_.corners[i];
    scratch_[i].position = view.WorldToScreen(pose.Apply(c.position));
    scratch_[i].uv = c.uv;
    scratch_[i].color = {c.color.r * color_.r, c.color.g * color_.g, c.color.b * color_.b,
                         c.color.a * color_.a};
  }
  list.AddTriangles(image_, scratch_, mesh_.indices);
}

}  // namespace engine
