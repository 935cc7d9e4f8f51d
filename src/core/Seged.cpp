// Module Seged: folders, message boxes, text, parsing, dates, the settings-file routines and
// the scrambling of connection strings. SQL text, code pages and pictures/downloads/printing
// are in SegedSql.cpp, SegedKodlap.cpp and SegedKep.cpp.
#include "core/Seged.h"

#include "core/Indito.h"
#include "core/IniFajl.h"
#include "core/LapindaHiba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Module state, filled lazily on first use. kesz tells whether Init has run at all.
struct Allapot {
    bool kesz = false;
    QString program;
    QString adat;
    QString ini;
    QRect munkaTerulet;
};

Allapot& allapot() {
    static Allapot a;
    // kesz is set before Init because Init calls allapot() itself; otherwise the two would recurse
    // without end. An explicit Init(folder) made before any other use also passes through here
    // first, so the defaults are computed and then overwritten.
    if (!a.kesz) {
        a.kesz = true; // before Init(), which reads it back
        Seged::Init();
    }
    return a;
}

} // namespace

namespace Seged {

namespace {
// The two digit places of a mask: '#' prints a digit only if there is one, while '0' forces a
// digit and pads with zeros.
bool szamjegyHely(QChar c) {
    return c == QLatin1Char('#') || c == QLatin1Char('0');
}
} // namespace

// Fills the digit places from the right. For example, 1234567 with "#,##0" gives "1234,567": the
// leftmost '#' takes every remaining digit, so only the separators written in the mask appear. 7
// with "000" gives "007", and -5 with "#,##0" gives "-5".
QString SzamFormaz(qint64 szam, const QString& maszk) {
    const bool negativ = szam < 0;
    // Through unsigned so that the smallest qint64 has a magnitude too.
    const quint64 abs = negativ ? quint64(0) - quint64(szam) : quint64(szam);
    QString jegyek = QString::number(abs);

    // Only the integer part of the first section counts: the number is whole.
    QString m = maszk.section(QLatin1Char(';'), 0, 0);
    const int pont = m.indexOf(QLatin1Char('.'));
    if (pont >= 0) m.truncate(pont);
    int elso = -1, utolso = -1;
    for (int i = 0; i < m.size(); ++i) {
        if (!szamjegyHely(m.at(i))) continue;
        if (elso < 0) elso = i;
        utolso = i;
    }
    // A mask with no digit place, such as "" or "Ft", is ignored apart from the sign.
    if (elso < 0) return (negativ ? QStringLiteral("-") : QString()) + jegyek;

    // Text before the first digit place and after the last one is copied as it stands. For
    // example, -3 with "Ft #0." gives "Ft -3".
    const QString elotag = m.left(elso);
    const QString utotag = m.mid(utolso + 1);
    const QString torzs = m.mid(elso, utolso - elso + 1);

    // '0' places force digits from the first '0' to the right.
    int kotelezo = 0;
    const int elsoNulla = torzs.indexOf(QLatin1Char('0'));
    if (elsoNulla >= 0)
        for (int i = elsoNulla; i < torzs.size(); ++i)
            if (szamjegyHely(torzs.at(i))) ++kotelezo;
    // With no '0' place, zero prints no digits at all: 0 with "#" gives "".
    if (abs == 0 && kotelezo == 0) jegyek.clear();
    while (jegyek.size() < kotelezo)
        jegyek.prepend(QLatin1Char('0'));

    QString ki;
    int maradt = jegyek.size(); // digits not yet placed, taken from the right
    for (int i = torzs.size() - 1; i >= 0; --i) {
        const QChar c = torzs.at(i);
        if (szamjegyHely(c)) {
            // True when no digit place stands to the left of i.
            const bool legbal =
                torzs.left(i).indexOf(QLatin1Char('#')) < 0 && torzs.left(i).indexOf(QLatin1Char('0')) < 0;
            if (legbal) {
                // The leftmost place takes every remaining digit.
                ki.prepend(jegyek.left(maradt));
                maradt = 0;
            } else if (maradt > 0) {
                ki.prepend(jegyek.at(maradt - 1));
                --maradt;
            }
        } else if (maradt > 0) {
            ki.prepend(c);
        }
    }
    return elotag + (negativ ? QStringLiteral("-") : QString()) + ki + utotag;
}

// ---- Module state ---------------------------------------------------------------------------

void Init(const QString& programMappa) {
    Allapot& a = allapot();
    QString program = programMappa;
    // With no folder given, the application's folder is used, or the current folder when no
    // QCoreApplication exists yet.
    if (program.isEmpty())
        program = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    // Unlike on Windows the folder is not lower-cased: Linux file names are case-sensitive.
    a.program = QDir::cleanPath(QDir(program).absolutePath());

    QString adat;
    // The data folder is chosen in this order: the program folder if a Lapinda.ini lies there,
    // then LAPINDA_DATA_DIR, then the shared data folder plus /Lapinda, and finally the program
    // folder.
    if (QFile::exists(a.program + QStringLiteral("/Lapinda.ini")))
        adat = a.program;
    else if (const QString env = qEnvironmentVariable("LAPINDA_DATA_DIR"); !env.isEmpty())
        adat = env;
    else if (const QString kozos = KozosAdatMappa(); !kozos.isEmpty())
        adat = kozos + QStringLiteral("/Lapinda");
    else
        adat = a.program;
    a.adat = QDir::cleanPath(QDir(adat).absolutePath());
    // The folder gets owner-only rights only when this call creates it. Existing folders and
    // parent folders made by mkpath keep their permissions.
    if (!QDir(a.adat).exists() && QDir().mkpath(a.adat))
        QFile::setPermissions(a.adat,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    a.ini = a.adat + QStringLiteral("/Lapinda.ini");
}

QString ProgramMappa() {
    return allapot().program;
}
QString AdatMappa() {
    return allapot().adat;
}
QString IniFajlNev() {
    return allapot().ini;
}

QString KozosAdatMappa() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require. With no home
    // folder the result is "", and Init then falls back to the program folder.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return QDir::cleanPath(xdg);
    const QString home = QDir::homePath();
    return home.isEmpty() ? QString() : home + QStringLiteral("/.local/share");
}

QString DokumentumMappa() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString RendszerMappa(int id) {
    // id is a QStandardPaths::StandardLocation value. Anything outside
    // DesktopLocation..PublicShareLocation gives "".
    if (id < QStandardPaths::DesktopLocation || id > QStandardPaths::PublicShareLocation) return {};
    return QStandardPaths::writableLocation(static_cast<QStandardPaths::StandardLocation>(id));
}

QColor RendezesSzin() {
    return QColor(255, 255, 185);
}

void setMunkaTerulet(const QRect& terulet) {
    // An empty rectangle, which is the initial state, makes MeretOlvas leave stored sizes
    // unadjusted.
    allapot().munkaTerulet = terulet;
}
QRect MunkaTerulet() {
    return allapot().munkaTerulet;
}

// ---- Message boxes ---------------------------------------------------------------------------

bool Kerdes(const QString& msg, const QString& caption, QWidget* owner, Parbeszed::Ikon ikon,
            Parbeszed::Alap alap) {
    // These wrappers take the message before the caption, while Parbeszed takes the caption first;
    // the order is swapped here.
    return Parbeszed::aktualis().kerdes(owner, caption, msg, ikon, alap);
}

void HibaUzenet(const QString& msg, QWidget* owner) {
    Parbeszed::aktualis().uzenet(owner, Parbeszed::Fajta::Hiba, QStringLiteral("Hiba"), msg);
}

void Figyelmeztet(const QString& msg, QWidget* owner) {
    Parbeszed::aktualis().uzenet(owner, Parbeszed::Fajta::Figyelmeztetes, QStringLiteral("Figyelmeztetés"),
                                 msg);
}

void Tajekoztat(const QString& msg, QWidget* owner) {
    Parbeszed::aktualis().uzenet(owner, Parbeszed::Fajta::Tajekoztatas, QStringLiteral("Üzenet"), msg);
}

QString FajlMegnyitas(QWidget* owner, const QString& caption, const QString& dir, const QString& filter) {
    return Parbeszed::aktualis().megnyitandoFajl(owner, caption, dir, filter);
}

QString FajlMentes(QWidget* owner, const QString& caption, const QString& dir, const QString& filter) {
    return Parbeszed::aktualis().mentendoFajl(owner, caption, dir, filter);
}

QString MappaValasztas(QWidget* owner, const QString& caption, const QString& dir) {
    return Parbeszed::aktualis().mappa(owner, caption, dir);
}

bool SzovegBeker(const QString& caption, const QString& prompt, const QString& mask, QString& value) {
    return Parbeszed::aktualis().szovegBeker(caption, prompt, mask, value);
}

bool Indit(const QString& target, bool visible) {
    // A blank target is refused before it reaches the Indito instance.
    if (target.trimmed().isEmpty()) return false;
    return Indito::aktualis().indit(target, visible);
}

bool WebcimMegnyit(const QString& cim, QWidget* owner) {
    const QString t = cim.trimmed();
    if (t.isEmpty()) return false;
    const QUrl url(t, QUrl::StrictMode);
    const QString sema = url.isValid() ? url.scheme().toLower() : QString();
    // Only http or https addresses with a host, and mailto addresses with a recipient, are opened.
    // Any other scheme, or an address StrictMode rejects, gets an error box and returns false.
    const bool webcim =
        (sema == QLatin1String("http") || sema == QLatin1String("https")) && !url.host().isEmpty();
    if (!webcim && !(sema == QLatin1String("mailto") && !url.path().isEmpty())) {
        HibaUzenet(QStringLiteral("Ezt a címet nem nyitom meg: ") + t, owner);
        return false;
    }
    // The normalised, fully percent-encoded form is launched rather than the text as typed.
    return Indit(url.toString(QUrl::FullyEncoded), true);
}

bool DokumentumMegnyit(const QString& ut, QWidget* owner) {
    const QString t = ut.trimmed();
    if (t.isEmpty()) return false;
    const QUrl url(t, QUrl::StrictMode);
    // A one-letter scheme, as in "C:/doc.pdf", is not taken for a web address and goes to the file
    // branch instead.
    const bool webcim = url.isValid() && url.scheme().size() > 1 && !url.isLocalFile();
    if (webcim) {
        const QString sema = url.scheme().toLower();
        if (sema == QLatin1String("http") || sema == QLatin1String("https")) return Indit(t, true);
        HibaUzenet(QStringLiteral("Ezt a címet nem nyitom meg: ") + t, owner);
        return false;
    }
    const QString fajl = url.isLocalFile() ? url.toLocalFile() : t;
    // Relative paths are refused so that what opens never depends on the current folder.
    if (!QDir::isAbsolutePath(fajl)) {
        HibaUzenet(QStringLiteral("A dokumentum útvonala nem teljes, ezért nem nyitom meg: ") + fajl, owner);
        return false;
    }
    const QFileInfo info(fajl);
    static const QStringList parancsfajlok{QStringLiteral("sh"),  QStringLiteral("bash"),
                                           QStringLiteral("run"), QStringLiteral("desktop"),
                                           QStringLiteral("bin"), QStringLiteral("appimage")};
    // A file counts as a program when it is executable or has one of the listed script-like
    // suffixes. Such a file is launched only after the operator confirms, and it is launched by
    // plain path.
    const bool program =
        info.isFile() && (info.isExecutable() || parancsfajlok.contains(info.suffix().toLower()));
    if (program) {
        if (!Kerdes(QStringLiteral("A(z) „%1” program vagy parancsfájl, nem dokumentum.\nValóban elindítsam?")
                        .arg(fajl),
                    QStringLiteral("Megerősítés"), owner))
            return false;
        return Indit(info.absoluteFilePath(), true);
    }
    return Indit(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded), true);
}

