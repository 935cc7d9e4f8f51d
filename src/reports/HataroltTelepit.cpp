#include "reports/HataroltTelepit.h"

#include "core/Adathalmaz.h"
#include "main/Main.h"
#include "reports/Hatarolt.h"

namespace {

void aExcelbe(Tfrm_Main& m) {
    if (m.tagokFul(m.aktivFul())) {
        Hatarolt::Export(*m.QryUgyf, &m);
        return;
    }
    // The list exactly as it stands: a search the box has asked for runs first.
    m.keresesBefejez();
    Adathalmaz& q = *m.Qry;
    const QVariant konyv = q.aktiv() && !q.ures() ? q.mezo(QStringLiteral("konyv")) : QVariant();
    Hatarolt::Export(q, &m);
    if (!konyv.isNull()) q.keres(QStringLiteral("konyv"), konyv);
}

} // namespace

void HataroltTelepit() {
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aExcelbe"), aExcelbe);
}
