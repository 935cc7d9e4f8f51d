#pragma once

#include <functional>

class QWidget;

namespace Kolcson {
// The member picker (no preselection, choosing allowed): the chosen member's key or -1. Set by
// the members subsystem; while it is not set, the actions that need a member pick nothing.
std::function<int(QWidget* parent)>& TagValaszto();
} // namespace Kolcson

// Registers the main window's circulation actions: "Kölcsönzés", "Kölcsönad", "Visszavesz",
// "Hosszabbít", "Előjegyzés", "Történet", "Hol van?", "Statisztika", "Kölcsönzések statisztika".
void KolcsonzesTelepit();
