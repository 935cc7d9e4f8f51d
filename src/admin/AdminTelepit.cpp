#include "admin/AdminTelepit.h"

#include "admin/Adatbazis.h"
#include "admin/Beallit.h"
#include "admin/Karbantart.h"
#include "admin/SqlAblak.h"
#include "main/Main.h"

// One line per window: each window's unit registers its own action handler.
void AdminTelepit() {
    BeallitTelepit();
    KarbantartTelepit();
    SqlTelepit();
    AdatbazisTelepit();
}
