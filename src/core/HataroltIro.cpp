#include "core/HataroltIro.h"

#include "core/Adathalmaz.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/SorForras.h"

#include <QDate>
#include <QDateTime>
#include <QSaveFile>
#include <QTime>
#include <QXmlStreamWriter>

namespace HataroltIro {

namespace {

// MYSQL_TYPE_TINY_BLOB .. MYSQL_TYPE_BLOB: TEXT and BLOB columns of every size.
bool hosszuSzerverTipus(int t) {
    return t >= 249 && t <= 252;
}

bool kivalasztva(const Beallitas& b, int oszlop) {
    return oszlop < b.kivalasztott.size() && b.kivalasztott[oszlop];
}

// Line breaks of any kind (CR LF, CR, LF) as the single CR that EgySorba writes as \n: text typed
// here holds bare LFs, which EgySorba alone would drop and so glue the lines together.
QString egySorba(QString s) {
    // Most values hold none of the characters that change: they pass untouched.
    bool valtozik = false;
    for (const QChar c : std::as_const(s))
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\\')) {
            valtozik = true;
            break;
        }
    if (!valtozik) return s;
    s.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    s.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return Seged::EgySorba(s);
}

QString egySorba(const QVariant& v) {
    return v.isNull() ? QString() : egySorba(v.toString());
}

// `sor` counts data rows from 1; 0 is the header.
QString jelol(QString ertek, const Beallitas& b, int sor, const QString& mezo) {
    if (!b.jelolo.isNull()) {
        ertek.replace(b.jelolo, QString(2, b.jelolo));
        return b.jelolo + ertek + b.jelolo;
    }
    if (ertek.contains(b.elvalaszto)) {
        const QString jel =
            b.elvalaszto == QLatin1Char('\t') ? QStringLiteral("tabulátor") : QString(b.elvalaszto);
        throw LapindaHiba(
            QStringLiteral("%1 \"%2\" mezőjében határoló karakter (%3) van, ami "
                           "elcsúsztatná a sor oszlopait. Válasszon szövegjelölőt "
                           "vagy másik határoló karaktert!")
                .arg(sor == 0 ? QStringLiteral("A fejléc") : QStringLiteral("A(z) %1. sor").arg(sor), mezo,
                     jel));
    }
    return ertek;
}

} // namespace

MezoFajta fajta(const SorForras& forras, int oszlop) {
    const QMetaType t = forras.mezoTipus(oszlop);
    if (t == QMetaType::fromType<QByteArray>()) return MezoFajta::Blob;
    if (const auto* a = qobject_cast<const Adathalmaz*>(&forras)) {
        if (hosszuSzerverTipus(a->mezoSzerverTipus(oszlop))) return MezoFajta::Memo;
    }
    return MezoFajta::Egyszeru;
}

Eredmeny sorok(const SorForras& forras, const Beallitas& b, const Haladas& haladas) {
    Eredmeny e;
    const int mezok = forras.mezoSzam();
    const QString elv(b.elvalaszto);
    if (!b.fejlecNelkul) {
        QStringList fej;
        for (int c = 0; c < mezok; ++c) {
            if (!kivalasztva(b, c)) continue;
            const QString nev = forras.mezoNev(c);
            const QString felirat = c < b.feliratok.size() ? b.feliratok[c] : QString();
            const QString szoveg = b.eredetiNevek || felirat.isEmpty() ? nev : felirat;
            fej << jelol(szoveg, b, 0, nev);
        }
        e.sorok << fej.join(elv);
    }
    QList<MezoFajta> fajtak;
    for (int c = 0; c < mezok; ++c)
        fajtak << fajta(forras, c);
    const int n = forras.aktiv() ? forras.rekordSzam() : 0;
    for (int r = 0; r < n; ++r) {
        if (haladas && !haladas(r, n)) {
            e.megallitva = true;
            break;
        }
        QStringList sor;
        for (int c = 0; c < mezok; ++c) {
            if (!kivalasztva(b, c)) continue;
            QString v;
            switch (fajtak[c]) {
            case MezoFajta::Egyszeru:
                v = egySorba(forras.szoveg(r, c));
                break;
            case MezoFajta::Memo:
                if (b.tobbsoros) {
                    v = egySorba(forras.ertek(r, c));
                    v.replace(b.elvalaszto, QLatin1Char(','));
                } else {
                    v = QStringLiteral("BLOB");
                }
                break;
            case MezoFajta::Blob:
                v = QStringLiteral("BLOB");
                break;
            }
            sor << jelol(std::move(v), b, r + 1, forras.mezoNev(c));
        }
        e.sorok << sor.join(elv);
        ++e.adatSorok;
    }
    return e;
}

