#include "ServerConnection.h"

#include "core/Kapcsolat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unistd.h>
#include <QSqlError>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUuid>

namespace maint {

namespace {
QString unquoteOption(QString value) {
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        const QChar q = value.front();
        value = value.mid(1, value.size() - 2);
        QString out;
        for (int i = 0; i < value.size(); ++i) {
            if (value[i] == '\\' && i + 1 < value.size()) {
                const QChar n = value[++i];
                out += n == 'n' ? QChar('\n') : n == 't' ? QChar('\t') : n == 's' ? QChar(' ') : n;
            } else {
                out += value[i];
            }
        }
        Q_UNUSED(q);
        return out;
    }
    return value;
}
} // namespace

ServerLogin ServerLogin::fromOptionFile(const QString& path, QStringList* found) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw MaintError(QStringLiteral("A beállítófájl nem olvasható: %1").arg(path), Hibafajta::Parancssor);
    ServerLogin login;
    QString ca;
    // As the client reads them, the last one winning: "ssl" and a CA file turn TLS on, "skip-ssl"
    // and "ssl=0" turn it off.
    bool ssl = false;
    bool ellenoriz = false; // ssl-verify-server-cert
    // A switch's value as the MariaDB option reader takes it.
    auto igen = [](const QString& v) {
        return !(v == QLatin1String("0") || v.compare(QLatin1String("OFF"), Qt::CaseInsensitive) == 0 ||
                 v.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0);
    };
    bool inClient = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';')) continue;
        if (line.startsWith('[')) {
            inClient = line == QLatin1String("[client]");
            continue;
        }
        if (!inClient) continue;
        const int eq = line.indexOf('=');
        // Option names may be written with '-' or '_'.
        const QString key = (eq < 0 ? line : line.left(eq)).trimmed().replace('_', '-');
        if (eq < 0) {
            // A switch without a value.
            if (key == QLatin1String("ssl") || key == QLatin1String("skip-ssl"))
                ssl = key == QLatin1String("ssl");
            else if (key == QLatin1String("ssl-verify-server-cert") ||
                     key == QLatin1String("skip-ssl-verify-server-cert"))
                ellenoriz = key == QLatin1String("ssl-verify-server-cert");
            else
                continue;
            if (found && !found->contains(key)) found->append(key);
            continue;
        }
        QString raw = line.mid(eq + 1).trimmed();
        if (!raw.startsWith('"') && !raw.startsWith('\'')) {
            // An unquoted value ends where a comment begins.
            static const QRegularExpression comment(QStringLiteral("\\s#.*$"));
            raw.remove(comment);
        }
        const QString value = unquoteOption(raw);
        if (key == QLatin1String("host"))
            login.host = value;
        else if (key == QLatin1String("port"))
            login.port = value.toInt();
        else if (key == QLatin1String("user"))
            login.user = value;
        else if (key == QLatin1String("password"))
            login.password = value;
        else if (key == QLatin1String("ssl-ca"))
            ca = value;
        else if (key == QLatin1String("ssl"))
            ssl = igen(value);
        else if (key == QLatin1String("ssl-verify-server-cert"))
            ellenoriz = igen(value);
        else
            continue;
        if (key == QLatin1String("ssl-ca")) ssl = true;
        if (found && !found->contains(key)) found->append(key);
    }
    if (!ssl) return login;
    if (!ca.isEmpty()) {
        // With a CA file the server is checked, also by the client (see ClientOptionFile).
        login.tls.mod = ::Kapcsolat::TlsMod::Ellenoriz;
        login.tls.caFajl = QFileInfo(ca).absoluteFilePath();
    } else if (ellenoriz) {
        // A check with no CA file: the connection refuses it with a message.
        login.tls.mod = ::Kapcsolat::TlsMod::Ellenoriz;
    } else {
        login.tls.mod = ::Kapcsolat::TlsMod::Kotelezo;
    }
    return login;
}

bool ervenyesAdatbazisNev(const QString& name) {
    // The whole text: "$" alone would also accept a name that ends in a line break.
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_]{1,64}")));
    return re.match(name).hasMatch();
}

QByteArray ClientOptionFile::quoteValue(const QString& value) {
    QByteArray out = "\"";
    for (const char c : value.toUtf8()) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    out += '"';
    return out;
}

