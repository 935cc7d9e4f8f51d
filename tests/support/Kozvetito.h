#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <map>
#include <thread>
#include <vector>

namespace testsupport {

// A TCP relay between the program and the test server that can take the server away at a chosen
// moment: it cuts every connection it carries and refuses new ones, as a server that stopped (or
// a network that went down) would, until the test brings the server back. The program connects
// to port() instead of the server.
//
// The moment is a statement: the relay reads the client's commands (the plain protocol: it takes
// the compression flag out of the server's greeting, so no client compresses through it) and cuts
// when the n-th command holding a given text passes, before it reaches the server or after the
// server has run it and before its answer reaches the client. A prepared statement counts at each
// of its executions (its preparation does not count).
//
// The relay runs in a thread of its own, so that it works while the test's thread waits in a
// statement.
class Kozvetito {
public:
    enum class Mikor {
        Elotte, // the command never reaches the server
        Utana   // the server runs it; its answer is lost
    };

    Kozvetito(const QString& gep, int port);
    ~Kozvetito();
    Kozvetito(const Kozvetito&) = delete;
    Kozvetito& operator=(const Kozvetito&) = delete;

    int port() const { return m_port; }

    // Cuts at the `hanyadik`-th command (counted from now) whose text holds `minta`. With
    // `csakKapcsolatok` only the connections are lost and new ones are taken at once (a session
    // ended on the server, a network blip); otherwise the server is away until helyreallit().
    void elvagas(const QByteArray& minta, Mikor mikor, int hanyadik = 1, bool csakKapcsolatok = false);
    // Cuts now.
    void elvag();
    // Takes new connections again (the server is back).
    void helyreallit();
    // Whether the server is away now.
    bool elvagva() const { return m_elvagva.load(); }
    // How many commands holding `minta` reached the server since the relay started.
    int latott(const QByteArray& minta) const;

private:
    struct Par {
        int kliens = -1;
        int szerver = -1;
        QByteArray kliensbol;      // client bytes not yet parsed into whole packets
        QByteArray szerverbol;     // server bytes held until the greeting is whole
        bool udvozlesKesz = false; // the server's greeting passed (compression flag taken out)
        QByteArray elokeszites;    // the text of the preparation sent, until its answer names it
        std::map<quint32, QByteArray> utasitasok; // prepared statements: id -> text
        bool valaszraVar = false;                 // the cut's command was sent; cut at its answer
    };

    void fut();
    bool figyel();
    // Ends every connection; the listening socket too unless only the connections are lost.
    void vag(bool figyeloIs = true);
    // false: the relay cut everything on this data
    bool kliensAdat(Par& p, const char* adat, qsizetype n);
    // A command with text `szoveg` goes to the server: true when the cut comes before it.
    bool parancs(Par& p, const QByteArray& szoveg);
    bool szerverAdat(Par& p, const char* adat, qsizetype n);

    QString m_gep;
    int m_celPort;
    int m_port = 0;
    int m_figyelo = -1;
    int m_ebreszto[2] = {-1, -1};
    std::vector<Par> m_parok;

    mutable std::mutex m_zar;
    QByteArray m_minta;
    Mikor m_mikor = Mikor::Elotte;
    int m_hatra = 0;
    bool m_csakKapcsolatok = false;
    std::vector<QByteArray> m_parancsok; // the texts of the commands that reached the server
    bool m_vagasKell = false;
    bool m_nyitasKell = false;
    std::condition_variable m_kesz; // a cut or a reopening asked for is done

    std::atomic<bool> m_elvagva{false};
    std::atomic<bool> m_vege{false};
    std::thread m_szal;
};

} // namespace testsupport

// A column of the tests' data tables.
Q_DECLARE_METATYPE(testsupport::Kozvetito::Mikor)
