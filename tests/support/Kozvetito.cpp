/*
 * Relays TCP bytes between clients and a database server on a thread of its own, reading the
 * client's packets so it can cut everything at a chosen command. The constructor opens a wake pipe
 * and a loopback listener, then starts fut, which repeats figyel: one poll over the pipe, the
 * listener and each pair's two sockets. Test-thread calls share state with the relay thread under
 * m_zar. elvag and helyreallit write a pipe byte and wait on m_kesz until the relay thread has
 * acted. kliensAdat splits client packets and counts commands through parancs. szerverAdat strips
 * compression from the greeting and learns prepared statement ids.
 */
#include "support/Kozvetito.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <cstdio>

namespace testsupport {

namespace {

// Command types, read from the first payload byte of a packet whose sequence number is 0.
constexpr char ComQuery = 0x03;
constexpr char ComStmtPrepare = 0x16;
constexpr char ComStmtExecute = 0x17;
// CLIENT_COMPRESS in the greeting's lower capability bytes.
constexpr unsigned char TomoritesJelzo = 0x20;

// Resets the descriptor to -1, so closing twice does nothing.
void bezar(int& fd) {
    if (fd >= 0) {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
    fd = -1;
}

// Loops over partial sends. MSG_NOSIGNAL turns a closed peer into a false return instead of
// SIGPIPE.
bool mindetIr(int fd, const char* adat, qsizetype n) {
    while (n > 0) {
        const ssize_t k = ::send(fd, adat, size_t(n), MSG_NOSIGNAL);
        if (k < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        adat += k;
        n -= k;
    }
    return true;
}

// Port 0 takes any free port. SO_REUSEADDR lets helyreallit bind the same port again while old
// connections still linger.
int hallgat(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("relay: no socket");
    const int be = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &be, sizeof be);
    sockaddr_in cim{};
    cim.sin_family = AF_INET;
    cim.sin_port = htons(uint16_t(port));
    cim.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&cim), sizeof cim) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        throw std::runtime_error("relay: cannot listen");
    }
    return fd;
}

