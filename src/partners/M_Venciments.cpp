/*
 * Deletes payment forms and due-date terms once nothing refers to them, and reads a term's
 * description. Each delete hands EsborrarSiNoEnUs the question, the in-use test and the table with
 * its key column, so the two differ only in those arguments. A term may itself name a payment
 * form, which is why VENCIMENTS is both a table to delete from and a place to look for references.
 */
#include "partners/M_Venciments.h"

#include "core/Referencies.h"
#include "core/TaulesCodis.h"

void Esborrar_FormaPagament(const QString& codi) {
    EsborrarSiNoEnUs(
        PreguntaEsborrar("Segur d'esborrar la forma de pagament ",
                         "¿Seguro de eliminar la forma de pago ",
                         "Are you sure to delete method of payment ", codi),
        [&] { return EnUs_FormaPagament(codi); }, "FORMES_PAGAMENT", "ID_FP", codi);
}

bool EnUs_FormaPagament(const QString& codi) {
    return TeReferencies({{"PAGAMENTS", "PAGAMENT_PAG"}, {"VENCIMENTS", "FP_VEN"}}, codi);
}

QString Descripcio_Venciment(const QString& codi) {
    return DescripcioCodi("VENCIMENTS", "CODI_VEN", "DESCRIPCIO_VEN", codi);
}

void Esborrar_Venciment(const QString& codi) {
    EsborrarSiNoEnUs(
        PreguntaEsborrar("Segur d'esborrar el Venciment ", "¿Seguro de eliminar el Vencimiento ",
                         "Are you sure to delete Terms Net ", codi),
        [&] { return EnUs_Venciment(codi); }, "VENCIMENTS", "CODI_VEN", codi);
}

bool EnUs_Venciment(const QString& codi) {
    return TeReferencies({{"CLIENTS", "VENCIMENT_CLI"}, {"PROVEIDORS", "VENCIMENT_PRO"}}, codi);
}
