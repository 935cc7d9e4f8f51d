/*
 * Keeps a browsable query: its SQL as editable lines, the rows it returned and a current row with
 * eof and bof flags. nyit runs ujraolvas, which runs beolvas; beolvas either hands the statement
 * to a Lapozo pager, reads it on a worker thread, or runs it directly into an OszlopTar. The pager
 * is used when paging is enabled, a key field is set and Lapozo accepts the statement. The value
 * and field accessors ask m_lapAktiv which of the two stores to read, so callers need not know
 * whether the list is paged. tartalomValtozikElotte is emitted before the old rows are dropped, so
 * that the grids let go of them first.
 */
#include "core/Adathalmaz.h"

#include "core/Kapcsolat.h"
#include "core/LapindaHiba.h"
#include "core/Lapozo.h"
#include "core/Seged.h"

#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <malloc.h>
#include <optional>
#include <thread>

Adathalmaz::Adathalmaz(QObject* parent, const QString& connectionName)
    : SorForras(parent), m_kapcsolat(connectionName) {}

Adathalmaz::~Adathalmaz() = default;

void Adathalmaz::setSql(const QStringList& lines) {
    m_sorok = lines;
}

void Adathalmaz::setSql(const QString& text) {
    QString t = text;
    // Without this, text with CRLF line ends would split into lines ending in "\r".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_sorok = t.split(QLatin1Char('\n'));
}

QString Adathalmaz::sql() const {
    return m_sorok.join(QLatin1Char('\n'));
}

QString Adathalmaz::feltetel(const QString& condition, bool firstOnly) {
    return Seged::SqlFeltetel(m_sorok, condition, firstOnly);
}

QString Adathalmaz::rendezes(const QString& orderBy) {
    return Seged::SqlRendezes(m_sorok, orderBy);
}

QString Adathalmaz::feltetelHozzafuz(const QString& extra) {
    return Seged::SqlFeltetelHozzafuz(m_sorok, extra);
}

void Adathalmaz::setLapozva(bool igen) {
    m_lapozva = igen;
}

const OszlopTar& Adathalmaz::tar() const {
    // While paging, m_tar is empty, so the field definitions come from the pager's sample record.
    return m_lapAktiv ? m_lap->minta() : m_tar;
}

