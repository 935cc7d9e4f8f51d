#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <vector>

class QCheckBox;
class QWidget;
class SorSzerkeszto;

// Ties widgets to the columns of a SorSzerkeszto, both ways and at once: what the operator types
// goes into the row as he types it, and a value the program sets in the row (setErtek, a new row,
// a discarded change) shows in its widget.
//
// Widget kinds and what they hold:
// - QLineEdit: the value as text (numbers as digits, dates as yyyy.MM.dd); an empty box is NULL
//   for a number or date column; its maximum length becomes the column's length;
// - QPlainTextEdit: text;
// - QComboBox: an editable one its text; a drop-down list the item data of the chosen item when
//   its items carry data (a key), otherwise the item text;
// - QDateEdit: the date; NULL shows as an empty box (the minimum date with a blank special text);
// - QSpinBox, QDoubleSpinBox: the number (NULL shows the minimum);
// - QCheckBox: `igen` when ticked, `nem` otherwise ('I' / 'N' by default); NULL shows unticked;
// - QLabel: read-only text of the value.
class SorKotes : public QObject {
    Q_OBJECT
public:
    explicit SorKotes(SorSzerkeszto* sor, QObject* parent = nullptr);

    SorSzerkeszto* sor() const { return m_sor; }

    // Binds `widget` to `mezo`; throws LapindaHiba for an unknown column or widget kind.
    void kot(QWidget* widget, const QString& mezo);
    // A check box with other stored texts than 'I' / 'N'.
    void kotJelolo(QCheckBox* widget, const QString& mezo, const QString& igen = QStringLiteral("I"),
                   const QString& nem = QStringLiteral("N"));

    // The widget bound to `mezo`, nullptr when none.
    QWidget* widget(const QString& mezo) const;
    // Shows every value of the row in its widget (done by itself when the row is loaded).
    void widgetekbe();

    // The value a widget holds, as it goes into the row.
    QVariant widgetErtek(QWidget* widget) const;

private:
    struct Kotes {
        QPointer<QWidget> widget;
        QString mezo;
        QString igen;
        QString nem;
    };
    const Kotes* kotesWidgetbol(const QWidget* w) const;
    void widgetbe(const Kotes& k);
    void widgetbol(QWidget* w);
    void figyel(QWidget* w);

    SorSzerkeszto* m_sor;
    std::vector<Kotes> m_kotesek;
    bool m_frissit = false;
};
