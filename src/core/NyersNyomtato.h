#pragma once

#include <QByteArray>
#include <QString>

// Sends bytes unchanged to a printer as one raw job. Replaceable for tests.
class NyersNyomtato {
public:
    virtual ~NyersNyomtato() = default;
    // False when the printer could not be reached or the job was refused.
    virtual bool nyomtat(const QString& printerName, const QString& jobTitle, const QByteArray& data) = 0;

    // The instance in use; the real one (a CUPS raw job) unless one was installed.
    static NyersNyomtato& aktualis();
    // Installs `uj` (not owned; nullptr restores the real one) and returns the previous one.
    static NyersNyomtato* beallit(NyersNyomtato* uj);
};
