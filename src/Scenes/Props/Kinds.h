#pragma once

// The props' own registrations, one a kind of prop, each in its own file.
namespace scenes::props {
void RegisterHay();
void RegisterCrate();
void RegisterBoulder();
void RegisterDumpster();
void RegisterPipe();
void RegisterTires();
void RegisterCrane();
void RegisterLiftBridge();
void RegisterFireRing();
}  // namespace scenes::props
