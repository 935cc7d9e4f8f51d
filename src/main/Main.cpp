/*
 * Builds the program's single main window. It records the instance, sets up the timers, the three
 * shared data sets and the item search, then creates the actions, panels, menus and toolbars in
 * that order before FormCreate runs the start-up. The show, resize and close handlers check the
 * start-up flags: nothing runs after a failed start, and FormClose runs at most once.
 */
#include "main/Main.h"

#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "ui/FormViselkedes.h"
#include "core/Seged.h"
#include "core/TetelKereses.h"
#include "ui/ListaNezet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSqlDatabase>

namespace {
// Set by the constructor and cleared only by that same window's destructor.
Tfrm_Main* g_peldany = nullptr;
}

Tfrm_Main* Tfrm_Main::Peldany() {
    return g_peldany;
}

// A function-local static, so it exists before any window does; it stays empty until the login
// window sets it.
std::function<bool(QWidget*)>& Tfrm_Main::Belepes() {
    static std::function<bool(QWidget*)> belepes;
    return belepes;
}

Tfrm_Main::Tfrm_Main(QWidget* parent) : QMainWindow(parent) {
    g_peldany = this;
    setObjectName(QStringLiteral("frm_Main"));
    setWindowTitle(QStringLiteral("Lapinda"));

    Timer1.setInterval(250);
    Timer1.setSingleShot(true);
    // The close goes through closeEvent, so the close rules below also hold when this timer fires.
    connect(&Timer1, &QTimer::timeout, this, &QWidget::close);
    TimerVerzio.setInterval(2000);
    TimerVerzio.setSingleShot(true);
    TimerHirek.setInterval(10000);
    TimerHirek.setSingleShot(true);
    // The checks themselves belong to the online services, which connect to these timers.
    m_keresIdozito.setSingleShot(true);
    // Zero interval and single-shot: keresesFuttat runs once when control gets back to the event
    // loop, however many times the timer was started before then.
    m_keresIdozito.setInterval(0);
    connect(&m_keresIdozito, &QTimer::timeout, this, &Tfrm_Main::keresesFuttat);

    // Only the first ten of the eleven slots get the default sort; index 10 stays empty.
    for (size_t i = 0; i < 10; ++i) {
        rendezesMezo[i] = QStringLiteral("konyv");
        rendezesFelirat[i] = QStringLiteral("Azonosító");
    }

    Qry = new Adathalmaz(this);
    Qry->setObjectName(QStringLiteral("Qry"));
    Qry->setSql(QStringList{QStringLiteral("SELECT * FROM vw_konyv"), QStringLiteral("WHERE konyv > 0"),
                            QStringLiteral("ORDER BY 1;")});
    Qry->setKulcsMezo(QStringLiteral("konyv"));
    m_kereses = new TetelKereses(Qry, this);
    connect(m_kereses, &TetelKereses::megjelent, this, &Tfrm_Main::keresesElotag);
    QryUgyf = new Adathalmaz(this);
    QryUgyf->setObjectName(QStringLiteral("QryUgyf"));
    QryUgyf->setSql(QStringList{QStringLiteral("SELECT * FROM vw_ugyfel"), QStringLiteral("WHERE (1 = 1)"),
                                QStringLiteral("ORDER BY ugyfel_nev;")});
    QryUgyf->setKulcsMezo(QStringLiteral("ugyfel"));
    // The two lists read their rows in the background: a large catalogue never freezes the window.
    Qry->setHatterben(true);
    QryUgyf->setHatterben(true);
    // The members list can be long too (the item search pages the item list).
    QryUgyf->setLapozva(true);
    QryTmp = new Adathalmaz(this);
    QryTmp->setObjectName(QStringLiteral("QryTmp"));

    // The main window places itself (full screen or its saved place) in its show handler.
    m_viselkedes = new FormViselkedes(this, true);
    // Geometry handling is off here because ablakElhelyez places the window itself.
    m_viselkedes->setGeometriaKezeles(false);
    muveletekLetrehoz();
    panelekLetrehoz();
    menukLetrehoz();
    eszkoztarakLetrehoz();

    FormCreate();
}

Tfrm_Main::~Tfrm_Main() {
    if (g_peldany == this) g_peldany = nullptr;
}

QString Tfrm_Main::allapotSzoveg(int panel) const {
    return m_allapot[size_t(panel)]->text();
}

void Tfrm_Main::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // After a failed start, or once the window has already appeared, showing it again runs
    // nothing.
    if (m_sikertelen || m_megjelent) return;
    FormShow();
}

void Tfrm_Main::ablakElhelyez() {
    // Uses the program's work area when it is valid, otherwise the primary screen's available
    // area, otherwise 1018×654 at the origin.
    const QRect area =
        Seged::MunkaTerulet().isValid()
            ? Seged::MunkaTerulet()
            : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                : QRect(0, 0, 1018, 654));
    if (Beall.FullScreen) {
        setGeometry(area.left(), area.top(), area.width(), area.height());
        return;
    }
    // These are the starting values handed to MeretOlvas.
    int left = 0, top = 0, height = 654, width = 1018;
    Seged::MeretOlvas(objectName(), left, top, height, width);
    setGeometry(left, top, width, height);
}

void Tfrm_Main::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The lists exist only after the start-up built them, so widths are not computed before that.
    if (!m_sikertelen && m_letrehozva) szelessegek();
}

void Tfrm_Main::szelessegek() {
    for (ListaNezet* l : m_listak)
        if (l && l->isVisible()) l->szelessegek();
}

void Tfrm_Main::closeEvent(QCloseEvent* e) {
    // m_bezarva stops FormClose from running a second time. The event is always accepted, so the
    // window also closes after a failed start.
    if (!m_sikertelen && m_letrehozva && !m_bezarva) FormClose();
    m_bezarva = true;
    e->accept();
}

void Tfrm_Main::FormClose() {
    // 1. Lists and connection.
    for (Adathalmaz* ds : findChildren<Adathalmaz*>())
        ds->zar();
    QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).close();
    // 2. The window's place.
    Seged::MeretIr(objectName(), x(), y(), height(), width());
    // 3. The workstation settings.
    Beall.beallitasokIr();
}
