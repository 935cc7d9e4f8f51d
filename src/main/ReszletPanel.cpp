/*
 * Builds and fills the detail panel under a main-window grid. The constructor picks, by slot, a
 * title field and a list of caption/field rows. It lays the rows out as two caption/value column
 * pairs beside the slot's picture and keeps one value label per row in m_sorok. frissit then pulls
 * the Adathalmaz's current row through mezoSzoveg into the title and those labels. Nothing in the
 * panel listens for row changes, so frissit has to be called whenever the row moves. ertek reads
 * the texts back.
 */
#include "main/ReszletPanel.h"

#include "core/Adathalmaz.h"
#include "main/Ikonok.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// A title field, plus caption/field-list pairs; a pair with several fields shows them side by side
// in one label.
struct Leiras {
    QString cimMezo;
    QList<QPair<QString, QStringList>> sorok;
};

// Slots 3 and 4 share one layout. Slot 5, and any other value, gets the member layout.
Leiras leiras(int slot) {
    const QPair<QString, QStringList> visszaerk{
        QStringLiteral("Visszaérk"), {QStringLiteral("dat_visszakell"), QStringLiteral("ugyfel_nev")}};
    const QPair<QString, QStringList> elojegyzes{
        QStringLiteral("Előjegyzés"), {QStringLiteral("elojegyezdatum"), QStringLiteral("elojegyeztag_nev")}};
    auto p = [](const char* felirat, const char* mezo) {
        return QPair<QString, QStringList>{QString::fromUtf8(felirat), {QString::fromUtf8(mezo)}};
    };
    switch (slot) {
    case 0:
        return {QStringLiteral("cim"),
                {p("Kiadó", "kiado_nev"), p("Kiadás", "kiadas"), p("Sorozat", "sorozat_nev"),
                 p("Polcon", "polcon"), p("ISBN", "isbn"), p("Polc", "polc_nev"), visszaerk, elojegyzes}};
    case 1:
        return {
            QStringLiteral("cim"),
            {p("Kiadó", "kiado_nev"), p("Kiadás", "kiadas"), p("Polcon", "polcon"), visszaerk, elojegyzes}};
    case 2:
        return {QStringLiteral("cim"),
                {p("Főszereplő", "szerzo"), p("Rendezte", "targykor_nev"), p("Polcon", "polcon"), visszaerk,
                 elojegyzes}};
    case 3:
    case 4:
        return {QStringLiteral("cim"),
                {p("Kiadó", "kiado_nev"), p("Kiadás", "kiadas"), p("Polcon", "polcon"),
                 p("Sorozat", "sorozat_nev"), p("ISBN", "isbn"), p("Polc", "polc_nev"), visszaerk,
                 elojegyzes}};
    default:
        return {QStringLiteral("ugyfel_nev"),
                {p("Kártyaszám", "ugyfelkod"), p("Telefon", "telefon"), p("Cím", "cimstr"),
                 p("E-mail", "emil"), p("Osztály", "osztaly")}};
    }
}
} // namespace

ReszletPanel::ReszletPanel(int slot, Adathalmaz* adathalmaz, QWidget* parent)
    : QWidget(parent), m_slot(slot), m_ds(adathalmaz) {
    setObjectName(QStringLiteral("pReszlet%1").arg(slot));
    const Leiras l = leiras(slot);
    m_cimMezo = l.cimMezo;

    m_cim = new QLabel(this);
    m_cim->setObjectName(QStringLiteral("lblCim"));
    cimBetu();
    m_cim->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* racs = new QGridLayout;
    racs->setHorizontalSpacing(10);
    racs->setVerticalSpacing(2);
    // Two columns of caption/value pairs keep the area low.
    const int perOszlop = (l.sorok.size() + 1) / 2;
    for (int i = 0; i < l.sorok.size(); ++i) {
        Sor s;
        s.felirat = l.sorok[i].first;
        s.mezok = l.sorok[i].second;
        auto* felirat = new QLabel(s.felirat, this);
        // The caption label is disabled only to draw it in the greyed style.
        felirat->setEnabled(false);
        s.ertek = new QLabel(this);
        // Named after the first field, e.g. "lbl_dat_visszakell" for the return row.
        s.ertek->setObjectName(QStringLiteral("lbl_") + s.mezok.first());
        s.ertek->setTextInteractionFlags(Qt::TextSelectableByMouse);
        const int row = i % perOszlop;
        const int col = (i / perOszlop) * 2;
        racs->addWidget(felirat, row, col);
        racs->addWidget(s.ertek, row, col + 1);
        m_sorok.append(s);
    }
    // Only the value columns (1 and 3) take extra width; the caption columns stay as narrow as
    // their text.
    racs->setColumnStretch(1, 1);
    racs->setColumnStretch(3, 1);

    auto* bal = new QVBoxLayout;
    bal->addWidget(m_cim);
    bal->addLayout(racs);
    bal->addStretch();

    auto* kep = new QLabel(this);
    kep->setObjectName(QStringLiteral("imgTipus"));
    kep->setPixmap(Ikonok::Ful(slot, 128));
    kep->setFixedSize(128, 128);

    auto* fo = new QHBoxLayout(this);
    fo->setContentsMargins(8, 4, 8, 4);
    fo->addLayout(bal, 1);
    fo->addWidget(kep, 0, Qt::AlignTop);
    // As high as its texts need at the current font size (at least the picture's height).
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Scales the panel's current font by 1.3, e.g. 10 pt becomes 13 pt bold.
void ReszletPanel::cimBetu() {
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_cim->setFont(f);
}

void ReszletPanel::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Recomputes the title font when the panel's font changes, so it follows the font-size
    // actions.
    if (e->type() == QEvent::FontChange) cimBetu();
}

// Returns an empty string when the data set is inactive or empty, when it lacks the field, or when
// the value is null. Otherwise it uses the data set's own display text for the current row.
QString ReszletPanel::mezoSzoveg(const QString& mezo) const {
    if (!m_ds->aktiv() || m_ds->ures() || m_ds->mezoIndex(mezo) < 0) return {};
    const QVariant v = m_ds->mezo(mezo);
    if (v.isNull()) return {};
    if (mezo == QLatin1String("ugyfelkod"))
        return QStringLiteral("%1").arg(v.toLongLong(), 7, 10, QLatin1Char('0'));
    return m_ds->szoveg(m_ds->aktualisSor(), m_ds->mezoIndex(mezo));
}

void ReszletPanel::frissit() {
    m_cim->setText(mezoSzoveg(m_cimMezo));
    for (Sor& s : m_sorok) {
        QStringList parts;
        for (const QString& mezo : s.mezok) {
            const QString t = mezoSzoveg(mezo);
            // Empty parts are dropped, so a return row with no member name shows only the date,
            // not trailing spaces.
            if (!t.isEmpty()) parts << t;
        }
        s.ertek->setText(parts.join(QStringLiteral("  ")));
    }
}

// Returns the first row whose caption matches, or an empty string for an unknown caption.
QString ReszletPanel::ertek(const QString& felirat) const {
    if (felirat.isEmpty()) return m_cim->text();
    for (const Sor& s : m_sorok)
        if (s.felirat == felirat) return s.ertek->text();
    return {};
}
