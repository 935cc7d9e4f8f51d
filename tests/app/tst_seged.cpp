// The general helpers: text, parsing, dates, SQL text, code pages, scrambling, folders,
// window geometry, message routing, downloads, raw printing and pictures.
#include "core/Indito.h"
#include "core/IniFajl.h"
#include "core/LapindaHiba.h"
#include "core/Letolto.h"
#include "core/NyersNyomtato.h"
#include "core/Seged.h"
#include "support/RecordingLauncher.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedDownloader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using testsupport::ScriptedDialogs;

// Exercises the Seged helpers and the objects behind them: number and date parsing, SQL text, code
// pages, reversible scrambling, data-folder and settings-file placement, window geometry, dialogs,
// launching, downloads, raw printing and pictures. init gives each test a new temporary folder,
// points LAPINDA_DATA_DIR into it and calls Seged::Init, so settings reads and writes land there;
// cleanup restores the variable and locale and deletes the folder. Most slots pair a _data table
// with a slot that fetches one row and compares one call. Seam tests keep a scripted or recording
// replacement alive on the stack, while the real* tests drive the real objects.
class TstSeged : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void mezo_data();
    void mezo();
    void szamSzuro_data();
    void szamSzuro();
    void szovegbolEgesz_data();
    void szovegbolEgesz();
    void szovegbolValos_data();
    void szovegbolValos();
    void szovegbolDatum_data();
    void szovegbolDatum();
    void het_data();
    void het();
    void sqlDatum();
    void nullableValues();
    void textHelpers();

    void sqlSzoveg_data();
    void sqlSzoveg();
    void egySorba();
    void sortoresVissza_data();
    void sortoresVissza();
    void sqlRendezes();
    void sqlFeltetel();
    void sqlFeltetelHozzafuz_data();
    void sqlFeltetelHozzafuz();
    void keresoFeltetel_data();
    void keresoFeltetel();
    void keresoFeltetelLimits();

    void utf8Javit_data();
    void utf8Javit();
    void cp852re();
    void cp1250();

    void elrejtFelfed_data();
    void elrejtFelfed();
    void elrejtDiffersEachTime();
    void elrejtRefusesLineBreak();

    void dataFolder();
    void iniOlvasIr();
    void meretIgazit_data();
    void meretIgazit();
    void helyEsMeret();

    void messageBoxes();
    void scriptedDialogsAnswers();
    void launcher();
    void realLauncherScripts();
    void download();
    void realDownloader();
    void rawPrint();
    void realPrinterUnknown();
    void kepAtmeretez();
    void jpgKicsinyit_data();
    void jpgKicsinyit();

private:
    // Created in init and deleted in cleanup, so each test starts with an empty folder; the data
    // folder, the settings file and every file a test writes live under it.
    QTemporaryDir* m_dir = nullptr;
    // The value LAPINDA_DATA_DIR had before init overwrote it; cleanup writes it back.
    QByteArray m_savedDataDir;
};

void TstSeged::init() {
    m_dir = new QTemporaryDir;
    // The variable is set before Seged::Init because Init is where the data folder is chosen, as
    // dataFolder shows by calling Init again after changing the variables.
    m_savedDataDir = qgetenv("LAPINDA_DATA_DIR");
    qputenv("LAPINDA_DATA_DIR", m_dir->filePath(QStringLiteral("data")).toUtf8());
    Seged::Init(m_dir->filePath(QStringLiteral("prog")));
    // An empty work area here; helyEsMeret sets a real one later to see stored window positions
    // clamped on reading.
    Seged::setMunkaTerulet(QRect());
    // The C locale makes number and date handling the same on every machine; tests that need
    // another locale set it themselves, and cleanup returns to the system locale.
    QLocale::setDefault(QLocale::c());
}

void TstSeged::cleanup() {
    qputenv("LAPINDA_DATA_DIR", m_savedDataDir);
    delete m_dir;
    m_dir = nullptr;
    QLocale::setDefault(QLocale::system());
}

// ---- Text and parsing ------------------------------------------------------------------------

void TstSeged::mezo_data() {
    // Fields are counted from 1 and any character of delims ends a field; two delimiters in a row
    // make an empty field, each field is trimmed, and asking for field 0 or past the last one
    // gives an empty string.
    QTest::addColumn<QString>("delims");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("third after empty") << ";"
                                       << "a;;b" << 3 << "b";
    QTest::newRow("empty between") << ";"
                                   << "a;;b" << 2 << "";
    QTest::newRow("beyond the end") << ";"
                                    << "a;;b" << 4 << "";
    QTest::newRow("n zero") << ";"
                            << "a;b" << 0 << "";
    QTest::newRow("trimmed") << ";"
                             << " db ; host ;3306" << 2 << "host";
    QTest::newRow("any delimiter") << "./-"
                                   << "2024-03.05" << 3 << "05";
    QTest::newRow("trailing delimiter") << ";"
                                        << "a;b;" << 3 << "";
    QTest::newRow("no delimiter") << ";"
                                  << "abc" << 1 << "abc";
}

void TstSeged::mezo() {
    QFETCH(QString, delims);
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(Seged::Mezo(delims, text, n), expected);
}

void TstSeged::szamSzuro_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Only digits survive, plus a leading minus and the first '.' or ','; in ' -12,5.3x ' the
    // spaces, the second separator '.' and the 'x' are dropped, giving -12,53.
    QTest::newRow("minus first, one separator") << " -12,5.3x "
                                                << "-12,53";
    // A minus after a digit is dropped, not kept as a sign.
    QTest::newRow("minus not first") << "1-2"
                                     << "12";
    QTest::newRow("point first") << "3.5,1"
                                 << "3.51";
    QTest::newRow("spaces") << "1 000"
                            << "1000";
}

void TstSeged::szamSzuro() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Seged::SzamSzuro(text), expected);
}

void TstSeged::szovegbolEgesz_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // Any decimal separator means the text is not a whole number, so both forms give 0; empty
    // text, letters and values beyond the int range give 0 as well, so a real 0 and a failure look
    // the same.
    QTest::newRow("comma decimal") << "12,5" << 0;
    QTest::newRow("point decimal") << "12.5" << 0;
    QTest::newRow("grouped") << "1 000" << 1000;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("padded") << "  42 " << 42;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("letters around digits") << "No. 15" << 0; // the '.' is kept: "15" becomes ".15"
    QTest::newRow("overflow") << "99999999999" << 0;
}

void TstSeged::szovegbolEgesz() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(Seged::SzovegbolEgesz(text), expected);
}

