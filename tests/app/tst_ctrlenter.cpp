// Ctrl+Enter accepts every row editor and small dialog of the program from the field being typed
// in: a plain field, a field on another tab page, a memo (where Enter is a line break), a date
// field and an editable combo box. The dialog closes accepted and what it was given is stored or
// handed back.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/PdfKimenet.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "Telepites.h"
#include "admin/Adatbazis_Szerkeszt.h"
#include "admin/Beallit.h"
#include "admin/ProfilTabla.h"
#include "catalogue/Datumbe.h"
#include "catalogue/Idoszak.h"
#include "catalogue/Inp.h"
#include "catalogue/InpStr.h"
#include "catalogue/Radio.h"
#include "catalogue/Szerk_Tetel.h"
#include "catalogue/TorzsTipus_Szerkeszt.h"
#include "catalogue/TorzsadatStr_Szerkeszt.h"
#include "catalogue/Torzsadat_Szerkeszt.h"
#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/Jogok.h"
#include "members/Befizet.h"
#include "members/Befizet_Szerkeszt.h"
#include "members/Szerkeszt.h"
#include "members/TorzsFiztip.h"
#include "members/TorzsFiztip_Szerkeszt.h"
#include "members/TorzsUgyfTipus_Szerkeszt.h"
#include "online/WebSzoveg_Szerkeszt.h"
#include "reports/CimkeAblak.h"
#include "reports/Hatarolt.h"
#include "reports/NyomValaszt.h"
#include "ui/Alkalmazas.h"
#include "ui/FelhasznaloSzerkeszt.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using modal::amikorNyitva;
using modal::elem;
using modal::gepel;
using testsupport::TestDatabase;

