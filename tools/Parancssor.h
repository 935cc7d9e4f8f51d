#pragma once

#include "ServerConnection.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

namespace maint::Parancssor {

// Exit codes of Lapinda_Upd; the usage text lists them.
enum Kilepes : int {
    Sikeres = 0,
    MuveletHiba = 1,
    ParancssorHiba = 2,
    AdatbazisNevHiba = 3,
    KiszolgaloElerhetetlen = 4,
    BejelentkezesHiba = 5,
    NincsAdatbazis = 6,
    NemLapinda = 7,
    MasVerzio = 8,
    VannakTetelek = 9
};

// What the command line asked for. Connection options given on the command line override the
// option file; unset ones stay empty.
struct Beallitasok {
    QString parancs; // create, demo, generate, status, drop, register, admin, help
    QString adatbazis;
    std::optional<QString> host;
    std::optional<int> port;
    std::optional<QString> user;
    QString optionFile;
    bool passwordPrompt = false;
    bool upgrade = false;
    bool demo = false;
    bool yes = false;
    qint64 items = -1;
    qint64 members = -1;
    QString nev;       // register: display name of the profile
    QString adatMappa; // register: the workstation's data folder (Lapinda.ini)
    QString kod;       // admin: the user code of the administrator
    QString teljesNev; // admin: his full name
    // admin: the new password, read from standard input by futtat(), never from the arguments.
    QString adminJelszo;
};

QString hasznalat();

// Parses the arguments (without the program name). Throws MaintError of kind Parancssor with a
// Hungarian message; a password given as an argument is refused without ever echoing it.
Beallitasok ertelmez(const QStringList& args);

// The login: defaults, then the option file, then the command-line options. The password comes
// from the prompt (--password-prompt), else from the option file, else from LAPINDA_DB_PASSWORD.
// `kerdez` asks for the password; it is only called with --password-prompt.
ServerLogin bejelentkezes(const Beallitasok& b, const std::function<QString()>& kerdez);

int kilepesiKod(Hibafajta fajta);

// Runs one parsed command (not help) with `login`; the maintenance window calls it too. Messages
// go to `out`; failures throw MaintError.
int vegrehajt(const Beallitasok& b, const ServerLogin& login, QTextStream& out);

// Runs the maintenance program and returns its exit code; messages go to `out` and `err`.
int futtat(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace maint::Parancssor
