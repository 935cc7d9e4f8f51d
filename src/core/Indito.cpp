#include "core/Indito.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

class ValodiIndito : public Indito {
public:
    bool indit(const QString& target, bool /*visible*/) override {
        const QString trimmed = target.trimmed();
        if (vanSema(trimmed)) return QDesktopServices::openUrl(QUrl(trimmed, QUrl::TolerantMode));

        QFileInfo info(trimmed);
        if (!info.exists() && !trimmed.contains(QLatin1Char('/'))) {
            // A bare program name, looked up on PATH as the shell would.
            const QString program = QStandardPaths::findExecutable(trimmed);
            return !program.isEmpty() &&
                   QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
        }
        const QString path = info.absoluteFilePath();
        const QString folder = info.absolutePath();
        if (info.isFile() && info.isExecutable()) return QProcess::startDetached(path, {}, folder);
        // Our command files are shell scripts; they need not carry the executable bit.
        if (info.isFile() && info.suffix().compare(QLatin1String("sh"), Qt::CaseInsensitive) == 0)
            return QProcess::startDetached(QStringLiteral("/bin/sh"), {path}, folder);
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }

private:
    // "http://...", "mailto:..." and the like; a path never has a scheme here.
    static bool vanSema(const QString& target) {
        const int colon = target.indexOf(QLatin1Char(':'));
        if (colon < 2) return false;
        for (int i = 0; i < colon; ++i) {
            const QChar c = target.at(i);
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('+') &&
                c != QLatin1Char('-') && c != QLatin1Char('.'))
                return false;
        }
        return target.at(0).isLetter();
    }
};

ValodiIndito g_valodi;

} // namespace

Indito& Indito::alapertelmezett() {
    return g_valodi;
}
