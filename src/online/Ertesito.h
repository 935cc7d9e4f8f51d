#pragma once

#include "ui/FormAlap.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The shape the news window and the version window share: a coloured frame holding a heading and
// a text, a "do not show again" check box and "OK" under it. The text comes from the web service,
// so it is shown as plain text (no markup, nothing loaded). "OK" runs tovabb() with the check
// box's state and closes; Esc closes without it.
class Ertesito : public FormAlap {
    Q_OBJECT
public:
    Ertesito(const QString& formNev, const QString& jelolo, QWidget* parent);

    QLabel* cimke() const { return m_cim; }
    QLabel* szoveg() const { return m_szoveg; }
    QCheckBox* tobbetNe() const { return m_tobbetNe; }
    QPushButton* okGomb() const { return m_ok; }

    // The most of the service's text the window shows. A word-wrapped label lays out its whole
    // text at every resize, so a megabyte of answer would hold the window for many seconds.
    static constexpr int LegtobbKarakter = 8000;
    static constexpr int LegtobbCimKarakter = 300;
    // Shows `szoveg`; beyond LegtobbKarakter only its beginning, followed by `vagas` on a line of
    // its own.
    void setSzoveg(const QString& szoveg, const QString& vagas);
    void setCim(const QString& cim);

protected:
    // Called by "OK" before the window closes; `tobbetNe` is the check box's state.
    virtual void tovabb(bool tobbetNe) = 0;
    void changeEvent(QEvent* e) override;
    // The frame's layout, for lines a window adds under the text.
    QVBoxLayout* keretElrendezes() const { return m_keretElr; }

private:
    void cimBetu();

    QLabel* m_cim;
    QLabel* m_szoveg;
    QCheckBox* m_tobbetNe;
    QPushButton* m_ok;
    QVBoxLayout* m_keretElr;
};
