/*
 * Moves values between a form's controls and a recordset's row, driven by a list that pairs
 * control names with columns. MostrarCamps fills the controls and EscriureCamps writes back what
 * differs from the row. For a row that may change meanwhile, ValorsCamps takes a snapshot, against
 * which EscriureCampsEditats and MostrarCampsNoEditats tell edited controls from untouched ones.
 * Number boxes keep their number in dynamic properties beside the text, so CaixaNumero must
 * prepare a box before typing can update its number.
 */
#include "core_ui/CampsFitxa.h"

#include "core/Funcions_Comuns.h"
#include "core_ui/Formulari.h"
#include "platform/db.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/fieldcheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QWidget* Control(QWidget* finestra, const CampFitxa& camp) {
    return ControlFormulari(finestra, QString::fromUtf8(camp.control));
}

QString Columna(const CampFitxa& camp) {
    return QString::fromUtf8(camp.columna);
}

// The box's current number, and the number last shown from the row or marked as saved;
// NumeroCanviat compares the two.
constexpr const char* kNumero = "pelvanor_numero";
constexpr const char* kNumeroMostrat = "pelvanor_numeroMostrat";
// Marks the box as one that holds a number, whatever it holds now.
constexpr const char* kCaixaNumero = "pelvanor_caixaNumero";

QVariant ValorControl(QWidget* control, const CampFitxa& camp) {
    // The format marks a number box, so this comes before the text case. The stored number is
    // returned, not the text, which may show fewer decimals.
    if (camp.format)
        return NumeroCaixa(static_cast<QLineEdit*>(control));
    // A ticked box gives -1, while MostrarCamps ticks the box for any value other than 0.
    if (auto* caixa = qobject_cast<QCheckBox*>(control))
        return caixa->isChecked() ? -1 : 0;
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentData();
    if (auto* data = qobject_cast<platform::OptionalDateEdit*>(control))
        return data->hasDate() ? QVariant(DataSQL(data->date())) : QVariant();
    if (auto* data = qobject_cast<QDateEdit*>(control))
        return DataSQL(data->date());
    const QString text = qobject_cast<QPlainTextEdit*>(control)
                             ? static_cast<QPlainTextEdit*>(control)->toPlainText()
                             : control->property("text").toString();
    if (text.isEmpty() && camp.nulSiBuit)
        return {};
    return text;
}

bool Buit(const QVariant& valor) {
    return valor.isNull() || !valor.isValid() || valor.toString().isEmpty();
}

// Null and an empty text count as the same where the box cannot tell them
// apart.
bool Igual(const QVariant& a, const QVariant& b, const CampFitxa& camp) {
    // With nulSiBuit, Null and "" differ, so an emptied box replaces a stored "" with Null.
    // Without it they are equal and the row is left alone.
    if (Buit(a) || Buit(b)) {
        if (camp.nulSiBuit)
            return a.isNull() == b.isNull() && Buit(a) == Buit(b);
        return Buit(a) && Buit(b);
    }
    // Compared as text, so a stored number 5 equals "5" whatever the two types are.
    return a.toString() == b.toString();
}

// The text the row holds, as the program's own: the same text is not set
// again, which would lose the selection of the box the user just entered.
void MostrarText(QLineEdit* caixa, const QString& text) {
    if (caixa->text() != text) {
        caixa->setText(text);
        return;
    }
    // setText clears the modified flag by itself; when it is skipped, the flag has to be cleared
    // here.
    caixa->setModified(false);
    platform::fieldcheck::keep(caixa);
}

} // namespace

void MostrarCamps(QWidget* finestra, const platform::Recordset& rs, const QList<CampFitxa>& camps) {
    for (const CampFitxa& camp : camps) {
        QWidget* control = Control(finestra, camp);
        const QVariant valor = rs.value(Columna(camp));
        if (auto* caixa = qobject_cast<QCheckBox*>(control)) {
            caixa->setChecked(!valor.isNull() && valor.toInt() != 0);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // Null, or a value the combo does not list, leaves nothing selected, and ValorControl
            // then reads Null.
            combo->setCurrentIndex(valor.isNull() ? -1 : combo->findData(valor));
        } else if (auto* linia = qobject_cast<QLineEdit*>(control); linia && camp.format) {
            // Number boxes are line edits too, so they must be caught before the plain text case.
            MostrarNumero(linia, valor, QString::fromLatin1(camp.format));
        } else if (auto* linia = qobject_cast<QLineEdit*>(control)) {
            MostrarText(linia, valor.isNull() ? QString() : valor.toString());
        } else if (auto* notes = qobject_cast<QPlainTextEdit*>(control)) {
            notes->setPlainText(valor.isNull() ? QString() : valor.toString());
        } else if (auto* data = qobject_cast<platform::OptionalDateEdit*>(control)) {
            // The first ten characters are the date: "2024-03-05T00:00:00" gives 2024-03-05. Null
            // becomes an invalid date, which stands for no date here.
            data->setDate(valor.isNull()
                              ? QDate()
                              : QDate::fromString(valor.toString().left(10), Qt::ISODate));
        } else if (auto* data = qobject_cast<QDateEdit*>(control)) {
            // A picker that must hold a date keeps its own for a row without one.
            if (!valor.isNull())
                data->setDate(QDate::fromString(valor.toString().left(10), Qt::ISODate));
        } else {
            control->setProperty("text", valor.isNull() ? QString() : valor.toString());
        }
    }
}

void EscriureCamps(QWidget* finestra, platform::Recordset& rs, const QList<CampFitxa>& camps) {
    for (const CampFitxa& camp : camps) {
        const QVariant valor = ValorControl(Control(finestra, camp), camp);
        // Setting just the values that differ leaves untouched columns out of the row's changes.
        if (!Igual(valor, rs.value(Columna(camp)), camp))
            rs.setValue(Columna(camp), valor);
    }
}