void TstSeged::szovegbolValos_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // Under hu_HU the space groups thousands and ',' is the decimal mark, yet a lone '.' is still
    // read as a decimal point; under C a lone ',' is read as decimal too, but a text with both '.'
    // and ',' gives the fallback.
    QTest::newRow("hu grouped comma") << "hu_HU"
                                      << "1 234,5" << 1234.5;
    QTest::newRow("hu point") << "hu_HU"
                              << "2.25" << 2.25;
    QTest::newRow("c comma") << "C"
                             << "1,5" << 1.5;
    QTest::newRow("c two separators") << "C"
                                      << "1.234,5" << -1.0;
    QTest::newRow("empty") << "C"
                           << "  " << -1.0;
    QTest::newRow("letters only") << "C"
                                  << "abc" << -1.0;
    // The unit letters are ignored and the sign is kept, giving -3.5.
    QTest::newRow("negative with unit") << "hu_HU"
                                        << "-3,5 Ft" << -3.5;
}

void TstSeged::szovegbolValos() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);
    // The default locale is process-wide; init sets C again before the next test, so a row's
    // locale does not leak.
    QLocale::setDefault(QLocale(locale));
    // -1.0 is the fallback returned when nothing parses, which is why the failing rows expect -1.
    QCOMPARE(Seged::SzovegbolValos(text, -1.0), expected);
}

void TstSeged::szovegbolDatum_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    // Eight characters are read as yyyymmdd, text with '/' as month/day/year, and text with '.',
    // '-' or spaces as year, month, day with one- or two-digit fields.
    QTest::newRow("yyyymmdd") << "20240305" << QDate(2024, 3, 5);
    QTest::newRow("m/d/yyyy") << "3/5/2024" << QDate(2024, 3, 5);
    QTest::newRow("mm/dd/yyyy") << "12/31/2024" << QDate(2024, 12, 31);
    // Being eight characters long, this goes the yyyymmdd route even though it holds dots, and so
    // does not parse, while the nine-character '2024.3.15' below is split on its dots.
    QTest::newRow("8 chars with dots is yyyymmdd") << "2024.3.5" << QDate();
    QTest::newRow("dotted") << "2024.03.05" << QDate(2024, 3, 5);
    QTest::newRow("dashed") << "2024-03-05" << QDate(2024, 3, 5);
    QTest::newRow("hungarian with spaces") << "2024. 03. 05." << QDate(2024, 3, 5);
    // A time after the date is ignored.
    QTest::newRow("date and time") << "2024-03-05 14:30:00" << QDate(2024, 3, 5);
    QTest::newRow("short fields") << "2024.3.15" << QDate(2024, 3, 15);
    // An impossible date gives an invalid QDate instead of rolling over into March.
    QTest::newRow("no such day") << "2023.02.29" << QDate();
    QTest::newRow("leap day") << "20240229" << QDate(2024, 2, 29);
    QTest::newRow("month 13") << "20241305" << QDate();
    QTest::newRow("text") << "holnap" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TstSeged::szovegbolDatum() {
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QCOMPARE(Seged::SzovegbolDatum(text), expected);
}

void TstSeged::het_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("week");
    // Week numbers follow ISO 8601: weeks start on Monday and week 1 holds the year's first
    // Thursday, so Sunday 3 January 2021 still falls in week 53 of 2020 and Monday 30 December
    // 2024 in week 1 of 2025.
    QTest::newRow("Sunday before week 1 of 2021") << QDate(2021, 1, 3) << 53;
    QTest::newRow("first Monday of 2021") << QDate(2021, 1, 4) << 1;
    QTest::newRow("December in next year's week 1") << QDate(2024, 12, 30) << 1;
    QTest::newRow("Dec 31 2020 week 53") << QDate(2020, 12, 31) << 53;
    QTest::newRow("Jan 1 2023 in week 52") << QDate(2023, 1, 1) << 52;
}

void TstSeged::het() {
    QFETCH(QDate, date);
    QFETCH(int, week);
    QCOMPARE(Seged::Het(date), week);
}

void TstSeged::sqlDatum() {
    // The locale's own date separator is '.'; the literal keeps its own separators.
    QLocale::setDefault(QLocale(QStringLiteral("hu_HU")));
    // true gives a quoted mm/dd/yyyy literal, false a quoted yyyy-mm-dd one.
    QCOMPARE(Seged::SqlDatum(true, QDate(2024, 3, 5)), QStringLiteral("'03/05/2024'"));
    QCOMPARE(Seged::SqlDatum(false, QDate(2024, 3, 5)), QStringLiteral("'2024-03-05'"));
    // The year is zero-padded to four digits.
    QCOMPARE(Seged::SqlDatum(false, QDate(987, 12, 1)), QStringLiteral("'0987-12-01'"));
    // An invalid date becomes the bare NULL keyword, without quotes.
    QCOMPARE(Seged::SqlDatum(false, QDate()), QStringLiteral("NULL"));
    const QDate d(2024, 3, 5);
    // Ev, Honap and Nap split a date into parts; 2024*10000 + 3*100 + 5 = 20240305.
    QCOMPARE(Seged::Ev(d) * 10000 + Seged::Honap(d) * 100 + Seged::Nap(d), 20240305);
}

void TstSeged::nullableValues() {
    // A default QVariant is null, so each Var* helper must answer with the default it was given.
    const QVariant null;
    QCOMPARE(Seged::VarSzoveg(null, QStringLiteral("x")), QStringLiteral("x"));
    QCOMPARE(Seged::VarEgesz(null, 5), 5);
    // A numeric string is converted, so the default 5 is not used.
    QCOMPARE(Seged::VarEgesz(QVariant(QStringLiteral("12")), 5), 12);
    QCOMPARE(Seged::VarValos(null, 1.5), 1.5);
    // VarEgeszSzoveg turns null into the text '0', not an empty string.
    QCOMPARE(Seged::VarEgeszSzoveg(null), QStringLiteral("0"));
    QCOMPARE(Seged::VarEgeszSzoveg(QVariant(17)), QStringLiteral("17"));
    // FixHossz pads on the right with spaces or cuts to exactly n characters, so null gives n
    // spaces.
    QCOMPARE(Seged::FixHossz(null, 3), QStringLiteral("   "));
    QCOMPARE(Seged::FixHossz(QVariant(QStringLiteral("abcdef")), 4), QStringLiteral("abcd"));
    QCOMPARE(Seged::FixHossz(QVariant(QStringLiteral("ab")), 4), QStringLiteral("ab  "));
    // KarakterCsere gives an empty string for null and otherwise replaces every occurrence.
    QCOMPARE(Seged::KarakterCsere(null, QLatin1Char('a'), QLatin1Char('b')), QString());
    QCOMPARE(Seged::KarakterCsere(QVariant(QStringLiteral("a.b.c")), QLatin1Char('.'), QLatin1Char(',')),
             QStringLiteral("a,b,c"));
}

