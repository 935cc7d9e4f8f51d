/*
 * Runs an ISBN lookup through WebSzolgaltatas. It checks that the service is configured, downloads
 * the answer into a file and parses it into `talalat`. Two scoped guards remove the file and show
 * a wait cursor while this runs. IsbnMezok turns an answer into item column values cut to fixed
 * lengths. The request time-out is module-wide and set with setIsbnIdokorlat.
 */
#include "catalogue/IsbnKereses.h"

#include "core/Seged.h"
#include "core/WebSzolgaltatas.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>

namespace {

// Shared by every later lookup until setIsbnIdokorlat changes it.
int g_idokorlat = WebSzolgaltatas::AlapIdokorlat;

// The answer file goes in every case, also when reading it throws.
class FajlTorlo {
public:
    explicit FajlTorlo(QString fajl) : m_fajl(std::move(fajl)) {}
    ~FajlTorlo() { QFile::remove(m_fajl); }
    FajlTorlo(const FajlTorlo&) = delete;
    FajlTorlo& operator=(const FajlTorlo&) = delete;

private:
    QString m_fajl;
};

class VarakozoKurzor {
public:
    VarakozoKurzor() {
        // The cursor is changed only when a widget application runs; a bare QCoreApplication has
        // none.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~VarakozoKurzor() {
        // The same check on restore keeps set and restore paired.
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::restoreOverrideCursor();
    }
    VarakozoKurzor(const VarakozoKurzor&) = delete;
    VarakozoKurzor& operator=(const VarakozoKurzor&) = delete;
};

QString szoveg(const QVariantMap& m, const char* kulcs, int hossz) {
    // A missing key yields an empty text; left() caps it at `hossz` characters.
    return m.value(QString::fromLatin1(kulcs)).toString().left(hossz);
}

} // namespace

void setIsbnIdokorlat(int ms) {
    // Zero or a negative value restores the default.
    g_idokorlat = ms > 0 ? ms : WebSzolgaltatas::AlapIdokorlat;
}

bool IsbnKereses(const QString& isbn, QVariantMap& talalat, QWidget* owner) {
    if (!WebSzolgaltatas::Beallitva()) {
        Seged::Tajekoztat(WebSzolgaltatas::NincsBeallitvaUzenet(), owner);
        return false;
    }
    const QString fajl = WebSzolgaltatas::IsbnFajl();
    bool talalt = false;
    {
        FajlTorlo torlo(fajl);
        VarakozoKurzor kurzor;
        if (WebSzolgaltatas::Letolt(WebSzolgaltatas::IsbnCim(isbn), fajl, g_idokorlat))
            talalt = WebSzolgaltatas::IsbnValaszOlvas(fajl, talalat);
    }
    if (!talalt) Seged::Figyelmeztet(QStringLiteral("Nincs találat."), owner);
    return talalt;
}

QVariantMap IsbnMezok(const QVariantMap& talalat) {
    // Widths of the columns in konyv and of the lookup names: a longer text would make the
    // item's post fail.
    QVariantMap m;
    m.insert(QStringLiteral("szerzo"), szoveg(talalat, "szerzo", 255));
    m.insert(QStringLiteral("cim"), szoveg(talalat, "cim", 255));
    m.insert(QStringLiteral("hossz"), szoveg(talalat, "oldal", 20));
    m.insert(QStringLiteral("kiado"), szoveg(talalat, "kiado", 50));
    m.insert(QStringLiteral("nyelv"), szoveg(talalat, "nyelv", 50));
    m.insert(QStringLiteral("mufaj"), szoveg(talalat, "mufaj", 50));
    static const QRegularExpression szam(QStringLiteral("\\d{1,9}"));
    // The first run of 1 to 9 digits anywhere in the text is taken: "2. kiadás" gives 2, and a
    // ten-digit run gives its first nine digits. At most nine digits always fit in an int.
    const QRegularExpressionMatch kiadas = szam.match(talalat.value(QStringLiteral("kiadas")).toString());
    m.insert(QStringLiteral("kiadas"), kiadas.hasMatch() ? kiadas.captured().toInt() : 0);
    return m;
}
