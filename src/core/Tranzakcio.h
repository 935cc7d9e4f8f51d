#pragma once

#include <QSqlDatabase>
#include <functional>

class LapindaHiba;

// One transaction of several statements that belong together. While it runs, the client library
// may not connect again by itself: a session lost half-way would otherwise take the statements
// before the loss with it, run the rest in a new session outside any transaction and report the
// COMMIT as done. So a lost session makes the next statement fail (2006/2013), and kesz() refuses
// to report success for a transaction whose session changed. Afterwards the reconnect is back as
// it was.
//
//     Tranzakcio t;
//     ... statements on the same connection ...
//     t.kesz();    // commits; throws LapindaHiba when nothing could be stored
//
// Leaving the scope without kesz() rolls everything back.
class Tranzakcio {
public:
    // Starts the transaction on `db` (Qt's default connection when not given). A session that the
    // library had to renew before the start is set up again first. Throws LapindaHiba.
    explicit Tranzakcio(const QSqlDatabase& db = QSqlDatabase::database());
    ~Tranzakcio();
    Tranzakcio(const Tranzakcio&) = delete;
    Tranzakcio& operator=(const Tranzakcio&) = delete;

    // Commits. Throws LapindaHiba (error number 2013, a Hungarian message saying nothing was
    // stored) when the session the transaction started in is gone, and the server's error when
    // COMMIT fails.
    // The session may also be lost while COMMIT runs: the server may have stored the work and
    // only its answer was lost. Then `tarolva`, when given, is asked on a new session whether the
    // work is there (true: kesz() returns as after a commit; false: nothing was stored). Without
    // it, or when the server cannot be reached to ask, kesz() throws LapindaHiba with
    // BizonytalanUzenet(): the program's own explanation (no error number), shown as it is.
    void kesz(const std::function<bool()>& tarolva = {});

    // The message of a transaction lost with its session.
    static QString MegszakadtUzenet();
    // The message of a transaction whose COMMIT was lost: it may or may not have been stored.
    static QString BizonytalanUzenet();
    // Whether `h` is that failure.
    static bool Bizonytalan(const LapindaHiba& h);

    // Whether a transaction of this class runs on `db` now (in this thread).
    static bool Fut(const QSqlDatabase& db = QSqlDatabase::database());

    // Runs `munka` (statements on `db`) and, while it fails because another transaction changed
    // the same rows first and the server rolled this one back whole, runs it again, at most
    // `kiserlet` times in all. On one server that is a deadlock; on a cluster (MariaDB Galera) the
    // loser of a certification conflict between two nodes gets the same error, 1213, at its
    // COMMIT. Inside a running transaction `munka` runs once and the error goes up: only the
    // whole transaction may run again. Throws what `munka` throws.
    static void Ismetel(const QSqlDatabase& db, const std::function<void()>& munka, int kiserlet = 5);
    // `munka` in a transaction of its own, committed (kesz(tarolva)), and run again on such a
    // conflict.
    static void Ismetelve(const QSqlDatabase& db, const std::function<void()>& munka, int kiserlet = 5,
                          const std::function<bool()>& tarolva = {});
    // How many times work was run again after such a conflict since the program started, and
    // counting one more (for work that runs again by its own loop).
    static int Ujrafuttatasok();
    static void UjrafuttatasSzamol();

private:
    void vege(bool elveszett);

    QSqlDatabase m_db;
    unsigned long m_azon = 0;
    bool m_ujrakapcsolodott = false; // the library's reconnect was on before the start
    bool m_nyitott = false;
};