// ---- Nullable values and text --------------------------------------------------------------

QString VarSzoveg(const QVariant& value, const QString& def) {
    return value.isNull() ? def : value.toString();
}

// A null value or a text that does not convert to int gives def. For example, "12a" gives def.
int VarEgesz(const QVariant& value, int def) {
    if (value.isNull()) return def;
    bool ok = false;
    const int v = value.toInt(&ok);
    return ok ? v : def;
}

double VarValos(const QVariant& value, double def) {
    if (value.isNull()) return def;
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok ? v : def;
}

QString VarEgeszSzoveg(const QVariant& value) {
    return QString::number(VarEgesz(value, 0));
}

// The text is cut or padded with spaces to exactly width characters: "abc" with width 5 gives "abc
// ", and "abcdef" with width 3 gives "abc".
QString FixHossz(const QVariant& value, int width) {
    const QString s = value.isNull() ? QString() : value.toString();
    return s.left(width).leftJustified(width, QLatin1Char(' '));
}

// Fields are counted from 1, and any character of delimiters ends a field. Adjacent delimiters
// make empty fields, and each field is trimmed. For example, Mezo(";", "a; b;;c", 2) is "b", while
// n = 3 gives "". The loop runs one step past the end so that the last field is closed too.
QString Mezo(const QString& delimiters, const QString& text, int n) {
    if (n < 1) return {};
    int field = 1;
    int start = 0;
    for (int i = 0; i <= text.size(); ++i) {
        if (i == text.size() || delimiters.contains(text.at(i))) {
            if (field == n) return text.mid(start, i - start).trimmed();
            ++field;
            start = i + 1;
        }
    }
    return {};
}

