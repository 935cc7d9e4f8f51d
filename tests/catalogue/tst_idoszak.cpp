// The period dialog: the quick periods around today, ISO weeks across New Year, and the
// dialog itself driven with the keyboard.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"

#include "core/Beall.h"
#include "core/Seged.h"
#include "catalogue/Idoszak.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

using modal::amikorNyitva;
using modal::elem;
using Gyors = Tfrm_Idoszak::Gyors;

// Registers the quick-period enum with Qt's meta-type system, so that QTest::addColumn<Gyors> and
// QFETCH can carry it as a data column.
Q_DECLARE_METATYPE(Tfrm_Idoszak::Gyors)

class TstIdoszak : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void gyorsIdoszak_data();
    void gyorsIdoszak();
    void hetElsoNapja_data();
    void hetElsoNapja();
    void gombokAzAblakban_data();
    void gombokAzAblakban();
    void megadas_data();
    void megadas();

private:
    // Holds the temporary data directory for one test function. init creates it and cleanup
    // deletes it, so each data row starts from an empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstIdoszak::init() {
    // Each test function gets a fresh QTemporaryDir, and UjAdatMappa is pointed at it. Settings
    // that one row's dialog reads or saves therefore never reach the next row.
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
}

void TstIdoszak::cleanup() {
    // Destroying the QTemporaryDir removes the directory along with anything the dialog wrote into
    // it.
    m_dir.reset();
}

// Each row gives a quick-period button, the date used as today, and the expected first and last
// day. Because today is passed in, the results never depend on the real clock.
void TstIdoszak::gyorsIdoszak_data() {
    QTest::addColumn<Gyors>("gomb");
    QTest::addColumn<QDate>("ma");
    QTest::addColumn<QDate>("also");
    QTest::addColumn<QDate>("felso");
    using D = QDate;
    QTest::newRow("today") << Gyors::MaiNap << D(2024, 2, 29) << D(2024, 2, 29) << D(2024, 2, 29);
    // Wednesday 6 March 2024 goes back two days to Monday 4 March and forward to Sunday 10 March.
    // The Monday and Sunday rows check that both ends of the same week give the same range.
    QTest::newRow("week of a Wednesday") << Gyors::EzAHet << D(2024, 3, 6) << D(2024, 3, 4) << D(2024, 3, 10);
    QTest::newRow("week of a Monday") << Gyors::EzAHet << D(2024, 3, 4) << D(2024, 3, 4) << D(2024, 3, 10);
    QTest::newRow("week of a Sunday") << Gyors::EzAHet << D(2024, 3, 10) << D(2024, 3, 4) << D(2024, 3, 10);
    // Monday 30 December 2024 starts week 1 of 2025.
    QTest::newRow("Mon 2024-12-30, week 1 of 2025")
        << Gyors::EzAHet << D(2024, 12, 30) << D(2024, 12, 30) << D(2025, 1, 5);
    // Friday 1 January 2021 is in week 53 of 2020.
    QTest::newRow("Fri 2021-01-01, week 53 of 2020")
        << Gyors::EzAHet << D(2021, 1, 1) << D(2020, 12, 28) << D(2021, 1, 3);
    // Tuesday 30 December 2025 lies in the week from Monday 29 December to Sunday 4 January 2026.
    // The next row reaches that same week from its Sunday, a day already in the new year.
    QTest::newRow("Tue 2025-12-30, week 1 of 2026")
        << Gyors::EzAHet << D(2025, 12, 30) << D(2025, 12, 29) << D(2026, 1, 4);
    QTest::newRow("Sun 2026-01-04, week 1 of 2026")
        << Gyors::EzAHet << D(2026, 1, 4) << D(2025, 12, 29) << D(2026, 1, 4);
    // Thursday 31 December 2026 falls in week 53, so its week runs on into January: from 28
    // December 2026 to 3 January 2027.
    QTest::newRow("Thu 2026-12-31, week 53 of 2026")
        << Gyors::EzAHet << D(2026, 12, 31) << D(2026, 12, 28) << D(2027, 1, 3);
    QTest::newRow("Sun 2027-01-03, week 53 of 2026")
        << Gyors::EzAHet << D(2027, 1, 3) << D(2026, 12, 28) << D(2027, 1, 3);
    // Sunday 1 January 2023 belongs to the week that started on Monday 26 December 2022. Here the
    // range ends on the given day itself.
    QTest::newRow("Sun 2023-01-01, week 52 of 2022")
        << Gyors::EzAHet << D(2023, 1, 1) << D(2022, 12, 26) << D(2023, 1, 1);
    // The last day comes from the month's own length: 29 in leap 2024 and 28 in 2023, whichever
    // day of the month is today.
    QTest::newRow("this month, leap February")
        << Gyors::EzAHonap << D(2024, 2, 10) << D(2024, 2, 1) << D(2024, 2, 29);
    QTest::newRow("this month, February")
        << Gyors::EzAHonap << D(2023, 2, 28) << D(2023, 2, 1) << D(2023, 2, 28);
    QTest::newRow("this month, December")
        << Gyors::EzAHonap << D(2024, 12, 31) << D(2024, 12, 1) << D(2024, 12, 31);
    // From any day in January, last month is December of the year before.
    QTest::newRow("last month over New Year")
        << Gyors::MultHonap << D(2025, 1, 15) << D(2024, 12, 1) << D(2024, 12, 31);
    // The 31st has no counterpart in February, yet the result must still be the whole of February
    // 2024, from the 1st to the 29th.
    QTest::newRow("last month from the 31st")
        << Gyors::MultHonap << D(2024, 3, 31) << D(2024, 2, 1) << D(2024, 2, 29);
    QTest::newRow("last month, 30 days")
        << Gyors::MultHonap << D(2024, 5, 1) << D(2024, 4, 1) << D(2024, 4, 30);
    QTest::newRow("this year") << Gyors::Iden << D(2025, 6, 1) << D(2025, 1, 1) << D(2025, 12, 31);
    // From 1 January and from 31 December alike the answer is the whole of 2024, so only the year
    // of today matters.
    QTest::newRow("last year from 1 January")
        << Gyors::Tavaly << D(2025, 1, 1) << D(2024, 1, 1) << D(2024, 12, 31);
    QTest::newRow("last year from 31 December")
        << Gyors::Tavaly << D(2025, 12, 31) << D(2024, 1, 1) << D(2024, 12, 31);
}