namespace {

// Puts the focus on `mezo` (showing its tab page first), presses Ctrl+Enter where the focus is
// and checks that the dialog closed accepted.
void ctrlEnter(QDialog* d, QWidget* mezo) {
    // Each ancestor of the field whose grandparent is a QTabWidget is one of that widget's pages,
    // because Qt keeps tab pages inside a stacked widget. That page is made current. The walk goes
    // outward, so nested tab widgets are switched too. A field on a hidden page cannot take focus,
    // and the key press would go elsewhere.
    for (QWidget* w = mezo->parentWidget(); w && w != d; w = w->parentWidget())
        if (auto* lapok =
                qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (lapok->indexOf(w) >= 0) lapok->setCurrentWidget(w);
    // Focus and key events only reach a widget in the active window, so the dialog is activated
    // and waited for before focusing.
    QApplication::setActiveWindow(d);
    QVERIFY(QTest::qWaitForWindowActive(d));
    mezo->setFocus(Qt::TabFocusReason);
    // Polled because focus changes arrive through events. Focus may land on the field itself, on a
    // child of it (such as the line edit inside an editable combo or a date edit), or on a widget
    // that uses the field as its focus proxy.
    QTRY_VERIFY(QApplication::focusWidget() == mezo || mezo->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget()->focusProxy() == mezo);
    // The key goes to the widget that really holds focus, not to `mezo`, so the accept shortcut
    // has to work from inner widgets as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    // Hidden alone would also hold after a reject, so the result code is checked as well.
    QVERIFY2(!d->isVisible(), "Ctrl+Enter left the dialog open");
    QCOMPARE(d->result(), int(QDialog::Accepted));
}

// One case: opens the dialog through its entry, Ctrl+Enter from a field, and tells what was
// stored or handed back.
using Eset = std::function<QString(TestDatabase&)>;

// Indexed by media type. The data rows only use 1 to 5, so entry 0 is never opened.
const char* const TetelUrlap[] = {
    "", "frm_Szerk_Konyv", "frm_Szerk_Zene", "frm_Szerk_Video", "frm_Szerk_Kotta", "frm_Szerk_Folyoirat"};

// Which field of the item editor Ctrl+Enter is pressed from.
enum class TetelMezo { Cim, Tartalom, Combo };

// The item editor of media type `tipus`: a title typed, Ctrl+Enter from the title, from the
// contents memo on the second page or from an editable lookup combo with a new name in it.
Eset tetel(int tipus, TetelMezo honnan) {
    // Captures by value because the case is stored in the test data and runs only when its row is
    // fetched, after `tetel` has returned.
    return [=](TestDatabase& db) {
        // Set inside the dialog handler so that the publisher check is added to the result only
        // for the combo case.
        bool comboban = false;
        // The handler is set up before TetelSzerkeszt opens the editor below, and it receives the
        // dialog once that is shown.
        amikorNyitva(QString::fromLatin1(TetelUrlap[tipus]), [&](QDialog* d) {
            // The cast relies on every form named in TetelUrlap being a Tfrm_Szerk_Tetel.
            auto* w = static_cast<Tfrm_Szerk_Tetel*>(d);
            auto* cim = qobject_cast<QLineEdit*>(w->mezo(QStringLiteral("cim")));
            QVERIFY(cim);
            gepel(cim, QStringLiteral("Próba cím"));
            QWidget* mezo = cim;
            if (honnan == TetelMezo::Tartalom) {
                auto* memo = elem<QPlainTextEdit>(d, "DBMemo3");
                QVERIFY(memo);
                // The memo is on page index 1. Switching first lets the memo take focus and
                // typing.
                w->lapok()->setCurrentIndex(1);
                memo->setFocus();
                gepel(memo, QStringLiteral("tartalom"));
                mezo = memo;
            } else if (honnan == TetelMezo::Combo) {
                // A name not yet in the publisher list is typed into the combo's line edit. The
                // result below then shows one joined publisher row carrying that name.
                QComboBox* combo = w->torzsadatCombo(QStringLiteral("kiado"));
                QVERIFY(combo);
                comboban = true;
                combo->setFocus();
                gepel(combo->lineEdit(), QStringLiteral("Új név"));
                mezo = combo;
            }
            ctrlEnter(d, mezo);
        });
        // A key of -1 asks for a new item. A negative return means nothing was stored, and the
        // readable marker string then fails the comparison.
        const int konyv = TetelSzerkeszt(tipus, -1);
        if (konyv < 0) return QStringLiteral("nem tárolta");
        // IFNULL turns a missing contents into '', so the title case yields "Próba cím|". The
        // combo case appends "|1|Új név", which gives the doubled bar in its expected value.
        QString s = db.value(QStringLiteral("SELECT CONCAT(cim, '|', IFNULL(tartalom, '')) FROM konyv WHERE "
                                            "konyv = %1")
                                 .arg(konyv))
                        .toString();
        // The new publisher was added to its list and the item refers to it.
        if (comboban)
            s += QStringLiteral("|") +
                 db.value(QStringLiteral("SELECT CONCAT(COUNT(*), '|', MAX(p.kiado_nev)) "
                                         "FROM konyv k JOIN kiado p ON p.kiado = k.kiado "
                                         "WHERE k.konyv = %1")
                              .arg(konyv))
                     .toString();
        return s;
    };
}

// The member editor: a name, Ctrl+Enter from the name or from the notes on the second page.
Eset tag(bool masodikLap) {
    // `masodikLap` chooses the notes memo on the second page. ctrlEnter then switches to that page
    // itself.
    return [=](TestDatabase& db) {
        amikorNyitva(QStringLiteral("frm_Szerkeszt"), [&](QDialog* d) {
            auto* sz = static_cast<Tfrm_Szerkeszt*>(d);
            auto* nev = qobject_cast<QLineEdit*>(sz->mezo(QStringLiteral("ugyfel_nev")));
            QVERIFY(nev);
            gepel(nev, QStringLiteral("Kovács Éva"));
            // Both variants expect "1|Kovács Éva": the same name is stored whichever field
            // accepts.
            ctrlEnter(d, masodikLap ? static_cast<QWidget*>(sz->DBMemo1) : nev);
        });
        // Called with -1 for a new member. `int(ugyfel > 0)` gives the leading 1 only when a
        // positive key came back.
        const int ugyfel = TagSzerkeszt(-1);
        return QStringLiteral("%1|").arg(int(ugyfel > 0)) +
               db.value(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = %1").arg(ugyfel))
                   .toString();
    };
}

// A row editor built directly and entered with Szerkeszt(kulcs) (-1: a new row): `kitolt` fills it and names
// the field Ctrl+Enter is pressed in; `sql` reads the stored row back (%1: its key).
template <class T>
Eset sorSzerkeszto(std::function<T*()> gyar, std::function<QWidget*(T*)> kitolt, const QString& sql,
                   int kulcs = -1) {
    // Each run builds a fresh editor through `gyar`, and the unique_ptr deletes it when the case
    // returns.
    return [=](TestDatabase& db) {
        std::unique_ptr<T> w(gyar());
        // The shown dialog is matched by the editor's object name, so it is cast back to T before
        // `kitolt` fills it and names the field.
        amikorNyitva(w->objectName(), [&](QDialog* d) { ctrlEnter(d, kitolt(static_cast<T*>(d))); });
        // Szerkeszt(kulcs) shows the editor modally, and the handler above runs meanwhile. The key
        // it returns fills %1 of `sql`.
        const int tarolt = w->Szerkeszt(kulcs);
        if (tarolt < 0) return QStringLiteral("nem tárolta");
        return db.value(sql.arg(tarolt)).toString();
    };
}

// A new row in the "polc" list, read back by its key. The expected value is just the typed name,
// "B-2".
Eset torzsadat() {
    return sorSzerkeszto<Tfrm_Torzsadat_Szerkeszt>(
        [] { return new Tfrm_Torzsadat_Szerkeszt(QStringLiteral("polc"), QStringLiteral("Polc")); },
        [](Tfrm_Torzsadat_Szerkeszt* w) {
            gepel(w->DBEdit1, QStringLiteral("B-2"));
            return w->DBEdit1;
        },
        QStringLiteral("SELECT polc_nev FROM polc WHERE polc = %1"));
}

// Edits the existing row with key 2 rather than a new one. The key stays 2, which gives
// "2|Hangoskönyv".
Eset torzsTipus() {
    return sorSzerkeszto<Tfrm_TorzsTipus_Szerkeszt>(
        [] { return new Tfrm_TorzsTipus_Szerkeszt; },
        [](Tfrm_TorzsTipus_Szerkeszt* w) {
            // Selecting first makes the typed name replace the stored one instead of being
            // appended to it.
            w->DBEdit1->selectAll();
            gepel(w->DBEdit1, QStringLiteral("Hangoskönyv"));
            return w->DBEdit1;
        },
        QStringLiteral("SELECT CONCAT(tipus, '|', tipus_nev) FROM tipus WHERE tipus = %1"), 2);
}

// The fee is read back through CONCAT of the stored number, so "500" comes back as "500.00".
Eset ugyfTipus() {
    return sorSzerkeszto<Tfrm_TorzsUgyfTipus_Szerkeszt>(
        [] { return new Tfrm_TorzsUgyfTipus_Szerkeszt; },
        [](Tfrm_TorzsUgyfTipus_Szerkeszt* w) {
            gepel(w->DBEdit1, QStringLiteral("Nyugdíjas"));
            gepel(w->DBEdit2, QStringLiteral("500"));
            return w->DBEdit2;
        },
        QStringLiteral("SELECT CONCAT(ugyftipus_nev, '|', tagdij) FROM ugyftipus WHERE ugyftipus = %1"));
}

// All three fields are filled, but Ctrl+Enter is pressed from the first. The expected "Havi
// díj|30|400" shows that the later fields were kept too.
Eset fiztip() {
    return sorSzerkeszto<Tfrm_TorzsFiztip_Szerkeszt>(
        [] { return new Tfrm_TorzsFiztip_Szerkeszt; },
        [](Tfrm_TorzsFiztip_Szerkeszt* w) {
            gepel(w->DBEdit1, QStringLiteral("Havi díj"));
            gepel(w->DBEdit2, QStringLiteral("30"));
            gepel(w->DBEdit3, QStringLiteral("400"));
            return w->DBEdit1;
        },
        QStringLiteral("SELECT CONCAT(fiztip_nev, '|', ido, '|', osszeg) FROM fiztip WHERE fiztip = %1"));
}

// Enter alone is a line break in the memo. The expected "PROBA|szöveg" shows that Ctrl+Enter
// accepted without adding one.
Eset webSzoveg() {
    return [](TestDatabase& db) {
        amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg_Szerkeszt"), [&](QDialog* d) {
            auto* w = static_cast<Tfrm_TorzsWebSzoveg_Szerkeszt*>(d);
            gepel(w->DBEdit1, QStringLiteral("PROBA"));
            w->Memo1->setFocus();
            gepel(w->Memo1, QStringLiteral("szöveg"));
            ctrlEnter(d, w->Memo1);
        });
        // -1 opens the editor for a new text. The returned key selects the stored row.
        const int k = WebSzovegSzerkeszt(-1);
        return db
            .value(QStringLiteral("SELECT CONCAT(kulcs, '|', szoveg) FROM web_szoveg WHERE web_szoveg = %1")
                       .arg(k))
            .toString();
    };
}

// The code list is keyed by text. `ki` receives the key of the stored row, so the result reads
// "512|Algebra".
Eset torzsadatStr() {
    return [](TestDatabase& db) {
        amikorNyitva(QStringLiteral("frm_TorzsadatStr_Szerkeszt"), [&](QDialog* d) {
            auto* w = static_cast<Tfrm_TorzsadatStr_Szerkeszt*>(d);
            gepel(w->DBEdit1, QStringLiteral("512"));
            gepel(w->DBEdit2, QStringLiteral("Algebra"));
            ctrlEnter(d, w->DBEdit2);
        });
        QString ki;
        // The empty first argument and the "szakjel" list go to the editor. The stored key comes
        // back through `ki`.
        TorzsadatStrSorSzerkeszt(QString(), QStringLiteral("szakjel"), ki);
        return ki + QStringLiteral("|") +
               db.value(QStringLiteral("SELECT szakjel_nev FROM szakjel WHERE szakjel = '512'")).toString();
    };
}

// The user editor is opened as administrator, and its text key "uj" is both returned and used to
// read the row.
Eset felhasznalo() {
    return [](TestDatabase& db) {
        Jogok::setRendszergazda(true);
        amikorNyitva(QStringLiteral("frm_FelhasznaloSzerkeszt"), [&](QDialog* d) {
            auto* w = static_cast<Tfrm_FelhasznaloSzerkeszt*>(d);
            gepel(w->DBEdit1, QStringLiteral("uj"));
            gepel(w->DBEdit2, QStringLiteral("Új Ödön"));
            ctrlEnter(d, w->DBEdit2);
        });
        Tfrm_FelhasznaloSzerkeszt w;
        // A null QVariant opens the editor for a new user. The key it returns ("uj") is compared
        // as text.
        const QVariant k = w.szerkeszt(QVariant());
        return k.toString() + QStringLiteral("|") +
               db.value(QStringLiteral("SELECT felhasznalo_nev FROM felhasznalo WHERE felhasznalo = 'uj'"))
                   .toString();
    };
}

// A payment of member 7 from the payments window, Ctrl+Enter from the expiry date.
Eset befizetes() {
    // The handlers are nested because each window is modal. Inside the payments window, the
    // handlers for the payment-type list and the payment editor are set up first. Only then does
    // Insert on the grid open them in turn: the type list is accepted through its action, and the
    // payment editor is accepted with Ctrl+Enter. After that the payments window is rejected to
    // close it.
    return [](TestDatabase& db) {
        amikorNyitva(QStringLiteral("frm_Befizet"), [&](QDialog* d) {
            auto* w = static_cast<Tfrm_Befizet*>(d);
            amikorNyitva(QStringLiteral("frm_TorzsFiztip"),
                         [](QDialog* f) { static_cast<Tfrm_TorzsFiztip*>(f)->aElfogad->trigger(); });
            amikorNyitva(QStringLiteral("frm_Befizet_Szerkeszt"), [&](QDialog* e) {
                auto* sz = static_cast<Tfrm_Befizet_Szerkeszt*>(e);
                // The date is set directly, then Ctrl+Enter comes from the date field, whose focus
                // may sit on its inner line edit.
                sz->dtLejarat->setDate(QDate(2031, 5, 6));
                ctrlEnter(e, sz->dtLejarat);
            });
            QTest::keyClick(w->DBGrid1, Qt::Key_Insert);
            w->reject();
        });
        // Member 7 and the single payment type both come from init(). One payment row with the new
        // expiry gives "1|2031-05-06".
        BefizetAblak(7);
        return db
            .value(
                QStringLiteral("SELECT CONCAT(COUNT(*), '|', MAX(lejarat)) FROM ugyfel_fiz WHERE ugyfel = 7"))
            .toString();
    };
}

// The profile dialog works on a ProfilSor, not on the test database, so the database argument is
// unused.
Eset profil() {
    return [](TestDatabase&) {
        amikorNyitva(QStringLiteral("frm_Adatbazis_Szerkeszt"), [&](QDialog* d) {
            auto* e = static_cast<Tfrm_Adatbazis_Szerkeszt*>(d);
            e->edAdatbazisnev->setText(QStringLiteral("Fiók"));
            e->edAdatbazis->setText(QStringLiteral("fiok"));
            e->edKiszolgalo->setText(QStringLiteral("kiszolgalo"));
            gepel(e->edPort, QStringLiteral("3307"));
            ctrlEnter(d, e->edPort);
        });
        ProfilSor sor;
        // Port 0 going in makes a 3307 coming out proof that the dialog wrote the typed port back.
        sor.port = 0;
        if (!ProfilSzerkeszt(sor, nullptr)) return QStringLiteral("nem fogadta el");
        // The two-string arg fills %1 and %2, and the following arg fills the remaining %3 with
        // the port.
        return QStringLiteral("%1|%2|%3").arg(sor.adatbazisnev, sor.adatbazis).arg(sor.port);
    };
}

// The settings: the loan period typed on one page, Ctrl+Enter from the editable printer combo on
// another page (each page has an OK of its own).
Eset beallitasok() {
    // The loan period is typed on the page that holds DBEdit1. The printer combo sits on another
    // page, which ctrlEnter brings forward.
    return [](TestDatabase& db) {
        amikorNyitva(QStringLiteral("frm_Beallit"), [&](QDialog* d) {
            auto* w = static_cast<Tfrm_Beallit*>(d);
            w->PageControl1->setCurrentWidget(w->DBEdit1->parentWidget());
            // Select-all makes the typed value replace the current contents rather than extend
            // them.
            w->DBEdit1->selectAll();
            gepel(w->DBEdit1, QStringLiteral("30"));
            w->cbEgyebNyomtato->lineEdit()->selectAll();
            gepel(w->cbEgyebNyomtato->lineEdit(), QStringLiteral("Kölcsönző gép"));
            ctrlEnter(d, w->cbEgyebNyomtato);
            // After the accept, the current page is still the one holding the combo: ctrlEnter
            // switched to it, and accepting did not switch back.
            QCOMPARE(w->PageControl1->currentWidget()->isAncestorOf(w->cbEgyebNyomtato), true);
        });
        // The expected "30|Kölcsönző gép" takes the period from the stored settings row and the
        // printer from the Beall global.
        BeallitasSzerkeszt();
        return db.value(QStringLiteral("SELECT alapkolcsido FROM beallit")).toString() + QStringLiteral("|") +
               Beall.EgyebNyomtato;
    };
}

// The export window's default button is "Export", which keeps the window open: Ctrl+Enter in the
// file name writes the file.
Eset exportAblak() {
    // Two shelves are inserted so the file has rows to hold. `nyitva` records whether the window
    // was still shown after Ctrl+Enter. ctrlEnter is not used here because it expects the dialog
    // to close.
    return [](TestDatabase& db) {
        db.exec(QStringLiteral("INSERT INTO polc (polc_nev) VALUES ('A-1'), ('B-2')"));
        QTemporaryDir mappa;
        const QString f = mappa.filePath(QStringLiteral("polcok.csv"));
        bool nyitva = false;
        amikorNyitva(QStringLiteral("frm_Hatarolt"), [&](QDialog* d) {
            auto* edit = elem<QLineEdit>(d, "Edit1");
            edit->setText(f);
            QApplication::setActiveWindow(d);
            QVERIFY(QTest::qWaitForWindowActive(d));
            edit->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), edit);
            QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
            // The expected leading 1 means the window stayed open after the export, and the close
            // button then ends it.
            nyitva = d->isVisible();
            elem<QPushButton>(d, "btnBezar")->click();
        });
        Adathalmaz q;
        q.setSql(QStringLiteral("SELECT polc_nev FROM polc ORDER BY polc_nev;"));
        q.nyit();
        // Export opens the export window for this query. The handler above writes the file and
        // closes the window.
        Hatarolt::Export(q);
        QFile fajl(f);
        // A missing file gives a marker instead of contents, so the comparison still fails
        // readably.
        if (!fajl.open(QIODevice::ReadOnly)) return QStringLiteral("%1|nincs fájl").arg(int(nyitva));
        // The expected text is a header line with the column name, then one line per shelf in name
        // order, each ending in CR LF.
        return QStringLiteral("%1|").arg(int(nyitva)) + QString::fromLatin1(fajl.readAll());
    };
}

