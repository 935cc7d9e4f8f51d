#include "app/Alkalmazas.h"
#include "app/Seged.h"
#include "app/SegedUi.h"
#include "app/Telepites.h"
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
