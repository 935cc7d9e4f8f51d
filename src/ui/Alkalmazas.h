#pragma once

#include <QApplication>

#include <exception>

class QIcon;
class QWheelEvent;

// The application object. Two program-wide rules live here because every event passes through
// notify(): a failure that escapes an event handler goes to the error handler (Qt does not let
// exceptions cross its event loop), and one notch of the mouse wheel becomes one Up or Down key,
// so a grid moves one row per notch. Its constructor makes Qt's own texts and the default locale
// Hungarian, for the program and for every test or benchmark that creates it.
class Alkalmazas : public QApplication {
    Q_OBJECT
public:
    Alkalmazas(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The program's icon in every size the build rendered (empty only when the resource is
    // missing from the program).
    static QIcon programIkon();

    // The key a wheel event becomes: Up when turned away from the user, Down towards.
    static int gorgetesBillentyu(const QWheelEvent& event);
    // Hands "last action-message" to the error handler with the name of `ablak`, or of the active
    // window when none is given.
    static void hibaKezeles(const QString& message, const QWidget* ablak = nullptr);
    // The same for a caught exception: the program's own explanation (LapindaHiba::sajatUzenet) is
    // passed on as such, so the operator reads it instead of a request for an error report.
    static void hibaKezeles(const std::exception& e, const QWidget* ablak = nullptr);

private:
    // The error handler for a failure notify() caught, in the window thread whichever thread the
    // failure came from.
    void hibaSzalbol(const QString& message, const QString& sajat);
};
