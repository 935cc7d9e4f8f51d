// The database window's backup and restore when the server goes away half-way: the librarian is
// told that the work was not done, no half-written backup stands under the chosen name (a file
// that was there before is left as it was), a half-restored database is neither registered nor
// reported as restored, and the same work succeeds once the server is back.
#include "support/AdatMappa.h"
#include "support/KiesoSzerver.h"
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"

#include "DemoAdatok.h"
#include "SchemaLoader.h"
#include "TeljesMentes.h"
#include "Visszaallitas.h"
#include "ZipArchiv.h"
#include "admin/Adatbazis.h"
#include "core/KozosDB.h"
#include "core/Profilok.h"
#include "ui/Alkalmazas.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <memory>
#include <unistd.h>

using testsupport::Eltakarito;
using testsupport::KiesoSzerver;
using testsupport::Kozvetito;
using testsupport::ScriptedDialogs;
using Kind = testsupport::ScriptedDialogs::Kind;
using Mikor = Kozvetito::Mikor;

namespace {

QByteArray tartalom(const QString& fajl) {
    QFile f(fajl);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ir(const QString& fajl, const QByteArray& adat) {
    QFile f(fajl);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(adat);
}

QStringList fajlok(const QString& mappa) {
    return QDir(mappa).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Opens the database window and runs `lepesek` on it, with the keyboard as the librarian uses it.
void ablakban(const std::function<void(Tfrm_Adatbazis*)>& lepesek) {
    bool megvolt = false;
    modal::amikorNyitva(QStringLiteral("frm_Adatbazis"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Adatbazis*>(d);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        lepesek(w);
        megvolt = true;
        if (w->isVisible()) w->reject();
    });
    AdatbazisAblak(nullptr);
    QVERIFY(megvolt);
}

// The window is free for the next piece of work.
void szabad(Tfrm_Adatbazis* w) {
    QVERIFY(!w->fut());
    QVERIFY(w->ToolBar1->isEnabled());
    QVERIFY(w->aMentes->isEnabled() && w->aVisszaallit->isEnabled());
}

int triggerek(const maint::ServerLogin& l, const QString& adatbazis) {
    maint::Kapcsolat c(l, adatbazis);
    QSqlQuery q(c.db());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = "
                               "DATABASE()")) ||
        !q.next())
        return -1;
    return q.value(0).toInt();
}

bool letezik(const maint::ServerLogin& l, const QString& adatbazis) {
    maint::Kapcsolat c(l, QString());
    QSqlQuery q(c.db());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"));
    q.addBindValue(adatbazis);
    return q.exec() && q.next() && q.value(0).toInt() == 1;
}

int sorok(const maint::ServerLogin& l, const QString& adatbazis, const QString& tabla) {
    maint::Kapcsolat c(l, adatbazis);
    QSqlQuery q(c.db());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)) || !q.next()) return -1;
    return q.value(0).toInt();
}

} // namespace

class TstMentesKieses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void backupLostLeavesNoFileUnderTheName_data();
    void backupLostLeavesNoFileUnderTheName();
    void fullBackupLostLeavesNoFileUnderTheName();
    void restoreLostIsNotReportedAsDone_data();
    void restoreLostIsNotReportedAsDone();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<KiesoSzerver> m_sz;
    QString m_mappa; // where the backups go
};

void TstMentesKieses::initTestCase() {
    qputenv("LAPINDA_DB_DIR", QByteArray(LAPINDA_BIN_DIR) + "/db");
}

void TstMentesKieses::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->filePath(QStringLiteral("adat")));
    m_mappa = m_dir->filePath(QStringLiteral("mentes"));
    QDir().mkpath(m_mappa);
    m_sz = std::make_unique<KiesoSzerver>(QStringLiteral("mentes"));
    QSqlDatabase d = m_sz->db().db();
    maint::DemoAdatok::betolt(d);
    // The window's profile reaches the server through the relay.
    Profilok::ConStrokIr({m_sz->conStr()});
}

void TstMentesKieses::cleanup() {
    m_sz.reset();
    m_dir.reset();
}

void TstMentesKieses::backupLostLeavesNoFileUnderTheName_data() {
    QTest::addColumn<bool>("zip");
    QTest::addColumn<Mikor>("mikor");
    QTest::addColumn<bool>("regiFajl"); // a file of the chosen name was there before
    QTest::newRow("sql, lost before the third table") << false << Mikor::Elotte << false;
    QTest::newRow("sql over an earlier backup, third table's answer lost") << false << Mikor::Utana << true;
    QTest::newRow("zip, lost before the third table") << true << Mikor::Elotte << false;
    QTest::newRow("zip over an earlier backup, third table's answer lost") << true << Mikor::Utana << true;
}

