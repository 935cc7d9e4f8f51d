#pragma once

#include "core/Tranzakcio.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

#include <map>
#include <memory>

// Stores new members under keys taken at the moment of storing, so that a member typed at one
// workstation is never lost because another workstation stored one meanwhile:
// - the key `ugyfel` is the largest key plus 1 (KozosDB::KulccsalBeszur), taken again when
//   another workstation was first;
// - the card number `ugyfelkod` is unique; when it is taken meanwhile and `kartyaValtozhat`
//   (the program proposed it), the next free number is used; otherwise the member is not stored
//   and the result says so (`kartyaFoglalt`), so the caller can ask for another number.
// Values are bound, never spliced. The member editor and the member import use it.
class UjTag {
public:
    struct Eredmeny {
        int ugyfel = -1;    // the stored member's key; -1 when not stored
        QVariant ugyfelkod; // the card number stored (it may differ from the one given)
        bool kartyaFoglalt = false;
    };

    UjTag() = default;
    ~UjTag();
    UjTag(const UjTag&) = delete;
    UjTag& operator=(const UjTag&) = delete;

    // Rows go in batches (the import): a transaction is open until veglegesit(); after a clash
    // with another workstation the batch is committed first, so the next key is read afresh.
    void setKotegben(bool igen);
    // Commits the rows stored so far (in batches); a new batch starts with the next row.
    void veglegesit();

    // `ertekek`: column -> value of the new member (any `ugyfel` given is ignored).
    // Throws LapindaHiba when the server refuses the row for another reason.
    Eredmeny beszur(QVariantMap ertekek, bool kartyaValtozhat);

    // Whether a member other than `kiveve` has card number `kod` (latest committed data).
    static bool kartyaFoglalt(const QVariant& kod, int kiveve = -1);

private:
    QSqlQuery& utasitas(const QStringList& oszlopok);
    void kezd();

    std::map<QString, QSqlQuery> m_utasitasok;
    bool m_kotegben = false;
    std::unique_ptr<Tranzakcio> m_tranzakcio; // the open batch
};
