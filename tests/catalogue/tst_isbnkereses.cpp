// The on-line ISBN lookup against a small HTTP server of the test's own on 127.0.0.1, through
// the real downloader: a hit, answers without a hit, broken answers, error statuses, a server
// that never answers, no server at all and no service address.
#include "support/ScriptedDialogs.h"

#include "core/Letolto.h"
#include "core/Seged.h"
#include "catalogue/IsbnKereses.h"
#include "core/WebSzolgaltatas.h"
#include "support/HttpSzerver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using testsupport::ScriptedDialogs;

namespace {

// The body of a successful answer: an INI-style [konyv] section with talalat=1 and seven book
// fields. Several tests serve it whenever they need a hit.
const QByteArray kTalalat = "[konyv]\n"
                            "talalat=1\n"
                            "szerzo=Szabó Magda\n"
                            "cim=Abigél\n"
                            "oldal=344\n"
                            "kiado=Móra Könyvkiadó\n"
                            "nyelv=magyar\n"
                            "kiadas=1970\n"
                            "mufaj=regény\n";

} // namespace

class TstIsbnKereses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void answers_data();
    void answers();
    void onlyTheDigitsAreSent_data();
    void onlyTheDigitsAreSent();
    void aServerThatNeverAnswersEndsInTime();
    void noServerAtAll();
    void notConfiguredAsksNothing();
    void anEarlierAnswerFileIsNeverRead();
    void answerToItemColumns_data();
    void answerToItemColumns();

private:
    void cimBeallit(const QString& cim);
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<testsupport::HttpSzerver> m_szerver;
};

void TstIsbnKereses::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    // The data directory is set through LAPINDA_DATA_DIR before Seged::Init, so files such as
    // letolt.ini are looked for inside the temporary folder.
    qputenv("LAPINDA_DATA_DIR", m_dir->path().toUtf8());
    Seged::Init(m_dir->path() + QStringLiteral("/program"));
    m_szerver = std::make_unique<testsupport::HttpSzerver>();
    cimBeallit(QStringLiteral("http://127.0.0.1:%1/lapinda").arg(m_szerver->port()));
    // The ISBN time limit is set to the same value that cleanup restores, so a limit set by one
    // test function never carries into the next.
    setIsbnIdokorlat(0);
}

void TstIsbnKereses::cleanup() {
    setIsbnIdokorlat(0);
    m_szerver.reset();
    m_dir.reset();
}

// Writes the service address into the Web/Cim setting, which IsbnKereses builds its request from.
void TstIsbnKereses::cimBeallit(const QString& cim) {
    Seged::IniIr(QStringLiteral("Web"), QStringLiteral("Cim"), cim);
}

