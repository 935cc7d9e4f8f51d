/*
 * A dialog for a start and an end date, with six quick buttons that fill both fields from a
 * reference day (m_ma, or today when it is not set). The periods come from the static
 * gyorsIdoszak, which needs no window, and the week case uses hetElsoNapja. IdoszakMegadas builds
 * the window, presets the dates, runs it modally and copies the dates back on accept. Tab order
 * runs start, end, the quick buttons in table order, then OK and Cancel. Translation runs on show,
 * so a caption set after construction is translated too.
 */
#include "catalogue/Idoszak.h"

#include "catalogue/Forditas.h"
#include "catalogue/Naptar.h"
#include "ui/GombSor.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_Idoszak::Tfrm_Idoszak(QWidget* parent) : FormAlap(QStringLiteral("frm_Idoszak"), parent, false) {
    setWindowTitle(QStringLiteral("Időszak megadása"));

    auto* intervallum = new QGroupBox(QStringLiteral("Intervallum"), this);
    intervallum->setObjectName(QStringLiteral("GroupBox1"));
    m_also = Naptar::datumMezo(intervallum, QStringLiteral("eAlso"));
    m_felso = Naptar::datumMezo(intervallum, QStringLiteral("eFelso"));
    auto* kotojel = new QLabel(QStringLiteral("–"), intervallum);
    auto* il = new QHBoxLayout(intervallum);
    il->addWidget(m_also, 1);
    il->addWidget(kotojel);
    il->addWidget(m_felso, 1);

    auto* idoszak = new QGroupBox(QStringLiteral("Időszak"), this);
    idoszak->setObjectName(QStringLiteral("GroupBox2"));
    auto* gl = new QGridLayout(idoszak);
    // Each row ties a button's object name, label and period together; the loop below builds,
    // connects and places them in this order.
    struct GombAdat {
        const char* nev;
        QString szoveg;
        Gyors melyik;
    };
    const GombAdat gombok[] = {
        {"btnMa", QStringLiteral("Csak a mai nap"), Gyors::MaiNap},
        {"btnHet", QStringLiteral("Ez a hét"), Gyors::EzAHet},
        {"btnHonap", QStringLiteral("Ez a hónap"), Gyors::EzAHonap},
        {"btnMultHonap", QStringLiteral("Múlt hónap"), Gyors::MultHonap},
        {"btnIden", QStringLiteral("Idén"), Gyors::Iden},
        {"btnTavaly", QStringLiteral("Tavaly"), Gyors::Tavaly},
    };
    int i = 0;
    // elozo chains the tab order: from the end field through each quick button, and finally to OK.
    QWidget* elozo = m_felso;
    setTabOrder(m_also, m_felso);
    for (const GombAdat& g : gombok) {
        auto* b = new QPushButton(g.szoveg, idoszak);
        b->setObjectName(QString::fromLatin1(g.nev));
        b->setAutoDefault(false);
        const Gyors melyik = g.melyik;
        // melyik is captured by value; `g` refers into a local array that no longer exists when
        // the button is clicked.
        connect(b, &QPushButton::clicked, this, [this, melyik] { gyorsGomb(melyik); });
        // Two columns: the day and the weeks, months and years side by side.
        gl->addWidget(b, i / 2, i % 2);
        setTabOrder(elozo, b);
        elozo = b;
        ++i;
    }

    const GombSor::Gombok g = GombSor::elfogadElvet(this);
    m_ok = g.ok;
    m_megsem = g.megsem;
    setTabOrder(elozo, m_ok);
    setTabOrder(m_ok, m_megsem);

    auto* fo = new QVBoxLayout(this);
    fo->addWidget(intervallum);
    fo->addWidget(idoszak);
    fo->addSpacing(4);
    fo->addLayout(GombSor::sor(g));
    m_also->setFocus();
}

void Tfrm_Idoszak::setIdoszak(const QDate& also, const QDate& felso) {
    // An invalid date, such as a default-constructed QDate, falls back to today in that field.
    m_also->setDate(also.isValid() ? also : QDate::currentDate());
    m_felso->setDate(felso.isValid() ? felso : QDate::currentDate());
}

QDate Tfrm_Idoszak::also() const {
    return m_also->date();
}

QDate Tfrm_Idoszak::felso() const {
    return m_felso->date();
}

QDate Tfrm_Idoszak::hetElsoNapja(int ev, int het) {
    const QDate jan4(ev, 1, 4);
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so 1 - dayOfWeek steps back to that week's
    // Monday; when 4 January is a Thursday (4), this is addDays(-3), which gives 1 January.
    const QDate elsoHetfo = jan4.addDays(1 - jan4.dayOfWeek());
    // Week `het` starts 7 * (het - 1) days after week 1's Monday; week 1 itself adds nothing.
    return elsoHetfo.addDays(7 * (het - 1));
}

std::pair<QDate, QDate> Tfrm_Idoszak::gyorsIdoszak(Gyors melyik, const QDate& ma) {
    switch (melyik) {
    case Gyors::MaiNap:
        return {ma, ma};
    case Gyors::EzAHet: {
        // Week and week-numbering year both from the ISO week date: around New Year the week
        // may belong to the neighbouring year.
        int ev = 0;
        const int het = ma.weekNumber(&ev);
        const QDate hetfo = hetElsoNapja(ev, het);
        return {hetfo, hetfo.addDays(6)};
    }
    case Gyors::EzAHonap: {
        const QDate elso(ma.year(), ma.month(), 1);
        // The first of the next month minus one day is the last day of this month, whether the
        // month has 28, 29, 30 or 31 days.
        return {elso, elso.addMonths(1).addDays(-1)};
    }
    case Gyors::MultHonap: {
        // addMonths(-1) from the first of January gives the first of December of the previous
        // year, so the year boundary needs no special case.
        const QDate elso = QDate(ma.year(), ma.month(), 1).addMonths(-1);
        return {elso, elso.addMonths(1).addDays(-1)};
    }
    case Gyors::Iden:
        return {QDate(ma.year(), 1, 1), QDate(ma.year(), 12, 31)};
    case Gyors::Tavaly:
        return {QDate(ma.year() - 1, 1, 1), QDate(ma.year() - 1, 12, 31)};
    }
    // Reached only when `melyik` holds a value outside the enum.
    return {ma, ma};
}

void Tfrm_Idoszak::gyorsGomb(Gyors melyik) {
    // The reference day is resolved at click time, so a window left open past midnight counts from
    // the new day unless setMa fixed it.
    const auto [also, felso] = gyorsIdoszak(melyik, m_ma.isValid() ? m_ma : QDate::currentDate());
    m_also->setDate(also);
    m_felso->setDate(felso);
}

void Tfrm_Idoszak::showEvent(QShowEvent* event) {
    FormAlap::showEvent(event);
    // Translated on every show, after the caption passed to IdoszakMegadas is in place.
    UrlapFordit(this);
}

bool IdoszakMegadas(QDate& also, QDate& felso, const QString& caption, QWidget* parent) {
    Tfrm_Idoszak ablak(parent);
    if (!caption.isEmpty()) ablak.setWindowTitle(caption);
    ablak.setIdoszak(also, felso);
    // On cancel the caller's dates are left untouched.
    if (ablak.exec() != QDialog::Accepted) return false;
    also = ablak.also();
    felso = ablak.felso();
    return true;
}
