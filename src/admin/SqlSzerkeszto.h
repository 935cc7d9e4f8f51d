#pragma once

#include <QPlainTextEdit>

class SqlKiemelo;

// The SQL editor of the free SQL window: a fixed-pitch plain-text editor with SQL colouring, line
// numbers in a gutter on the left, tab stops two characters apart and the current line
// highlighted.
class SqlSzerkeszto : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit SqlSzerkeszto(QWidget* parent = nullptr);

    SqlKiemelo* kiemelo() const { return m_kiemelo; }
    // Width of the line-number gutter in pixels.
    int margoSzelesseg() const;
    // The selected text with its line breaks as "\n" ("" when nothing is selected).
    QString kijeloltSzoveg() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class SqlSzerkesztoMargo;
    void margoFrissit(const QRect& terulet, int dy);
    void margoFestes(QPaintEvent* e);
    void aktualisSorKiemel();
    void betuIgazit();

    QWidget* m_margo;
    SqlKiemelo* m_kiemelo;
};
