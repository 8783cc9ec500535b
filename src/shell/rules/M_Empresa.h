#pragma once

#include "core/IvaEmpresa.h"
#include "core/Referencies.h"

#include <QString>
#include <QStringList>

// The firm's name; "-" when it has none; empty when no firm has the code.
QString Nom_Empresa(const QString& codi);
bool Existeix_Empresa(const QString& codi);
// Makes the firm current and stores it as the logged-in user's firm; the
// main window's firm item is the caller's to caption (TitolarEmpresa).
void Seleccionar_Empresa(const QString& codi);
// Inserts a new firm with the first free code and returns the code.
QString Crear_Empresa();
// "Segur d'esborrar l'empresa <name> ?" in the interface language (empty in
// another), asked before Esborrar_Empresa.
QString PreguntaEsborrar_Empresa(const QString& raoSocial);
// Once the user has said OK to the question, deletes the firm unless it is the
// current firm or owns rows; then the refusal's text comes back, else nothing.
QString Esborrar_Empresa(const QString& codi);
bool TeRegistres_Empresa(const QString& codi);
// The (table, column) pairs that check reads.
std::vector<Referencia> ReferenciesEmpresa();
