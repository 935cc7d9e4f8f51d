#include "circulation/KolcsStat.h"

#include "catalogue/Idoszak.h"
#include "core/Adathalmaz.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "reports/rpt_KolcsStat.h"

#include <QAction>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int TipusOszlopok = 6;

int kapcsolatAzon() {
    return KozosDB::SqlEgesz(QStringLiteral("SELECT CONNECTION_ID();"));
}

LapindaHiba szakadt() {
    return LapindaHiba(QStringLiteral("Megszakadt a kapcsolat az adatbázis-kiszolgálóval a statisztika "
                                      "készítése közben, kérem, indítsa újra. (2013)"),
                       2013);
}

} // namespace

Tfrm_KolcsStat::Tfrm_KolcsStat(const QDate& tol, const QDate& ig, QWidget* parent)
    : ListaAblak(QStringLiteral("frm_KolcsStat"), parent), m_tol(tol), m_ig(ig) {
    setWindowTitle(QStringLiteral("Kölcsönzések statisztika"));
    Qry->setSql(QStringList{QStringLiteral("SELECT * FROM kolcsstat"), QStringLiteral("ORDER BY 1;")});
    Qry->setKulcsMezo(QStringLiteral("honap"));
    setRendezesMezo(QStringLiteral("honap"));
    aNyomtat =
        ujMuvelet(QStringLiteral("aNyomtat"), QStringLiteral("Nyomtat"), QKeySequence(Qt::CTRL | Qt::Key_P));
    muvelet(aNyomtat, this, &Tfrm_KolcsStat::aNyomtatExecute);
    resize(900, 460);
}

QString Tfrm_KolcsStat::idoszakSzoveg() const {
    return m_tol.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ") +
           m_ig.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral("  ");
}

void Tfrm_KolcsStat::betolt() {
    // The figures live in a temporary table of this session: a session renewed in between (the
    // client library reconnects by itself) would show the empty shared table as if no loans were
    // made, so the session must be the same from the call to the end of the read.
    const int azon = kapcsolatAzon();
    m_kapcsolat = azon;
    QSqlQuery q(QSqlDatabase::database());
    if (!q.prepare(QStringLiteral("CALL sp_kolcsstat_add(?, ?)"))) throw LapindaHiba::sqlbol(q.lastError());
    q.addBindValue(m_tol);
    q.addBindValue(m_ig);
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    q.finish();
    setCimPanel(idoszakSzoveg());

    const QStringList nevek = rpt_KolcsStat::TipusNevek();
    QList<Oszlop> oszlopok{{QStringLiteral("honap"), QStringLiteral("Hónap"), 0.1428, 0}};
    for (int i = 0; i < TipusOszlopok; ++i)
        oszlopok.append({QStringLiteral("t%1").arg(i + 1), nevek.at(i), 0.1428, 0});
    setOszlopok(oszlopok, 44);

    Qry->nyit();
    if (kapcsolatAzon() != azon) {
        Qry->zar();
        throw szakadt();
    }
}

void Tfrm_KolcsStat::aNyomtatExecute() {
    // The report reads the figures again from this session's table: in a session renewed since
    // the window opened that table is gone, and the print would show no loans at all.
    if (kapcsolatAzon() != m_kapcsolat) throw szakadt();
    rpt_KolcsStat::Nyomtat(idoszakSzoveg().trimmed(), this);
}

void Tfrm_KolcsStat::megnyit() {
    betolt();
    valaszt(QVariant());
}

void KolcsStatisztika(QWidget* parent) {
    QDate ig = QDate::currentDate();
    QDate tol = ig.addMonths(-12);
    if (!IdoszakMegadas(tol, ig, QString(), parent)) return;
    Tfrm_KolcsStat ablak(tol, ig, parent);
    ablak.megnyit();
}
