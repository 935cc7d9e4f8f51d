#include "core/UtolsoMuvelet.h"

namespace UtolsoMuvelet {

namespace {
// Only the user-interface thread records and reads the trace.
QString& tarolo() {
    static QString s;
    return s;
}
} // namespace

QString szoveg() {
    return tarolo();
}

void beallit(const QString& szoveg) {
    tarolo() = szoveg;
}

void rogzit(const QString& ablak, const QString& muvelet) {
    tarolo() = ablak + QLatin1Char('.') + muvelet;
}

} // namespace UtolsoMuvelet