void TstIdoszak::gyorsIdoszak() {
    QFETCH(Gyors, gomb);
    QFETCH(QDate, ma);
    QFETCH(QDate, also);
    QFETCH(QDate, felso);
    // The static gyorsIdoszak is called with today as an argument and returns a pair, unpacked
    // here into the lower and upper bound.
    const auto [a, f] = Tfrm_Idoszak::gyorsIdoszak(gomb, ma);
    QCOMPARE(a, also);
    QCOMPARE(f, felso);
}

// Each row gives an ISO week-numbering year, a week and its Monday. Week 1 of 2025 starts on 30
// December 2024. Week 1 of 2021 starts only on 4 January, because 1 January 2021 belongs to week
// 53 of 2020.
void TstIdoszak::hetElsoNapja_data() {
    QTest::addColumn<int>("ev");
    QTest::addColumn<int>("het");
    QTest::addColumn<QDate>("hetfo");
    QTest::newRow("week 1 of 2026") << 2026 << 1 << QDate(2025, 12, 29);
    QTest::newRow("week 53 of 2026") << 2026 << 53 << QDate(2026, 12, 28);
    QTest::newRow("week 1 of 2025") << 2025 << 1 << QDate(2024, 12, 30);
    QTest::newRow("week 53 of 2020") << 2020 << 53 << QDate(2020, 12, 28);
    QTest::newRow("week 1 of 2021") << 2021 << 1 << QDate(2021, 1, 4);
    QTest::newRow("week 52 of 2022") << 2022 << 52 << QDate(2022, 12, 26);
    QTest::newRow("week 10 of 2024") << 2024 << 10 << QDate(2024, 3, 4);
}

void TstIdoszak::hetElsoNapja() {
    QFETCH(int, ev);
    QFETCH(int, het);
    QFETCH(QDate, hetfo);
    const QDate d = Tfrm_Idoszak::hetElsoNapja(ev, het);
    QCOMPARE(d, hetfo);
    // Apart from matching the table, the returned day must be a Monday (dayOfWeek 1).
    QCOMPARE(d.dayOfWeek(), 1);
    // The Monday really carries that ISO week and week-numbering year.
    int isoEv = 0;
    // weekNumber returns the ISO week and writes the week-numbering year into isoEv. For a Monday
    // in late December that year can differ from d.year(), for example 29 December 2025 is in
    // 2026's week 1.
    QCOMPARE(d.weekNumber(&isoEv), het);
    QCOMPARE(isoEv, ev);
}

// Today is fixed at Friday 1 January 2021 for these rows, a day in ISO week 53 of 2020. That makes
// the week, last-month and last-year buttons all cross New Year.
void TstIdoszak::gombokAzAblakban_data() {
    QTest::addColumn<QString>("gomb");
    QTest::addColumn<QString>("felirat");
    QTest::addColumn<QDate>("also");
    QTest::addColumn<QDate>("felso");
    // Today is Friday 1 January 2021 for these.
    QTest::newRow("btnMa") << "btnMa"
                           << "Csak a mai nap" << QDate(2021, 1, 1) << QDate(2021, 1, 1);
    QTest::newRow("btnHet") << "btnHet"
                            << "Ez a hét" << QDate(2020, 12, 28) << QDate(2021, 1, 3);
    QTest::newRow("btnHonap") << "btnHonap"
                              << "Ez a hónap" << QDate(2021, 1, 1) << QDate(2021, 1, 31);
    QTest::newRow("btnMultHonap") << "btnMultHonap"
                                  << "Múlt hónap" << QDate(2020, 12, 1) << QDate(2020, 12, 31);
    QTest::newRow("btnIden") << "btnIden"
                             << "Idén" << QDate(2021, 1, 1) << QDate(2021, 12, 31);
    QTest::newRow("btnTavaly") << "btnTavaly"
                               << "Tavaly" << QDate(2020, 1, 1) << QDate(2020, 12, 31);
}

