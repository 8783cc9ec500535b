#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// Sets the fixed paths below the program folder.
void FixarCamins();
// Reads the main database path from the INI file into BaseDades.
void LlegirIni();
// Reads the first item of an INI text as a sequential-input field.
QString PrimerElementIni(const QString& text);
// The main database an INI file names: its first item, read from its first
// line that is not blank (and no further), a relative path taken against the
// INI file's own folder. A missing file is error 53.
QString LlegirBaseDadesIni(const QString& fitxerIni);
// Tables that make a file the program's main or local database.
const QStringList& TaulesBaseDades();
const QStringList& TaulesBaseDadesLocal();
void ObrirConnexions();
// Reserves the program folder for this copy of the program, once its
// connections are open and its workstation known, for as long as the process
// runs: two copies started from one folder would share its workstation's
// locks and its local database's work tables (the second one's log-in would
// delete the locks of the documents the first one edits). While another copy
// runs from the folder, error 1010 says so, naming the folder. Then claims the
// workstation's presence on the main database: a folder copied from one whose
// program runs takes an identifier of its own (IdEquip, kept in its local
// database) instead of sharing the other's.
void ReservarCarpeta_Programa();
// Closes both connections; first every lock this run took is released but
// those the function says a window shows (kind, firm, number): the windows
// hand it in (core_ui/EditorsDocument.h).
void TancarConnexions(const std::function<bool(const QStringList&)>& bloqueigMostrat);
// Loads CONFIGURACIO into Parametres.
void CarregarConfiguracio();
// The database's own clock, or this workstation's when the database gives none.
QDateTime DataHoraServidor();
// Creates each missing folder of the path, level by level; returns the path.
QString CrearCarpetes(const QString& path);
