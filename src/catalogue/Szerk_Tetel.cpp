#include "catalogue/Szerk_Tetel.h"

#include "core/Beall.h"
#include "core/Kozos.h"
#include "core/KozosDB.h"
#include "ui/KozosUi.h"
#include "ui/GombSor.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "ui/SorKotes.h"
#include "core/SorSzerkeszto.h"
#include "catalogue/IsbnKereses.h"
#include "catalogue/Naptar.h"
#include "catalogue/Szerk_Folyoirat.h"
#include "catalogue/Szerk_Konyv.h"
#include "catalogue/Szerk_Kotta.h"
#include "catalogue/Szerk_Video.h"
#include "catalogue/Szerk_Zene.h"
#include "catalogue/Torzsadat.h"
#include "catalogue/Torzsadat_Szerkeszt.h"
#include "catalogue/TorzsadatStr.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

namespace {

constexpr int KepSzelesseg = 277;
constexpr int KepMagassag = 333;

// ---- What each media type shows ----------------------------------------------------------------

struct TipusLeiras {
    const char* formNev;
    const char* felirat;
    // The inventory number as an adjective, for the message about a number already taken.
    const char* szamJelzo;
    // Loan fields (member, dates, "Kölcsönözhető") hidden.
    bool kolcsonRejtve;
};

const std::array<TipusLeiras, 5> Tipusok{{
    {"frm_Szerk_Konyv", "Könyv adatainak szerkesztése", "leltári számú", false},
    {"frm_Szerk_Zene", "Zene adatainak szerkesztése", "azonosítójú", true},
    {"frm_Szerk_Video", "Video szerkesztése", "leltári számú", true},
    {"frm_Szerk_Kotta", "Kotta adatainak szerkesztése", "leltári számú", true},
    {"frm_Szerk_Folyoirat", "Folyóirat adatainak szerkesztése", "azonosítójú", false},
}};

enum class Fajta {
    Szam,
    Szoveg,
    NagySzoveg,
    Egesz,
    Penz,
    Datum,
    Csak,
    Torzsadat,
    Szerzo,
    Szakjel,
    Jelolo,
    Memo
};

struct MezoLeiras {
    const char* oszlop;
    const char* vezerlo;
    Fajta fajta;
    // Label per media type 1..5; nullptr: not on that editor.
    std::array<const char*, 5> cimke;
};

// Lookups are Torzsadat; `ugyfel_nev` is the member's name from the item list view.
const MezoLeiras Mezok[] = {
    {"konyv",
     "DBEdit1",
     Fajta::Szam,
     {"Leltári szám", "Azonosító", "Leltári szám", "Leltári szám", "Azonosító"}},
    {"isbn",
     "DBEdit12",
     Fajta::NagySzoveg,
     {"ISBN", "ISBN vagy vonalkód", "ISBN vagy vonalkód", "ISBN", "ISSN vagy vonalkód"}},
    {"azonosito",
     "DBEdit16",
     Fajta::Szoveg,
     {"Saját azonosító", "Saját azonosító", nullptr, nullptr, nullptr}},
    {"szerzo", "DBComboBox9", Fajta::Szerzo, {"Szerző(k)", "Szerző", "Főszereplők", "Szerző(k)", nullptr}},
    {"szerkeszto",
     "DBEdit15",
     Fajta::Szoveg,
     {"Szerkesztő(k)", "Előadó", "Feliratok", "Szerkesztő(k)", nullptr}},
    {"cim", "DBEdit13", Fajta::Szoveg, {"Cím", "Album", "Film címe", "Cím", "Cím"}},
    {"alcim", "DBEdit3", Fajta::Szoveg, {"Alcím", nullptr, nullptr, "Alcím", "Megjelenés"}},
    {"hangszer", "DBEdit18", Fajta::Szoveg, {nullptr, nullptr, nullptr, "Hangszerek", nullptr}},
    {"kiado", "ComboBox2", Fajta::Torzsadat, {"Kiadó", "Kiadó", "Kiadó", "Kiadó", "Kiadó"}},
    {"sorozat", "ComboBox4", Fajta::Torzsadat, {"Sorozat", nullptr, nullptr, "Sorozat", nullptr}},
    {"polc", "ComboBox1", Fajta::Torzsadat, {"Polc", "Polc", "Polc", "Polc", "Polc"}},
    {"targykor", "ComboBox3", Fajta::Torzsadat, {"Tárgykör", nullptr, "Rendezte", "Típus", nullptr}},
    {"mufaj", "ComboBox5", Fajta::Torzsadat, {"Műfaj", "Műfaj", "Műfaj", "Műfaj", nullptr}},
    {"minoseg", "ComboBox7", Fajta::Torzsadat, {nullptr, nullptr, "Hordozó / formátum", nullptr, nullptr}},
    {"hossz", "DBEdit11", Fajta::Szoveg, {"Terjedelem", "Hossz", "Hossz", "Terjedelem", "Szám"}},
    {"nyelv", "ComboBox6", Fajta::Torzsadat, {"Nyelv", "Hordozó", "Nyelvi típus", "Nyelv", "Nyelv"}},
    {"rakjel", "DBEdit4", Fajta::NagySzoveg, {"Raktári jelzet", nullptr, nullptr, nullptr, nullptr}},
    {"szakjel", "DBComboBox6", Fajta::Szakjel, {"Szakjel", nullptr, nullptr, nullptr, nullptr}},
    {"kiadas", "DBEdit5", Fajta::Egesz, {"Kiadás (év)", "Kiadás", "Kiadás", "Kiadás (év)", "Évfolyam"}},
    {"kotetszam", "DBEdit10", Fajta::Egesz, {"Kötetszám", "CD-k száma", "CD-k", "Kötetszám", "Év"}},
    {"kolcsido",
     "DBEdit14",
     Fajta::Egesz,
     {"Kölcs. idő", "Kölcsönzési idő", "Kölcs. idő", "Kölcs. idő", "Kölcs. idő"}},
    {"beszallito",
     "ComboBox9",
     Fajta::Torzsadat,
     {"Beszállító", "Beszállító", "Beszállító", "Beszállító", "Beszállító"}},
    {"szamla",
     "DBEdit6",
     Fajta::Szoveg,
     {"Számlaszám", "Számlaszám", "Számlaszám", "Számlaszám", "Számlaszám"}},
    {"dat_beszerzes",
     "DBEdit2",
     Fajta::Datum,
     {"Beszerzés dátum", "Beszerzés dátum", "Beszerzés dátum", "Beszerzés dátum", "Beszerzés dátum"}},
    {"ar_vesz", "DBEdit7", Fajta::Penz, {"Vételi ár", "Vételi ár", "Vételi ár", "Vételi ár", "Vételi ár"}},
    {"ar_elad",
     "DBEdit9",
     Fajta::Penz,
     {"Eladási ár", "Eladási ár", "Eladási ár", "Eladási ár", "Eladási ár"}},
    {"megvasarolhato", "DBCheckBox2", Fajta::Jelolo, {"Eladó", "Eladó", "Eladó", "Eladó", "Eladó"}},
    {"kolcsonozheto",
     "DBCheckBox3",
     Fajta::Jelolo,
     {"Kölcsönözhető", "Kölcsönözhető", "Kölcsönözhető", "Kölcsönözhető", "Kölcsönözhető"}},
    {"polcon", "DBCheckBox1", Fajta::Jelolo, {"Polcon", "Polcon", "Polcon", "Polcon", "Polcon"}},
    {"ugyfel_nev",
     "Edit1",
     Fajta::Csak,
     {"Kölcsönző tag", "Kölcsönző tag", "Kölcsönző tag", "Kölcsönző tag", "Kölcsönző tag"}},
    {"dat_kiadva", "DBEdit8", Fajta::Csak, {"Kiadva", "Kiadva", "Kiadva", "Kiadva", "Kiadva"}},
    {"dat_visszakell",
     "DBEdit19",
     Fajta::Csak,
     {"Visszérkezés", "Visszérkezés", "Visszérkezés", "Visszérkezés", "Visszérkezés"}},
};

// Where the fields of the first page sit: the catalogue data on the left, the lookups and the
// codes on the right, purchase and loan in two groups below them. A row holds one field, or two
// side by side (par 0 and 1); a wide field takes the whole row, `melle` puts a check box beside
// the one before it. This order, down each block, is also the order of Tab and Enter.
enum class Blokk { Bal, Jobb, Beszerzes, Kolcson };

struct Hely {
    const char* oszlop;
    Blokk blokk;
    int sor;
    int par = 0;
    bool szeles = false;
    bool melle = false;
};

const Hely Helyek[] = {
    {"konyv", Blokk::Bal, 0},
    {"isbn", Blokk::Bal, 0, 1},
    {"azonosito", Blokk::Bal, 1, 0, true},
    {"szerzo", Blokk::Bal, 2, 0, true},
    {"szerkeszto", Blokk::Bal, 3, 0, true},
    {"cim", Blokk::Bal, 4, 0, true},
    {"alcim", Blokk::Bal, 5, 0, true},
    {"hangszer", Blokk::Bal, 6, 0, true},
    {"hossz", Blokk::Bal, 7},
    {"kiadas", Blokk::Bal, 7, 1},
    {"kotetszam", Blokk::Bal, 8},
    {"kiado", Blokk::Jobb, 0},
    {"sorozat", Blokk::Jobb, 1},
    {"polc", Blokk::Jobb, 2},
    {"targykor", Blokk::Jobb, 3},
    {"mufaj", Blokk::Jobb, 4},
    {"minoseg", Blokk::Jobb, 5},
    {"nyelv", Blokk::Jobb, 6},
    {"rakjel", Blokk::Jobb, 7},
    {"szakjel", Blokk::Jobb, 8},
    {"beszallito", Blokk::Beszerzes, 0},
    {"szamla", Blokk::Beszerzes, 1},
    {"dat_beszerzes", Blokk::Beszerzes, 2},
    {"ar_vesz", Blokk::Beszerzes, 3},
    {"ar_elad", Blokk::Beszerzes, 4},
    {"megvasarolhato", Blokk::Beszerzes, 4, 0, false, true},
    {"kolcsido", Blokk::Kolcson, 0},
    {"kolcsonozheto", Blokk::Kolcson, 0, 0, false, true},
    {"polcon", Blokk::Kolcson, 1},
    {"ugyfel_nev", Blokk::Kolcson, 2},
    {"dat_kiadva", Blokk::Kolcson, 3},
    {"dat_visszakell", Blokk::Kolcson, 4},
};

// Where the music, video and sheet-music editors, which hide the loan fields, put the loan period
// and "Polcon" (under the lookups) and the purchase fields (in two columns across the page).
const Hely HelyekKolcsonNelkul[] = {
    {"kolcsido", Blokk::Jobb, 9},
    {"kolcsonozheto", Blokk::Jobb, 9, 0, false, true},
    {"polcon", Blokk::Jobb, 9, 0, false, true},
    {"beszallito", Blokk::Beszerzes, 0},
    {"szamla", Blokk::Beszerzes, 0, 1},
    {"dat_beszerzes", Blokk::Beszerzes, 1},
    {"ar_vesz", Blokk::Beszerzes, 1, 1},
    {"ar_elad", Blokk::Beszerzes, 2},
    {"megvasarolhato", Blokk::Beszerzes, 2, 0, false, true},
};

// Where a field's cell takes the next widget: before the stretch that keeps a short field at its
// left, if there is one.
int cellaVege(QHBoxLayout* doboz) {
    const int n = doboz->count();
    QLayoutItem* utolso = n > 0 ? doboz->itemAt(n - 1) : nullptr;
    return utolso && utolso->spacerItem() && (utolso->expandingDirections() & Qt::Horizontal) ? n - 1 : n;
}

// Fields of a short number (with the extent, a number of pages or minutes), which need only a
// short box.
bool szamMezo(const QString& oszlop) {
    if (oszlop == QLatin1String("hossz")) return true;
    for (const MezoLeiras& m : Mezok)
        if (oszlop == QLatin1String(m.oszlop))
            return m.fajta == Fajta::Szam || m.fajta == Fajta::Egesz || m.fajta == Fajta::Penz;
    return false;
}

// The loan fields, hidden on the music, video and sheet-music editors.
bool kolcsonMezo(const QString& oszlop) {
    return oszlop == QLatin1String("ugyfel_nev") || oszlop == QLatin1String("dat_kiadva") ||
           oszlop == QLatin1String("dat_visszakell") || oszlop == QLatin1String("kolcsonozheto");
}

// The lookup combos in the order they are resolved at OK.
const char* const FeloldasiSorrend[] = {"polc",  "kiado",   "targykor", "sorozat",
                                        "mufaj", "minoseg", "nyelv",    "beszallito"};

// Lists shared by every media type: no type column.
bool tipusNelkul(const QString& tabla) {
    return tabla == QLatin1String("polc") || tabla == QLatin1String("beszallito");
}

struct ValasztoLeiras {
    const char* gomb;
    const char* tabla;   // the list; the column it fills is the one of the same name
    const char* felirat; // picker caption
    const char* utana;   // control focused after a choice, or nullptr
};

const std::array<std::vector<ValasztoLeiras>, 5> Valasztok{{
    {{"btnSzerzo", "szerzo", "Szerző", nullptr},
     {"btnKiado", "kiado", "Kiadó", nullptr},
     {"BitBtn3", "sorozat", "Sorozat", "btnTargykor"},
     {"BitBtn5", "polc", "Polc", nullptr},
     {"btnTargykor", "targykor", "Tárgykör", nullptr},
     {"btnMufaj", "mufaj", "Műfaj", nullptr},
     {"BitBtn4", "nyelv", "Nyelv", nullptr},
     {"BitBtn6", "szakjel", "Szakjel", nullptr},
     {"BitBtn7", "beszallito", "Beszállító", nullptr}},
    {{"btnKiado", "kiado", "Kiadó", nullptr},
     {"btnMufaj", "mufaj", "Műfaj", nullptr},
     {"BitBtn1", "nyelv", "Hordozó", nullptr},
     {"BitBtn3", "polc", "Polc", nullptr},
     {"BitBtn2", "beszallito", "Beszállító", nullptr}},
    {{"btnSzerzo", "szerzo", "Szereplő", "DBEdit13"},
     {"btnKiado", "targykor", "Rendező", nullptr},
     {"BitBtn3", "kiado", "Kiadó", nullptr},
     {"btnMufaj", "mufaj", "Műfaj", nullptr},
     {"btnMinoseg", "minoseg", "Formátum", nullptr},
     {"BitBtn2", "nyelv", "Nyelvi típus", nullptr},
     {"BitBtn1", "polc", "Polc", nullptr},
     {"BitBtn5", "beszallito", "Beszállító", nullptr}},
    {{"btnSzerzo", "szerzo", "Szerző", nullptr},
     {"btnKiado", "kiado", "Kiadó", nullptr},
     {"BitBtn3", "sorozat", "Sorozat", nullptr},
     {"btnTargykor", "targykor", "Típus", nullptr},
     {"btnMufaj", "mufaj", "Műfaj", nullptr},
     {"BitBtn4", "nyelv", "Nyelv", nullptr},
     {"BitBtn5", "polc", "Polc", nullptr},
     {"BitBtn6", "beszallito", "Beszállító", nullptr}},
    {{"btnKiado", "kiado", "Kiadó", nullptr},
     {"BitBtn4", "nyelv", "Nyelv", nullptr},
     {"BitBtn3", "polc", "Polc", nullptr},
     {"BitBtn6", "beszallito", "Beszállító", nullptr}},
}};

QString L(const char* s) {
    return QString::fromUtf8(s);
}

QString szamSzoveg(int konyv) {
    return QStringLiteral("%1").arg(konyv, 8, 10, QLatin1Char('0'));
}

QToolButton* kisGomb(QWidget* szulo, const QString& nev, const QString& szoveg, const QString& tipp) {
    auto* g = new QToolButton(szulo);
    g->setObjectName(nev);
    g->setText(szoveg);
    g->setToolTip(tipp);
    g->setAutoRaise(false);
    // Outside the Tab and Enter chain: the fields follow each other without stopping at buttons.
    g->setFocusPolicy(Qt::ClickFocus);
    g->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return g;
}

} // namespace

