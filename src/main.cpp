#include "ui/Alkalmazas.h"
#include "core/Seged.h"
#include "ui/SegedUi.h"
#include "Telepites.h"
#include "main/Main.h"

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    Seged::Init();
    Seged::UiTelepit();
    MindentTelepit();
    Tfrm_Main foablak;
    foablak.show();
    return app.exec();
}