// The label window: a printer typed into its editable combo, Ctrl+Enter from there prints.
Eset cimkek() {
    // Book 3 gives the label print one row. PdfKimenet collects the print jobs that are made while
    // it lives.
    return [](TestDatabase& db) {
        db.exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, cim) VALUES (3, 1, 'Egri csillagok')"));
        testsupport::PdfKimenet kimenet;
        amikorNyitva(QStringLiteral("frm_Cimke"), [&](QDialog* d) {
            auto* nyomtato = d->findChild<QComboBox*>(QStringLiteral("cbNyomtato"));
            QVERIFY(nyomtato);
            // The preset text is cleared first, so the typed name is the whole printer name.
            nyomtato->clearEditText();
            gepel(nyomtato->lineEdit(), QStringLiteral("Irodai"));
            ctrlEnter(d, nyomtato);
        });
        Adathalmaz q;
        q.setSql(QStringLiteral("SELECT * FROM vw_konyv ORDER BY konyv"));
        q.nyit();
        Tfrm_Cimke::Nyomtat(q);
        QStringList nyomtatok;
        for (const auto& m : kimenet.munkak())
            nyomtatok << m.nyomtato;
        // Each job's printer is joined with commas. The expected "Irodai" therefore means exactly
        // one job, sent to the typed printer.
        return nyomtatok.join(QLatin1Char(','));
    };
}

