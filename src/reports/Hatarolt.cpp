/*
 * Exports a SorForras row source: the user ticks fields and picks a delimiter, a quote character,
 * options and a target file. The export then goes through XlsxIro for .xls/.xlsx names,
 * HataroltIro::xmlbe for .xml and HataroltIro::fajlba for anything else; "Vágólapra!" copies the
 * text to the clipboard instead. beallitas turns the window's state into one
 * HataroltIro::Beallitas for the writers. Runs happen on the GUI thread. halad is the writers'
 * progress callback: it pumps events so "Megállít" can set m_megallit. futasKezd and futasVege
 * bracket every run to swap the buttons. Hatarolt::Export builds the window and shows it modally.
 */
#include "reports/Hatarolt.h"

#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/SorForras.h"
#include "core/XlsxIro.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The order matches the RadioGroup2 button ids: id 1 ("Tabulátor") maps to '\t'.
const QChar kElvalasztok[] = {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(','), QLatin1Char('|')};
// The order matches the RadioGroup1 ids; the null QChar at index kSemmi stands for "Semmi", no
// quoting.
const QChar kJelolok[] = {QLatin1Char('"'), QLatin1Char('\''), QChar()};
constexpr int kSemmi = 2;

// Buttons get ids 0..n-1 in list order and names such as RadioGroup2_3. The group is parented to
// the window because a QButtonGroup is not a widget.
QButtonGroup* radioCsoport(QWidget* ablak, QGroupBox* doboz, const QString& nev, const QStringList& elemek) {
    doboz->setObjectName(nev);
    auto* g = new QButtonGroup(ablak);
    auto* l = new QVBoxLayout(doboz);
    for (int i = 0; i < elemek.size(); ++i) {
        auto* r = new QRadioButton(elemek[i], doboz);
        r->setObjectName(nev + QStringLiteral("_%1").arg(i));
        g->addButton(r, i);
        l->addWidget(r);
    }
    return g;
}
} // namespace