void TstSeged::textHelpers() {
    // KarakterekTorol removes every character found in its first argument, wherever it occurs.
    QCOMPARE(Seged::KarakterekTorol(QStringLiteral("-/ "), QStringLiteral("963-12/34 5")),
             QStringLiteral("96312345"));
    QCOMPARE(Seged::SzokozNelkul(QStringLiteral(" a b  c ")), QStringLiteral("abc"));
    // Only decimal digits are kept; the fraction and superscript characters near the end are
    // dropped.
    QCOMPARE(Seged::CsakSzamjegy(QStringLiteral("ISBN 963-7-½²3")), QStringLiteral("96373"));
    // BalraTolt pads on the left to the width but never shortens a longer text, as the next line
    // shows.
    QCOMPARE(Seged::BalraTolt(QStringLiteral("42"), 7, QLatin1Char('0')), QStringLiteral("0000042"));
    QCOMPARE(Seged::BalraTolt(QStringLiteral("12345678"), 7, QLatin1Char('0')), QStringLiteral("12345678"));
    QCOMPARE(Seged::Bal(QStringLiteral("abc"), 2), QStringLiteral("ab"));
    QCOMPARE(Seged::Jobb(QStringLiteral("abc"), 2), QStringLiteral("bc"));
    // A count beyond the length returns the whole text.
    QCOMPARE(Seged::Jobb(QStringLiteral("abc"), 9), QStringLiteral("abc"));
    QCOMPARE(Seged::HaAkkor(true, 1, 2), 1);
    // With two string literals HaAkkor still returns a QString.
    QCOMPARE(Seged::HaAkkor(false, "I", "N"), QStringLiteral("N"));
}

// ---- SQL text --------------------------------------------------------------------------------

void TstSeged::sqlSzoveg_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    // The text is wrapped in single quotes, a quote is doubled, a backslash is doubled, and CR and
    // LF become the two-character escapes \r and \n, so the text stays one literal on one line.
    QTest::newRow("quote, backslash, break")
        << QVariant(QStringLiteral("O'Brien\\x\r\ny")) << QStringLiteral("'O''Brien\\\\x\\r\\ny'");
    // Null and empty both give the empty literal '', never NULL, unlike SqlDatum.
    QTest::newRow("null") << QVariant() << QStringLiteral("''");
    QTest::newRow("empty") << QVariant(QString()) << QStringLiteral("''");
    // The backslash before the final quote is doubled and the quote is doubled separately, so the
    // text cannot escape the literal's closing quote.
    QTest::newRow("quote at end") << QVariant(QStringLiteral("x\\'")) << QStringLiteral("'x\\\\'''");
    QTest::newRow("accented") << QVariant(QStringLiteral("Őrség")) << QStringLiteral("'Őrség'");
    // A number is turned into text and still quoted.
    QTest::newRow("number") << QVariant(12) << QStringLiteral("'12'");
}

void TstSeged::sqlSzoveg() {
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(Seged::SqlSzoveg(value), expected);
}

void TstSeged::egySorba() {
    // EgySorba doubles backslashes, turns each CRLF into the two characters \n and drops a lone
    // LF, so 'c' and 'd' are joined.
    QCOMPARE(Seged::EgySorba(QVariant(QStringLiteral("a\\b\r\nc\nd"))), QStringLiteral("a\\\\b\\ncd"));
    QCOMPARE(Seged::EgySorba(QVariant()), QString());
    // SqlVedes escapes backslash, CR and LF as SqlSzoveg does, but adds no quotes.
    QCOMPARE(Seged::SqlVedes(QVariant(QStringLiteral("a\\b\r\nc"))), QStringLiteral("a\\\\b\\r\\nc"));
}

void TstSeged::sortoresVissza_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The escaped pair \r\n turns back into a real CRLF with one or two backslashes before each
    // letter and in either case.
    QTest::newRow("four characters") << "a\\r\\nb"
                                     << "a\r\nb";
    QTest::newRow("six characters") << "a\\\\r\\\\nb"
                                    << "a\r\nb";
    QTest::newRow("upper case") << "a\\R\\Nb"
                                << "a\r\nb";
    // A \n without its \r is left alone: only the full pair counts.
    QTest::newRow("lone \\n stays") << "a\\nb"
                                    << "a\\nb";
}

void TstSeged::sortoresVissza() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Seged::SortoresVissza(text), expected);
}

void TstSeged::sqlRendezes() {
    // SqlRendezes finds the line starting with 'order by' in any case, replaces it with an
    // upper-case ORDER BY on the new column, writes it back into the list and returns all lines
    // joined with newlines.
    QStringList lines{"SELECT * FROM konyv", "WHERE torolve = 'N'", "order by cim;"};
    QCOMPARE(Seged::SqlRendezes(lines, QStringLiteral("szerzo")),
             QStringLiteral("SELECT * FROM konyv\nWHERE torolve = 'N'\nORDER BY szerzo;"));
    QCOMPARE(lines.last(), QStringLiteral("ORDER BY szerzo;"));

    // Only the start of a line counts.
    QStringList indented{"SELECT *", " ORDER BY cim;"};
    Seged::SqlRendezes(indented, QStringLiteral("x"));
    // The list is left untouched because no line starts with the keyword.
    QCOMPARE(indented.last(), QStringLiteral(" ORDER BY cim;"));
}

void TstSeged::sqlFeltetel() {
    // Two WHERE lines, one for each SELECT of the UNION, show which of them SqlFeltetel rewrites.
    const QStringList base{"SELECT a FROM t", "WHERE 1=1", "UNION SELECT a FROM u", "WHERE 2=2",
                           "ORDER BY a;"};
    QStringList lines = base;
    // With true only the first WHERE line is replaced; the one after UNION keeps its condition.
    Seged::SqlFeltetel(lines, QStringLiteral("x=1"), true);
    QCOMPARE(lines.at(1), QStringLiteral("WHERE x=1"));
    QCOMPARE(lines.at(3), QStringLiteral("WHERE 2=2"));

    lines = base;
    // With false every WHERE line gets the new condition, and the return value is the whole
    // statement joined with newlines.
    const QString all = Seged::SqlFeltetel(lines, QStringLiteral("x=1"), false);
    QCOMPARE(lines.at(3), QStringLiteral("WHERE x=1"));
    QCOMPARE(all,
             QStringLiteral("SELECT a FROM t\nWHERE x=1\nUNION SELECT a FROM u\nWHERE x=1\nORDER BY a;"));
}

void TstSeged::sqlFeltetelHozzafuz_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    // The condition is added to the first WHERE line only, before a trailing ';'; unlike
    // SqlRendezes, leading spaces and lower case still match.
    QTest::newRow("with semicolon") << "WHERE a=1;"
                                    << "WHERE a=1 AND b=2;";
    QTest::newRow("without") << "WHERE a=1"
                             << "WHERE a=1 AND b=2";
    QTest::newRow("indented, lower case") << "  where a=1"
                                          << "  where a=1 AND b=2";
}