// The values follow the order of `camps`; the routines that take the snapshot match by index, so
// they need the same list in the same order.
ValorsMostrats ValorsCamps(QWidget* finestra, const QList<CampFitxa>& camps) {
    ValorsMostrats valors;
    for (const CampFitxa& camp : camps)
        valors << ValorControl(Control(finestra, camp), camp);
    return valors;
}

void EscriureCampsEditats(QWidget* finestra, platform::Recordset& rs, const QList<CampFitxa>& camps,
                          const ValorsMostrats& mostrats) {
    for (qsizetype i = 0; i < camps.size(); ++i) {
        const QVariant valor = ValorControl(Control(finestra, camps[i]), camps[i]);
        // The comparison is with what was shown, not with the row. If "A" was shown, the row now
        // holds "B" and the box still says "A", nothing is written and "B" stays. A field beyond
        // the snapshot's end is written regardless.
        if (i >= mostrats.size() || !Igual(valor, mostrats[i], camps[i]))
            rs.setValue(Columna(camps[i]), valor);
    }
}

void MostrarCampsNoEditats(QWidget* finestra, const platform::Recordset& rs,
                           const QList<CampFitxa>& camps, ValorsMostrats& mostrats,
                           const QList<bool>& sempre) {
    for (qsizetype i = 0; i < camps.size() && i < mostrats.size(); ++i) {
        QWidget* control = Control(finestra, camps[i]);
        // An edited control keeps both its content and its old snapshot value, so
        // EscriureCampsEditats still sees it as edited. `sempre` forces a refresh by index;
        // value(i) gives false past its end, so a short or empty list is fine.
        if (!sempre.value(i) && !Igual(ValorControl(control, camps[i]), mostrats[i], camps[i]))
            continue;
        MostrarCamps(finestra, rs, {camps[i]});
        // Read back from the control, not the row, so later comparisons see the value in the form
        // the control gives it.
        mostrats[i] = ValorControl(control, camps[i]);
    }
}

void EscriureValor(platform::Recordset& rs, const char* columna, const QVariant& valor) {
    const QString camp = QString::fromUtf8(columna);
    const QVariant guardat = rs.value(camp);
    // Null equals just Null here, so a stored Null is replaced by an empty text, unlike in Igual
    // without nulSiBuit.
    const bool igual = guardat.isNull() || valor.isNull() ? guardat.isNull() == valor.isNull()
                                                          : guardat.toString() == valor.toString();
    if (!igual)
        rs.setValue(camp, valor);
}

QVariant ValorCamp(QWidget* finestra, const CampFitxa& camp) {
    return ValorControl(Control(finestra, camp), camp);
}

void CaixaNumero(QLineEdit* caixa) {
    caixa->setProperty(kCaixaNumero, true);
    caixa->setProperty(kNumero, 0.0);
    caixa->setProperty(kNumeroMostrat, 0.0);
    // textEdited fires when the user types but not on setText, so showing a formatted number does
    // not overwrite the exact one with its rounded text.
    QObject::connect(caixa, &QLineEdit::textEdited, caixa, [caixa] { LlegirNumero(caixa); });
}

// An empty box counts as 0. Text that cannot be read as a number leaves the last good one in
// place: after "12", an unreadable addition still leaves 12.
void LlegirNumero(QLineEdit* caixa) {
    if (caixa->text().trimmed().isEmpty())
        caixa->setProperty(kNumero, 0.0);
    else if (const std::optional<double> numero = platform::textToNumber(caixa->text()))
        caixa->setProperty(kNumero, *numero);
}

void MostrarNumero(QLineEdit* caixa, const QVariant& numero, const QString& format) {
    const QString text = platform::format(numero, format);
    if (caixa->text() != text)
        caixa->setText(text);
    // Null stays Null while nobody types: an empty number is not written as 0.
    const QVariant guardat = numero.isNull() ? QVariant() : QVariant(numero.toDouble());
    // Setting an invalid QVariant removes the dynamic property, and NumeroCaixa then reads it as
    // Null. Both properties get the same value, so NumeroCanviat is false right after showing.
    caixa->setProperty(kNumero, guardat);
    caixa->setProperty(kNumeroMostrat, guardat);
}

void PosarNumero(QLineEdit* caixa, double numero, const QString& format) {
    const QString text = platform::format(numero, format);
    if (caixa->text() != text)
        caixa->setText(text);
    // The shown number is left as it was, so this counts as a change: with 10 shown, putting 12
    // makes NumeroCanviat true until NumerosDesats or MostrarNumero runs.
    caixa->setProperty(kNumero, numero);
}

QVariant NumeroCaixa(const QLineEdit* caixa) {
    return caixa->property(kNumero);
}

bool NumeroCanviat(const QLineEdit* caixa) {
    const QVariant ara = caixa->property(kNumero);
    const QVariant abans = caixa->property(kNumeroMostrat);
    if (ara.isNull() || abans.isNull())
        return ara.isNull() != abans.isNull();
    return ara.toDouble() != abans.toDouble();
}

// Makes the current numbers the new baseline once they are saved, leaving the texts alone. It
// searches nested children too and skips line edits that CaixaNumero has not marked.
void NumerosDesats(QWidget* finestra) {
    for (QLineEdit* caixa : finestra->findChildren<QLineEdit*>())
        if (caixa->property(kCaixaNumero).toBool())
            caixa->setProperty(kNumeroMostrat, caixa->property(kNumero));
}
