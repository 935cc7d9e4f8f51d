#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace testsupport {

// One field of a Paradox table written for a test: its name, kind and size.
struct ParadoxMezo {
    enum class Fajta { Szoveg, Rovid, Szam, Jegyzet };
    QString nev;
    Fajta fajta;
    int hossz = 0; // characters of a text field; leader bytes + 10 of a memo
};

// Writes a Paradox table `fajl` (and its memo file beside it when a field is a memo) through
// pxlib, texts encoded in code page `kodlap` (852 or 1250), as the earlier version's tables are.
// Values: QString, int or double by field; a null QVariant leaves the field empty.
void ParadoxIr(const QString& fajl, const QList<ParadoxMezo>& mezok, const QList<QVariantList>& sorok,
               int kodlap);

} // namespace testsupport
