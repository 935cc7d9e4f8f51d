#pragma once

#include "ui/FormAlap.h"

#include <QList>
#include <QString>

class QButtonGroup;
class QCheckBox;

// One choice of a group option dialog: the radio item, the order clause it appends, the group
// column, and the lookup list (table and caption) that "Csak egy csoport nyomtatása" picks one
// entry from (no table: the check box has no effect with this item).
struct CsoportOpcio {
    QString felirat;
    QString rendezes;
    QString csoportMezo;
    QString tabla;
    QString tablaFelirat;
};

// A grouped list's option dialog as a table: form name, caption, media type, how its tail opens
// ("WHERE (konyv.tipus=" followed by the type and ")"), how it writes the one-group condition
// (%1: the lookup table, followed by the id and ")"), and its choices.
struct CsoportTerv {
    QString formNev;
    QString cim;
    int tipus = 0;
    QString tipusFeltetel;
    QString egyCsoportFeltetel;
    QList<CsoportOpcio> opciok;
};

// What the dialog chose: the SQL tail (empty when cancelled) and the group column.
struct CsoportValasztas {
    QString farok;
    QString csoportMezo;
};

// The option dialog of the grouped lists, one shape for every media type: "Sorrend (csoport)"
// radio items in two columns (the first selected), "Csak egy csoport nyomtatása", "Nyomtat" and
// "Bezár". The named dialogs (Tfrm_NyomKonyv3 ...) give it their table.
class Tfrm_NyomCsoport : public FormAlap {
    Q_OBJECT
public:
    Tfrm_NyomCsoport(const CsoportTerv& terv, QWidget* parent = nullptr);

    // Shows the dialog; on "Nyomtat" the tail and group column of the chosen item, with the
    // one-group condition when asked for and an entry was picked. Empty tail: cancelled.
    CsoportValasztas Futtat();

    // The tail for choice `opcio` (from 0): the media type's condition, the condition of lookup
    // entry `csoport` (-1: every group), "\r\n" and the order clause.
    static QString Farok(const CsoportTerv& terv, int opcio, int csoport);

    QButtonGroup* RadioGroup1;
    QCheckBox* CheckBox1;

private:
    CsoportTerv m_terv;
};
