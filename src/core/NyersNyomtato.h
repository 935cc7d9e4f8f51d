#pragma once

#include "core/Varrat.h"

#include <QByteArray>
#include <QString>

// Sends bytes unchanged to a printer as one raw job. Replaceable for tests.
class NyersNyomtato : public Varrat<NyersNyomtato> {
public:
    // The real one (used while nothing else is installed).
    static NyersNyomtato& alapertelmezett();
    virtual ~NyersNyomtato() = default;
    // False when the printer could not be reached or the job was refused.
    virtual bool nyomtat(const QString& printerName, const QString& jobTitle, const QByteArray& data) = 0;
};
