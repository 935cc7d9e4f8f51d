#pragma once

#include "ui/SzerkesztoAblak.h"

#include <QHash>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

// The item editor: one row of `konyv` of one media type (1 book, 2 music, 3 video, 4 sheet music,
// 5 periodical). The five editors are this one window; the media type chooses the form name, the
// caption, the labels, the lookup lists and which fields show (tables in Szerk_Tetel.cpp).
//
// Lookup columns (kiado, polc ...) are edited as names in plain editable combo boxes; a name is
// turned into its key (a missing one is added to its list) when the combo is left and again at OK.
// Pictures are files named after the item number the window was opened with; they are written at
// once and survive a cancel.
class Tfrm_Szerk_Tetel : public SzerkesztoAblak {
    Q_OBJECT
public:
    Tfrm_Szerk_Tetel(int tipus, QWidget* parent = nullptr);

    // Edits item `konyv`, or a new item with the defaults of the media type when -1. Returns the
    // stored item number, -1 when cancelled.
    int megnyit(int konyv);

    int tipus() const { return m_tipus; }
    // The item number the pictures belong to: the one the window was opened with, or the new
    // row's number.
    int tetelSzam() const { return m_konyv; }

    // The field of a column (konyv, cim, kiado ..., "ugyfel_nev" for the member), its label;
    // nullptr when this media type has none.
    QWidget* mezo(const QString& oszlop) const { return m_mezok.value(oszlop); }
    QLabel* cimke(const QString& oszlop) const { return m_cimkek.value(oszlop); }
    QComboBox* torzsadatCombo(const QString& oszlop) const;
    QTabWidget* lapok() const { return m_lapok; }

    // Turns a lookup combo's name into its key in the row (an empty name gives -1).
    void torzsadatFelold(QComboBox* combo);
    // "Új kép": the chosen JPEG, shrunk, becomes picture 1 or 2 of the item; "Kép törlése".
    void kepUj(int oldal);
    void kepTorol(int oldal);
    // The picture shown on side 1 or 2 (null when none).
    QPixmap kep(int oldal) const;
    // The online ISBN lookup of the book editor (BitBtn1).
    void isbnKereses();

protected:
    void betoltve() override;
    bool ellenoriz() override;
    bool rogzitesHiba(const LapindaHiba& hiba) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;

private:
    void felepit();
    QWidget* mezoLetrehoz(const QString& oszlop, QWidget* szulo);
    QWidget* kepOldal(int oldal, QWidget* szulo);
    void gombokLetrehoz();
    void valaszto(const QString& tabla, const QString& felirat, const QString& utana);
    void szerzoHozzaad(const QString& felirat, const QString& utana);
    void szerzoTorol();
    void szakjelValaszt();
    void listakFeltolt();
    void kepBetolt(int oldal);
    QString kepUtvonal(int oldal, int konyv) const;
    // The file the picture area shows and "Új kép" writes: the item's own, or for a new item its
    // waiting copy.
    QString kepFajl(int oldal) const;
    // A new item's waiting pictures go under the number it was stored with.
    void ujKepekMent(int konyv);
    void kepekAtnevez(int regi, int uj);
    void konyvSzamValtozott(const QString& szoveg);

    int m_tipus;
    int m_konyv = -1;
    bool m_zarul = false;
    QHash<QString, QWidget*> m_mezok;
    QHash<QString, QLabel*> m_cimkek;
    QHash<QString, QHBoxLayout*> m_dobozok; // the cell of each field, which its buttons join
    QHash<QString, QToolButton*> m_gombok;  // picker buttons by object name
    QTabWidget* m_lapok = nullptr;
    QLabel* m_kepek[2] = {nullptr, nullptr};
    std::unique_ptr<QTemporaryDir> m_ujKepek; // a new item's pictures until it is stored
    QPlainTextEdit* m_tartalom = nullptr;
};

// The editor of media type `tipus` on item `konyv` (-1: new); -1 for other types or a cancel.
int TetelSzerkeszt(int tipus, int konyv, QWidget* parent = nullptr);
