/*
 * Builds the settings window as five tab pages, each with its own OK and Mégsem, and serves two
 * sources at once. The library-wide values (password at login, web password, default loan period,
 * default member type) live in the one `beallit` row: kot binds a control to a column, and the
 * member type label is filled by hand. The workstation values are loaded from Beall in the
 * constructor and copied back in tarol, only after the base has stored the row. megnyit picks the
 * row, or a new row, and hands it to the base editor, whose betoltve, ellenoriz and tarol hooks
 * this class overrides.
 */
#include "admin/Beallit.h"

#include "core/Beall.h"
#include "core/Jogok.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/SorSzerkeszto.h"
#include "main/Main.h"
#include "members/TorzsUgyfTipus.h"
#include "reports/JelentesKimenet.h"
#include "ui/GombSor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The label printing methods, in the order of their CimkeTipus values: a new method is one more
// line here.
const char* const kCimkeTipusok[] = {
    "Dymo",
    "Direkt EPL/ZPL",
    "Beépített (a program rajzolja, bármely nyomtatóra)",
};

// Inclusive bounds in days for the default loan period, checked by ellenoriz: "0" and "3651" are
// refused, "21" (the value of a new row) and "3650" pass.
constexpr int kLegrovidebbKolcsido = 1;
constexpr int kLeghosszabbKolcsido = 3650;

// An editable printer box that starts with "LPT1" in its edit field; the constructor then adds the
// installed printers and overwrites the text with the stored value. The minimum contents length
// keeps long printer names readable.
QComboBox* nyomtatoCombo(QWidget* szulo, const char* nev) {
    auto* c = new QComboBox(szulo);
    c->setObjectName(QString::fromLatin1(nev));
    c->setEditable(true);
    // A printer typed by hand is kept as typed, never replaced by a list entry.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setEditText(QStringLiteral("LPT1"));
    c->setMinimumContentsLength(24);
    return c;
}

// An edit with its "..." button beside it, as one form row.
QWidget* mappaSor(QWidget* szulo, QLineEdit*& edit, QPushButton*& gomb, const char* editNev,
                  const char* gombNev) {
    // Creates the edit and its button inside one row widget and returns them through the reference
    // parameters, so the caller's members point at widgets owned by the row. Zero margins line the
    // row up with the plain rows of the form.
    auto* sor = new QWidget(szulo);
    auto* l = new QHBoxLayout(sor);
    l->setContentsMargins(0, 0, 0, 0);
    edit = new QLineEdit(sor);
    edit->setObjectName(QString::fromLatin1(editNev));
    edit->setMinimumWidth(260);
    gomb = new QPushButton(QStringLiteral("..."), sor);
    gomb->setObjectName(QString::fromLatin1(gombNev));
    // Keeps the "..." button from becoming the default button when it has focus, so Enter does not
    // open a folder dialog.
    gomb->setAutoDefault(false);
    l->addWidget(edit, 1);
    l->addWidget(gomb);
    return sor;
}

