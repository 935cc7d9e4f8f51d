#pragma once

#include "ui/SzerkesztoAblak.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Row editor of an integer-keyed lookup list (form frm_Torzsadat_Szerkeszt): the name (`DBEdit1`,
// bound to x_nev) and the key shown read-only (`DBText1`, bound to x).
class Tfrm_Torzsadat_Szerkeszt : public SzerkesztoAblak {
    Q_OBJECT
public:
    // `felirat` is the caption of the list it was opened from: window caption and name label.
    Tfrm_Torzsadat_Szerkeszt(const QString& tabla, const QString& felirat, QWidget* parent = nullptr);

    QLineEdit* DBEdit1;
    QLabel* DBText1;
    QLabel* Label1;
    QPushButton* btnOK;
    QPushButton* btnMegsem;

protected:
    bool rogzitesHiba(const LapindaHiba& hiba) override;
    void betoltve() override;

private:
    // A name that was deleted with the soft-delete flag is taken back instead of refused.
    bool toroltVisszavesz();
};

// Edits row `kulcs` of lookup table `tabla` (-1: a new row, given `tipus` in column `tipusMezo`
// when that is not empty). Returns the stored row's key, -1 when cancelled.
int TorzsadatSorSzerkeszt(int kulcs, const QString& tabla, const QString& tipusMezo, int tipus,
                          const QString& felirat = QString(), QWidget* parent = nullptr);

namespace TorzsadatSeged {
// Turns the first character typed into an empty `edit` into a capital (names begin with one).
void NagyKezdobetu(QLineEdit* edit);
// What is typed into `edit` becomes capitals as it is typed (codes, identity card numbers).
void NagyBetus(QLineEdit* edit);
// Right arrow with the caret at the end (or the whole text selected) moves to the next field, Left
// arrow at the start (or with the whole text selected) to the previous one. True when it moved.
bool NyilLep(QLineEdit* edit, int billentyu);
// "Hibás adat megadás: " and the reason in Hungarian; `kulcsNev` names what a duplicate is
// ("nevű" for lists unique by name, "kódú" for code lists).
QString HibaSzoveg(const LapindaHiba& hiba, const QString& kulcsNev);
} // namespace TorzsadatSeged
