/*
 * Copies the wheel's position every frame and leaves rotation alone.
 */
#include "Scripts/ElementObj/MotoPart.h"

#include "platform/scene/Object.h"

void MotoPart::OnFrame() {
  if (motoWheel) object().SetPosition(motoWheel->Position());
}