Tfrm_Hatarolt::Tfrm_Hatarolt(SorForras& forras, QWidget* parent)
    : FormAlap(QStringLiteral("frm_Hatarolt"), parent, true), m_forras(forras) {
    setWindowTitle(QStringLiteral("Határolt szöveg export"));

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    // One checkable row per field, in field order and all ticked; beallitas reads the rows back by
    // the same index.
    for (int c = 0; c < forras.mezoSzam(); ++c) {
        auto* i = new QListWidgetItem(forras.mezoNev(c), CheckListBox1);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Checked);
    }
    auto* btnOsszes = new QPushButton(QStringLiteral("Ö&sszes"), this);
    btnOsszes->setObjectName(QStringLiteral("btnOsszes"));
    auto* btnEgyikSem = new QPushButton(QStringLiteral("&Egyik sem"), this);
    btnEgyikSem->setObjectName(QStringLiteral("btnEgyikSem"));
    connect(btnOsszes, &QPushButton::clicked, this, [this] { osszesJelol(true); });
    connect(btnEgyikSem, &QPushButton::clicked, this, [this] { osszesJelol(false); });

    auto* doboz2 = new QGroupBox(QStringLiteral("&Határoló karakter"), this);
    RadioGroup2 = radioCsoport(this, doboz2, QStringLiteral("RadioGroup2"),
                               {QStringLiteral("Pontosvessző (;)"), QStringLiteral("Tabulátor"),
                                QStringLiteral("Vessző (,)"), QStringLiteral("Cső (|)")});
    RadioGroup2->button(0)->setChecked(true);
    auto* doboz1 = new QGroupBox(QStringLiteral("Szöve&gjelölő"), this);
    RadioGroup1 = radioCsoport(
        this, doboz1, QStringLiteral("RadioGroup1"),
        {QStringLiteral("Idézőjel (\")"), QStringLiteral("Aposztróf (')"), QStringLiteral("Semmi")});
    RadioGroup1->button(kSemmi)->setChecked(true);

    auto jelolo = [this](const char* nev, const QString& szoveg, bool be) {
        auto* c = new QCheckBox(szoveg, this);
        c->setObjectName(QLatin1String(nev));
        c->setChecked(be);
        return c;
    };
    CheckBox1 = jelolo("CheckBox1", QStringLiteral("&Többsoros mezőket is kiírja"), true);
    CheckBox2 = jelolo("CheckBox2", QStringLiteral("Eredeti me&zőneveket használja"), false);
    CheckBox3 = jelolo("CheckBox3", QStringLiteral("Fejlé&c nem kell (az első sorban)"), false);
    CheckBox4 = jelolo("CheckBox4", QStringLiteral("Export után megn&yitás"), false);

    auto* lblFajl = new QLabel(QStringLiteral("&Filenév"), this);
    Edit1 = new QLineEdit(Seged::DokumentumMappa() + QStringLiteral("/File001.csv"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    lblFajl->setBuddy(Edit1);
    auto* btnTalloz = new QPushButton(QStringLiteral("..."), this);
    btnTalloz->setObjectName(QStringLiteral("btnTalloz"));
    // Buttons other than btnExport are not auto-default, so Enter in Edit1 starts the export.
    btnTalloz->setAutoDefault(false);
    connect(btnTalloz, &QPushButton::clicked, this, &Tfrm_Hatarolt::tallozas);

    auto* btnVagolap = new QPushButton(QStringLiteral("&Vágólapra!"), this);
    btnVagolap->setObjectName(QStringLiteral("btnVagolap"));
    btnVagolap->setAutoDefault(false);
    auto* lblVagolap = new QLabel(QStringLiteral("Excel munkalapba beilleszthető"), this);
    connect(btnVagolap, &QPushButton::clicked, this, &Tfrm_Hatarolt::vagolapra);

    btnExport = new QPushButton(QStringLiteral("Export &indítás"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnExport->setDefault(true);
    btnMegallit = new QPushButton(QStringLiteral("&Megállít"), this);
    btnMegallit->setObjectName(QStringLiteral("btnMegallit"));
    btnMegallit->setEnabled(false);
    btnMegallit->setAutoDefault(false);
    auto* btnBezar = new QPushButton(QStringLiteral("&Bezár"), this);
    btnBezar->setObjectName(QStringLiteral("btnBezar"));
    btnBezar->setAutoDefault(false);
    connect(btnExport, &QPushButton::clicked, this, &Tfrm_Hatarolt::exportIndit);
    // Only raises the flag; the running writer sees it through halad's return value.
    connect(btnMegallit, &QPushButton::clicked, this, [this] { m_megallit = true; });
    connect(btnBezar, &QPushButton::clicked, this, &QDialog::reject);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);

    auto* bal = new QVBoxLayout;
    bal->addWidget(CheckListBox1, 1);
    auto* jelGombok = new QHBoxLayout;
    jelGombok->addWidget(btnOsszes);
    jelGombok->addWidget(btnEgyikSem);
    bal->addLayout(jelGombok);

    auto* jobb = new QVBoxLayout;
    auto* csoportok = new QHBoxLayout;
    csoportok->addWidget(doboz2);
    csoportok->addWidget(doboz1);
    jobb->addLayout(csoportok);
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        jobb->addWidget(c);
    jobb->addWidget(lblFajl);
    auto* fajlSor = new QHBoxLayout;
    fajlSor->addWidget(Edit1, 1);
    fajlSor->addWidget(btnTalloz);
    jobb->addLayout(fajlSor);
    auto* vagolapSor = new QHBoxLayout;
    vagolapSor->addWidget(btnVagolap);
    vagolapSor->addWidget(lblVagolap, 1);
    jobb->addLayout(vagolapSor);
    jobb->addStretch(1);
    auto* gombok = new QHBoxLayout;
    gombok->addStretch(1);
    gombok->addWidget(btnExport);
    gombok->addWidget(btnMegallit);
    gombok->addWidget(btnBezar);
    jobb->addLayout(gombok);

    auto* fent = new QHBoxLayout;
    fent->addLayout(bal, 1);
    fent->addLayout(jobb, 2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(fent, 1);
    l->addWidget(ProgressBar1);
    CheckListBox1->setFocus();
}

// kivalasztott gets one bool per list row, in field order.
HataroltIro::Beallitas Tfrm_Hatarolt::beallitas() const {
    HataroltIro::Beallitas b;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        b.kivalasztott << (CheckListBox1->item(i)->checkState() == Qt::Checked);
    // checkedId is -1 when no button is checked; std::max maps that to the first entry instead of
    // indexing before the array.
    b.elvalaszto = kElvalasztok[std::max(0, RadioGroup2->checkedId())];
    b.jelolo = kJelolok[std::max(0, RadioGroup1->checkedId())];
    b.tobbsoros = CheckBox1->isChecked();
    b.eredetiNevek = CheckBox2->isChecked();
    b.fejlecNelkul = CheckBox3->isChecked();
    for (int c = 0; c < m_forras.mezoSzam(); ++c)
        b.feliratok << m_forras.mezoFelirat(c);
    return b;
}

void Tfrm_Hatarolt::osszesJelol(bool jelolve) {
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(jelolve ? Qt::Checked : Qt::Unchecked);
}

// A suffix is added only when the name has none: "adat" becomes "adat.csv", while "adat.txt" is
// kept.
void Tfrm_Hatarolt::tallozas() {
    QString f =
        Seged::FajlMentes(this, QStringLiteral("Határolt szöveg export"), Edit1->text(),
                          QStringLiteral("Excel munkalap (*.xls *.xlsx);;CSV állományok (*.csv);;"
                                         "Text állományok (*.txt);;XML (*.xml);;Minden állomány (*)"));
    if (f.isEmpty()) return;
    if (QFileInfo(f).suffix().isEmpty()) f += QStringLiteral(".csv");
    Edit1->setText(f);
}

// The maximum is at least 1, so an empty source does not leave a 0..0 busy bar. The zero-based row
// is shown plus one, so row 0 of 10 reads 1/10.
bool Tfrm_Hatarolt::halad(int sor, int osszes) {
    ProgressBar1->setMaximum(std::max(1, osszes));
    ProgressBar1->setValue(sor + 1);
    // Lets the Megállít click, and any other queued event, be handled in the middle of a run.
    QCoreApplication::processEvents();
    return !m_megallit;
}

void Tfrm_Hatarolt::futasKezd() {
    // Cleared here so a stop from the previous run does not end this one at once.
    m_megallit = false;
    btnMegallit->setEnabled(true);
    btnExport->setEnabled(false);
}

void Tfrm_Hatarolt::futasVege() {
    btnMegallit->setEnabled(false);
    btnExport->setEnabled(true);
    ProgressBar1->setValue(0);
}

// Does nothing unless "Export után megnyitás" is ticked; accept then closes the window after the
// file was started.
void Tfrm_Hatarolt::utana(const QString& fajl) {
    if (!CheckBox4->isChecked()) return;
    Seged::Indit(fajl);
    accept();
}

void Tfrm_Hatarolt::exportIndit() {
    // An empty name opens the file dialog first; if it is still empty afterwards, nothing runs.
    if (Edit1->text().trimmed().isEmpty()) {
        tallozas();
        if (Edit1->text().trimmed().isEmpty()) return;
    }
    QString fajl = Edit1->text().trimmed();
    // The suffix is upper-cased, so "a.Xlsx" and "a.XLSX" take the same branch.
    const QString kiterj = QFileInfo(fajl).suffix().toUpper();
    // The proposed documents folder may not exist yet on a new account; any other missing folder
    // is named rather than reported as a write error.
    const QDir mappa = QFileInfo(fajl).absoluteDir();
    if (!mappa.exists()) {
        // Only a missing documents folder is created. Any other missing folder, or a failed
        // mkpath, ends with a message and the focus back in Edit1.
        if (QDir::cleanPath(mappa.absolutePath()) !=
                QDir::cleanPath(QDir(Seged::DokumentumMappa()).absolutePath()) ||
            !QDir().mkpath(mappa.absolutePath())) {
            Seged::HibaUzenet(QStringLiteral("A(z) %1 mappa nem létezik.")
                                  .arg(QDir::toNativeSeparators(mappa.absolutePath())),
                              this);
            Edit1->setFocus();
            return;
        }
    }
    const auto haladas = [this](int sor, int osszes) { return halad(sor, osszes); };
    bool kesz = false;
    QStringList figyelmeztetesek;
    // Started before the try so both the error path and the normal path can reset the buttons
    // through futasVege.
    futasKezd();
    try {
        if (kiterj == QLatin1String("XLS") || kiterj == QLatin1String("XLSX")) {
            // The writer makes the current workbook format; an .xls name would promise the old one.
            if (kiterj == QLatin1String("XLS")) {
                // "adat.xls" becomes "adat.xlsx". Edit1 shows the new name, and the messages and
                // utana use it.
                fajl += QLatin1Char('x');
                Edit1->setText(fajl);
            }
            // Only the spreadsheet writer returns warnings; the other branches leave the list
            // empty.
            figyelmeztetesek = XlsxIro::munkalap(m_forras, fajl, beallitas(), haladas);
        } else if (kiterj == QLatin1String("XML")) {
            // The XML writer takes no settings from the window, only the source and the progress
            // callback.
            HataroltIro::xmlbe(m_forras, fajl, haladas);
        } else {
            HataroltIro::fajlba(m_forras, fajl, beallitas(), haladas);
        }
        kesz = true;
    } catch (const std::exception& h) {
        futasVege();
        Seged::HibaUzenet(QStringLiteral("Hiba: ") + QString::fromUtf8(h.what()), this);
        return;
    }
    futasVege();
    if (!figyelmeztetesek.isEmpty()) {
        // One line per cut cell would not fit a message box: the first few and the count.
        QStringList szoveg = figyelmeztetesek.mid(0, 5);
        if (figyelmeztetesek.size() > 5)
            szoveg << QStringLiteral("(összesen %1 levágott szöveg)").arg(figyelmeztetesek.size());
        Seged::Figyelmeztet(szoveg.join(QLatin1Char('\n')), this);
    }
    if (kesz) Seged::Tajekoztat(fajl + QStringLiteral(" file kész."), this);
    utana(fajl);
}

// Shares the run bracket with the file export. The clipboard is set only after the writer has
// returned the whole text.
void Tfrm_Hatarolt::vagolapra() {
    futasKezd();
    try {
        const QString szoveg = HataroltIro::vagolapSzoveg(
            m_forras, beallitas(), [this](int sor, int osszes) { return halad(sor, osszes); });
        QGuiApplication::clipboard()->setText(szoveg);
    } catch (const std::exception& h) {
        futasVege();
        Seged::HibaUzenet(QStringLiteral("Hiba: ") + QString::fromUtf8(h.what()), this);
        return;
    }
    futasVege();
    Seged::Tajekoztat(QStringLiteral("Adatok vágólapra másolása kész."), this);
}

namespace Hatarolt {
// The window lives on the stack, so exec blocks until it is closed.
void Export(SorForras& forras, QWidget* parent) {
    Tfrm_Hatarolt d(forras, parent);
    d.exec();
}
} // namespace Hatarolt
