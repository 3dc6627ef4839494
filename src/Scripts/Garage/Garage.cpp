#include "Scripts/Garage/Garage.h"

void Garage::OnCreate() {
  if (!instance) instance = this;
}

void Garage::OnDestroy() {
  if (instance == this) instance = nullptr;
}