// ---- Construction ---------------------------------------------------------------------------------

Tfrm_Szerk_Tetel::Tfrm_Szerk_Tetel(int tipus, QWidget* parent)
    : SzerkesztoAblak(L(Tipusok.at(size_t(std::clamp(tipus, 1, 5) - 1)).formNev), QStringLiteral("konyv"),
                      QStringLiteral("konyv"), parent),
      m_tipus(std::clamp(tipus, 1, 5)) {
    setWindowTitle(L(Tipusok[size_t(m_tipus - 1)].felirat));
    // Resizable, so that it fits a small screen at a large font size; the size is kept.
    viselkedes()->setMeretezheto(true);
    setSizeGripEnabled(true);
    // A new item's number is the program's proposal; taken by another workstation meanwhile, the
    // next free one is stored.
    setSzamitottKulcs(true);
    felepit();
    // Without a stored size it opens as big as its fields need (the hidden ones left out).
    layout()->invalidate();
    viselkedes()->setAlapMeret(sizeHint());
}

QComboBox* Tfrm_Szerk_Tetel::torzsadatCombo(const QString& oszlop) const {
    for (const MezoLeiras& m : Mezok)
        if (m.fajta == Fajta::Torzsadat && oszlop == L(m.oszlop))
            return qobject_cast<QComboBox*>(mezo(oszlop));
    return nullptr;
}

