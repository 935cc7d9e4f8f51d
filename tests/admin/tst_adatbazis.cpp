// The database list window: profiles reach the settings file at every change (add, edit, delete,
// sort), the connection test, a backup to .zip restored through the window into a new database
// and registered, the restore refused over data without the typed name, and the full backup's
// outcome told (a missing tool leaves no file).
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "SchemaLoader.h"
#include "TeljesMentes.h"
#include "ZipArchiv.h"
#include "admin/Adatbazis.h"
#include "admin/Adatbazis_Szerkeszt.h"
#include "core/IniFajl.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "core/Verzio.h"
#include "DemoAdatok.h"
#include "ui/ListaNezet.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTest>
#include <unistd.h>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

// Reads the settings file afresh on each call, so tests see what reached the disk. Each key of the
// profile section becomes key=value, with the value passed through Seged::Felfed.
QStringList kulcsok() {
    const IniFajl ini(Seged::IniFajlNev());
    QStringList l;
    for (const QString& k : ini.keys(Profilok::Szakasz()))
        l << k + QLatin1Char('=') + Seged::Felfed(ini.value(Profilok::Szakasz(), k));
    return l;
}

// Opens the window and runs `lepesek` on it; the window is closed afterwards.
void ablakban(const std::function<void(Tfrm_Adatbazis*)>& lepesek) {
    // Stays false if the window never opened, which the QVERIFY at the end reports.
    bool megvolt = false;
    modal::amikorNyitva(QStringLiteral("frm_Adatbazis"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Adatbazis*>(d);
        lepesek(w);
        megvolt = true;
        // The steps may have closed the window already; only a visible one is rejected, so the
        // modal call below returns.
        if (w->isVisible()) w->reject();
    });
    // The handler is registered before this call opens the window; the steps run inside it.
    AdatbazisAblak(nullptr);
    QVERIFY(megvolt);
}

// Arms a handler for the profile editor, then triggers the action that opens it. Inside, the
// fields are filled and OK or Mégsem is clicked; ok = false checks that a cancelled editor adds
// nothing.
void szerkeszt(QAction* a, const QString& nev, const QString& adatbazis, bool ok = true) {
    modal::amikorNyitva(QStringLiteral("frm_Adatbazis_Szerkeszt"), [&](QDialog* d) {
        auto* e = static_cast<Tfrm_Adatbazis_Szerkeszt*>(d);
        e->edAdatbazisnev->setText(nev);
        e->edAdatbazis->setText(adatbazis);
        e->edKiszolgalo->setText(QStringLiteral("kiszolgalo"));
        e->edFelhasznalo->setText(QStringLiteral("konyvtaros"));
        e->edJelszo->setText(QStringLiteral("titok"));
        QTest::mouseClick(ok ? e->btnOK : e->btnMegsem, Qt::LeftButton);
    });
    a->trigger();
}

} // namespace

class TstAdatbazis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void profilesReachTheFileAtOnce();
    void testShowsTheVersionOrTheError();
    void zipBackupRestoredIntoANewDatabase();
    void restoreOverDataNeedsTheTypedName();
    void hostileBackupRefusedBeforeTheTargetIsAsked();
    void fullBackupTellsTheOutcome();

private:
    // A fresh temporary folder for each test, removed in cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstAdatbazis::initTestCase() {
    // Points the program's database folder at the build tree for every test of this class.
    qputenv("LAPINDA_DB_DIR", QByteArray(LAPINDA_BIN_DIR) + "/db");
}

void TstAdatbazis::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->filePath(QStringLiteral("adat")));
}

void TstAdatbazis::cleanup() {
    m_dir.reset();
}

