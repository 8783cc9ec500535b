#pragma once

#include <QDateTime>
#include <QString>

// Sets the fixed paths below the program folder.
void FixarCamins();
// Reads the main database path from the INI file into BaseDades.
void LlegirIni();
// Reads the first item of an INI text as a sequential-input field.
QString PrimerElementIni(const QString& text);
void ObrirConnexions();
void TancarConnexions();
// Loads CONFIGURACIO into Parametres.
void CarregarConfiguracio();
// The database's own clock, or this workstation's when the database gives none.
QDateTime DataHoraServidor();
// Creates each missing folder of the path, level by level; returns the path.
QString CrearCarpetes(const QString& path);