// The key of the one settings row; null when the table is empty.
QVariant beallitSor() {
    QSqlQuery q;
    // MIN gives one key even when the table holds several rows. On an empty table it yields a NULL
    // value, so the result is a null QVariant, which megnyit reads as "no row yet". A failing
    // query throws instead of returning.
    if (!q.exec(QStringLiteral("SELECT MIN(beallit) FROM beallit"))) throw LapindaHiba::sqlbol(q.lastError());
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

// The index of each entry is the id of its radio button and the value stored in Beall.CimkeTipus:
// the first entry is 0, the third is 2.
QStringList Tfrm_Beallit::cimkeTipusok() {
    QStringList l;
    for (const char* t : kCimkeTipusok)
        l << QString::fromUtf8(t);
    return l;
}

// Creates one tab page. An empty `csoport` gives a plain content widget; otherwise a group box
// captioned with it. The content comes back through `tartalom`, and the caller puts its form
// layout on it. The stretch pushes the buttons to the bottom. The button names use the tab count
// before addTab, so the first page gets btnOK0 and btnMegsem0, the second btnOK1, and so on.
QWidget* Tfrm_Beallit::lap(const QString& cim, const QString& csoport, QWidget*& tartalom) {
    auto* oldal = new QWidget(PageControl1);
    auto* l = new QVBoxLayout(oldal);
    if (csoport.isEmpty()) {
        tartalom = new QWidget(oldal);
    } else {
        auto* g = new QGroupBox(csoport, oldal);
        tartalom = g;
    }
    l->addWidget(tartalom);
    l->addStretch(1);
    // Every page has its own OK and Mégsem.
    GombSor::Gombok g = GombSor::letrehoz(oldal);
    g.ok->setObjectName(QStringLiteral("btnOK%1").arg(PageControl1->count()));
    g.megsem->setObjectName(QStringLiteral("btnMegsem%1").arg(PageControl1->count()));
    okGomb(g.ok);
    megsemGomb(g.megsem);
    l->addLayout(GombSor::sor(g));
    PageControl1->addTab(oldal, cim);
    return oldal;
}

Tfrm_Beallit::Tfrm_Beallit(QWidget* parent)
    : SzerkesztoAblak(QStringLiteral("frm_Beallit"), QStringLiteral("beallit"), QStringLiteral("beallit"),
                      parent) {
    setWindowTitle(QStringLiteral("Beállítások"));
    auto* fo = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    fo->addWidget(PageControl1);

    // Reused for every page: each lap call points it at that page's content widget, and the form
    // layout below is placed on that widget.
    QWidget* t = nullptr;

    // Általános
    lap(QStringLiteral("Általános"), QStringLiteral("Általános"), t);
    {
        auto* f = new QFormLayout(t);
        DBCheckBox1 = new QCheckBox(QStringLiteral("Belépésnél jelszót kér"), t);
        DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
        cbTeljesKepernyo = new QCheckBox(QStringLiteral("Megnyitáskor teljes képernyő"), t);
        cbTeljesKepernyo->setObjectName(QStringLiteral("cbTeljesKepernyo"));
        f->addRow(DBCheckBox1);
        f->addRow(cbTeljesKepernyo);
        f->addRow(QStringLiteral("Képek mappa"), mappaSor(t, edKepek, btnKepek, "edKepek", "btnKepek"));
    }
    kot(DBCheckBox1, QStringLiteral("vanbelep"));

    // Weblap
    lap(QStringLiteral("Weblap"), QString(), t);
    {
        auto* f = new QFormLayout(t);
        DBCheckBox2 = new QCheckBox(QStringLiteral("Belépésnél jelszót kér"), t);
        DBCheckBox2->setObjectName(QStringLiteral("DBCheckBox2"));
        f->addRow(DBCheckBox2);
    }
    kot(DBCheckBox2, QStringLiteral("vanwebjelszo"));

    // Nyomtatás
    lap(QStringLiteral("Nyomtatás"), QStringLiteral("Nyomtatványok hozzárendelése nyomtatóhoz"), t);
    {
        auto* f = new QFormLayout(t);
        cbEgyebNyomtato = nyomtatoCombo(t, "cbEgyebNyomtato");
        cbKolcsJegyNyomtato = nyomtatoCombo(t, "cbKolcsJegyNyomtato");
        cbPdfNyomtato = nyomtatoCombo(t, "cbPdfNyomtato");
        cbBlokk80 = new QCheckBox(QStringLiteral("Kölcsönzési jegy 80mm blokknyomtatóra"), t);
        cbBlokk80->setObjectName(QStringLiteral("cbBlokk80"));
        f->addRow(QStringLiteral("Általános nyomtató"), cbEgyebNyomtato);
        f->addRow(QStringLiteral("Kölcsönzési jegy nyomtató"), cbKolcsJegyNyomtato);
        f->addRow(QStringLiteral("Elektronikus másolat nyomtatója"), cbPdfNyomtato);
        f->addRow(QStringLiteral("Elektronikus másolatok mappája"),
                  mappaSor(t, edPdfUtvonal, btnPdfUtvonal, "edPdfUtvonal", "btnPdfUtvonal"));
        f->addRow(cbBlokk80);
    }

    // Alapértékek
    lap(QStringLiteral("Alapértékek"), QString(), t);
    {
        auto* f = new QFormLayout(t);
        DBEdit1 = new QLineEdit(t);
        DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
        DBEdit1->setMaximumWidth(120);
        f->addRow(QStringLiteral("Kölcsönzési idő (nap)"), DBEdit1);
        // The member type appears as a framed label, not an edit, because it can only be chosen
        // through the "..." dialog. The key goes to the row's defugyftipus column, and the label
        // shows only the name.
        auto* sor = new QWidget(t);
        auto* l = new QHBoxLayout(sor);
        l->setContentsMargins(0, 0, 0, 0);
        lbTagiTipus = new QLabel(sor);
        lbTagiTipus->setObjectName(QStringLiteral("lbTagiTipus"));
        lbTagiTipus->setFrameShape(QFrame::StyledPanel);
        lbTagiTipus->setMinimumWidth(200);
        btnTagiTipus = new QPushButton(QStringLiteral("..."), sor);
        btnTagiTipus->setObjectName(QStringLiteral("btnTagiTipus"));
        btnTagiTipus->setAutoDefault(false);
        l->addWidget(lbTagiTipus, 1);
        l->addWidget(btnTagiTipus);
        f->addRow(QStringLiteral("Tagi típus"), sor);
    }
    kot(DBEdit1, QStringLiteral("alapkolcsido"));

    // Címke nyomtatás
    lap(QStringLiteral("Címke nyomtatás"), QStringLiteral("Címke nyomtatás"), t);
    {
        auto* f = new QFormLayout(t);
        cbCimkeNyomtato = nyomtatoCombo(t, "cbCimkeNyomtato");
        f->addRow(QStringLiteral("Általános nyomtató"), cbCimkeNyomtato);
        f->addRow(QStringLiteral("Címke file"),
                  mappaSor(t, edCimkeFile, btnCimkeFile, "edCimkeFile", "btnCimkeFile"));
        rgCimkeTipus = new QGroupBox(QStringLiteral("Típus"), t);
        rgCimkeTipus->setObjectName(QStringLiteral("rgCimkeTipus"));
        // Button ids match the list indices, so checkedId() maps straight onto Beall.CimkeTipus
        // without a table.
        CimkeTipus = new QButtonGroup(rgCimkeTipus);
        auto* rl = new QVBoxLayout(rgCimkeTipus);
        const QStringList tipusok = cimkeTipusok();
        for (int i = 0; i < tipusok.size(); ++i) {
            auto* r = new QRadioButton(tipusok.at(i), rgCimkeTipus);
            r->setObjectName(QStringLiteral("rbCimkeTipus%1").arg(i));
            CimkeTipus->addButton(r, i);
            rl->addWidget(r);
        }
        f->addRow(rgCimkeTipus);
    }

    // Each picker starts from the current text. An empty result (a cancelled dialog) leaves the
    // edit unchanged.
    connect(btnKepek, &QPushButton::clicked, this, [this] {
        const QString m = Seged::MappaValasztas(this, QStringLiteral("Adatbázis mappa"), edKepek->text());
        if (!m.isEmpty()) edKepek->setText(m);
    });
    connect(btnPdfUtvonal, &QPushButton::clicked, this, [this] {
        const QString m =
            Seged::MappaValasztas(this, QStringLiteral("PDF nyomtatás mappa"), edPdfUtvonal->text());
        if (!m.isEmpty()) edPdfUtvonal->setText(m);
    });
    connect(btnCimkeFile, &QPushButton::clicked, this, [this] {
        const QString f = Seged::FajlMegnyitas(
            this, QStringLiteral("Címke file"), edCimkeFile->text(),
            QStringLiteral("Címke file-ok (*.lwl *.label *.zpl *.gpl *.epl *.xpml);;Minden file (*)"));
        if (!f.isEmpty()) edCimkeFile->setText(f);
    });
    connect(btnTagiTipus, &QPushButton::clicked, this, &Tfrm_Beallit::tagiTipusValaszt);

    // The installed printers, then this workstation's values.
    const QStringList nyomtatok = JelentesKimenet::aktualis().nyomtatok();
    // The four pairs hold references to the Beall fields, so one loop fills every printer box with
    // its own stored name.
    const struct {
        QComboBox* combo;
        const QString& ertek;
    } combok[] = {{cbEgyebNyomtato, Beall.EgyebNyomtato},
                  {cbKolcsJegyNyomtato, Beall.KolcsJegyNyomtato},
                  {cbPdfNyomtato, Beall.PdfNyomtato},
                  {cbCimkeNyomtato, Beall.CimkeNyomtato}};
    for (const auto& c : combok) {
        c.combo->addItems(nyomtatok);
        // An installed one is chosen in the list; any other name stays as it was typed.
        c.combo->setCurrentIndex(c.combo->findText(c.ertek));
        c.combo->setEditText(c.ertek);
    }
    cbBlokk80->setChecked(Beall.Blokk80);
    edPdfUtvonal->setText(Beall.PdfUtvonal);
    edCimkeFile->setText(Beall.CimkeFile);
    // A method this window does not list leaves every button unticked and the value as it was.
    if (QAbstractButton* b = CimkeTipus->button(Beall.CimkeTipus)) b->setChecked(true);
    edKepek->setText(Beall.Pictures);
    cbTeljesKepernyo->setChecked(Beall.FullScreen);
    // The window opens on Általános whatever page was added last.
    PageControl1->setCurrentIndex(0);
}

void Tfrm_Beallit::tagiTipusMutat() {
    // The type the row holds (another workstation may have changed it since this one started).
    const int kulcs = Seged::VarEgesz(sor()->ertek(QStringLiteral("defugyftipus")), 0);
    lbTagiTipus->setText(KozosDB::NevKeres(kulcs, QStringLiteral("ugyftipus")));
}

// UgyfTipusValaszt starts from the row's current type. A negative key means nothing was chosen,
// and the row and label stay as they are. Otherwise the key goes into the edited row, not yet into
// the database, and the label shows the returned name.
void Tfrm_Beallit::tagiTipusValaszt() {
    QString nev;
    const int kulcs =
        UgyfTipusValaszt(Seged::VarEgesz(sor()->ertek(QStringLiteral("defugyftipus")), 0), true, nev, this);
    if (kulcs < 0) return;
    sor()->setErtek(QStringLiteral("defugyftipus"), kulcs);
    lbTagiTipus->setText(nev);
}

// Shows the loaded row's member type. kot does not bind the label, so it has to be filled here.
void Tfrm_Beallit::betoltve() {
    tagiTipusMutat();
}

// The loan period is trimmed and parsed as an integer: " 21 " passes, while "21.5", "abc" and an
// empty field fail the parse. On failure the window switches to the Alapértékek page: DBEdit1's
// parent is that page's content widget, whose parent is the page itself. The text is then selected
// for retyping.
bool Tfrm_Beallit::ellenoriz() {
    bool ok = false;
    const int nap = DBEdit1->text().trimmed().toInt(&ok);
    if (!ok || nap < kLegrovidebbKolcsido || nap > kLeghosszabbKolcsido) {
        Seged::HibaUzenet(QStringLiteral("A kölcsönzési idő (nap) %1 és %2 közötti egész szám legyen: „%3”.")
                              .arg(kLegrovidebbKolcsido)
                              .arg(kLeghosszabbKolcsido)
                              .arg(DBEdit1->text()),
                          this);
        PageControl1->setCurrentWidget(DBEdit1->parentWidget()->parentWidget());
        DBEdit1->setFocus();
        DBEdit1->selectAll();
        return false;
    }
    // With the login asked for and no administrator who can log in, the next start would end at
    // the login dialog for everyone, with nothing left in the program to repair it.
    if (Seged::VarSzoveg(sor()->ertek(QStringLiteral("vanbelep"))) == QLatin1String("I") &&
        Jogok::BelepoRendszergazdak() == 0) {
        Seged::HibaUzenet(QStringLiteral("A „Belépésnél jelszót kér” csak akkor kapcsolható be, ha van "
                                         "legalább egy rendszergazda felhasználó jelszóval (Rendszer / "
                                         "Felhasználók). Nélküle a következő indításkor senki sem tudna "
                                         "belépni."),
                          this);
        PageControl1->setCurrentIndex(0);
        DBCheckBox1->setFocus();
        return false;
    }
    return true;
}

// The base stores the row first. If it throws, the lines after it never run and Beall stays as it
// was. currentText() of an editable box returns the edit text, so a printer typed by hand is kept.
// checkedId() is -1 when no button is ticked, and the stored method is then kept.
QVariant Tfrm_Beallit::tarol() {
    const QVariant kulcs = SzerkesztoAblak::tarol();
    Beall.Pictures = edKepek->text();
    Beall.FullScreen = cbTeljesKepernyo->isChecked();
    Beall.EgyebNyomtato = cbEgyebNyomtato->currentText();
    Beall.KolcsJegyNyomtato = cbKolcsJegyNyomtato->currentText();
    Beall.PdfNyomtato = cbPdfNyomtato->currentText();
    Beall.Blokk80 = cbBlokk80->isChecked();
    Beall.PdfUtvonal = edPdfUtvonal->text();
    Beall.CimkeNyomtato = cbCimkeNyomtato->currentText();
    Beall.CimkeFile = edCimkeFile->text();
    if (CimkeTipus->checkedId() >= 0) Beall.CimkeTipus = CimkeTipus->checkedId();
    // At once, not only at exit: a program that ends without its normal shutdown keeps them. The
    // rest of what it writes is what the exit would write from the same record.
    Beall.beallitasokIr();
    return kulcs;
}

// An existing row is edited by its key. An empty table gets a new row with key 1 and a 21-day loan
// period. A valid returned key means the row was stored.
bool Tfrm_Beallit::megnyit() {
    const QVariant kulcs = beallitSor();
    const QVariant k =
        !kulcs.isNull()
            ? szerkeszt(kulcs)
            : szerkeszt(QVariant(), {{QStringLiteral("beallit"), 1}, {QStringLiteral("alapkolcsido"), 21}});
    return k.isValid();
}

// The result of megnyit is not used: the window stores its own changes.
void BeallitasSzerkeszt(QWidget* parent) {
    Tfrm_Beallit ablak(parent);
    ablak.megnyit();
}

// The handler opens the window with the main window as its parent.
void BeallitTelepit() {
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aBeallit"), [](Tfrm_Main& m) { BeallitasSzerkeszt(&m); });
}