void TstSeged::sqlFeltetelHozzafuz() {
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QStringList lines{"SELECT * FROM t", line, "WHERE c=3"};
    Seged::SqlFeltetelHozzafuz(lines, QStringLiteral(" AND b=2"));
    QCOMPARE(lines.at(1), expected);
    // A later WHERE line is never touched.
    QCOMPARE(lines.at(2), QStringLiteral("WHERE c=3"));
}

void TstSeged::keresoFeltetel_data() {
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withAnd");
    QTest::addColumn<QString>("expected");
    // The text is split into words on spaces and commas; each word becomes an OR over every field
    // with LIKE '%word%', the words are joined with AND inside outer parentheses, and true adds
    // the ' AND ' prefix.
    QTest::newRow("two words two fields") << "cim;szerzo"
                                          << "kis ház" << true
                                          << " AND (((cim LIKE '%kis%') OR (szerzo LIKE '%kis%')) AND ((cim "
                                             "LIKE '%ház%') OR (szerzo LIKE '%ház%')))";
    QTest::newRow("without AND") << "cim"
                                 << "kis" << false << "(((cim LIKE '%kis%')))";
    // With no words at all the result is empty, even though the prefix was requested.
    QTest::newRow("only commas and spaces") << "cim"
                                            << " , ;, " << true << "";
    QTest::newRow("commas split words") << "cim"
                                        << "a,b" << false << "(((cim LIKE '%a%')) AND ((cim LIKE '%b%')))";
    QTest::newRow("double space") << "cim"
                                  << "a  b" << false << "(((cim LIKE '%a%')) AND ((cim LIKE '%b%')))";
    // A quote inside a word is doubled so the LIKE literal stays closed.
    QTest::newRow("quote") << "nev"
                           << "O'Brien" << false << "(((nev LIKE '%O''Brien%')))";
    // '%' is a LIKE wildcard, so it gets a backslash, and that backslash is doubled again for the
    // string literal; the resulting text is 50\\% followed by the closing '%'.
    QTest::newRow("percent literal") << "cim"
                                     << "50%" << false << "(((cim LIKE '%50\\\\%%')))";
    QTest::newRow("underscore literal") << "cim"
                                        << "a_b" << false << "(((cim LIKE '%a\\\\_b%')))";
    // A backslash is escaped for LIKE and then doubled for the literal, so one backslash becomes
    // four.
    QTest::newRow("backslash literal") << "cim"
                                       << "a\\b" << false << "(((cim LIKE '%a\\\\\\\\b%')))";
    // Every quote in the text is doubled, so the whole text stays inside one LIKE pattern instead
    // of closing it.
    QTest::newRow("quote breaking out") << "cim"
                                        << "x')OR('1'='1" << false << "(((cim LIKE '%x'')OR(''1''=''1%')))";
}

void TstSeged::keresoFeltetel() {
    QFETCH(QString, fields);
    QFETCH(QString, text);
    QFETCH(bool, withAnd);
    QFETCH(QString, expected);
    QCOMPARE(Seged::KeresoFeltetel(fields, text, withAnd), expected);
}

void TstSeged::keresoFeltetelLimits() {
    // Seven words: only the first six count. Sixteen fields: only fifteen are searched.
    const QString seven =
        Seged::KeresoFeltetel(QStringLiteral("f"), QStringLiteral("w1 w2 w3 w4 w5 w6 w7"), false);
    QVERIFY(seven.contains(QLatin1String("%w6%")));
    QVERIFY(!seven.contains(QLatin1String("%w7%")));
    QStringList fields;
    for (int i = 1; i <= 16; ++i)
        fields << QStringLiteral("f%1").arg(i);
    const QString many = Seged::KeresoFeltetel(fields.join(QLatin1Char(';')), QStringLiteral("x"), false);
    // Checking '(f15 LIKE' rather than 'f15' keeps f1 from matching as a prefix of f15 or f16.
    QVERIFY(many.contains(QLatin1String("(f15 LIKE")));
    QVERIFY(!many.contains(QLatin1String("(f16 LIKE")));
    // A gap in the field list ends it.
    const QString gap = Seged::KeresoFeltetel(QStringLiteral("a;;b"), QStringLiteral("x"), false);
    QCOMPARE(gap, QStringLiteral("(((a LIKE '%x%')))"));
}

// ---- Code pages ------------------------------------------------------------------------------

void TstSeged::utf8Javit_data() {
    // Each row pairs the UTF-8 input with the exact bytes expected back, and the bytes are
    // compared whole.
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("cp1250");
    QTest::newRow("lower case")
        << QByteArray("\xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p")
        << QByteArray("\xE1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p");
    QTest::newRow("upper case")
        << QByteArray("\xC3\x81RV\xC3\x8DZT\xC5\xB0R\xC5\x90 T\xC3\x9CK\xC3\x96RF\xC3\x9AR\xC3\x93G\xC3\x89P")
        << QByteArray("\xC1RV\xCDZT\xDBR\xD5 T\xDCK\xD6RF\xDAR\xD3G\xC9P");
    // Letters written as a base letter plus a combining acute come out as one byte each, so 'ke'
    // plus the accent and 'k' give three bytes.
    QTest::newRow("combining acute") << QByteArray("ke\xCC\x81k i\xCC\x81r a\xCC\x81")
                                     << QByteArray("k\xE9k \xEDr \xE1");
    // A character with no place in the target is dropped, whereas Cp1250re below writes '?' for
    // one.
    QTest::newRow("registered sign dropped") << QByteArray("X\xC2\xAE Y") << QByteArray("X Y");
    QTest::newRow("plain ascii") << QByteArray("abc 123") << QByteArray("abc 123");
}

void TstSeged::utf8Javit() {
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, cp1250);
    QCOMPARE(Seged::Utf8Javit(utf8), cp1250);
}

void TstSeged::cp852re() {
    // Windows-1250 ÁÉÍÓÖŐÚÜŰáéíóöőúüű -> CP852.
    QCOMPARE(Seged::Cp852re(
                 QByteArray("\xC1\xC9\xCD\xD3\xD6\xD5\xDA\xDC\xDB\xE1\xE9\xED\xF3\xF6\xF5\xFA\xFC\xFB")),
             QByteArray("\xB5\x90\xD6\xE0\x99\x8A\xE9\x9A\xEB\xA0\x82\xA1\xA2\x94\x8B\xA3\x81\xFB"));
    // Control characters become spaces; other bytes (here 1250's Š) stay.
    QCOMPARE(Seged::Cp852re(QByteArray("\tA\x01\x8A~", 5)), QByteArray(" A \x8A~"));
    // A QString is accepted too; its newline becomes a space, like the control bytes in the byte
    // form.
    QCOMPARE(Seged::Cp852re(QStringLiteral("Ő\nű")), QByteArray("\x8A \xFB"));
}