Eredmeny fajlba(const SorForras& forras, const QString& fajlNev, const Beallitas& b, const Haladas& haladas) {
    Eredmeny e = sorok(forras, b, haladas);
    // Converted a few thousand lines at a time: one code-page conversion per line costs more
    // than the writing itself.
    QByteArray bajtok;
    QString darab;
    for (qsizetype i = 0; i < e.sorok.size(); ++i) {
        darab += e.sorok.at(i);
        darab += QLatin1String("\r\n");
        if (darab.size() > (1 << 20) || i + 1 == e.sorok.size()) {
            bajtok += Seged::Cp1250re(darab);
            darab.clear();
        }
    }
    QSaveFile f(fajlNev);
    if (!f.open(QIODevice::WriteOnly) || f.write(bajtok) != bajtok.size() || !f.commit())
        throw LapindaHiba(QStringLiteral("%1 nem írható: %2").arg(fajlNev, f.errorString()));
    return e;
}

QString vagolapSzoveg(const SorForras& forras, Beallitas b, const Haladas& haladas, Eredmeny* eredmeny) {
    b.elvalaszto = QLatin1Char('\t');
    b.jelolo = QChar();
    Eredmeny e = sorok(forras, b, haladas);
    const QString szoveg = e.sorok.join(QLatin1String("\r\n"));
    if (eredmeny) *eredmeny = std::move(e);
    return szoveg;
}

namespace {

QString xmlTipus(const QMetaType& t) {
    if (t == QMetaType::fromType<int>() || t == QMetaType::fromType<uint>()) return QStringLiteral("i4");
    if (Seged::EgeszTipus(t)) return QStringLiteral("i8");
    if (Seged::ValosTipus(t)) return QStringLiteral("r8");
    if (t == QMetaType::fromType<QDate>()) return QStringLiteral("date");
    if (t == QMetaType::fromType<QTime>()) return QStringLiteral("time");
    if (t == QMetaType::fromType<QDateTime>()) return QStringLiteral("dateTime");
    if (t == QMetaType::fromType<QByteArray>()) return QStringLiteral("bin.hex");
    return QStringLiteral("string");
}

QString xmlErtek(const QVariant& v, const QMetaType& t) {
    if (t == QMetaType::fromType<QDate>()) return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    if (t == QMetaType::fromType<QTime>()) return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    if (t == QMetaType::fromType<QDateTime>())
        return v.toDateTime().toString(QStringLiteral("yyyyMMdd'T'hh:mm:ss"));
    if (t == QMetaType::fromType<QByteArray>()) return QString::fromLatin1(v.toByteArray().toHex());
    return v.toString();
}

} // namespace

void xmlbe(const SorForras& forras, const QString& fajlNev, const Haladas& haladas) {
    QSaveFile f(fajlNev);
    if (!f.open(QIODevice::WriteOnly))
        throw LapindaHiba(QStringLiteral("%1 nem írható: %2").arg(fajlNev, f.errorString()));
    QXmlStreamWriter w(&f);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    const int mezok = forras.mezoSzam();
    for (int c = 0; c < mezok; ++c) {
        w.writeEmptyElement(QStringLiteral("FIELD"));
        w.writeAttribute(QStringLiteral("attrname"), forras.mezoNev(c));
        w.writeAttribute(QStringLiteral("fieldtype"), xmlTipus(forras.mezoTipus(c)));
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("ROWDATA"));
    const int n = forras.aktiv() ? forras.rekordSzam() : 0;
    for (int r = 0; r < n; ++r) {
        if (haladas && !haladas(r, n)) break;
        w.writeEmptyElement(QStringLiteral("ROW"));
        for (int c = 0; c < mezok; ++c) {
            const QVariant v = forras.ertek(r, c);
            if (!v.isNull()) w.writeAttribute(forras.mezoNev(c), xmlErtek(v, forras.mezoTipus(c)));
        }
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    if (w.hasError() || !f.commit())
        throw LapindaHiba(QStringLiteral("%1 nem írható: %2").arg(fajlNev, f.errorString()));
}

} // namespace HataroltIro