QString KarakterCsere(const QVariant& value, QChar from, QChar to) {
    return value.isNull() ? QString() : value.toString().replace(from, to);
}

QString KarakterekTorol(const QString& chars, const QString& text) {
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if (!chars.contains(c)) result.append(c);
    return result;
}

QString SzokozNelkul(const QString& text) {
    return KarakterekTorol(QStringLiteral(" "), text);
}

QString CsakSzamjegy(const QString& text) {
    QString result;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) result.append(c);
    return result;
}

// Keeps the digits, a '-' only as the first character after trimming, and only the first ',' or
// '.'. For example, " -1 234,5.6 " gives "-1234,56".
QString SzamSzuro(const QString& text) {
    const QString t = text.trimmed();
    QString result;
    bool tizedes = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            result.append(c);
        else if (c == QLatin1Char('-') && i == 0)
            result.append(c);
        else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && !tizedes) {
            result.append(c);
            tizedes = true;
        }
    }
    return result;
}

QString BalraTolt(const QString& text, int width, QChar ch) {
    // rightJustified does not cut by default, so a text longer than width comes back whole.
    return text.rightJustified(width, ch);
}

QString Bal(const QString& text, int n) {
    return n <= 0 ? QString() : text.left(n);
}

QString Jobb(const QString& text, int n) {
    return n <= 0 ? QString() : text.right(n);
}