void TstMentesKieses::backupLostLeavesNoFileUnderTheName() {
    QFETCH(bool, zip);
    QFETCH(Mikor, mikor);
    QFETCH(bool, regiFajl);
    const QString fajl =
        QDir(m_mappa).filePath(zip ? QStringLiteral("konyvtar.zip") : QStringLiteral("konyvtar.sql"));
    const QByteArray regi = "egy korábbi mentés\n";
    if (regiFajl) ir(fajl, regi);
    // What a whole backup holds, made beside the test on its own connection.
    const QString minta = m_dir->filePath(QStringLiteral("minta.sql"));
    KozosDB::AdatbazisMent(m_sz->db().db(), minta);

    ScriptedDialogs dialogs;
    ablakban([&](Tfrm_Adatbazis* w) {
        dialogs.answerSaveFile(fajl);
        m_sz->kozvetito().elvagas("SELECT * FROM `", mikor, 3);
        QTest::keyClick(w->DBGrid1, Qt::Key_F3);
        QVERIFY(m_sz->kozvetito().elvagva());
        QVERIFY2(dialogs.texts(Kind::Tajekoztat).isEmpty(), qPrintable(dialogs.lastText()));
        const QStringList hibak = dialogs.texts(Kind::HibaUzenet);
        QCOMPARE(hibak.size(), 1);
        QVERIFY2(hibak[0].startsWith(QStringLiteral("A biztonsági mentés nem sikerült")),
                 qPrintable(hibak[0]));
        QVERIFY2(hibak[0].contains(QStringLiteral("adatbázis-kiszolgáló")), qPrintable(hibak[0]));
        // Nothing half-written under the name, nothing beside it; an earlier file as it was.
        QCOMPARE(fajlok(m_mappa), regiFajl ? QStringList{QFileInfo(fajl).fileName()} : QStringList());
        if (regiFajl) QCOMPARE(tartalom(fajl), regi);
        szabad(w);

        // Back again: the backup is made, whole.
        m_sz->vissza();
        dialogs.clearShown();
        dialogs.answerSaveFile(fajl);
        QTest::keyClick(w->DBGrid1, Qt::Key_F3);
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("A biztonsági mentés elkészült")),
                 qPrintable(dialogs.lastText()));
        QCOMPARE(fajlok(m_mappa), QStringList{QFileInfo(fajl).fileName()});
        QString sql = fajl;
        QTemporaryDir ki;
        if (zip) sql = maint::ZipArchiv::kibont(fajl, ki.path());
        QCOMPARE(tartalom(sql), tartalom(minta));
        szabad(w);
    });
    QVERIFY(dialogs.allAnswersUsed());
}

void TstMentesKieses::fullBackupLostLeavesNoFileUnderTheName() {
    if (maint::TeljesMentes::alapEszkoz().isEmpty()) QSKIP("mariadb-dump is not installed");
    const QString fajl = QDir(m_mappa).filePath(QStringLiteral("teljes.sql"));
    const QByteArray regi = "egy korábbi teljes mentés\n";
    ir(fajl, regi);
    ScriptedDialogs dialogs;
    ablakban([&](Tfrm_Adatbazis* w) {
        QTest::keyClick(w->DBGrid1, Qt::Key_F6);
        QVERIFY(w->pnlTeljes->isVisible());
        w->edMysqlDump->clear();
        dialogs.answerSaveFile(fajl);
        // mariadb-dump reads every table with a statement of its own.
        m_sz->kozvetito().elvagas("SQL_NO_CACHE", Mikor::Elotte, 3);
        QTest::mouseClick(w->btnTeljesFuttat, Qt::LeftButton);
        QVERIFY(m_sz->kozvetito().elvagva());
        const QStringList hibak = dialogs.texts(Kind::HibaUzenet);
        QCOMPARE(hibak.size(), 1);
        QVERIFY2(hibak[0].startsWith(QStringLiteral("A teljes biztonsági mentés nem sikerült.")),
                 qPrintable(hibak[0]));
        QVERIFY(dialogs.texts(Kind::Tajekoztat).isEmpty());
        QCOMPARE(fajlok(m_mappa), QStringList{QStringLiteral("teljes.sql")});
        QCOMPARE(tartalom(fajl), regi);
        szabad(w);

        m_sz->vissza();
        dialogs.clearShown();
        dialogs.answerSaveFile(fajl);
        QTest::mouseClick(w->btnTeljesFuttat, Qt::LeftButton);
        QCOMPARE(dialogs.shown().last().kind, Kind::Tajekoztat);
        QCOMPARE(fajlok(m_mappa), QStringList{QStringLiteral("teljes.sql")});
        const QByteArray uj = tartalom(fajl);
        QVERIFY(uj.contains("-- Dump completed"));
        QVERIFY(uj.contains("INSERT INTO `konyv`"));
    });
    QVERIFY(dialogs.allAnswersUsed());
}

