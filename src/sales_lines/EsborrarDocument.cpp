/*
 * Asks before a sales document or line is deleted and tells the user when a document stays. The
 * whole-document path goes from the question to the locked deletion rule, whose result picks the
 * boxes shown. No state is kept here between calls.
 */
#include "sales_lines/EsborrarDocument.h"

#include "core/Errors.h"
#include "core/M_Idiomes.h"
#include "core_ui/ConfirmarEsborrar.h"
#include "platform/diskfull.h"
#include "platform_ui/dialogs.h"
#include "sales_lines/rules/EsborrarDocument.h"

#include <QCoreApplication>

bool Preguntar_Document(const QString& text) {
    return ConfirmarEsborrar(text);
}

bool PreguntarEsborrarLinia_Document(int linia) {
    return Preguntar_Document(
        PreguntaEsborrar("Segur d'esborrar la línia ", "¿Seguro de eliminar la línea ",
                         "Are you sure to delete line ", QString::number(linia)));
}

void AvisarNoEsborrat_Document(const char* ca, const char* es, const char* en,
                               const QVariant& numero, const QString& motiu) {
    QString text = TextAmbCodi(ca, es, en, numero.toString(), QStringLiteral(" !!!"));
    if (!motiu.isEmpty())
        text += QStringLiteral("\r\n") + motiu;
    platform::dialogs::show(text, QStringLiteral("Pelvanor"));
    // Handlers of queued events can run here, before the caller resumes, so window state read
    // earlier may have changed.
    QCoreApplication::processEvents();
}

bool Esborrar_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa,
                       const TextsEsborrar& texts, const std::function<void()>& esborrar,
                       const std::function<QString()>& refusat) {
    // Asked before the lock is taken, so an unanswered question holds up no other workstation.
    if (!Preguntar_Document(PreguntaEsborrar(texts.preguntaCa, texts.preguntaEs, texts.preguntaEn,
                                             numero.toString())))
        return false;
    const EsborramentDocument r = EsborrarBloquejat_Document(t, numero, empresa, esborrar, refusat);
    // Only Fallat leaves the switch; a new result without its own case would also end in the
    // failure notice below.
    switch (r.resultat) {
    case EsborramentDocument::Resultat::Esborrat:
        return true;
    case EsborramentDocument::Resultat::Obert:
        MostrarErrorBloqueig(*r.bloqueig);
        return false;
    case EsborramentDocument::Resultat::Refusat:
        platform::dialogs::show(r.refus, QStringLiteral("Pelvanor"), platform::dialogs::Ok,
                                platform::dialogs::Icon::Critical);
        return false;
    case EsborramentDocument::Resultat::Fallat:
        break;
    }
    if (r.fallada && r.fallada->raisedInPlace())
        MostrarFallada(*r.fallada);
    // Other failures pass an empty reason, so document 7 gets just the refusal ending "7 !!!",
    // without a second line.
    const bool ple = r.fallada && platform::isDiskFull(*r.fallada);
    AvisarNoEsborrat_Document(texts.refusCa, texts.refusEs, texts.refusEn, numero,
                              ple ? DescripcioError(*r.fallada) : QString());
    return false;
}