// ---- Parsing -------------------------------------------------------------------------------

int SzovegbolEgesz(const QString& text) {
    bool ok = false;
    // A result with a decimal separator does not parse as int and gives 0. For example, "12,5"
    // gives 0.
    const int v = SzamSzuro(text).trimmed().toInt(&ok);
    return ok ? v : 0;
}

double SzovegbolValos(const QString& text, double def) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return def;
    QString s;
    for (QChar c : t)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') ||
            c == QLatin1Char('-') || c == QLatin1Char('.'))
            s.append(c);
    // Both ',' and '.' become the locale's decimal point. With the locale's group separator
    // rejected, a value like "1.234,5" turns into two separators, fails and gives def.
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    const QString sep = locale.decimalPoint();
    if (sep == QLatin1String("."))
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    else
        s.replace(QLatin1Char('.'), sep);
    bool ok = false;
    const double v = locale.toDouble(s, &ok);
    return ok ? v : def;
}

// Accepts yyyymmdd, y.m.d, y-m-d and m/d/y. For example, "20240305" becomes "2024.03.05", and
// "3/5/2024" is rebuilt as "2024.03.05"; both give 5 March 2024. FixHossz also cuts the text to 10
// characters.
QDate SzovegbolDatum(const QString& text) {
    QString s = text;
    // yyyymmdd. A text with '/' is month/day/year even at 8 characters (3/5/2024).
    if (s.size() == 8 && !s.contains(QLatin1Char('/')))
        s = s.mid(0, 4) + QLatin1Char('.') + s.mid(4, 2) + QLatin1Char('.') + s.mid(6, 2);
    s = FixHossz(SzokozNelkul(s).replace(QLatin1Char('-'), QLatin1Char('.')).trimmed(), 10);
    if (s.contains(QLatin1Char('/'))) {
        const QString slash = QStringLiteral("/");
        s = BalraTolt(Mezo(slash, s, 3), 4, QLatin1Char('0')) + QLatin1Char('.') +
            BalraTolt(Mezo(slash, s, 1), 2, QLatin1Char('0')) + QLatin1Char('.') +
            BalraTolt(Mezo(slash, s, 2), 2, QLatin1Char('0'));
    }
    const QString delims = QStringLiteral("./-");
    const int y = SzovegbolEgesz(Mezo(delims, s, 1));
    const int m = SzovegbolEgesz(Mezo(delims, s, 2));
    const int d = SzovegbolEgesz(Mezo(delims, s, 3));
    // The year is checked separately because QDate accepts years outside 1..9999, and a field that
    // fails to parse arrives here as 0.
    if (y < 1 || y > 9999 || !QDate::isValid(y, m, d)) return {};
    return QDate(y, m, d);
}