OszlopTar Adathalmaz::hatterOlvas() {
    OszlopTar t;
    std::optional<LapindaHiba> hiba;
    // The worker counts rows into szamlalo, and the 200 ms timer below reads it for toltesHalad.
    std::atomic<qint64> szamlalo{0};
    const QString szoveg = sql();
    QEventLoop loop;
    // The worker makes, uses and removes its own connection: a connection belongs to one thread.
    std::thread munkas([&] {
        const QString nev = QStringLiteral("hatter-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            QSqlDatabase db;
            try {
                // On failure hiba is set and db stays closed, so the query below is skipped.
                db = Kapcsolat::masol(QLatin1String(QSqlDatabase::defaultConnection), nev);
            } catch (const LapindaHiba& e) {
                hiba = e;
            }
            if (db.isOpen()) {
                // Nothing may leave the thread: an exception there would end the program.
                try {
                    t = OszlopTar::lekerdez(db, szoveg, &szamlalo);
                } catch (const LapindaHiba& e) {
                    hiba = e;
                } catch (const std::exception& e) {
                    hiba = LapindaHiba(QString::fromUtf8(e.what()));
                } catch (...) {
                    hiba = LapindaHiba(QStringLiteral("Ismeretlen hiba"));
                }
            }
            db.close();
        }
        // The connection is removed only after the block holding db has ended, so no handle to it
        // is left at that point.
        QSqlDatabase::removeDatabase(nev);
        // Queued, so quit runs in this thread's loop. If the worker ends before loop.exec starts,
        // the posted event still waits in the queue and ends the loop at once.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    QTimer halad;
    halad.setInterval(200);
    connect(&halad, &QTimer::timeout, this, [this, &szamlalo] { Q_EMIT toltesHalad(szamlalo.load()); });
    halad.start();
    // tolt() reports true while the nested loop runs, so code reached from paint or timers can see
    // that the set must not be touched.
    m_tolt = true;
    // Paint and timers go on meanwhile; what the user types waits until the rows are here.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_tolt = false;
    munkas.join();
    // The worker's error is rethrown here, in the calling thread, after the worker has been
    // joined.
    if (hiba) throw *hiba;
    return t;
}

bool Adathalmaz::lapozhato() const {
    return m_lapozva && !m_kulcsMezo.isEmpty() && Lapozo::lapozhato(m_sorok);
}

void Adathalmaz::beolvas(const QVariant& kulcs, int tartalek) {
    if (lapozhato()) {
        // The pager and its connections are made once, on the first paged read, and are reused by
        // later reads.
        if (!m_lap) {
            m_lap = std::make_unique<Lapozo>(m_kapcsolat);
            connect(m_lap.get(), &Lapozo::kulcsokMegjottek, this, [this] {
                if (m_lapAktiv) Q_EMIT sorokErkeztek();
            });
            connect(m_lap.get(), &Lapozo::elterult, this, &Adathalmaz::lapElterult);
        }
        // The grids let go of the rows before the pager drops them.
        Q_EMIT tartalomValtozikElotte();
        // The column store is emptied because tar() and the value methods now read from the pager.
        m_tar = OszlopTar();
        m_lapAktiv = true;
        Lapozo::Beallitas b;
        b.kulcsMezo = m_kulcsMezo;
        b.kulcsTabla = m_kulcsTabla;
        b.szamlaloSql = m_szamlaloSql;
        b.kulcsKifejezes = m_kulcsKifejezes;
        const int poz = m_lap->nyit(m_sorok, b, kulcs, tartalek);
        m_sorSzam = m_lap->sorSzam();
        // A negative position (key not found) puts the current row on the first row.
        m_sor = qMax(0, poz);
        return;
    }
    OszlopTar t;
    // The background path is taken only for the default connection and only when called from the
    // object's own thread; otherwise the query runs directly here.
    if (m_hatterben && m_kapcsolat.isEmpty() && QThread::currentThread() == thread()) {
        t = hatterOlvas();
    } else {
        QSqlDatabase db =
            m_kapcsolat.isEmpty() ? QSqlDatabase::database() : QSqlDatabase::database(m_kapcsolat);
        QSqlQuery q(db);
        // Forward-only: the driver streams the rows instead of holding a second copy of the result.
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.exec(sql())) throw LapindaHiba::sqlbol(q.lastError());
        t = OszlopTar::olvas(q);
        Kapcsolat::munkamenetOrzes(db);
    }
    // The grids learn of the change only now, so they show the old rows while the new ones come.
    Q_EMIT tartalomValtozikElotte();
    if (m_lap) m_lap->zar();
    m_lapAktiv = false;
    m_tar = std::move(t);
    m_sorSzam = m_tar.sorSzam();
    // Reading a large list leaves freed growth buffers in the heap; give them back to the system,
    // so the program keeps only what the list holds.
    if (m_sorSzam > 10000) malloc_trim(0);
    m_sor = -1;
    if (kulcs.isValid() && !kulcs.isNull()) m_sor = m_tar.keres(m_tar.mezoIndex(m_kulcsMezo), kulcs);
    // With no key, or a key that is not found, the fallback row is clamped: tartalek 50 on 20 rows
    // gives row 19, and an empty list gives row 0.
    if (m_sor < 0) m_sor = m_sorSzam > 0 ? qBound(0, tartalek, m_sorSzam - 1) : 0;
}

void Adathalmaz::lapElterult() {
    // The keys read after the rows shown differ from them: the list is read again around the row
    // that is current.
    const int k = mezoIndex(m_kulcsMezo);
    // The current key is read before the pager swaps in its new keys, which would change what
    // m_sor points at.
    const QVariant kulcs = m_sorSzam > 0 && k >= 0 ? ertek(m_sor, k) : QVariant();
    Q_EMIT tartalomValtozikElotte();
    m_lap->ujKulcsokAtvesz();
    m_sorSzam = m_lap->sorSzam();
    const int poz = m_lap->kulcsSora(kulcs);
    // When the key is gone, the old position is kept within range: m_sor 30 with 25 rows left
    // becomes 24.
    m_sor = poz >= 0 ? poz : m_sorSzam > 0 ? qMin(m_sor, m_sorSzam - 1) : 0;
    Q_EMIT megnyitva();
    Q_EMIT mozgott();
}

void Adathalmaz::urit() {
    Q_EMIT tartalomValtozikElotte();
    m_tar = OszlopTar();
    if (m_lap) m_lap->zar();
    m_lapAktiv = false;
    m_aktiv = false;
    m_sorSzam = 0;
    m_sor = 0;
    // A closed set reports both eof and bof, like an empty one.
    m_eof = m_bof = true;
    Q_EMIT bezarva();
}

void Adathalmaz::ujraolvas(const QVariant& kulcs, int tartalek) {
    // Any failure closes the set before rethrowing, so a set is never left half-open.
    try {
        beolvas(kulcs, tartalek);
    } catch (...) {
        urit();
        throw;
    }
    m_aktiv = true;
    // bof is true only on row 0, and eof is true only when there are no rows at all.
    m_bof = m_sor == 0;
    m_eof = m_sorSzam == 0;
}

void Adathalmaz::nyit() {
    nyit(QVariant());
}

void Adathalmaz::nyit(const QVariant& kulcs) {
    // An open set is not read again; use frissit for that.
    if (m_aktiv) return;
    ujraolvas(kulcs, 0);
    Q_EMIT megnyitva();
    Q_EMIT mozgott();
}

void Adathalmaz::zar() {
    if (!m_aktiv) return;
    urit();
}

void Adathalmaz::frissit() {
    if (!m_aktiv) return;
    const int kulcsOszlop = m_kulcsMezo.isEmpty() ? -1 : mezoIndex(m_kulcsMezo);
    // The key and position are taken from the old rows before they are replaced; the position is
    // the fallback when the key is gone.
    const QVariant kulcs = kulcsOszlop >= 0 && m_sorSzam > 0 ? ertek(m_sor, kulcsOszlop) : QVariant();
    ujraolvas(kulcs, m_sor);
    if (m_sor > 0) m_bof = false;
    Q_EMIT megnyitva();
    Q_EMIT mozgott();
}
void Adathalmaz::mozgottJelez() {
    Q_EMIT mozgott();
}

void Adathalmaz::elso() {
    m_bof = true;
    m_eof = m_sorSzam == 0;
    m_sor = 0;
    mozgottJelez();
}

void Adathalmaz::utolso() {
    m_eof = true;
    m_bof = m_sorSzam == 0;
    m_sor = m_sorSzam == 0 ? 0 : m_sorSzam - 1;
    mozgottJelez();
}

void Adathalmaz::kovetkezo() {
    mozgat(1);
}

void Adathalmaz::elozo() {
    mozgat(-1);
}

int Adathalmaz::mozgat(int n) {
    if (m_sorSzam == 0) {
        m_eof = m_bof = true;
        return 0;
    }
    // The sum is computed in 64 bits, so a large n cannot overflow. With 10 rows, m_sor 8 and n 5:
    // cel 13, uj 9, the method returns 1 and sets eof.
    const qint64 cel = qint64(m_sor) + n;
    const int uj = int(qBound(qint64(0), cel, qint64(m_sorSzam) - 1));
    const int lepett = uj - m_sor;
    // A flag is set only when the move overshoots in its own direction; landing exactly on the
    // last row leaves eof false.
    m_eof = n > 0 && cel > m_sorSzam - 1;
    m_bof = n < 0 && cel < 0;
    if (lepett != 0) {
        m_sor = uj;
        mozgottJelez();
    }
    return lepett;
}

bool Adathalmaz::ugrik(int recNo) {
    if (recNo < 1 || recNo > m_sorSzam) return false;
    m_eof = m_bof = false;
    if (recNo - 1 != m_sor) {
        m_sor = recNo - 1;
        mozgottJelez();
    }
    return true;
}

QStringList Adathalmaz::mezoNevek() const {
    QStringList l;
    for (int i = 0; i < mezoSzam(); ++i)
        l << mezoNev(i);
    return l;
}

int Adathalmaz::mezoSzam() const {
    return tar().mezoSzam();
}

int Adathalmaz::mezoIndex(const QString& field) const {
    return tar().mezoIndex(field);
}

QString Adathalmaz::mezoNev(int column) const {
    return tar().mezoNev(column);
}

QMetaType Adathalmaz::mezoTipus(int column) const {
    return tar().mezoTipus(column);
}

int Adathalmaz::mezoSzerverTipus(int column) const {
    return tar().mezoSzerverTipus(column);
}

QSqlRecord Adathalmaz::rekord() const {
    QSqlRecord r = tar().minta();
    if (m_sorSzam > 0)
        for (int i = 0; i < r.count(); ++i)
            r.setValue(i, ertek(m_sor, i));
    return r;
}

void Adathalmaz::ismeretlenMezo(const QString& field) const {
    throw LapindaHiba(QStringLiteral("Ismeretlen mező: %1").arg(field));
}

QVariant Adathalmaz::mezo(const QString& field) const {
    const int i = mezoIndex(field);
    if (i < 0) {
        // A closed set has no fields, so an unknown name gives an invalid value there instead of
        // an error.
        if (!m_aktiv) return QVariant();
        ismeretlenMezo(field);
    }
    return m_sorSzam > 0 ? ertek(m_sor, i) : QVariant();
}

bool Adathalmaz::elerheto(int row) const {
    return !m_lapAktiv || m_lap->elerheto(row);
}

QVariant Adathalmaz::ertek(int row, int column) const {
    // Rows outside the range give an empty value instead of reaching the store.
    if (row < 0 || row >= m_sorSzam) return QVariant();
    return m_lapAktiv ? m_lap->ertek(row, column) : m_tar.ertek(row, column);
}

bool Adathalmaz::nullE(int row, int column) const {
    if (row < 0 || row >= m_sorSzam) return true;
    return m_lapAktiv ? m_lap->nullE(row, column) : m_tar.nullE(row, column);
}

QString Adathalmaz::szoveg(int row, int column) const {
    if (row < 0 || row >= m_sorSzam) return QString();
    return m_lapAktiv ? m_lap->szoveg(row, column) : m_tar.szoveg(row, column);
}

bool Adathalmaz::odaAll(int sor) {
    // There is no upper-bound check here; callers pass the index that a search returned, which is
    // -1 when nothing matches.
    if (sor < 0) return false;
    m_eof = m_bof = false;
    if (sor != m_sor) {
        m_sor = sor;
        mozgottJelez();
    }
    return true;
}

bool Adathalmaz::keres(const QString& field, const QVariant& value) {
    const int i = mezoIndex(field);
    if (i < 0 || m_sorSzam == 0) return false;
    return odaAll(m_lapAktiv ? m_lap->keres(field, value) : m_tar.keres(i, value));
}

bool Adathalmaz::keresElotag(const QString& field, const QString& prefix) {
    const int i = mezoIndex(field);
    if (i < 0 || m_sorSzam == 0) return false;
    if (m_lapAktiv) return odaAll(m_lap->elotag(field, prefix));
    // The text must parse as a whole number and is matched exactly: "12" finds 12 but not 120, and
    // "abc" returns false without moving.
    if (Seged::EgeszTipus(mezoTipus(i))) {
        // An integer field: the row with that number.
        bool ok = false;
        const qlonglong n = prefix.trimmed().toLongLong(&ok);
        return ok && odaAll(m_tar.keres(i, n));
    }
    return odaAll(m_tar.elotag(i, prefix));
}

bool Adathalmaz::tolt() const {
    // A paged list also counts as loading while its pager waits for keys.
    return m_tolt || (m_lap && m_lap->var());
}