// Each row gives the HTTP status, the body served, whether a hit is expected, and the cim and
// kiado values a hit must yield.
void TstIsbnKereses::answers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("torzs");
    QTest::addColumn<bool>("talalt");
    QTest::addColumn<QString>("cim");
    QTest::addColumn<QString>("kiado");

    QTest::newRow("hit") << 200 << kTalalat << true << QStringLiteral("Abigél")
                         << QStringLiteral("Móra Könyvkiadó");
    // The reader has to cope with all of these: a UTF-8 byte-order mark, a comment line starting
    // with ';', CRLF line ends, an upper-case section name, blanks around '=', a quoted value and
    // "true" in place of 1. The kiado value "  Móra  " comes back trimmed.
    QTest::newRow("hit: BOM, CRLF, blanks, quotes, true in words")
        << 200
        << QByteArray("\xEF\xBB\xBF; answer\r\n[KONYV]\r\nTalalat = true\r\ncim = \"Abigél\" \r\n"
                      "kiado=  Móra  \r\n")
        << true << QStringLiteral("Abigél") << QStringLiteral("Móra");
    // This body is encoded with Seged::Cp1250re. The expected strings, including ő, show that it
    // is decoded back correctly.
    QTest::newRow("hit in Windows-1250")
        << 200 << Seged::Cp1250re(QStringLiteral("[konyv]\ntalalat=1\ncim=Abigél\nkiado=Móra Kőkiadó\n"))
        << true << QStringLiteral("Abigél") << QStringLiteral("Móra Kőkiadó");
    // A hit needs a talalat key, inside the [konyv] section, with a yes value. Without any one of
    // these there is no hit, even when book fields are present.
    QTest::newRow("talalat=0") << 200 << QByteArray("[konyv]\ntalalat=0\ncim=Abigél\n") << false << QString()
                               << QString();
    QTest::newRow("no talalat") << 200 << QByteArray("[konyv]\ncim=Abigél\nszerzo=Szabó Magda\n") << false
                                << QString() << QString();
    QTest::newRow("talalat in another section")
        << 200 << QByteArray("[valasz]\ntalalat=1\n[konyv]\ncim=Abigél\n") << false << QString() << QString();
    QTest::newRow("talalat not a yes")
        << 200 << QByteArray("[konyv]\ntalalat=igen?\ncim=Abigél\n") << false << QString() << QString();
    // An HTML page containing "talalat=1", outside any section, does not count as a hit.
    QTest::newRow("broken: a web page")
        << 200 << QByteArray("<html><body>Fatal error: talalat=1</body></html>") << false << QString()
        << QString();
    QTest::newRow("broken: cut short")
        << 200 << QByteArray("[konyv]\ncim=Abigél\nszerzo=Sza\ntala") << false << QString() << QString();
    // The explicit length of 21 keeps the embedded zero bytes in the QByteArray instead of ending
    // the literal at the first one.
    QTest::newRow("broken: binary") << 200 << QByteArray("\x00\xff\xfe[\x01konyv]\x00talalat=1", 21) << false
                                    << QString() << QString();
    QTest::newRow("empty answer") << 200 << QByteArray() << false << QString() << QString();
    // A non-200 status means no hit, even when the body holds a complete hit.
    QTest::newRow("not found status with a hit in it") << 404 << kTalalat << false << QString() << QString();
    QTest::newRow("server error") << 500 << kTalalat << false << QString() << QString();
}

void TstIsbnKereses::answers() {
    QFETCH(int, status);
    QFETCH(QByteArray, torzs);
    QFETCH(bool, talalt);
    QFETCH(QString, cim);
    QFETCH(QString, kiado);
    // Serves this row's status and body for the lookup's request.
    m_szerver->valaszol(QString(), status, torzs);
    ScriptedDialogs dialogs;

    // The map starts with a stale elozo key. A hit must replace the whole map, and a miss must
    // leave it exactly as it was.
    QVariantMap talalat{{QStringLiteral("elozo"), 1}};
    QCOMPARE(IsbnKereses(QStringLiteral("963-11-1234-5"), talalat), talalt);

    // There is exactly one request. Its path holds only the digits of "963-11-1234-5".
    QCOMPARE(m_szerver->keresek(), QStringList{QStringLiteral("/lapinda/lp.php?isbn=9631112345")});
    // No letolt.ini is left in the data directory, whatever the outcome.
    QVERIFY(!QFile::exists(m_dir->path() + QStringLiteral("/letolt.ini")));
    if (talalt) {
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(talalat.value(QStringLiteral("cim")).toString(), cim);
        QCOMPARE(talalat.value(QStringLiteral("kiado")).toString(), kiado);
        QVERIFY(!talalat.contains(QStringLiteral("elozo")));
        // QVariantMap keys come out sorted. A hit always yields these seven keys, even the hit
        // rows above whose answers carry only cim and kiado. talalat itself is never among them.
        QCOMPARE(talalat.keys(),
                 (QStringList{"cim", "kiadas", "kiado", "mufaj", "nyelv", "oldal", "szerzo"}));
    } else {
        // Every miss, including the broken and error answers, shows exactly one warning and no
        // other dialog.
        QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Figyelmeztet),
                 QStringList{QStringLiteral("Nincs találat.")});
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(talalat, (QVariantMap{{QStringLiteral("elozo"), 1}}));
    }
}

