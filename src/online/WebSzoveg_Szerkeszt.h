#pragma once

#include "ui/SzerkesztoAblak.h"

class HtmlElonezet;
class HtmlKiemelo;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;

// Row editor of one web text (form frm_TorzsWebSzoveg_Szerkeszt, "Web szöveg szerkesztés"): at the
// top the key (`DBEdit1`, capitals A-Z and digits only), "Ez HTML?" (`DBCheckBox1`, `ezhtml`),
// "Ez menüpont a láblécben?" (`DBCheckBox2`, `ezfooter`), the title (`DBEdit2`) and OK / Mégsem;
// below, side by side, the text (`Memo1`, HTML coloured) and its preview (`Elonezet`), which
// follows the text as it is typed and loads nothing from outside.
class Tfrm_TorzsWebSzoveg_Szerkeszt : public SzerkesztoAblak {
    Q_OBJECT
public:
    explicit Tfrm_TorzsWebSzoveg_Szerkeszt(QWidget* parent = nullptr);

    QWidget* Panel1;
    QLineEdit* DBEdit1;
    QCheckBox* DBCheckBox1;
    QCheckBox* DBCheckBox2;
    QLineEdit* DBEdit2;
    QPlainTextEdit* Memo1;
    HtmlElonezet* Elonezet;
    QPushButton* btnOK;
    QPushButton* btnMegsem;

    HtmlKiemelo* kiemelo() const { return m_kiemelo; }
    // Shows the current text in the preview now (it otherwise follows a moment after typing).
    void elonezetFrissit();

    // A key the web pages can ask for: capitals of the English alphabet and digits, nothing else.
    static bool ervenyesKulcs(const QString& kulcs);

protected:
    void betoltve() override;
    bool ellenoriz() override;
    bool rogzitesHiba(const LapindaHiba& hiba) override;

private:
    HtmlKiemelo* m_kiemelo;
    QTimer* m_elonezetIdozito;
};

// Edits web text `kulcs` (-1: a new text, both flags "N"). Returns the stored row's `web_szoveg`,
// or -1 when cancelled.
int WebSzovegSzerkeszt(int kulcs, QWidget* parent = nullptr);
