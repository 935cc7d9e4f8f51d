#include "ui/SzerkesztoAblak.h"

#include "core/LapindaHiba.h"
#include "ui/SorKotes.h"
#include "core/SorSzerkeszto.h"

#include <QPushButton>

SzerkesztoAblak::SzerkesztoAblak(const QString& formNev, const QString& tabla, const QString& kulcsMezo,
                                 QWidget* parent)
    : FormAlap(formNev, parent), m_sor(new SorSzerkeszto(tabla, kulcsMezo, this)),
      m_kotes(new SorKotes(m_sor, this)) {}

void SzerkesztoAblak::kot(QWidget* widget, const QString& mezo) {
    m_kotes->kot(widget, mezo);
}

void SzerkesztoAblak::okGomb(QPushButton* gomb) {
    gomb->setDefault(true);
    connect(gomb, &QPushButton::clicked, this, &SzerkesztoAblak::rogzites);
}

void SzerkesztoAblak::megsemGomb(QPushButton* gomb) {
    gomb->setAutoDefault(false);
    connect(gomb, &QPushButton::clicked, this, &QDialog::reject);
}

QVariant SzerkesztoAblak::szerkeszt(const QVariant& kulcs, const QVariantMap& alapertekek) {
    if (!kulcs.isValid() || kulcs.isNull()) {
        m_sor->beszur(alapertekek);
    } else if (!m_sor->szerkeszt(kulcs)) {
        throw LapindaHiba(QStringLiteral("A szerkesztendő sor már nem létezik."));
    }
    betoltve();
    if (exec() != QDialog::Accepted) return QVariant();
    return m_sor->kulcs();
}

int SzerkesztoAblak::Szerkeszt(int kulcs, const QVariantMap& alapertekek) {
    const QVariant k = szerkeszt(kulcs == -1 ? QVariant() : QVariant(kulcs), alapertekek);
    return k.isValid() && !k.isNull() ? k.toInt() : -1;
}

void SzerkesztoAblak::rogzites() {
    if (m_sor->allapot() == SorSzerkeszto::Allapot::Nincs || !ellenoriz()) return;
    try {
        tarol();
    } catch (const LapindaHiba& h) {
        if (rogzitesHiba(h)) return;
        throw;
    }
    accept();
}

QVariant SzerkesztoAblak::tarol() {
    return m_sor->rogzit();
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
