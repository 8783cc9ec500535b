#include "payments/rules/M_Pagaments.h"

#include "core/M_Idiomes.h"
#include "core/Principal.h"

namespace {

QString Nom(const char* nom) {
    return QString::fromLatin1(nom);
}

} // namespace

const std::vector<TipusPagament>& TipusPagaments() {
    static const std::vector<TipusPagament> tipus = {
        {"P", "COMANDACAP", "NUMALB_CC", "EMPRESA_CC", "PAGAMENT_CC", "DATA_CC", "CLIENT_CC",
         "CLIENT_DESC_CC", "IMPORT_CC", "P"},
        {"A", "ALBARACAP", "NUMALB_AC", "EMPRESA_AC", "PAGAMENT_AC", "DATA_AC", "CLIENT_AC",
         "CLIENT_DESC_AC", "IMPORT_AC", "AC"},
        {"F", "FACTURACAP", "NUMALB_FC", "EMPRESA_FC", "PAGAMENT_FC", "DATA_FC", "CLIENT_FC",
         "CLIENT_DESC_FC", "IMPORT_FC", "F"},
    };
    return tipus;
}

const TipusPagament* TipusPagament_Document(const QString& tipus) {
    for (const TipusPagament& t : TipusPagaments())
        if (tipus == QLatin1String(t.tipus))
            return &t;
    return nullptr;
}

const TipusPagament* TipusPagament_Capcalera(const char* capcalera) {
    for (const TipusPagament& t : TipusPagaments())
        if (qstrcmp(t.capcalera, capcalera) == 0)
            return &t;
    return nullptr;
}

ConsultaSql SqlPagaments_Document(const QString& tipus, int numero) {
    return {QStringLiteral("SELECT ID_PAG, DOCUMENT_PAG, NUMALB_PAG, EMPRESA_PAG, CLIENT_PAG, "
                           "PAGAMENT_PAG, DATA_PAG, IMPORT_PAG FROM PAGAMENTS WHERE "
                           "EMPRESA_PAG = ? AND DOCUMENT_PAG = ? AND NUMALB_PAG = ? "
                           "ORDER BY DATA_PAG, ID_PAG"),
            {EmpresaActual, tipus, numero}};
}

double TotalPagat_Document(const QString& tipus, int numero) {
    return Connexio
        .scalar(QStringLiteral("SELECT SUM(IMPORT_PAG) FROM PAGAMENTS WHERE EMPRESA_PAG = ? AND "
                               "DOCUMENT_PAG = ? AND NUMALB_PAG = ?"),
                {EmpresaActual, tipus, numero})
        .toDouble();
}

bool TePagaments_Document(const QString& tipus, int numero) {
    return TePagaments_Document(tipus, numero, EmpresaActual);
}

bool TePagaments_Document(const QString& tipus, int numero, const QString& empresa) {
    return Connexio
               .scalar(QStringLiteral("SELECT COUNT(*) FROM PAGAMENTS WHERE DOCUMENT_PAG = ? AND "
                                      "NUMALB_PAG = ? AND EMPRESA_PAG = ?"),
                       {tipus, numero, empresa})
               .toInt() > 0;
}

bool FlagPagament_Document(const QString& tipus, int numero) {
    const TipusPagament* t = TipusPagament_Document(tipus);
    if (!t)
        return false;
    return Connexio
               .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                           .arg(Nom(t->flag), Nom(t->capcalera), Nom(t->numero), Nom(t->empresa)),
                       {numero, EmpresaActual})
               .toInt() != 0;
}

QString PreguntaEsborrar_Pagament(int id) {
    return PreguntaEsborrar("Segur d'esborrar el pagament ", "¿Seguro de eliminar el pago ",
                            "Are you sure to delete the payment ", QString::number(id));
}

void Esborrar_Pagament(int id) {
    Connexio.execute(QStringLiteral("DELETE FROM PAGAMENTS WHERE ID_PAG = ?"), {id});
}

QString RefusarPerPagaments_Document(const QString& tipus, int numero) {
    if (!TePagaments_Document(tipus, numero))
        return {};
    return QStringLiteral("No es pot esborrar. Hi ha pagaments!");
}