void TstSeged::cp1250() {
    // Utf8Ra turns Windows-1250 bytes into UTF-8.
    QCOMPARE(Seged::Utf8Ra(QByteArray("\xF5\xFB\xE1")), QByteArray("\xC5\x91\xC5\xB1\xC3\xA1"));
    // A character the code page lacks becomes '?', while the others convert one to one.
    QCOMPARE(Seged::Cp1250re(QStringLiteral("€őx漢y")), QByteArray("\x80\xF5x?y"));
    // Cp1250bol decodes Windows-1250 bytes into a QString, the reverse of Cp1250re.
    QCOMPARE(Seged::Cp1250bol(QByteArray("\xC1rv\xEDz")), QStringLiteral("Árvíz"));
}

// ---- Scrambling ------------------------------------------------------------------------------

void TstSeged::elrejtFelfed_data() {
    QTest::addColumn<QString>("plain");
    // Every row must come back unchanged: delimiters and quote characters, accented letters, the
    // empty string, surrounding spaces, surrogate pairs and code points up to the Unicode maximum.
    QTest::newRow("profile") << QStringLiteral("konyvtar;192.168.1.10;3306;admin;p@ss=w#rd;Városi Könyvtár;");
    QTest::newRow("quotes and backslash") << QStringLiteral("a'b\"c\\d\\\\;=#[x]");
    QTest::newRow("accented") << QStringLiteral("ŐőŰűÁáÉéÍíÓóÖöÚúÜü");
    QTest::newRow("empty") << QString();
    QTest::newRow("spaces at both ends") << QStringLiteral("  x  ");
    QTest::newRow("outside the BMP") << QStringLiteral("jelszó😀𝄞");
    QTest::newRow("tab and high code points") << QStringLiteral("\t\u00FF\uD7FC\uFFFD\uFFFF");
    QTest::newRow("near the top") << QString::fromUcs4(U"\U0010FFFF\U0010FFFE", 2);
}

void TstSeged::elrejtFelfed() {
    QFETCH(QString, plain);
    const QString scrambled = Seged::Elrejt(plain);
    QCOMPARE(Seged::Felfed(scrambled), plain);
    // The length is counted in code points, not UTF-16 units: three leading characters plus two
    // per input code point, so for 'jelszó😀𝄞' (eight code points, ten UTF-16 units) it is 3 + 16 =
    // 19.
    QCOMPARE(scrambled.toUcs4().size(), 3 + 2 * plain.toUcs4().size());
    QVERIFY(!scrambled.contains(QLatin1Char('\n')) && !scrambled.contains(QLatin1Char('\r')));
    const QList<uint> codes = scrambled.toUcs4();
    // Indexes 0 to 2 and then 4, 6, 8 and so on must be printable ASCII; the code points at 3, 5,
    // 7 are checked here only for having no line break.
    for (qsizetype i = 0; i < codes.size(); ++i)
        if (i < 3 || (i - 3) % 2 == 1)
            QVERIFY2(codes.at(i) >= '!' && codes.at(i) <= '~', "filler outside printable ASCII");
    // The empty row is skipped because contains() is true for an empty needle.
    if (!plain.isEmpty()) QVERIFY(!scrambled.contains(plain));

    // And through the settings file, byte for byte.
    const QString path = m_dir->filePath(QStringLiteral("scramble.ini"));
    // Writing through IniFajl and reading back with a new object shows the value survives the
    // file's own quoting, which matters because the filler may be any of '!' to '~', including
    // '=', ';', '#' and quotes.
    IniFajl ini(path);
    ini.setValue(QStringLiteral("Adatbazis"), QStringLiteral("ConStr1"), scrambled);
    ini.save();
    QCOMPARE(Seged::Felfed(IniFajl(path).value(QStringLiteral("Adatbazis"), QStringLiteral("ConStr1"))),
             plain);
}

void TstSeged::elrejtDiffersEachTime() {
    const QString plain = QStringLiteral("db;host;3306;user;secret;Könyvtár");
    const QString a = Seged::Elrejt(plain);
    const QString b = Seged::Elrejt(plain);
    // Two scramblings of the same text differ, yet both unscramble to the same text, so something
    // in the output changes from call to call.
    QVERIFY(a != b);
    QCOMPARE(Seged::Felfed(a), plain);
    QCOMPARE(Seged::Felfed(b), plain);
}

void TstSeged::elrejtRefusesLineBreak() {
    // A CR or LF in the input throws LapindaHiba, since the scrambled form must never contain a
    // line break.
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, Seged::Elrejt(QStringLiteral("a\nb")));
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, Seged::Elrejt(QStringLiteral("a\rb")));
    // A two-character input, shorter than the three code points every scrambled value starts with,
    // gives an empty QString without throwing.
    QCOMPARE(Seged::Felfed(QStringLiteral("ab")), QString());
}

// ---- Folders and settings file ---------------------------------------------------------------

void TstSeged::dataFolder() {
    const QString prog = m_dir->filePath(QStringLiteral("prog"));
    // The folder must exist because a later step writes Lapinda.ini into it.
    QDir().mkpath(prog);

    // LAPINDA_DATA_DIR set (by init): the data folder, created owner-only.
    QCOMPARE(Seged::ProgramMappa(), prog);
    QCOMPARE(Seged::AdatMappa(), m_dir->filePath(QStringLiteral("data")));
    QCOMPARE(Seged::IniFajlNev(), m_dir->filePath(QStringLiteral("data/Lapinda.ini")));
    QVERIFY(QDir(Seged::AdatMappa()).exists());
    // 0x0077 covers the group bits (0x70) and the other bits (0x07) of QFileDevice::Permissions,
    // so an empty result leaves only the owner's rights.
    QCOMPARE(QFile::permissions(Seged::AdatMappa()) & 0x0077, QFileDevice::Permissions());

    // Without it: $XDG_DATA_HOME/Lapinda.
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
    qunsetenv("LAPINDA_DATA_DIR");
    qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("xdg")).toUtf8());
    // Init runs again so the changed variables take effect.
    Seged::Init(prog);
    QCOMPARE(Seged::AdatMappa(), m_dir->filePath(QStringLiteral("xdg/Lapinda")));
    // KozosAdatMappa is XDG_DATA_HOME itself, without the Lapinda part.
    QCOMPARE(Seged::KozosAdatMappa(), m_dir->filePath(QStringLiteral("xdg")));

    // Lapinda.ini beside the program wins over everything.
    qputenv("LAPINDA_DATA_DIR", m_dir->filePath(QStringLiteral("data")).toUtf8());
    QFile ini(prog + QStringLiteral("/Lapinda.ini"));
    // An empty file is enough: only its presence decides.
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.close();
    Seged::Init(prog);
    QCOMPARE(Seged::AdatMappa(), prog);
    QCOMPARE(Seged::IniFajlNev(), prog + QStringLiteral("/Lapinda.ini"));

    // XDG_DATA_HOME is put back here by hand because cleanup restores only LAPINDA_DATA_DIR.
    if (savedXdg.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", savedXdg);
    QCOMPARE(Seged::RendezesSzin(), QColor(0xFF, 0xFF, 0xB9));
}

