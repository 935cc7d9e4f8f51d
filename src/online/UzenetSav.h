#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class Tfrm_Main;

// The message banner at the bottom of the main window (`pUzenet`): the unread `uzenet` row with
// the smallest key, written into the database by others. "Rendben" only notes when it was read,
// so it comes back at the next start; "Rendben, többet ne figyelmeztessen" dismisses it for good
// (offered only when the row's `csakegyszer` is "N"). One message per start.
class UzenetSav : public QFrame {
    Q_OBJECT
public:
    explicit UzenetSav(QWidget* parent = nullptr);

    // Reads the first unread message and shows it; stays hidden when there is none.
    void betolt();
    int uzenet() const { return m_uzenet; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void rendben(bool vegleges);

    QLabel* m_szoveg;
    QLabel* m_link;
    QPushButton* m_gomb1;
    QPushButton* m_gomb2;
    QColor m_szin;
    int m_uzenet = -1;
    QString m_linkCim;
};

// When the main window is shown: puts the banner at its bottom and shows the first unread message.
void UzenetMutat(Tfrm_Main& m);
