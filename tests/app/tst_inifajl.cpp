// The settings file reader/writer: byte-exact values, untouched neighbours, owner-only mode.
#include "core/IniFajl.h"
#include "core/LapindaHiba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TstIniFajl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void valueByteExact_data();
    void valueByteExact();
    void rewriteKeepsTheRest();
    void newKeysAndSections();
    void caseInsensitiveLookup();
    void refusesLineBreaks();
    void ownerOnlyMode();
    void windows1250File();
    void missingFile();
    void numbersAndFlags();
    void removing();

private:
    QByteArray readBytes() const;
    void writeBytes(const QByteArray& bytes) const;
    // The file sits in a subfolder that does not exist at the start of a test, so the first save
    // must create it.
    QString path() const { return m_dir->filePath(QStringLiteral("sub/Lapinda.ini")); }
    // Created in init and deleted in cleanup, so every test function gets a fresh, empty folder.
    QTemporaryDir* m_dir = nullptr;
};

void TstIniFajl::init() {
    m_dir = new QTemporaryDir;
}

void TstIniFajl::cleanup() {
    delete m_dir;
    m_dir = nullptr;
}

QByteArray TstIniFajl::readBytes() const {
    QFile f(path());
    // A file that cannot be opened reads as an empty byte array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TstIniFajl::writeBytes(const QByteArray& bytes) const {
    // Creates the subfolder first, because QFile does not create missing folders when opening for
    // writing.
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QFile f(path());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void TstIniFajl::valueByteExact_data() {
    QTest::addColumn<QString>("value");
    // Each row holds a value with characters that an INI format often treats specially; each must
    // be written as-is and read back unchanged.
    QTest::newRow("commas") << QStringLiteral("a,b, c,");
    QTest::newRow("quotes") << QStringLiteral("\"quoted\" and 'single'");
    QTest::newRow("equals") << QStringLiteral("=a==b=");
    QTest::newRow("hash and semicolon") << QStringLiteral("#not a comment;nor this");
    QTest::newRow("backslashes") << QStringLiteral("C:\\Program Files\\x\\\\y\\");
    QTest::newRow("accented") << QStringLiteral("Árvíztűrő tükörfúrógép ŐŰ");
    QTest::newRow("spaces at both ends") << QStringLiteral("  padded  ");
    QTest::newRow("empty") << QString();
    QTest::newRow("percent and at") << QStringLiteral("%HOME% @Variant(x)");
    QTest::newRow("brackets") << QStringLiteral("[Adatbazis]");
    QTest::newRow("tab") << QStringLiteral("a\tb");
}

void TstIniFajl::valueByteExact() {
    QFETCH(QString, value);
    {
        IniFajl ini(path());
        ini.setValue(QStringLiteral("Nyomtato"), QStringLiteral("CimkeFile"), value);
        ini.save();
    }
    // Expected bytes: the section header, then key=value with the value's raw UTF-8 bytes, with no
    // quoting or escaping and with LF line ends.
    QCOMPARE(readBytes(), QByteArray("[Nyomtato]\nCimkeFile=") + value.toUtf8() + "\n");
    // The default "x" would come back only if the key were not found.
    QCOMPARE(
        IniFajl(path()).value(QStringLiteral("Nyomtato"), QStringLiteral("CimkeFile"), QStringLiteral("x")),
        value);

    // Rewriting the same key keeps the value exact as well.
    IniFajl again(path());
    // Doubling the value changes its length, so this checks that an existing line is replaced in
    // full, not patched.
    again.setValue(QStringLiteral("Nyomtato"), QStringLiteral("CimkeFile"), value + value);
    again.save();
    QCOMPARE(IniFajl(path()).value(QStringLiteral("Nyomtato"), QStringLiteral("CimkeFile")), value + value);
}

void TstIniFajl::rewriteKeepsTheRest() {
    writeBytes("; written by hand\r\n"
               "[Adatbazis]\r\n"
               "ConStr1=abc\r\n"
               "\r\n"
               "# a note\r\n"
               "[Defaults]\r\n"
               "FontSize = 9\r\n"
               "Pictures=/srv/Képek\r\n"
               "\r\n"
               "[Sajat]\r\n"
               "Kulcs=érték, vesszővel\r\n");
    IniFajl ini(path());
    // The value keeps the space after '=' (" 9") while the key matches as "FontSize"; intValue
    // still parses it as 9.
    QCOMPARE(ini.value(QStringLiteral("Defaults"), QStringLiteral("FontSize")), QStringLiteral(" 9"));
    QCOMPARE(ini.intValue(QStringLiteral("Defaults"), QStringLiteral("FontSize"), 0), 9);
    // A lower-case section and key still find the existing entry; as the expected "FontSize =11"
    // shows, only the text after '=' is replaced.
    ini.setValue(QStringLiteral("defaults"), QStringLiteral("fontsize"), QStringLiteral("11"));
    ini.save();
    // Line breaks become LF; the key keeps its spelling; everything else is as it was.
    QCOMPARE(readBytes(), QByteArray("; written by hand\n"
                                     "[Adatbazis]\n"
                                     "ConStr1=abc\n"
                                     "\n"
                                     "# a note\n"
                                     "[Defaults]\n"
                                     "FontSize =11\n"
                                     "Pictures=/srv/K\xC3\xA9pek\n"
                                     "\n"
                                     "[Sajat]\n"
                                     "Kulcs=\xC3\xA9rt\xC3\xA9k, vessz\xC5\x91vel\n"));
}

void TstIniFajl::newKeysAndSections() {
    // A new key goes right after the last key of its section, before the blank line; a new section
    // is added at the end after one blank line.
    writeBytes("[Adatbazis]\nConStr1=a\n\n[Format]\nFormatFt=### ### ##0\n");
    IniFajl ini(path());
    ini.setValue(QStringLiteral("Adatbazis"), QStringLiteral("ConStr2"), QStringLiteral("b"));
    ini.setValue(QStringLiteral("frm_Main"), QStringLiteral("Left"), QStringLiteral("10"));
    ini.save();
    QCOMPARE(readBytes(), QByteArray("[Adatbazis]\nConStr1=a\nConStr2=b\n\n[Format]\nFormatFt=### ### ##0\n"
                                     "\n[frm_Main]\nLeft=10\n"));
    // keys() finds the section without regard to case and returns key names as spelled in the
    // file; sections() keeps the file's order.
    QCOMPARE(IniFajl(path()).keys(QStringLiteral("adatbazis")), QStringList({"ConStr1", "ConStr2"}));
    QCOMPARE(IniFajl(path()).sections(), QStringList({"Adatbazis", "Format", "frm_Main"}));
}

void TstIniFajl::caseInsensitiveLookup() {
    // Two lines for one key that differ only in case; the value is split at the first '=' only,
    // and the first line wins, giving "x=y".
    writeBytes("[ADATBAZIS]\nconstr1=x=y\nConStr1=second\n");
    IniFajl ini(path());
    QVERIFY(ini.containsSection(QStringLiteral("Adatbazis")));
    QVERIFY(ini.contains(QStringLiteral("Adatbazis"), QStringLiteral("ConStr1")));
    QVERIFY(!ini.contains(QStringLiteral("Adatbazis"), QStringLiteral("ConStr2")));
    QCOMPARE(ini.value(QStringLiteral("Adatbazis"), QStringLiteral("CONSTR1")), QStringLiteral("x=y"));
}

void TstIniFajl::refusesLineBreaks() {
    IniFajl ini(path());
    ini.setValue(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("ok"));
    ini.save();
    // Each refused call below must throw LapindaHiba and change nothing, so saving again must give
    // the same bytes.
    const QByteArray before = readBytes();
    QVERIFY_THROWS_EXCEPTION(LapindaHiba,
                             ini.setValue(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("x\ny")));
    QVERIFY_THROWS_EXCEPTION(LapindaHiba,
                             ini.setValue(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("x\r")));
    QVERIFY_THROWS_EXCEPTION(LapindaHiba,
                             ini.setValue(QStringLiteral("A"), QStringLiteral("K=1"), QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(LapindaHiba,
                             ini.setValue(QStringLiteral("A]"), QStringLiteral("K"), QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(LapindaHiba,
                             ini.setValue(QStringLiteral("A"), QStringLiteral(";K"), QStringLiteral("x")));
    ini.save();
    QCOMPARE(readBytes(), before);
}

void TstIniFajl::ownerOnlyMode() {
    // Only the nine permission bits are compared, so other flags that QFile::permissions may
    // report do not matter.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto mask = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    IniFajl ini(path());
    ini.setValue(QStringLiteral("Adatbazis"), QStringLiteral("ConStr1"), QStringLiteral("secret"));
    ini.save();
    // The first save creates the file readable and writable by its owner only.
    QCOMPARE(QFile::permissions(path()) & mask, ownerOnly);

    // A file someone made world-readable is rewritten owner-only.
    QVERIFY(QFile::setPermissions(path(), ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    IniFajl again(path());
    again.setValue(QStringLiteral("Adatbazis"), QStringLiteral("ConStr2"), QStringLiteral("more"));
    again.save();
    QCOMPARE(QFile::permissions(path()) & mask, ownerOnly);
}

void TstIniFajl::windows1250File() {
    // This file starts with the UTF-8 byte-order mark; the mark is dropped and the rest is read as
    // UTF-8.
    writeBytes("\xEF\xBB\xBF[Defaults]\nPictures=C:\\K\xC3\xA9pek\n");
    QCOMPARE(IniFajl(path()).value(QStringLiteral("Defaults"), QStringLiteral("Pictures")),
             QStringLiteral("C:\\Képek"));
    // This file has no mark and bytes that are not valid UTF-8; the test expects them read as
    // Windows-1250, giving the text compared below.
    writeBytes("[Defaults]\nPictures=\xC1rv\xEDzt\xFBr\xF5\n");
    QCOMPARE(IniFajl(path()).value(QStringLiteral("Defaults"), QStringLiteral("Pictures")),
             QStringLiteral("Árvíztűrő"));
}

void TstIniFajl::missingFile() {
    IniFajl ini(path());
    // load() reports false for a missing file; lookups then fall back to their defaults, and there
    // are no sections.
    QVERIFY(!ini.load());
    QCOMPARE(ini.value(QStringLiteral("Defaults"), QStringLiteral("FontSize"), QStringLiteral("9")),
             QStringLiteral("9"));
    QVERIFY(ini.sections().isEmpty());
    ini.save(); // creates the missing folder
    QVERIFY(QFile::exists(path()));

    // A folder where the file should be: the write fails loudly.
    IniFajl blocked(m_dir->filePath(QStringLiteral("sub")));
    blocked.setValue(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"));
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, blocked.save());
}

void TstIniFajl::numbersAndFlags() {
    writeBytes("[Defaults]\nFullScreen=0\nFontSize=abc\nBlokk80=2\n");
    const IniFajl ini(path());
    // "0" reads as false and "2" as true; a missing key and the non-number "abc" give the default
    // passed in.
    QCOMPARE(ini.boolValue(QStringLiteral("Defaults"), QStringLiteral("FullScreen"), true), false);
    QCOMPARE(ini.boolValue(QStringLiteral("Defaults"), QStringLiteral("Blokk80"), false), true);
    QCOMPARE(ini.boolValue(QStringLiteral("Defaults"), QStringLiteral("Missing"), true), true);
    QCOMPARE(ini.intValue(QStringLiteral("Defaults"), QStringLiteral("FontSize"), 9), 9);
    IniFajl w(path());
    w.setBool(QStringLiteral("Defaults"), QStringLiteral("FullScreen"), true);
    w.setInt(QStringLiteral("Defaults"), QStringLiteral("FontSize"), -3);
    w.save();
    // setBool writes 1 and setInt writes -3 in place of the old values, while Blokk80 keeps its
    // original text.
    QCOMPARE(readBytes(), QByteArray("[Defaults]\nFullScreen=1\nFontSize=-3\nBlokk80=2\n"));
}

void TstIniFajl::removing() {
    // Removing "K" from section "a" drops both k and K; removing section "b" takes its blank line
    // with it, as the expected bytes show.
    writeBytes("[A]\nk=1\nK=2\nj=3\n\n[B]\nx=1\n\n[C]\ny=2\n");
    IniFajl ini(path());
    ini.remove(QStringLiteral("a"), QStringLiteral("K"));
    ini.removeSection(QStringLiteral("b"));
    ini.save();
    QCOMPARE(readBytes(), QByteArray("[A]\nj=3\n\n[C]\ny=2\n"));
}

// The reader is tested without widgets, so a test main without a GUI application is enough.
QTEST_GUILESS_MAIN(TstIniFajl)
#include "tst_inifajl.moc"
