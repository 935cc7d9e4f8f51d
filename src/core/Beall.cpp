/*
 * Reads and writes the one TBeall record. inditasOlvas lists the start-up profiles and passes
 * their display lines and connection strings to the chooser. It keeps the chosen connection string
 * and its display name, then calls beallitasokOlvas, which reads the Format, Defaults and Nyomtato
 * keys with their defaults. beallitasokIr writes the same keys back.
 */
#include "core/Beall.h"

#include "core/IniFajl.h"
#include "core/Profilok.h"
#include "core/Seged.h"

TBeall Beall;

namespace {
// Section names shared by the reader and the writer, so a key written at exit is the one read at
// the next start.
const QString Format = QStringLiteral("Format");
const QString Defaults = QStringLiteral("Defaults");
const QString Nyomtato = QStringLiteral("Nyomtato");
// The same default as the Format members' initializers, so a missing key changes nothing.
const QString AlapFormat = QStringLiteral("### ### ##0");
} // namespace

TBeall::Valasztas TBeall::inditasOlvas(const Valaszto& valaszto) {
    const QList<Profilok::Profil> profilok = Profilok::InditasiProfilok();
    // With no profile the chooser is never called; ConStr stays empty and the result is
    // NincsProfil once the settings are read.
    if (profilok.isEmpty()) {
        ConStr.clear();
        AdatbazisNev.clear();
    } else {
        QStringList lista, conStrek;
        for (const Profilok::Profil& p : profilok) {
            lista.append(p.sor);
            conStrek.append(p.conStr);
        }
        const int p = valaszto(lista, conStrek, QStringLiteral("Lapinda.Net program adatbázis választás"));
        // Any other position ends the start here, before the workstation settings are read. With 3
        // profiles, 0..3 are accepted and -1 or 4 means Megszakitva.
        if (p < 0 || p > conStrek.size()) return Valasztas::Megszakitva;
        // The line's own profile, not key p + 1: a profile without a display name is not listed,
        // so line numbers and key numbers can differ. Position == size is the profile the
        // set-up dialog has just created and put into ConStr.
        if (p < conStrek.size()) ConStr = conStrek.at(p);
        // Derived from ConStr whichever way it was set, so a profile made by the set-up dialog
        // gets its name too.
        AdatbazisNev = Profilok::MegjelenitettNev(ConStr);
    }
    beallitasokOlvas();
    // NincsProfil also covers position == size when the dialog left ConStr empty.
    return ConStr.isEmpty() ? Valasztas::NincsProfil : Valasztas::Valasztott;
}

void TBeall::beallitasokOlvas() {
    // Opened read-only; every missing key falls back to the default given in its call.
    const IniFajl ini(Seged::IniFajlNev());
    FormatFt = ini.value(Format, QStringLiteral("FormatFt"), AlapFormat);
    FormatDb = ini.value(Format, QStringLiteral("FormatDb"), AlapFormat);
    // The pictures folder's default follows the data folder, so it is only known at run time.
    Pictures = ini.value(Defaults, QStringLiteral("Pictures"), Seged::AdatMappa() + QStringLiteral("/Kepek"));
    FullScreen = ini.boolValue(Defaults, QStringLiteral("FullScreen"), true);
    Left = ini.intValue(Defaults, QStringLiteral("Left"), 0);
    Top = ini.intValue(Defaults, QStringLiteral("Top"), 0);
    Width = ini.intValue(Defaults, QStringLiteral("Width"), 0);
    Height = ini.intValue(Defaults, QStringLiteral("Height"), 0);
    FontSize = ini.intValue(Defaults, QStringLiteral("FontSize"), 9);
    EgyebNyomtato = ini.value(Nyomtato, QStringLiteral("EgyebNyomtato"));
    KolcsJegyNyomtato = ini.value(Nyomtato, QStringLiteral("KolcsJegyNyomtato"));
    PdfNyomtato = ini.value(Nyomtato, QStringLiteral("PdfNyomtato"));
    CimkeNyomtato = ini.value(Nyomtato, QStringLiteral("CimkeNyomtato"));
    CimkeFile = ini.value(Nyomtato, QStringLiteral("CimkeFile"));
    // A new workstation prints the built-in labels: the other kinds need a program or printer of
    // their own.
    CimkeTipus = ini.intValue(Nyomtato, QStringLiteral("CimkeTipus"), CimkeBeepitett);
    CimkeIv = ini.value(Nyomtato, QStringLiteral("CimkeIv"));
    CimkeKod = ini.value(Nyomtato, QStringLiteral("CimkeKod"), QStringLiteral("Code 128"));
    Blokk80 = ini.boolValue(Nyomtato, QStringLiteral("Blokk80"), false);
    PdfUtvonal = ini.value(Nyomtato, QStringLiteral("PdfUtvonal"));
}

// The keys match beallitasokOlvas one for one, so a value read at start and not changed is written
// back unchanged.
void TBeall::beallitasokIr() const {
    // Read first so that profiles, window positions and unknown keys survive the rewrite.
    IniFajl ini(Seged::IniFajlNev());
    ini.setValue(Format, QStringLiteral("FormatFt"), FormatFt);
    ini.setValue(Format, QStringLiteral("FormatDb"), FormatDb);
    ini.setBool(Defaults, QStringLiteral("FullScreen"), FullScreen);
    ini.setValue(Defaults, QStringLiteral("Pictures"), Pictures);
    ini.setInt(Defaults, QStringLiteral("Left"), Left);
    ini.setInt(Defaults, QStringLiteral("Top"), Top);
    ini.setInt(Defaults, QStringLiteral("Width"), Width);
    ini.setInt(Defaults, QStringLiteral("Height"), Height);
    ini.setInt(Defaults, QStringLiteral("FontSize"), FontSize);
    ini.setValue(Nyomtato, QStringLiteral("EgyebNyomtato"), EgyebNyomtato);
    ini.setValue(Nyomtato, QStringLiteral("KolcsJegyNyomtato"), KolcsJegyNyomtato);
    ini.setValue(Nyomtato, QStringLiteral("PdfNyomtato"), PdfNyomtato);
    ini.setValue(Nyomtato, QStringLiteral("CimkeNyomtato"), CimkeNyomtato);
    ini.setValue(Nyomtato, QStringLiteral("CimkeFile"), CimkeFile);
    ini.setInt(Nyomtato, QStringLiteral("CimkeTipus"), CimkeTipus);
    ini.setValue(Nyomtato, QStringLiteral("CimkeIv"), CimkeIv);
    ini.setValue(Nyomtato, QStringLiteral("CimkeKod"), CimkeKod);
    ini.setBool(Nyomtato, QStringLiteral("Blokk80"), Blokk80);
    ini.setValue(Nyomtato, QStringLiteral("PdfUtvonal"), PdfUtvonal);
    // Nothing reaches the disk before this call; a file that cannot be written fails here, per the
    // declaration.
    ini.save();
}