// Each row gives the base path of the service address, the ISBN as typed, and the request path the
// server must see.
void TstIsbnKereses::onlyTheDigitsAreSent_data() {
    QTest::addColumn<QString>("alap");
    QTest::addColumn<QString>("isbn");
    QTest::addColumn<QString>("cel");
    QTest::newRow("hyphens") << "/lapinda"
                             << "963-11-1234-5"
                             << "/lapinda/lp.php?isbn=9631112345";
    // A trailing slash in the base is not doubled. The X check digit is dropped along with the
    // blanks, leaving the nine digits 080442957.
    QTest::newRow("X check digit and blanks") << "/lapinda/"
                                              << " 0-8044-2957-X "
                                              << "/lapinda/lp.php?isbn=080442957";
    // An empty base and an ISBN with no digits still make a request, just with an empty isbn
    // value.
    QTest::newRow("no digits") << ""
                               << "ISBN"
                               << "/lp.php?isbn=";
    // '&', '#', blanks and '+' are all removed, so the typed text cannot add a parameter or a
    // fragment; "12&isbn=9#3 4+5" becomes 129345.
    QTest::newRow("characters that would change the query") << "/a"
                                                            << "12&isbn=9#3 4+5"
                                                            << "/a/lp.php?isbn=129345";
}

void TstIsbnKereses::onlyTheDigitsAreSent() {
    QFETCH(QString, alap);
    QFETCH(QString, isbn);
    QFETCH(QString, cel);
    // The address carries blanks on both sides, and the request still reaches the server, so the
    // setting is trimmed before use.
    cimBeallit(QStringLiteral("  http://127.0.0.1:%1%2  ").arg(m_szerver->port()).arg(alap));
    m_szerver->valaszol(QString(), 200, kTalalat);
    ScriptedDialogs dialogs;
    QVariantMap talalat;
    QVERIFY(IsbnKereses(isbn, talalat));
    QCOMPARE(m_szerver->keresek(), QStringList{cel});
}

void TstIsbnKereses::aServerThatNeverAnswersEndsInTime() {
    // After hallgat the server takes the request but never answers, so only the ISBN time limit
    // can end the wait.
    m_szerver->hallgat();
    setIsbnIdokorlat(1500);
    // The downloader's general time limit is read after the ISBN limit is set, and compared again
    // at the end. Setting the ISBN limit must not alter it.
    const int seamTimeout = Letolto::idokorlat();
    ScriptedDialogs dialogs;
    // The window must keep working while it waits: timers of the user-interface thread still run.
    int utesek = 0;
    // A 50 ms timer counts ticks during the lookup. At least 10 ticks over about 1.5 s shows that
    // the wait keeps running the event loop instead of blocking the thread.
    QTimer ora;
    connect(&ora, &QTimer::timeout, this, [&utesek] { ++utesek; });
    ora.start(50);

    QElapsedTimer eltelt;
    eltelt.start();
    QVariantMap talalat;
    QVERIFY(!IsbnKereses(QStringLiteral("9631112345"), talalat));
    const qint64 ms = eltelt.elapsed();

    // With 1500 set above, the lookup must end no sooner than 1400 ms and well before 6000 ms.
    QVERIFY2(ms >= 1400 && ms < 6000, qPrintable(QString::number(ms)));
    QVERIFY2(utesek >= 10, qPrintable(QString::number(utesek)));
    // Only one request is made, so there is no retry after the time-out.
    QCOMPARE(m_szerver->keresek().size(), 1);
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Figyelmeztet),
             QStringList{QStringLiteral("Nincs találat.")});
    QVERIFY(talalat.isEmpty());
    // Even after a time-out, no letolt.ini file is left behind.
    QVERIFY(!QFile::exists(m_dir->path() + QStringLiteral("/letolt.ini")));
    // The lookup's short time-out is not left behind for the other downloads.
    QCOMPARE(Letolto::idokorlat(), seamTimeout);
}

void TstIsbnKereses::noServerAtAll() {
    const quint16 port = m_szerver->port();
    m_szerver.reset(); // nothing listens on the port any more
    cimBeallit(QStringLiteral("http://127.0.0.1:%1/lapinda").arg(port));
    ScriptedDialogs dialogs;
    QVariantMap talalat;
    QVERIFY(!IsbnKereses(QStringLiteral("9631112345"), talalat));
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Figyelmeztet),
             QStringList{QStringLiteral("Nincs találat.")});
    QVERIFY(talalat.isEmpty());
}

