#include "core/CimkeKuldes.h"

#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/SorForras.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStringConverter>
#include <QThread>

namespace CimkeKuldes {

namespace {

QString mezo(const SorForras& adat, const char* nev) {
    const int sor = adat.aktualisSor();
    const int oszlop = adat.mezoIndex(QString::fromLatin1(nev));
    return sor < 0 || oszlop < 0 ? QString() : adat.szoveg(sor, oszlop);
}

} // namespace

QString SablonErtek(const QString& ertek, bool zpl) {
    QString s;
    s.reserve(ertek.size());
    for (const QChar c : ertek) {
        const char16_t u = c.unicode();
        if (u < 32 || u == 127 || u == '^' || u == '~') {
            s += QLatin1Char(' ');
        } else if (!zpl && (u == '"' || u == '\\')) {
            s += QLatin1Char('\\');
            s += c;
        } else {
            s += c;
        }
    }
    return s;
}

QByteArray Sablon(const SorForras& adat, const QString& fajl) {
    QFile f(fajl);
    if (!f.open(QIODevice::ReadOnly))
        throw LapindaHiba(QStringLiteral("A(z) %1 címke file nem olvasható: %2").arg(fajl, f.errorString()));
    const QByteArray nyers = f.readAll();
    auto dekoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString szoveg = dekoder(nyers);
    const bool utf8 = !dekoder.hasError();
    if (!utf8) szoveg = Seged::Cp1250bol(nyers);

    // Every ZPL label starts with ^XA; other templates (EPL and its kin) put texts in quotes.
    const bool zpl = szoveg.contains(QLatin1String("^XA"), Qt::CaseInsensitive);
    szoveg = KozosDB::SablonKitolt(adat, szoveg, [zpl](const QString& e) { return SablonErtek(e, zpl); });
    // As a list of lines again: every line, the last one too, ends with CR LF.
    QStringList sorok = szoveg.split(QLatin1Char('\n'));
    if (!sorok.isEmpty() && sorok.last().isEmpty()) sorok.removeLast();
    QString ki;
    for (QString s : std::as_const(sorok)) {
        if (s.endsWith(QLatin1Char('\r'))) s.chop(1);
        ki += s + QStringLiteral("\r\n");
    }
    return utf8 ? ki.toUtf8() : Seged::Cp1250re(ki);
}

QString Idez(const QString& ertek) {
    QString s = ertek;
    for (QChar& c : s)
        if (c.unicode() < 32 || c.unicode() == 127) c = QLatin1Char(' ');
    s.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QByteArray DymoSzkript(const SorForras& adat, const QString& nyomtato, const QString& cimkeFajl,
                       const QString& mappa) {
    QString parancs = QStringLiteral("PATH=\"$PWD:$PATH\" exec printlabel /printer %1 /tray 0 /copies 1")
                          .arg(Idez(nyomtato));
    for (const char* nev : {"konyvstr", "szerzo", "cim", "alcim", "polc_nev", "mufaj_nev", "kiado_nev"})
        parancs += QStringLiteral(" /objdata ") +
                   Idez(QString::fromLatin1(nev) + QLatin1Char('=') + mezo(adat, nev));
    parancs += QStringLiteral(" /objdata ") + Idez(QStringLiteral("tulajdonos="));
    parancs += QLatin1Char(' ') + Idez(cimkeFajl);
    const QString szkript = QStringLiteral("#!/bin/sh\ncd %1 || exit 1\n%2\n").arg(Idez(mappa), parancs);
    return szkript.toUtf8();
}

QString DymoIndit(const SorForras& adat, const QString& nyomtato, const QString& cimkeFajl,
                  const QString& mappa) {
    const QString ut = QDir(mappa).filePath(QStringLiteral("Dymo.sh"));
    // Written under a temporary name and moved into place: the previous label's file is replaced
    // whole, never left half-written.
    const QByteArray szkript = DymoSzkript(adat, nyomtato, cimkeFajl, mappa);
    QSaveFile f(ut);
    if (!f.open(QIODevice::WriteOnly) || f.write(szkript) < 0 || !f.commit())
        throw LapindaHiba(QStringLiteral("A(z) %1 parancsfile nem írható: %2").arg(ut, f.errorString()));
    QFile::setPermissions(ut, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QThread::msleep(100);
    // The shell gets the commands themselves, not the file's name: a shell that starts late
    // would otherwise read the next label's file, and two labels in quick succession would print
    // the second one twice. The file stays as the record of the last label.
    if (!QProcess::startDetached(QStringLiteral("/bin/sh"),
                                 {QStringLiteral("-c"), QString::fromUtf8(szkript), ut}, mappa))
        throw LapindaHiba(QStringLiteral("A címkenyomtató program nem indítható el (%1).").arg(ut));
    return ut;
}

} // namespace CimkeKuldes
