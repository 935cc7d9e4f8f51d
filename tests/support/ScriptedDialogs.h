#pragma once

#include "support/SeamCsere.h"
#include "core/Parbeszed.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <optional>

namespace testsupport {

// Stands in for every message box, file dialog and input box while it lives (it installs itself
// and puts the previous one back when destroyed). Every box shown is recorded; questions, file
// dialogs and input boxes take the answers prepared for them, in order. A question or dialog
// that comes without a prepared answer fails the running test with its caption and text (and
// is answered No / cancel), and so does an answer that was prepared but never asked for.
class ScriptedDialogs : public Parbeszed {
public:
    enum class Kind { Kerdes, HibaUzenet, Figyelmeztet, Tajekoztat, OpenFile, SaveFile, Folder, SzovegBeker };
    struct Shown {
        Kind kind;
        QString caption;
        QString text; // message text; the prompt of an input box; the start folder of a file dialog
        // The object names of the top-level windows on screen when it came (what would stand
        // beside or over it).
        QStringList windows;
    };

    ScriptedDialogs() = default;
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Prepared answers, used in the order given.
    void answerKerdes(bool yes);
    void answerOpenFile(const QString& path);            // "" = cancelled
    void answerSaveFile(const QString& path);            // "" = cancelled
    void answerFolder(const QString& path);              // "" = cancelled
    void answerSzovegBeker(std::optional<QString> text); // nullopt = "Mégsem"

    const QList<Shown>& shown() const { return m_shown; }
    // The recorded boxes of one kind; their texts.
    QStringList texts(Kind kind) const;
    // Text of the last box shown ("" when none).
    QString lastText() const;
    // Forgets what was recorded so far (prepared answers stay).
    void clearShown() { m_shown.clear(); }
    // True when every prepared answer has been used.
    bool allAnswersUsed() const;

    bool kerdes(QWidget* owner, const QString& caption, const QString& text, Ikon ikon, Alap alap) override;
    void uzenet(QWidget* owner, Fajta fajta, const QString& caption, const QString& text) override;
    QString megnyitandoFajl(QWidget* owner, const QString& caption, const QString& dir,
                            const QString& filter) override;
    QString mentendoFajl(QWidget* owner, const QString& caption, const QString& dir,
                         const QString& filter) override;
    QString mappa(QWidget* owner, const QString& caption, const QString& dir) override;
    bool szovegBeker(const QString& caption, const QString& prompt, const QString& mask,
                     QString& value) override;

    // The icon of the last question (callers pass the question icon; the error handler the
    // error icon).
    Ikon lastKerdesIkon() const { return m_lastIkon; }
    // The button Enter would have pressed in the last question.
    Alap lastKerdesAlap() const { return m_lastAlap; }

private:
    void record(Kind kind, const QString& caption, const QString& text);
    void unexpected(const QString& what, const QString& caption, const QString& text);

    QList<Shown> m_shown;
    QQueue<bool> m_kerdes;
    QQueue<QString> m_open, m_save, m_folder;
    QQueue<std::optional<QString>> m_szoveg;
    Ikon m_lastIkon = Ikon::Nincs;
    Alap m_lastAlap = Alap::Igen;
    SeamCsere<Parbeszed> m_csere{this};
};

} // namespace testsupport
