/*
 * One list window serves every integer-keyed lookup table, and the text-keyed lists reuse it
 * through the protected constructor. The base constructor checks the table name, which later goes
 * straight into SQL text, and creates the new, edit and delete actions. The public constructor
 * then builds the base WHERE condition from the optional media-type column and the soft-delete
 * filter, and sets the single name column. New and edit go through the virtual sorSzerkeszt and
 * delete through torlendoKulcs, so a derived list replaces only the editor and the key type.
 */
#include "catalogue/Torzsadat.h"

#include "core/Adathalmaz.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/SqlAzonosito.h"
#include "catalogue/Forditas.h"
#include "catalogue/Torzsadat_Szerkeszt.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>

Tfrm_Torzsadat::Tfrm_Torzsadat(const QString& formNev, const QString& tabla, bool torolveSzuro,
                               const QString& felirat, QWidget* parent)
    : ListaAblak(formNev, parent), m_tabla(tabla), m_torolveSzuro(torolveSzuro), m_puhaTorles(torolveSzuro),
      m_felirat(felirat) {
    // Table names come from the program's code; anything else is a fault, not a list.
    SqlAzonosito::ellenoriz(tabla);
    setWindowTitle(felirat);
    setCimPanel(felirat + QStringLiteral("  "));
    // The key column has the table's own name, so table x is keyed by column x.
    Qry->setKulcsMezo(tabla);
    setNincsSorUzenet(QStringLiteral("Nincs kiválasztott sor."));
    muveletekLetrehoz();
}

Tfrm_Torzsadat::Tfrm_Torzsadat(const QString& tabla, bool torolveSzuro, const QString& tipusMezo, int tipus,
                               const QString& felirat, QWidget* parent)
    : Tfrm_Torzsadat(QStringLiteral("frm_Torzsadat"), tabla, torolveSzuro, felirat, parent) {
    m_tipusMezo = tipusMezo;
    m_tipus = tipus;
    QString alap;
    if (!tipusMezo.isEmpty()) {
        // The type column name is also pasted into SQL text, so it gets the same check as the
        // table name.
        SqlAzonosito::ellenoriz(tipusMezo);
        // Column "tipus", type 3 and the filter on give "(tipus = 3) AND (torolve = 'N')"; with no
        // type column and no filter the condition is "(1 = 1)".
        alap = QStringLiteral("(%1 = %2)").arg(tipusMezo).arg(tipus);
        if (torolveSzuro) alap += QStringLiteral(" AND (torolve = 'N')");
    } else {
        alap = torolveSzuro ? QStringLiteral("(torolve = 'N')") : QStringLiteral("(1 = 1)");
    }
    alapSql(alap, nevMezo());
    setOszlopok({{nevMezo(), felirat, 1.0, 0}}, 44);
    // The search is given the same base condition as the list query.
    setKereso(alap, nevMezo());
    setRendezesMezo(nevMezo());
    setKeresesMezo(nevMezo());
}

void Tfrm_Torzsadat::alapSql(const QString& alapFeltetel, const QString& rendezes) {
    // For table x ordered by x_nev the three parts are "SELECT * FROM x", "WHERE <condition>" and
    // "ORDER BY x_nev;".
    m_alapFeltetel = alapFeltetel;
    Qry->setSql(QStringList{QStringLiteral("SELECT * FROM ") + m_tabla,
                            QStringLiteral("WHERE ") + alapFeltetel,
                            QStringLiteral("ORDER BY ") + rendezes + QLatin1Char(';')});
}