namespace {

// The option files alive now, for the signal handler: a killed maintenance program must not leave
// a password behind in the temporary folder. Plain arrays: a handler may only touch such data.
constexpr int kLegtobbFajl = 8;
char g_fajlok[kLegtobbFajl][4096];
char g_mappak[kLegtobbFajl][4096];
volatile sig_atomic_t g_foglalt[kLegtobbFajl];

extern "C" void optionFajlTorlo(int jel) {
    for (int i = 0; i < kLegtobbFajl; ++i)
        if (g_foglalt[i]) {
            ::unlink(g_fajlok[i]);
            ::rmdir(g_mappak[i]);
        }
    // Then as the signal would have ended the program anyway.
    ::signal(jel, SIG_DFL);
    ::raise(jel);
}

int fajlFelvesz(const QString& path, const QString& mappa) {
    static std::once_flag egyszer;
    std::call_once(egyszer, [] {
        for (int jel : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            ::signal(jel, optionFajlTorlo);
    });
    const QByteArray helyi = QFile::encodeName(path);
    const QByteArray helyiMappa = QFile::encodeName(mappa);
    for (int i = 0; i < kLegtobbFajl; ++i) {
        if (g_foglalt[i] || helyi.size() >= int(sizeof g_fajlok[i])) continue;
        std::memcpy(g_fajlok[i], helyi.constData(), size_t(helyi.size()) + 1);
        std::memcpy(g_mappak[i], helyiMappa.constData(), size_t(helyiMappa.size()) + 1);
        g_foglalt[i] = 1;
        return i;
    }
    return -1;
}

} // namespace

ClientOptionFile::ClientOptionFile(const ServerLogin& login) {
    // A folder only the owner may enter (mkdtemp makes it 0700), and the file in it 0600 from its
    // creation on: no other user can open it, or even learn its name, while the tool runs.
    QByteArray minta = QFile::encodeName(QDir::tempPath() + QStringLiteral("/lapinda-XXXXXX"));
    if (!::mkdtemp(minta.data())) throw MaintError(QStringLiteral("Nem hozható létre ideiglenes mappa."));
    m_mappa = QFile::decodeName(minta);
    // Known to the signal handler before the file exists: a kill at any moment after this removes
    // both.
    m_path = m_mappa + QStringLiteral("/kliens.cnf");
    m_hely = fajlFelvesz(m_path, m_mappa);
    QFile tmp(m_path);
    if (!tmp.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        torol();
        throw MaintError(QStringLiteral("Nem hozható létre ideiglenes fájl."));
    }
    tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray text = "[client]\n";
    text += "host=" + quoteValue(login.host) + "\n";
    text += "port=" + QByteArray::number(login.port) + "\n";
    text += "user=" + quoteValue(login.user) + "\n";
    text += "password=" + quoteValue(login.password) + "\n";
    text += "protocol=TCP\n";
    if (login.tls.mod != ::Kapcsolat::TlsMod::Nincs) text += "ssl\n";
    if (login.tls.mod == ::Kapcsolat::TlsMod::Ellenoriz)
        text += "ssl-ca=" + quoteValue(login.tls.caFajl) + "\nssl-verify-server-cert\n";
    text += "default-character-set=utf8mb4\n";
    const bool irva = tmp.write(text) == text.size();
    tmp.close();
    if (!irva) {
        torol();
        throw MaintError(QStringLiteral("Nem írható az ideiglenes fájl: %1").arg(m_path));
    }
}

ClientOptionFile::~ClientOptionFile() {
    torol();
}

void ClientOptionFile::torol() {
    if (!m_path.isEmpty()) QFile::remove(m_path);
    if (!m_mappa.isEmpty()) QDir().rmdir(m_mappa);
    if (m_hely >= 0) g_foglalt[m_hely] = 0;
    m_hely = -1;
}

QSqlDatabase openServer(const ServerLogin& login, const QString& database, const QString& connectionName) {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QMYSQL")))
        throw MaintError(QStringLiteral("A Qt MySQL/MariaDB adatbázis-meghajtója nem tölthető be "
                                        "(libqt6sql6-mysql csomag)."));
    ::Kapcsolat::Adatok a;
    a.adatbazis = database;
    a.kiszolgalo = login.host;
    a.port = login.port;
    a.felhasznalo = login.user;
    a.jelszo = login.password;
    a.tls = login.tls;
    a.hosszuUtasitasok = true;
    const QSqlError err = ::Kapcsolat::probal(connectionName, a);
    if (err.type() != QSqlError::NoError) {
        // No half-registered connection stays behind the failure.
        QSqlDatabase::removeDatabase(connectionName);
        const QString text = err.databaseText().isEmpty() ? err.text() : err.databaseText();
        const int code = err.nativeErrorCode().toInt();
        const QString where = QStringLiteral("%1:%2").arg(login.host).arg(login.port);
        switch (code) {
        case 1044: // no rights on the database
        case 1045: // wrong user or password
        case 1698: // account without password login
            throw MaintError(QStringLiteral("A kiszolgáló (%1) elutasította a bejelentkezést: %2 (%3). "
                                            "Ellenőrizze a felhasználónevet és a jelszót.")
                                 .arg(where, text, err.nativeErrorCode()),
                             Hibafajta::Bejelentkezes);
        case 1049:
            throw MaintError(QStringLiteral("A(z) %1 adatbázis nem létezik.").arg(database),
                             Hibafajta::NincsAdatbazis);
        case 2002: // socket
        case 2003: // TCP connection refused or timed out
        case 2005: // unknown host
        case 2006:
        case 2013:
            throw MaintError(QStringLiteral("A kiszolgáló nem érhető el (%1): %2 (%3)")
                                 .arg(where, text, err.nativeErrorCode()),
                             Hibafajta::Elerhetetlen);
        default:
            throw MaintError(QStringLiteral("A kiszolgálóhoz nem sikerült kapcsolódni (%1): %2 (%3)")
                                 .arg(where, text, err.nativeErrorCode()));
        }
    }
    return QSqlDatabase::database(connectionName, false);
}

Kapcsolat::Kapcsolat(const ServerLogin& login, const QString& database)
    : m_name(QStringLiteral("maint-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    m_db = openServer(login, database, m_name);
}

Kapcsolat::~Kapcsolat() {
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void runClientScript(const ServerLogin& login, const QString& database, const QByteArray& sql) {
    const QString client = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
    if (client.isEmpty())
        throw MaintError(QStringLiteral("A mariadb kliens nem található (mariadb-client csomag)."));
    ClientOptionFile options(login);
    QStringList args{QStringLiteral("--defaults-extra-file=") + options.path(), QStringLiteral("--batch"),
                     QStringLiteral("--show-warnings=0")};
    if (!database.isEmpty()) args << QStringLiteral("--database=") + database;
    QProcess p;
    p.start(client, args);
    if (!p.waitForStarted()) throw MaintError(QStringLiteral("A mariadb kliens nem indítható."));
    p.write(sql);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        throw MaintError(QStringLiteral("Az SQL parancsfájl futtatása sikertelen: %1")
                             .arg(QString::fromUtf8(p.readAllStandardError()).trimmed()));
    }
}

} // namespace maint
