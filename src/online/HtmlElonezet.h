#pragma once

#include <QList>
#include <QTextBrowser>
#include <QUrl>

// The preview of a web text: HTML through Qt's rich text, which runs no script, or a plain text as
// it is. The texts are written for the web pages, so they may name pictures, style sheets and links
// anywhere; the preview fetches none of them: no address, no local file, no program resource. Only a
// picture carried inside the text (a data: address) shows; any other picture keeps its place as an
// empty grey frame. Links are shown but not followed.
class HtmlElonezet : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlElonezet(QWidget* parent = nullptr);

    // Shows `szoveg` as HTML when `html`, otherwise as plain text.
    void mutat(const QString& szoveg, bool html);

    // Every resource the shown texts asked for (pictures, style sheets), in order; none of them
    // was read from anywhere but a data: address.
    const QList<QUrl>& kertForrasok() const { return m_kert; }

    // The picture of a data: address ("data:image/png;base64,..."); a null image for anything else.
    static QImage adatKep(const QUrl& cim);
    // What stands in for a picture that is not shown.
    static QImage helyettesKep();

    QVariant loadResource(int tipus, const QUrl& cim) override;

protected:
    void changeEvent(QEvent* e) override;
    void doSetSource(const QUrl& cim,
                     QTextDocument::ResourceType tipus = QTextDocument::UnknownResource) override;

private:
    class Dokumentum;
    QVariant forras(int tipus, const QUrl& cim);

    QList<QUrl> m_kert;
};
