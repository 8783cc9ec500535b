#include "sales_lines/EsborrarDocument.h"

#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/M_Idiomes.h"
#include "core/Transaccio.h"
#include "core_ui/ConfirmarEsborrar.h"
#include "platform_ui/dialogs.h"

#include <QCoreApplication>
#include <optional>

bool Preguntar_Document(const QString& text) {
    return ConfirmarEsborrar(text);
}

bool PreguntarEsborrarLinia_Document(int linia) {
    return Preguntar_Document(
        PreguntaEsborrar("Segur d'esborrar la línia ", "¿Seguro de eliminar la línea ",
                         "Are you sure to delete line ", QString::number(linia)));
}

void AvisarNoEsborrat_Document(const char* ca, const char* es, const char* en,
                               const QVariant& numero) {
    platform::dialogs::show(TextAmbCodi(ca, es, en, numero.toString(), QStringLiteral(" !!!")),
                            QStringLiteral("Pelvanor"));
    QCoreApplication::processEvents();
}

bool Esborrar_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa,
                       const TextsEsborrar& texts, const std::function<void()>& esborrar,
                       const std::function<QString()>& refusat) {
    if (!Preguntar_Document(PreguntaEsborrar(texts.preguntaCa, texts.preguntaEs, texts.preguntaEn,
                                             numero.toString())))
        return false;
    try {
        std::optional<BloqueigDocument> bloqueigDocument;
        try {
            bloqueigDocument.emplace(t.tipus, numero.toString());
        } catch (const platform::AppError& error) {
            if (error.number() != ErrDocument)
                throw;
            MostrarErrorBloqueig(error);
            return false;
        }
        if (const QString refus = refusat ? refusat() : QString(); !refus.isEmpty()) {
            platform::dialogs::show(refus, QStringLiteral("Pelvanor"), platform::dialogs::Ok,
                                    platform::dialogs::Icon::Critical);
            return false;
        }
        Transaccio transaccio;
        if (esborrar)
            esborrar();
        else
            EsborrarFiles_Document(t, numero, empresa);
        transaccio.commit();
        return true;
    } catch (const platform::AppError&) {
        // The transaction is rolled back by now; the document stays whole.
    }
    AvisarNoEsborrat_Document(texts.refusCa, texts.refusEs, texts.refusEn, numero);
    return false;
}
