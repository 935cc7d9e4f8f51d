#pragma once

#include <QString>

// Opens a file, program or web address the way the desktop would. Replaceable for tests.
class Indito {
public:
    virtual ~Indito() = default;
    // `target` is never empty here. False when the system could not start it.
    virtual bool indit(const QString& target, bool visible) = 0;

    // The instance in use; the real launcher (QDesktopServices / QProcess) unless one was installed.
    static Indito& aktualis();
    // Installs `uj` (not owned; nullptr restores the real one) and returns the previous one.
    static Indito* beallit(Indito* uj);
};
