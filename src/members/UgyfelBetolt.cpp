#include "members/UgyfelBetolt.h"

#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "catalogue/Eredmeny.h"
#include "members/TagBetoltes.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString sorVeg(QString s) {
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QStringList tablaOszlopok() {
    QStringList nevek;
    const QSqlRecord r = QSqlDatabase::database().record(QStringLiteral("ugyfel"));
    for (int i = 0; i < r.count(); ++i)
        nevek << r.fieldName(i).toLower();
    return nevek;
}

} // namespace

Tfrm_UgyfelBetolt::Tfrm_UgyfelBetolt(QWidget* parent)
    : FormAlap(QStringLiteral("frm_UgyfelBetolt"), parent, true) {
    setWindowTitle(QStringLiteral("Ügyfelek betöltése"));
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto akcio = [this](const char* nev, const QString& felirat, const QKeySequence& gyors) {
        auto* a = new QAction(felirat, this);
        a->setObjectName(QString::fromLatin1(nev));
        a->setShortcut(gyors);
        a->setToolTip(felirat + QStringLiteral(" (") + gyors.toString(QKeySequence::NativeText) +
                      QLatin1Char(')'));
        ToolBar1->addAction(a);
        addAction(a);
        return a;
    };
    aMegnyit = akcio("aMegnyit", QStringLiteral("File megnyitása"), QKeySequence(Qt::CTRL | Qt::Key_O));
    aBetolt = akcio("aBetolt", QStringLiteral("Betöltés indítása"), QKeySequence(Qt::Key_F5));
    aBezar = akcio("aBezar", QStringLiteral("Bezár"), QKeySequence(Qt::Key_Escape));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont betu;
    betu.setFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
    betu.setStyleHint(QFont::TypeWriter);
    Memo1->setFont(betu);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    auto* oszt = new QSplitter(this);
    oszt->addWidget(Memo1);
    oszt->addWidget(CheckListBox1);
    oszt->setStretchFactor(0, 4);
    oszt->setStretchFactor(1, 1);

    auto* allapot = new QStatusBar(this);
    allapot->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1Panel0 = new QLabel(this);
    StatusBar1Panel0->setObjectName(QStringLiteral("StatusBar1Panel0"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
    allapot->addWidget(StatusBar1Panel0, 1);
    allapot->addPermanentWidget(ProgressBar1);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(ToolBar1);
    l->addWidget(oszt, 1);
    l->addWidget(allapot);
    resize(760, 480);

    muvelet(aMegnyit, this, &Tfrm_UgyfelBetolt::aMegnyitExecute);
    muvelet(aBetolt, this, &Tfrm_UgyfelBetolt::aBetoltExecute);
    muvelet(aBezar, this, &QDialog::reject);
}

void Tfrm_UgyfelBetolt::szovegBetolt(const QString& szoveg) {
    const QString s = sorVeg(szoveg);
    Memo1->setPlainText(s);
    CheckListBox1->clear();
    const QString elso = s.section(QLatin1Char('\n'), 0, 0);
    for (const TagBetoltes::Oszlop& o : TagBetoltes::Fejlec(elso, tablaOszlopok())) {
        auto* t = new QListWidgetItem(QLatin1Char('[') + o.nev + QLatin1Char(']'), CheckListBox1);
        t->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        t->setCheckState(o.bejelolt ? Qt::Checked : Qt::Unchecked);
        t->setData(Qt::UserRole, o.pozicio);
    }
    if (CheckListBox1->count() > 0) CheckListBox1->setCurrentRow(0);
    StatusBar1Panel0->setText(QStringLiteral("%1 sor").arg(qMax(0, int(s.count(QLatin1Char('\n'))))));
}

void Tfrm_UgyfelBetolt::aMegnyitExecute() {
    const QString fajl = Seged::FajlMegnyitas(this, QStringLiteral("File megnyitása"), QString(),
                                              QStringLiteral("Szöveges állományok (*.txt *.csv *.tsv)"));
    if (fajl.isEmpty()) return;
    QFile f(fajl);
    if (!f.open(QIODevice::ReadOnly))
        throw LapindaHiba(QStringLiteral("A fájl nem olvasható: %1 (%2)").arg(fajl, f.errorString()));
    szovegBetolt(KozosDB::FajlSzoveg(f.readAll()));
}

void Tfrm_UgyfelBetolt::aBetoltExecute() {
    QList<TagBetoltes::Oszlop> oszlopok;
    int kartya = 0;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const QListWidgetItem* t = CheckListBox1->item(i);
        const QString nev = t->text().mid(1, t->text().size() - 2);
        const int pozicio = t->data(Qt::UserRole).toInt();
        oszlopok.append({nev, pozicio, t->checkState() == Qt::Checked});
        if (nev == QLatin1String("ugyfelkod") && kartya == 0) kartya = pozicio;
    }
    if (kartya == 0) {
        Seged::HibaUzenet(QStringLiteral("Az állomány nem tartalmaz ügyfélkódot"), this);
        return;
    }
    const QStringList sorok = sorVeg(Memo1->toPlainText()).split(QLatin1Char('\n'));

    // The operator waits, but sees how far it got; nothing else may start meanwhile.
    for (QAction* a : {aMegnyit, aBetolt, aBezar})
        a->setEnabled(false);
    Memo1->setReadOnly(true);
    ProgressBar1->setRange(0, int(sorok.size()));
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    TagBetoltes::Eredmeny e;
    try {
        e = TagBetoltes::Betolt(sorok, oszlopok, kartya, [this](int kesz, int osszes) {
            ProgressBar1->setValue(kesz);
            StatusBar1Panel0->setText(QStringLiteral("%1 / %2 sor").arg(kesz).arg(osszes));
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (...) {
        for (QAction* a : {aMegnyit, aBetolt, aBezar})
            a->setEnabled(true);
        Memo1->setReadOnly(false);
        ProgressBar1->setVisible(false);
        throw;
    }
    for (QAction* a : {aMegnyit, aBetolt, aBezar})
        a->setEnabled(true);
    Memo1->setReadOnly(false);
    ProgressBar1->setVisible(false);
    StatusBar1Panel0->setText(QStringLiteral("Új ügyfél: %1").arg(e.uj));

    if (!e.hiba.isEmpty())
        Seged::HibaUzenet(
            e.hiba + QStringLiteral("\nA betöltés leállt; az előtte lévő %1 új tag tárolva.").arg(e.uj),
            this);
    Tfrm_Eredmeny naplo(this);
    naplo.memo()->setPlainText(TagBetoltes::NaploSorok(e, QDate::currentDate()).join(QLatin1Char('\n')));
    naplo.exec();
}

void UgyfelBetoltAblak(QWidget* parent) {
    Tfrm_UgyfelBetolt w(parent);
    w.exec();
}
