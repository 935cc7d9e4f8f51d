#pragma once

#include <QDateEdit>

// The program's date field: shows yyyy.MM.dd with a Hungarian calendar drop-down (weeks from
// Monday). A typed date is taken as a whole text, not section by section: typing replaces the text
// from the cursor (or the selection) to its end, so "2027.01.20" or "20270120" typed over a selected
// year gives exactly that date. The text is read when it is complete, when the field is left (Enter,
// Tab, a click elsewhere) and before the window accepts; a text that is not a date stays as typed
// and is refused with a message, never taken as another date.
//
// A field that may be empty (specialValueText set, the minimum date standing for no date, as
// SorKotes does for nullable columns) is emptied by deleting its text, and its calendar opens at
// the current month.
class DatumMezo : public QDateEdit {
    Q_OBJECT
public:
    explicit DatumMezo(QWidget* parent = nullptr);

    // The date a text stands for (yyyy.MM.dd, yyyyMMdd, yyyy-MM-dd, with or without a closing dot);
    // invalid when it is none or lies before `legkorabbi`.
    static QDate szovegbol(const QString& szoveg, const QDate& legkorabbi = QDate(1800, 1, 1));

    // True when the field may hold no date.
    bool lehetUres() const;
    // True when the field holds no date.
    bool ures() const;
    // Reads a typed text into the date. False (after saying so, with the focus back in the field)
    // when the text is not a date; the date is then unchanged.
    bool lezar();
    // Every date field of `ablak` read (lezar()); false at the first one refused.
    static bool mindLezar(QWidget* ablak);

protected:
    // While a text is typed the spin box's own section reading keeps out of it.
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab steps between day, month and year: a typed text is read first.
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void gepelt(const QString& szoveg);
    // The text left of the cursor or of the selection: typing goes on from there.
    QString eleje() const;
    // Takes the typed text as the date (an empty text as no date where allowed); false when it is
    // not a date, which leaves both the text and the date as they are.
    bool beolvas();

    bool m_gepel = false; // the text is being typed and not read yet
    bool m_naptarFigyelt = false;
};