void TstSeged::iniOlvasIr() {
    // The third argument is what a missing key gives.
    QCOMPARE(
        Seged::IniOlvas(QStringLiteral("Nyomtato"), QStringLiteral("CimkeNyomtato"), QStringLiteral("-")),
        QStringLiteral("-"));
    Seged::IniIr(QStringLiteral("Nyomtato"), QStringLiteral("CimkeNyomtato"),
                 QStringLiteral("Zebra, 2. emelet"));
    Seged::IniIr(QStringLiteral("Defaults"), QStringLiteral("Pictures"), QStringLiteral("/home/k/Képek"));
    // Section and key match in any case, and a value with a comma and spaces comes back whole.
    QCOMPARE(Seged::IniOlvas(QStringLiteral("nyomtato"), QStringLiteral("cimkenyomtato")),
             QStringLiteral("Zebra, 2. emelet"));
    QCOMPARE(Seged::IniOlvas(QStringLiteral("Defaults"), QStringLiteral("Pictures")),
             QStringLiteral("/home/k/Képek"));
    // A line break in a value is refused with LapindaHiba, as Elrejt refuses one.
    QVERIFY_THROWS_EXCEPTION(LapindaHiba,
                             Seged::IniIr(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("x\ny")));
}

void TstSeged::meretIgazit_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("in"); // left, top, width, height
    QTest::addColumn<QRect>("out");
    // On 1280x1000: a left edge past the right side goes to 0; a window that sticks out moves left
    // by the overhang (1100+300-1280 = 120, giving 980); a wider one is cut to 1280 at 0. The same
    // happens downwards (900+200-1000 = 100, giving 800).
    const QRect area(0, 0, 1280, 1000);
    QTest::newRow("inside") << area << QRect(10, 20, 300, 200) << QRect(10, 20, 300, 200);
    QTest::newRow("left beyond the right edge")
        << area << QRect(1500, 20, 300, 200) << QRect(0, 20, 300, 200);
    QTest::newRow("sticks out right") << area << QRect(1100, 20, 300, 200) << QRect(980, 20, 300, 200);
    QTest::newRow("wider than the area") << area << QRect(100, 20, 1400, 200) << QRect(0, 20, 1280, 200);
    QTest::newRow("sticks out below") << area << QRect(10, 900, 300, 200) << QRect(10, 800, 300, 200);
    QTest::newRow("taller than the area") << area << QRect(10, 50, 300, 1200) << QRect(10, 0, 300, 1000);
    QTest::newRow("top beyond the bottom") << area << QRect(10, 1200, 300, 200) << QRect(10, 0, 300, 200);
}

void TstSeged::meretIgazit() {
    QFETCH(QRect, area);
    QFETCH(QRect, in);
    QFETCH(QRect, out);
    int left = in.x(), top = in.y(), width = in.width(), height = in.height();
    // MeretIgazit takes height before width, the reverse of QRect's constructor, so the locals are
    // passed in that order.
    Seged::MeretIgazit(area, left, top, height, width);
    QCOMPARE(QRect(left, top, width, height), out);
}

void TstSeged::helyEsMeret() {
    int left = -1, top = -1;
    // With nothing stored, a position reads as 10,10.
    Seged::HelyOlvas(QStringLiteral("frm_Kolcsonzes"), left, top);
    QCOMPARE(left, 10);
    QCOMPARE(top, 10);
    int width = 640, height = 480;
    // When nothing is stored, the width and height passed in are kept.
    Seged::MeretOlvas(QStringLiteral("frm_Main"), left, top, height, width);
    QCOMPARE(QRect(left, top, width, height), QRect(10, 10, 640, 480));

    Seged::HelyIr(QStringLiteral("frm_Kolcsonzes"), 120, 130);
    // MeretIr takes left, top, height, width, so this stores an 800x600 window at 900,700.
    Seged::MeretIr(QStringLiteral("frm_Main"), 900, 700, 600, 800);
    Seged::HelyOlvas(QStringLiteral("frm_Kolcsonzes"), left, top);
    QCOMPARE(QPoint(left, top), QPoint(120, 130));
    // On reading, the stored window is clamped to 1280x1000: 900+800 overflows by 420, so left
    // becomes 480, and 700+600 overflows by 300, so top becomes 400; the stored size replaces the
    // 1x1 passed in.
    Seged::setMunkaTerulet(QRect(0, 0, 1280, 1000));
    width = height = 1;
    Seged::MeretOlvas(QStringLiteral("frm_Main"), left, top, height, width);
    QCOMPARE(QRect(left, top, width, height), QRect(480, 400, 800, 600));

    // A file that cannot be written does not disturb the window that closes.
    QFile::remove(Seged::IniFajlNev());
    QVERIFY(QDir().mkpath(Seged::IniFajlNev())); // a folder in the file's place
    // HelyIr and MeretIr swallow the failed write, while IniIr throws LapindaHiba for the same
    // failure.
    Seged::HelyIr(QStringLiteral("frm_X"), 1, 2);
    Seged::MeretIr(QStringLiteral("frm_X"), 1, 2, 3, 4);
    QVERIFY_THROWS_EXCEPTION(LapindaHiba,
                             Seged::IniIr(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")));
}

// ---- Seams -----------------------------------------------------------------------------------

void TstSeged::messageBoxes() {
    ScriptedDialogs dialogs;
    // Answers are used in the order given: the first Kerdes gets true, the second false.
    dialogs.answerKerdes(true);
    dialogs.answerKerdes(false);
    Seged::HibaUzenet(QStringLiteral("Nincs jogosultság a művelethez."));
    Seged::Figyelmeztet(QStringLiteral("vigyázat"));
    Seged::Tajekoztat(QStringLiteral("kész"));
    QVERIFY(Seged::Kerdes(QStringLiteral("Valóban töröljem a sort?")));
    // An explicit caption replaces the default one, and the icon is recorded for lastKerdesIkon.
    QVERIFY(
        !Seged::Kerdes(QStringLiteral("Küldjem?"), QStringLiteral("Hiba"), nullptr, Parbeszed::Ikon::Hiba));
    QCOMPARE(dialogs.lastKerdesIkon(), Parbeszed::Ikon::Hiba);

    const QList<ScriptedDialogs::Shown>& shown = dialogs.shown();
    // Every call is recorded, not just the questions; the captions checked are each helper's
    // default, apart from the last one, which was passed explicitly.
    QCOMPARE(shown.size(), 5);
    QCOMPARE(shown.at(0).kind, ScriptedDialogs::Kind::HibaUzenet);
    QCOMPARE(shown.at(0).caption, QStringLiteral("Hiba"));
    QCOMPARE(shown.at(0).text, QStringLiteral("Nincs jogosultság a művelethez."));
    QCOMPARE(shown.at(1).caption, QStringLiteral("Figyelmeztetés"));
    QCOMPARE(shown.at(2).caption, QStringLiteral("Üzenet"));
    QCOMPARE(shown.at(3).kind, ScriptedDialogs::Kind::Kerdes);
    QCOMPARE(shown.at(3).caption, QStringLiteral("Megerősítés"));
    QCOMPARE(shown.at(4).caption, QStringLiteral("Hiba"));
}

void TstSeged::scriptedDialogsAnswers() {
    ScriptedDialogs dialogs;
    dialogs.answerOpenFile(QStringLiteral("/tmp/a.csv"));
    // The save dialog is answered with an empty string, which FajlMentes hands back as it is.
    dialogs.answerSaveFile(QString());
    dialogs.answerFolder(QStringLiteral("/tmp"));
    dialogs.answerSzovegBeker(QStringLiteral("új jelszó"));
    // std::nullopt makes SzovegBeker return false and leave the value as it was, as the checks
    // below show.
    dialogs.answerSzovegBeker(std::nullopt);
    QCOMPARE(Seged::FajlMegnyitas(nullptr, QStringLiteral("Import")), QStringLiteral("/tmp/a.csv"));
    QCOMPARE(Seged::FajlMentes(nullptr, QStringLiteral("Export")), QString());
    QCOMPARE(Seged::MappaValasztas(nullptr, QStringLiteral("Mappa")), QStringLiteral("/tmp"));
    QString value = QStringLiteral("régi");
    QVERIFY(
        Seged::SzovegBeker(QStringLiteral("Jelszó megadása"), QStringLiteral("Add meg"), QString(), value));
    QCOMPARE(value, QStringLiteral("új jelszó"));
    QVERIFY(!Seged::SzovegBeker(QStringLiteral("Megerősítés"), QStringLiteral("Add újra"), QString(), value));
    QCOMPARE(value, QStringLiteral("új jelszó"));
    // Every queued answer must have been used, so no dialog call was skipped.
    QVERIFY(dialogs.allAnswersUsed());
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::SzovegBeker), QStringList({"Add meg", "Add újra"}));
}

