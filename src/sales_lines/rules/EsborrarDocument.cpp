#include "sales_lines/rules/EsborrarDocument.h"

#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Transaccio.h"

using Resultat = EsborramentDocument::Resultat;

EsborramentDocument EsborrarBloquejat_Document(const TaulesDocument& t, const QVariant& numero,
                                               const QString& empresa,
                                               const std::function<void()>& esborrar,
                                               const std::function<QString()>& refusat) {
    try {
        // The lock is taken inside the transaction: a deletion that fails,
        // however (a full disk), takes its lock row with the rollback.
        Transaccio transaccio;
        BloquejosTransaccio bloqueig(t.tipus, empresa);
        try {
            bloqueig.bloquejarORefusar(numero.toString());
        } catch (const platform::AppError& error) {
            if (error.number() != ErrDocument)
                throw;
            return {Resultat::Obert, error, {}, {}};
        }
        if (const QString refus = refusat ? refusat() : QString(); !refus.isEmpty()) {
            bloqueig.alliberar();
            transaccio.commit();
            return {Resultat::Refusat, std::nullopt, refus, {}};
        }
        if (esborrar)
            esborrar();
        else
            EsborrarFiles_Document(t, numero, empresa);
        bloqueig.alliberar();
        transaccio.commit();
        return {Resultat::Esborrat, std::nullopt, {}, {}};
    } catch (const platform::AppError& error) {
        // The transaction is rolled back by now; the document stays whole.
        return {Resultat::Fallat, std::nullopt, {}, error};
    }
}
