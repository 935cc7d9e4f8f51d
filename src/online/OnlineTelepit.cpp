#include "online/OnlineTelepit.h"

#include "main/Main.h"
#include "online/WebSzoveg.h"

// One line per window: each window's unit registers its own part.
void OnlineTelepit() {
    WebSzovegTelepit();
}
