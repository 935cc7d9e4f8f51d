#pragma once

#include "ui/FormAlap.h"

#include <QStringList>

class QListWidget;
class QPushButton;

// The database chooser shown at start (form frm_AdatbazisNyit, resizable, centred; its size is
// kept in the settings file). "OK" tests the selected profile's connection before accepting.
class Tfrm_AdatbazisNyit : public FormAlap {
    Q_OBJECT
public:
    // `lista`: the display lines; `profilok`: the plain connection strings in the same order.
    Tfrm_AdatbazisNyit(const QStringList& lista, const QStringList& profilok, const QString& caption,
                       QWidget* parent = nullptr);

    int eredmeny() const { return m_eredmeny; }
    // Tests profile `sor`; shows "Hiba: ..." and returns false when it cannot be opened.
    bool teszt(int sor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnOkClick();
    void btnUjClick();

    QStringList m_profilok;
    int m_eredmeny = -1;
    QListWidget* m_lista;
    QPushButton* m_ok;
    QPushButton* m_megsem;
    QPushButton* m_uj;
};

// Chooses a profile: the chosen position, or -1. With a single line the profile is tested first
// and the window is only shown when the test fails. A profile made with "Új" (set-up dialog) is
// the position lista.size(); it is then in Beall.ConStr.
int AdatbazisNyit(const QStringList& lista, const QStringList& profilok, const QString& caption);
