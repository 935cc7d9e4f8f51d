#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <span>

// The fixed content of the demo library: works, members and lookup names.
namespace maint::DemoKatalogus {

// Subject and genre names that decide shelves and subject codes.
inline constexpr const char* MIRO = "Magyar irodalom";
inline constexpr const char* VILAG = "Világirodalom";
inline constexpr const char* GYIF = "Gyermek- és ifjúsági irodalom";
inline constexpr const char* TORT = "Történelem";
inline constexpr const char* TERM = "Természettudomány";
inline constexpr const char* HELY = "Helytörténet";
inline constexpr const char* NYELV = "Nyelv és nyelvhasználat";
inline constexpr const char* SZOTAR = "Szótár, kézikönyv";

struct Konyv {
    const char* szerzo;
    const char* szerkeszto;
    const char* cim;
    const char* alcim;
    const char* kiado;
    const char* targykor;
    const char* mufaj;
    const char* kotes;
    const char* sorozat;
    const char* nyelv;
    int kiadas;
    int oldal;
    int peldany;
};

struct Zene {
    const char* szerzo;
    const char* eloado;
    const char* cim;
    const char* kiado;
    const char* targykor;
    const char* mufaj;
    const char* hordozo; // carrier, kept in the nyelv lookup ("Hordozó" on the music windows)
    const char* sorozat;
    int kiadas;
    int perc;
    int peldany;
};

// For films the subject list holds the directors.
struct Video {
    const char* szereplok;
    const char* rendezo;
    const char* cim;
    const char* kiado;
    const char* mufaj;
    const char* hordozo;
    const char* nyelv;
    int kiadas;
    int perc;
    int peldany;
};

struct Kotta {
    const char* szerzo;
    const char* cim;
    const char* hangszer;
    const char* kiado;
    const char* targykor;
    const char* mufaj;
    const char* kiszereles;
    int kiadas;
    int oldal;
    int peldany;
};

struct Folyoirat {
    const char* cim;
    const char* kiado;
    const char* targykor;
    const char* mufaj;
    int alapitva;
    int evente; // issues a year
    int oldal;
};

enum class Korcsoport { Gyermek, Diak, Felnott, Nyugdijas, Pedagogus };

struct Tag {
    const char* nev;
    Korcsoport csoport;
};

std::span<const Konyv> konyvek();
std::span<const Zene> zenek();
std::span<const Video> videok();
std::span<const Kotta> kottak();
std::span<const Folyoirat> folyoiratok();
std::span<const Tag> tagok();

// Lookup names no demo item uses, so that the pick lists hold a little more than the items.
QList<QPair<int, QString>> tovabbiNevek(const QString& tabla);

QList<QPair<QString, QString>> iranyitoszamok(); // postcode, town
QList<QPair<QString, QString>> szakjelek();      // code, name
QStringList polcok();
QStringList beszallitok();
QStringList selejtOkok();
QStringList utcak();
QStringList anyjaNeve();
QStringList szuletesiHelyek();
QStringList megjegyzesek();

} // namespace maint::DemoKatalogus