void TstIsbnKereses::notConfiguredAsksNothing() {
    // A blank address counts as not set. No request is sent, and an information message appears
    // instead of the no-hit warning.
    cimBeallit(QStringLiteral("   "));
    m_szerver->valaszol(QString(), 200, kTalalat);
    ScriptedDialogs dialogs;
    QVariantMap talalat;
    QVERIFY(!IsbnKereses(QStringLiteral("9631112345"), talalat));
    QVERIFY(m_szerver->keresek().isEmpty());
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Tajekoztat),
             QStringList{QStringLiteral("A Lapinda webes szolgáltatásának címe nincs beállítva.")});
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY(talalat.isEmpty());
}

void TstIsbnKereses::anEarlierAnswerFileIsNeverRead() {
    // A letolt.ini holding a full hit is written before a lookup that gets a 500. The lookup must
    // not take that file as its answer, and the file must be gone afterwards.
    const QString fajl = m_dir->path() + QStringLiteral("/letolt.ini");
    QFile regi(fajl);
    QVERIFY(regi.open(QIODevice::WriteOnly));
    regi.write(kTalalat);
    regi.close();
    m_szerver->valaszol(QString(), 500, QByteArray());
    ScriptedDialogs dialogs;
    QVariantMap talalat;
    QVERIFY(!IsbnKereses(QStringLiteral("9631112345"), talalat));
    QVERIFY(talalat.isEmpty());
    QVERIFY(!QFile::exists(fajl));
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Figyelmeztet),
             QStringList{QStringLiteral("Nincs találat.")});
}

// IsbnMezok turns an answer into item columns. The test shows that oldal goes to hossz, kiadas
// becomes an integer year, and overlong texts are cut.
void TstIsbnKereses::answerToItemColumns_data() {
    QTest::addColumn<QVariantMap>("talalat");
    QTest::addColumn<QVariantMap>("mezok");
    const auto valasz = [](const QString& kiadas, const QString& oldal, const QString& kiado) {
        return QVariantMap{{"szerzo", "Szabó Magda"}, {"cim", "Abigél"},   {"oldal", oldal},
                           {"kiado", kiado},          {"nyelv", "magyar"}, {"kiadas", kiadas},
                           {"mufaj", "regény"}};
    };
    const auto mezok = [](int kiadas, const QString& hossz, const QString& kiado) {
        return QVariantMap{{"szerzo", "Szabó Magda"}, {"cim", "Abigél"},   {"hossz", hossz},
                           {"kiado", kiado},          {"nyelv", "magyar"}, {"kiadas", kiadas},
                           {"mufaj", "regény"}};
    };
    // In the simplest case the year string "1970" becomes the integer 1970 and every other field
    // is copied as it is.
    QTest::newRow("plain") << valasz("1970", "344", "Móra") << mezok(1970, "344", "Móra");
    // The year "1970." still reads as 1970, while the page count "344 p." is kept as text.
    QTest::newRow("year with a full stop")
        << valasz("1970.", "344 p.", "Móra") << mezok(1970, "344 p.", "Móra");
    // A kiadas value with no number in it gives 0, and empty fields stay empty.
    QTest::newRow("no number in kiadas") << valasz("ismeretlen", "", "") << mezok(0, "", "");
    // A 30-character hossz is cut to 20 characters and a 60-character kiado to 50. The kiadas "0"
    // stays 0.
    QTest::newRow("too long for the columns")
        << valasz("0", QString(30, QLatin1Char('9')), QString(60, QChar(0x151)))
        << mezok(0, QString(20, QLatin1Char('9')), QString(50, QChar(0x151)));
}

void TstIsbnKereses::answerToItemColumns() {
    QFETCH(QVariantMap, talalat);
    QFETCH(QVariantMap, mezok);
    // The whole map is compared, so IsbnMezok must produce exactly these seven keys and no others.
    QCOMPARE(IsbnMezok(talalat), mezok);
}

QTEST_MAIN(TstIsbnKereses)
#include "tst_isbnkereses.moc"
