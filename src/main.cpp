#include "ui/Alkalmazas.h"
#include "core/Seged.h"
#include "ui/SegedUi.h"
#include "Telepites.h"
#include "main/Main.h"

#include <exception>
#include <memory>

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    // The event loop does not run yet, so notify() catches nothing here. The main window guards its
    // own start-up stages; whatever else fails before the loop goes to the same error handler and
    // ends the program.
    std::unique_ptr<Tfrm_Main> foablak;
    try {
        Seged::Init();
        Seged::UiTelepit();
        MindentTelepit();
        foablak = std::make_unique<Tfrm_Main>();
    } catch (const std::exception& e) {
        Alkalmazas::hibaKezeles(e);
        return 1;
    } catch (...) {
        Alkalmazas::hibaKezeles(QStringLiteral("Ismeretlen hiba"));
        return 1;
    }
    foablak->show();
    return app.exec();
}