// Tries each resolved address until one connects, and returns -1 when none does.
int kapcsolodik(const QString& gep, int port) {
    addrinfo tipp{};
    tipp.ai_socktype = SOCK_STREAM;
    addrinfo* cimek = nullptr;
    if (::getaddrinfo(gep.toUtf8().constData(), QByteArray::number(port).constData(), &tipp, &cimek) != 0)
        return -1;
    int fd = -1;
    for (addrinfo* c = cimek; c && fd < 0; c = c->ai_next) {
        fd = ::socket(c->ai_family, c->ai_socktype | SOCK_CLOEXEC, c->ai_protocol);
        if (fd >= 0 && ::connect(fd, c->ai_addr, c->ai_addrlen) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(cimek);
    return fd;
}

} // namespace

Kozvetito::Kozvetito(const QString& gep, int port) : m_gep(gep), m_celPort(port) {
    if (::pipe2(m_ebreszto, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("relay: no pipe");
    m_figyelo = hallgat(0);
    sockaddr_in cim{};
    socklen_t hossz = sizeof cim;
    ::getsockname(m_figyelo, reinterpret_cast<sockaddr*>(&cim), &hossz);
    // The listener was bound to port 0, so the real port is read back here.
    m_port = ntohs(cim.sin_port);
    // The thread starts last, after every field it reads is set.
    m_szal = std::thread([this] { fut(); });
}

Kozvetito::~Kozvetito() {
    // The flag is set before the wake byte, so fut sees it once poll returns. join comes before
    // the thread's descriptors are closed.
    m_vege = true;
    const char c = 'x';
    (void)!::write(m_ebreszto[1], &c, 1);
    m_szal.join();
    for (Par& p : m_parok) {
        bezar(p.kliens);
        bezar(p.szerver);
    }
    bezar(m_figyelo);
    ::close(m_ebreszto[0]);
    ::close(m_ebreszto[1]);
}

// Replaces any earlier setting. A `hanyadik` of 0 or less never fires, because parancs needs
// m_hatra above 0.
void Kozvetito::elvagas(const QByteArray& minta, Mikor mikor, int hanyadik, bool csakKapcsolatok) {
    std::lock_guard zar(m_zar);
    m_minta = minta;
    m_mikor = mikor;
    m_hatra = hanyadik;
    m_csakKapcsolatok = csakKapcsolatok;
}

void Kozvetito::elvag() {
    std::unique_lock zar(m_zar);
    m_vagasKell = true;
    const char c = 'v';
    (void)!::write(m_ebreszto[1], &c, 1);
    // wait releases m_zar, letting the relay thread take it, run vag and clear the flag.
    m_kesz.wait(zar, [this] { return !m_vagasKell; });
}

void Kozvetito::helyreallit() {
    std::unique_lock zar(m_zar);
    m_nyitasKell = true;
    const char c = 'n';
    (void)!::write(m_ebreszto[1], &c, 1);
    // The listener is reopened on the same m_port, so the program's stored connection string stays
    // valid.
    m_kesz.wait(zar, [this] { return !m_nyitasKell; });
}

int Kozvetito::latott(const QByteArray& minta) const {
    std::lock_guard zar(m_zar);
    int n = 0;
    for (const QByteArray& p : m_parancsok)
        if (p.contains(minta)) ++n;
    return n;
}

// Every caller holds m_zar. m_elvagva is set before the listener closes, so a client refused a
// connection already sees the server as away.
void Kozvetito::vag(bool figyeloIs) {
    // The server is away before any client can notice: the flag first, then no new connection,
    // then the connections end.
    if (figyeloIs) {
        m_elvagva = true;
        bezar(m_figyelo);
    }
    for (Par& p : m_parok) {
        bezar(p.kliens);
        bezar(p.szerver);
    }
    // An empty list makes figyel's size check return before it touches the old indexes.
    m_parok.clear();
}

void Kozvetito::fut() {
    while (!m_vege.load()) {
        // figyel returns false only when poll fails with something other than EINTR.
        if (!figyel()) break;
    }
}

bool Kozvetito::figyel() {
    // Layout: [0] pipe, [1] listener when open, then two slots per pair (client, server) from
    // `elso`. Example: with a listener and two pairs, elso is 2 and pair 1's server is fdk[2 + 2*1
    // + 1] = fdk[5].
    std::vector<pollfd> fdk;
    fdk.push_back({m_ebreszto[0], POLLIN, 0});
    if (m_figyelo >= 0) fdk.push_back({m_figyelo, POLLIN, 0});
    const size_t elso = fdk.size();
    for (const Par& p : m_parok) {
        fdk.push_back({p.kliens, POLLIN, 0});
        fdk.push_back({p.szerver, POLLIN, 0});
    }
    // The 1000 ms time-out makes fut check m_vege at least once a second.
    if (::poll(fdk.data(), fdk.size(), 1000) < 0) return errno == EINTR;

    if (fdk[0].revents) {
        char c[16];
        // The pipe is non-blocking, so this drains every wake byte and then stops.
        while (::read(m_ebreszto[0], c, sizeof c) > 0) {
        }
        std::lock_guard zar(m_zar);
        if (m_vagasKell) {
            vag();
            m_vagasKell = false;
        }
        if (m_nyitasKell) {
            if (m_figyelo < 0) m_figyelo = hallgat(m_port);
            m_elvagva = false;
            m_nyitasKell = false;
        }
        m_kesz.notify_all();
        return true; // the sockets polled may be gone
    }
    // Returns after an accept because m_parok grew and fdk no longer matches it.
    if (elso == 2 && fdk[1].revents) {
        const int kliens = ::accept4(m_figyelo, nullptr, nullptr, SOCK_CLOEXEC);
        if (kliens >= 0) {
            Par p;
            p.kliens = kliens;
            // If the server cannot be reached, the client is dropped at once, as a stopped server
            // would drop it.
            p.szerver = kapcsolodik(m_gep, m_celPort);
            if (p.szerver < 0)
                bezar(p.kliens);
            else
                m_parok.push_back(p);
        }
        return true;
    }
    char puffer[65536];
    for (size_t i = 0; i < m_parok.size(); ++i) {
        for (int oldal = 0; oldal < 2; ++oldal) {
            const pollfd& f = fdk[elso + 2 * i + oldal];
            if (!f.revents) continue;
            Par& p = m_parok[i];
            // recv returning 0 (peer closed) or below 0 ends the pair below.
            const ssize_t n = ::recv(f.fd, puffer, sizeof puffer, 0);
            bool rendben = n > 0;
            if (rendben) {
                std::lock_guard zar(m_zar);
                const size_t parok = m_parok.size();
                rendben = oldal == 0 ? kliensAdat(p, puffer, n) : szerverAdat(p, puffer, n);
                if (m_parok.size() != parok) return true; // cut: the pairs are gone
            }
            if (!rendben) {
                // One side closed: the relay closes the other, as the connection would end.
                bezar(p.kliens);
                bezar(p.szerver);
                // Erasing shifts the later pairs out of step with fdk, so this round ends here.
                m_parok.erase(m_parok.begin() + qsizetype(i));
                return true;
            }
        }
    }
    return true;
}

bool Kozvetito::kliensAdat(Par& p, const char* adat, qsizetype n) {
    p.kliensbol.append(adat, n);
    while (p.kliensbol.size() >= 4) {
        const auto* f = reinterpret_cast<const unsigned char*>(p.kliensbol.constData());
        // The packet header is a 3-byte little-endian payload length plus a sequence byte.
        // Example: 21 00 00 00 gives hossz 33, so the loop waits for 37 buffered bytes.
        const qsizetype hossz = f[0] | (f[1] << 8) | (f[2] << 16);
        if (p.kliensbol.size() < 4 + hossz) break;
        const QByteArray csomag = p.kliensbol.left(4 + hossz);
        // Packets go on one by one, so a packet that triggers a cut never reaches the server.
        p.kliensbol.remove(0, 4 + hossz);
        // Commands start a sequence of their own (number 0); the handshake's answers do not.
        const bool uj = csomag[3] == 0 && hossz > 0;
        const char tipus = uj ? csomag[4] : 0;
        bool vagni = false;
        if (uj && tipus == ComQuery) {
            vagni = parancs(p, csomag.mid(5));
        } else if (uj && tipus == ComStmtPrepare) {
            // The text is kept until the server's answer names its id. The preparation itself is
            // never counted.
            p.elokeszites = csomag.mid(5);
        } else if (uj && tipus == ComStmtExecute && hossz >= 5) {
            const auto* a = reinterpret_cast<const unsigned char*>(csomag.constData()) + 5;
            // The statement id is the little-endian 4 bytes after the type byte; `hossz >= 5`
            // guarantees they are there.
            const quint32 azon = a[0] | (a[1] << 8) | (a[2] << 16) | (quint32(a[3]) << 24);
            const auto it = p.utasitasok.find(azon);
            // An execution whose id the relay never learned is not counted.
            if (it != p.utasitasok.end()) vagni = parancs(p, it->second);
        }
        if (vagni) {
            vag(!m_csakKapcsolatok);
            // vag has cleared m_parok, and figyel notices the changed size.
            return true;
        }
        if (!mindetIr(p.szerver, csomag.constData(), csomag.size())) return false;
    }
    return true;
}

bool Kozvetito::parancs(Par& p, const QByteArray& szoveg) {
    // The environment is read once per process.
    static const bool naplo = qEnvironmentVariableIsSet("LAPINDA_KOZVETITO_NAPLO");
    if (naplo) fprintf(stderr, "relay: %s\n", szoveg.left(120).constData());
    // Only matching commands count down. Example: with hanyadik 2, the first match takes m_hatra
    // to 1 and passes, and the second takes it to 0 and fires. Elotte returns before the text is
    // recorded, so latott never counts that command.
    if (m_hatra > 0 && !m_minta.isEmpty() && szoveg.contains(m_minta) && --m_hatra == 0) {
        if (m_mikor == Mikor::Elotte) return true;
        p.valaszraVar = true;
    }
    m_parancsok.push_back(szoveg);
    return false;
}

bool Kozvetito::szerverAdat(Par& p, const char* adat, qsizetype n) {
    // The answer to a preparation: OK (0), the statement's id (4 bytes).
    if (!p.elokeszites.isNull() && n >= 9) {
        const auto* a = reinterpret_cast<const unsigned char*>(adat);
        if (a[4] == 0)
            p.utasitasok[a[5] | (a[6] << 8) | (a[7] << 16) | (quint32(a[8]) << 24)] = p.elokeszites;
        p.elokeszites = QByteArray();
    }
    // Any server bytes after the fired command count as its answer and are dropped.
    if (p.valaszraVar) {
        // The server ran the command; its answer never arrives.
        vag(!m_csakKapcsolatok);
        return true;
    }
    // After the greeting, server bytes pass through untouched.
    if (p.udvozlesKesz) return mindetIr(p.kliens, adat, n);
    p.szerverbol.append(adat, n);
    const auto* f = reinterpret_cast<const unsigned char*>(p.szerverbol.constData());
    if (p.szerverbol.size() < 4) return true;
    const qsizetype hossz = f[0] | (f[1] << 8) | (f[2] << 16);
    if (p.szerverbol.size() < 4 + hossz) return true;
    // Protocol 10: version, NUL, thread id (4), scramble (8), filler, capability flags (2).
    if (f[4] == 10) {
        const qsizetype nul = p.szerverbol.indexOf('\0', 5);
        // Position of the first capability byte: after the version's NUL come the thread id (4),
        // scramble (8) and filler (1). Example: NUL at 11 gives 11 + 1 + 4 + 8 + 1 = 25.
        const qsizetype kepesseg = nul + 1 + 4 + 8 + 1;
        // Only the compression bit of that byte is cleared; the rest of the greeting goes on
        // unchanged.
        if (nul > 0 && kepesseg < 4 + hossz) p.szerverbol[kepesseg] = char(f[kepesseg] & ~TomoritesJelzo);
    }
    p.udvozlesKesz = true;
    // The buffer is emptied, because every later byte takes the pass-through path.
    const QByteArray ki = std::exchange(p.szerverbol, {});
    return mindetIr(p.kliens, ki.constData(), ki.size());
}

} // namespace testsupport
