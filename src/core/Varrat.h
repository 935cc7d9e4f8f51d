#pragma once

// A seam: the one replaceable object behind an effect on the outside world (message boxes, the
// launcher, downloads, raw printing). `T::alapertelmezett()` does the real thing; the UI layer or
// a test installs another with beallit() and puts the previous one back when done.
template <class T> class Varrat {
public:
    // The object in use: the installed one, or the default.
    static T& aktualis() { return s_csere ? *s_csere : T::alapertelmezett(); }
    // Installs `uj` (nullptr: the default again); returns the one installed before.
    static T* beallit(T* uj) {
        T* elozo = s_csere;
        s_csere = uj;
        return elozo;
    }

private:
    static inline T* s_csere = nullptr;
};