QWidget* Tfrm_Szerk_Tetel::mezoLetrehoz(const QString& oszlop, QWidget* szulo) {
    const MezoLeiras* leiras = nullptr;
    for (const MezoLeiras& m : Mezok)
        if (oszlop == L(m.oszlop)) leiras = &m;
    if (!leiras || !leiras->cimke[size_t(m_tipus - 1)]) return nullptr;

    const QString nev = L(leiras->vezerlo);
    const QString felirat = L(leiras->cimke[size_t(m_tipus - 1)]);
    QWidget* w = nullptr;
    auto szerkeszto = [&] {
        auto* e = new QLineEdit(szulo);
        e->setObjectName(nev);
        return e;
    };
    switch (leiras->fajta) {
    case Fajta::Szam: {
        auto* e = szerkeszto();
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), e));
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
        connect(e, &QLineEdit::textEdited, this, &Tfrm_Szerk_Tetel::konyvSzamValtozott);
        w = e;
        break;
    }
    case Fajta::Szoveg:
    case Fajta::NagySzoveg: {
        auto* e = szerkeszto();
        // The music editor's own identifier is a code written in capitals too.
        if (leiras->fajta == Fajta::NagySzoveg || (oszlop == QLatin1String("azonosito") && m_tipus == 2))
            TorzsadatSeged::NagyBetus(e);
        kot(e, oszlop);
        w = e;
        break;
    }
    case Fajta::Egesz: {
        auto* e = szerkeszto();
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,9}")), e));
        e->setAlignment(Qt::AlignRight);
        kot(e, oszlop);
        w = e;
        break;
    }
    case Fajta::Penz: {
        auto* e = szerkeszto();
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("-?[0-9]{0,10}([.,][0-9]{0,2})?")), e));
        e->setAlignment(Qt::AlignRight);
        if (oszlop == QLatin1String("ar_elad")) {
            QFont f = e->font();
            f.setBold(true);
            e->setFont(f);
        }
        kot(e, oszlop);
        w = e;
        break;
    }
    case Fajta::Datum: {
        QDateEdit* d = Naptar::datumMezo(szulo, nev);
        kot(d, oszlop);
        w = d;
        break;
    }
    case Fajta::Csak: {
        auto* e = szerkeszto();
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        if (oszlop != QLatin1String("ugyfel_nev")) kot(e, oszlop);
        w = e;
        break;
    }
    case Fajta::Torzsadat: {
        auto* c = new QComboBox(szulo);
        c->setObjectName(nev);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setToolTip(oszlop);
        c->setProperty("oszlop", oszlop);
        c->setMaxVisibleItems(20);
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
        w = c;
        break;
    }
    case Fajta::Szerzo:
    case Fajta::Szakjel: {
        // Book and sheet-music authors come with the list of the type's authors; music and video
        // take a plain text.
        if (leiras->fajta == Fajta::Szerzo && m_tipus != 1 && m_tipus != 4) {
            auto* e = szerkeszto();
            e->setObjectName(QStringLiteral("DBEdit17"));
            kot(e, oszlop);
            w = e;
            break;
        }
        auto* c = new QComboBox(szulo);
        c->setObjectName(nev);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMaxVisibleItems(20);
        c->lineEdit()->installEventFilter(this);
        kot(c, oszlop);
        w = c;
        break;
    }
    case Fajta::Jelolo: {
        auto* cb = new QCheckBox(felirat, szulo);
        cb->setObjectName(nev);
        if (oszlop == QLatin1String("polcon")) {
            // Only lending and return change it.
            cb->setAttribute(Qt::WA_TransparentForMouseEvents);
            cb->setFocusPolicy(Qt::NoFocus);
        }
        kot(cb, oszlop);
        w = cb;
        break;
    }
    case Fajta::Memo:
        break;
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->installEventFilter(this);
    m_mezok.insert(oszlop, w);
    if (leiras->fajta != Fajta::Jelolo) {
        auto* cimke = new QLabel(felirat, szulo);
        cimke->setObjectName(QStringLiteral("lbl_") + oszlop);
        cimke->setBuddy(w);
        // Labels keep their own width; the fields take what is left.
        cimke->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        m_cimkek.insert(oszlop, cimke);
    }
    return w;
}

