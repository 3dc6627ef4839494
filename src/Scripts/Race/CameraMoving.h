#pragma once

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Object.h"

class CarController;

/// The driving camera's zoom: wider with speed and in the air. It also keeps the camera's
/// start offset from the car, which the background layers read.
class CameraMoving : public engine::Component {
 public:
  /// Zoom values of one kind of run: lens sizes in world units, rates per second.
  struct Zoom {
    float speedShare;     ///< lens growth per m/s of forward speed
    float maxSpeedShare;  ///< the speed's share is held within 0 and this
    float groundSize;     ///< lens on the ground, before the speed's share
    float groundRate;
    float airSize;  ///< lens in the air
    float airRate;
  };
  static constexpr Zoom kRunZoom{0.15f, 2.0f, 5.5f, 1.0f, 8.0f, 0.5f};
  static constexpr Zoom kTrialZoom{0.15f, 3.0f, 5.3f, 1.2f, 9.2f, 0.8f};

  /// Set when it is created while unset.
  static inline CameraMoving* instance = nullptr;

  engine::Handle<engine::Camera> mainCam;
  engine::Handle<engine::FollowCamera> cam;
  engine::Handle<engine::Object> target;  ///< the run's car
  engine::Handle<CarController> carController;
  bool isCarInit = false;
  bool isTrial = false;
  bool isMenu = false;
  /// The camera stays where the car fell off a cliff.
  bool stopCam = false;
  float speedCor = 0.0f;
  float targetShift = 3.0f;
  float camstartx = 0.0f, camstarty = 0.0f;
  float refreshRate = 60.0f;

  /// Binds the zoom to the run's car.
  void CarInit();
  /// Notes the camera's offset from the car.
  void StartCam();
  /// One zoom step of `dt` seconds, on the ground or in the air.
  void Step(float dt, bool grounded);

  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;
};
