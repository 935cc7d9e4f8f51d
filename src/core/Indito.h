#pragma once

#include "core/Varrat.h"

#include <QString>

// Opens a file, program or web address the way the desktop would. Replaceable for tests.
class Indito : public Varrat<Indito> {
public:
    // The real one (used while nothing else is installed).
    static Indito& alapertelmezett();
    virtual ~Indito() = default;
    // `target` is never empty here. False when the system could not start it.
    virtual bool indit(const QString& target, bool visible) = 0;
};