void TstAdatbazis::profilesReachTheFileAtOnce() {
    ScriptedDialogs dialogs;
    ablakban([&](Tfrm_Adatbazis* w) {
        szerkeszt(w->aUj, QStringLiteral("Cecília könyvtár"), QStringLiteral("c_db"));
        // Written before the window closes: a crash now loses nothing.
        QCOMPARE(kulcsok(), QStringList{QStringLiteral(
                                "ConStr1=c_db;kiszolgalo;3306;konyvtaros;titok;Cecília könyvtár;")});
        szerkeszt(w->aUj, QStringLiteral("Anna"), QStringLiteral("a_db"));
        szerkeszt(w->aUj, QStringLiteral("Béla"), QStringLiteral("b_db"));
        // The cancelled editor leaves three rows and three keys, which the next two lines check.
        szerkeszt(w->aUj, QStringLiteral("Elvetett"), QStringLiteral("x_db"), false);
        QCOMPARE(w->Tbl->rekordSzam(), 3);
        QCOMPARE(kulcsok().size(), 3);

        // A click on the display name's title sorts, and the keys follow the new order.
        QHeaderView* fej = w->DBGrid1->horizontalHeader();
        // Clicks 5 pixels into the header of section 0 to sort by the display name.
        QTest::mouseClick(fej->viewport(), Qt::LeftButton, {},
                          QPoint(fej->sectionViewportPosition(0) + 5, 5));
        // The ConStr numbers follow the sorted order, so the keys are rewritten rather than just
        // appended.
        QCOMPARE(
            kulcsok(),
            (QStringList{QStringLiteral("ConStr1=a_db;kiszolgalo;3306;konyvtaros;titok;Anna;"),
                         QStringLiteral("ConStr2=b_db;kiszolgalo;3306;konyvtaros;titok;Béla;"),
                         QStringLiteral("ConStr3=c_db;kiszolgalo;3306;konyvtaros;titok;Cecília könyvtár;")}));

        // Editing the current row (Béla, the second) and deleting the first renumber from 1.
        w->Tbl->ugrik(2);
        // Edits the row positioned at 2, the second in sorted order.
        szerkeszt(w->aSzerkeszt, QStringLiteral("Béla 2"), QStringLiteral("b2_db"));
        w->Tbl->ugrik(1);
        // The first delete is answered No, and all three keys stay.
        dialogs.answerKerdes(false);
        w->aTorol->trigger();
        QCOMPARE(kulcsok().size(), 3);
        // Answered Yes, the first row goes, and the two left are renumbered ConStr1 and ConStr2.
        dialogs.answerKerdes(true);
        w->aTorol->trigger();
        QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Kerdes).last(),
                 QStringLiteral("Valóban töröljem az adatbázist a listából?"));
        QCOMPARE(
            kulcsok(),
            (QStringList{QStringLiteral("ConStr1=b2_db;kiszolgalo;3306;konyvtaros;titok;Béla 2;"),
                         QStringLiteral("ConStr2=c_db;kiszolgalo;3306;konyvtaros;titok;Cecília könyvtár;")}));
        QCOMPARE(w->StatusBar1Panel0->text(), QStringLiteral("2: 1"));
    });
    // After the window closes, the file still holds exactly the two profiles.
    QCOMPARE(kulcsok().size(), 2);
    // Every scripted answer was consumed, so no expected question was skipped.
    QVERIFY(dialogs.allAnswersUsed());
}

void TstAdatbazis::testShowsTheVersionOrTheError() {
    TestDatabase db(QStringLiteral("abteszt"), QStringLiteral("abteszt"));
    QString rossz = db.conStr(QStringLiteral("Rossz"));
    // The second profile differs only in its password, replaced between its surrounding
    // semicolons.
    rossz.replace(QStringLiteral(";") + db.login().password + QStringLiteral(";"),
                  QStringLiteral(";nem-ez-a-jelszo;"));
    Profilok::ConStrokIr({db.conStr(QStringLiteral("Jó")), rossz});
    ScriptedDialogs dialogs;
    ablakban([&](Tfrm_Adatbazis* w) {
        QCOMPARE(w->Tbl->rekordSzam(), 2);
        w->aTeszt->trigger();
        QCOMPARE(dialogs.lastText(), QStringLiteral("Kapcsolat vizsgálata sikeres"));
        // A successful test fills that row's verzio column with the program's version.
        QCOMPARE(w->Tbl->szoveg(0, w->Tbl->mezoIndex(QStringLiteral("verzio"))), Lapinda::ProgramVerzio);
        w->Tbl->ugrik(2);
        w->aTeszt->trigger();
        // The failed connection is reported in an error box starting with "Hiba: ", and its verzio
        // stays empty.
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("Hiba: ")), qPrintable(dialogs.lastText()));
        QCOMPARE(dialogs.shown().last().kind, ScriptedDialogs::Kind::HibaUzenet);
        QVERIFY(w->Tbl->szoveg(1, w->Tbl->mezoIndex(QStringLiteral("verzio"))).isEmpty());
    });
}

