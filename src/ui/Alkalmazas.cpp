#include "ui/Alkalmazas.h"

#include "core/AppErr.h"
#include "core/LapindaHiba.h"
#include "core/UtolsoMuvelet.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QIcon>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTranslator>
#include <QWheelEvent>
#include <QWidget>
#include <exception>

namespace {

// The texts of Qt's file icon provider that its Hungarian translation file lacks (file dialogs'
// "Type" column).
class QtPotlas : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return QString();
        if (qstrcmp(sourceText, "Folder") == 0) return QStringLiteral("Mappa");
        if (qstrcmp(sourceText, "Drive") == 0) return QStringLiteral("Meghajtó");
        if (qstrcmp(sourceText, "Shortcut") == 0 || qstrcmp(sourceText, "Alias") == 0)
            return QStringLiteral("Hivatkozás");
        if (qstrcmp(sourceText, "Unknown") == 0) return QStringLiteral("Ismeretlen");
        return QString();
    }
};

// Qt writes the dates and file types of its file dialogs in the system locale, which it reads from
// the environment once: the program's is Hungarian whatever the desktop's (only dates and texts,
// numbers keep the C conventions the rest of the process relies on).
int& magyarKornyezet(int& argc) {
    // LC_ALL would hide LC_TIME: what it said stays for the other categories.
    const QByteArray mind = qgetenv("LC_ALL");
    if (!mind.isEmpty()) {
        qunsetenv("LC_ALL");
        for (const char* nev : {"LANG", "LC_CTYPE", "LC_NUMERIC", "LC_COLLATE", "LC_MONETARY"})
            qputenv(nev, mind);
    }
    qputenv("LC_TIME", "hu_HU.UTF-8");
    qputenv("LC_MESSAGES", "hu_HU.UTF-8");
    qputenv("LANGUAGE", "hu");
    return argc;
}

} // namespace

Alkalmazas::Alkalmazas(int& argc, char** argv) : QApplication(magyarKornyezet(argc), argv) {
    setApplicationName(QStringLiteral("Lapinda"));
    // No display name: Qt would append it to every window's title; the main window shows the
    // program's title itself.
    // The desktop entry's name (Wayland's app id) and the icon of every window, from the PNG sizes
    // compiled into the program.
    setDesktopFileName(QStringLiteral("hu.lapinda.Lapinda"));
    setWindowIcon(programIkon());
    // Qt's own file dialog everywhere: a desktop's native one would not follow the program's
    // language, and the tests drive this one.
    setAttribute(Qt::AA_DontUseNativeDialogs);
    // Hungarian whatever the desktop's language: Qt's own texts (standard buttons, file dialogs)
    // and the default locale (month names, decimal comma). Without the translation file Qt's texts
    // stay English; that is no reason to stop or to complain.
    const QLocale magyar(QLocale::Hungarian, QLocale::Hungary);
    QLocale::setDefault(magyar);
    auto* qtSzovegek = new QTranslator(this);
    if (qtSzovegek->load(magyar, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtSzovegek);
    else
        delete qtSzovegek;
    installTranslator(new QtPotlas(this));
}

QIcon Alkalmazas::programIkon() {
    QIcon ikon;
    const QDir mappa(QStringLiteral(":/lapinda"));
    for (const QString& meret : mappa.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ikon.addFile(mappa.filePath(meret + QStringLiteral("/lapinda.png")));
    return ikon;
}

int Alkalmazas::gorgetesBillentyu(const QWheelEvent& event) {
    const QPoint delta = event.angleDelta();
    return delta.y() > 0 ? Qt::Key_Up : Qt::Key_Down;
}

namespace {
void kezel(const QString& message, const QWidget* ablak, const QString& sajat) {
    if (!ablak) ablak = QApplication::activeWindow();
    const QString window = ablak ? ablak->objectName() : QString();
    AppErr::Hiba(UtolsoMuvelet::szoveg() + QStringLiteral("-") + message, window, sajat);
}

// The program's own explanation a failure carries (LapindaHiba::sajatUzenet), or "".
QString sajatUzenete(const std::exception& e) {
    const auto* h = dynamic_cast<const LapindaHiba*>(&e);
    return h && h->sajatUzenet() ? QString::fromUtf8(e.what()) : QString();
}
} // namespace

void Alkalmazas::hibaKezeles(const QString& message, const QWidget* ablak) {
    kezel(message, ablak, QString());
}

void Alkalmazas::hibaKezeles(const std::exception& e, const QWidget* ablak) {
    kezel(QString::fromUtf8(e.what()), ablak, sajatUzenete(e));
}

bool Alkalmazas::notify(QObject* receiver, QEvent* event) {
    try {
        if (event->type() == QEvent::Wheel && receiver->isWidgetType()) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            if (wheel->angleDelta().y() != 0) {
                // A list's wheel events arrive at its viewport; the key belongs to the list itself.
                auto* target = static_cast<QWidget*>(receiver);
                if (auto* area = qobject_cast<QAbstractScrollArea*>(target->parentWidget());
                    area && area->viewport() == target)
                    target = area;
                QKeyEvent key(QEvent::KeyPress, gorgetesBillentyu(*wheel), Qt::NoModifier);
                QApplication::notify(target, &key);
                return true;
            }
        }
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        hibaSzalbol(QString::fromUtf8(e.what()), sajatUzenete(e));
    } catch (...) {
        hibaSzalbol(QStringLiteral("Ismeretlen hiba"), QString());
    }
    return false;
}

void Alkalmazas::hibaSzalbol(const QString& message, const QString& sajat) {
    if (QThread::currentThread() == thread()) {
        kezel(message, nullptr, sajat);
        return;
    }
    // A worker thread's failure (a background read): message boxes may only be made in the
    // window thread, and one made elsewhere would end the program. The handler runs there.
    QMetaObject::invokeMethod(
        this, [message, sajat] { kezel(message, nullptr, sajat); }, Qt::QueuedConnection);
}