// The number dialog's only line edit is found by type. Select-all lets "42" replace any preset
// value.
Eset szam() {
    return [](TestDatabase&) {
        amikorNyitva(QStringLiteral("frm_Inp"), [&](QDialog* d) {
            auto* e = d->findChild<QLineEdit*>();
            e->selectAll();
            gepel(e, QStringLiteral("42"));
            ctrlEnter(d, e);
        });
        int n = 0;
        // `n` starts at 0, so "1|42" shows both the accept and the value that was handed back.
        const bool ok = SzamMegadas(QStringLiteral("Szám"), QStringLiteral("Hány?"), n);
        return QStringLiteral("%1|%2").arg(int(ok)).arg(n);
    };
}

Eset szoveg() {
    return [](TestDatabase&) {
        amikorNyitva(QStringLiteral("frm_InpStr"), [&](QDialog* d) {
            auto* e = d->findChild<QLineEdit*>();
            gepel(e, QStringLiteral("alma"));
            ctrlEnter(d, e);
        });
        QString s;
        // The result is "1|" plus the text handed back, here "1|alma".
        const bool ok = SzovegMegadas(QStringLiteral("Szöveg"), QStringLiteral("Mi?"), s, 1, 20, true);
        return QStringLiteral("%1|").arg(int(ok)) + s;
    };
}

