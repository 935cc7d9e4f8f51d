/*
 * Fetches one news item in the background, shows it in a non-modal window and stores the number of
 * the item the library dismissed. HirfolyamFuttat() reads the last accepted number, downloads the
 * news newer than it into a file, parses it and passes it to hirMutat(). hirMutat() waits until
 * any open modal window has finished, then creates Tfrm_Hirfolyam. That window's tovabb() writes
 * the item's number back to `beallit`.
 */
#include "online/Hirfolyam.h"

#include "core/KozosDB.h"
#include "core/Seged.h"
#include "core/WebSzolgaltatas.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTimer>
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
    setCim(cim);
    setSzoveg(tartalom, QStringLiteral("[A hír túl hosszú, ezért csak az eleje látszik. A teljes szöveg a "
                                       "Részletek alatti címen olvasható.]"));

    auto* sor = new QHBoxLayout;
    auto* felirat = new QLabel(QStringLiteral("Részletek:"), this);
    auto* link = new QLabel(this);
    link->setObjectName(QStringLiteral("Label1"));
    // The address is HTML-escaped both as the link target and as the shown text; the click handler
    // opens m_cim itself and ignores the activated link.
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
    // Example: with 12 stored, accepting item 9 matches no row, so 12 stays; accepting item 15
    // writes 15.
    KozosDB::SqlFuttat(QStringLiteral("UPDATE beallit SET hirelfogadva = ") + n +
                       QStringLiteral(" WHERE hirelfogadva < ") + n + QStringLiteral(";"));
}

namespace {

// Never over a window the librarian is working in (or the version notice): the news waits until
// that window is closed.
void hirMutat(const QPointer<QWidget>& ablak, const WebSzolgaltatas::Hir& hir) {
    if (!ablak) return;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // The retry is queued through a zero timer, so it runs after the modal window has fully
        // closed; if another modal window is active by then, it waits again. With `ablak` as the
        // context, the retry is dropped if the main window is gone.
        auto ujra = [ablak, hir] { QTimer::singleShot(0, ablak, [ablak, hir] { hirMutat(ablak, hir); }); };
        if (auto* d = qobject_cast<QDialog*>(modal))
            QObject::connect(d, &QDialog::finished, ablak, ujra, Qt::SingleShotConnection);
        else
            QObject::connect(modal, &QObject::destroyed, ablak, ujra, Qt::SingleShotConnection);
        return;
    }
    auto* w = new Tfrm_Hirfolyam(hir.szam, hir.cim, hir.szoveg, ablak);
    w->show();
}

} // namespace

void HirfolyamFuttat(QWidget* szulo) {
    if (!WebSzolgaltatas::Beallitva()) return;
    const int elfogadva = KozosDB::SqlEgesz(QStringLiteral("SELECT hirelfogadva FROM beallit;"), 0);
    const QString fajl = WebSzolgaltatas::HirFajl();
    // The download outlives this call, so the callback checks through the QPointer that the main
    // window still exists before using it.
    QPointer<QWidget> ablak(szulo);
    WebSzolgaltatas::LetoltHatterben(WebSzolgaltatas::HirfolyamCim(elfogadva), fajl, szulo,
                                     [ablak, fajl](bool ok) {
                                         if (!ok || !ablak) return;
                                         QFile f(fajl);
                                         if (!f.open(QIODevice::ReadOnly)) return;
                                         WebSzolgaltatas::Hir hir;
                                         // A file that cannot be opened or parsed shows nothing.
                                         if (WebSzolgaltatas::HirOlvas(f.readAll(), hir))
                                             hirMutat(ablak, hir);
                                     });
}
