#pragma once

#include <array>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace engine {
class Object;
}
class Segment;

/// The root of every map a run drives on. On an endless stage it turns a finite layout into a
/// road without end: past the start part come two repeat stages that leap-frog each other,
/// the one behind being moved two stage lengths ahead once the car is well onto the other,
/// and a lap counter tells the segments which fuel cans to lay out.
class Stage : public engine::Component {
 public:
  static constexpr int kStartLength = 9900;        ///< metres of the start part
  static constexpr float kFindCar = 5.0f;          ///< seconds before the root looks for the car
  static constexpr double kHandOverLead = 100.0;   ///< metres before a repeat stage's end
  static constexpr double kHandOverTail = 2300.0;  ///< metres into the next one
  /// Length of one repeat stage by stage id.
  static constexpr std::array<float, 8> kRepeatLength = {3304.0f, 4300.8f, 4804.3f, 2688.0f,
                                                         3222.8f, 3611.0f, 3225.0f, 3625.5f};
  /// The repeat length of a stage past that table, from its own map; 0 when unknown.
  double mapRepeatLength = 0.0;

  /// The live endless stage root; a new root takes it only while it is unset.
  static inline engine::Handle<Stage> instance;

  engine::Handle<engine::Object> carPosition;
  std::array<engine::Handle<engine::Object>, 2> rStage;
  /// The segments of both repeat stages: the first half on `rStage[0]`, the rest on `rStage[1]`.
  std::vector<engine::Handle<Segment>> segments;
  bool isInitCar = false;
  int lengthStage = kStartLength;
  int curStage = 0;  ///< the stage id, fixed by the map that carries this root
  std::array<bool, 2> exRStage{false, false};
  bool overStage = false;
  bool doubleRStage = false;
  int iteration = 2;
  int parity = 0;
  /// The fuel cans laid on the map itself; the run collects them at its start.
  std::vector<engine::Handle<engine::Object>> fuels;

  /// Length of one repeat stage of this map; 0 for a stage id with none, which never goes on
  /// past its first repeat stage.
  double RepeatLength() const;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 protected:
  /// Trials and missions replace the search for the car with recording themselves.
  virtual bool Extends() const { return true; }

 private:
  engine::Routine FindCar();
  void HandOver(double carX);
};
