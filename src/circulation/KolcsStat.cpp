#include "circulation/KolcsStat.h"

#include "catalogue/Idoszak.h"
#include "core/Adathalmaz.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"

#include <QAction>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int TipusOszlopok = 6;

int kapcsolatAzon() {
    return KozosDB::SqlEgesz(QStringLiteral("SELECT CONNECTION_ID();"));
}

} // namespace

Tfrm_KolcsStat::Tfrm_KolcsStat(const QDate& tol, const QDate& ig, QWidget* parent)
    : ListaAblak(QStringLiteral("frm_KolcsStat"), parent), m_tol(tol), m_ig(ig) {
    setWindowTitle(QStringLiteral("Kölcsönzések statisztika"));
    Qry->setSql(QStringList{QStringLiteral("SELECT * FROM kolcsstat"), QStringLiteral("ORDER BY 1;")});
    Qry->setKulcsMezo(QStringLiteral("honap"));
    setRendezesMezo(QStringLiteral("honap"));
    aNyomtat =
        ujMuvelet(QStringLiteral("aNyomtat"), QStringLiteral("Nyomtat"), QKeySequence(Qt::CTRL | Qt::Key_P),
                  QStringLiteral("A kölcsönzési statisztika nyomtatása még nem érhető el."));
    aNyomtat->setEnabled(false);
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
    QSqlQuery q(QSqlDatabase::database());
    if (!q.prepare(QStringLiteral("CALL sp_kolcsstat_add(?, ?)"))) throw LapindaHiba::sqlbol(q.lastError());
    q.addBindValue(m_tol);
    q.addBindValue(m_ig);
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    q.finish();
    setCimPanel(idoszakSzoveg());

    QStringList nevek;
    KozosDB::ListaFeltolt(nevek, QStringLiteral("SELECT tipus_nev FROM tipus ORDER BY tipus;"));
    if (nevek.size() < TipusOszlopok)
        throw LapindaHiba(QStringLiteral("A kölcsönzési statisztikához legalább hat médiatípus kell, "
                                         "az adatbázisban csak %1 van.")
                              .arg(nevek.size()));
    QList<Oszlop> oszlopok{{QStringLiteral("honap"), QStringLiteral("Hónap"), 0.1428, 0}};
    for (int i = 0; i < TipusOszlopok; ++i)
        oszlopok.append({QStringLiteral("t%1").arg(i + 1), nevek.at(i), 0.1428, 0});
    setOszlopok(oszlopok, 44);

    Qry->nyit();
    if (kapcsolatAzon() != azon) {
        Qry->zar();
        throw LapindaHiba(QStringLiteral("Megszakadt a kapcsolat az adatbázis-kiszolgálóval a statisztika "
                                         "készítése közben, kérem, indítsa újra. (2013)"),
                          2013);
    }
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
