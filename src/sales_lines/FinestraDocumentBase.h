#pragma once

// The base of the windows of a document with lines priced by the sales line
// calculator: the quote, order, delivery-note and invoice editors
// (FinestraDocument) and the transfer note window (F_AlbMag). It holds the
// entry panel FR_NOVA and its leave rules: an article read from the
// catalogue, five price boxes that price one another, and the units box whose
// leaving has the kind write the line. A kind builds the panel's boxes, named
// by their root and the suffix of its lines ("TXT_COST_PL", "TXT_COST_AL"),
// with TXT_DTE_ART and TXT_IVA_ART, and states the VAT rule of its pricing and
// how its line is written.

#include "core/Formulari.h"
#include "sales_lines/CalcularLinia.h"
#include "sales_lines/IvaLinia.h"

#include <QHash>
#include <QList>
#include <QString>

class QGroupBox;
class QLineEdit;

class FinestraDocumentBase : public Formulari {
    Q_OBJECT
public:
    using Formulari::Formulari;

    // Clears the entry panel for a new line; the article box takes the focus
    // when the panel shows (NetejarNovaLinia_Pressupost,
    // NetejarNovaLinia_Comanda, NetejarNovaLinia_Albara,
    // NetejarNovaLinia_Factura, NetejarNovaLinia_AlbMag).
    virtual void NetejarNovaLinia();

protected:
    // Puts the leave rules on the panel the kind has built, whose boxes end
    // in that suffix. Leaving the units box reads the units before the
    // article where unitatsAbansArticle says so: units that are no number
    // then keep the focus even with no article; otherwise the focus moves on
    // from an empty article whatever the units say.
    void ConnectarPanell(QGroupBox* panell, const QString& sufix, bool unitatsAbansArticle);

    // The VAT and surcharge % that price the panel's line by the kind's rule;
    // error 13 for a VAT type that does not exist.
    virtual PercentatgesIva PercentatgesPanell() const = 0;
    // The panel's line written: its units were left with an article and a
    // number of units. The panel is cleared afterwards, however it ends.
    virtual void EscriureLinia() = 0;

    // The panel's box of that root ("UNITATS": TXT_UNITATS_PL), its number (0
    // for no number), the units box and the article's VAT type.
    QLineEdit* caixaPanell(const char* arrel) const;
    double numeroPanell(const char* arrel) const;
    QLineEdit* unitatsPanell() const { return caixaPanell("UNITATS"); }
    QLineEdit* ivaArticle() const;
    // The line priced from the panel's boxes as the line write takes it: from
    // its net unit price, with those percentages.
    LiniaCalculada LiniaPanell(const PercentatgesIva& percentatges) const;
    // The panel's values after a reset; the focus stays where it is.
    void BuidarPanell();
    // Takes the panel's VAT and surcharge % for the line write; a VAT type
    // that does not exist counts as 0 % here (the line's write refuses it).
    void LlegirPercentatgesPanell();
    const PercentatgesIva& PercentatgesPreuats() const { return percentatges_; }
    // The article the panel's prices are for, as leaving its box prices it.
    void FixarArticlePreuat(const QString& article) { articlePreuat_ = article; }

    QGroupBox* nova_ = nullptr; // FR_NOVA: the entry panel
    QLineEdit* article_ = nullptr;

private:
    QLineEdit* dteArticle() const;
    void AnotarPreu(QObject* caixa);
    bool DeixarArticle();
    bool DeixarPreu(QLineEdit* caixa);
    void Preuar(QLineEdit* caixa);
    bool DeixarUnitats();

    QString sufix_;
    bool unitatsAbansArticle_ = true;
    QString articlePreuat_;                   // the article the entry panel was last priced for
    QList<QLineEdit*> preus_;                 // the panel's five price boxes
    QHash<const QLineEdit*, double> anotats_; // their numbers when they got the focus
    PercentatgesIva percentatges_;            // as the last pricing read them
};
