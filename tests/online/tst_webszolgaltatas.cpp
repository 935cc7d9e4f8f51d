// Addresses of the maker's web service and how its one-line answers are read.
#include "core/Seged.h"
#include "core/WebSzolgaltatas.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Checks address building and answer reading without any network or window.
class TstWebSzolgaltatas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void addresses_data();
    void addresses();
    void valuesAreEncoded();
    void news_data();
    void news();
    void version_data();
    void version();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Data files go to the temporary folder through LAPINDA_DATA_DIR, and the program folder is set
// beneath it.
void TstWebSzolgaltatas::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("LAPINDA_DATA_DIR", m_dir->path().toUtf8());
    Seged::Init(m_dir->path() + QStringLiteral("/program"));
}

void TstWebSzolgaltatas::cleanup() {
    m_dir.reset();
}

// The base is trimmed and a trailing slash dropped; the ISBN keeps only its digits, so "ISBN
// 963-11-1234-5" becomes 9631112345; an empty base leaves every address empty.
void TstWebSzolgaltatas::addresses_data() {
    QTest::addColumn<QString>("alap");
    QTest::addColumn<QString>("isbn");
    QTest::addColumn<QString>("hirfolyam");
    QTest::addColumn<QString>("hirek");
    QTest::addColumn<QString>("verzio");
    QTest::newRow("folder") << "https://example.org/lapinda"
                            << "https://example.org/lapinda/lp.php?isbn=9631112345"
                            << "https://example.org/lapinda/hirfolyam.php?prg=27&hir=12"
                            << "https://example.org/lapinda/hirek.php?hir=12"
                            << "https://example.org/lapinda/verziokovetes.php?prg=27";
    QTest::newRow("folder with slash, blanks") << " http://h:8080/a/ "
                                               << "http://h:8080/a/lp.php?isbn=9631112345"
                                               << "http://h:8080/a/hirfolyam.php?prg=27&hir=12"
                                               << "http://h:8080/a/hirek.php?hir=12"
                                               << "http://h:8080/a/verziokovetes.php?prg=27";
    QTest::newRow("not configured") << ""
                                    << ""
                                    << ""
                                    << ""
                                    << "";
}

void TstWebSzolgaltatas::addresses() {
    QFETCH(QString, alap);
    QFETCH(QString, isbn);
    QFETCH(QString, hirfolyam);
    QFETCH(QString, hirek);
    QFETCH(QString, verzio);
    Seged::IniIr(QStringLiteral("Web"), QStringLiteral("Cim"), alap);
    // Beallitva holds just when the trimmed base is not empty; a base of blanks counts as not
    // configured.
    QCOMPARE(WebSzolgaltatas::Beallitva(), !alap.trimmed().isEmpty());
    QCOMPARE(WebSzolgaltatas::IsbnCim(QStringLiteral("ISBN 963-11-1234-5")), isbn);
    QCOMPARE(WebSzolgaltatas::HirfolyamCim(12), hirfolyam);
    QCOMPARE(WebSzolgaltatas::HirekCim(12), hirek);
    QCOMPARE(WebSzolgaltatas::VerzioCim(), verzio);
}

// Values are percent-encoded as UTF-8: & %26, = %3D, space %20, # %23, + %2B, é %C3%A9, and an
// empty value still gives "z=".
void TstWebSzolgaltatas::valuesAreEncoded() {
    Seged::IniIr(QStringLiteral("Web"), QStringLiteral("Cim"), QStringLiteral("http://h/a"));
    QCOMPARE(
        WebSzolgaltatas::Cim(QStringLiteral("p.php"), {{QStringLiteral("k"), QStringLiteral("a&b=c #d+é")},
                                                       {QStringLiteral("z"), QString()}}),
        QStringLiteral("http://h/a/p.php?k=a%26b%3Dc%20%23d%2B%C3%A9&z="));
}

