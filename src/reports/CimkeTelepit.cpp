/*
 * Registers the label action, which sends the current list to one of three outputs according to
 * `Beall.CimkeTipus`: the built-in label dialog, a template sent raw to the printer, or a Dymo
 * run.
 */
#include "reports/CimkeTelepit.h"

#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/CimkeKuldes.h"
#include "core/Seged.h"
#include "main/Main.h"
#include "reports/CimkeAblak.h"

#include <QFileInfo>

namespace {

// The built-in kind needs no printer or file check, because its dialog chooses the printer. Every
// other kind needs a saved printer and an existing label file, and any kind other than Dymo sends
// the template's bytes raw.
void aCimke(Tfrm_Main& m) {
    // The list exactly as it stands: a search the box has asked for runs first.
    m.keresesBefejez();
    const Adathalmaz& q = *m.Qry;
    if (Beall.CimkeTipus == TBeall::CimkeBeepitett) {
        Tfrm_Cimke::Nyomtat(q, &m);
        return;
    }
    if (Beall.CimkeNyomtato.trimmed().isEmpty()) {
        Seged::HibaUzenet(QStringLiteral("Nincs beállítva címke nyomtató."), &m);
        return;
    }
    if (Beall.CimkeFile.trimmed().isEmpty() || !QFileInfo(Beall.CimkeFile).isFile()) {
        Seged::HibaUzenet(QStringLiteral("Nincs beállítva címke file."), &m);
        return;
    }
    if (Beall.CimkeTipus != TBeall::CimkeDymo) {
        const QByteArray adat = CimkeKuldes::Sablon(q, Beall.CimkeFile);
        if (!Seged::NyersNyomtat(Beall.CimkeNyomtato, adat))
            Seged::HibaUzenet(
                QStringLiteral("A címke nem küldhető a(z) %1 nyomtatóra.").arg(Beall.CimkeNyomtato), &m);
        return;
    }
    CimkeKuldes::DymoIndit(q, Beall.CimkeNyomtato, Beall.CimkeFile, Seged::AdatMappa());
}

} // namespace

void CimkeTelepit() {
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aCimke"), aCimke);
}
