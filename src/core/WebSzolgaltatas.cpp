/*
 * Builds the addresses of the web service's pages from the base address in the settings file,
 * downloads answers into files of the data folder and parses those answers. Every page address
 * goes through Cim, which yields "" when no base address is set, and each download treats "" as a
 * failure. Each download removes the earlier answer file first. The parsers read the first line of
 * a plain answer or the "konyv" section of an INI answer. Versions are compared by their fourth
 * number only.
 */
#include "core/WebSzolgaltatas.h"

#include "core/IniFajl.h"
#include "core/Letolto.h"
#include "core/Seged.h"
#include "core/Verzio.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

namespace WebSzolgaltatas {

namespace {

// The only section of the lp.php answer that IsbnValaszOlvas reads.
const QString kKonyv = QStringLiteral("konyv");

// The answers are UTF-8; one that is not valid UTF-8 came from an older service in the
// Hungarian Windows code page.
QString szovegbe(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // The error flag covers the whole answer: one invalid byte makes the entire text decode as
    // Cp1250 instead.
    return utf8.hasError() ? Seged::Cp1250bol(bytes) : text;
}

// The first line of an answer, without its line break.
QString elsoSor(const QByteArray& valasz) {
    QString text = szovegbe(valasz);
    // Both "\n" and "\r\n" line ends are cut. A text without '\n' is a single line.
    const qsizetype veg = text.indexOf(QLatin1Char('\n'));
    if (veg >= 0) text.truncate(veg);
    if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
    return text;
}

// An INI value as Windows reads it: surrounding blanks and one pair of enclosing quotes dropped.
QString iniErtek(const IniFajl& ini, const QString& kulcs, const QString& def) {
    // A key that is missing gets the default. A key present with an empty value gives "", so
    // "kiadas=" yields "" and not "0".
    if (!ini.contains(kKonyv, kulcs)) return def;
    QString v = ini.value(kKonyv, kulcs).trimmed();
    // Exactly one pair is dropped, and only when both ends are quotes. `""x""` becomes `"x"`, and
    // a lone `"` stays.
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        v = v.mid(1, v.size() - 2);
    return v;
}

bool igaz(const QString& ertek) {
    bool szam = false;
    // Any integer counts by its value: "0" is false, while "2" and "-1" are true. Otherwise only
    // "true" in any case is true, so "yes" and "" are false.
    const long long n = ertek.toLongLong(&szam);
    if (szam) return n != 0;
    return ertek.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// The seam's time-out for the life of one request.
class IdokorlatOr {
public:
    // The old time-out is saved before the new one is set. The destructor puts it back on every
    // way out of the scope, a thrown exception included.
    explicit IdokorlatOr(int ms) : m_regi(Letolto::idokorlat()) { Letolto::setIdokorlat(ms); }
    ~IdokorlatOr() { Letolto::setIdokorlat(m_regi); }
    IdokorlatOr(const IdokorlatOr&) = delete;
    IdokorlatOr& operator=(const IdokorlatOr&) = delete;

private:
    int m_regi;
};

} // namespace

QString Alapcim() {
    return Seged::IniOlvas(QStringLiteral("Web"), QStringLiteral("Cim")).trimmed();
}

bool Beallitva() {
    return !Alapcim().isEmpty();
}

QString NincsBeallitvaUzenet() {
    return QStringLiteral("A Lapinda webes szolgáltatásának címe nincs beállítva.");
}

QString Cim(const QString& oldal, const QList<QPair<QString, QString>>& kulcsok) {
    const QString alap = Alapcim();
    if (alap.isEmpty()) return {};
    QString cim = alap;
    if (!cim.endsWith(QLatin1Char('/'))) cim += QLatin1Char('/');
    cim += oldal;
    QString lekerdezes;
    for (const auto& [kulcs, ertek] : kulcsok) {
        if (!lekerdezes.isEmpty()) lekerdezes += QLatin1Char('&');
        // Only the values are percent-encoded; the keys go in as they are. A value of "a&b c"
        // becomes "a%26b%20c".
        lekerdezes += kulcs + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(ertek));
    }
    if (!lekerdezes.isEmpty()) cim += QLatin1Char('?') + lekerdezes;
    return cim;
}

QString IsbnCim(const QString& isbn) {
    return Cim(QStringLiteral("lp.php"), {{QStringLiteral("isbn"), Seged::CsakSzamjegy(isbn)}});
}

QString HirfolyamCim(int hir) {
    return Cim(QStringLiteral("hirfolyam.php"), {{QStringLiteral("prg"), QString::number(TermekSzam)},
                                                 {QStringLiteral("hir"), QString::number(hir)}});
}

QString HirekCim(int hir) {
    return Cim(QStringLiteral("hirek.php"), {{QStringLiteral("hir"), QString::number(hir)}});
}

QString VerzioCim() {
    return Cim(QStringLiteral("verziokovetes.php"), {{QStringLiteral("prg"), QString::number(TermekSzam)}});
}

QString IsbnFajl() {
    return Seged::AdatMappa() + QStringLiteral("/letolt.ini");
}

QString HirFajl() {
    return Seged::AdatMappa() + QStringLiteral("/hirkov.txt");
}

QString VerzioFajl() {
    return Seged::AdatMappa() + QStringLiteral("/Verkov.txt");
}

bool Letolt(const QString& url, const QString& fajl, int idokorlatMs) {
    // An answer left from an earlier request must never pass for this one's.
    QFile::remove(fajl);
    // The file is removed before this check, so even an unconfigured service clears the previous
    // answer.
    if (url.isEmpty()) return false;
    // The guard covers the synchronous call only.
    IdokorlatOr idokorlat(idokorlatMs);
    return Seged::Letolt(url, fajl);
}

void LetoltHatterben(const QString& url, const QString& fajl, QObject* kontextus,
                     std::function<void(bool ok)> kesz, int idokorlatMs) {
    QFile::remove(fajl);
    if (url.isEmpty()) return;
    // The time-out is passed straight to the background download because that request outlives
    // this function. The error text of the callback is discarded.
    Seged::LetoltHatterben(url, fajl, idokorlatMs, kontextus, [kesz](bool ok, const QString&) { kesz(ok); });
}

bool IsbnValaszOlvas(const QString& fajl, QVariantMap& talalat) {
    IniFajl ini(fajl);
    // A missing talalat key reads as "", which igaz() treats as false.
    if (!igaz(iniErtek(ini, QStringLiteral("talalat"), QString()))) return false;
    QVariantMap m;
    for (const char* kulcs : {"szerzo", "cim", "oldal", "kiado", "nyelv", "mufaj"}) {
        const QString k = QString::fromLatin1(kulcs);
        m.insert(k, iniErtek(ini, k, QString()));
    }
    m.insert(QStringLiteral("kiadas"), iniErtek(ini, QStringLiteral("kiadas"), QStringLiteral("0")));
    // The map is built locally and assigned only here, so every false return leaves `talalat`
    // untouched.
    talalat = m;
    return true;
}

bool HirOlvas(const QByteArray& valasz, Hir& hir) {
    const QString sor = elsoSor(valasz);
    const qsizetype b1 = sor.indexOf(QLatin1Char('|'));
    if (b1 < 0) return false;
    // Both bars are required. Later bars belong to the text: "12|Title|a|b" gives 12, "Title" and
    // "a|b".
    const qsizetype b2 = sor.indexOf(QLatin1Char('|'), b1 + 1);
    if (b2 < 0) return false;
    bool szam = false;
    const int n = sor.left(b1).trimmed().toInt(&szam);
    // A number of 0 or less means no news item. `hir` is written only after this check.
    if (!szam || n <= 0) return false;
    hir.szam = n;
    hir.cim = sor.mid(b1 + 1, b2 - b1 - 1).trimmed();
    hir.szoveg = sor.mid(b2 + 1).trimmed();
    return true;
}

bool VerzioOlvas(const QByteArray& valasz, Verzio& verzio) {
    const QString sor = elsoSor(valasz);
    const qsizetype b = sor.indexOf(QLatin1Char('|'));
    if (b < 0) return false;
    const QString v = sor.left(b).trimmed();
    static const QRegularExpression negySzam(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"));
    if (!negySzam.match(v).hasMatch()) return false;
    verzio.verzio = v;
    verzio.leiras = sor.mid(b + 1).trimmed();
    return true;
}

int NegyedikSzam(const QString& verzio) {
    bool jo = false;
    const int n = verzio.section(QLatin1Char('.'), 3, 3).trimmed().toInt(&jo);
    return jo ? n : 0;
}

bool VerzioUjabb(const QString& uj, const QString& elfogadott) {
    const int n = NegyedikSzam(uj);
    return n > NegyedikSzam(elfogadott) && n > NegyedikSzam(Lapinda::ProgramVerzio);
}

} // namespace WebSzolgaltatas
