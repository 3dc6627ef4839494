#include "Scripts/Garage/Upgrade.h"

void Upgrade::OnCreate() {
  if (!instance) instance = this;
}

void Upgrade::OnDestroy() {
  if (instance == this) instance = nullptr;
}