void TstSeged::launcher() {
    testsupport::RecordingLauncher launcher;
    // Empty or blank targets return false and never reach the launcher, so nothing is recorded.
    QVERIFY(!Seged::Indit(QString()));
    QVERIFY(!Seged::Indit(QStringLiteral("   ")));
    QVERIFY(launcher.started().isEmpty());
    // The URL, with its '?' and '&', is handed over exactly as given.
    QVERIFY(Seged::Indit(QStringLiteral("https://example.org/apperr.php?err=a&b")));
    QCOMPARE(launcher.started(), QStringList{QStringLiteral("https://example.org/apperr.php?err=a&b")});
}

void TstSeged::realLauncherScripts() {
    // Command files run in their own folder, with or without the executable bit.
    const QString folder = m_dir->filePath(QStringLiteral("cimke mappa"));
    QVERIFY(QDir().mkpath(folder));
    for (const bool executable : {false, true}) {
        // The suffix 0 or 1 from the bool gives each pass its own script and output file, so the
        // second pass cannot see the first one's result.
        const QString out = QStringLiteral("out%1.txt").arg(executable);
        const QString script = folder + QStringLiteral("/Dymo%1.sh").arg(executable);
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // pwd writes the working folder to a relative path, so the output shows where the script
        // was run.
        f.write("#!/bin/sh\npwd > " + out.toUtf8() + "\n");
        f.close();
        // Only the second pass sets the owner execute bit; the first shows that a script without
        // it is still run.
        if (executable) QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
        QVERIFY(Indito::aktualis().indit(script, true));
        // The output may appear only after the call returns, so the test polls for it.
        QTRY_VERIFY(QFileInfo(folder + QLatin1Char('/') + out).size() > 0);
        QFile result(folder + QLatin1Char('/') + out);
        QVERIFY(result.open(QIODevice::ReadOnly));
        // The folder's name, with its space, must arrive intact; it is compared in canonical form.
        QCOMPARE(QString::fromUtf8(result.readAll()).trimmed(), QFileInfo(folder).canonicalFilePath());
    }
}

void TstSeged::download() {
    testsupport::ScriptedDownloader net;
    const QString file = m_dir->filePath(QStringLiteral("hirek.txt"));
    // serve and fail set the answer for each URL, and every request the scripted downloader gets
    // is recorded.
    net.serve(QStringLiteral("https://lp.example/hirek.php"), QByteArray("első\nmásodik"));
    net.fail(QStringLiteral("https://lp.example/rossz.php"), QStringLiteral("Connection refused"));

    QVERIFY(Seged::Letolt(QStringLiteral("https://lp.example/hirek.php"), file));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("első\nmásodik"));
    f.close();

    // A failed download reports false and leaves the earlier file as it was.
    QString error = QStringLiteral("old");
    // The error text replaces the earlier 'old' value.
    QVERIFY(!Seged::LetoltVar(QStringLiteral("https://lp.example/rossz.php"), file, error, false));
    QCOMPARE(error, QStringLiteral("Connection refused"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("első\nmásodik"));
    f.close();

    // With true the call succeeds and clears the error, and no file is left at the path
    // afterwards.
    QVERIFY(Seged::LetoltVar(QStringLiteral("https://lp.example/hirek.php"), file, error, true));
    QVERIFY(error.isEmpty());
    QVERIFY(!QFile::exists(file));
    // Three requests: one from Letolt and one from each LetoltVar call.
    QCOMPARE(net.requested().size(), 3);
}

