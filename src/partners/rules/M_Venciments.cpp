/*
 * Guards the deletion of payment forms and due-date terms, which depend on each other in a chain:
 * customers and suppliers name terms, and terms name forms. A form used by a term can go only
 * after that term is deleted or changed, and the term only after no customer or supplier names it.
 * The question texts are separate from the deletes, so the caller must ask before calling them.
 */
#include "partners/rules/M_Venciments.h"

#include "core/M_Idiomes.h"
#include "core/Referencies.h"
#include "core/TaulesCodis.h"

QString PreguntaEsborrar_FormaPagament(const QString& codi) {
    return PreguntaEsborrar("Segur d'esborrar la forma de pagament ",
                            "¿Seguro de eliminar la forma de pago ",
                            "Are you sure to delete method of payment ", codi);
}

void Esborrar_FormaPagament(const QString& codi) {
    // The lambda delays the in-use test until the helper calls it, and refers to codi, which lives
    // only as long as this call.
    EsborrarCodiSiNoEnUs([&] { return EnUs_FormaPagament(codi); }, "FORMES_PAGAMENT", "ID_FP",
                         codi);
}

const std::vector<Referencia>& ReferenciesFormaPagament() {
    // Built on the first call and kept for the whole run, so callers may hold the reference.
    static const std::vector<Referencia> taula = {{"PAGAMENTS", "PAGAMENT_PAG"},
                                                  {"VENCIMENTS", "FP_VEN"}};
    return taula;
}

bool EnUs_FormaPagament(const QString& codi) {
    return TeReferencies(ReferenciesFormaPagament(), codi);
}

QString Descripcio_Venciment(const QString& codi) {
    return DescripcioCodi("VENCIMENTS", "CODI_VEN", "DESCRIPCIO_VEN", codi);
}

QString PreguntaEsborrar_Venciment(const QString& codi) {
    return PreguntaEsborrar("Segur d'esborrar el Venciment ", "¿Seguro de eliminar el Vencimiento ",
                            "Are you sure to delete Terms Net ", codi);
}

void Esborrar_Venciment(const QString& codi) {
    EsborrarCodiSiNoEnUs([&] { return EnUs_Venciment(codi); }, "VENCIMENTS", "CODI_VEN", codi);
}

const std::vector<Referencia>& ReferenciesVenciment() {
    // New customers are created with the terms code NO, so a term with that code cannot be deleted
    // while one of them still has it.
    static const std::vector<Referencia> taula = {{"CLIENTS", "VENCIMENT_CLI"},
                                                  {"PROVEIDORS", "VENCIMENT_PRO"}};
    return taula;
}

bool EnUs_Venciment(const QString& codi) {
    return TeReferencies(ReferenciesVenciment(), codi);
}