void TstIdoszak::gombokAzAblakban() {
    QFETCH(QString, gomb);
    QFETCH(QString, felirat);
    QFETCH(QDate, also);
    QFETCH(QDate, felso);
    // The callback is given before IdoszakMegadas, which does not return until the dialog closes.
    // The checks and clicks inside it run while the dialog is open.
    amikorNyitva(QStringLiteral("frm_Idoszak"), [&](QDialog* d) {
        auto* ablak = qobject_cast<Tfrm_Idoszak*>(d);
        QVERIFY(ablak);
        // setMa replaces the dialog's notion of today before any button is pressed, so the fixed
        // expectations of the rows hold.
        ablak->setMa(QDate(2021, 1, 1));
        QCOMPARE(elem<QGroupBox>(d, "GroupBox2")->title(), QStringLiteral("Időszak"));
        auto* b = d->findChild<QPushButton*>(gomb);
        QVERIFY(b);
        QCOMPARE(b->text(), felirat);
        // The click fills both date fields. Ctrl+Return sent to the button then accepts the
        // dialog.
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::keyClick(b, Qt::Key_Return, Qt::ControlModifier);
    });
    // The starting dates lie far from every expected range, so equality below proves that the
    // button wrote both ends.
    QDate a(2000, 5, 5), f(2000, 6, 6);
    QVERIFY(IdoszakMegadas(a, f));
    QCOMPARE(a, also);
    QCOMPARE(f, felso);
}

// Each row gives the caption passed in, the expected window title, and whether the dialog is
// accepted. An empty caption gives the default title.
void TstIdoszak::megadas_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("vartCim");
    QTest::addColumn<bool>("elfogad");
    QTest::newRow("accepted, own caption") << "Kölcsönzések"
                                           << "Kölcsönzések" << true;
    QTest::newRow("cancelled, default caption") << ""
                                                << "Időszak megadása" << false;
}

void TstIdoszak::megadas() {
    QFETCH(QString, caption);
    QFETCH(QString, vartCim);
    QFETCH(bool, elfogad);
    amikorNyitva(QStringLiteral("frm_Idoszak"), [&](QDialog* d) {
        QCOMPARE(d->windowTitle(), vartCim);
        QCOMPARE(elem<QGroupBox>(d, "GroupBox1")->title(), QStringLiteral("Intervallum"));
        auto* also = elem<QDateEdit>(d, "eAlso");
        auto* felso = elem<QDateEdit>(d, "eFelso");
        // The fields start from the a and f values handed to IdoszakMegadas below.
        QCOMPARE(also->date(), QDate(2024, 1, 10));
        QCOMPARE(felso->date(), QDate(2024, 2, 10));
        // QTRY_COMPARE waits because focus arrives only after the window is shown. The start field
        // is the one expected to take it.
        QTRY_COMPARE(QApplication::focusWidget(), also);
        // One day later at the start; Enter moves to the end field without accepting.
        also->setCurrentSection(QDateTimeEdit::DaySection);
        // Up on the day section turns 10 January into 11 January. Return in the start field moves
        // focus to the end field, and the dialog must still be visible.
        QTest::keyClick(also, Qt::Key_Up);
        QTest::keyClick(also, Qt::Key_Return);
        QVERIFY(d->isVisible());
        QCOMPARE(QApplication::focusWidget(), felso);
        // Up on the month section turns 10 February into 10 March.
        felso->setCurrentSection(QDateTimeEdit::MonthSection);
        QTest::keyClick(felso, Qt::Key_Up);
        // Ctrl+Return accepts the dialog, and Escape rejects it.
        if (elfogad)
            QTest::keyClick(felso, Qt::Key_Return, Qt::ControlModifier);
        else
            QTest::keyClick(felso, Qt::Key_Escape);
    });
    QDate a(2024, 1, 10), f(2024, 2, 10);
    // When accepted, both variables carry the edits (11 January and 10 March). When cancelled,
    // both keep their starting values even though the fields were changed.
    QCOMPARE(IdoszakMegadas(a, f, caption), elfogad);
    QCOMPARE(a, elfogad ? QDate(2024, 1, 11) : QDate(2024, 1, 10));
    QCOMPARE(f, elfogad ? QDate(2024, 3, 10) : QDate(2024, 2, 10));
}

QTEST_MAIN(TstIdoszak)
#include "tst_idoszak.moc"
