#pragma once

// Driving modal dialogs in tests: the code under test runs exec() itself, so the steps run from
// a timer once the dialog is on screen.

#include <QDialog>
#include <QString>
#include <QTest>
#include <functional>
#include <memory>

namespace modal {

// The wait amikorNyitva started; copies share it.
class Varakozas {
public:
    struct Allapot;
    Varakozas() = default;
    explicit Varakozas(std::shared_ptr<Allapot> allapot) : m_allapot(std::move(allapot)) {}
    // True once the steps have run on the dialog.
    bool megjelent() const;
    // Stops waiting: the steps will not run any more. A test that expects no dialog stops the
    // wait, so that it cannot take a later test's dialog.
    void leallit();

private:
    std::shared_ptr<Allapot> m_allapot;
};

// Runs `lepesek` on the modal dialog named `nev` (on any modal dialog when `nev` is empty) as
// soon as it is shown and active. A dialog the steps left open fails the test and is cancelled,
// so a failed check cannot hang the run; a dialog that never comes stops the wait after about
// five seconds.
Varakozas amikorNyitva(const QString& nev, std::function<void(QDialog*)> lepesek);

// Types `szoveg` into `w` one character at a time, Hungarian letters included.
void gepel(QWidget* w, const QString& szoveg);

template <class T> T* elem(QWidget* d, const char* nev) {
    return d->findChild<T*>(QString::fromLatin1(nev));
}

} // namespace modal