void Tfrm_Szerk_Tetel::felepit() {
    m_lapok = new QTabWidget(this);
    m_lapok->setObjectName(QStringLiteral("PageControl1"));

    // Page "Törzsadatok": catalogue data on the left, lookups and codes on the right, purchase and
    // loan below them side by side (Helyek).
    auto* torzs = new QWidget(m_lapok);
    torzs->setObjectName(QStringLiteral("TabSheet1"));
    auto* beszerzes = new QGroupBox(QStringLiteral("Beszerzés"), torzs);
    beszerzes->setObjectName(QStringLiteral("GroupBox1"));
    auto* kolcson = new QGroupBox(QStringLiteral("Kölcsönzés"), torzs);
    kolcson->setObjectName(QStringLiteral("GroupBox2"));
    // The two upper blocks share one grid, so their rows line up; the lookups start at column 5.
    auto* felso = new QGridLayout;
    std::array<QGridLayout*, 4> racsok{felso, felso, new QGridLayout(beszerzes), new QGridLayout(kolcson)};
    std::array<QWidget*, 4> szulok{torzs, torzs, beszerzes, kolcson};
    // Rows are numbered as they fill, so a row whose fields this media type lacks leaves no gap.
    std::array<QHash<int, int>, 4> sorok;

    // Number and date fields as wide as what they hold, at the window's own font size.
    const int szamSzeles = fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16;
    const int datumSzeles = fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00")) + 36;

    const bool kolcsonNelkul = Tipusok[size_t(m_tipus - 1)].kolcsonRejtve;
    std::vector<Hely> helyek(std::begin(Helyek), std::end(Helyek));
    if (kolcsonNelkul)
        for (Hely& h : helyek)
            for (const Hely& masik : HelyekKolcsonNelkul)
                if (qstrcmp(h.oszlop, masik.oszlop) == 0) h = masik;
    // Reading order: block by block, row by row, left to right; a field beside another follows it.
    std::stable_sort(helyek.begin(), helyek.end(), [](const Hely& x, const Hely& y) {
        return std::tuple(int(x.blokk), x.sor, x.par) < std::tuple(int(y.blokk), y.sor, y.par);
    });

    QWidget* elozo = nullptr;
    QHBoxLayout* elozoDoboz = nullptr;
    for (const Hely& h : helyek) {
        const QString oszlop = L(h.oszlop);
        const auto b = size_t(h.blokk);
        QWidget* w = mezoLetrehoz(oszlop, szulok[b]);
        if (!w) continue;
        // The loan fields are hidden on the music, video and sheet-music editors.
        if (kolcsonNelkul && kolcsonMezo(oszlop)) {
            w->hide();
            if (QLabel* c = cimke(oszlop)) c->hide();
        }
        QGridLayout* racs = racsok[b];
        QHBoxLayout* doboz = nullptr;
        if (h.melle && elozoDoboz) {
            // Beside the previous field, in the same cell.
            doboz = elozoDoboz;
            doboz->insertSpacing(cellaVege(doboz), 12);
            doboz->insertWidget(cellaVege(doboz), w);
        } else {
            if (!sorok[b].contains(h.sor)) sorok[b].insert(h.sor, int(sorok[b].size()));
            const int sor = sorok[b].value(h.sor);
            const int oszl = 2 * h.par + (h.blokk == Blokk::Jobb ? 5 : 0);
            if (QLabel* c = cimke(oszlop)) {
                // A second field of a row keeps its distance from the first.
                if (h.par > 0) c->setContentsMargins(12, 0, 0, 0);
                racs->addWidget(c, sor, oszl, Qt::AlignLeft | Qt::AlignVCenter);
            }
            // The field and the buttons that belong to it share one cell; a short field leaves the
            // rest of the cell empty on its right.
            doboz = new QHBoxLayout;
            doboz->setSpacing(3);
            const bool rovid =
                szamMezo(oszlop) || oszlop.startsWith(QLatin1String("dat_")) || qobject_cast<QCheckBox*>(w);
            doboz->addWidget(w, rovid ? 0 : 1);
            if (rovid) doboz->addStretch(1);
            racs->addLayout(doboz, sor, oszl + 1, 1, h.szeles ? 3 : 1);
        }
        elozoDoboz = doboz;
        m_dobozok.insert(oszlop, doboz);
        if (szamMezo(oszlop)) w->setFixedWidth(szamSzeles);
        if (oszlop.startsWith(QLatin1String("dat_"))) w->setFixedWidth(datumSzeles);
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // Long names in a list do not widen the window.
            c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            c->setMinimumContentsLength(12);
        }
        // Tab and Enter follow the fields in reading order, down each block.
        if (w->focusPolicy() != Qt::NoFocus && w->focusPolicy() != Qt::ClickFocus) {
            if (elozo) setTabOrder(elozo, w);
            elozo = w;
        }
    }
    for (QGridLayout* r : {felso, racsok[size_t(Blokk::Beszerzes)], racsok[size_t(Blokk::Kolcson)]}) {
        r->setVerticalSpacing(4);
        r->setColumnStretch(1, 1);
        // Extra height spreads over the rows instead of collecting below the last one.
        const int oszlopok = r->columnCount();
        for (int i = 0; i < r->rowCount(); ++i)
            r->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), i, oszlopok);
    }
    // Above, the room a wider window gives goes to the long fields and the lookups.
    felso->setColumnStretch(1, 0);
    felso->setColumnStretch(3, 3);
    felso->setColumnMinimumWidth(4, 16);
    felso->setColumnStretch(6, 2);
    if (QWidget* isbn = mezo(QStringLiteral("isbn")))
        isbn->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("978-963-11-1234-5")) + 16);

    auto* also = new QHBoxLayout;
    also->addWidget(beszerzes, 1);
    also->addWidget(kolcson, 1);
    if (kolcsonNelkul) {
        // The purchase group takes the whole width, in two columns.
        kolcson->hide();
        racsok[size_t(Blokk::Beszerzes)]->setColumnStretch(3, 1);
    }
    auto* torzsLap = new QVBoxLayout(torzs);
    torzsLap->addLayout(felso, felso->rowCount());
    torzsLap->addSpacing(6);
    torzsLap->addLayout(also, 5);
    m_lapok->addTab(torzs, QStringLiteral("Törzsadatok"));
    // The buttons go beside their fields, so the fields must be in place first.
    gombokLetrehoz();

    // Page "Egyéb adatok": the contents.
    auto* egyeb = new QWidget(m_lapok);
    egyeb->setObjectName(QStringLiteral("TabSheet2"));
    auto* panel = new QLabel(QStringLiteral("Tartalom"), egyeb);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setMargin(3);
    QFont pf = panel->font();
    pf.setBold(true);
    panel->setFont(pf);
    m_tartalom = new QPlainTextEdit(egyeb);
    m_tartalom->setObjectName(QStringLiteral("DBMemo3"));
    m_tartalom->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_tartalom->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    kot(m_tartalom, QStringLiteral("tartalom"));
    auto* egyebL = new QVBoxLayout(egyeb);
    egyebL->addWidget(panel);
    egyebL->addWidget(m_tartalom, 1);
    m_lapok->addTab(egyeb, QStringLiteral("Egyéb adatok"));

    // Page "Képek".
    auto* kepek = new QWidget(m_lapok);
    kepek->setObjectName(QStringLiteral("TabSheet3"));
    auto* kepekL = new QHBoxLayout(kepek);
    kepekL->addStretch(1);
    // The two pictures keep their size, in the middle of the page.
    kepekL->addWidget(kepOldal(1, kepek), 0, Qt::AlignVCenter);
    kepekL->addSpacing(16);
    kepekL->addWidget(kepOldal(2, kepek), 0, Qt::AlignVCenter);
    kepekL->addStretch(1);
    m_lapok->addTab(kepek, QStringLiteral("Képek"));

    const GombSor::Gombok g = GombSor::letrehoz(this);
    g.ok->setMinimumWidth(90);
    g.megsem->setMinimumWidth(90);
    okGomb(g.ok);
    megsemGomb(g.megsem);

    auto* l = new QVBoxLayout(this);
    l->addWidget(m_lapok, 1);
    l->addLayout(GombSor::sor(g));
}

