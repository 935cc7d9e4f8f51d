#pragma once

#include "ui/FormAlap.h"

#include <QVariant>
#include <QVariantMap>

class LapindaHiba;
class QPushButton;
class SorKotes;
class SorSzerkeszto;

// Base of the row editors: a FormAlap dialog that edits one row of one table through a
// SorSzerkeszto, with its widgets bound by SorKotes. A window builds its widgets in its
// constructor, binds them with kot(), names its buttons with okGomb() / megsemGomb(), and is
// entered through szerkeszt() (or Szerkeszt() for integer keys).
//
// OK (also Ctrl+Enter) runs ellenoriz(), then stores the row; on success the dialog closes with
// OK and the entry returns the stored key. A failure to store goes to rogzitesHiba(): by default
// it is passed on to the common error handler; an editor that says it itself returns true and
// stays open with the row still in insert or edit state. Mégsem (Esc, closing) discards the row.
class SzerkesztoAblak : public FormAlap {
    Q_OBJECT
public:
    SzerkesztoAblak(const QString& formNev, const QString& tabla, const QString& kulcsMezo,
                    QWidget* parent = nullptr);

    SorSzerkeszto* sor() const { return m_sor; }
    SorKotes* kotes() const { return m_kotes; }

    // Edits the row whose key is `kulcs`, or a new row with `alapertekek` when `kulcs` is null or
    // invalid; shows the dialog modally. Returns the stored row's key, or an invalid QVariant
    // when the editor was left without storing. Throws LapindaHiba when the row is gone.
    QVariant szerkeszt(const QVariant& kulcs, const QVariantMap& alapertekek = QVariantMap());
    // Integer keys: -1 for a new row; returns the stored key or -1.
    int Szerkeszt(int kulcs, const QVariantMap& alapertekek = QVariantMap());

    // What OK does: check, store, close. Public so that an editor's second OK button (another
    // tab) and tests can run it.
    void rogzites();

    // A Hungarian sentence for the usual reasons the server refuses a row (existing key, missing
    // or too long value ...); the server's own message for the rest.
    static QString hibaSzoveg(const LapindaHiba& hiba);
    // A value the server refused (missing, too long, out of range, not a date, a character it
    // cannot store: 1048, 1264, 1292, 1366, 1406): "Hibás adat megadás: " and the reason, and true;
    // false for any other failure, which nothing has been said about.
    bool hibasAdat(const LapindaHiba& hiba);

protected:
    void kot(QWidget* widget, const QString& mezo);
    // New rows of this editor take their key from the program (the table's largest key + 1), and
    // the key column shows that proposal. When the operator leaves it as proposed and another
    // workstation stores the same key first, OK takes the next free key and stores again
    // (KozosDB::KulccsalBeszur) instead of failing; a key the operator typed is stored as typed.
    void setSzamitottKulcs(bool be) { m_szamitottKulcs = be; }
    // The OK button becomes the default button and runs rogzites(); Mégsem rejects.
    void okGomb(QPushButton* gomb);
    void megsemGomb(QPushButton* gomb);

    // After the row is loaded or started and before the dialog shows (read-only texts, focus).
    virtual void betoltve() {}
    // Before storing; false keeps the editor open (it has said why).
    virtual bool ellenoriz() { return true; }
    // Stores the row and returns its key; by default SorSzerkeszto::rogzit(), through the retrying
    // key helper for a computed key (setSzamitottKulcs). An editor whose new rows take more than
    // one computed value (a key and a card number), or whose store writes more than the row, does
    // it here
    // (the row must be in edit state on the stored row afterwards). Failures throw LapindaHiba.
    virtual QVariant tarol();
    // A store failed. Return true when the editor has told the operator and stays open; false
    // passes the failure on (default).
    virtual bool rogzitesHiba(const LapindaHiba& hiba);

    void done(int r) override;

private:
    void rogzitSzamitottKulccsal();

    SorSzerkeszto* m_sor;
    SorKotes* m_kotes;
    bool m_szamitottKulcs = false;
    QVariant m_javasoltKulcs; // the key a new row started with
};