void TstAdatbazis::zipBackupRestoredIntoANewDatabase() {
    TestDatabase db(QStringLiteral("abzip"), QStringLiteral("abzip"));
    QSqlDatabase c = db.db();
    // The returned counts are compared later with what the restored database holds.
    const auto demo = maint::DemoAdatok::betolt(c);
    Profilok::ConStrokIr({db.conStr(QStringLiteral("Demó"))});
    const QString mappa = m_dir->filePath(QStringLiteral("mentes"));
    QDir().mkpath(mappa);
    const QString zip = QDir(mappa).filePath(QStringLiteral("demo.zip"));
    // The process id in the name keeps parallel runs from restoring into the same database.
    const QString uj = QStringLiteral("abvissza_%1").arg(getpid());
    // The destructor drops the restored database even when a failed check leaves the test early.
    struct Eltakarit {
        maint::ServerLogin l;
        QString n;
        ~Eltakarit() { maint::SchemaLoader(l).drop(n); }
    } eltakarit{db.login(), uj};

    ScriptedDialogs dialogs;
    ablakban([&](Tfrm_Adatbazis* w) {
        dialogs.answerSaveFile(zip);
        w->aMentes->trigger();
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("A biztonsági mentés elkészült")),
                 qPrintable(dialogs.lastText()));
        // Only the archive is left, and it holds the dump under the same name ending in .sql.
        QCOMPARE(QDir(mappa).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("demo.zip")});
        QTemporaryDir ki;
        // Unpacks into a throwaway folder to check the name of the file inside.
        QCOMPARE(QFileInfo(maint::ZipArchiv::kibont(zip, ki.path())).fileName(), QStringLiteral("demo.sql"));

        // The four answers are queued in the order the restore asks for them: the archive, the new
        // name, the restore confirmation and the registration.
        dialogs.answerOpenFile(zip);
        dialogs.answerSzovegBeker(uj);
        dialogs.answerKerdes(true); // restore
        dialogs.answerKerdes(true); // register it
        // Clearing the shown list makes the checks below see only the restore's boxes.
        dialogs.clearShown();
        w->aVisszaallit->trigger();
        const QStringList info = dialogs.texts(ScriptedDialogs::Kind::Tajekoztat);
        QCOMPARE(info.size(), 1);
        // The single information box must contain a konyv line with the demo's item count.
        QVERIFY2(info.first().contains(QStringLiteral("konyv: %1\n").arg(demo.tetelek)),
                 qPrintable(info.first()));
        QVERIFY(dialogs.texts(ScriptedDialogs::Kind::Kerdes)
                    .first()
                    .contains(QStringLiteral("Új adatbázis készül")));
        // Registration added the new database as a second row and made it current.
        QCOMPARE(w->Tbl->rekordSzam(), 2);
        QCOMPARE(w->Tbl->aktualis().adatbazis, uj);
        // After the restore, the window and its toolbar are enabled again and nothing is running.
        QVERIFY(w->isEnabled() && w->ToolBar1->isEnabled() && !w->fut());
    });
    // The registration also reached the settings file, with the new database name at the start of
    // its connection string.
    QCOMPARE(Profilok::OsszesConStr().size(), 2);
    QVERIFY(Profilok::OsszesConStr().last().startsWith(uj + QLatin1Char(';')));
    // Opens the restored database directly to count its konyv rows.
    maint::Kapcsolat k(db.login(), uj);
    QSqlQuery q(k.db());
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM konyv")) && q.next());
    QCOMPARE(q.value(0).toInt(), demo.tetelek);
    QVERIFY(dialogs.allAnswersUsed());
}

