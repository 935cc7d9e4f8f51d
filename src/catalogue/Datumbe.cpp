/*
 * A modal date dialog with a date field, a hidden time field and OK/Cancel buttons. DatumMegadas
 * drives it: it sets the starting date, runs the dialog and reads the date back only on
 * acceptance.
 */
#include "catalogue/Datumbe.h"

#include "catalogue/Forditas.h"
#include "catalogue/Naptar.h"
#include "ui/GombSor.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

Tfrm_Datumbe::Tfrm_Datumbe(QWidget* parent) : FormAlap(QStringLiteral("frm_Datumbe"), parent, false) {
    setWindowTitle(QStringLiteral("Dátum megadása"));

    m_datum = Naptar::datumMezo(this, QStringLiteral("DateTimePicker1"));
    m_ido = new QTimeEdit(this);
    m_ido->setObjectName(QStringLiteral("DateTimePicker2"));
    m_ido->setDisplayFormat(QStringLiteral("HH:mm"));
    // The time editor is created and named but never shown.
    m_ido->hide();

    const GombSor::Gombok g = GombSor::elfogadElvet(this);
    m_ok = g.ok;
    m_megsem = g.megsem;

    auto* mezok = new QHBoxLayout;
    mezok->addWidget(m_datum, 1);
    mezok->addWidget(m_ido);
    auto* fo = new QVBoxLayout(this);
    fo->addLayout(mezok);
    fo->addSpacing(8);
    fo->addLayout(GombSor::sor(g));
    // The fixed-size layout takes its width from the date field.
    m_datum->setMinimumWidth(220);

    // The focus order runs date, OK, Cancel; the hidden time field is left out.
    setTabOrder(m_datum, m_ok);
    setTabOrder(m_ok, m_megsem);
    m_datum->setFocus();
}

void Tfrm_Datumbe::setDatum(const QDate& datum) {
    // An invalid date, such as a default QDate, shows today instead.
    m_datum->setDate(datum.isValid() ? datum : QDate::currentDate());
}

QDate Tfrm_Datumbe::datum() const {
    return m_datum->date();
}

void Tfrm_Datumbe::showEvent(QShowEvent* event) {
    FormAlap::showEvent(event);
    // The form is translated on every show, after the base class has handled the event.
    UrlapFordit(this);
}

bool DatumMegadas(QDate& datum, const QString& caption, QWidget* parent) {
    Tfrm_Datumbe ablak(parent);
    if (!caption.isEmpty()) ablak.setWindowTitle(caption);
    ablak.setDatum(datum);
    // On rejection `datum` keeps the caller's value.
    if (ablak.exec() != QDialog::Accepted) return false;
    datum = ablak.datum();
    return true;
}
