/*
 * Plays the part of an open editor: it is in the registry from construction to destruction, and
 * each notice in between reads the watched header column back through Connexio, so a test sees
 * what was stored at that moment.
 */
#include "support/ToldEditor.h"

#include "core/Principal.h"
#include "core/Transaccio.h"
#include "sales_lines/rules/DocumentVenda.h"

ToldEditor::ToldEditor(const TaulesDocument& tables, int number, const char* root)
    : tables_(tables), number_(number), column_(tables.cap(root)) {
    RegistrarEditor(this);
}

ToldEditor::~ToldEditor() {
    DesregistrarEditor(this);
}

QString ToldEditor::TipusEditor() const {
    return QString::fromLatin1(tables_.tipus.bloqueig);
}

void ToldEditor::DocumentCanviat() {
    ++told;
    // Once true it stays true, whatever later notices find.
    toldInside = toldInside || TransaccioOberta();
    seen << Connexio
                .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                            .arg(column_, QString::fromLatin1(tables_.capcalera),
                                 tables_.cap("NUMALB"), tables_.cap("EMPRESA")),
                        {number_, QStringLiteral("0000000001")})
                .toString();
}
