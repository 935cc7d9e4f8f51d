// The settings record: reading at start (profiles, defaults), writing at exit, and the profile
// keys of section Adatbazis. No windows: the chooser is a function handed in.
#include "core/Beall.h"
#include "core/IniFajl.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Reads the raw bytes of a file, or returns empty bytes when it cannot be opened. Used to search
// the saved ini for a password in clear text.
QByteArray fajl(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Stores profile n in its scrambled form under the profile section. The tests call save afterwards
// to put it on disk.
void profilIr(IniFajl& ini, int n, const QString& conStr) {
    ini.setValue(Profilok::Szakasz(), Profilok::KulcsNev(n), Seged::Elrejt(conStr));
}

// A chooser that records what it was offered and answers `valasz`.
struct Valaszto {
    // An index into the offered list, not a key number; -1 stands for a cancelled choice
    // (cancelledChoiceReadsNothingElse).
    int valasz = 0;
    int hivasok = 0;
    QStringList lista, profilok;
    QString caption;
    // The lambda captures this, so the Valaszto must outlive the inditasOlvas call. Each test
    // keeps it as a local for that reason.
    TBeall::Valaszto fv() {
        return [this](const QStringList& l, const QStringList& p, const QString& c) {
            ++hivasok;
            lista = l;
            profilok = p;
            caption = c;
            return valasz;
        };
    }
};

// Mode 0600: the file holds database passwords.
QFile::Permissions csakTulajdonos() {
    // Qt sets the User flags for the current user. That user owns the file here, so those flags
    // appear alongside the Owner ones.
    return QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
}

} // namespace

// Before each test, init points the data folder at a new empty directory and resets the global
// Beall record.
class TstBeall : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void missingFileGivesDefaultsAndNoProfile();
    void onlyTheFirst25KeysAreOffered();
    void profileWithoutDisplayNameIsSkipped();
    void cancelledChoiceReadsNothingElse();
    void readsTheWorkstationKeys();
    void writingAtExitWritesTheKeysAndLeavesProfiles();
    void newProfileGoesToTheFirstFreeKey();
    void valuesRoundTripThroughAProfile_data();
    void valuesRoundTripThroughAProfile();
    void connectionTest();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstBeall::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The data folder comes from this variable. The check below confirms that the ini then sits in
    // that folder and not beside the program path.
    qputenv("LAPINDA_DATA_DIR", m_dir->path().toUtf8());
    Seged::Init(m_dir->path() + QStringLiteral("/program"));
    QCOMPARE(Seged::IniFajlNev(), m_dir->path() + QStringLiteral("/Lapinda.ini"));
    // Beall is global, so values set by one test would otherwise still be there in the next.
    Beall = TBeall();
}

void TstBeall::cleanup() {
    m_dir.reset();
}

void TstBeall::missingFileGivesDefaultsAndNoProfile() {
    Valaszto v;
    Beall.FontSize = 30; // must be replaced by the default
    // With no file there is no profile to offer, so the chooser is never called. All fields get
    // defaults, for example FontSize 30 becomes 9 and Pictures becomes the data folder plus
    // "/Kepek".
    QCOMPARE(Beall.inditasOlvas(v.fv()), TBeall::Valasztas::NincsProfil);
    QCOMPARE(v.hivasok, 0);
    QVERIFY(Beall.ConStr.isEmpty());
    QCOMPARE(Beall.FormatFt, QStringLiteral("### ### ##0"));
    QCOMPARE(Beall.FormatDb, QStringLiteral("### ### ##0"));
    QCOMPARE(Beall.Pictures, m_dir->path() + QStringLiteral("/Kepek"));
    QCOMPARE(Beall.FullScreen, true);
    QCOMPARE(Beall.Left, 0);
    QCOMPARE(Beall.Top, 0);
    QCOMPARE(Beall.Width, 0);
    QCOMPARE(Beall.Height, 0);
    QCOMPARE(Beall.FontSize, 9);
    QVERIFY(Beall.EgyebNyomtato.isEmpty() && Beall.KolcsJegyNyomtato.isEmpty() &&
            Beall.PdfNyomtato.isEmpty());
    QVERIFY(Beall.CimkeNyomtato.isEmpty() && Beall.CimkeFile.isEmpty() && Beall.PdfUtvonal.isEmpty());
    // A new workstation prints the built-in labels: printlabel is no Debian program.
    QCOMPARE(Beall.CimkeTipus, TBeall::CimkeBeepitett);
    QCOMPARE(Beall.Blokk80, false);
    // Reading creates no file.
    QVERIFY(!QFile::exists(Seged::IniFajlNev()));
}

