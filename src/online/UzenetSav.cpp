/*
 * Shows one database message as a banner at the bottom of the main window and records that it was
 * read. UzenetMutat() creates the banner once, finds it again by object name on later calls, and
 * calls betolt(). betolt() reads the first unread `uzenet` row into the labels, the colour and the
 * buttons. The buttons call rendben(), which hides the banner and updates that row; paintEvent()
 * draws the rounded background in the colour betolt() chose.
 */
#include "online/UzenetSav.h"

#include "core/Adathalmaz.h"
#include "core/KozosDB.h"
#include "core/Seged.h"
#include "main/Main.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

UzenetSav::UzenetSav(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pUzenet"));
    setMinimumHeight(64);
    m_szoveg = new QLabel(this);
    m_szoveg->setObjectName(QStringLiteral("LblUzenet"));
    // Written by others into the database: shown as it is, never as markup.
    m_szoveg->setTextFormat(Qt::PlainText);
    m_szoveg->setWordWrap(true);
    m_szoveg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont f = m_szoveg->font();
    f.setBold(true);
    m_szoveg->setFont(f);
    // White bold text stands out on the blue or red background that paintEvent() draws.
    m_szoveg->setStyleSheet(QStringLiteral("color: white;"));

    m_link = new QLabel(this);
    m_link->setObjectName(QStringLiteral("LblUzLink"));
    m_link->setTextFormat(Qt::RichText);
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_link->setCursor(Qt::PointingHandCursor);
    // The row is written by others and read by anyone: the link may only be a web or mail address.
    connect(m_link, &QLabel::linkActivated, this, [this] { Seged::WebcimMegnyit(m_linkCim, window()); });

    m_gomb1 = new QPushButton(QStringLiteral("Ren&dben"), this);
    m_gomb1->setObjectName(QStringLiteral("BtnUzenet1"));
    m_gomb2 = new QPushButton(QStringLiteral("Rendben\ntöbbet ne &figyelmeztessen"), this);
    m_gomb2->setObjectName(QStringLiteral("BtnUzenet2"));
    connect(m_gomb1, &QPushButton::clicked, this, [this] { rendben(false); });
    connect(m_gomb2, &QPushButton::clicked, this, [this] { rendben(true); });

    auto* szovegek = new QVBoxLayout;
    szovegek->addStretch();
    szovegek->addWidget(m_szoveg);
    szovegek->addWidget(m_link);
    szovegek->addStretch();
    auto* fo = new QHBoxLayout(this);
    fo->setContentsMargins(24, 8, 12, 8);
    fo->addLayout(szovegek, 1);
    fo->addWidget(m_gomb1);
    fo->addWidget(m_gomb2);
    hide();
}

void UzenetSav::betolt() {
    Adathalmaz q;
    // ORDER BY 1 sorts on the first column; only the first row is shown.
    q.setSql(QStringLiteral("SELECT * FROM uzenet WHERE olvasva = 'N' ORDER BY 1;"));
    q.nyit();
    if (q.ures()) {
        hide();
        return;
    }
    q.elso();
    // Only "N" makes the message dismissable (blue, with the second button); any other value gives
    // the red colour and only "Rendben".
    const bool elbocsathato = q.mezo(QStringLiteral("csakegyszer")).toString() == QLatin1String("N");
    m_szin = elbocsathato ? QColor(0, 128, 192) : QColor(255, 128, 128);
    m_gomb2->setVisible(elbocsathato);
    m_uzenet = q.mezo(QStringLiteral("uzenet")).toInt();
    m_szoveg->setText(q.mezo(QStringLiteral("szoveg")).toString());
    m_linkCim = q.mezo(QStringLiteral("link")).toString().trimmed();
    m_link->setText(
        QStringLiteral("<a href=\"#\" style=\"color: white;\">%1</a>").arg(m_linkCim.toHtmlEscaped()));
    // With an empty address, the link label is hidden.
    m_link->setVisible(!m_linkCim.isEmpty());
    show();
    raise();
    update();
}

void UzenetSav::rendben(bool vegleges) {
    // Only the `olvasva = 'I'` branch takes the row out of betolt()'s query; the other branch
    // leaves it unread, so it comes back.
    hide();
    const QString kulcs = QString::number(m_uzenet);
    KozosDB::SqlFuttat(
        vegleges ? QStringLiteral("UPDATE uzenet SET olvasva = 'I', dat_olvasva = NOW() WHERE uzenet = ") +
                       kulcs + QStringLiteral(";")
                 : QStringLiteral("UPDATE uzenet SET dat_olvasva = NOW() WHERE uzenet = ") + kulcs +
                       QStringLiteral(";"));
}

void UzenetSav::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(m_szin);
    p.setPen(QPen(Qt::white, 3));
    // The rectangle is inset by 1.5, half the 3-pixel pen, so the white border is not cut off at
    // the widget's edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
    QFrame::paintEvent(e);
}

void UzenetMutat(Tfrm_Main& m) {
    // The banner is looked up by object name, so a second call reloads the existing banner instead
    // of adding another.
    auto* sav = m.findChild<UzenetSav*>(QStringLiteral("pUzenet"));
    if (!sav) {
        sav = new UzenetSav(&m);
        m.alsoPanelHozzaad(sav);
    }
    sav->betolt();
}
