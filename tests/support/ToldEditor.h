#pragma once

#include "core/EditorsOberts.h"

#include <QString>
#include <QStringList>

struct TaulesDocument;

// An editor of the kind of those tables, joined to the registry of open
// editors while it lives and holding one document of the firm "0000000001":
// it keeps how often it was told that a rule changed its document, and what
// its header's column of that root held in the tables each time.
class ToldEditor final : public EditorObert {
public:
    ToldEditor(const TaulesDocument& tables, int number, const char* root = "ESTAT");
    ~ToldEditor();
    ToldEditor(const ToldEditor&) = delete;
    ToldEditor& operator=(const ToldEditor&) = delete;

    QString TipusEditor() const override;
    QString DocumentBloquejat() const override { return QString::number(number_); }
    void DocumentCanviat() override;

    int told = 0;
    QStringList seen;        // the column as stored, at each notice
    bool toldInside = false; // a notice came while a transaction was open

private:
    const TaulesDocument& tables_;
    int number_;
    QString column_;
};