// Twenty-six keys are written but only 25 are offered, each as "n; name". The answer 24 is the
// zero-based index of the last line, so profile 25's string and its sixth field are taken.
void TstBeall::onlyTheFirst25KeysAreOffered() {
    IniFajl ini(Seged::IniFajlNev());
    for (int n = 1; n <= 26; ++n)
        profilIr(ini, n, QStringLiteral("db%1;host;3306;u;p;Könyvtár %1").arg(n));
    ini.save();

    Valaszto v;
    v.valasz = 24;
    QCOMPARE(Beall.inditasOlvas(v.fv()), TBeall::Valasztas::Valasztott);
    QCOMPARE(v.hivasok, 1);
    QCOMPARE(v.caption, QStringLiteral("Lapinda.Net program adatbázis választás"));
    QCOMPARE(v.lista.size(), 25);
    QCOMPARE(v.lista.first(), QStringLiteral("1; Könyvtár 1"));
    QCOMPARE(v.lista.last(), QStringLiteral("25; Könyvtár 25"));
    QCOMPARE(v.profilok.last(), QStringLiteral("db25;host;3306;u;p;Könyvtár 25"));
    QCOMPARE(Beall.ConStr, QStringLiteral("db25;host;3306;u;p;Könyvtár 25"));
    QCOMPARE(Beall.AdatbazisNev, QStringLiteral("Könyvtár 25"));
}

// The sixth field is the display name. Key 1 has it empty and key 3 has only blanks, so both are
// left out, while key 4's trailing ';' does not hide "Negyedik". Answer 0 is the first listed
// line, which is key 2.
void TstBeall::profileWithoutDisplayNameIsSkipped() {
    IniFajl ini(Seged::IniFajlNev());
    profilIr(ini, 1, QStringLiteral("elso;host;3306;u;p;"));
    profilIr(ini, 2, QStringLiteral("masodik;host;3306;u;p;Második"));
    profilIr(ini, 3, QStringLiteral("harmadik;host;3306;u;p;   ;"));
    profilIr(ini, 4, QStringLiteral("negyedik;host;3306;u;p;Negyedik;"));
    ini.save();

    Valaszto v;
    v.valasz = 0;
    QCOMPARE(Beall.inditasOlvas(v.fv()), TBeall::Valasztas::Valasztott);
    QCOMPARE(v.lista, QStringList({QStringLiteral("2; Második"), QStringLiteral("4; Negyedik")}));
    // The chosen line's own profile, not the unlisted key 1.
    QCOMPARE(Beall.ConStr, QStringLiteral("masodik;host;3306;u;p;Második"));
}

// Cancelling leaves ConStr empty and stops reading there. The FontSize of 12 in the file is never
// read, so the fresh record's 9 remains.
void TstBeall::cancelledChoiceReadsNothingElse() {
    IniFajl ini(Seged::IniFajlNev());
    profilIr(ini, 1, QStringLiteral("a;h;3306;u;p;A"));
    ini.setValue(QStringLiteral("Defaults"), QStringLiteral("FontSize"), QStringLiteral("12"));
    ini.save();
    Valaszto v;
    v.valasz = -1;
    QCOMPARE(Beall.inditasOlvas(v.fv()), TBeall::Valasztas::Megszakitva);
    QVERIFY(Beall.ConStr.isEmpty());
    QCOMPARE(Beall.FontSize, 9);
}

