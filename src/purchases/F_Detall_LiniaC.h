#pragma once

// The editor of one line of a purchase note, opened from the note window's
// lines grid while that window stays disabled: the cost, the units, the VAT
// type and, on a free-text line, the description; the line's net amount is
// its cost x units. Closing saves the line in one transaction: the stock
// moved by the change of units, the row, the note's footer and total, the
// article's last cost.

#include "sales_lines/EditorLinia.h"

#include <QPointer>

class F_AlbCompra;

class F_Detall_LiniaC : public EditorLinia {
    Q_OBJECT
public:
    // albara: the purchase note window whose current line it edits.
    explicit F_Detall_LiniaC(F_AlbCompra* albara, QWidget* parent = nullptr);

protected:
    void Load() override;
    bool TriarDocument() override;
    const TaulesDocument& Taules() const override;
    platform::Recordset& LiniesDocument() const override;
    QVariant NumeroDocument() const override;
    QString EmpresaDocument() const override;
    bool IvaDocument() const override;
    bool RecarrecDocument() const override;
    bool NomesLectura() override;
    void AplicarEdicio(bool nomesLectura) override;
    LiniaCalculada Calcular(double cost, double unitats, double porcMarge, double dteArticle,
                            double porcIva, double porcRe, double preu, double pvp, double dte,
                            const QString& camp) const override;
    std::pair<double, double> Imports(const LiniaCalculada& linia) const override;
    bool MouStock() const override { return true; }
    void CorregirStock(double abans, double ara) override;
    void RecalcularPeu() override;
    void DespresDesar() override;
    void RellegirDocument(bool desat) override;

private:
    QPointer<F_AlbCompra> albara_;
    // The note as it stood at load.
    QString numero_;
    QString empresa_;
    bool ambIva_ = false;
    bool ambRecarrec_ = false;
};
