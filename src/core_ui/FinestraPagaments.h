#pragma once

// What the window framework asks of the payments window of one document: the
// kind of that document, whose right letter the window follows and whose
// editor it covers.

struct TipusDocument;

class FinestraPagaments {
public:
    virtual ~FinestraPagaments() = default;
    // None when the window shows no kind that takes payments.
    virtual const TipusDocument* TipusDocumentPagat() const = 0;
};
