#pragma once

#include "support/SeamCsere.h"
#include "reports/JelentesKimenet.h"

#include <QList>
#include <QSizeF>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// Keeps the reports' output as PDF files instead of showing or printing them; installed while it
// lives. Every preview or print becomes one recorded job with its PDF.
class PdfKimenet : public JelentesKimenet {
public:
    enum class Fajta { Elonezet, Nyomtatas };
    struct Munka {
        Fajta fajta;
        QString nyomtato; // as passed by the program
        QString cim;      // the report title (the print job's name)
        QString pdf;      // the file the pages went to
        int oldalak = 0;
    };

    PdfKimenet();
    ~PdfKimenet() override;
    PdfKimenet(const PdfKimenet&) = delete;
    PdfKimenet& operator=(const PdfKimenet&) = delete;

    // The installed printers the program sees (default: "Irodai", "Blokk").
    QStringList telepitve{QStringLiteral("Irodai"), QStringLiteral("Blokk")};

    QStringList nyomtatok() override { return telepitve; }
    void elonezet(Jel::Jelentes& j, const QString& nyomtato, QWidget* parent) override;
    void nyomtat(Jel::Jelentes& j, const QString& nyomtato) override;

    const QList<Munka>& munkak() const { return m_munkak; }
    // The text of the last job's pages (pdftotext -layout: columns keep their places).
    QString szoveg() const;

    // pdftotext -layout of a PDF file.
    static QString PdfSzoveg(const QString& pdf, bool layout = true);
    // The page size of a PDF's first page, in millimetres (pdfinfo).
    static QSizeF PdfLapMeret(const QString& pdf);
    // The number of pages (pdfinfo).
    static int PdfOldalak(const QString& pdf);
    // For looking at the pages: when LAPINDA_PDF_MAPPA names a folder, a copy of `pdf` goes there
    // as `nev`.pdf (every recorded job is kept so, under its title and number).
    static void Megtart(const QString& pdf, const QString& nev);

private:
    void felvesz(Fajta f, Jel::Jelentes& j, const QString& nyomtato);

    QTemporaryDir m_mappa;
    QList<Munka> m_munkak;
    SeamCsere<JelentesKimenet> m_csere{this};
};

} // namespace testsupport