void TstBeall::readsTheWorkstationKeys() {
    QFile f(Seged::IniFajlNev());
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file is written by hand in ini text. A comma and an '=' inside a value must stay part of
    // the value, for example "/x/c=1.lbl". FullScreen=0 reads as false and Blokk80=7 as true.
    f.write("[Format]\nFormatFt=# ##0 Ft\nFormatDb=0\n"
            "[Defaults]\nPictures=/srv/képek, régi\nFullScreen=0\nLeft=5\nTop=6\nWidth=700\nHeight=500\n"
            "FontSize=11\n"
            "[Nyomtato]\nEgyebNyomtato=Lézer\nKolcsJegyNyomtato=Blokk\nPdfNyomtato=PDF\nCimkeNyomtato=Címke\n"
            "CimkeFile=/x/c=1.lbl\nCimkeTipus=2\nBlokk80=7\nPdfUtvonal=/pdf\n");
    f.close();
    Beall.beallitasokOlvas();
    QCOMPARE(Beall.FormatFt, QStringLiteral("# ##0 Ft"));
    QCOMPARE(Beall.FormatDb, QStringLiteral("0"));
    QCOMPARE(Beall.Pictures, QStringLiteral("/srv/képek, régi"));
    QCOMPARE(Beall.FullScreen, false);
    QCOMPARE(Beall.Left, 5);
    QCOMPARE(Beall.Top, 6);
    QCOMPARE(Beall.Width, 700);
    QCOMPARE(Beall.Height, 500);
    QCOMPARE(Beall.FontSize, 11);
    QCOMPARE(Beall.EgyebNyomtato, QStringLiteral("Lézer"));
    QCOMPARE(Beall.KolcsJegyNyomtato, QStringLiteral("Blokk"));
    QCOMPARE(Beall.PdfNyomtato, QStringLiteral("PDF"));
    QCOMPARE(Beall.CimkeNyomtato, QStringLiteral("Címke"));
    QCOMPARE(Beall.CimkeFile, QStringLiteral("/x/c=1.lbl"));
    QCOMPARE(Beall.CimkeTipus, 2);
    QCOMPARE(Beall.Blokk80, true); // any non-zero integer is true
    QCOMPARE(Beall.PdfUtvonal, QStringLiteral("/pdf"));
}

void TstBeall::writingAtExitWritesTheKeysAndLeavesProfiles() {
    IniFajl ini(Seged::IniFajlNev());
    profilIr(ini, 1, QStringLiteral("a;h;3306;u;jelszó;A"));
    ini.setValue(QStringLiteral("frm_Init"), QStringLiteral("Left"), QStringLiteral("77"));
    ini.setValue(QStringLiteral("Egyeb"), QStringLiteral("Kulcs"), QStringLiteral("marad"));
    ini.save();
    const QString elrejtett = IniFajl(Seged::IniFajlNev()).value(Profilok::Szakasz(), Profilok::KulcsNev(1));

    Beall.beallitasokOlvas();
    Beall.ConStr = QStringLiteral("masik;h;1;u;p;Nem írandó");
    Beall.FormatFt = QStringLiteral("# ##0,00");
    Beall.FormatDb = QStringLiteral("0 db");
    Beall.Pictures = QStringLiteral("/képek; \"idézet\" = #1");
    Beall.FullScreen = false;
    Beall.Left = 1;
    Beall.Top = 2;
    Beall.Width = 1000;
    Beall.Height = 700;
    Beall.FontSize = 10;
    Beall.EgyebNyomtato = QStringLiteral("Nyomtató, A4");
    Beall.KolcsJegyNyomtato = QStringLiteral("Blokk 80");
    Beall.PdfNyomtato = QStringLiteral("PDF");
    Beall.CimkeNyomtato = QStringLiteral("Címke");
    Beall.CimkeFile = QStringLiteral("C:\\cimke.lbl");
    Beall.CimkeTipus = 3;
    Beall.Blokk80 = true;
    Beall.PdfUtvonal = QStringLiteral("/pdf");
    Beall.beallitasokIr();

    const IniFajl ki(Seged::IniFajlNev());
    const QString D = QStringLiteral("Defaults"), N = QStringLiteral("Nyomtato"),
                  F = QStringLiteral("Format");
    // Each section's keys are checked in the order they are written. Nyomtato also gets CimkeIv
    // and CimkeKod, which this test never set.
    QCOMPARE(ki.keys(F), QStringList({QStringLiteral("FormatFt"), QStringLiteral("FormatDb")}));
    QCOMPARE(ki.keys(D),
             QStringList({"FullScreen", "Pictures", "Left", "Top", "Width", "Height", "FontSize"}));
    QCOMPARE(ki.keys(N),
             QStringList({"EgyebNyomtato", "KolcsJegyNyomtato", "PdfNyomtato", "CimkeNyomtato", "CimkeFile",
                          "CimkeTipus", "CimkeIv", "CimkeKod", "Blokk80", "PdfUtvonal"}));
    // Booleans are written as "0" and "1". A Pictures value with ';', quotes, '=' and '#' is
    // written back unchanged.
    QCOMPARE(ki.value(D, QStringLiteral("FullScreen")), QStringLiteral("0"));
    QCOMPARE(ki.value(N, QStringLiteral("Blokk80")), QStringLiteral("1"));
    QCOMPARE(ki.value(D, QStringLiteral("Pictures")), Beall.Pictures);
    // Profiles and other sections are left as they were, byte for byte.
    QCOMPARE(ki.keys(Profilok::Szakasz()), QStringList({QStringLiteral("ConStr1")}));
    QCOMPARE(ki.value(Profilok::Szakasz(), Profilok::KulcsNev(1)), elrejtett);
    QCOMPARE(ki.value(QStringLiteral("frm_Init"), QStringLiteral("Left")), QStringLiteral("77"));
    QCOMPARE(ki.value(QStringLiteral("Egyeb"), QStringLiteral("Kulcs")), QStringLiteral("marad"));
    QCOMPARE(QFile::permissions(Seged::IniFajlNev()), csakTulajdonos());

    // What was written reads back into a fresh record.
    const TBeall irt = Beall;
    Beall = TBeall();
    Beall.beallitasokOlvas();
    QCOMPARE(Beall.FormatFt, irt.FormatFt);
    QCOMPARE(Beall.FormatDb, irt.FormatDb);
    QCOMPARE(Beall.Pictures, irt.Pictures);
    QCOMPARE(Beall.FullScreen, irt.FullScreen);
    QCOMPARE(Beall.Width, irt.Width);
    QCOMPARE(Beall.FontSize, irt.FontSize);
    QCOMPARE(Beall.EgyebNyomtato, irt.EgyebNyomtato);
    QCOMPARE(Beall.CimkeFile, irt.CimkeFile);
    QCOMPARE(Beall.CimkeTipus, irt.CimkeTipus);
    QCOMPARE(Beall.Blokk80, irt.Blokk80);
}

