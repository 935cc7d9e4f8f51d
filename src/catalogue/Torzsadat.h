#pragma once

#include "ui/ListaAblak.h"

// The one window of every lookup list keyed by an integer (publishers, subjects, genres, series,
// languages, formats, authors, shelves, suppliers, discard reasons): table x with key column x,
// name column x_nev, optionally a media-type column, and a soft-delete flag `torolve`.
// Form frm_Torzsadat. Tfrm_TorzsadatStr builds the text-keyed lists on it.
class Tfrm_Torzsadat : public ListaAblak {
    Q_OBJECT
public:
    // `tipusMezo` empty: an untyped list (`tipus` is then ignored). `torolveSzuro`: only rows with
    // torolve = 'N' show, and deleting sets the flag instead of removing the row.
    Tfrm_Torzsadat(const QString& tabla, bool torolveSzuro, const QString& tipusMezo, int tipus,
                   const QString& felirat, QWidget* parent = nullptr);

    QAction* aUj;
    QAction* aSzerkeszt;
    QAction* aTorol;

    QString tabla() const { return m_tabla; }
    QString nevMezo() const { return m_tabla + QStringLiteral("_nev"); }
    QString felirat() const { return m_felirat; }
    bool torolveSzuro() const { return m_torolveSzuro; }
    // The WHERE condition without the search words.
    QString alapFeltetel() const { return m_alapFeltetel; }

protected:
    // For the text-keyed list: the base condition and SQL are set by the derived window.
    Tfrm_Torzsadat(const QString& formNev, const QString& tabla, bool torolveSzuro, const QString& felirat,
                   QWidget* parent);

    // Opens the row editor on `kulcs` (invalid: a new row); the stored key, or invalid.
    virtual QVariant sorSzerkeszt(const QVariant& kulcs);
    // The current row's key as the delete statement binds it.
    virtual QVariant torlendoKulcs() const;
    // Only the integer-keyed list puts its texts through the interface-text hook.
    virtual bool forditando() const { return true; }

    void DBGrid1TitleClick(int oszlop) override;
    void showEvent(QShowEvent* e) override;

    void alapSql(const QString& alapFeltetel, const QString& rendezes);
    // Whether "Sor törlése" sets `torolve` (true) or removes the row; by default it follows the
    // soft-delete filter.
    void setPuhaTorles(bool puha) { m_puhaTorles = puha; }

private:
    void muveletekLetrehoz();
    void aUjExecute();
    void aSzerkesztExecute();
    void aTorolExecute();

    QString m_tabla;
    QString m_tipusMezo;
    int m_tipus = 0;
    bool m_torolveSzuro = false;
    bool m_puhaTorles = false;
    QString m_felirat;
    QString m_alapFeltetel;
};

// The integer-keyed list `tabla` opened on row `kulcs` (-1: none). In pick mode ("Elfogad"
// visible) returns the accepted row's key and puts its name into `nev`; -1 (and `nev` unchanged)
// when closed without accepting. Item editors call it with the soft-delete filter on and the type
// column "tipus" with their media type for typed lists.
int TorzsadatValaszt(int kulcs, bool valasztas, const QString& tabla, bool torolveSzuro,
                     const QString& tipusMezo, int tipus, QString& nev, const QString& felirat,
                     QWidget* parent = nullptr);
// The same without the soft-delete filter and without handing back the name.
int TorzsadatValasztMind(int kulcs, bool valasztas, const QString& tabla, const QString& tipusMezo, int tipus,
                         const QString& felirat, QWidget* parent = nullptr);