void Tfrm_Torzsadat::muveletekLetrehoz() {
    aUj = ujMuvelet(QStringLiteral("aUj"), QStringLiteral("Új sor"), QKeySequence(Qt::Key_Insert));
    aSzerkeszt =
        ujMuvelet(QStringLiteral("aSzerkeszt"), QStringLiteral("Szerkeszt"), QKeySequence(Qt::Key_F2));
    aTorol = ujMuvelet(QStringLiteral("aTorol"), QStringLiteral("Töröl"),
                       QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Sor törlése"));
    muvelet(aUj, this, &Tfrm_Torzsadat::aUjExecute);
    muvelet(aSzerkeszt, this, &Tfrm_Torzsadat::aSzerkesztExecute);
    muvelet(aTorol, this, &Tfrm_Torzsadat::aTorolExecute);
}

QVariant Tfrm_Torzsadat::sorSzerkeszt(const QVariant& kulcs) {
    // A new row gets the list's media type; an existing one keeps its own.
    const int k = kulcs.isValid()
                      ? TorzsadatSorSzerkeszt(kulcs.toInt(), m_tabla, QString(), -1, m_felirat, this)
                      : TorzsadatSorSzerkeszt(-1, m_tabla, m_tipusMezo, m_tipus, m_felirat, this);
    // -1 from the editor means cancelled and becomes an invalid QVariant, which the callers test
    // with isValid.
    return k == -1 ? QVariant() : QVariant(k);
}

QVariant Tfrm_Torzsadat::torlendoKulcs() const {
    // A NULL key counts as 0.
    return Seged::VarEgesz(Qry->mezo(m_tabla));
}

void Tfrm_Torzsadat::aUjExecute() {
    const QVariant k = sorSzerkeszt(QVariant());
    // A cancelled editor leaves the list as it is; a save re-reads it on the new row.
    if (k.isValid()) frissitKulcsra(k);
}

void Tfrm_Torzsadat::aSzerkesztExecute() {
    if (Qry->ures()) {
        Seged::HibaUzenet(QStringLiteral("Nincs sor kiválasztva."), this);
        return;
    }
    const QVariant k = sorSzerkeszt(Qry->mezo(m_tabla));
    if (k.isValid()) frissitKulcsra(k);
}

void Tfrm_Torzsadat::aTorolExecute() {
    if (Qry->ures()) {
        Seged::HibaUzenet(QStringLiteral("Nincs sor kiválasztva."), this);
        return;
    }
    if (!Seged::Kerdes(QStringLiteral("Valóban töröljem a sort?"), QStringLiteral("Megerősítés"), this))
        return;
    // The key goes bound: a code may hold any character, and the statement must hit that row only.
    const QString feltetel = QStringLiteral(" WHERE ") + m_tabla + QStringLiteral(" = ?;");
    // m_tabla was checked in the constructor, so it may be concatenated into the statement while
    // the key is bound.
    QSqlQuery q;
    q.prepare(m_puhaTorles
                  ? QStringLiteral("UPDATE ") + m_tabla + QStringLiteral(" SET torolve = 'I'") + feltetel
                  : QStringLiteral("DELETE FROM ") + m_tabla + feltetel);
    q.addBindValue(torlendoKulcs());
    // A failed statement throws before the list is refreshed.
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    // A plain refresh rather than frissitKulcsra, since the deleted row is no longer a row to
    // return to.
    Qry->frissit();
}

void Tfrm_Torzsadat::DBGrid1TitleClick(int) {
    // One column, always in name order: the click only goes to the search box.
    Edit1->setFocus(Qt::OtherFocusReason);
}

void Tfrm_Torzsadat::showEvent(QShowEvent* e) {
    // The base show runs first, then the texts go through UrlapFordit unless a derived list
    // switches that off, as the text-keyed list does.
    ListaAblak::showEvent(e);
    if (forditando()) UrlapFordit(this);
}

int TorzsadatValaszt(int kulcs, bool valasztas, const QString& tabla, bool torolveSzuro,
                     const QString& tipusMezo, int tipus, QString& nev, const QString& felirat,
                     QWidget* parent) {
    Tfrm_Torzsadat w(tabla, torolveSzuro, tipusMezo, tipus, felirat, parent);
    w.setValasztas(valasztas);
    const int eredmeny = w.Valaszt(kulcs);
    // `nev` is written only on acceptance, from the chosen record's x_nev column.
    if (eredmeny != -1) nev = Seged::VarSzoveg(w.valasztottRekord().value(w.nevMezo()));
    return eredmeny;
}

int TorzsadatValasztMind(int kulcs, bool valasztas, const QString& tabla, const QString& tipusMezo, int tipus,
                         const QString& felirat, QWidget* parent) {
    QString nev;
    // The name is read into a local and discarded, and with the filter off deleted rows are listed
    // too.
    return TorzsadatValaszt(kulcs, valasztas, tabla, false, tipusMezo, tipus, nev, felirat, parent);
}