void TstBeall::newProfileGoesToTheFirstFreeKey() {
    {
        IniFajl ini(Seged::IniFajlNev());
        profilIr(ini, 1, QStringLiteral("a;h;3306;u;p;A"));
        profilIr(ini, 3, QStringLiteral("c;h;3306;u;p;C"));
        ini.save();
    }
    const QString s = QStringLiteral("uj;h;3306;u;p;Új");
    // Keys 1 and 3 are taken, so the first new profile gets 2 and the second gets 4; the lowest
    // free key is always used.
    QCOMPARE(Profilok::UjProfilIr(s), 2);
    QCOMPARE(Profilok::UjProfilIr(s), 4);
    const IniFajl ini(Seged::IniFajlNev());
    const QString e2 = ini.value(Profilok::Szakasz(), QStringLiteral("ConStr2"));
    const QString e4 = ini.value(Profilok::Szakasz(), QStringLiteral("ConStr4"));
    // The same text is stored differently each time; both read back as written.
    QVERIFY(e2 != e4);
    // s has 16 characters, so each stored value is 3 + 32 = 35 characters long.
    QCOMPARE(e2.size(), 3 + 2 * s.size());
    QCOMPARE(Profilok::ConStrOlvas(2), s);
    QCOMPARE(Profilok::ConStrOlvas(4), s);
    // A key that was never written reads back as an empty string.
    QCOMPARE(Profilok::ConStrOlvas(5), QString());
    QCOMPARE(QFile::permissions(Seged::IniFajlNev()), csakTulajdonos());

    IniFajl tele(Seged::IniFajlNev());
    for (int n = 1; n <= Profilok::KulcsokSzama; ++n)
        profilIr(tele, n, s);
    // With all KulcsokSzama keys filled, 0 means there is no free key. It is read from the unsaved
    // IniFajl object itself.
    QCOMPARE(Profilok::ElsoSzabadKulcs(tele), 0);
}

