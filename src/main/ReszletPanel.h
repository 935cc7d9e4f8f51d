#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class Adathalmaz;
class QLabel;

// The detail area under a main-window grid: more columns of the current row, and a picture of
// the media type (or of members) that does not change with the row.
class ReszletPanel : public QWidget {
    Q_OBJECT
public:
    ReszletPanel(int slot, Adathalmaz* adathalmaz, QWidget* parent = nullptr);

    // Shows the data set's current row (empty texts when there is none).
    void frissit();
    // The text shown for a caption ("Kiadó", ...), for tests; the title under "".
    QString ertek(const QString& felirat) const;

protected:
    void changeEvent(QEvent* e) override;

private:
    struct Sor {
        QString felirat;
        QStringList mezok;
        QLabel* ertek = nullptr;
    };
    QString mezoSzoveg(const QString& mezo) const;
    // The title is bold and larger than the panel's font, whatever that font is now.
    void cimBetu();

    int m_slot;
    Adathalmaz* m_ds;
    QLabel* m_cim = nullptr;
    QString m_cimMezo;
    QList<Sor> m_sorok;
};