// `dt` starts at 2000-01-01, so the expected 2025-11-20 can only come from the typed date.
Eset datum() {
    return [](TestDatabase&) {
        amikorNyitva(QStringLiteral("frm_Datumbe"), [&](QDialog* d) {
            auto* e = d->findChild<QDateEdit*>(QStringLiteral("DateTimePicker1"));
            QVERIFY(e);
            e->setFocus(Qt::TabFocusReason);
            gepel(e, QStringLiteral("2025.11.20"));
            ctrlEnter(d, e);
        });
        QDate dt(2000, 1, 1);
        const bool ok = DatumMegadas(dt);
        return QStringLiteral("%1|").arg(int(ok)) + dt.toString(Qt::ISODate);
    };
}

// Only the upper end is typed. The lower end keeps its starting 2000-01-01, which gives
// "1|2000-01-01|2025-12-31".
Eset idoszak() {
    return [](TestDatabase&) {
        amikorNyitva(QStringLiteral("frm_Idoszak"), [&](QDialog* d) {
            auto* felso = d->findChild<QDateEdit*>(QStringLiteral("eFelso"));
            QVERIFY(felso);
            felso->setFocus(Qt::TabFocusReason);
            gepel(felso, QStringLiteral("2025.12.31"));
            ctrlEnter(d, felso);
        });
        QDate also(2000, 1, 1), felso(2000, 6, 30);
        const bool ok = IdoszakMegadas(also, felso);
        return QStringLiteral("%1|").arg(int(ok)) + also.toString(Qt::ISODate) + QStringLiteral("|") +
               felso.toString(Qt::ISODate);
    };
}

