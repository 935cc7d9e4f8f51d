/*
 * Runs the edit cycle of one table row in a modal dialog. szerkeszt() starts a new row or loads an
 * existing one, calls betoltve() and waits in exec(). rogzites(), wired to the OK button, closes
 * any pending date fields and runs ellenoriz() before tarol() writes the row and accept() closes
 * the dialog. tarol() takes the retrying path through KozosDB::KulccsalBeszur only for a new row
 * whose key is still the one recorded in m_javasoltKulcs when the row was started. A LapindaHiba
 * thrown while storing goes to the virtual rogzitesHiba(), and done() drops unstored changes on
 * any close that is not an accept.
 */
#include "ui/SzerkesztoAblak.h"

#include "ui/DatumMezo.h"

#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "ui/SorKotes.h"
#include "core/SorSzerkeszto.h"

#include <QPushButton>
#include <QSqlError>
#include <optional>

// m_kotes is built from m_sor, which works because m_sor is declared first and so is initialized
// first; both are children of the dialog and go away with it.
SzerkesztoAblak::SzerkesztoAblak(const QString& formNev, const QString& tabla, const QString& kulcsMezo,
                                 QWidget* parent)
    : FormAlap(formNev, parent), m_sor(new SorSzerkeszto(tabla, kulcsMezo, this)),
      m_kotes(new SorKotes(m_sor, this)) {}

// Binding goes through the shared SorKotes, which works on m_sor, so every bound widget follows
// the same row.
void SzerkesztoAblak::kot(QWidget* widget, const QString& mezo) {
    m_kotes->kot(widget, mezo);
}

void SzerkesztoAblak::okGomb(QPushButton* gomb) {
    // As the default button, OK is what Enter in a field presses, so Enter runs rogzites().
    gomb->setDefault(true);
    connect(gomb, &QPushButton::clicked, this, &SzerkesztoAblak::rogzites);
}

void SzerkesztoAblak::megsemGomb(QPushButton* gomb) {
    // Without this, a Mégsem that takes focus would become the auto-default, and Enter would
    // reject instead of storing.
    gomb->setAutoDefault(false);
    connect(gomb, &QPushButton::clicked, this, &QDialog::reject);
}

QVariant SzerkesztoAblak::szerkeszt(const QVariant& kulcs, const QVariantMap& alapertekek) {
    // A null or invalid key starts a new row. Its key value right after beszur is kept, so that
    // tarol() can later tell whether the operator changed it.
    if (!kulcs.isValid() || kulcs.isNull()) {
        m_sor->beszur(alapertekek);
        m_javasoltKulcs = m_sor->ertek(m_sor->kulcsMezo());
    } else if (!m_sor->szerkeszt(kulcs)) {
        // A key with no row behind it throws before betoltve() and exec(), so the dialog is never
        // shown.
        throw LapindaHiba(QStringLiteral("A szerkesztendő sor már nem létezik."));
    }
    betoltve();
    // Any close other than accept (Mégsem, Esc, the close button) returns an invalid QVariant;
    // done() has already discarded the row by then.
    if (exec() != QDialog::Accepted) return QVariant();
    // After accept, the row is in edit state on the stored row, so this is the key it was stored
    // under. After a retry, that can differ from the proposed key.
    return m_sor->kulcs();
}

int SzerkesztoAblak::Szerkeszt(int kulcs, const QVariantMap& alapertekek) {
    // -1 maps to a null QVariant and so starts a new row. For example, Szerkeszt(-1) that stores
    // key 42 returns 42, and the same call left with Mégsem returns -1.
    const QVariant k = szerkeszt(kulcs == -1 ? QVariant() : QVariant(kulcs), alapertekek);
    return k.isValid() && !k.isNull() ? k.toInt() : -1;
}

void SzerkesztoAblak::rogzites() {
    // A date still being typed is read first: one that is not a date stops the store.
    if (!DatumMezo::mindLezar(this)) return;
    // With no row in insert or edit state, or when ellenoriz() refuses, nothing is stored and the
    // dialog stays open.
    if (m_sor->allapot() == SorSzerkeszto::Allapot::Nincs || !ellenoriz()) return;
    try {
        tarol();
    } catch (const LapindaHiba& h) {
        // A failure the editor has already reported keeps the dialog open with the row unstored.
        // Any other failure is rethrown unchanged to the caller of rogzites().
        if (rogzitesHiba(h)) return;
        throw;
    }
    accept();
}

