#pragma once

#include "ui/ListaAblak.h"

#include <QDate>

// Loans per month and media type over a period (form frm_KolcsStat, caption "Kölcsönzések
// statisztika"): the database prepares the figures for this workstation's session
// (sp_kolcsstat_add), the window shows them with the first six media types' names as titles.
class Tfrm_KolcsStat : public ListaAblak {
    Q_OBJECT
public:
    Tfrm_KolcsStat(const QDate& tol, const QDate& ig, QWidget* parent = nullptr);

    QAction* aNyomtat;

    // Prepares the figures and reads them (throws when they cannot be had); the window is not shown.
    void betolt();
    // betolt(), then shows the window modally until it is closed.
    void megnyit();

    // The period as the header shows it: "yyyy.MM.dd - yyyy.MM.dd" and two spaces.
    QString idoszakSzoveg() const;

private:
    // Prints the figures (the header's period as the subtitle).
    void aNyomtatExecute();

    QDate m_tol;
    QDate m_ig;
    int m_kapcsolat = 0; // the session whose figures the window shows
};

// The loan statistics of the main window: asks for the period (the last twelve months offered) and
// shows the figures; nothing when the period is not accepted.
void KolcsStatisztika(QWidget* parent = nullptr);
