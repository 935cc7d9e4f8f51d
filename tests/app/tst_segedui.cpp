// The widget side of the helpers: the sort-column mark of grids and the real message boxes and
// input box (driven offscreen by clicking their buttons).
#include "core/Seged.h"
#include "ui/SegedUi.h"
#include "ui/ValodiParbeszed.h"
#include "support/ModalVezerlo.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

// Exercises the dialog and grid helpers against real Qt widgets. Each modal box is answered from a
// handler that is armed before the blocking call opens it.
class TstSegedUi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rendezettOszlop();
    void kerdesAnswers_data();
    void kerdesAnswers();
    void messageCaptionsAndIcons();
    void szovegBeker();
    void uiTelepit();
};

void TstSegedUi::rendezettOszlop() {
    // Every cell holds an item with empty text, so the pixel taken at a cell's centre is plain
    // background and never a glyph.
    QStandardItemModel model(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            model.setItem(r, c, new QStandardItem(QString()));
    QTableView view;
    view.setModel(&model);
    view.resize(400, 200);
    // The view must be shown and exposed before grab() returns a rendered picture that the pixel
    // checks can read.
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Before any column is marked, RendezettOszlopa reports -1.
    QCOMPARE(Seged::RendezettOszlopa(&view), -1);
    Seged::RendezettOszlop(&view, 1);
    Seged::RendezettOszlop(&view, 1); // marking again installs nothing twice
    QCOMPARE(Seged::RendezettOszlopa(&view), 1);

    // Samples the pixel at the centre of a cell. Coordinates are scaled by image size over
    // viewport size because the grab may be in device pixels: a 796-pixel-wide image of a 398-wide
    // viewport maps x = 100 to 200.
    auto colourAt = [&view](int column, int row) {
        const QImage img = view.viewport()->grab().toImage();
        const int x = view.columnViewportPosition(column) + view.columnWidth(column) / 2;
        const int y = view.rowViewportPosition(row) + view.rowHeight(row) / 2;
        return img.pixelColor(x * img.width() / view.viewport()->width(),
                              y * img.height() / view.viewport()->height());
    };
    QCOMPARE(colourAt(1, 1), Seged::RendezesSzin());
    QVERIFY(colourAt(0, 1) != Seged::RendezesSzin());
    QVERIFY(colourAt(2, 2) != Seged::RendezesSzin());

    // Another column takes the mark; the old one returns to the window colour.
    Seged::RendezettOszlop(&view, 2);
    QCOMPARE(colourAt(2, 0), Seged::RendezesSzin());
    // The unmarked column is compared with another unmarked cell rather than a fixed colour, so
    // the check does not depend on the style's window colour.
    QCOMPARE(colourAt(1, 1), colourAt(0, 1));
    // Passing -1 removes the mark from every column.
    Seged::RendezettOszlop(&view, -1);
    QVERIFY(colourAt(2, 0) != Seged::RendezesSzin());
}

// "Enter" presses whatever the key would: the default button the caller chose.
void TstSegedUi::kerdesAnswers_data() {
    // Each row gives the button text to click, or "Enter" for the Return key, the default button,
    // and the answer kerdes should return.
    QTest::addColumn<QString>("button");
    QTest::addColumn<Parbeszed::Alap>("alap");
    QTest::addColumn<bool>("expected");
    QTest::newRow("Igen") << "Igen" << Parbeszed::Alap::Igen << true;
    // A clicked button decides the answer whichever button is the default; only Return follows the
    // default.
    QTest::newRow("Nem") << "Nem" << Parbeszed::Alap::Igen << false;
    QTest::newRow("Igen, Nem az alap") << "Igen" << Parbeszed::Alap::Nem << true;
    QTest::newRow("Enter, Igen az alap") << "Enter" << Parbeszed::Alap::Igen << true;
    QTest::newRow("Enter, Nem az alap") << "Enter" << Parbeszed::Alap::Nem << false;
}

void TstSegedUi::kerdesAnswers() {
    QFETCH(QString, button);
    QFETCH(Parbeszed::Alap, alap);
    QFETCH(bool, expected);
    ValodiParbeszed real;
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The handler reads the box's caption, text and icon before answering, because the box is gone
    // once kerdes returns.
    modal::amikorNyitva(QString(), [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        if (button == QLatin1String("Enter")) {
            // Return goes to the focused widget, or to the box when nothing has focus, as a real
            // key press would, so the box's default button handles it.
            QWidget* f = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(f, Qt::Key_Return);
            return;
        }
        for (QAbstractButton* b : box->buttons())
            if (b->text() == button) b->click();
    });
    QCOMPARE(real.kerdes(nullptr, QStringLiteral("Megerősítés"), QStringLiteral("Valóban töröljem a sort?"),
                         Parbeszed::Ikon::Kerdes, alap),
             expected);
    QCOMPARE(caption, QStringLiteral("Megerősítés"));
    QCOMPARE(text, QStringLiteral("Valóban töröljem a sort?"));
    QCOMPARE(icon, QMessageBox::Question);
}

void TstSegedUi::messageCaptionsAndIcons() {
    // Through the module routines with the real boxes installed.
    Seged::UiTelepit();
    struct Seen {
        QString caption;
        QMessageBox::Icon icon;
        QStringList buttons;
    } seen;
    // A single recorder serves all three routines. It is armed again before each call, its button
    // list is cleared each time so lists do not add up, and clicking the first button closes the
    // box so the routine returns.
    auto record = [&seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        seen.caption = box->windowTitle();
        seen.icon = box->icon();
        seen.buttons.clear();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        box->buttons().first()->click();
    };
    modal::amikorNyitva(QString(), record);
    Seged::HibaUzenet(QStringLiteral("baj"));
    QCOMPARE(seen.caption, QStringLiteral("Hiba"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    // The error message offers exactly one button, OK.
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    modal::amikorNyitva(QString(), record);
    Seged::Figyelmeztet(QStringLiteral("vigyázz"));
    QCOMPARE(seen.caption, QStringLiteral("Figyelmeztetés"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    modal::amikorNyitva(QString(), record);
    Seged::Tajekoztat(QStringLiteral("kész"));
    QCOMPARE(seen.caption, QStringLiteral("Üzenet"));
    QCOMPARE(seen.icon, QMessageBox::Information);
    Parbeszed::beallit(nullptr);
}

void TstSegedUi::szovegBeker() {
    ValodiParbeszed real;
    // The old value should come up selected in the edit, so anything the user types replaces it.
    QString value = QStringLiteral("régi");
    QString prompt, selected;
    modal::amikorNyitva(QString(), [&prompt, &selected](QWidget* modal) {
        if (auto* label = modal->findChild<QLabel*>()) prompt = label->text();
        // The line edit is found by its object name "Edit"; the prompt is the dialog's first
        // QLabel.
        if (auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("Edit"))) {
            selected = edit->selectedText();
            edit->setText(QStringLiteral("új jelszó"));
        }
        for (QPushButton* b : modal->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("OK")) b->click();
    });
    // OK makes szovegBeker return true and writes the edited text back into value.
    QVERIFY(real.szovegBeker(QStringLiteral("Jelszó megadása"), QStringLiteral("Add meg az új jelszót"),
                             QString(), value));
    QCOMPARE(value, QStringLiteral("új jelszó"));
    QCOMPARE(prompt, QStringLiteral("Add meg az új jelszót"));
    QCOMPARE(selected, QStringLiteral("régi"));

    modal::amikorNyitva(QString(), [](QWidget* modal) {
        for (QPushButton* b : modal->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Mégsem")) b->click();
    });
    // Cancel returns false and leaves value as it was.
    QVERIFY(!real.szovegBeker(QStringLiteral("Megerősítés"), QStringLiteral("Add újra"), QString(), value));
    QCOMPARE(value, QStringLiteral("új jelszó"));
}

void TstSegedUi::uiTelepit() {
    // The work area is emptied first, so a non-empty area afterwards can only come from UiTelepit.
    Seged::setMunkaTerulet(QRect());
    Seged::UiTelepit();
    QVERIFY(!Seged::MunkaTerulet().isEmpty());
    // UiTelepit makes the real dialog class the active Parbeszed.
    QVERIFY(dynamic_cast<ValodiParbeszed*>(&Parbeszed::aktualis()));
    Parbeszed::beallit(nullptr);
}

QTEST_MAIN(TstSegedUi)
#include "tst_segedui.moc"
