#pragma once

#include "core/Kapcsolat.h"

#include <QList>
#include <QMutex>
#include <QSqlDatabase>
#include <functional>

namespace testsupport {

// Records what `olvas` reads from every connection the connection helper opens while the object
// lives, in whichever thread opened it.
template <class T> class KapcsolatFigyelo {
public:
    explicit KapcsolatFigyelo(std::function<T(const QSqlDatabase&)> olvas) {
        Kapcsolat::setFigyelo([this, olvas = std::move(olvas)](QSqlDatabase& db) {
            T ertek = olvas(db);
            QMutexLocker zar(&m_zar);
            m_latott.append(std::move(ertek));
        });
    }
    ~KapcsolatFigyelo() { Kapcsolat::setFigyelo(nullptr); }
    KapcsolatFigyelo(const KapcsolatFigyelo&) = delete;
    KapcsolatFigyelo& operator=(const KapcsolatFigyelo&) = delete;

    QList<T> latott() {
        QMutexLocker zar(&m_zar);
        return m_latott;
    }

private:
    QMutex m_zar;
    QList<T> m_latott;
};

} // namespace testsupport
