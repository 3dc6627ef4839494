#pragma once

// The props' own registrations, one a kind of prop, each in its own file.
namespace scenes::props {
void RegisterHay();
}  // namespace scenes::props
