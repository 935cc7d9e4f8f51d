#pragma once

#include "ui/FormAlap.h"

#include <QDate>

class QDateEdit;
class QTimeEdit;
class QPushButton;

// Asks for one date (form frm_Datumbe, caption "Dátum megadása").
class Tfrm_Datumbe : public FormAlap {
    Q_OBJECT
public:
    explicit Tfrm_Datumbe(QWidget* parent = nullptr);

    void setDatum(const QDate& datum);
    QDate datum() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QDateEdit* m_datum;
    QTimeEdit* m_ido; // kept hidden: only the date is asked
    QPushButton* m_ok;
    QPushButton* m_megsem;
};

// Asks for a date; an empty caption keeps "Dátum megadása". True when accepted; `datum` is
// updated only then.
bool DatumMegadas(QDate& datum, const QString& caption = QString(), QWidget* parent = nullptr);
