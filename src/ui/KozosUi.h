#pragma once

#include <QString>

class QComboBox;
class QWidget;

// The KozosDB routines that work on widgets.
namespace KozosDB {

// Refills a combo box from the first column of `sql` (NULL as ""): the items are cleared,
// `elsoElem` comes first when it is not empty, then one item per row. An editable combo box shows
// `elsoElem` as its text (empty when there is none); a drop-down list selects its first item.
void ComboFeltolt(QComboBox* combo, const QString& sql, const QString& elsoElem);
// The same for a combo box bound to a column: an editable one keeps the text it holds (the
// column's value); a drop-down list selects its first item.
void DbComboFeltolt(QComboBox* combo, const QString& sql, const QString& elsoElem);

// The typed text `billentyu` in upper case when the edit or combo box `control` is still empty
// (so a name starts with a capital), else unchanged.
QString NagyKezdobetu(const QWidget* control, const QString& billentyu);
// Installs NagyKezdobetu on a line edit, editable combo box or plain text edit: a letter typed
// into the empty control arrives in upper case.
void NagyKezdobetuBeallit(QWidget* control);

} // namespace KozosDB
