#include "quotes/rules/LlistaPressupostos.h"

ConsultaSql SqlLlista_Pressupostos(const FiltresDocument& filtres) {
    return SqlLlista_Document({"PRESSUPOSTCAP", "PC", "PRESSUPOSTLIN", "PL"}, filtres);
}
