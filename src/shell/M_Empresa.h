#pragma once

#include "core/IvaEmpresa.h"
#include "core/Referencies.h"

#include <QString>
#include <QStringList>

// The firm's name; "-" when it has none; empty when no firm has the code.
QString Nom_Empresa(const QString& codi);
bool Existeix_Empresa(const QString& codi);
// Makes the firm current and stores it as the logged-in user's firm.
void Seleccionar_Empresa(const QString& codi);
// Inserts a new firm with the first free code and returns the code.
QString Crear_Empresa();
// Asks, then deletes the firm unless it owns rows or is the current firm.
void Esborrar_Empresa(const QString& codi, const QString& raoSocial);
bool TeRegistres_Empresa(const QString& codi);
// The (table, column) pairs that check reads.
const std::vector<Referencia>& ReferenciesEmpresa();

// The no-firm box: "Has de seleccionar una Empresa!" in the current language.
void AvisSenseEmpresa();