QVariant SzerkesztoAblak::tarol() {
    // All three must hold: the feature is on, the row is new, and the key column still equals its
    // starting value. A key typed by the operator fails the last test and is stored as typed
    // through SorSzerkeszto::rogzit().
    if (m_szamitottKulcs && m_sor->allapot() == SorSzerkeszto::Allapot::Beszuras &&
        m_sor->ertek(m_sor->kulcsMezo()) == m_javasoltKulcs) {
        rogzitSzamitottKulccsal();
        // rogzitSzamitottKulccsal returns nothing, so the key is read back from the row, which
        // holds the key of the successful attempt.
        return m_sor->kulcs();
    }
    return m_sor->rogzit();
}

void SzerkesztoAblak::rogzitSzamitottKulccsal() {
    // Keeps the last LapindaHiba thrown by an attempt, so the caller sees the editor's own error
    // rather than the one the helper builds.
    std::optional<LapindaHiba> utolso;
    try {
        // The helper calls the lambda with a candidate key. Each call writes that key into the key
        // column and updates m_javasoltKulcs, so a later OK still counts as an unchanged proposal,
        // then stores. An empty QSqlError means success; a failure comes back as a statement error
        // with the LapindaHiba's message, and its number as the native code.
        KozosDB::KulccsalBeszur(m_sor->kulcsMezo(), m_sor->tabla(), [&](int kulcs) {
            m_sor->setErtek(m_sor->kulcsMezo(), kulcs);
            m_javasoltKulcs = m_sor->ertek(m_sor->kulcsMezo());
            try {
                m_sor->rogzit();
                return QSqlError();
            } catch (const LapindaHiba& h) {
                utolso = h;
                return QSqlError(QString(), h.message(), QSqlError::StatementError,
                                 QString::number(h.hibaszam()));
            }
        });
    } catch (const LapindaHiba&) {
        // The store's own failure, as the editor would have met it without the retries.
        if (utolso) throw *utolso;
        // With nothing kept, no attempt reached a failing rogzit(), so the helper's own error is
        // passed on.
        throw;
    }
}

bool SzerkesztoAblak::hibasAdat(const LapindaHiba& hiba) {
    // Only these five numbers produce the message here. 1364 and every other number return false,
    // even those that hibaSzoveg has a text for.
    switch (hiba.hibaszam()) {
    case 1048:
    case 1264:
    case 1292:
    case 1366:
    case 1406:
        Seged::HibaUzenet(QStringLiteral("Hibás adat megadás: ") + hibaSzoveg(hiba), this);
        return true;
    default:
        return false;
    }
}

bool SzerkesztoAblak::rogzitesHiba(const LapindaHiba&) {
    return false;
}

void SzerkesztoAblak::done(int r) {
    // Leaving without OK drops what was typed; after a successful store there is nothing left.
    if (r != QDialog::Accepted && m_sor->allapot() != SorSzerkeszto::Allapot::Nincs && m_sor->valtozott())
        m_sor->elvet();
    FormAlap::done(r);
}

QString SzerkesztoAblak::hibaSzoveg(const LapindaHiba& hiba) {
    // 1062 and 1586 share one text, as do 1048 with 1364 and 1292 with 1366. Any number not listed
    // falls back to the server's own message.
    switch (hiba.hibaszam()) {
    case 1062:
    case 1586:
        return QStringLiteral("Ilyen azonosítójú sor már létezik.");
    case 1048:
    case 1364:
        return QStringLiteral("Kötelező adat hiányzik.");
    case 1406:
        return QStringLiteral("Túl hosszú adat.");
    case 1264:
        return QStringLiteral("A szám nem fér el a mezőben.");
    case 1292:
    case 1366:
        return QStringLiteral("Hibás formájú adat.");
    case 1451:
        return QStringLiteral("A sorra más adatok hivatkoznak, nem törölhető.");
    case 1452:
        return QStringLiteral("Nem létező tételre hivatkozik.");
    default:
        return hiba.message();
    }
}
