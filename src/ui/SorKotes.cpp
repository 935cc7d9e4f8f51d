/*
 * Keeps widgets and a SorSzerkeszto row in step in both directions. kot records a Kotes and figyel
 * connects the widget's change signal to widgetbol, which converts the widget's content with
 * widgetErtek and passes it to setErtek. Going the other way, the row's betoltve signal refreshes
 * every widget through widgetekbe, and ertekValtozott refreshes only the widgets bound to that
 * field. The shared m_frissit flag blocks the opposite direction while one direction is writing,
 * which stops the update from echoing back. szovegkent and szovegbol convert between text and the
 * field kind.
 */
#include "ui/SorKotes.h"

#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/SorSzerkeszto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace {

// Both an invalid variant and a NULL value count as empty.
bool ures(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// The blank special text that makes the minimum date of a date box mean "no date".
const QString NincsDatum = QStringLiteral(" ");

QString szovegkent(const QVariant& v, SorSzerkeszto::MezoFajta fajta) {
    if (ures(v)) return QString();
    switch (fajta) {
    case SorSzerkeszto::MezoFajta::Datum:
        return v.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    case SorSzerkeszto::MezoFajta::DatumIdo:
        return v.toDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
    default:
        return v.toString();
    }
}

// Text and other-kind fields keep the text exactly as typed, even when it is empty. For every
// other kind, blank or whitespace-only text means NULL.
QVariant szovegbol(const QString& s, SorSzerkeszto::MezoFajta fajta) {
    using F = SorSzerkeszto::MezoFajta;
    if (fajta == F::Szoveg || fajta == F::Egyeb) return s;
    if (s.trimmed().isEmpty()) return QVariant();
    switch (fajta) {
    case F::Egesz:
        return Seged::SzovegbolEgesz(s);
    case F::Valos:
        return Seged::SzovegbolValos(s, 0.0);
    case F::Datum: {
        const QDate d = Seged::SzovegbolDatum(s);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    // A DatumIdo field first tries the full date-and-time format; text that holds only a date
    // gives that day at midnight, and anything else gives NULL.
    case F::DatumIdo: {
        const QDateTime dt = QDateTime::fromString(s.trimmed(), QStringLiteral("yyyy.MM.dd hh:mm:ss"));
        if (dt.isValid()) return dt;
        const QDate d = Seged::SzovegbolDatum(s);
        return d.isValid() ? QVariant(d.startOfDay()) : QVariant();
    }
    default:
        return s;
    }
}

} // namespace

SorKotes::SorKotes(SorSzerkeszto* sor, QObject* parent) : QObject(parent), m_sor(sor) {
    connect(m_sor, &SorSzerkeszto::betoltve, this, &SorKotes::widgetekbe);
    // Field names are matched without regard to case, the same way widget() matches them.
    connect(m_sor, &SorSzerkeszto::ertekValtozott, this, [this](const QString& mezo) {
        for (const Kotes& k : m_kotesek)
            if (k.widget && k.mezo.compare(mezo, Qt::CaseInsensitive) == 0) widgetbe(k);
    });
}

void SorKotes::kot(QWidget* widget, const QString& mezo) {
    // A check box is bound through kotJelolo with the "I" / "N" texts.
    if (auto* jelolo = qobject_cast<QCheckBox*>(widget)) {
        kotJelolo(jelolo, mezo);
        return;
    }

    m_sor->mezoFajta(mezo); // throws for an unknown column
    // Any other widget kind throws, and so does nullptr, because every cast of a null pointer
    // fails; in that case the message carries an empty name.
    if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QPlainTextEdit*>(widget) &&
        !qobject_cast<QComboBox*>(widget) && !qobject_cast<QDateEdit*>(widget) &&
        !qobject_cast<QSpinBox*>(widget) && !qobject_cast<QDoubleSpinBox*>(widget) &&
        !qobject_cast<QLabel*>(widget))
        throw LapindaHiba(
            QStringLiteral("Nem köthető vezérlő: %1").arg(widget ? widget->objectName() : QString()));

    if (auto* e = qobject_cast<QLineEdit*>(widget)) {
        // The limit can only shrink. For example, the default 32767 becomes 30 for a column of
        // length 30, while a box already limited to 10 keeps 10; a length of 0 or less leaves the
        // box as it is.
        const int hossz = m_sor->mezoHossz(mezo);
        if (hossz > 0 && e->maxLength() > hossz) e->setMaxLength(hossz);
    }
    if (auto* d = qobject_cast<QDateEdit*>(widget)) {
        // A blank special text is added only when none is set yet. The minimum is lowered to the
        // fixed early date if it was later, so the minimum stands for no date while later dates
        // can still be entered.
        if (d->specialValueText().isEmpty()) {
            d->setSpecialValueText(NincsDatum);
            if (d->minimumDate() > QDate(1800, 1, 1)) d->setMinimumDate(QDate(1800, 1, 1));
        }
    }
    m_kotesek.push_back({widget, mezo, QString(), QString()});
    figyel(widget);
    // When the row already holds data, the current value is shown at once; without a row nothing
    // is shown until betoltve.
    if (m_sor->allapot() != SorSzerkeszto::Allapot::Nincs) widgetbe(m_kotesek.back());
}