// The third option is found by its caption, clicked, and then Ctrl+Enter is pressed from the radio
// button itself.
Eset opcio() {
    return [](TestDatabase&) {
        amikorNyitva(QStringLiteral("frm_Radio"), [&](QDialog* d) {
            QRadioButton* harmadik = nullptr;
            for (QRadioButton* r : d->findChildren<QRadioButton*>())
                if (r->text().contains(QStringLiteral("Három"))) harmadik = r;
            QVERIFY(harmadik);
            harmadik->click();
            ctrlEnter(d, harmadik);
        });
        // Options are given as a comma-separated list. Picking "Három" returns 2, the expected
        // value.
        return QString::number(
            OpcioValasztas(0, QStringLiteral("Egy,Kettő,Három"), QStringLiteral("Melyik?"), 1));
    };
}

// The print-type dialog: "Nyomtatás" and a printer name typed into its editable combo.
Eset nyomtatasTipus() {
    // The first radio button is clicked and a printer name is typed into the editable combo.
    // Valaszt returns the chosen type and fills `nyomtato`, which gives "1|Raktár".
    return [](TestDatabase&) {
        amikorNyitva(QStringLiteral("frm_NyomValaszt"), [&](QDialog* d) {
            auto* w = static_cast<Tfrm_NyomValaszt*>(d);
            w->findChild<QRadioButton*>(QStringLiteral("RadioGroup1_1"))->click();
            w->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setFocus();
            auto* combo = w->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
            // The preset text is cleared so that the combo holds only the typed name.
            combo->clearEditText();
            gepel(combo->lineEdit(), QStringLiteral("Raktár"));
            ctrlEnter(d, combo);
        });
        QString nyomtato;
        const int tipus = Tfrm_NyomValaszt::Valaszt(nyomtato);
        return QStringLiteral("%1|").arg(tipus) + nyomtato;
    };
}

} // namespace