void TstMentesKieses::restoreLostIsNotReportedAsDone_data() {
    QTest::addColumn<bool>("letezo"); // into a library database holding data (its name typed)
    QTest::newRow("into a new database") << false;
    QTest::newRow("over a database holding data") << true;
}

void TstMentesKieses::restoreLostIsNotReportedAsDone() {
    QFETCH(bool, letezo);
    const maint::ServerLogin kozvetlen = m_sz->db().login();
    const QString fajl = QDir(m_mappa).filePath(QStringLiteral("konyvtar.sql"));
    KozosDB::AdatbazisMent(m_sz->db().db(), fajl);
    const int tetelek = m_sz->egesz(QStringLiteral("SELECT COUNT(*) FROM konyv"));
    const int tagok = m_sz->egesz(QStringLiteral("SELECT COUNT(*) FROM ugyfel"));
    const int sajatTriggerek = triggerek(kozvetlen, m_sz->db().name());
    QVERIFY(tetelek > 0 && sajatTriggerek > 0);

    Eltakarito eltakarito{kozvetlen, {}};
    QString cel;
    std::unique_ptr<testsupport::TestDatabase> celDb;
    if (letezo) {
        celDb = std::make_unique<testsupport::TestDatabase>(QStringLiteral("mentescel"),
                                                            QStringLiteral("mentescel"));
        celDb->exec(QStringLiteral(
            "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (1, 'Marad Mária', 1)"));
        cel = celDb->name();
    } else {
        cel = QStringLiteral("mentes_uj_%1").arg(getpid());
        eltakarito.nevek << cel;
    }
    // The restore: the file, the target's name, yes, and the name typed over data.
    auto valaszok = [&](ScriptedDialogs& d) {
        d.answerOpenFile(fajl);
        d.answerSzovegBeker(cel);
        d.answerKerdes(true);
        if (letezo) d.answerSzovegBeker(cel);
    };

    ScriptedDialogs dialogs;
    ablakban([&](Tfrm_Adatbazis* w) {
        valaszok(dialogs);
        // The items' table is half-way through the dump.
        m_sz->kozvetito().elvagas("TRUNCATE konyv", Mikor::Elotte);
        QTest::keyClick(w->DBGrid1, Qt::Key_F7);
        QVERIFY(m_sz->kozvetito().elvagva());
        QVERIFY2(dialogs.texts(Kind::Tajekoztat).isEmpty(), qPrintable(dialogs.lastText()));
        const QStringList hibak = dialogs.texts(Kind::HibaUzenet);
        QCOMPARE(hibak.size(), 1);
        QVERIFY2(hibak[0].startsWith(QStringLiteral("A visszaállítás nem sikerült.")), qPrintable(hibak[0]));
        // The librarian learns what became of the target: a new one could not be dropped with the
        // server away, an existing one was partly overwritten; neither is to be used.
        QVERIFY2(hibak[0].contains(
                     letezo ? QStringLiteral("A(z) %1 adatbázis csak részben állt vissza").arg(cel)
                            : QStringLiteral("A(z) %1 adatbázis félig visszaállítva maradt").arg(cel)),
                 qPrintable(hibak[0]));
        // Not offered for the list.
        QCOMPARE(w->Tbl->rekordSzam(), 1);
        szabad(w);

        // The half-restored database holds data now: a restore into it again needs its name typed.
        m_sz->vissza();
        QVERIFY(letezik(kozvetlen, cel));
        QCOMPARE(maint::Visszaallitas(kozvetlen).celAllapot(cel), maint::Visszaallitas::Cel::AdatotTartalmaz);
        dialogs.clearShown();
        dialogs.answerOpenFile(fajl);
        dialogs.answerSzovegBeker(cel);
        dialogs.answerKerdes(true);
        dialogs.answerSzovegBeker(cel);
        dialogs.answerKerdes(false); // not registered
        QTest::keyClick(w->DBGrid1, Qt::Key_F7);
        const QStringList info = dialogs.texts(Kind::Tajekoztat);
        QCOMPARE(info.size(), 1);
        QVERIFY2(info[0].startsWith(QStringLiteral("A visszaállítás elkészült")), qPrintable(info[0]));
        szabad(w);
    });
    QVERIFY(dialogs.allAnswersUsed());
    QCOMPARE(sorok(kozvetlen, cel, QStringLiteral("konyv")), tetelek);
    QCOMPARE(sorok(kozvetlen, cel, QStringLiteral("ugyfel")), tagok);
    // The restored database works as the original does: its triggers are all there.
    QCOMPARE(triggerek(kozvetlen, cel), sajatTriggerek);
}

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstMentesKieses tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_mentes_kieses.moc"
