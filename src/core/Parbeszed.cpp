/*
 * Supplies the fallback dialog object that Parbeszed::alapertelmezett returns. It prints every
 * caption and text to standard error instead of showing a box. Every question is answered No, and
 * every file, folder or text dialog comes back cancelled, so callers take their negative path.
 */
#include "core/Parbeszed.h"

#include <cstdio>

namespace {

// Until the user interface installs the real boxes (and in programs without one), messages go
// to the standard error output; questions and dialogs are answered No / cancel.
class KonzolParbeszed : public Parbeszed {
public:
    bool kerdes(QWidget*, const QString& caption, const QString& text, Ikon, Alap) override {
        kiir(caption, text, "Nem");
        return false;
    }
    void uzenet(QWidget*, Fajta, const QString& caption, const QString& text) override {
        kiir(caption, text, nullptr);
    }
    QString megnyitandoFajl(QWidget*, const QString& caption, const QString&, const QString&) override {
        kiir(caption, QString(), "Mégsem");
        return {};
    }
    QString mentendoFajl(QWidget*, const QString& caption, const QString&, const QString&) override {
        kiir(caption, QString(), "Mégsem");
        return {};
    }
    QString mappa(QWidget*, const QString& caption, const QString&) override {
        kiir(caption, QString(), "Mégsem");
        return {};
    }
    bool szovegBeker(const QString& caption, const QString& prompt, const QString&, QString&) override {
        kiir(caption, prompt, "Mégsem");
        return false;
    }

private:
    // The printed line looks like "[caption] text -> answer". For plain messages the answer is
    // null, so the arrow is left out as well, giving "[caption] text".
    static void kiir(const QString& caption, const QString& text, const char* answer) {
        std::fprintf(stderr, "[%s] %s%s%s\n", caption.toLocal8Bit().constData(),
                     text.toLocal8Bit().constData(), answer ? " -> " : "", answer ? answer : "");
    }
};

// A single object with static storage duration. alapertelmezett hands out a reference to it, so no
// caller owns it or may delete it.
KonzolParbeszed g_konzol;

} // namespace

Parbeszed& Parbeszed::alapertelmezett() {
    return g_konzol;
}
