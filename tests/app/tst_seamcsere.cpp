// The test replacements of the seams (message boxes, launcher, raw printer, downloads) install
// themselves while they live and put back exactly what was there before, also when nested.
#include "support/RecordingLauncher.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedDownloader.h"

#include <QTest>

// Checks, for each of four seams, that a replacement object becomes what aktualis() returns while
// it lives, and that leaving nested scopes hands back the previous object, ending at the one that
// was current before. One data-driven slot picks the seam by row number and calls a template that
// does the nesting for that pair of seam type and replacement.
class TstSeamCsere : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nestedReplacementsComeOffInOrder_data();
    void nestedReplacementsComeOffInOrder();

private:
    template <class Varrat, class Csere> static void beagyazva();
};

template <class Varrat, class Csere> void TstSeamCsere::beagyazva() {
    // The address taken before any replacement exists is what must come back once both scopes have
    // ended.
    Varrat* eredeti = &Varrat::aktualis();
    {
        Csere kulso;
        QCOMPARE(&Varrat::aktualis(), static_cast<Varrat*>(&kulso));
        {
            // The inner replacement must shadow the outer one, and when it is destroyed the outer
            // one must be current again, not the original.
            Csere belso;
            QCOMPARE(&Varrat::aktualis(), static_cast<Varrat*>(&belso));
        }
        QCOMPARE(&Varrat::aktualis(), static_cast<Varrat*>(&kulso));
    }
    QCOMPARE(&Varrat::aktualis(), eredeti);
}

void TstSeamCsere::nestedReplacementsComeOffInOrder_data() {
    QTest::addColumn<int>("varrat");
    QTest::newRow("dialogs") << 0;
    QTest::newRow("launcher") << 1;
    QTest::newRow("raw printer") << 2;
    QTest::newRow("downloader") << 3;
}

void TstSeamCsere::nestedReplacementsComeOffInOrder() {
    QFETCH(int, varrat);
    // Each row number maps to one pair of seam type and replacement; a number with no case would
    // run no checks at all.
    switch (varrat) {
    case 0:
        beagyazva<Parbeszed, testsupport::ScriptedDialogs>();
        break;
    case 1:
        beagyazva<Indito, testsupport::RecordingLauncher>();
        break;
    case 2:
        beagyazva<NyersNyomtato, testsupport::RecordingPrinter>();
        break;
    case 3:
        beagyazva<Letolto, testsupport::ScriptedDownloader>();
        break;
    }
}

QTEST_MAIN(TstSeamCsere)
#include "tst_seamcsere.moc"
