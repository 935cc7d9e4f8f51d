#include "core/HataroltIro.h"

#include "core/Adathalmaz.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/SorForras.h"

#include <QDate>
#include <QDateTime>
#include <QSaveFile>
#include <QSet>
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

// With a marker every value is marked and a marker inside is doubled. Without one, only a value
// that holds the separator (or starts with a double quote, which a reader would take for an
// opening one) is put in double quotes, so that it stays one column.
QString jelol(QString ertek, const Beallitas& b) {
    QChar jel = b.jelolo;
    if (jel.isNull() && (ertek.contains(b.elvalaszto) || ertek.startsWith(QLatin1Char('"'))))
        jel = QLatin1Char('"');
    if (jel.isNull()) return ertek;
    ertek.replace(jel, QString(2, jel));
    return jel + ertek + jel;
}

} // namespace

MezoFajta fajta(const SorForras& forras, int oszlop) {
    const QMetaType t = forras.mezoTipus(oszlop);
    if (t == QMetaType::fromType<QByteArray>()) return MezoFajta::Blob;
    if (Seged::EgeszTipus(t) || Seged::ValosTipus(t)) return MezoFajta::Szam;
    if (const auto* a = qobject_cast<const Adathalmaz*>(&forras)) {
        if (hosszuSzerverTipus(a->mezoSzerverTipus(oszlop))) return MezoFajta::Memo;
    }
    return MezoFajta::Egyszeru;
}

QString kepletVedelem(const QString& szoveg) {
    if (szoveg.isEmpty()) return szoveg;
    switch (szoveg.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return QLatin1Char('\'') + szoveg;
    default:
        return szoveg;
    }
}

QString fejlecNev(const SorForras& forras, const Beallitas& b, int oszlop) {
    const QString nev = forras.mezoNev(oszlop);
    const QString felirat = oszlop < b.feliratok.size() ? b.feliratok[oszlop] : QString();
    return b.eredetiNevek || felirat.isEmpty() ? nev : felirat;
}

Eredmeny sorok(const SorForras& forras, const Beallitas& b, const Haladas& haladas) {
    Eredmeny e;
    const int mezok = forras.mezoSzam();
    const QString elv(b.elvalaszto);
    if (!b.fejlecNelkul) {
        QStringList fej;
        for (int c = 0; c < mezok; ++c)
            if (kivalasztva(b, c)) fej << jelol(egySorba(kepletVedelem(fejlecNev(forras, b, c))), b);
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
            case MezoFajta::Szam:
                v = forras.szoveg(r, c);
                break;
            case MezoFajta::Egyszeru:
                v = egySorba(kepletVedelem(forras.szoveg(r, c)));
                break;
            case MezoFajta::Memo:
                if (b.tobbsoros) {
                    const QVariant ertek = forras.ertek(r, c);
                    v = ertek.isNull() ? QString() : egySorba(kepletVedelem(ertek.toString()));
                    v.replace(b.elvalaszto, QLatin1Char(','));
                } else {
                    v = QStringLiteral("BLOB");
                }
                break;
            case MezoFajta::Blob:
                v = QStringLiteral("BLOB");
                break;
            }
            sor << jelol(std::move(v), b);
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

// XML 1.0 holds tab, LF, CR and the characters from U+0020 on, except lone surrogates and
// U+FFFE/U+FFFF.
bool xmlKarakter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The letters a name may hold in every XML reader, the strictest (the first editions of XML 1.0)
// included: ASCII and the Latin letters of Hungarian and its neighbours.
bool nevBetu(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_') return true;
    return (u >= 0xC0 && u <= 0xD6) || (u >= 0xD8 && u <= 0xF6) || (u >= 0xF8 && u <= 0x131) ||
           (u >= 0x134 && u <= 0x13E) || (u >= 0x141 && u <= 0x148) || (u >= 0x14A && u <= 0x17E);
}

bool nevKarakter(QChar c) {
    return nevBetu(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
           c == QLatin1Char('.');
}

// A field name as an attribute name: other characters (the colon of namespaces too) as "_", a
// name that cannot start so, or starts with the reserved "xml", after a "_"; a name already
// taken gets "_2", "_3" ...
QString attributumNev(const QString& mezo, QSet<QString>& foglalt) {
    QString n = mezo;
    for (QChar& c : n)
        if (!nevKarakter(c)) c = QLatin1Char('_');
    if (n.isEmpty() || !nevBetu(n.front()) || n.startsWith(QLatin1String("xml"), Qt::CaseInsensitive))
        n.prepend(QLatin1Char('_'));
    QString egyedi = n;
    for (int i = 2; foglalt.contains(egyedi); ++i)
        egyedi = n + QLatin1Char('_') + QString::number(i);
    foglalt.insert(egyedi);
    return egyedi;
}

QString xmlErtek(const QVariant& v, const QMetaType& t) {
    if (t == QMetaType::fromType<QDate>()) return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    if (t == QMetaType::fromType<QTime>()) return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    if (t == QMetaType::fromType<QDateTime>())
        return v.toDateTime().toString(QStringLiteral("yyyyMMdd'T'hh:mm:ss"));
    if (t == QMetaType::fromType<QByteArray>()) return QString::fromLatin1(v.toByteArray().toHex());
    return xmlSzoveg(v.toString());
}

} // namespace

QString xmlSzoveg(QString s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            ++i; // a pair: a character beyond U+FFFF, which XML holds
            continue;
        }
        if (c.isSurrogate() || !xmlKarakter(c.unicode())) s[i] = QChar::ReplacementCharacter;
    }
    return s;
}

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
    QStringList nevek;
    QSet<QString> foglalt;
    for (int c = 0; c < mezok; ++c) {
        const QString mezo = forras.mezoNev(c);
        nevek << attributumNev(mezo, foglalt);
        w.writeEmptyElement(QStringLiteral("FIELD"));
        // The field's own name beside the attribute name when that had to differ.
        if (nevek.last() != mezo) w.writeAttribute(QStringLiteral("fieldname"), xmlSzoveg(mezo));
        w.writeAttribute(QStringLiteral("attrname"), nevek.last());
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
            if (!v.isNull()) w.writeAttribute(nevek[c], xmlErtek(v, forras.mezoTipus(c)));
        }
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    // The writer's own failures leave the file's error unset: they get a cause of their own
    // rather than "Unknown error".
    const bool irasHiba = w.hasError() && f.error() == QFileDevice::NoError;
    if (irasHiba || !f.commit())
        throw LapindaHiba(QStringLiteral("%1 nem írható: %2")
                              .arg(fajlNev, irasHiba
                                                ? QStringLiteral("az XML szöveg nem alakítható UTF-8 kódra")
                                                : f.errorString()));
}

} // namespace HataroltIro
