#pragma once

#include <QAction>
#include <QObject>
#include <QPalette>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QAction;
class QKeyEvent;
class QWidget;

// What every window of the program does the same way, installed on a top-level widget (dialogs
// get it through FormAlap, the main window creates one for itself):
// - restores its position (and size when resizable) from the settings section named after its
//   objectName when shown, and saves it when hidden;
// - takes the workstation font size (TBeall::FontSize);
// - paints the focused edit, combo, memo or date field sky blue and restores it when left;
// - Enter moves to the next control (not in memos, buttons, lists and grids, nor in widgets
//   marked with enterMarad()); Ctrl+Enter emits ctrlEnter();
// - every action of the window records "window.action" as the last action (UtolsoMuvelet).
//   Connect handlers with muvelet() so the trace is recorded before the handler runs; actions
//   connected otherwise get the recording too, but after the handlers connected before it.
class FormViselkedes : public QObject {
    Q_OBJECT
public:
    // The colour of the focused edit: RGB(166, 202, 240).
    static QColor fokuszSzin();

    explicit FormViselkedes(QWidget* ablak, bool meretezheto = false);
    ~FormViselkedes() override;

    QWidget* ablak() const { return m_ablak; }

    bool meretezheto() const { return m_meretezheto; }
    void setMeretezheto(bool igen) { m_meretezheto = igen; }
    // Centred on the screen instead of the saved position (the size is still restored).
    void setKozepre(bool igen) { m_kozepre = igen; }
    // Off for windows that place themselves (the main window). Fixed-size windows (not
    // resizable) get a fixed-size layout when shown, so this also keeps their size free.
    void setGeometriaKezeles(bool igen) { m_geometria = igen; }
    // Off for windows that must not appear in the last-action trace (the free SQL window).
    void setMuveletNaplo(bool igen) { m_muveletNaplo = igen; }
    // Size used when the settings file has none; by default the window's size when first shown.
    void setAlapMeret(const QSize& meret) { m_alapMeret = meret; }

    // Sets the window's font to the workstation font size (done when constructed and when shown).
    void betumeretAlkalmaz();

    // Connects `kezelo` to the action's triggered signal, after the last-action recording.
    template <class F> QMetaObject::Connection muvelet(QAction* action, F&& kezelo);
    template <class R, class M> QMetaObject::Connection muvelet(QAction* action, R* fogado, M metodus);
    // Makes sure the action records the trace when it runs.
    void muveletFigyel(QAction* action);

    // `keret` (a frame's rectangle) moved inside the work area `terulet`, its top left corner first.
    static QRect kepernyonBelul(const QRect& keret, const QRect& terulet);

    // Enter keeps its own meaning in this widget (e.g. a search box that searches on Enter).
    static void enterMarad(QWidget* widget, bool marad = true);

Q_SIGNALS:
    // Ctrl+Enter anywhere in the window.
    void ctrlEnter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fokuszValtozott(QWidget* regi, QWidget* uj);
    void megjelenik();
    void eltunik();
    void keretHelyre(const QPoint& hely);
    void kepernyoreIgazit();
    QRect munkaTerulet(const QPoint& hely) const;
    void muveletekFelkeres();
    bool enterLep(QWidget* w) const;
    // True when `e` is the shortcut of one of the window's enabled actions and not a typing key,
    // so that the focused field leaves it to the window (Shift+Ins, Ctrl+E in a search box).
    bool ablakParancs(const QKeyEvent* e) const;
    void kovetkezoFokusz(QWidget* w);
    void festes(QWidget* w);
    void festesVissza();

    QWidget* m_ablak;
    bool m_meretezheto;
    bool m_kozepre = false;
    bool m_geometria = true;
    bool m_muveletNaplo = true;
    bool m_felkeresVar = false;
    QSize m_alapMeret;
    QPointer<QWidget> m_fokusz;  // widget whose keys we watch
    QPointer<QWidget> m_festett; // widget painted sky blue
    QPalette m_eredetiPaletta;
    bool m_sajatPaletta = false; // had a palette of its own before painting
    QPoint m_keretCel;           // where the frame was placed ...
    bool m_keretVar = false;     // ... before the window manager had framed the window
    int m_keretProba = 0;
};

template <class F> QMetaObject::Connection FormViselkedes::muvelet(QAction* action, F&& kezelo) {
    muveletFigyel(action);
    return connect(action, &QAction::triggered, m_ablak, std::forward<F>(kezelo));
}

template <class R, class M>
QMetaObject::Connection FormViselkedes::muvelet(QAction* action, R* fogado, M metodus) {
    muveletFigyel(action);
    return connect(action, &QAction::triggered, fogado, metodus);
}
