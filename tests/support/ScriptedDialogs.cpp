/*
 * Replaces the program's message boxes, file dialogs and input boxes during a test. Every call
 * first records what was shown, with the visible top-level windows, in m_shown. Calls that need an
 * answer then take the next one from their own queue: one queue for questions and one for each
 * dialog kind. An empty queue reports the box as unexpected and answers No or cancel, and the
 * destructor fails the test when prepared answers are left.
 */
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace testsupport {

namespace {
// Gives the label used in failure messages.
const char* nev(ScriptedDialogs::Kind kind) {
    switch (kind) {
    case ScriptedDialogs::Kind::Kerdes:
        return "Kerdes";
    case ScriptedDialogs::Kind::HibaUzenet:
        return "HibaUzenet";
    case ScriptedDialogs::Kind::Figyelmeztet:
        return "Figyelmeztet";
    case ScriptedDialogs::Kind::Tajekoztat:
        return "Tajekoztat";
    case ScriptedDialogs::Kind::OpenFile:
        return "open-file dialog";
    case ScriptedDialogs::Kind::SaveFile:
        return "save-file dialog";
    case ScriptedDialogs::Kind::Folder:
        return "folder dialog";
    case ScriptedDialogs::Kind::SzovegBeker:
        return "SzovegBeker";
    }
    return "?";
}
} // namespace

// Fails only when the test has not already failed, so that an earlier failure's message is the one
// reported.
ScriptedDialogs::~ScriptedDialogs() {
    if (!allAnswersUsed() && !QTest::currentTestFailed())
        QTest::qFail("ScriptedDialogs: an answer was prepared for a dialog that never came", __FILE__,
                     __LINE__);
}

// Each answer queue is first in, first out, so answers are used in the order they were prepared.
void ScriptedDialogs::answerKerdes(bool yes) {
    m_kerdes.enqueue(yes);
}
void ScriptedDialogs::answerOpenFile(const QString& path) {
    m_open.enqueue(path);
}
void ScriptedDialogs::answerSaveFile(const QString& path) {
    m_save.enqueue(path);
}
void ScriptedDialogs::answerFolder(const QString& path) {
    m_folder.enqueue(path);
}
void ScriptedDialogs::answerSzovegBeker(std::optional<QString> text) {
    m_szoveg.enqueue(std::move(text));
}

QStringList ScriptedDialogs::texts(Kind kind) const {
    QStringList result;
    for (const Shown& s : m_shown)
        if (s.kind == kind) result.append(s.text);
    return result;
}

QString ScriptedDialogs::lastText() const {
    return m_shown.isEmpty() ? QString() : m_shown.last().text;
}

bool ScriptedDialogs::allAnswersUsed() const {
    return m_kerdes.isEmpty() && m_open.isEmpty() && m_save.isEmpty() && m_folder.isEmpty() &&
           m_szoveg.isEmpty();
}

// qFail is used only for the first failure of a test; later ones are logged as warnings, so the
// first message stays the one reported.
void ScriptedDialogs::unexpected(const QString& what, const QString& caption, const QString& text) {
    const QByteArray msg =
        QStringLiteral("Unexpected %1 (no answer prepared): [%2] %3").arg(what, caption, text).toUtf8();
    if (!QTest::currentTestFailed())
        QTest::qFail(msg.constData(), __FILE__, __LINE__);
    else
        qWarning("%s", msg.constData());
}

// Stores the object names of the top-level windows visible at that moment, to show what the box
// came over.
void ScriptedDialogs::record(Kind kind, const QString& caption, const QString& text) {
    QStringList windows;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) windows.append(w->objectName());
    m_shown.append({kind, caption, text, windows});
}

// The icon and default button are stored before the queue is checked, so they are readable even
// for an unexpected question, which answers false.
bool ScriptedDialogs::kerdes(QWidget*, const QString& caption, const QString& text, Ikon ikon, Alap alap) {
    record(Kind::Kerdes, caption, text);
    m_lastIkon = ikon;
    m_lastAlap = alap;
    if (m_kerdes.isEmpty()) {
        unexpected(QString::fromLatin1(nev(Kind::Kerdes)), caption, text);
        return false;
    }
    return m_kerdes.dequeue();
}

// Messages need no answer and are only recorded. Hiba maps to HibaUzenet, Figyelmeztetes to
// Figyelmeztet, and every other kind to Tajekoztat.
void ScriptedDialogs::uzenet(QWidget*, Fajta fajta, const QString& caption, const QString& text) {
    const Kind kind = fajta == Fajta::Hiba             ? Kind::HibaUzenet
                      : fajta == Fajta::Figyelmeztetes ? Kind::Figyelmeztet
                                                       : Kind::Tajekoztat;
    record(kind, caption, text);
}

QString ScriptedDialogs::megnyitandoFajl(QWidget*, const QString& caption, const QString& dir,
                                         const QString&) {
    // For file and folder dialogs the start folder is what gets recorded as the text.
    record(Kind::OpenFile, caption, dir);
    if (m_open.isEmpty()) {
        unexpected(QString::fromLatin1(nev(Kind::OpenFile)), caption, dir);
        // An empty path is how a cancelled dialog answers.
        return {};
    }
    return m_open.dequeue();
}

QString ScriptedDialogs::mentendoFajl(QWidget*, const QString& caption, const QString& dir, const QString&) {
    record(Kind::SaveFile, caption, dir);
    if (m_save.isEmpty()) {
        unexpected(QString::fromLatin1(nev(Kind::SaveFile)), caption, dir);
        return {};
    }
    return m_save.dequeue();
}

QString ScriptedDialogs::mappa(QWidget*, const QString& caption, const QString& dir) {
    record(Kind::Folder, caption, dir);
    if (m_folder.isEmpty()) {
        unexpected(QString::fromLatin1(nev(Kind::Folder)), caption, dir);
        return {};
    }
    return m_folder.dequeue();
}

// The mask is ignored. A nullopt answer returns false and leaves value untouched.
bool ScriptedDialogs::szovegBeker(const QString& caption, const QString& prompt, const QString&,
                                  QString& value) {
    record(Kind::SzovegBeker, caption, prompt);
    if (m_szoveg.isEmpty()) {
        unexpected(QString::fromLatin1(nev(Kind::SzovegBeker)), caption, prompt);
        return false;
    }
    const std::optional<QString> answer = m_szoveg.dequeue();
    if (!answer) return false;
    value = *answer;
    return true;
}

} // namespace testsupport