void SorKotes::kotJelolo(QCheckBox* widget, const QString& mezo, const QString& igen, const QString& nem) {
    if (!widget) return;
    m_sor->mezoFajta(mezo); // throws for an unknown column
    m_kotesek.push_back({widget, mezo, igen, nem});
    figyel(widget);
    if (m_sor->allapot() != SorSzerkeszto::Allapot::Nincs) widgetbe(m_kotesek.back());
}

void SorKotes::figyel(QWidget* w) {
    // widgetbol finds the binding again through the widget pointer, so it still acts correctly
    // after the Kotes vector reallocates.
    auto valtozott = [this, w] { widgetbol(w); };
    if (auto* e = qobject_cast<QLineEdit*>(w))
        connect(e, &QLineEdit::textChanged, this, valtozott);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        connect(p, &QPlainTextEdit::textChanged, this, valtozott);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A combo reports both a choice from the list and typed text.
        connect(c, &QComboBox::currentIndexChanged, this, valtozott);
        connect(c, &QComboBox::editTextChanged, this, valtozott);
    } else if (auto* d = qobject_cast<QDateEdit*>(w))
        connect(d, &QDateEdit::dateChanged, this, valtozott);
    else if (auto* s = qobject_cast<QSpinBox*>(w))
        connect(s, &QSpinBox::valueChanged, this, valtozott);
    else if (auto* ds = qobject_cast<QDoubleSpinBox*>(w))
        connect(ds, &QDoubleSpinBox::valueChanged, this, valtozott);
    else if (auto* cb = qobject_cast<QCheckBox*>(w))
        connect(cb, &QCheckBox::toggled, this, valtozott);
}

const SorKotes::Kotes* SorKotes::kotesWidgetbol(const QWidget* w) const {
    for (const Kotes& k : m_kotesek)
        if (k.widget == w) return &k;
    return nullptr;
}

QWidget* SorKotes::widget(const QString& mezo) const {
    for (const Kotes& k : m_kotesek)
        if (k.widget && k.mezo.compare(mezo, Qt::CaseInsensitive) == 0) return k.widget;
    return nullptr;
}