void Tfrm_Szerk_Tetel::gombokLetrehoz() {
    auto mellet = [this](const QString& oszlop, QToolButton* g) {
        QHBoxLayout* doboz = m_dobozok.value(oszlop);
        if (!doboz) return;
        // After the field and its other buttons, before the cell's closing stretch.
        doboz->insertWidget(cellaVege(doboz), g);
    };

    if (m_tipus == 1) {
        auto* isbn = kisGomb(this, QStringLiteral("BitBtn1"), QStringLiteral("Net"),
                             QStringLiteral("Keresés a neten"));
        isbn->setFocusPolicy(Qt::NoFocus);
        connect(isbn, &QToolButton::clicked, this, &Tfrm_Szerk_Tetel::isbnKereses);
        m_gombok.insert(isbn->objectName(), isbn);
        mellet(QStringLiteral("isbn"), isbn);
    }
    for (const ValasztoLeiras& v : Valasztok[size_t(m_tipus - 1)]) {
        const QString tabla = L(v.tabla);
        const QString felirat = L(v.felirat);
        const QString utana = v.utana ? L(v.utana) : QString();
        if (tabla == QLatin1String("szerzo")) {
            auto* hozzaad =
                kisGomb(this, L(v.gomb), QStringLiteral("+"), felirat + QStringLiteral(" hozzáadása"));
            auto* torol = kisGomb(this, QStringLiteral("btnSzerzoTorol"), QStringLiteral("–"),
                                  QStringLiteral("Szerzők törlése"));
            connect(hozzaad, &QToolButton::clicked, this, [=, this] { szerzoHozzaad(felirat, utana); });
            connect(torol, &QToolButton::clicked, this, &Tfrm_Szerk_Tetel::szerzoTorol);
            m_gombok.insert(hozzaad->objectName(), hozzaad);
            m_gombok.insert(torol->objectName(), torol);
            mellet(tabla, hozzaad);
            mellet(tabla, torol);
            continue;
        }
        auto* g = kisGomb(this, L(v.gomb), QStringLiteral("…"), felirat);
        if (tabla == QLatin1String("szakjel"))
            connect(g, &QToolButton::clicked, this, &Tfrm_Szerk_Tetel::szakjelValaszt);
        else
            connect(g, &QToolButton::clicked, this, [=, this] { valaszto(tabla, felirat, utana); });
        m_gombok.insert(g->objectName(), g);
        mellet(tabla, g);
    }
}

