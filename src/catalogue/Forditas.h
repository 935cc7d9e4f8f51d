#pragma once

#include <QHash>
#include <QString>

class QWidget;

// Interface-text hooks. The program speaks Hungarian only, so every text comes back unchanged;
// these are the places where the windows that call them would get their texts replaced.
// Windows call UrlapFordit when they are created or shown; a few windows show their message
// boxes through the Forditott... wrappers.

// The translation of `szoveg`: the table's entry, or the text itself when it has none.
QString Fordit(const QString& szoveg);
// Puts every text of the window (caption, labels, buttons, group titles, check boxes, tab
// titles, actions, tool tips) through Fordit.
void UrlapFordit(QWidget* ablak);
// Yes/No question with the question icon (Seged::Kerdes); true for Yes.
bool ForditottKerdes(const QString& msg, const QString& caption, QWidget* owner = nullptr);
// Error box (Seged::HibaUzenet).
void ForditottHiba(const QString& msg, QWidget* owner = nullptr);
// Information box (Seged::Tajekoztat).
void ForditottTajekoztat(const QString& msg, QWidget* owner = nullptr);

// The translation table: original text -> replacement. Nothing in the program fills it; an
// empty table (the default) leaves every text as it is.
void ForditasTablaBeallit(const QHash<QString, QString>& tabla);
