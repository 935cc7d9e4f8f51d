#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The run-time settings record: the workstation's settings from the settings file, the chosen
// database profile and the library's settings from `beallit`. One instance, `Beall`, read by every
// window. (The logged-in user's rights are in Jogok; the tabs are the main window's.)
class TBeall {
public:
    // The chooser shown at start: display lines, plain connection strings in the same order and
    // the window caption; returns the chosen position or -1.
    using Valaszto =
        std::function<int(const QStringList& lista, const QStringList& profilok, const QString& caption)>;
    enum class Valasztas { Valasztott, NincsProfil, Megszakitva };

    // Section Format
    QString FormatFt = QStringLiteral("### ### ##0");
    QString FormatDb = QStringLiteral("### ### ##0");
    // Section Nyomtato
    QString EgyebNyomtato;
    QString KolcsJegyNyomtato;
    QString PdfNyomtato;
    QString CimkeNyomtato;
    QString CimkeFile;
    // 0 DYMO program, 2 labels drawn by the program (the default), other: printer language
    int CimkeTipus = CimkeBeepitett;
    static constexpr int CimkeDymo = 0, CimkeDirekt = 1, CimkeBeepitett = 2;
    QString CimkeIv;  // the built-in labels' sheet (Cimke::Lap::szovegbe; "" = the first offered)
    QString CimkeKod; // the built-in labels' barcode ("Code 128" or "Code 39")
    bool Blokk80 = false;
    QString PdfUtvonal;
    // Section Defaults
    QString Pictures;
    bool FullScreen = true;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int FontSize = 9;

    // The chosen profile (plain) and its display name (field 6).
    QString ConStr;
    QString AdatbazisNev;

    // Library settings (table beallit).
    int alapkolcsido = 0;
    int defugyftipus = 0;
    bool vanbelep = false;

    // Reading at start: offers the profiles ConStr1..25 with a display name to `valaszto` (not
    // called when there is none), takes the chosen one as ConStr, then reads the workstation
    // settings. Megszakitva when the chooser returned -1 (nothing else is read then).
    Valasztas inditasOlvas(const Valaszto& valaszto);
    // Steps after the choice: the Format, Defaults and Nyomtato keys with their defaults.
    void beallitasokOlvas();
    // Writing at exit: the Format, Defaults and Nyomtato keys. Profiles are not touched.
    // Throws LapindaHiba when the file cannot be written.
    void beallitasokIr() const;
};

// The program's one settings record.
extern TBeall Beall;