void TstAdatbazis::restoreOverDataNeedsTheTypedName() {
    TestDatabase forras(QStringLiteral("abforras"), QStringLiteral("abforras"));
    TestDatabase cel(QStringLiteral("abcel"), QStringLiteral("abcel"));
    // A row that only the target has shows whether the restore replaced the target's data.
    cel.exec(
        QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (5, 'Marad Mária', 5)"));
    Profilok::ConStrokIr({forras.conStr(QStringLiteral("Forrás"))});
    const QString sql = m_dir->filePath(QStringLiteral("forras.sql"));
    ScriptedDialogs dialogs;
    ablakban([&](Tfrm_Adatbazis* w) {
        dialogs.answerSaveFile(sql);
        w->aMentes->trigger();
        QVERIFY(QFileInfo::exists(sql));

        dialogs.answerOpenFile(sql);
        // Restoring over an existing database asks for its name a second time; a mismatched name
        // must stop the restore.
        dialogs.answerSzovegBeker(cel.name());
        dialogs.answerKerdes(true);
        dialogs.answerSzovegBeker(QStringLiteral("valami más"));
        dialogs.clearShown();
        w->aVisszaallit->trigger();
        QVERIFY(dialogs.texts(ScriptedDialogs::Kind::Kerdes).first().contains(QStringLiteral("FIGYELEM")));
        QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
                 QStringList{QStringLiteral(
                     "A beírt név nem egyezik az adatbázis nevével: a visszaállítás elmaradt.")});
        // The refused restore left the target's extra row in place.
        QCOMPARE(cel.value(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = 5")).toString(),
                 QStringLiteral("Marad Mária"));

        // With the name typed, the data is replaced by the backup's.
        dialogs.answerOpenFile(sql);
        dialogs.answerSzovegBeker(cel.name());
        dialogs.answerKerdes(true);
        // This time the second name matches, so the restore runs. Answering No to registration
        // keeps the list at one row.
        dialogs.answerSzovegBeker(cel.name());
        dialogs.answerKerdes(false); // not registered
        w->aVisszaallit->trigger();
        // The row absent from the backup is gone, so the target was replaced.
        QVERIFY(!cel.value(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = 5")).isValid());
        QCOMPARE(w->Tbl->rekordSzam(), 1);
    });
    QVERIFY(dialogs.allAnswersUsed());
}

// A backup holding a client command is refused as soon as it is read: the librarian is told why in
// a line and is asked for no target.
void TstAdatbazis::hostileBackupRefusedBeforeTheTargetIsAsked() {
    TestDatabase forras(QStringLiteral("abrossz"), QStringLiteral("abrossz"));
    Profilok::ConStrokIr({forras.conStr(QStringLiteral("Forrás"))});
    const QString sql = m_dir->filePath(QStringLiteral("rossz.sql"));
    const QString jelzo = m_dir->filePath(QStringLiteral("jelzo"));
    ScriptedDialogs dialogs;
    ablakban([&](Tfrm_Adatbazis* w) {
        dialogs.answerSaveFile(sql);
        w->aMentes->trigger();
        QFile f(sql);
        QVERIFY(f.open(QIODevice::Append));
        // Appends a client shell command to a real backup. If it ran, the marker file would
        // appear.
        f.write("\\! touch " + jelzo.toUtf8() + "\n");
        f.close();

        dialogs.answerOpenFile(sql);
        dialogs.clearShown();
        w->aVisszaallit->trigger();
        // The refusal comes right after the file is chosen: one error box, no name prompt and no
        // question.
        QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).size(), 1);
        QCOMPARE(dialogs.shown().last().kind, ScriptedDialogs::Kind::HibaUzenet);
        QVERIFY(dialogs.texts(ScriptedDialogs::Kind::SzovegBeker).isEmpty());
        QVERIFY(dialogs.texts(ScriptedDialogs::Kind::Kerdes).isEmpty());
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("A visszaállítás nem sikerült.\nA mentés nem "
                                                              "állítható vissza: a(z) ")),
                 qPrintable(dialogs.lastText()));
        // No marker file, so the appended command never ran.
        QVERIFY(!QFileInfo::exists(jelzo));
    });
    QVERIFY(dialogs.allAnswersUsed());
}

void TstAdatbazis::fullBackupTellsTheOutcome() {
    // The success half below needs the dump tool, so the test is skipped without it.
    if (maint::TeljesMentes::alapEszkoz().isEmpty()) QSKIP("mariadb-dump is not installed");
    TestDatabase db(QStringLiteral("abteljes"), QStringLiteral("abteljes"));
    Profilok::ConStrokIr({db.conStr(QStringLiteral("Teljes"))});
    const QString mappa = m_dir->filePath(QStringLiteral("teljes"));
    QDir().mkpath(mappa);
    const QString fajl = QDir(mappa).filePath(QStringLiteral("teljes.sql"));
    ScriptedDialogs dialogs;
    ablakban([&](Tfrm_Adatbazis* w) {
        QVERIFY(!w->pnlTeljes->isVisible());
        // F6 pressed on the grid shows the full-backup panel.
        QTest::keyClick(w->DBGrid1, Qt::Key_F6);
        QVERIFY(w->pnlTeljes->isVisible());

        // A tool path that does not exist must fail and leave no output file in the folder.
        w->edMysqlDump->setText(QStringLiteral("/nincs/ilyen/mariadb-dump"));
        dialogs.answerSaveFile(fajl);
        QTest::mouseClick(w->btnTeljesFuttat, Qt::LeftButton);
        QCOMPARE(dialogs.shown().last().kind, ScriptedDialogs::Kind::HibaUzenet);
        QVERIFY(dialogs.lastText().startsWith(QStringLiteral("A teljes biztonsági mentés nem sikerült.")));
        QCOMPARE(QDir(mappa).entryList(QDir::Files | QDir::Hidden), QStringList());
        // The tool's path is kept in the settings file.
        QCOMPARE(Seged::IniOlvas(QStringLiteral("frm_Adatbazis"), QStringLiteral("MysqlDump")),
                 QStringLiteral("/nincs/ilyen/mariadb-dump"));

        // With the path cleared, the run succeeds, reports a size and leaves exactly the chosen
        // file.
        w->edMysqlDump->clear();
        dialogs.answerSaveFile(fajl);
        QTest::mouseClick(w->btnTeljesFuttat, Qt::LeftButton);
        QCOMPARE(dialogs.shown().last().kind, ScriptedDialogs::Kind::Tajekoztat);
        QVERIFY2(dialogs.lastText().contains(QStringLiteral("Mérete: ")), qPrintable(dialogs.lastText()));
        QCOMPARE(QDir(mappa).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("teljes.sql")});
    });
}

QTEST_MAIN(TstAdatbazis)
#include "tst_adatbazis.moc"