// Returns an invalid value for a widget that is not bound. A non-editable combo with no current
// item gives NULL; otherwise it gives the item's data, or the item's text converted when the item
// has no data. A date box showing its minimum under a special text gives NULL, and a check box
// gives its igen or nem text.
QVariant SorKotes::widgetErtek(QWidget* w) const {
    const Kotes* k = kotesWidgetbol(w);
    if (!k) return QVariant();
    const SorSzerkeszto::MezoFajta fajta = m_sor->mezoFajta(k->mezo);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return szovegbol(e->text(), fajta);
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable()) return szovegbol(c->currentText(), fajta);
        if (c->currentIndex() < 0) return QVariant();
        const QVariant adat = c->currentData();
        return adat.isValid() ? adat : szovegbol(c->currentText(), fajta);
    }
    if (auto* d = qobject_cast<QDateEdit*>(w)) {
        if (!d->specialValueText().isEmpty() && d->date() == d->minimumDate()) return QVariant();
        return d->date();
    }
    if (auto* s = qobject_cast<QSpinBox*>(w)) return s->value();
    if (auto* ds = qobject_cast<QDoubleSpinBox*>(w)) return ds->value();
    if (auto* cb = qobject_cast<QCheckBox*>(w)) return cb->isChecked() ? k->igen : k->nem;
    return QVariant();
}

// Nothing is written for labels, for unbound widgets, when there is no row, or during widgetbe.
// The flag stays set through setErtek, so the ertekValtozott that follows does not rewrite the box
// being typed in. The catch clears the flag before rethrowing, so one failure does not block all
// later updates.
void SorKotes::widgetbol(QWidget* w) {
    if (m_frissit) return;
    const Kotes* k = kotesWidgetbol(w);
    if (!k || qobject_cast<QLabel*>(w) || m_sor->allapot() == SorSzerkeszto::Allapot::Nincs) return;
    m_frissit = true;
    try {
        m_sor->setErtek(k->mezo, widgetErtek(w));
    } catch (...) {
        m_frissit = false;
        throw;
    }
    m_frissit = false;
}

void SorKotes::widgetekbe() {
    for (const Kotes& k : m_kotesek)
        if (k.widget) widgetbe(k);
}

// While the flag is set, the change signals the setters fire are ignored by widgetbol, so showing
// a value never writes it back into the row.
void SorKotes::widgetbe(const Kotes& k) {
    if (m_frissit) return;
    QWidget* w = k.widget;
    const QVariant v = m_sor->ertek(k.mezo);
    const SorSzerkeszto::MezoFajta fajta = m_sor->mezoFajta(k.mezo);
    m_frissit = true;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(szovegkent(v, fajta));
        // The cursor goes back to the start, so a long value shows its beginning.
        e->setCursorPosition(0);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        // The text is replaced only when it differs, so an unchanged value keeps the cursor where
        // it is.
        if (p->toPlainText() != Seged::VarSzoveg(v)) p->setPlainText(Seged::VarSzoveg(v));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable()) {
            c->setEditText(szovegkent(v, fajta));
        } else {
            // The value is looked up by item data first, then by its text. When neither matches,
            // or the value is NULL, the index is -1 and nothing is selected.
            int i = ures(v) ? -1 : c->findData(v);
            if (i < 0 && !ures(v)) i = c->findText(szovegkent(v, fajta));
            c->setCurrentIndex(i);
        }
    } else if (auto* d = qobject_cast<QDateEdit*>(w)) {
        const QDate datum = ures(v) ? QDate() : v.toDate();
        // A NULL or invalid date shows the minimum date, which under the blank special text looks
        // empty.
        d->setDate(datum.isValid() ? datum : d->minimumDate());
    } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        s->setValue(ures(v) ? s->minimum() : v.toInt());
    } else if (auto* ds = qobject_cast<QDoubleSpinBox*>(w)) {
        ds->setValue(ures(v) ? ds->minimum() : v.toDouble());
    } else if (auto* cb = qobject_cast<QCheckBox*>(w)) {
        // The box is ticked only when the stored text equals `igen` exactly; anything else leaves
        // it unticked.
        cb->setChecked(!ures(v) && v.toString() == k.igen);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(szovegkent(v, fajta));
    }
    m_frissit = false;
}