// Lets the std::function be held in a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(Eset)

class TstCtrlEnter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all rows, so everything installed by MindentTelepit is shared by every
    // case.
    void initTestCase();
    void init();
    void cleanup();
    void ctrlEnterAccepts_data();
    void ctrlEnterAccepts();

private:
    // A new temporary data folder for each row.
    std::unique_ptr<QTemporaryDir> m_dir;
    // A new test database for each row. It is passed to each case by reference.
    std::unique_ptr<TestDatabase> m_db;
};

void TstCtrlEnter::initTestCase() {
    MindentTelepit();
}

// Runs before every data row. It sets up a new data folder with a pictures path inside it and a
// fresh "ctrlenter" database. The member types are then cut down to one row (key 1), which is also
// made the default type for new members. The payment types are cut down to one row (key 1). Member
// 7 is added for the payment case.
void TstCtrlEnter::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    Beall.Pictures = m_dir->path() + QStringLiteral("/Kepek");
    m_db = std::make_unique<TestDatabase>(QStringLiteral("ctrlenter"));
    m_db->exec(QStringLiteral("DELETE FROM ugyftipus"));
    m_db->exec(QStringLiteral("INSERT INTO ugyftipus (ugyftipus, ugyftipus_nev, tagdij, torolve) VALUES "
                              "(1, 'Felnőtt', 2000, 'N')"));
    Beall.defugyftipus = 1;
    m_db->exec(QStringLiteral("DELETE FROM fiztip"));
    m_db->exec(QStringLiteral("INSERT INTO fiztip (fiztip, fiztip_nev, ido, osszeg, torolve) VALUES "
                              "(1, 'Éves tagdíj', 365, 3000, 'N')"));
    m_db->exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, dat_dijfizetve) VALUES "
                              "(7, 'Fizető Ferenc', 77, '2020-01-01')"));
}

