/*
 * Builds the quote list's query by giving the quote's tables and the filters to the shared list
 * query.
 */
#include "quotes/rules/LlistaPressupostos.h"

#include "quotes/rules/M_Pressupostos.h"

ConsultaSql SqlLlista_Pressupostos(const FiltresDocument& filtres) {
    return SqlLlista_Document(TaulesPressupost.llista(), filtres);
}
