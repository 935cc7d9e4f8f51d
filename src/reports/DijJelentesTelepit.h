#pragma once

#include <functional>

class QWidget;

namespace DijJelentes {
// The fee-title picker of the members subsystem, set at start: the chosen title's key, or -1
// when the picker was closed without choosing (also while none is set).
std::function<int(QWidget*)>& JogcimValaszto();
} // namespace DijJelentes

// The main window's acquisition, discard and fee reports: each asks for its period (or day),
// the title report also for its title, and runs its report.
void DijJelentesTelepit();
