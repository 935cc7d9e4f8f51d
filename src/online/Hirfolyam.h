#pragma once

#include "online/Ertesito.h"

// "Hírek": one news item of the maker's service, shown without blocking the main window. "OK"
// with "Többet ne mutassa" remembers the item's number in `beallit.hirelfogadva`, so the service
// offers only newer ones.
class Tfrm_Hirfolyam : public Ertesito {
    Q_OBJECT
public:
    Tfrm_Hirfolyam(int hir, const QString& cim, const QString& tartalom, QWidget* parent = nullptr);

    int hirSzam() const { return m_hir; }
    QString reszletekCim() const { return m_cim; }

protected:
    void tovabb(bool tobbetNe) override;

private:
    int m_hir;
    QString m_cim;
};

// The news service, once per start (the main window's TimerHirek): asks the service for news
// newer than the one the library dismissed, in the background, and shows the window when there
// is some. A failed or empty answer shows nothing.
void HirfolyamFuttat(QWidget* szulo);