void TstSeged::realDownloader() {
    // A tiny local HTTP server: /ok answers, /nincs is 404, /lassu never answers.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // The reply is chosen by the start of the first chunk read from each connection; a path with
    // no match, such as /lassu, never gets an answer.
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        QTcpSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            const QByteArray request = socket->readAll();
            if (request.startsWith("GET /ok "))
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nh\xC3\xADrek");
            else if (request.startsWith("GET /nincs "))
                socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            else if (request.startsWith("GET /nagy "))
                // No length announced: only the bytes themselves tell the size.
                socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(300000, 'x'));
            else if (request.startsWith("GET /bejelentett "))
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 500000000\r\nConnection: close\r\n\r\nxx");
        });
    });
    // listen picked a free port; the base URL uses it.
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    const int savedTimeout = Letolto::idokorlat();
    // 700 ms, so /lassu gives up quickly; the earlier limit is put back at the end.
    Letolto::setIdokorlat(700);

    QByteArray data;
    QString error;
    QVERIFY2(Letolto::aktualis().letolt(base + QStringLiteral("/ok"), data, error), qPrintable(error));
    QCOMPARE(data, QByteArray("h\xC3\xADrek"));
    // A 404 is a failure and fills the error text.
    QVERIFY(!Letolto::aktualis().letolt(base + QStringLiteral("/nincs"), data, error));
    QVERIFY(!error.isEmpty());

    QElapsedTimer clock;
    clock.start();
    QVERIFY(!Seged::Letolt(base + QStringLiteral("/lassu"), m_dir->filePath(QStringLiteral("x.txt"))));
    // 5000 ms leaves plenty of room above the 700 ms limit; the check fails only if the time-out
    // is not applied.
    QVERIFY2(clock.elapsed() < 5000, "the download did not give up at its time-out");
    // A failed Letolt leaves no file behind.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("x.txt"))));
    QVERIFY(!Letolto::aktualis().letolt(QStringLiteral("nem cím"), data, error));

    // An answer larger than the limit is refused, whether its length is announced or not.
    const qint64 savedLimit = Letolto::meretkorlat();
    // /nagy sends 300000 bytes with no length given; /bejelentett announces 500000000 but sends
    // two bytes, so it can only be refused on the announced length.
    Letolto::setMeretkorlat(100000);
    for (const char* ut : {"/nagy", "/bejelentett"}) {
        data.clear();
        QVERIFY2(!Letolto::aktualis().letolt(base + QLatin1String(ut), data, error), ut);
        QVERIFY2(error.startsWith(QStringLiteral("Túl nagy válasz")), qPrintable(error));
        QVERIFY(data.isEmpty());
    }
    Letolto::setMeretkorlat(savedLimit);
    Letolto::setIdokorlat(savedTimeout);
}

void TstSeged::rawPrint() {
    testsupport::RecordingPrinter printer;
    // The explicit length keeps the bytes after the embedded NUL, where the one-argument
    // constructor would stop.
    const QByteArray data("^XA^FO50,50^FDK\x94nyv^FS^XZ\r\n\x00\xFF", 30);
    Seged::NyersNyomtat(QStringLiteral("Zebra"), data);
    QCOMPARE(printer.jobs().size(), 1);
    QCOMPARE(printer.jobs().at(0).printer, QStringLiteral("Zebra"));
    // The job title comes from NyersNyomtat, not from the caller.
    QCOMPARE(printer.jobs().at(0).title, QStringLiteral("BRNR"));
    QCOMPARE(printer.jobs().at(0).data, data);
}

void TstSeged::realPrinterUnknown() {
    // The CUPS path answers at once for a printer that does not exist (or with no CUPS at all).
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!NyersNyomtato::aktualis().nyomtat(QStringLiteral("Lapinda_nincs_ilyen_nyomtato"),
                                               QStringLiteral("BRNR"), QByteArray("x")));
    // An empty printer name fails as well.
    QVERIFY(!NyersNyomtato::aktualis().nyomtat(QString(), QStringLiteral("BRNR"), QByteArray("x")));
    // 30000 ms only guards against a hang: both calls must come back false without waiting.
    QVERIFY(clock.elapsed() < 30000);
}

// ---- Pictures --------------------------------------------------------------------------------

void TstSeged::kepAtmeretez() {
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(0, 0, 0));
    source.setPixel(1, 0, qRgb(255, 255, 255));
    QImage target(4, 1, QImage::Format_RGB32);
    Seged::KepAtmeretez(source, target);
    // The target keeps its own size but is turned into RGB888 whatever format it had; the source
    // is stretched to fill it.
    QCOMPARE(target.format(), QImage::Format_RGB888);
    QCOMPARE(target.size(), QSize(4, 1));
    // Steps of a quarter pixel: 0, 255/4, 255/2, 3*255/4, each rounded down.
    QCOMPARE(qRed(target.pixel(0, 0)), 0);
    QCOMPARE(qRed(target.pixel(1, 0)), 63);
    QCOMPARE(qGreen(target.pixel(2, 0)), 127);
    QCOMPARE(qBlue(target.pixel(3, 0)), 191);

    // With equal sizes the pixels are copied, and the ARGB32 target is still turned into RGB888.
    QImage same(2, 1, QImage::Format_ARGB32);
    Seged::KepAtmeretez(source, same);
    QCOMPARE(same.format(), QImage::Format_RGB888);
    QCOMPARE(same.pixel(1, 0), qRgb(255, 255, 255));
    // KeretBelso shrinks a rectangle by one pixel on each side: 10x10 at 0,0 gives 8x8 at 1,1.
    QCOMPARE(Seged::KeretBelso(QRect(0, 0, 10, 10)), QRect(1, 1, 8, 8));
}

void TstSeged::jpgKicsinyit_data() {
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("expected");
    // The picture is scaled to fit 277x333, keeping its aspect ratio; 554x666 has the factor 0.5
    // on both sides.
    QTest::newRow("halved") << QSize(554, 666) << QSize(277, 333);
    // Small pictures are enlarged too: the width factor 2.77 is the smaller one, and 50*2.77 =
    // 138.5 gives 139.
    QTest::newRow("enlarged, width bound") << QSize(100, 50) << QSize(277, 139);
    // The height factor 333/3000 = 0.111 is the smaller one, and 1000*0.111 gives 111.
    QTest::newRow("height bound") << QSize(1000, 3000) << QSize(111, 333);
}

void TstSeged::jpgKicsinyit() {
    QFETCH(QSize, source);
    QFETCH(QSize, expected);
    QImage img(source, QImage::Format_RGB32);
    img.fill(qRgb(200, 30, 40));
    const QString in = m_dir->filePath(QStringLiteral("in.jpg"));
    const QString out = m_dir->filePath(QStringLiteral("kep1-0000012.jpg"));
    QVERIFY(img.save(in, "JPG"));
    QVERIFY(Seged::JpgKicsinyit(in, out, 277, 333));
    const QImage result(out);
    QCOMPARE(result.size(), expected);
    const QColor middle = result.pixelColor(result.width() / 2, result.height() / 2);
    // A tolerance of 8 per channel allows for the loss of two JPEG encodings.
    QVERIFY(qAbs(middle.red() - 200) < 8 && qAbs(middle.green() - 30) < 8);
    // A missing input file makes it return false.
    QVERIFY(!Seged::JpgKicsinyit(m_dir->filePath(QStringLiteral("missing.jpg")), out, 277, 333));
}

QTEST_GUILESS_MAIN(TstSeged)
#include "tst_seged.moc"
