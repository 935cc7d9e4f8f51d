#pragma once

#include "ui/FormAlap.h"

#include <QDate>
#include <utility>

class QDateEdit;
class QPushButton;

// Asks for a period (form frm_Idoszak, caption "Időszak megadása"): the start and end fields of
// group "Intervallum", and quick buttons of group "Időszak" that set both relative to today.
class Tfrm_Idoszak : public FormAlap {
    Q_OBJECT
public:
    // The quick buttons.
    enum class Gyors { MaiNap, EzAHet, EzAHonap, MultHonap, Iden, Tavaly };

    explicit Tfrm_Idoszak(QWidget* parent = nullptr);

    void setIdoszak(const QDate& also, const QDate& felso);
    QDate also() const;
    QDate felso() const;
    // The day the quick buttons count from; today unless set.
    void setMa(const QDate& ma) { m_ma = ma; }

    // Start and end of a quick period around `ma`.
    static std::pair<QDate, QDate> gyorsIdoszak(Gyors melyik, const QDate& ma);
    // Monday of ISO 8601 week `het` of the week-numbering year `ev` (week 1 is the one with
    // 4 January in it, so it may start in December).
    static QDate hetElsoNapja(int ev, int het);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void gyorsGomb(Gyors melyik);

    QDateEdit* m_also;
    QDateEdit* m_felso;
    QPushButton* m_ok;
    QPushButton* m_megsem;
    QDate m_ma;
};

// Asks for a period; an empty caption keeps "Időszak megadása". True when accepted; both dates
// are updated only then.
bool IdoszakMegadas(QDate& also, QDate& felso, const QString& caption = QString(), QWidget* parent = nullptr);
