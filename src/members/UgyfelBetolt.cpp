/*
 * The member import window. Opening a file shows its text in Memo1 and turns its header line into
 * a tick list of columns, each item keeping its field position. Starting the load rebuilds the
 * column list from those items and passes every line to TagBetoltes::Betolt with a progress
 * callback; the result log then appears in a Tfrm_Eredmeny window. The text is read back from the
 * editor at load time, so edits made there are what gets loaded.
 */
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
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlRecord>

namespace {

// Turns CRLF into LF first, then any lone CR: "a\r\nb\rc" becomes "a\nb\nc". Replacing lone CRs
// first would turn each CRLF into two breaks and add an empty line.
QString sorVeg(QString s) {
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// The lower-case column names of table ugyfel, read from the database schema. A header field not
// among them starts unticked.
QStringList tablaOszlopok() {
    QStringList nevek;
    const QSqlRecord r = QSqlDatabase::database().record(QStringLiteral("ugyfel"));
    for (int i = 0; i < r.count(); ++i)
        nevek << r.fieldName(i).toLower();
    return nevek;
}

} // namespace

Tfrm_UgyfelBetolt::Tfrm_UgyfelBetolt(QWidget* parent)
    : ImportAblak(QStringLiteral("frm_UgyfelBetolt"), QStringLiteral("Ügyfelek betöltése"), parent) {
    aMegnyit = eszkoztarMuvelet("aMegnyit", QStringLiteral("File megnyitása"), QString(),
                                QKeySequence(Qt::CTRL | Qt::Key_O));
    aBetolt =
        eszkoztarMuvelet("aBetolt", QStringLiteral("Betöltés indítása"), QString(), QKeySequence(Qt::Key_F5));
    aBezar = eszkoztarMuvelet("aBezar", QStringLiteral("Bezár"), QString(), QKeySequence(Qt::Key_Escape));

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    elrendez(Memo1, CheckListBox1);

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
        // The name is shown in brackets, and aBetoltExecute strips the first and last character to
        // get it back; the field position is stored in UserRole.
        auto* t = new QListWidgetItem(QLatin1Char('[') + o.nev + QLatin1Char(']'), CheckListBox1);
        t->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        t->setCheckState(o.bejelolt ? Qt::Checked : Qt::Unchecked);
        t->setData(Qt::UserRole, o.pozicio);
    }
    if (CheckListBox1->count() > 0) CheckListBox1->setCurrentRow(0);
    // Counts line breaks, so a header plus N data lines with no final break shows N.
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
        // Removes the brackets added in szovegBetolt: "[nev]" gives "nev".
        const QString nev = t->text().mid(1, t->text().size() - 2);
        const int pozicio = t->data(Qt::UserRole).toInt();
        oszlopok.append({nev, pozicio, t->checkState() == Qt::Checked});
        // The card number comes from the first ugyfelkod column, whether ticked or not. Without
        // one, nothing can be loaded.
        if (nev == QLatin1String("ugyfelkod") && kartya == 0) kartya = pozicio;
    }
    if (kartya == 0) {
        Seged::HibaUzenet(QStringLiteral("Az állomány nem tartalmaz ügyfélkódot"), this);
        return;
    }
    // A final newline leaves an empty last string after the split; Betolt skips blank lines.
    const QStringList sorok = sorVeg(Memo1->toPlainText()).split(QLatin1Char('\n'));

    // The operator waits, but sees how far it got; nothing else may start meanwhile.
    dolgozik(true);
    sorHaladas(0, int(sorok.size()));
    TagBetoltes::Eredmeny e;
    // On an exception the busy state is cleared before rethrowing, so the window does not stay
    // busy.
    try {
        e = TagBetoltes::Betolt(sorok, oszlopok, kartya,
                                [this](int kesz, int osszes) { sorHaladas(kesz, osszes); });
    } catch (...) {
        dolgozik(false);
        throw;
    }
    dolgozik(false);
    StatusBar1Panel0->setText(QStringLiteral("Új ügyfél: %1").arg(e.uj));

    // A stopped load still goes on to show the log of the members stored before the failing line.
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
