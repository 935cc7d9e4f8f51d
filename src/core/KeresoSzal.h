#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QThread>
#include <atomic>

// Finds the items of a search on a connection and thread of its own, so that the window never
// waits for a search: a keystroke that comes while one runs cancels it on the server (KILL QUERY)
// and only the newest search is answered.
class KeresoSzal : public QObject {
    Q_OBJECT
public:
    // Up to this many found keys are returned; more means "too many" (the caller selects them by
    // the search table itself).
    static constexpr int KulcsLista = 20000;

    KeresoSzal();
    ~KeresoSzal() override;

    // The keys of the items matching `feltetel`, read on `db` (the one statement both the worker and
    // a refresh on the program's connection run). False with the server's message on failure.
    static bool kulcsokOlvas(const QSqlDatabase& db, const QString& feltetel, QStringList& kulcsok, bool& tul,
                             QString& hiba);

    // Asks for the keys of the items matching `feltetel` (a condition on konyv_kereso.kereso).
    // With the typed words `indexSzavak` the word index narrows the search first (KeresoIndex).
    // Returns the request number; kesz() answers the newest request only.
    int keres(const QString& feltetel, const QStringList& indexSzavak = {});
    int utolso() const { return m_utolso.load(); }

Q_SIGNALS:
    // `tul`: more than KulcsLista items were found. `hiba`: the server's message, or "".
    // `feltetel`: the condition the keys were read with (the index's narrowing included).
    void kesz(int keres, const QStringList& kulcsok, bool tul, const QString& hiba, const QString& feltetel);
    void keresKell(int keres, const QString& feltetel, const QStringList& indexSzavak);

private:
    class Munkas;
    QThread m_szal;
    Munkas* m_munkas = nullptr;
    std::atomic<int> m_utolso{0};
    std::atomic<qint64> m_kapcsolatAzon{0}; // the worker connection's id on the server
    std::atomic<bool> m_fut{false};
};
