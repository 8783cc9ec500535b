#pragma once

// The line editor of the quotes, orders, delivery notes and invoices, opened
// from the document window's lines grid. The editor keeps the document of
// the window that opened it for its life, and covers that window.

#include "sales_lines/EditorLinia.h"
#include "sales_lines/rules/LiniaVenda.h"

#include <QPointer>

#include "sales_lines/FinestraDocument.h"

class F_Detall_Linia : public EditorLinia {
    Q_OBJECT
public:
    // finestra: the document window whose current line it edits.
    explicit F_Detall_Linia(FinestraDocument& finestra, QWidget* parent = nullptr);

    // The kind of the line's document, one whose lines it edits (its
    // passosLinia), and its window; none when that window had no lines to
    // edit at load.
    const TaulesDocument* Document() const { return document_; }
    FinestraDocument* FinestraDocumentLinia() const { return finestra_; }

protected:
    bool TriarDocument() override;
    const TaulesDocument& Taules() const override { return *document_; }
    platform::Recordset& LiniesDocument() const override;
    QVariant NumeroDocument() const override;
    QString EmpresaDocument() const override;
    bool IvaDocument() const override;
    bool RecarrecDocument() const override;
    bool NomesLectura() override;
    bool MouStock() const override;
    void MoureStock(double signe, double unitats) override;
    void RecalcularPeu() override;
    void RellegirDocument(bool desat) override;

private:
    void Acceptar(bool acceptar);
    bool FinestraOberta() const;
    const PassosLinia& Passos() const { return *document_->passosLinia; }

    QPushButton* acceptar_;
    QPushButton* descartar_;
    const TaulesDocument* document_ = nullptr;
    QPointer<FinestraDocument> finestra_;
    // The document as it stood at load.
    int numero_ = 0;
    QString empresa_;
    bool ambIva_ = false;
    bool ambRecarrec_ = false;
    QVariant importDocument_;
};

// Registers the editor and the move of lines for the document windows.
void FixarEditorsLinia();
