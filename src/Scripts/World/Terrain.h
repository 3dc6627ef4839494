#pragma once

#include <vector>

#include "Scripts/World/StageData.h"

/// The road's height along a stage: seeded hills that grow with the difficulty curve over the
/// start part, the hand-placed set pieces on top, and past the start part the pair of repeat
/// stages over and over. The same data always gives the same road, so any piece of it can be
/// built again exactly where and when it is needed.
class Terrain {
 public:
  explicit Terrain(const StageData& data);

  /// Metres above the stage's origin of the road at world x (0 at the start line).
  double Height(double x) const;
  /// Degrees of the road's climb at world x, positive uphill to the right.
  double SlopeDegrees(double x) const;
  /// Where a coin line over the set piece at x should lie instead of on the road, or the
  /// road itself when no piece is there: coins trace the good line over kickers.
  double GoodLine(double x, double lift) const;

  /// The set piece the road is in at world x, with the world x where that piece starts.
  const SetPiece* PieceAt(double x, double* start = nullptr) const;
  /// World x moved out past a chasm or a lava pool it lies in: a place to stand things on.
  double Clear(double x) const;
  /// Height of the plain hills at world x, under whatever set piece is there.
  double Hills(double x) const;
  /// The flat top of a lava pool that starts at world x `start`: the road below it is in lava.
  double LavaLevel(const SetPiece& p, double start) const;
  /// Height of a bridge's deck at world x, for the bridge that starts at world x `start`.
  double DeckHeight(const SetPiece& p, double start, double x) const;
  /// Metres a chasm's walls lean in from its lips down to its floor.
  static constexpr double kChasmWall = 0.8;
  /// Metres of a lava pool's banks at most for each metre of its depth: a car drives out.
  static constexpr double kLavaBankPerDepth = 4.0;

  double RoadStart() const { return roadStart_; }
  double StartLength() const { return startLength_; }
  double Period() const { return period_; }

  /// The set pieces of the start part and of one pass of both repeat stages (x relative to
  /// the start part's end), for laying pickups.
  const std::vector<SetPiece>& Pieces() const { return pieces_; }
  const std::vector<SetPiece>& RepeatPieces() const { return repeatPieces_; }

  struct Knot {
    double x, h;
  };

 private:
  static double Smooth(const std::vector<Knot>& knots, double x);
  static double Profile(const std::vector<Knot>& knots, const std::vector<SetPiece>& pieces,
                        double x);
  static const SetPiece* PieceIn(const std::vector<SetPiece>& pieces, double x);
  /// Folds a world x past the start part into one pass of the repeat stages.
  double Fold(double x, bool& repeat) const;

  double roadStart_, startLength_, period_;
  std::vector<Knot> startKnots_, repeatKnots_;
  std::vector<SetPiece> pieces_, repeatPieces_;
};