// Both are released after every row, so the next init() starts from nothing.
void TstCtrlEnter::cleanup() {
    m_db.reset();
    m_dir.reset();
}

// Five media types with three fields each give fifteen item rows, and twenty more rows cover the
// other dialogs.
void TstCtrlEnter::ctrlEnterAccepts_data() {
    QTest::addColumn<Eset>("eset");
    QTest::addColumn<QString>("vart");
    for (int t = 1; t <= 5; ++t) {
        QTest::addRow("%s, title", TetelUrlap[t]) << tetel(t, TetelMezo::Cim) << "Próba cím|";
        QTest::addRow("%s, contents on the second page", TetelUrlap[t])
            << tetel(t, TetelMezo::Tartalom) << "Próba cím|tartalom";
        QTest::addRow("%s, lookup combo", TetelUrlap[t])
            << tetel(t, TetelMezo::Combo) << "Próba cím||1|Új név";
    }
    QTest::newRow("member, name") << tag(false) << "1|Kovács Éva";
    QTest::newRow("member, notes on the second page") << tag(true) << "1|Kovács Éva";
    QTest::newRow("member type") << ugyfTipus() << "Nyugdíjas|500.00";
    QTest::newRow("fee title") << fiztip() << "Havi díj|30|400";
    QTest::newRow("payment, expiry date") << befizetes() << "1|2031-05-06";
    QTest::newRow("lookup list") << torzsadat() << "B-2";
    QTest::newRow("code list") << torzsadatStr() << "512|Algebra";
    QTest::newRow("media types") << torzsTipus() << "2|Hangoskönyv";
    QTest::newRow("user") << felhasznalo() << "uj|Új Ödön";
    QTest::newRow("web text, memo") << webSzoveg() << "PROBA|szöveg";
    QTest::newRow("database profile") << profil() << "Fiók|fiok|3307";
    QTest::newRow("settings, printer combo on another page") << beallitasok() << "30|Kölcsönző gép";
    QTest::newRow("export, file name") << exportAblak() << "1|polc_nev\r\nA-1\r\nB-2\r\n";
    QTest::newRow("labels, printer combo") << cimkek() << "Irodai";
    QTest::newRow("number") << szam() << "1|42";
    QTest::newRow("text") << szoveg() << "1|alma";
    QTest::newRow("date") << datum() << "1|2025-11-20";
    QTest::newRow("period, upper end") << idoszak() << "1|2000-01-01|2025-12-31";
    QTest::newRow("option") << opcio() << "2";
    QTest::newRow("print type, printer combo") << nyomtatasTipus() << "1|Raktár";
}

// ScriptedDialogs lives for the whole case, so any message box shown during it is recorded. An
// error message fails the row and prints its last text, before the returned value is compared.
void TstCtrlEnter::ctrlEnterAccepts() {
    QFETCH(Eset, eset);
    QFETCH(QString, vart);
    testsupport::ScriptedDialogs dialogs;
    const QString kapott = eset(*m_db);
    QVERIFY2(dialogs.texts(testsupport::ScriptedDialogs::Kind::HibaUzenet).isEmpty(),
             qPrintable(dialogs.lastText()));
    QCOMPARE(kapott, vart);
}

// The program's own application object is built before the test object runs.
int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstCtrlEnter tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_ctrlenter.moc"
