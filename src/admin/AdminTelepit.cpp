#include "admin/AdminTelepit.h"

#include "admin/Adatbazis.h"
#include "main/Main.h"

// One line per window: each window's unit registers its own action handler.
void AdminTelepit() {
    AdatbazisTelepit();
}
