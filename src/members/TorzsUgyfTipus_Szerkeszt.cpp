/*
 * The member-type row editor: two bound line edits for name and fee, and a save-failure handler
 * that shows the server's error text under a fixed heading.
 */
#include "members/TorzsUgyfTipus_Szerkeszt.h"

#include "core/LapindaHiba.h"
#include "core/Seged.h"

#include <QLineEdit>

Tfrm_TorzsUgyfTipus_Szerkeszt::Tfrm_TorzsUgyfTipus_Szerkeszt(QWidget* parent)
    : UrlapSzerkeszto(QStringLiteral("frm_TorzsUgyfTipus_Szerkeszt"), QStringLiteral("ugyftipus"),
                      QStringLiteral("ugyftipus"), parent) {
    setWindowTitle(QStringLiteral("Tagság típusok"));
    DBEdit1 = mezoSor(QStringLiteral("&Típus"), QStringLiteral("ugyftipus_nev"), QStringLiteral("DBEdit1"));
    DBEdit2 = mezoSor(QStringLiteral("T&agdíj"), QStringLiteral("tagdij"), QStringLiteral("DBEdit2"));
}

bool Tfrm_TorzsUgyfTipus_Szerkeszt::rogzitesHiba(const LapindaHiba& hiba) {
    Seged::HibaUzenet(
        QStringLiteral("Hiányos, vagy hibás adatmegadás\r\n") + SzerkesztoAblak::hibaSzoveg(hiba), this);
    return true;
}
