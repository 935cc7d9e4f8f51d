#pragma once

#include <QDate>
#include <QString>

// What the lending desk does to the catalogue: find a scanned item, add it to a member as
// pending, take it back, move its due date, turn a member's pending items into loans or release
// them. Loans live on the item row (holder, dates, shelf flag); the loan history is written by the
// database's procedures only. Everything runs on the program's connection; server errors throw
// LapindaHiba.
namespace Kolcson {

// While it lives, the calling thread's lending statements go to connection `nev` instead of the
// program's own (another thread cannot use that one): a worker, or a simulated workstation.
class Kapcsolatban {
public:
    explicit Kapcsolatban(const QString& nev);
    ~Kapcsolatban();
    Kapcsolatban(const Kapcsolatban&) = delete;
    Kapcsolatban& operator=(const Kapcsolatban&) = delete;

private:
    QString m_elozo;
};

// The item a scanned or typed code means. A code of digits only is the inventory number first,
// then the library's own identifier; any other code is the own identifier first, then the number
// its digits make. 0 when neither matches.
int TetelKeres(const QString& kod);

// The outcome of adding an item to a member.
struct Hozzaadas {
    enum class Eredmeny {
        Hozzaadva,  // pending for the member now
        Visszaveve, // the member already had it: taken back (scanning only)
        Foglalt,    // pending for another member in another lending window: not added
        Tiltott,    // a deleted or discarded item, or a member who may not borrow: refused
        Nincs,      // no such item
    };
    Eredmeny eredmeny = Eredmeny::Nincs;
    // For the librarian, empty when there is nothing to say: who had the item, who reserved it.
    QString uzenet;
};

// How the due date of an added item is set: the item's own loan period, or, when it has none,
// the base period (picker) or none at all (scanning and the item given at opening).
enum class Lejarat { SajatIdo, AlapIdoval };

// Why member `ugyfel` may not borrow, for the librarian; empty when they may. Only a member who
// exists and is not deleted borrows: 0 and -1 are the "nobody" of the catalogue's holder column.
QString TagTiltas(int ugyfel);
// Why an item with these deleted and discarded flags may not be lent; empty when it may.
QString TetelTiltas(const QString& torolve, const QString& selejt);

// Adds item `konyv` to member `ugyfel` as pending, with today as the day of lending. Only an
// item that is free (or already pending for this member) is taken, never a deleted or discarded
// one, and only for a member who may borrow (TagTiltas). An item that another member
// holds on loan is first taken back from that member (a return, so their history is closed) and
// then added; an item pending for another member in an open lending window is left alone.
// With `visszaveszHaNala` an item the member already has is taken back instead (scanning).
Hozzaadas Hozzaad(int ugyfel, int konyv, Lejarat lejarat, bool visszaveszHaNala);

// The item comes back ("CALL sp_visszavesz").
void Visszavesz(int konyv);
// New due date of a lent or pending item ("CALL sp_hosszabbit").
void Hosszabbit(int konyv, const QDate& datum);
// The member's pending items become loans ("CALL sp_kolcsonad"), all of them or none.
void Kiad(int ugyfel);

// What became of Kiad() when the session was lost while it ran: the procedure may have stored the
// loans before the loss, or never started.
enum class KiadasSorsa {
    Kiadva,      // nothing is pending any more: the loans are stored
    NincsKiadva, // the items are still pending: nothing was lent
    Ismeretlen   // the server cannot be reached to tell
};
// Connects again and looks at the member's pending items.
KiadasSorsa KiadasUtan(int ugyfel);
// How many items are pending for the member.
int FuggoDarab(int ugyfel);
// The member's pending items go back to the shelf.
void Felszabadit(int ugyfel);

// Reservation of an item for a member, and its removal.
void Elojegyez(int konyv, int ugyfel);
void ElojegyzesTorol(int konyv);

// "<name> előjegyezte (<date>)." when the item is reserved by a member other than `ugyfel`
// (-1: by anybody); empty otherwise.
QString ElojegyzesMasnak(int konyv, int ugyfel);

} // namespace Kolcson