QWidget* Tfrm_Szerk_Tetel::kepOldal(int oldal, QWidget* szulo) {
    auto* doboz = new QGroupBox(oldal == 1 ? QStringLiteral("1. kép") : QStringLiteral("2. kép"), szulo);
    doboz->setObjectName(QStringLiteral("Panel%1").arg(oldal + 1));
    auto* eszkoz = new QToolBar(doboz);
    eszkoz->setObjectName(QStringLiteral("ToolBar%1").arg(oldal));
    eszkoz->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* uj = new QAction(QStringLiteral("Új kép"), this);
    uj->setObjectName(QStringLiteral("aUj%1").arg(oldal));
    auto* torol = new QAction(QStringLiteral("Kép törlése"), this);
    torol->setObjectName(QStringLiteral("aTorol%1").arg(oldal));
    eszkoz->addAction(uj);
    eszkoz->addAction(torol);
    muvelet(uj, [this, oldal] { kepUj(oldal); });
    muvelet(torol, [this, oldal] { kepTorol(oldal); });

    auto* kep = new QLabel(doboz);
    kep->setObjectName(oldal == 1 ? QStringLiteral("Image3") : QStringLiteral("Image4"));
    kep->setFixedSize(KepSzelesseg + 4, KepMagassag + 4);
    kep->setFrameShape(QFrame::StyledPanel);
    kep->setAlignment(Qt::AlignCenter);
    kep->setBackgroundRole(QPalette::Base);
    kep->setAutoFillBackground(true);
    m_kepek[oldal - 1] = kep;

    auto* l = new QVBoxLayout(doboz);
    l->addWidget(eszkoz);
    l->addWidget(kep, 0, Qt::AlignCenter);
    return doboz;
}

// ---- Opening and closing ----------------------------------------------------------------------

int Tfrm_Szerk_Tetel::megnyit(int konyv) {
    m_konyv = konyv;
    QVariant eredmeny;
    if (konyv == -1) {
        QVariantMap alap;
        m_konyv = Kozos::UjTetelAlapertek(alap, m_tipus);
        // Pictures of a new item wait here until it has the number it is stored under: the
        // proposed number may be stored by another workstation first.
        m_ujKepek = std::make_unique<QTemporaryDir>();
        eredmeny = szerkeszt(QVariant(), alap);
    } else {
        eredmeny = szerkeszt(konyv);
    }
    if (!eredmeny.isValid() || eredmeny.isNull()) return -1;
    const int tarolt = eredmeny.toInt();
    if (m_ujKepek) {
        ujKepekMent(tarolt);
    } else if (tarolt != m_konyv) {
        // A renumbered item takes its pictures along, so they do not end up with whatever item
        // gets the old number next.
        kepekAtnevez(m_konyv, tarolt);
    }
    return tarolt;
}

void Tfrm_Szerk_Tetel::betoltve() {
    if (auto* e = qobject_cast<QLineEdit*>(mezo(QStringLiteral("konyv"))))
        e->setText(szamSzoveg(Seged::VarEgesz(sor()->ertek(QStringLiteral("konyv")), m_konyv)));

    // The names of the item's lookups and of the member who has it, as the item list shows them.
    QHash<QString, QString> nevek;
    if (sor()->allapot() == SorSzerkeszto::Allapot::Szerkesztes) {
        QStringList oszlopok{QStringLiteral("ugyfel_nev")};
        for (const MezoLeiras& m : Mezok)
            if (m.fajta == Fajta::Torzsadat) oszlopok << L(m.oszlop) + QStringLiteral("_nev");
        QSqlQuery q(QSqlDatabase::database());
        q.prepare(QStringLiteral("SELECT ") + oszlopok.join(QLatin1Char(',')) +
                  QStringLiteral(" FROM vw_konyv WHERE konyv = ?"));
        q.addBindValue(m_konyv);
        if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
        if (q.next())
            for (int i = 0; i < oszlopok.size(); ++i)
                nevek.insert(oszlopok[i], Seged::VarSzoveg(q.value(i)));
    }
    for (const MezoLeiras& m : Mezok) {
        if (m.fajta != Fajta::Torzsadat) continue;
        if (QComboBox* c = torzsadatCombo(L(m.oszlop)))
            c->setEditText(nevek.value(L(m.oszlop) + QStringLiteral("_nev")));
    }
    if (auto* e = qobject_cast<QLineEdit*>(mezo(QStringLiteral("ugyfel_nev"))))
        e->setText(nevek.value(QStringLiteral("ugyfel_nev")));

    listakFeltolt();
    kepBetolt(1);
    kepBetolt(2);
}

void Tfrm_Szerk_Tetel::listakFeltolt() {
    // Refilling keeps the text each combo holds; soft-deleted names stay in the lists.
    const QString t = QString::number(m_tipus);
    for (const MezoLeiras& m : Mezok) {
        const QString oszlop = L(m.oszlop);
        auto* c = qobject_cast<QComboBox*>(mezo(oszlop));
        if (!c) continue;
        if (m.fajta == Fajta::Torzsadat) {
            const QString felt = tipusNelkul(oszlop) ? QString() : QStringLiteral(" WHERE tipus=") + t;
            KozosDB::DbComboFeltolt(c,
                                    QStringLiteral("SELECT ") + oszlop + QStringLiteral("_nev FROM ") +
                                        oszlop + felt + QStringLiteral(" ORDER BY 1;"),
                                    QString());
        } else if (m.fajta == Fajta::Szerzo) {
            KozosDB::DbComboFeltolt(c,
                                    QStringLiteral("SELECT szerzo_nev FROM szerzo WHERE tipus=") + t +
                                        QStringLiteral(" ORDER BY 1;"),
                                    QString());
        }
    }
}

void Tfrm_Szerk_Tetel::showEvent(QShowEvent* e) {
    SzerkesztoAblak::showEvent(e);
    m_lapok->setCurrentIndex(0);
    if (QWidget* w = mezo(QStringLiteral("konyv"))) w->setFocus(Qt::OtherFocusReason);
    // Caret after the first character, nothing selected, in every combo of the first page.
    for (QComboBox* c : m_lapok->widget(0)->findChildren<QComboBox*>()) {
        if (!c->lineEdit()) continue;
        c->lineEdit()->deselect();
        c->lineEdit()->setCursorPosition(std::min<int>(1, int(c->currentText().size())));
    }
}

void Tfrm_Szerk_Tetel::done(int r) {
    // Focus leaves the fields while the window closes: nothing is resolved any more then.
    m_zarul = true;
    SzerkesztoAblak::done(r);
}

