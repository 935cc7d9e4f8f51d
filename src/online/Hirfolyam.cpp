#include "online/Hirfolyam.h"

#include "core/KozosDB.h"
#include "core/Seged.h"
#include "core/WebSzolgaltatas.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

Tfrm_Hirfolyam::Tfrm_Hirfolyam(int hir, const QString& cim, const QString& tartalom, QWidget* parent)
    : Ertesito(QStringLiteral("frm_Hirfolyam"), QStringLiteral("Többet ne mutassa"), parent), m_hir(hir),
      m_cim(WebSzolgaltatas::HirekCim(hir)) {
    // A window of its own beside the main window, not over it, freed when closed.
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Hírek"));
    cimke()->setText(cim);
    szoveg()->setText(tartalom);

    auto* sor = new QHBoxLayout;
    auto* felirat = new QLabel(QStringLiteral("Részletek:"), this);
    auto* link = new QLabel(this);
    link->setObjectName(QStringLiteral("Label1"));
    link->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(m_cim.toHtmlEscaped()));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setCursor(Qt::PointingHandCursor);
    connect(link, &QLabel::linkActivated, this, [this] { Seged::Indit(m_cim, true); });
    sor->addWidget(felirat);
    sor->addWidget(link, 1);
    keretElrendezes()->addLayout(sor);
}

void Tfrm_Hirfolyam::tovabb(bool tobbetNe) {
    if (!tobbetNe) return;
    // Never lowers the number: an older item accepted later must not bring back newer ones.
    const QString n = QString::number(m_hir);
    KozosDB::SqlFuttat(QStringLiteral("UPDATE beallit SET hirelfogadva = ") + n +
                       QStringLiteral(" WHERE hirelfogadva < ") + n + QStringLiteral(";"));
}

void HirfolyamFuttat(QWidget* szulo) {
    if (!WebSzolgaltatas::Beallitva()) return;
    const int elfogadva = KozosDB::SqlEgesz(QStringLiteral("SELECT hirelfogadva FROM beallit;"), 0);
    const QString fajl = WebSzolgaltatas::HirFajl();
    QPointer<QWidget> ablak(szulo);
    WebSzolgaltatas::LetoltHatterben(WebSzolgaltatas::HirfolyamCim(elfogadva), fajl, szulo,
                                     [ablak, fajl](bool ok) {
                                         if (!ok || !ablak) return;
                                         QFile f(fajl);
                                         if (!f.open(QIODevice::ReadOnly)) return;
                                         WebSzolgaltatas::Hir hir;
                                         if (!WebSzolgaltatas::HirOlvas(f.readAll(), hir)) return;
                                         auto* w = new Tfrm_Hirfolyam(hir.szam, hir.cim, hir.szoveg, ablak);
                                         w->show();
                                     });
}
