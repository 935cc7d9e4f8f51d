#include "core/Jogok.h"

namespace {
bool g_rendszergazda = false;
}

namespace Jogok {
bool rendszergazda() {
    return g_rendszergazda;
}

void setRendszergazda(bool igen) {
    g_rendszergazda = igen;
}
} // namespace Jogok
