#include "core/AppErr.h"

#include "core/Beall.h"
#include "core/Kapcsolat.h"
#include "core/Seged.h"
#include "core/Verzio.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

namespace AppErr {

namespace {
struct Magyarazat {
    QStringList reszek;
    const char* uzenet;
    bool jelentes; // ask for a report afterwards
};

bool tartalmaz(const QString& t, const QStringList& parts) {
    for (const QString& p : parts)
        if (t.contains(p, Qt::CaseSensitive)) return true;
    return false;
}

QString adatbazisNev() {
    return Seged::Mezo(QStringLiteral(";"), Beall.ConStr, 1);
}
// A lost session of the program's connection, opened on the servers of a cluster: the connection
// moves to a node that still works, and the librarian is told which one was lost, instead of
// being asked to start the program again. Only in the thread that owns the connection.
bool atkapcsolt(const QString& t) {
    // Lost during a statement, gone before it, the library's own reconnect refused, killed, or a
    // node that left the cluster.
    if (!tartalmaz(t, {QStringLiteral("(2013)"), QStringLiteral("(2006)"), QStringLiteral("(2002)"),
                       QStringLiteral("(2003)"), QStringLiteral("(1927)"), QStringLiteral("(1047)")}))
        return false;
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return false;
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    if (!db.isValid() || !Kapcsolat::tobbKiszolgalo(db)) return false;
    try {
        Kapcsolat::helyreallit(db);
    } catch (const std::exception&) {
        // The next statement says what is wrong.
    }
    const std::optional<Kapcsolat::Atkapcsolas> a = Kapcsolat::atkapcsolas(db.connectionName());
    if (!a) return false;
    Seged::HibaUzenet(QStringLiteral("Megszakadt a kapcsolat a(z) %1 adatbázis-kiszolgálóval. A program a "
                                     "fürt %2 kiszolgálójához kapcsolódott, a munka folytatható. A "
                                     "megszakadt műveletet ellenőrizze, és ha nem készült el, ismételje meg.")
                          .arg(a->honnan, a->hova));
    return true;
}

// A table or view the program relies on is missing (1146): the library database is damaged or
// was left half-made, which no error report to the maker can mend. The table's name comes from
// the server's "Table 'db.name' doesn't exist".
QString hianyzoTabla(const QString& t) {
    static const QRegularExpression tabla(QStringLiteral("Table '(?:[^'.]*\\.)?([^'.]+)' doesn't exist"));
    const QRegularExpressionMatch m = tabla.match(t);
    const QString mi =
        m.hasMatch() ? QStringLiteral("a(z) „%1” tábla").arg(m.captured(1)) : QStringLiteral("egy tábla");
    return QStringLiteral("A könyvtári adatbázis sérült: hiányzik belőle %1 (1146). Ez nem a program "
                          "hibája, ezért hibajelentés sem segít rajta: az adatbázist az adatbázis "
                          "karbantartó programmal (Lapinda_Upd) kell ellenőrizni és javítani, vagy egy "
                          "mentésből visszaállítani. Kérje rendszergazdája segítségét.")
        .arg(mi);
}

} // namespace

bool ElonezetAblak(const QString& ablak) {
    return ablak == QLatin1String("frm_Elonezet") || ablak == QLatin1String("QRStandardPreview");
}

QString TitokNelkul(const QString& t) {
    QString r = t;
    const QString rejtett = QStringLiteral("***");
    if (!Beall.ConStr.isEmpty()) r.replace(Beall.ConStr, rejtett);
    // A password of a character or two would blank out ordinary letters; such a password is no
    // secret worth the damage.
    const QString jelszo = Seged::Mezo(QStringLiteral(";"), Beall.ConStr, 5);
    if (jelszo.size() >= 3) r.replace(jelszo, rejtett);
    static const QRegularExpression sqlJelszo(
        QStringLiteral(
            "((?:IDENTIFIED\\s+(?:VIA\\s+\\w+\\s+(?:USING|AS)|BY(?:\\s+PASSWORD)?)|PASSWORD\\s*\\(|"
            "PASSWORD\\s*=)\\s*)('(?:[^'\\\\]|\\\\.|'')*'|\"(?:[^\"\\\\]|\\\\.)*\")"),
        QRegularExpression::CaseInsensitiveOption);
    r.replace(sqlJelszo, QStringLiteral("\\1'***'"));
    return r;
}

QString JelentesSzoveg(const QString& t) {
    QString r = TitokNelkul(t);
    // The server quotes the statement from the point it could not read onwards; the statement
    // stays on this workstation (in the log), the report only says where it failed.
    static const QRegularExpression kozel(QStringLiteral("near '.*' at line (\\d+)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    r.replace(kozel, QStringLiteral("near '…' at line \\1"));
    return r;
}

QString NaploFajl() {
    return Seged::AdatMappa() + QLatin1Char('/') +
           QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".log");
}

QString JelentesCim(const QString& t, const QString& aktivAblak) {
    const QString base = Seged::IniOlvas(QStringLiteral("Web"), QStringLiteral("Cim")).trimmed();
    if (base.isEmpty()) return {};
    QUrl url(base.endsWith(QLatin1Char('/')) ? base + QStringLiteral("apperr.php")
                                             : base + QStringLiteral("/apperr.php"));
    // Values are percent-encoded: a message with '&', '#' or a line break must not cut the query.
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("app"), QStringLiteral("27"));
    q.addQueryItem(QStringLiteral("appnev"),
                   QStringLiteral("Lapinda-") +
                       QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    q.addQueryItem(QStringLiteral("ver"), Lapinda::ProgramVerzio);
    q.addQueryItem(QStringLiteral("form"), aktivAblak);
    q.addQueryItem(QStringLiteral("database"), adatbazisNev());
    q.addQueryItem(QStringLiteral("client"), QString());
    q.addQueryItem(QStringLiteral("err"), JelentesSzoveg(t));
    QString encoded;
    for (const auto& item : q.queryItems(QUrl::FullyDecoded)) {
        if (!encoded.isEmpty()) encoded += QLatin1Char('&');
        encoded += item.first + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(item.second));
    }
    url.setQuery(encoded, QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

void Hiba(const QString& t, const QString& aktivAblak, const QString& sajatUzenet) {
    // The log line comes first, so even the silently ignored failures are recorded.
    QFile log(NaploFajl());
    if (log.open(QIODevice::Append | QIODevice::Text)) {
        const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")) +
                             QStringLiteral(" : ") + aktivAblak + QStringLiteral(" - ") + TitokNelkul(t) +
                             QLatin1Char('\n');
        log.write(line.toUtf8());
        log.close();
    }

    if (tartalmaz(t, {QStringLiteral("List index out of bounds"), QStringLiteral("Cannot focus"),
                      QStringLiteral("Cannot open clipboard")}))
        return;

    static const Magyarazat tabla[] = {
        {{QStringLiteral("Printer index out of range"), QStringLiteral("Printer selected is not valid"),
          QStringLiteral("There is no default printer currently selected")},
         "Érvénytelen nyomtató, válasszon ki érvényes nyomtatót, és indítsa újra a programot.",
         false},
        {{QStringLiteral("A component named qr")}, "Nyomtatási probléma: indítsa újra a programot.", false},
        {{QStringLiteral("not a valid")},
         "Adat beviteli probléma: érvénytelen dátum, vagy idő formátum, nyomja meg az ESC gombot, vagy "
         "javítsa.",
         false},
        {{QStringLiteral("Access violation at address")},
         "Szoftver probléma: lehet, hogy újra kell indítani a programot.",
         false},
        {{QStringLiteral("Invalid input value")},
         "Érvénytelen érték megadás, ESC, majd add meg az újat.",
         false},
        {{QStringLiteral("(2002)"), QStringLiteral("(2003)"), QStringLiteral("(2005)"),
          QStringLiteral("(2006)"), QStringLiteral("(2013)")},
         "Internet kapcsolat megszakadt. Ellenőrizze, majd a program újraindítása szükséges.",
         false},
        {{QStringLiteral("(1213)")},
         "Adatbázis elérés probléma (1213 - Deadlock found...), a program újraindítása szükséges.",
         false},
        {{QStringLiteral("(1040)")},
         "Adatbázis elérés probléma (1040 - Túl sok felhasználói kapcsolat), a program újraindítása "
         "szükséges.",
         false},
        {{QStringLiteral("(1205)")},
         "Adatbázis elérés probléma (1205 - Lock wait timeout exceeded), hívja rendszergazdáját.",
         false},
        {{QStringLiteral("(1267)")},
         "Helytelen adatbázis kódlap beállítás (1267). Jelezze rendszergazdájának.",
         true},
    };

    // A failure while the preview is open is a printing problem, unless the program explained it.
    if (ElonezetAblak(aktivAblak) && sajatUzenet.isEmpty()) {
        Seged::HibaUzenet(
            QStringLiteral("Nyomtatási probléma, vagy érvénytelen nyomtató: Rendszer menü / "
                           "Beállítások alatt válasszon ki érvényes nyomtatót, és indítsa újra a "
                           "programot."));
        return;
    }
    if (atkapcsolt(t)) return;
    bool felismert = false;
    for (const Magyarazat& m : tabla) {
        if (tartalmaz(t, m.reszek)) {
            Seged::HibaUzenet(QString::fromUtf8(m.uzenet));
            if (!m.jelentes) return;
            felismert = true;
            break;
        }
    }
    if (!felismert && t.contains(QStringLiteral("(1146)"))) {
        Seged::HibaUzenet(hianyzoTabla(t));
        return;
    }
    // The program's own explanation is all the operator needs; there is nothing to report.
    if (!felismert && !sajatUzenet.isEmpty()) {
        Seged::HibaUzenet(sajatUzenet);
        return;
    }

    // The question shows exactly what the report would carry.
    if (!Seged::Kerdes(
            QStringLiteral("Kérem, az alábbi hibaüzenetet az OK gombra kattintva küldje el nekünk:\r\n") +
                JelentesSzoveg(t) + QStringLiteral("\r\nNyomja meg az OK gombot!"),
            QStringLiteral("Hiba"), nullptr, Parbeszed::Ikon::Hiba))
        return;
    const QString cim = JelentesCim(t, aktivAblak);
    if (cim.isEmpty()) {
        Seged::Tajekoztat(
            QStringLiteral("A hibajelentő szolgáltatás nincs beállítva. A hiba leírása a naplófájlban "
                           "található:\r\n") +
            NaploFajl());
        return;
    }
    Seged::Indit(cim, true);
}

} // namespace AppErr
