#pragma once

#include "core/Varrat.h"

#include <QString>
#include <QStringList>

class QWidget;
namespace Jel {
class Jelentes;
}

// Where a report's pages go: the installed printers (CUPS), the preview and direct printing.
// Replaceable for tests, which record the printer and read the pages from a PDF instead.
class JelentesKimenet : public Varrat<JelentesKimenet> {
public:
    // The real one (used while nothing else is installed).
    static JelentesKimenet& alapertelmezett();
    virtual ~JelentesKimenet() = default;

    // The installed printers' names in the order the system reports them.
    virtual QStringList nyomtatok() = 0;
    // Shows the pages in the preview window (modal); `nyomtato` is the printer it formats for and
    // prints on. Returns when the preview is closed.
    virtual void elonezet(Jel::Jelentes& j, const QString& nyomtato, QWidget* parent) = 0;
    // Prints one copy at once, without a printer dialog; an empty or unknown name means the
    // system's default printer. Throws LapindaHiba when the printer refuses the job.
    virtual void nyomtat(Jel::Jelentes& j, const QString& nyomtato) = 0;

    // The installed printer whose name equals `nev` ignoring case ("" when none).
    QString telepitett(const QString& nev);
};