// Each row puts characters that ini files or the ';' field separator might mangle into the
// database, password and display name.
void TstBeall::valuesRoundTripThroughAProfile_data() {
    QTest::addColumn<QString>("adatbazis");
    QTest::addColumn<QString>("jelszo");
    QTest::addColumn<QString>("nev");
    QTest::newRow("commas") << "konyvtar"
                            << "a,b,c"
                            << "Iskola, Felső tagozat";
    QTest::newRow("quotes") << "db"
                            << "\"'`"
                            << "Szent \"Péter\" plébánia";
    QTest::newRow("equals and hash") << "db=1"
                                     << "p=w#rd"
                                     << "#1 = könyvtár";
    QTest::newRow("backslashes") << "db"
                                 << "C:\\x\\\\y\\"
                                 << "\\\\szerver\\megosztás";
    QTest::newRow("accents") << "árvíztűrő"
                             << "tükörfúrógép"
                             << "ŐŰÁÉÍÓÖÜÚ őűáéíóöüú";
    QTest::newRow("brackets") << "[db]"
                              << "[x]"
                              << "[Adatbazis]";
}

void TstBeall::valuesRoundTripThroughAProfile() {
    QFETCH(QString, adatbazis);
    QFETCH(QString, jelszo);
    QFETCH(QString, nev);
    // Joined with ';' in the order database, host, port, user, password, name. Mezo counts fields
    // from 1, so field 1 is the database and field 5 the password.
    const QString s = Profilok::ConStrOsszeall(adatbazis, QStringLiteral("10.0.0.5"), QStringLiteral("3306"),
                                               "felhasználó", jelszo, nev);
    // The data folder starts empty, so the first new profile always gets key 1.
    QCOMPARE(Profilok::UjProfilIr(s), 1);
    // The stored value is scrambled: the password is not there in clear.
    QVERIFY(!fajl(Seged::IniFajlNev()).contains(jelszo.toUtf8()));

    Valaszto v;
    // The chooser's default answer of 0 picks the only line. The whole string must come back
    // unchanged, even for a password such as "a,b,c".
    QCOMPARE(Beall.inditasOlvas(v.fv()), TBeall::Valasztas::Valasztott);
    QCOMPARE(v.lista, QStringList{QStringLiteral("1; ") + nev});
    QCOMPARE(Beall.ConStr, s);
    QCOMPARE(Seged::Mezo(QStringLiteral(";"), Beall.ConStr, 1), adatbazis);
    QCOMPARE(Seged::Mezo(QStringLiteral(";"), Beall.ConStr, 5), jelszo);
    QCOMPARE(Beall.AdatbazisNev, nev);
}

void TstBeall::connectionTest() {
    testsupport::TestDatabase t(QStringLiteral("beall"));
    const auto l = t.login();
    QString hiba;
    // KapcsolatTeszt takes either a whole connection string or its separate fields. It returns
    // false and fills hiba on failure, and clears hiba on success.
    QVERIFY2(Profilok::KapcsolatTeszt(t.conStr(QStringLiteral("Teszt")), hiba), qPrintable(hiba));
    QVERIFY(hiba.isEmpty());
    // The test uses a connection of its own and leaves none behind.
    QCOMPARE(QSqlDatabase::connectionNames(),
             QStringList{QString::fromLatin1(QSqlDatabase::defaultConnection)});

    QVERIFY(!Profilok::KapcsolatTeszt(t.name(), l.host, QString::number(l.port), l.user,
                                      l.password + QStringLiteral("x"), hiba));
    // A wrong password comes back with the server's own refusal text in hiba.
    QVERIFY2(hiba.contains(QStringLiteral("Access denied")), qPrintable(hiba));

    // Nothing listens on port 1 locally, so the test fails with a non-empty message.
    QVERIFY(!Profilok::KapcsolatTeszt(t.name(), QStringLiteral("127.0.0.1"), QStringLiteral("1"), l.user,
                                      l.password, hiba));
    QVERIFY(!hiba.isEmpty());

    // A port that is not a number is reported with the program's own message, which quotes the
    // text as it was given.
    QVERIFY(!Profilok::KapcsolatTeszt(t.name(), l.host, QStringLiteral("33o6"), l.user, l.password, hiba));
    QCOMPARE(hiba, QStringLiteral("Hibás portszám: 33o6"));
}

// The test runs without a QApplication, since none of these tests opens a window.
QTEST_GUILESS_MAIN(TstBeall)
#include "tst_beall.moc"
