/*
 * Shows the database chooser: the given display lines beside the drawn picture, with OK, cancel
 * and Új buttons. OK and a double click test the selected profile through teszt and accept only
 * when it opens, storing the row in m_eredmeny. Új runs the set-up dialog and reports the position
 * after the last line. AdatbazisNyit skips the window when a single profile tests well, and Up and
 * Down wrap around at the list's ends.
 */
#include "ui/AdatbazisNyit.h"

#include "ui/AdatbazisKep.h"
#include "ui/GombSor.h"
#include "ui/Init.h"
#include "core/Profilok.h"
#include "core/Seged.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_AdatbazisNyit::Tfrm_AdatbazisNyit(const QStringList& lista, const QStringList& profilok,
                                       const QString& caption, QWidget* parent)
    : FormAlap(QStringLiteral("frm_AdatbazisNyit"), parent, true), m_profilok(profilok) {
    setWindowTitle(caption);
    viselkedes()->setKozepre(true);

    auto* kep = new QLabel(this);
    kep->setObjectName(QStringLiteral("Image1"));
    kep->setPixmap(AdatbazisKep::kep(96));
    kep->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("ListBox1"));
    m_lista->addItems(lista);
    m_lista->installEventFilter(this);
    // The first row is preselected so OK works at once. An empty list has no current row, so OK
    // then fails teszt(-1) without a message.
    if (m_lista->count() > 0) m_lista->setCurrentRow(0);

    const GombSor::Gombok g = GombSor::letrehoz(this, QStringLiteral("OK"), QStringLiteral("btnOk"));
    m_ok = g.ok;
    m_megsem = g.megsem;
    m_uj = new QPushButton(QStringLiteral("Új"), this);
    m_uj->setObjectName(QStringLiteral("btnUj"));
    // Not auto-default, so Új does not become the default button when it takes the focus.
    m_uj->setAutoDefault(false);

    auto* jobb = new QVBoxLayout;
    jobb->addWidget(m_lista, 1);
    jobb->addLayout(GombSor::sor(g, {m_uj}));

    auto* fo = new QHBoxLayout(this);
    fo->addWidget(kep);
    fo->addLayout(jobb, 1);
    resize(460, 260);

    GombSor::kot(g, this, &Tfrm_AdatbazisNyit::btnOkClick, &QDialog::reject);
    connect(m_uj, &QPushButton::clicked, this, &Tfrm_AdatbazisNyit::btnUjClick);
    // A double click first makes the item current and then goes the OK way, so the test covers the
    // clicked row.
    connect(m_lista, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_lista->setCurrentItem(item);
        btnOkClick();
    });
    m_lista->setFocus();
}

int AdatbazisNyit(const QStringList& lista, const QStringList& profilok, const QString& caption) {
    Tfrm_AdatbazisNyit ablak(lista, profilok, caption);
    // With one line, a passing test returns 0 without showing the window. The window exists but is
    // not visible yet, so a failure's message is shown without a parent, and then the window
    // opens.
    if (lista.size() == 1 && ablak.teszt(0)) return 0;
    ablak.exec();
    // A cancel leaves m_eredmeny at -1, even after a failed OK.
    return ablak.eredmeny();
}

bool Tfrm_AdatbazisNyit::teszt(int sor) {
    // Rows with no profile (more display lines than profiles, or -1 for no selection) fail without
    // a message.
    if (sor < 0 || sor >= m_profilok.size()) return false;
    QString hiba;
    if (Profilok::KapcsolatTeszt(m_profilok.at(sor), hiba)) return true;
    // The message takes this window as parent only once the window is shown.
    Seged::HibaUzenet(QStringLiteral("Hiba: ") + hiba, isVisible() ? this : nullptr);
    return false;
}

void Tfrm_AdatbazisNyit::btnOkClick() {
    const int sor = m_lista->currentRow();
    if (!teszt(sor)) return;
    // The row is stored only after a successful test.
    m_eredmeny = sor;
    accept();
}

void Tfrm_AdatbazisNyit::btnUjClick() {
    if (Init(this)) {
        // The new profile's position is the number of lines, one past the last: with 3 lines it is
        // 3.
        m_eredmeny = m_lista->count();
        accept();
    } else {
        // When Init returns false the whole chooser closes with -1, as cancel does.
        m_eredmeny = -1;
        reject();
    }
}

bool Tfrm_AdatbazisNyit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lista && event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        const int utolso = m_lista->count() - 1;
        // Only plain keys wrap; the keypad flag is ignored, so the number pad's arrows count too.
        // Arrows with Shift or Ctrl keep the list's own behaviour, and an empty list is left
        // alone.
        if (utolso >= 0 && (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Up on the first row jumps to the last and the event is consumed: with 4 rows, from 0
            // to 3.
            if (ke->key() == Qt::Key_Up && m_lista->currentRow() == 0) {
                m_lista->setCurrentRow(utolso);
                return true;
            }
            if (ke->key() == Qt::Key_Down && m_lista->currentRow() == utolso) {
                m_lista->setCurrentRow(0);
                return true;
            }
        }
    }
    // Every other event goes on to FormAlap's filter.
    return FormAlap::eventFilter(watched, event);
}
