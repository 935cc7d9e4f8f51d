#pragma once

namespace testsupport {

// Installs a test replacement for one of the program's seams (a class with a static
// `Varrat* beallit(Varrat*)` that answers the one it replaced) for as long as it lives, then puts
// the previous one back. A member of the replacement, declared last: it installs the finished
// object and takes it out before the rest of the object goes.
template <typename Varrat, Varrat* (*Beallit)(Varrat*) = &Varrat::beallit> class SeamCsere {
public:
    explicit SeamCsere(Varrat* uj) : m_elozo(Beallit(uj)) {}
    ~SeamCsere() { Beallit(m_elozo); }
    SeamCsere(const SeamCsere&) = delete;
    SeamCsere& operator=(const SeamCsere&) = delete;

private:
    Varrat* m_elozo;
};

} // namespace testsupport
