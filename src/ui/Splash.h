#pragma once

#include <QDate>
#include <QTimer>
#include <QWidget>

// The start-up picture: borderless, on top, centred; fades out one second after it is shown and
// frees itself. From 15 to 31 December it shows the seasonal picture at 300 x 300.
class Tfrm_Splash : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_Splash(const QDate& today = QDate::currentDate());

    static bool unnepi(const QDate& day) { return day.month() == 12 && day.day() >= 15; }
    bool unnepiKep() const { return m_unnepi; }
    // Opacity on the 0..255 scale the fade works in.
    int atlatszosag() const { return m_alpha; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void halvanyit();

    bool m_unnepi;
    int m_alpha = 255;
    QPixmap m_kep;
    QTimer m_fade;
};
