#include "DumpSzuro.h"

#include "ServerConnection.h"

namespace maint {

namespace {

// What a text keeps of its start: enough for a version, an sql_mode or a character set.
constexpr qsizetype TartottHossz = 256;

bool szoBetu(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
           u == '$' || u >= 0x80;
}

bool ures(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool szam(const QByteArray& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The client's commands that have a name (it takes them at the start of a line).
const QSet<QByteArray>& kliensParancsok() {
    static const QSet<QByteArray> s{"CLEAR",  "CONNECT", "EDIT",     "EGO",       "EXIT",   "GO",
                                    "HELP",   "NOPAGER", "NOTEE",    "NOWARNING", "PAGER",  "PRINT",
                                    "PROMPT", "QUIT",    "REHASH",   "SOURCE",    "STATUS", "SYSTEM",
                                    "TEE",    "CHARSET", "WARNINGS", "SANDBOX"};
    return s;
}

// Statements a dump is made of; any other is refused.
const QSet<QByteArray>& engedettUtasitasok() {
    static const QSet<QByteArray> s{"SET",   "TRUNCATE", "INSERT",   "REPLACE", "LOCK", "UNLOCK", "START",
                                    "BEGIN", "COMMIT",   "ROLLBACK", "CREATE",  "DROP", "ALTER",  "USE"};
    return s;
}

// Words that reach files, other servers or the whole server, or run text as SQL: never in a dump.
const QSet<QByteArray>& tiltottSzavak() {
    static const QSet<QByteArray> s{
        "PREPARE", "EXECUTE", "DEALLOCATE", "OUTFILE",    "DUMPFILE",  "LOAD_FILE", "INFILE",
        "LOAD",    "SONAME",  "DIRECTORY",  "CONNECTION", "GLOBAL",    "DELIMITER", "GRANT",
        "REVOKE",  "KILL",    "SHUTDOWN",   "INSTALL",    "UNINSTALL", "BINLOG",    "PURGE"};
    return s;
}

// The kinds of object after CREATE/DROP/ALTER that are looked for.
const QSet<QByteArray>& objektumok() {
    static const QSet<QByteArray> s{"TABLE",      "VIEW",     "TRIGGER", "INDEX",    "DATABASE", "SCHEMA",
                                    "PROCEDURE",  "FUNCTION", "EVENT",   "USER",     "ROLE",     "SERVER",
                                    "TABLESPACE", "LOGFILE",  "PACKAGE", "SEQUENCE", "SYNONYM"};
    return s;
}

const QSet<QByteArray>& engedettMotorok() {
    static const QSet<QByteArray> s{"INNODB", "ARIA", "MYISAM", "MEMORY", "HEAP"};
    return s;
}

// Character sets in which a byte of a letter is never a quote or a backslash.
const QSet<QByteArray>& engedettKodlapok() {
    static const QSet<QByteArray> s{"UTF8", "UTF8MB3", "UTF8MB4", "LATIN1", "LATIN2", "ASCII", "BINARY"};
    return s;
}

// Whether an sql_mode would make the server read quotes or backslashes otherwise than the client
// and this reader do.
bool veszelyesMod(const QByteArray& mod) {
    const QByteArray m = mod.toUpper();
    for (const char* s : {"NO_BACKSLASH_ESCAPES", "ANSI", "DB2", "MAXDB", "MSSQL", "ORACLE", "POSTGRESQL"})
        if (m.contains(s)) return true;
    return false;
}

// A system variable's name without its @@ and session scope.
QByteArray rendszerValtozo(const QByteArray& v) {
    QByteArray n = v.mid(2);
    if (n.startsWith("SESSION."))
        n = n.mid(8);
    else if (n.startsWith("LOCAL."))
        n = n.mid(6);
    return n;
}

QString nevSzoveg(const QByteArray& s) {
    return QString::fromUtf8(s.left(64));
}

} // namespace

DumpSzuro::DumpSzuro(bool teljes, qint64 maxSor) : m_teljes(teljes), m_maxSor(maxSor) {}

void DumpSzuro::elutasit(const QString& miert) const {
    throw MaintError(
        QStringLiteral("A mentés nem állítható vissza: a(z) %1. sorában %2.").arg(m_sorszam).arg(miert));
}

void DumpSzuro::kiad(const char* p, qsizetype n) {
    if (n <= 0) return;
    if (m_tart) {
        m_fej.append(p, n);
        if (m_fej.size() > m_maxSor)
            elutasit(
                QStringLiteral("túl hosszú utasítás áll (legfeljebb %1 bájt olvasható be)").arg(m_maxSor));
    } else {
        m_ki.append(p, n);
    }
}

QByteArray DumpSzuro::darab(const QByteArray& darab) {
    m_ki.clear();
    m_maradek += darab;
    qsizetype i = 0;
    for (;;) {
        const qsizetype nl = m_maradek.indexOf('\n', i);
        if (nl < 0) break;
        if (nl + 1 - i > m_maxSor) {
            ++m_sorszam;
            elutasit(QStringLiteral("túl hosszú sor áll (legfeljebb %1 bájt olvasható be)").arg(m_maxSor));
        }
        sor(m_maradek.constData() + i, nl + 1 - i, false);
        i = nl + 1;
    }
    m_maradek.remove(0, i);
    if (m_maradek.size() > m_maxSor) {
        ++m_sorszam;
        elutasit(QStringLiteral("túl hosszú sor áll (legfeljebb %1 bájt olvasható be)").arg(m_maxSor));
    }
    return std::exchange(m_ki, QByteArray());
}

QByteArray DumpSzuro::vege() {
    m_ki.clear();
    if (!m_maradek.isEmpty()) {
        const QByteArray s = std::exchange(m_maradek, QByteArray());
        sor(s.constData(), s.size(), true);
    }
    if (m_hol != Hol::Kod || m_vegrehajtott || m_tokenek > 0 || m_hatarolo != ";")
        elutasit(QStringLiteral("ér véget, egy lezáratlan szövegben, megjegyzésben vagy utasításban"));
    m_ki += m_fej; // comments after the last statement
    m_fej.clear();
    return std::exchange(m_ki, QByteArray());
}

void DumpSzuro::sor(const char* p, qsizetype n, bool utolso) {
    ++m_sorszam;
    qsizetype kezd = 0; // [kezd, i) is read but not yet given out
    auto kiir = [&](qsizetype ig) {
        kiad(p + kezd, ig - kezd);
        kezd = ig;
    };
    qsizetype i = 0;

    // DELIMITER is the client's: a line of its own at a statement's start.
    if (m_hol == Hol::Kod && !m_vegrehajtott && m_tokenek == 0) {
        qsizetype j = 0;
        while (j < n && ures(p[j]))
            ++j;
        if (n - j > 9 && qstrnicmp(p + j, "delimiter", 9) == 0 && ures(p[j + 9])) {
            j += 9;
            while (j < n && ures(p[j]))
                ++j;
            const qsizetype a = j;
            while (j < n && !ures(p[j]))
                ++j;
            const QByteArray uj(p + a, j - a);
            while (j < n && ures(p[j]))
                ++j;
            if (uj.isEmpty() || j < n || uj.contains('\\') || uj.contains('\'') || uj.contains('"') ||
                uj.contains('`') || uj.contains('#') || uj.contains("/*") || uj.contains("*/") ||
                uj.contains("--"))
                elutasit(QStringLiteral("nem egyértelmű határolót választ"));
            m_hatarolo = uj;
            m_ki += m_fej;
            m_fej.clear();
            m_ki.append(p, n);
            return;
        }
    }

    while (i < n) {
        const char c = p[i];
        const char k1 = i + 1 < n ? p[i + 1] : '\0';
        switch (m_hol) {
        case Hol::Szoveg:
        case Hol::Idezojel: {
            const char q = m_hol == Hol::Szoveg ? '\'' : '"';
            if (c == '\\') {
                // The client and the server read a double-quoted text's backslash differently when
                // the quotes mark names (ANSI_QUOTES).
                if (m_hol == Hol::Idezojel)
                    elutasit(QStringLiteral("idézőjeles szövegben fordított perjel áll"));
                if (i + 1 >= n) {
                    ++i; // the escaped character is the next line's first: a line break here
                    continue;
                }
                if (m_akt.szoveg.size() < TartottHossz) {
                    switch (k1) {
                    case 'n':
                        m_akt.szoveg += '\n';
                        break;
                    case 't':
                        m_akt.szoveg += '\t';
                        break;
                    case 'r':
                        m_akt.szoveg += '\r';
                        break;
                    case '0':
                        m_akt.szoveg += '\0';
                        break;
                    default:
                        m_akt.szoveg += k1;
                    }
                } else {
                    m_akt.hosszu = true;
                }
                i += 2;
                continue;
            }
            if (c == q) {
                if (k1 == q) {
                    if (m_akt.szoveg.size() < TartottHossz) m_akt.szoveg += q;
                    i += 2;
                    continue;
                }
                m_hol = Hol::Kod;
                ++i;
                kiir(i);
                if (m_tart) m_akt.veg = m_fej.size();
                token(std::exchange(m_akt, Token{}));
                continue;
            }
            if (m_vegrehajtott && c == '*' && k1 == '/')
                elutasit(QStringLiteral("végrehajtandó megjegyzésen belüli szövegben */ áll"));
            if (m_akt.szoveg.size() < TartottHossz)
                m_akt.szoveg += c;
            else
                m_akt.hosszu = true;
            ++i;
            continue;
        }
        case Hol::Nev:
            if (c == '`') {
                if (k1 == '`') {
                    if (m_akt.szoveg.size() < TartottHossz) m_akt.szoveg += c;
                    i += 2;
                    continue;
                }
                m_hol = Hol::Kod;
                ++i;
                kiir(i);
                if (m_tart) m_akt.veg = m_fej.size();
                token(std::exchange(m_akt, Token{}));
                continue;
            }
            if (m_vegrehajtott && c == '*' && k1 == '/')
                elutasit(QStringLiteral("végrehajtandó megjegyzésen belüli névben */ áll"));
            if (m_akt.szoveg.size() < TartottHossz)
                m_akt.szoveg += c;
            else
                m_akt.hosszu = true;
            ++i;
            continue;
        case Hol::Megjegyzes:
            if (c == '*' && k1 == '/') {
                m_hol = Hol::Kod;
                i += 2;
            } else {
                ++i;
            }
            continue;
        case Hol::Kod:
            break;
        }

        // Code, as the client reads it: its commands first, then the delimiter, then comments.
        if (m_kihagyott) {
            // /*M!999999 ... */: the server skips it; the client reads it for its own commands.
            if (c == '\\' && k1 == '-') {
                i += 2;
            } else if (c == '*' && k1 == '/') {
                m_kihagyott = false;
                m_vegrehajtott = false;
                i += 2;
            } else if (c == '\\' || c == '\'' || c == '"' || c == '`' || c == '#' || c == '\0' ||
                       (c == '/' && k1 == '*') ||
                       qstrncmp(p + i, m_hatarolo.constData(), size_t(m_hatarolo.size())) == 0) {
                elutasit(QStringLiteral("nem egyértelmű megjegyzés áll"));
            } else {
                ++i;
            }
            continue;
        }
        if (c == '\\') {
            // The client's one-letter commands; only "enable the sandbox mode" (\-) of
            // mariadb-dump's first line is let through.
            if (m_vegrehajtott && k1 == '-') {
                i += 2;
                continue;
            }
            elutasit(QStringLiteral("a mariadb kliensnek szóló parancs áll (\\%1)")
                         .arg(QString::fromLatin1(&k1, k1 > ' ' && k1 < 127 ? 1 : 0)));
        }
        if (n - i >= m_hatarolo.size() &&
            qstrncmp(p + i, m_hatarolo.constData(), size_t(m_hatarolo.size())) == 0) {
            if (m_vegrehajtott)
                elutasit(QStringLiteral("végrehajtandó megjegyzésen belül ér véget az utasítás"));
            i += m_hatarolo.size();
            kiir(i);
            utasitasVege();
            continue;
        }
        if (c == '#' || (c == '-' && k1 == '-' && (i + 2 >= n || ures(p[i + 2])))) {
            if (m_vegrehajtott) elutasit(QStringLiteral("végrehajtandó megjegyzésen belül megjegyzés áll"));
            if (c == '-' && i + 2 >= n && !utolso) elutasit(QStringLiteral("nem egyértelmű megjegyzés áll"));
            // mariadb-dump's head names the database dumped, also without --databases: the views
            // the server writes with that name are the target's.
            if (m_teljes && i == 0 && m_forras.isEmpty() && m_sorszam <= 20 &&
                qstrncmp(p, "-- Host: ", 9) == 0) {
                const QByteArray s(p, n);
                const qsizetype d = s.indexOf("Database: ");
                if (d >= 0) m_forras = QString::fromUtf8(s.mid(d + 10).trimmed());
            }
            i = n; // the rest of the line
            continue;
        }
        if (c == '-' && k1 == '-' && i + 2 < n && static_cast<unsigned char>(p[i + 2]) < 0x20)
            elutasit(QStringLiteral("nem egyértelmű megjegyzés áll"));
        if (c == '/' && k1 == '*') {
            if (m_vegrehajtott) elutasit(QStringLiteral("egymásba ágyazott megjegyzés áll"));
            const char k2 = i + 2 < n ? p[i + 2] : '\0';
            const char k3 = i + 3 < n ? p[i + 3] : '\0';
            if (k2 == '!' || (k2 == 'M' && k3 == '!')) {
                // Executable comment: code for the server (from the version it names).
                const bool maria = k2 == 'M';
                i += maria ? 4 : 3;
                const qsizetype v = i;
                while (i < n && i - v < (maria ? 6 : 5) && p[i] >= '0' && p[i] <= '9')
                    ++i;
                m_vegrehajtott = true;
                m_kihagyott = maria && QByteArray(p + v, i - v) == "999999";
                continue;
            }
            // Optimizer hints are read by newer clients and servers otherwise than comments.
            if (k2 == '+') elutasit(QStringLiteral("nem egyértelmű megjegyzés áll"));
            m_hol = Hol::Megjegyzes;
            i += 2;
            continue;
        }
        if (m_vegrehajtott && c == '*' && k1 == '/') {
            m_vegrehajtott = false;
            i += 2;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`') {
            m_hol = c == '\'' ? Hol::Szoveg : c == '"' ? Hol::Idezojel : Hol::Nev;
            m_akt = Token{c == '`' ? Fajta::Nev : Fajta::Szoveg, QByteArray(), false};
            if (m_tart) m_akt.kezd = m_fej.size() + (i - kezd);
            ++i;
            continue;
        }
        if (ures(c)) {
            ++i;
            continue;
        }
        if (c == '\0') elutasit(QStringLiteral("NUL bájt áll"));
        if (szoBetu(c)) {
            qsizetype j = i;
            while (j < n && szoBetu(p[j]))
                ++j;
            Token t{Fajta::Szo, QByteArray(p + i, j - i), false};
            if (m_tart) t.kezd = m_fej.size() + (i - kezd);
            kiir(j);
            if (m_tart) t.veg = m_fej.size();
            token(std::move(t));
            i = j;
            continue;
        }
        if (c == '@' && (szoBetu(k1) || k1 == '@')) {
            qsizetype j = i + 1;
            if (p[j] == '@') ++j;
            while (j < n && (szoBetu(p[j]) || p[j] == '.'))
                ++j;
            kiir(j);
            token(Token{Fajta::Valtozo, QByteArray(p + i, j - i).toUpper(), false});
            i = j;
            continue;
        }
        ++i;
        kiir(i);
        token(Token{Fajta::Jel, QByteArray(1, c), false});
    }
    kiir(n);
}

void DumpSzuro::ertekVege() {
    const bool jo = m_ertekTokenek >= 1 && m_ertekJo && (m_ertek == Ertek::Kodlap || m_ertekTokenek == 1);
    switch (m_ertek) {
    case Ertek::SqlMod:
    case Ertek::Kodlap:
        if (!jo)
            elutasit(
                QStringLiteral("a szövegek olvasásának szabályát változtatja (sql_mode, karakterkészlet)"));
        break;
    case Ertek::Valtozo:
        m_valtozok.insert(m_ertekValtozo, jo);
        break;
    case Ertek::Nincs:
        break;
    }
    m_ertek = Ertek::Nincs;
}

void DumpSzuro::token(Token t) {
    const QByteArray F = t.fajta == Fajta::Szo ? t.szoveg.toUpper() : QByteArray();
    const bool jel = t.fajta == Fajta::Jel;
    const char j = jel ? t.szoveg.at(0) : '\0';

    if (m_tokenek == 0) {
        if (t.fajta != Fajta::Szo) elutasit(QStringLiteral("nem utasítás áll"));
        if (kliensParancsok().contains(F))
            elutasit(QStringLiteral("a mariadb kliensnek szóló parancs áll (%1)").arg(nevSzoveg(t.szoveg)));
        if (!engedettUtasitasok().contains(F))
            elutasit(QStringLiteral("nem engedett utasítás áll (%1)").arg(nevSzoveg(t.szoveg)));
        m_elso = F;
        // USE and CREATE wait for their end: a full dump's own database is left out.
        if (F != "USE" && F != "CREATE") {
            m_ki += m_fej;
            m_fej.clear();
            m_tart = false;
        }
    }
    ++m_tokenek;

    if (t.fajta == Fajta::Szo && !F.isEmpty() && (F[0] < '0' || F[0] > '9') && tiltottSzavak().contains(F))
        elutasit(QStringLiteral("nem engedett utasítás áll (%1)").arg(nevSzoveg(t.szoveg)));
    if (t.fajta == Fajta::Valtozo && t.szoveg.startsWith("@@") &&
        (t.szoveg.startsWith("@@GLOBAL.") || t.szoveg == "@@GLOBAL"))
        elutasit(QStringLiteral("a kiszolgáló egészére szóló beállítás áll"));

    // The value of an assignment being checked.
    const bool ertekben = m_ertek != Ertek::Nincs;
    if (ertekben) {
        if (jel && (j == '(')) ++m_melyseg;
        if (jel && (j == ')')) --m_melyseg;
        if (m_melyseg == 0 && jel && (j == ',' || j == ';')) {
            ertekVege();
        } else {
            if (m_ertekTokenek == 0) {
                switch (m_ertek) {
                case Ertek::SqlMod:
                    m_ertekJo = (t.fajta == Fajta::Szoveg && !t.hosszu && !veszelyesMod(t.szoveg)) ||
                                (t.fajta == Fajta::Valtozo && m_valtozok.value(t.szoveg, false));
                    break;
                case Ertek::Kodlap:
                    m_ertekJo = ((t.fajta == Fajta::Szo || t.fajta == Fajta::Szoveg) &&
                                 engedettKodlapok().contains(t.szoveg.toUpper())) ||
                                (t.fajta == Fajta::Valtozo && m_valtozok.value(t.szoveg, false));
                    break;
                case Ertek::Valtozo:
                    m_ertekJo = t.fajta == Fajta::Valtozo && t.szoveg.startsWith("@@");
                    break;
                case Ertek::Nincs:
                    break;
                }
            }
            ++m_ertekTokenek;
        }
    } else {
        if (jel && j == '(') ++m_melyseg;
        if (jel && j == ')') --m_melyseg;
    }

    // An assignment: to sql_mode or the client's character set (they decide how the rest is read),
    // or to a user variable (which may hold a session value to be put back).
    if (!ertekben && jel && j == '=') {
        const Token& cel = m_elozo.fajta == Fajta::Jel && m_elozo.szoveg == ":" ? m_elozo2 : m_elozo;
        QByteArray nev;
        if (cel.fajta == Fajta::Szo)
            nev = cel.szoveg.toUpper();
        else if (cel.fajta == Fajta::Valtozo && cel.szoveg.startsWith("@@"))
            nev = rendszerValtozo(cel.szoveg);
        if (nev == "SQL_MODE")
            m_ertek = Ertek::SqlMod;
        else if (nev == "CHARACTER_SET_CLIENT")
            m_ertek = Ertek::Kodlap;
        else if (cel.fajta == Fajta::Valtozo && !cel.szoveg.startsWith("@@")) {
            m_ertek = Ertek::Valtozo;
            m_ertekValtozo = cel.szoveg;
        }
        if (m_ertek != Ertek::Nincs) {
            m_ertekTokenek = 0;
            m_ertekJo = false;
            m_melyseg = 0;
        }
    }
    if (!ertekben && m_elso == "SET" && t.fajta == Fajta::Szo &&
        (F == "NAMES" || F == "CHARSET" ||
         (F == "SET" && m_elozo.fajta == Fajta::Szo && m_elozo.szoveg.toUpper() == "CHARACTER"))) {
        m_ertek = Ertek::Kodlap;
        m_ertekTokenek = 0;
        m_ertekJo = false;
        m_melyseg = 0;
    }
    if (t.fajta == Fajta::Valtozo && !t.szoveg.startsWith("@@") && m_elozo.fajta == Fajta::Szo &&
        m_elozo.szoveg.toUpper() == "INTO")
        m_valtozok.insert(t.szoveg, false);

    // A name before '.': perhaps another database's.
    if (jel && j == '.' &&
        (m_elozo.fajta == Fajta::Nev || (m_elozo.fajta == Fajta::Szo && !szam(m_elozo.szoveg)))) {
        const QByteArray f = m_elozo.szoveg.toUpper();
        const QString nev = QString::fromUtf8(m_elozo.szoveg);
        if (m_tart && !m_forras.isEmpty() && nev == m_forras && m_elozo.kezd >= 0 &&
            m_elozo.veg <= m_fej.size()) {
            if (!cel.isEmpty()) {
                QByteArray uj = cel.toUtf8();
                uj.replace('`', "``");
                m_fej.replace(m_elozo.kezd, m_elozo.veg - m_elozo.kezd, '`' + uj + '`');
            }
        } else if (m_elozo.fajta == Fajta::Nev || (f != "NEW" && f != "OLD")) {
            m_minositok.insert(nev);
            if (minositoEllenor) minositoEllenor(nev);
        }
    }

    // The storage engine: only those that keep the rows in the server's own files.
    if (m_engine && !(jel && j == '=')) {
        if (!((t.fajta == Fajta::Szo || t.fajta == Fajta::Nev) &&
              engedettMotorok().contains(t.szoveg.toUpper())))
            elutasit(QStringLiteral("nem engedett tárolómotor áll"));
        m_engine = false;
    }
    if (F == "ENGINE") m_engine = true;

    // CREATE/DROP/ALTER: what they make or remove.
    if ((m_elso == "CREATE" || m_elso == "DROP" || m_elso == "ALTER") && m_objektum.isEmpty() &&
        t.fajta == Fajta::Szo && objektumok().contains(F)) {
        m_objektum = F;
        if (F == "DATABASE" || F == "SCHEMA") {
            // Only a full dump's own, once, at its head; it is left out.
            if (m_elso != "CREATE" || !m_teljes || m_adatbazisVolt)
                elutasit(QStringLiteral("adatbázist hoz létre, módosít vagy töröl"));
            m_adatbazisNev = true;
            m_adatbazisVolt = true;
            m_eldob = true;
        } else if (!(F == "TABLE" || F == "VIEW" || F == "TRIGGER" || F == "INDEX") ||
                   (m_elso == "ALTER" && F != "TABLE")) {
            elutasit(QStringLiteral("nem engedett utasítás áll (%1 %2)")
                         .arg(QString::fromUtf8(m_elso), QString::fromUtf8(F)));
        }
    } else if (m_adatbazisNev && (t.fajta == Fajta::Nev ||
                                  (t.fajta == Fajta::Szo && F != "IF" && F != "NOT" && F != "EXISTS"))) {
        m_forras = QString::fromUtf8(t.szoveg);
        m_adatbazisNev = false;
    } else if (m_adatbazisNev && !(t.fajta == Fajta::Szo)) {
        elutasit(QStringLiteral("adatbázist hoz létre, módosít vagy töröl"));
    }

    // USE: only of the full dump's own database, which is the target here; it is left out.
    if (m_elso == "USE" && m_tokenek == 2) {
        if (t.fajta != Fajta::Nev && t.fajta != Fajta::Szo)
            elutasit(QStringLiteral("másik adatbázisra vált"));
        if (m_forras.isEmpty() || QString::fromUtf8(t.szoveg) != m_forras)
            elutasit(QStringLiteral("másik adatbázisra vált (USE %1)").arg(nevSzoveg(t.szoveg)));
        m_eldob = true;
    }
    if (m_elso == "USE" && m_tokenek > 2) elutasit(QStringLiteral("másik adatbázisra vált"));

    // INSERT into `verzio`: its texts are the dump's version.
    if ((m_elso == "INSERT" || m_elso == "REPLACE") && m_tokenek > 1) {
        if (m_insertAllapot == 0) {
            if (t.fajta == Fajta::Nev || (t.fajta == Fajta::Szo && F != "LOW_PRIORITY" && F != "DELAYED" &&
                                          F != "HIGH_PRIORITY" && F != "IGNORE" && F != "INTO")) {
                m_verzioInsert = t.szoveg.toLower() == "verzio";
                m_insertAllapot = 1;
            }
        } else if (m_insertAllapot == 1) {
            if (jel && j == '.') m_verzioInsert = false;
            m_insertAllapot = 2;
        }
        if (F == "VALUES" || F == "VALUE") m_values = true;
        if (m_verzioInsert && m_values && t.fajta == Fajta::Szoveg && !t.hosszu && m_verziok.size() < 1000)
            m_verziok << QString::fromUtf8(t.szoveg);
    }

    m_elozo2 = std::exchange(m_elozo, std::move(t));
}

void DumpSzuro::utasitasVege() {
    if (m_ertek != Ertek::Nincs) ertekVege();
    if (m_tokenek > 0) {
        if ((m_elso == "CREATE" || m_elso == "DROP" || m_elso == "ALTER") && m_objektum.isEmpty())
            elutasit(QStringLiteral("nem engedett utasítás áll (%1)").arg(QString::fromUtf8(m_elso)));
        if (m_elso == "USE" && m_tokenek != 2) elutasit(QStringLiteral("másik adatbázisra vált"));
        if (m_adatbazisNev) elutasit(QStringLiteral("adatbázist hoz létre, módosít vagy töröl"));
        if (m_engine) elutasit(QStringLiteral("nem engedett tárolómotor áll"));
    }
    if (m_tart) {
        if (!m_eldob) m_ki += m_fej;
        m_fej.clear();
    }
    m_tart = true;
    m_eldob = false;
    m_tokenek = 0;
    m_melyseg = 0;
    m_elso.clear();
    m_objektum.clear();
    m_elozo = Token{};
    m_elozo2 = Token{};
    m_engine = false;
    m_verzioInsert = false;
    m_values = false;
    m_insertAllapot = 0;
    m_adatbazisNev = false;
}

} // namespace maint
