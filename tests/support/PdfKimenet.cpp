/*
 * Records report output as PDF files instead of previewing or printing it. Both preview and print
 * go through felvesz, which renders the report into a numbered file in the object's temporary
 * folder, appends a Munka and may keep a copy through Megtart. The static helpers read PDFs with
 * the pdftotext and pdfinfo tools, run through futtat.
 */
#include "support/PdfKimenet.h"

#include "core/Jelentes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace testsupport {

namespace {

// Waits up to 60 seconds; a timeout or a non-zero exit code aborts the run with the tool's error
// output. Returns the standard output decoded as UTF-8.
QString futtat(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Picks the value of one "Key: value" line from pdfinfo's output; the multiline option lets ^ and
// $ match at each line.
QString pdfinfo(const QString& pdf, const QString& kulcs) {
    const QString ki = futtat(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(kulcs),
                                QRegularExpression::MultilineOption);
    return re.match(ki).captured(1).trimmed();
}

} // namespace

PdfKimenet::PdfKimenet() = default;
PdfKimenet::~PdfKimenet() = default;

void PdfKimenet::felvesz(Fajta f, Jel::Jelentes& j, const QString& nyomtato) {
    Munka m;
    m.fajta = f;
    m.nyomtato = nyomtato;
    m.cim = j.cim;
    // Files are numbered from 1 in job order, so the first job writes munka1.pdf.
    m.pdf = m_mappa.filePath(QStringLiteral("munka%1.pdf").arg(m_munkak.size() + 1));
    m.oldalak = j.pdfbe(m.pdf);
    m_munkak.append(m);
    // The copy is named after the report code and the job's number, so the second job of a report
    // coded "K12" becomes "K12-2".
    Megtart(m.pdf, QStringLiteral("%1-%2").arg(j.kod).arg(m_munkak.size()));
}

void PdfKimenet::elonezet(Jel::Jelentes& j, const QString& nyomtato, QWidget*) {
    felvesz(Fajta::Elonezet, j, nyomtato);
}

void PdfKimenet::nyomtat(Jel::Jelentes& j, const QString& nyomtato) {
    felvesz(Fajta::Nyomtatas, j, nyomtato);
}

QString PdfKimenet::szoveg() const {
    return m_munkak.isEmpty() ? QString() : PdfSzoveg(m_munkak.last().pdf);
}

QString PdfKimenet::PdfSzoveg(const QString& pdf, bool layout) {
    QStringList args;
    if (layout) args << QStringLiteral("-layout");
    args << QStringLiteral("-enc") << QStringLiteral("UTF-8") << pdf << QStringLiteral("-");
    return futtat(QStringLiteral("pdftotext"), args);
}

QSizeF PdfKimenet::PdfLapMeret(const QString& pdf) {
    // "Page size:      209.76 x 297.12 pts (A4)"
    const QRegularExpression re(QStringLiteral("([0-9.]+) x ([0-9.]+) pts"));
    const auto m = re.match(pdfinfo(pdf, QStringLiteral("Page size")));
    // One point is 25.4/72 mm, so 595.28 x 841.89 pts comes out as about 210 x 297 mm.
    const double pt = 25.4 / 72.0;
    // When no size is found, both captures are empty and the size is 0 x 0.
    return QSizeF(m.captured(1).toDouble() * pt, m.captured(2).toDouble() * pt);
}

int PdfKimenet::PdfOldalak(const QString& pdf) {
    return pdfinfo(pdf, QStringLiteral("Pages")).toInt();
}

void PdfKimenet::Megtart(const QString& pdf, const QString& nev) {
    const QString mappa = qEnvironmentVariable("LAPINDA_PDF_MAPPA");
    // Without the variable nothing is copied.
    if (mappa.isEmpty()) return;
    QDir().mkpath(mappa);
    const QString cel = QDir(mappa).filePath(nev + QStringLiteral(".pdf"));
    QFile::remove(cel);
    QFile::copy(pdf, cel);
}

} // namespace testsupport
