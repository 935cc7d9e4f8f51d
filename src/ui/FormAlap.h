#pragma once

#include "ui/FormViselkedes.h"

#include <QDialog>

class QPushButton;

// Base of the program's dialogs: the shared window behaviour of FormViselkedes (geometry under
// the objectName section, font size, focus colour, Enter, last-action trace), Esc cancels (as
// in every QDialog) and Ctrl+Enter accepts (ctrlEnter()).
class FormAlap : public QDialog {
    Q_OBJECT
public:
    // `formNev` is the form name: objectName, settings section and name in the action trace.
    explicit FormAlap(const QString& formNev, QWidget* parent = nullptr, bool meretezheto = false);
    // For windows that set their objectName themselves (before they are shown).
    explicit FormAlap(QWidget* parent = nullptr, bool meretezheto = false);

    FormViselkedes* viselkedes() const { return m_viselkedes; }

    // Connects a handler to an action so that the last-action trace is recorded first.
    template <class F> QMetaObject::Connection muvelet(QAction* action, F&& kezelo) {
        return m_viselkedes->muvelet(action, std::forward<F>(kezelo));
    }
    template <class R, class M> QMetaObject::Connection muvelet(QAction* action, R* fogado, M metodus) {
        return m_viselkedes->muvelet(action, fogado, metodus);
    }

protected:
    // Ctrl+Enter: presses the default button when it is enabled (a disabled one means the
    // dialog may not be accepted yet); without a default button it accepts the dialog.
    virtual void ctrlEnter();
    // The default button, or the button of the same caption on the tab page shown.
    QPushButton* alapGomb() const;
    // Accepting reads the date fields still being typed first and stays open when one is no date.
    void done(int r) override;

private:
    FormViselkedes* m_viselkedes;
};
