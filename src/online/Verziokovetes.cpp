/*
 * Shows a modal notice when the web service reports a version newer than the one the library
 * dismissed, and stores the dismissed version. VerzioFuttat() downloads and parses the version
 * data in the background, compares it with `beallit.verzioelfogadva`, and opens
 * Tfrm_Verziokovetes. That window's tovabb() writes the shown version back.
 */
#include "online/Verziokovetes.h"

#include "core/KozosDB.h"
#include "core/Seged.h"
#include "core/Verzio.h"
#include "core/WebSzolgaltatas.h"

#include <QFile>
#include <QLabel>
#include <QPointer>

Tfrm_Verziokovetes::Tfrm_Verziokovetes(const QString& verzio, const QString& leiras, QWidget* parent)
    : Ertesito(QStringLiteral("frm_Verziokovetes"), QStringLiteral("Többet ne figyelmeztessen"), parent),
      m_verzio(verzio) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    // Over the middle of the screen, apart from the news window that may come at the same start.
    viselkedes()->setKozepre(true);
    setWindowTitle(QStringLiteral("Verziókövetés") + QStringLiteral(": ") + verzio);
    cimke()->setText(QStringLiteral("Új verzió megjelenés"));
    setSzoveg(leiras, QStringLiteral("[A leírás túl hosszú, ezért csak az eleje látszik.]"));
}

void Tfrm_Verziokovetes::tovabb(bool tobbetNe) {
    if (!tobbetNe) return;
    KozosDB::SqlFuttat(QStringLiteral("UPDATE beallit SET verzioelfogadva = ") + Seged::SqlSzoveg(m_verzio) +
                       QStringLiteral(";"));
}

void VerzioFuttat(QWidget* szulo) {
    if (!WebSzolgaltatas::Beallitva()) return;
    const QString fajl = WebSzolgaltatas::VerzioFajl();
    QPointer<QWidget> ablak(szulo);
    WebSzolgaltatas::LetoltHatterben(WebSzolgaltatas::VerzioCim(), fajl, szulo, [ablak, fajl](bool ok) {
        if (!ok || !ablak) return;
        QFile f(fajl);
        if (!f.open(QIODevice::ReadOnly)) return;
        WebSzolgaltatas::Verzio v;
        if (!WebSzolgaltatas::VerzioOlvas(f.readAll(), v)) return;
        const QString elfogadva =
            KozosDB::SqlErtek(QStringLiteral("SELECT verzioelfogadva FROM beallit;"), Lapinda::ProgramVerzio);
        if (!WebSzolgaltatas::VerzioUjabb(v.verzio, elfogadva)) return;
        auto* w = new Tfrm_Verziokovetes(v.verzio, v.leiras, ablak);
        // open() shows the modal window and returns at once, so this callback does not wait for
        // it.
        w->open();
    });
}
