#pragma once

#include "catalogue/Torzsadat.h"

// The lookup lists keyed by a text code (subject codes, `szakjel`): code column x titled "Kód"
// and name column x_nev, sorted by a click on either title, and a copy action (form
// frm_TorzsadatStr).
class Tfrm_TorzsadatStr : public Tfrm_Torzsadat {
    Q_OBJECT
public:
    Tfrm_TorzsadatStr(const QString& tabla, bool torolveSzuro, const QString& felirat,
                      QWidget* parent = nullptr);

    QAction* aMasol;

protected:
    QVariant sorSzerkeszt(const QVariant& kulcs) override;
    QVariant torlendoKulcs() const override;
    bool forditando() const override { return false; }
    void DBGrid1TitleClick(int oszlop) override;
};

// The text-keyed list `tabla` opened on code `kod`. Accepting puts the row's code into
// `valasztottKod` and its name into `nev`; closing otherwise empties `valasztottKod` (and leaves
// `nev` as it was).
void TorzsadatStrValaszt(const QString& kod, bool valasztas, const QString& tabla, QString& valasztottKod,
                         bool torolveSzuro, QString& nev, const QString& felirat, QWidget* parent = nullptr);