bool Tfrm_Szerk_Tetel::ellenoriz() {
    const int szam = Seged::VarEgesz(sor()->ertek(QStringLiteral("konyv")), 0);
    if (szam <= 0) {
        Seged::HibaUzenet(QStringLiteral("A(z) \"%1\" mező kitöltése kötelező (0-nál nagyobb szám).")
                              .arg(cimke(QStringLiteral("konyv"))->text()),
                          this);
        mezo(QStringLiteral("konyv"))->setFocus();
        return false;
    }
    // An item that already has a history keeps its number: its loan rows, attachments, holder and
    // reservation all point at that number, and a changed key would leave them behind.
    if (sor()->allapot() == SorSzerkeszto::Allapot::Szerkesztes && szam != m_konyv) {
        QSqlQuery q(QSqlDatabase::database());
        q.prepare(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM kolcsonzes WHERE konyv = ?) + "
            "(SELECT COUNT(*) FROM megj WHERE konyv = ?) + "
            "(SELECT COUNT(*) FROM konyv WHERE konyv = ? AND (ugyfel <> -1 OR elojegyez = 'I'))"));
        for (int i = 0; i < 3; ++i)
            q.addBindValue(m_konyv);
        if (!q.exec() || !q.next()) throw LapindaHiba::sqlbol(q.lastError());
        if (q.value(0).toInt() > 0) {
            Seged::HibaUzenet(QStringLiteral("A tétel száma nem változtatható meg: kölcsönzései, csatolt "
                                             "dokumentumai vagy előjegyzése erre a számra hivatkoznak."),
                              this);
            sor()->setErtek(QStringLiteral("konyv"), m_konyv);
            if (auto* e = qobject_cast<QLineEdit*>(mezo(QStringLiteral("konyv")))) {
                e->setText(szamSzoveg(m_konyv));
                e->setFocus();
            }
            return false;
        }
    }
    // Every lookup is resolved here too, so a name typed just before Ctrl+Enter is not lost.
    for (const char* o : FeloldasiSorrend)
        if (QComboBox* c = torzsadatCombo(L(o))) torzsadatFelold(c);
    return true;
}

bool Tfrm_Szerk_Tetel::rogzitesHiba(const LapindaHiba& hiba) {
    switch (hiba.hibaszam()) {
    case 1062:
    case 1586: {
        // Another item has this number: nothing was written, the operator chooses another.
        const int szam = Seged::VarEgesz(sor()->ertek(QStringLiteral("konyv")), 0);
        Seged::HibaUzenet(QStringLiteral("Már van %1 tétel: %2. Adj meg másik számot!")
                              .arg(L(Tipusok[size_t(m_tipus - 1)].szamJelzo), szamSzoveg(szam)),
                          this);
        m_lapok->setCurrentIndex(0);
        if (auto* e = qobject_cast<QLineEdit*>(mezo(QStringLiteral("konyv")))) {
            e->setFocus();
            e->selectAll();
        }
        return true;
    }
    default:
        return hibasAdat(hiba);
    }
}

// ---- Fields ---------------------------------------------------------------------------------------

void Tfrm_Szerk_Tetel::konyvSzamValtozott(const QString& szoveg) {
    if (sor()->allapot() == SorSzerkeszto::Allapot::Nincs) return;
    sor()->setErtek(QStringLiteral("konyv"), szoveg.isEmpty() ? QVariant() : QVariant(szoveg.toInt()));
}

