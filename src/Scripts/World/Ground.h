#pragma once

#include <map>
#include <memory>

#include "Scripts/World/StageData.h"
#include "Scripts/World/Terrain.h"
#include "platform/physics/World.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace engine {
class Object;
}

/// The road under a stage: pieces of ground built ahead of the car and dropped far behind it,
/// so that a run of any length holds the same few pieces. Each piece is solid ground tagged
/// "Ground" on the ground layer, with its soil, its grass edge and its roadside decor. Pieces
/// meet on a common grid and tell each other their neighbouring points, so a wheel rolls from
/// one to the next as on one line. Ground belongs to no segment: it is there from the first
/// frame and reaches past every hand-over point.
class Ground : public engine::Component {
 public:
  static constexpr double kPieceLength = 40.0;  ///< metres of road in one piece
  static constexpr double kSpacing = 0.5;       ///< metres between the road's points
  static constexpr double kAhead = 260.0;       ///< metres of road kept built ahead of the car
  static constexpr double kBehind = 100.0;      ///< metres of road kept behind it
  static constexpr float kCarSearch = 0.25f;    ///< seconds between looks for a new car
  static constexpr int kSoilRows = 3;           ///< soil pictures below the road line
  static constexpr float kFillDepth = 60.0f;    ///< metres the soil reaches below the stage origin

  // Drawing order of the road, behind the pickups and the car.
  static constexpr int kDecorOrder = -40;
  static constexpr int kFillOrder = -30;
  static constexpr int kSoilOrder = -29;
  static constexpr int kRimOrder = -28;
  // Lava and a chasm's back wall show only where the road is not: they lie behind its fill.
  static constexpr int kBackOrder = -32;
  static constexpr int kPieceOrder = -27;  ///< a chasm's rock faces, a bridge, a roof
  static constexpr const char* kPieceArt = "art/pieces";

  Ground(std::shared_ptr<const StageData> data, std::shared_ptr<const Terrain> terrain,
         std::shared_ptr<const engine::PhysicsMaterial> material);

  /// The car the road follows; looked up by its tag while unset.
  engine::Handle<engine::Object> car;

  /// Builds the road within reach of local x and drops pieces beyond `kBehind` behind it.
  void Stream(double x);
  size_t PieceCount() const { return pieces_.size(); }
  const engine::PhysicsMaterial& Material() const { return *material_; }
  /// The share of a car's usual grip that this road gives: the car's set-up scales its
  /// tyres' friction on the road by it.
  double Grip() const { return data_->grip; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  void Build(long index);
  void Dress(engine::Object& piece, long index, double x0, double x1) const;
  /// Where the road of [x0, x1] has its points: the common grid, and the corners of chasms.
  std::vector<double> RoadXs(double x0, double x1) const;
  /// The special set pieces' share of [x0, x1): lava, chasms, bridges and roofs, their
  /// colliders and their art, under the piece of road that holds that share.
  void BuildSpecials(engine::Object& piece, double x0, double x1) const;
  void BuildLava(engine::Object& piece, const SetPiece& p, double start, double x0,
                 double x1) const;
  void BuildChasm(engine::Object& piece, const SetPiece& p, double start, double x0,
                  double x1) const;
  void BuildBridge(engine::Object& piece, const SetPiece& p, double start, double x0,
                   double x1) const;
  void BuildRoof(engine::Object& piece, const SetPiece& p, double start, double x0,
                 double x1) const;

  std::shared_ptr<const StageData> data_;
  std::shared_ptr<const Terrain> terrain_;
  std::shared_ptr<const engine::PhysicsMaterial> material_;
  std::map<long, engine::Handle<engine::Object>> pieces_;
  double nextSearch_ = 0.0;
};