// ---- Dates ---------------------------------------------------------------------------------

int Ev(const QDate& d) {
    return d.year();
}
int Honap(const QDate& d) {
    return d.month();
}
int Nap(const QDate& d) {
    return d.day();
}
int Het(const QDate& d) {
    return d.weekNumber();
}

// The result includes its quotes. For example, 5 March 2024 gives '03/05/2024' in US form or
// '2024-03-05' otherwise, while an invalid date gives an unquoted NULL.
QString SqlDatum(bool usFormat, const QDate& d) {
    // "No date" becomes NULL rather than a literal the server would reject or misread.
    if (!d.isValid()) return QStringLiteral("NULL");
    const QString text = usFormat ? QStringLiteral("%1/%2/%3")
                                        .arg(d.month(), 2, 10, QLatin1Char('0'))
                                        .arg(d.day(), 2, 10, QLatin1Char('0'))
                                        .arg(d.year(), 4, 10, QLatin1Char('0'))
                                  : QStringLiteral("%1-%2-%3")
                                        .arg(d.year(), 4, 10, QLatin1Char('0'))
                                        .arg(d.month(), 2, 10, QLatin1Char('0'))
                                        .arg(d.day(), 2, 10, QLatin1Char('0'));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// ---- Settings file -------------------------------------------------------------------------

QString IniOlvas(const QString& section, const QString& key, const QString& def) {
    // Each call loads the settings file anew and does not cache it.
    return IniFajl(IniFajlNev()).value(section, key, def);
}

void IniIr(const QString& section, const QString& key, const QString& value) {
    IniFajl ini(IniFajlNev());
    ini.setValue(section, key, value);
    ini.save();
}

void HelyOlvas(const QString& section, int& left, int& top) {
    const IniFajl ini(IniFajlNev());
    left = ini.intValue(section, QStringLiteral("Left"), 10);
    top = ini.intValue(section, QStringLiteral("Top"), 10);
}

void HelyIr(const QString& section, int left, int top) {
    try {
        IniFajl ini(IniFajlNev());
        ini.setInt(section, QStringLiteral("Left"), left);
        ini.setInt(section, QStringLiteral("Top"), top);
        ini.save();
    } catch (const LapindaHiba&) {
        // A window position that cannot be saved is not worth bothering the operator with.
    }
}

// width and height go in as the defaults and come out as the stored values, while Left and Top
// default to 10. When a work area is known, the window is moved or shrunk to fit it.
void MeretOlvas(const QString& section, int& left, int& top, int& height, int& width) {
    const IniFajl ini(IniFajlNev());
    left = ini.intValue(section, QStringLiteral("Left"), 10);
    top = ini.intValue(section, QStringLiteral("Top"), 10);
    width = ini.intValue(section, QStringLiteral("Width"), width);
    height = ini.intValue(section, QStringLiteral("Height"), height);
    const QRect area = MunkaTerulet();
    if (!area.isEmpty()) MeretIgazit(area, left, top, height, width);
}

// As in HelyIr, a failure to save is dropped without notice.
void MeretIr(const QString& section, int left, int top, int height, int width) {
    try {
        IniFajl ini(IniFajlNev());
        ini.setInt(section, QStringLiteral("Left"), left);
        ini.setInt(section, QStringLiteral("Top"), top);
        ini.setInt(section, QStringLiteral("Width"), width);
        ini.setInt(section, QStringLiteral("Height"), height);
        ini.save();
    } catch (const LapindaHiba&) {
    }
}

void MeretIgazit(const QRect& terulet, int& left, int& top, int& height, int& width) {
    const int w = terulet.x() + terulet.width();  // right edge
    const int h = terulet.y() + terulet.height(); // bottom edge
    // For example, in an area of (0,0,1920,1040), left 1800 with width 400 becomes left 1520.
    // Width 2000 becomes left 0 with width 1920.
    if (left > w) left = 0;
    if (top > h) top = 0;
    if (left + width > w) {
        if (width < w)
            left = w - width;
        else {
            left = 0;
            width = w;
        }
    }
    if (top + height > h) {
        if (height < h)
            top = h - height;
        else {
            top = 0;
            height = h;
        }
    }
}

// ---- Scrambling ----------------------------------------------------------------------------
// Characters are shifted as Unicode code points, so accented letters (and anything else) come
// back unchanged. The shift walks over an alphabet of all code points except NUL, LF, CR and
// the surrogates, wrapping at the end, so a scrambled value never holds a line break or an
// invalid character and always fits on one line of the settings file.

namespace {

// The shift counts positions in the alphabet, not raw code point values.
constexpr char32_t Eltolas = 3;
constexpr char32_t ToltoElso = U'!';
constexpr char32_t ToltoUtolso = U'~';
// The number of code points in the alphabet: all 0x110000 code points minus NUL, LF and CR and the
// 0x800 surrogates. Valid indexes are 0..AbcMeret-1.
constexpr char32_t AbcMeret = 0x110000 - 3 - 0x800;

bool kihagyott(char32_t c) {
    return c == 0 || c == U'\n' || c == U'\r' || (c >= 0xD800 && c <= 0xDFFF);
}

// Gives the position of c in the alphabet by subtracting the excluded code points below it. For
// example, 'A' (65) becomes 62. kodpont is its inverse: 62 turns back into 65.
char32_t sorszam(char32_t c) {
    char32_t i = c - 1; // NUL
    if (c > U'\n') --i;
    if (c > U'\r') --i;
    if (c > 0xDFFF) i -= 0x800;
    return i;
}

char32_t kodpont(char32_t i) {
    char32_t c = i + 1;
    if (c >= U'\n') ++c;
    if (c >= U'\r') ++c;
    if (c >= 0xD800) c += 0x800;
    return c;
}

QString kodpontSzoveg(char32_t c) {
    return QString::fromUcs4(&c, 1);
}

// A random printable ASCII character from '!' to '~'. bounded excludes its upper limit, hence the
// +1.
QString tolto() {
    return kodpontSzoveg(static_cast<char32_t>(QRandomGenerator::global()->bounded(
        static_cast<quint32>(ToltoElso), static_cast<quint32>(ToltoUtolso) + 1)));
}

} // namespace

// The layout is three filler characters, then each shifted character followed by one filler, so n
// characters give 3 + 2n code points. For example, "A" gives three fillers, then 'D', then a
// filler. Because of the random fillers, the same text scrambles differently each time. The last
// alphabet position wraps: U+10FFFF becomes U+0003.
QString Elrejt(const QString& text) {
    QString result = tolto() + tolto() + tolto();
    for (char32_t c : text.toUcs4()) {
        if (kihagyott(c))
            throw LapindaHiba(
                QStringLiteral("A kapcsolati adat nem tartalmazhat sortörést vagy vezérlőkaraktert."));
        result += kodpontSzoveg(kodpont((sorszam(c) + Eltolas) % AbcMeret));
        result += tolto();
    }
    return result;
}

QString Felfed(const QString& text) {
    const QList<uint> codes = text.toUcs4();
    QString result;
    // Reads only the code points at positions 3, 5, 7 and so on. A text shorter than four code
    // points gives "".
    for (qsizetype i = 3; i < codes.size(); i += 2) {
        const char32_t c = codes.at(i);
        if (kihagyott(c)) continue; // not something Elrejt wrote (edited by hand)
        // AbcMeret is added before subtracting so that the unsigned index cannot wrap below zero.
        // For example, index 1 gives AbcMeret - 2.
        result += kodpontSzoveg(kodpont((sorszam(c) + AbcMeret - Eltolas) % AbcMeret));
    }
    return result;
}

} // namespace Seged
