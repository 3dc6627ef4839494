#include "Scripts/Tasks/Tasks.h"

#include "Scripts/Profile/Keys.h"

int Tasks::ValidSlotState(int value) {
  return value == kDone ? kDone : keys::ClampIndex(value, kKinds);
}

void Tasks::OnStart() { instance = this; }

void Tasks::OnDestroy() {
  if (instance == this) instance = nullptr;
}