// An answer splits at its first two bars, so a text may contain bars; a BOM, CR/LF and blanks are
// dropped, only the first line counts, Windows-1250 is decoded, and a number of 0 or empty, fewer
// than three fields or an HTML page all mean no news.
void TstWebSzolgaltatas::news_data() {
    QTest::addColumn<QByteArray>("valasz");
    QTest::addColumn<bool>("van");
    QTest::addColumn<int>("szam");
    QTest::addColumn<QString>("cim");
    QTest::addColumn<QString>("szoveg");
    QTest::newRow("news") << QByteArray("14|Új verzió|Letölthető a 24.1 változat.\r\n") << true << 14
                          << "Új verzió"
                          << "Letölthető a 24.1 változat.";
    QTest::newRow("bar in the text, second line ignored") << QByteArray("\xEF\xBB\xBF"
                                                                        "7 | Cím | a|b\nmásik sor")
                                                          << true << 7 << "Cím"
                                                          << "a|b";
    QTest::newRow("Windows-1250") << Seged::Cp1250re(QStringLiteral("3|Hír|Őszi szünet")) << true << 3
                                  << "Hír"
                                  << "Őszi szünet";
    QTest::newRow("nothing new: 0") << QByteArray("0||") << false << 0 << ""
                                    << "";
    QTest::newRow("nothing new: empty number") << QByteArray("|cím|szöveg") << false << 0 << ""
                                               << "";
    QTest::newRow("too few fields") << QByteArray("5|csak cím") << false << 0 << ""
                                    << "";
    QTest::newRow("web page") << QByteArray("<html>404</html>") << false << 0 << ""
                              << "";
    QTest::newRow("empty") << QByteArray() << false << 0 << ""
                           << "";
}

// On a rejected answer the fields must stay at their defaults, 0 and empty, as the rows expect.
void TstWebSzolgaltatas::news() {
    QFETCH(QByteArray, valasz);
    QFETCH(bool, van);
    QFETCH(int, szam);
    QFETCH(QString, cim);
    QFETCH(QString, szoveg);
    WebSzolgaltatas::Hir hir;
    QCOMPARE(WebSzolgaltatas::HirOlvas(valasz, hir), van);
    QCOMPARE(hir.szam, szam);
    QCOMPARE(hir.cim, cim);
    QCOMPARE(hir.szoveg, szoveg);
}

// The version must be exactly four dot-separated numbers followed by a bar; the description is the
// trimmed rest after the first bar, later bars included.
void TstWebSzolgaltatas::version_data() {
    QTest::addColumn<QByteArray>("valasz");
    QTest::addColumn<bool>("van");
    QTest::addColumn<QString>("verzio");
    QTest::addColumn<QString>("leiras");
    QTest::newRow("version") << QByteArray("24.0.0.60|Javítások a kölcsönzésben\n") << true << "24.0.0.60"
                             << "Javítások a kölcsönzésben";
    QTest::newRow("blanks") << QByteArray(" 25.1.0.3 | Új | jelentések ") << true << "25.1.0.3"
                            << "Új | jelentések";
    QTest::newRow("three numbers") << QByteArray("24.0.1|x") << false << ""
                                   << "";
    QTest::newRow("letters") << QByteArray("24.0.0.6a|x") << false << ""
                             << "";
    QTest::newRow("no bar") << QByteArray("24.0.0.60") << false << ""
                            << "";
    QTest::newRow("empty") << QByteArray() << false << ""
                           << "";
}

// A rejected answer leaves both fields empty.
void TstWebSzolgaltatas::version() {
    QFETCH(QByteArray, valasz);
    QFETCH(bool, van);
    QFETCH(QString, verzio);
    QFETCH(QString, leiras);
    WebSzolgaltatas::Verzio v;
    QCOMPARE(WebSzolgaltatas::VerzioOlvas(valasz, v), van);
    QCOMPARE(v.verzio, verzio);
    QCOMPARE(v.leiras, leiras);
}

QTEST_GUILESS_MAIN(TstWebSzolgaltatas)
#include "tst_webszolgaltatas.moc"