void Tfrm_Szerk_Tetel::torzsadatFelold(QComboBox* combo) {
    if (!combo || m_zarul || sor()->allapot() == SorSzerkeszto::Allapot::Nincs) return;
    const QString oszlop = combo->property("oszlop").toString();
    QString szoveg = combo->currentText();
    // The list's own spelling of a name typed in other case.
    const int i = szoveg.isEmpty() ? -1 : combo->findText(szoveg, Qt::MatchFixedString);
    if (i >= 0 && combo->itemText(i) != szoveg) {
        szoveg = combo->itemText(i);
        combo->setEditText(szoveg);
    }
    QVariantMap tetel;
    const int kulcs = Kozos::TorzsadatAzon(tetel, oszlop, szoveg, m_tipus);
    sor()->setErtek(oszlop, kulcs);
    if (i < 0 && !szoveg.isEmpty() &&
        combo->findText(szoveg, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        combo->addItem(szoveg);
}

bool Tfrm_Szerk_Tetel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        auto* c = qobject_cast<QComboBox*>(watched);
        if (!c) {
            if (auto* e = qobject_cast<QLineEdit*>(watched)) c = qobject_cast<QComboBox*>(e->parentWidget());
        }
        // Leaving a lookup combo (not for its own drop-down list, nor between the combo and its
        // edit) resolves the name.
        if (c && c->property("oszlop").isValid()) {
            const auto* fe = static_cast<QFocusEvent*>(event);
            QWidget* uj = QApplication::focusWidget();
            const bool belul = uj && (uj == c || c->isAncestorOf(uj));
            if (fe->reason() != Qt::PopupFocusReason && !belul) torzsadatFelold(c);
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        if ((ke->key() == Qt::Key_Right || ke->key() == Qt::Key_Left) && ke->modifiers() == Qt::NoModifier) {
            if (auto* e = qobject_cast<QLineEdit*>(watched))
                if (TorzsadatSeged::NyilLep(e, ke->key())) return true;
        }
    }
    return SzerkesztoAblak::eventFilter(watched, event);
}

// ---- Pickers --------------------------------------------------------------------------------------

void Tfrm_Szerk_Tetel::valaszto(const QString& tabla, const QString& felirat, const QString& utana) {
    QComboBox* combo = torzsadatCombo(tabla);
    if (!combo) return;
    const QVariant most = sor()->ertek(tabla);
    QString nev;
    const int kulcs = TorzsadatValaszt(most.isNull() ? -1 : most.toInt(), true, tabla, true,
                                       tipusNelkul(tabla) ? QString() : QStringLiteral("tipus"), m_tipus, nev,
                                       felirat, this);
    if (kulcs == -1) return;
    sor()->setErtek(tabla, kulcs);
    combo->setEditText(nev);
    if (!utana.isEmpty())
        if (auto* w = findChild<QWidget*>(utana)) w->setFocus();
}

void Tfrm_Szerk_Tetel::szerzoHozzaad(const QString& felirat, const QString& utana) {
    QString nev;
    if (TorzsadatValaszt(-1, true, QStringLiteral("szerzo"), true, QStringLiteral("tipus"), m_tipus, nev,
                         felirat, this) == -1)
        return;
    const QString most = Seged::VarSzoveg(sor()->ertek(QStringLiteral("szerzo")));
    sor()->setErtek(QStringLiteral("szerzo"), most.isEmpty() ? nev : most + QStringLiteral(", ") + nev);
    if (!utana.isEmpty())
        if (auto* w = findChild<QWidget*>(utana)) w->setFocus();
}

void Tfrm_Szerk_Tetel::szerzoTorol() {
    sor()->setErtek(QStringLiteral("szerzo"), QString(QLatin1String("")));
    if (QToolButton* g = m_gombok.value(QStringLiteral("btnSzerzo"))) g->setFocus();
}

void Tfrm_Szerk_Tetel::szakjelValaszt() {
    QString kod;
    QString nev;
    TorzsadatStrValaszt(Seged::VarSzoveg(sor()->ertek(QStringLiteral("szakjel"))), true,
                        QStringLiteral("szakjel"), kod, true, nev, QStringLiteral("Szakjel"), this);
    if (!kod.isEmpty()) sor()->setErtek(QStringLiteral("szakjel"), kod);
}

// ---- ISBN lookup ------------------------------------------------------------------------------------

void Tfrm_Szerk_Tetel::isbnKereses() {
    QVariantMap talalat;
    // Without a match the lookup has told the operator why.
    if (!IsbnKereses(Seged::VarSzoveg(sor()->ertek(QStringLiteral("isbn"))), talalat, this)) return;
    const QVariantMap mezok = IsbnMezok(talalat);
    for (auto it = mezok.cbegin(); it != mezok.cend(); ++it) {
        // The combos' names become keys when they are resolved (at OK at the latest).
        if (QComboBox* c = torzsadatCombo(it.key()))
            c->setEditText(it.value().toString());
        else
            sor()->setErtek(it.key(), it.value());
    }
}

// ---- Pictures ---------------------------------------------------------------------------------------

QString Tfrm_Szerk_Tetel::kepUtvonal(int oldal, int konyv) const {
    return oldal == 1 ? Kozos::Kep1Utvonal(konyv) : Kozos::Kep2Utvonal(konyv);
}

QString Tfrm_Szerk_Tetel::kepFajl(int oldal) const {
    if (m_ujKepek) return m_ujKepek->filePath(QStringLiteral("kep%1.jpg").arg(oldal));
    return kepUtvonal(oldal, m_konyv);
}

void Tfrm_Szerk_Tetel::kepBetolt(int oldal) {
    QLabel* l = m_kepek[oldal - 1];
    const QString fajl = kepFajl(oldal);
    QPixmap p;
    // A missing or unreadable file simply shows no picture.
    if (m_konyv > 0 && QFileInfo::exists(fajl)) p.load(fajl);
    if (p.isNull())
        l->clear();
    else
        l->setPixmap(p);
}

void Tfrm_Szerk_Tetel::ujKepekMent(int konyv) {
    for (int oldal = 1; oldal <= 2; ++oldal) {
        const QString honnan = kepFajl(oldal);
        if (!QFileInfo::exists(honnan)) continue;
        const QString hova = kepUtvonal(oldal, konyv);
        QFile::remove(hova); // a left-over of an item that never got this number
        if (!QFile::copy(honnan, hova))
            Seged::Figyelmeztet(QStringLiteral("A kép nem menthető: ") + QDir::toNativeSeparators(hova),
                                this);
    }
    m_ujKepek.reset();
}

QPixmap Tfrm_Szerk_Tetel::kep(int oldal) const {
    return m_kepek[oldal - 1]->pixmap();
}

void Tfrm_Szerk_Tetel::kepUj(int oldal) {
    const QString forras = Seged::FajlMegnyitas(this, QStringLiteral("Kép megnyitása"), QString(),
                                                QStringLiteral("JPeg képek (*.jpg *.jpeg *.JPG *.JPEG)"));
    if (forras.isEmpty()) return;
    QImageReader olvaso(forras);
    const QByteArray formatum = olvaso.format().toLower();
    if (formatum != "jpeg" && formatum != "jpg") {
        Seged::HibaUzenet(
            QStringLiteral("A kiválasztott fájl nem JPEG kép: ") + QDir::toNativeSeparators(forras), this);
        return;
    }
    const QString cel = kepFajl(oldal);
    // The picture folder is checked now even for a new item, whose picture is copied there later.
    const QString mappa = QFileInfo(kepUtvonal(oldal, m_konyv)).absolutePath();
    if (!QDir().mkpath(mappa) || !QFileInfo(mappa).isWritable()) {
        Seged::HibaUzenet(QStringLiteral("A képek mappája nem írható: ") + QDir::toNativeSeparators(mappa),
                          this);
        return;
    }
    if (!Seged::JpgKicsinyit(forras, cel, KepSzelesseg, KepMagassag)) {
        Seged::HibaUzenet(QStringLiteral("A kép nem menthető: ") + QDir::toNativeSeparators(cel), this);
        return;
    }
    kepBetolt(oldal);
}

void Tfrm_Szerk_Tetel::kepTorol(int oldal) {
    const QString fajl = kepFajl(oldal);
    if (QFileInfo::exists(fajl) && !QFile::remove(fajl)) {
        Seged::HibaUzenet(QStringLiteral("A kép nem törölhető: ") + QDir::toNativeSeparators(fajl), this);
        return;
    }
    m_kepek[oldal - 1]->clear();
}

void Tfrm_Szerk_Tetel::kepekAtnevez(int regi, int uj) {
    for (int oldal = 1; oldal <= 2; ++oldal) {
        const QString honnan = kepUtvonal(oldal, regi);
        if (!QFileInfo::exists(honnan)) continue;
        const QString hova = kepUtvonal(oldal, uj);
        QFile::remove(hova); // a left-over of an item that never got this number
        if (!QFile::rename(honnan, hova))
            Seged::Figyelmeztet(QStringLiteral("A kép nem nevezhető át: ") + QDir::toNativeSeparators(honnan),
                                this);
    }
}

// ---- Entries ----------------------------------------------------------------------------------------

namespace {
template <class Ablak> int szerkeszt(int konyv, QWidget* parent) {
    Ablak ablak(parent);
    return ablak.megnyit(konyv);
}
} // namespace

int KonyvSzerkeszt(int konyv, QWidget* parent) {
    return szerkeszt<Tfrm_Szerk_Konyv>(konyv, parent);
}

int ZeneSzerkeszt(int konyv, QWidget* parent) {
    return szerkeszt<Tfrm_Szerk_Zene>(konyv, parent);
}

int VideoSzerkeszt(int konyv, QWidget* parent) {
    return szerkeszt<Tfrm_Szerk_Video>(konyv, parent);
}

int KottaSzerkeszt(int konyv, QWidget* parent) {
    return szerkeszt<Tfrm_Szerk_Kotta>(konyv, parent);
}

int FolyoiratSzerkeszt(int konyv, QWidget* parent) {
    return szerkeszt<Tfrm_Szerk_Folyoirat>(konyv, parent);
}

int TetelSzerkeszt(int tipus, int konyv, QWidget* parent) {
    switch (tipus) {
    case 1:
        return KonyvSzerkeszt(konyv, parent);
    case 2:
        return ZeneSzerkeszt(konyv, parent);
    case 3:
        return VideoSzerkeszt(konyv, parent);
    case 4:
        return KottaSzerkeszt(konyv, parent);
    case 5:
        return FolyoiratSzerkeszt(konyv, parent);
    default:
        return -1;
    }
}
