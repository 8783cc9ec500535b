#include "core/Errors.h"

#include "core/EntradaBloquejada.h"
#include "core/M_Idiomes.h"

using platform::AppError;
namespace dialogs = platform::dialogs;

QString TextDocumentEnUs(int idioma) {
    switch (idioma) {
    case 0:
        return QStringLiteral("Document en ús!");
    case 1:
        return QStringLiteral("Documento en uso!");
    case 2:
        return QStringLiteral("Document is locked!");
    default:
        return {};
    }
}

QString DescripcioError(const AppError& error) {
    if (error.number() != platform::err::RowChanged)
        return error.description();
    return TextIdioma("No es troba la fila per actualitzar-la: un altre equip pot haver-ne "
                      "canviat o esborrat els valors des que es va llegir.",
                      "No se encuentra la fila para actualizarla: otro equipo puede haber "
                      "cambiado o eliminado sus valores desde que se leyó.",
                      "Row cannot be located for updating. Some values may have been changed "
                      "since it was last read.");
}

void MostrarError(const AppError& error, dialogs::Icon icon, const QString& separador) {
    dialogs::show(QString::number(error.number()) + separador + DescripcioError(error),
                  QStringLiteral("Pelvanor"), dialogs::Ok, icon);
}

void MostrarErrorBloqueig(const AppError& error) {
    MostrarError(error, dialogs::Icon::Critical, QStringLiteral("-"));
}

void MostrarErrorUnCop(const AppError& error, dialogs::Icon icon) {
    DesbloquejarEntrada();
    if (ErrorMostrat)
        return;
    MostrarError(error, icon);
    ErrorMostrat = true;
}

void RellancarError1010(const AppError& error, const QString& descripcio, const QString& font) {
    MostrarErrorUnCop(error, dialogs::Icon::Critical);
    throw AppError(ErrDocument, descripcio, font);
}

void MostrarFallada(const AppError& error) noexcept {
    try {
        MostrarErrorUnCop(error, dialogs::Icon::Critical);
    } catch (...) {
        // Nothing is left to show it with.
    }
    ErrorMostrat = false;
}
