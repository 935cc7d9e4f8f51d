#pragma once

#include "reports/TqrAlap.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QTableView;
class QWidget;
class SorForras;

// The grid print: any list grid on paper as it stands on screen, A4 landscape, one printed column
// per visible grid column in display order, each as wide (in proportion) as on screen, under the
// title and subtitle in a box, with the row count at the end. No owner block.
class TqrGridPrint : public TqrAlap {
public:
    // One column of the grid as shown.
    struct Oszlop {
        QString mezo;      // the field it shows
        QString cim;       // its title
        int szelesseg = 0; // pixels
        Jel::Igazitas igazitas = Jel::Igazitas::Bal;
        int modellOszlop = -1; // the model column the texts come from
    };
    // What the layout needs of a grid: its columns, its width in pixels, its rows and the text of
    // each cell as the grid shows it (source row, model column).
    struct Racs {
        QList<Oszlop> oszlopok;
        int szelesseg = 0;
        const SorForras* forras = nullptr;
        std::function<QString(int sor, int modellOszlop)> szoveg;
    };

    // The usable width of the landscape page in the layout's own units, and in millimetres.
    static constexpr double Egysegek = 838.0;
    static constexpr double FekvoSzelesseg = 277.0;

    // `osszegMezo`: the field whose sum the summary prints under its column; a name that is no
    // column (the main window's "COUNT") adds nothing to the row count; empty: no summary at all.
    TqrGridPrint(const Racs& racs, const QString& cim, double betuMeret, const QString& osszegMezo,
                 const QString& alcim);

    // The printed columns' places (mm from the left margin), in the order of the columns.
    struct Hely {
        double x = 0;
        double w = 0;
    };
    const QList<Hely>& helyek() const { return m_helyek; }

private:
    QList<Hely> m_helyek;
};

namespace rptGridPrint {
// The grid `racs` (a view on a ListaModell) as the layout reads it: the visible columns in display
// order, the texts through the grid's own delegate (formatters and the locale included).
TqrGridPrint::Racs Leiras(const QTableView& racs);
// Builds the layout on the grid's rows (the run without the preview).
std::unique_ptr<TqrGridPrint> Keszit(const QTableView& racs, const QString& cim, double betuMeret,
                                     const QString& osszegMezo, const QString& alcim);
// Builds it and shows the preview (modal), from which the user can print; no print-type dialog.
void Nyomtat(const QTableView& racs, const QString& cim, double betuMeret, const QString& osszegMezo,
             const QString& alcim, QWidget* parent = nullptr);
} // namespace rptGridPrint
