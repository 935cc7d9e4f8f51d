#pragma once

#include "ui/SzerkesztoAblak.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Row editor of a text-keyed lookup list (form frm_TorzsadatStr_Szerkeszt): the code (`DBEdit1`,
// "Kód") and the name (`DBEdit2`, labelled with the list's caption). A refused row is explained
// ("Hibás adat megadás: ...") and the editor stays open for correcting it.
class Tfrm_TorzsadatStr_Szerkeszt : public SzerkesztoAblak {
    Q_OBJECT
public:
    Tfrm_TorzsadatStr_Szerkeszt(const QString& tabla, const QString& felirat, QWidget* parent = nullptr);

    QLineEdit* DBEdit1;
    QLineEdit* DBEdit2;
    QPushButton* btnOK;
    QPushButton* btnMegsem;

protected:
    void betoltve() override;
    bool rogzitesHiba(const LapindaHiba& hiba) override;
};

// Edits the row with code `kod` of `tabla` (empty: a new row). `kiKod` becomes the stored row's
// code, or empty when cancelled.
void TorzsadatStrSorSzerkeszt(const QString& kod, const QString& tabla, QString& kiKod,
                              const QString& felirat = QString(), QWidget* parent = nullptr);
