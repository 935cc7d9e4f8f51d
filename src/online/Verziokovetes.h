#pragma once

#include "online/Ertesito.h"

// "Verziókövetés": a newer program version has appeared. "OK" with "Többet ne figyelmeztessen"
// remembers the version in `beallit.verzioelfogadva`, so the notice comes again only for a later
// one.
class Tfrm_Verziokovetes : public Ertesito {
    Q_OBJECT
public:
    Tfrm_Verziokovetes(const QString& verzio, const QString& leiras, QWidget* parent = nullptr);

    QString verzio() const { return m_verzio; }

protected:
    void tovabb(bool tobbetNe) override;

private:
    QString m_verzio;
};

// The version check, once per start (the main window's TimerVerzio): asks the service for the
// newest version in the background and, when it is newer than both this program and the version
// the library dismissed, shows the notice (modal over the main window, opened without a nested
// event loop). A failed or empty answer shows nothing.
void VerzioFuttat(QWidget* szulo);
