#pragma once

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QMetaType>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "core/Parbeszed.h"

class QObject;

class QWidget;

// General helpers shared by every window. Everything runs on the user-interface thread.
// The routines that need widgets (RendezettOszlop, the real dialogs) are in SegedUi.h.
namespace Seged {

// The number in the given Delphi-style mask: '#' and '0' are digit places ('0' always shows a
// digit), any other character is literal; literals between digit places appear only with a
// digit on their left, so "### ### ##0" groups thousands with spaces ("1 234 567", "0").
QString SzamFormaz(qint64 szam, const QString& maszk);

// ---- Module state ---------------------------------------------------------------------------

// Computes the folders below. Called once at start before any window exists; tests call it
// again after changing LAPINDA_DATA_DIR or XDG_DATA_HOME. `programMappa` replaces the
// executable's folder when not empty (tests).
void Init(const QString& programMappa = QString());

// Folder of the executable, without a trailing '/'.
QString ProgramMappa();
// The program folder when Lapinda.ini is there; else LAPINDA_DATA_DIR when set; else
// KozosAdatMappa() + "/Lapinda". Created by Init() when missing.
QString AdatMappa();
// AdatMappa() + "/Lapinda.ini".
QString IniFajlNev();
// $XDG_DATA_HOME, default ~/.local/share (the counterpart of the common application-data folder).
QString KozosAdatMappa();
// The user's documents folder.
QString DokumentumMappa();
// A standard folder by its QStandardPaths::StandardLocation number; "" when unknown.
QString RendszerMappa(int id);

// The sort colour of grid columns: $B9FFFF, i.e. light yellow RGB(255, 255, 185).
QColor RendezesSzin();

// The desktop work area that window positions are clamped to. The user interface sets it at
// start (core knows no screens); while it is empty, MeretOlvas does not clamp.
void setMunkaTerulet(const QRect& terulet);
QRect MunkaTerulet();

// ---- Message boxes (through Parbeszed::aktualis()) -----------------------------------------

// Yes/No; true for Yes. Callers pass the question icon.
bool Kerdes(const QString& msg, const QString& caption = QStringLiteral("Megerősítés"),
            QWidget* owner = nullptr, Parbeszed::Ikon ikon = Parbeszed::Ikon::Kerdes,
            Parbeszed::Alap alap = Parbeszed::Alap::Igen);
// Caption "Hiba", error icon.
void HibaUzenet(const QString& msg, QWidget* owner = nullptr);
// Caption "Figyelmeztetés", warning icon.
void Figyelmeztet(const QString& msg, QWidget* owner = nullptr);
// Caption "Üzenet", information icon.
void Tajekoztat(const QString& msg, QWidget* owner = nullptr);

// File dialogs; "" when cancelled.
QString FajlMegnyitas(QWidget* owner, const QString& caption, const QString& dir = QString(),
                      const QString& filter = QString());
QString FajlMentes(QWidget* owner, const QString& caption, const QString& dir = QString(),
                   const QString& filter = QString());
QString MappaValasztas(QWidget* owner, const QString& caption, const QString& dir = QString());

// One-line input box with an optional QLineEdit input mask; true on "OK" (then `value` holds
// the text), false on "Mégsem" (value unchanged).
bool SzovegBeker(const QString& caption, const QString& prompt, const QString& mask, QString& value);

// Opens a file, program or web address (empty target: nothing). Programs and shell scripts are
// started detached with the target's folder as working folder; other files and addresses go to
// the desktop's default handler. `visible` has no meaning here and is kept for the callers.
bool Indit(const QString& target, bool visible = true);
// Opens a stored document (an attachment's path, which any workstation can change) with the
// desktop's handler for a local file, as a file URL. A program or shell script is started only
// after the question "... Valóban elindítsam?"; a path that is not absolute (a bare program name
// would be looked up on PATH) is refused with an error. Web addresses go to the browser.
bool DokumentumMegnyit(const QString& ut, QWidget* owner);
// Opens an address that came from outside the program (a message row): only http, https and
// mailto addresses, through the desktop's handler. Anything else (a file, a script, a bare
// program name, javascript:) is refused with an error and nothing is started.
bool WebcimMegnyit(const QString& cim, QWidget* owner);

// ---- Nullable values and text --------------------------------------------------------------

QString VarSzoveg(const QVariant& value, const QString& def = QString());
int VarEgesz(const QVariant& value, int def = 0);
double VarValos(const QVariant& value, double def = 0.0);
// Integer in decimal text; "0" for NULL.
QString VarEgeszSzoveg(const QVariant& value);
// Cut or right-padded with spaces to `width`; NULL gives `width` spaces.
QString FixHossz(const QVariant& value, int width);
template <class T> T HaAkkor(bool condition, const T& a, const T& b) {
    return condition ? a : b;
}
inline QString HaAkkor(bool condition, const char* a, const char* b) {
    return QString::fromUtf8(condition ? a : b);
}

// The n-th field (from 1) of `text`; every character of `delimiters` ends a field; trimmed;
// "" when there are fewer fields or n < 1.
QString Mezo(const QString& delimiters, const QString& text, int n);
// NULL gives "".
QString KarakterCsere(const QVariant& value, QChar from, QChar to);
QString KarakterekTorol(const QString& chars, const QString& text);
QString SzokozNelkul(const QString& text);
QString CsakSzamjegy(const QString& text);
// Trimmed; keeps digits, a '-' in the first position and the first ',' or '.'.
QString SzamSzuro(const QString& text);
// `ch` prepended up to `width` (never cut).
QString BalraTolt(const QString& text, int width, QChar ch);
QString Bal(const QString& text, int n);
QString Jobb(const QString& text, int n);

// ---- Code pages (glibc iconv) --------------------------------------------------------------
// Text inside the program is Unicode (QString); these work on the byte streams of files and
// devices that still use the Hungarian single-byte code pages.

// Windows-1250 bytes to UTF-8 bytes.
QByteArray Utf8Ra(const QByteArray& ansi);
// Repairs UTF-8 Hungarian text that was read as single bytes into Windows-1250 bytes.
QByteArray Utf8Javit(const QByteArray& text);
// Windows-1250 bytes for a printer that speaks CP852: control characters (< 32) become spaces,
// the Hungarian accented letters are recoded, every other byte stays.
QByteArray Cp852re(const QByteArray& ansi);
// The same for Unicode text (first encoded as Windows-1250).
QByteArray Cp852re(const QString& text);
// Unicode text to and from Windows-1250; characters it lacks become '?'.
QByteArray Cp1250re(const QString& text);
QString Cp1250bol(const QByteArray& ansi);
// Unicode text of bytes in the single-byte code page `kodlap` (852, 1250, 437 ...); a code page
// glibc does not know reads as Windows-1250.
QString Kodlapbol(const QByteArray& bytes, int kodlap);

// ---- Column types ---------------------------------------------------------------------------
// Whole numbers of any width and sign, as Qt reports a column's type.
bool EgeszTipus(const QMetaType& t);
// Floating-point numbers (Qt reports DECIMAL as double too).
bool ValosTipus(const QMetaType& t);

// ---- Parsing -------------------------------------------------------------------------------

// 0 when not an integer after SzamSzuro ("12,5" gives 0, "1 000" gives 1000).
int SzovegbolEgesz(const QString& text);
// ',' and '.' both read as the locale's decimal separator; `def` when it is not a number.
double SzovegbolValos(const QString& text, double def);
// yyyymmdd, yyyy.mm.dd, yyyy-mm-dd or m/d/yyyy; an invalid QDate when the text is not a date.
QDate SzovegbolDatum(const QString& text);

// ---- Dates ---------------------------------------------------------------------------------

int Ev(const QDate& d);
int Honap(const QDate& d);
int Nap(const QDate& d);
// ISO 8601 week number.
int Het(const QDate& d);
// 'yyyy-mm-dd', or 'mm/dd/yyyy' when usFormat, single-quoted; NULL for an invalid date.
QString SqlDatum(bool usFormat, const QDate& d);

// ---- SQL text ------------------------------------------------------------------------------

// The words of a search text as KeresoFeltetel takes them: ',' and ';' count as spaces, at most the
// first six space-separated fields, empty ones dropped.
QStringList KeresoSzavak(const QString& text);

// Backslash doubled, CR written as \r and LF as \n; NULL gives "".
QString SqlVedes(const QVariant& value);
// The only way to splice text into SQL: SqlVedes, quotes doubled, single-quoted.
QString SqlSzoveg(const QVariant& value);
// The literal six characters \\r\\n and then \r\n (any case) become a real CR LF.
QString SortoresVissza(const QString& text);
// One-line value for delimited export: backslash doubled, CR written as \n, LF dropped.
QString EgySorba(const QVariant& value);
// The first line starting with "ORDER" becomes "ORDER BY <orderBy>;". Returns the lines joined
// with '\n'.
QString SqlRendezes(QStringList& lines, const QString& orderBy);
// Lines starting with "WHERE" (only the first when firstOnly) become "WHERE <condition>".
QString SqlFeltetel(QStringList& lines, const QString& condition, bool firstOnly);
// Appends `extra` to the first WHERE line (before its ';' when it has one).
QString SqlFeltetelHozzafuz(QStringList& lines, const QString& extra);
// `szoveg` for a LIKE pattern that matches it literally: '%', '_' and LIKE's escape character
// '\' escaped (the wildcards around it are the caller's).
QString LikeVedett(const QString& szoveg);
// The search clause of every search box: each word of `text` (at most six; ',' and ';' count
// as spaces) must occur in one of the ';'-separated `fields`. Words are matched literally:
// '%', '_' and '\' in them are escaped for LIKE. "" for a text without words.
QString KeresoFeltetel(const QString& fields, const QString& text, bool withAnd);

// ---- Settings file (IniFajlNev(); every call opens, uses and closes it) ---------------------

QString IniOlvas(const QString& section, const QString& key, const QString& def = QString());
// Throws LapindaHiba when the file cannot be written or the value holds a line break.
void IniIr(const QString& section, const QString& key, const QString& value);
// Left and Top, each 10 when missing.
void HelyOlvas(const QString& section, int& left, int& top);
// Write errors are ignored.
void HelyIr(const QString& section, int left, int top);
// Left/Top (default 10), Width/Height (the passed values as defaults), clamped to MunkaTerulet().
void MeretOlvas(const QString& section, int& left, int& top, int& height, int& width);
// Write errors are ignored.
void MeretIr(const QString& section, int left, int top, int height, int width);
// The clamping of MeretOlvas on its own: W and H are the right and bottom edges of the area.
void MeretIgazit(const QRect& terulet, int& left, int& top, int& height, int& width);

// Scrambling of stored connection strings: 3 filler characters, then every character raised
// by a fixed offset and followed by one filler. Different every time; Felfed reverses it.
// Elrejt throws LapindaHiba for text holding NUL, CR or LF (it could not be stored on one line).
QString Elrejt(const QString& text);
QString Felfed(const QString& text);

// ---- Printing, pictures, downloads ----------------------------------------------------------

// One raw job titled "BRNR" on the named printer (through NyersNyomtato::aktualis()). Errors are
// not reported to the operator; the result says whether the job was accepted.
bool NyersNyomtat(const QString& printerName, const QByteArray& data);
// The rectangle shrunk by one pixel on every side.
QRect KeretBelso(const QRect& rect);
// Resamples `source` into `target`'s size (bilinear, 16.16 fixed point); both end up 24-bit RGB.
void KepAtmeretez(const QImage& source, QImage& target);
// Loads a JPEG, scales it by min(maxWidth / width, maxHeight / height) (may enlarge) and saves
// it as JPEG with quality 99. False when it cannot be read or written.
bool JpgKicsinyit(const QString& sourceFile, const QString& targetFile, int maxWidth, int maxHeight);
// Downloads `url` into `file` (through Letolto::aktualis()); the file is replaced only on
// success. True on success.
bool Letolt(const QString& url, const QString& file);
// As Letolt, with the failure's message in `error`; when deleteAfter the file is removed after
// a successful download (only the success matters to the caller).
bool LetoltVar(const QString& url, const QString& file, QString& error, bool deleteAfter);
// As Letolt without holding the window: `kesz` runs later (from the event loop, at most
// `idokorlatMs` after the start) with the outcome and, on failure, its message. Nothing runs when
// `kontextus` is gone by then.
void LetoltHatterben(const QString& url, const QString& file, int idokorlatMs, QObject* kontextus,
                     std::function<void(bool ok, const QString& error)> kesz);

} // namespace Seged
