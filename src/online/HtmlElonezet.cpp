#include "online/HtmlElonezet.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

// The preview's document. Qt's own document reads a resource it is asked for from a local file
// when nobody else gives it one, and the picture handler then even tries the picture's name as a
// file itself; this one answers every request itself (and never with nothing for a picture), so
// nothing is read from outside the text.
class HtmlElonezet::Dokumentum : public QTextDocument {
public:
    explicit Dokumentum(HtmlElonezet* elonezet) : QTextDocument(elonezet), m_elonezet(elonezet) {
        // A provider of the document's own comes before any provider set for the whole program;
        // this one gives nothing, so every request comes to loadResource() below.
        setResourceProvider([](const QUrl&) { return QVariant(); });
    }

protected:
    QVariant loadResource(int tipus, const QUrl& cim) override { return m_elonezet->forras(tipus, cim); }

private:
    HtmlElonezet* m_elonezet;
};

HtmlElonezet::HtmlElonezet(QWidget* parent) : QTextBrowser(parent) {
    setDocument(new Dokumentum(this));
    document()->setDefaultFont(font());
    setReadOnly(true);
    // Links show as links; following one would read it as a document or open it in the desktop.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
}

void HtmlElonezet::mutat(const QString& szoveg, bool html) {
    // The document is our own, so it does not follow the window's font size by itself.
    document()->setDefaultFont(font());
    if (html)
        setHtml(szoveg);
    else
        setPlainText(szoveg);
}

void HtmlElonezet::changeEvent(QEvent* e) {
    QTextBrowser::changeEvent(e);
    if (e->type() == QEvent::FontChange) document()->setDefaultFont(font());
}

QVariant HtmlElonezet::loadResource(int tipus, const QUrl& cim) {
    return forras(tipus, cim);
}

void HtmlElonezet::doSetSource(const QUrl&, QTextDocument::ResourceType) {
    // The preview shows the text it was given; it never goes to another document.
}

QVariant HtmlElonezet::forras(int tipus, const QUrl& cim) {
    m_kert.append(cim);
    if (tipus != QTextDocument::ImageResource) return QVariant();
    const QImage kep = adatKep(cim);
    return kep.isNull() ? helyettesKep() : kep;
}

QImage HtmlElonezet::adatKep(const QUrl& cim) {
    if (cim.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0) return QImage();
    // data:[<media type>][;base64],<data>
    const QByteArray teljes = cim.toEncoded();
    const qsizetype vesszo = teljes.indexOf(',');
    if (vesszo < 0) return QImage();
    const QByteArray fej = teljes.mid(5, vesszo - 5).toLower();
    if (!fej.startsWith("image/")) return QImage();
    QByteArray adat = QByteArray::fromPercentEncoding(teljes.mid(vesszo + 1));
    if (fej.endsWith(";base64")) adat = QByteArray::fromBase64(adat);
    return QImage::fromData(adat);
}

QImage HtmlElonezet::helyettesKep() {
    QImage kep(16, 16, QImage::Format_ARGB32_Premultiplied);
    kep.fill(Qt::transparent);
    QPainter p(&kep);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(0, 0, 15, 15);
    return kep;
}
