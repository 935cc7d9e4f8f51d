#pragma once

// Registers the administration windows' main-window actions (aBeallit, aAdatbazis, aSQL,
// aKarbantart).
void AdminTelepit();
