#pragma once

// The customers' records: CLIENTS and its personal data CLIENTS_DADES. Every
// routine works on Connexio and lets a failure reach its caller.

#include "core/Consultes.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace platform {
struct RowWrite;
}

// The customer block of printed documents: 0 empty, 1 tax number, 2 company
// name, 3 trade name, 4 address, 5 postal code, a blank and town, 6 customer
// code; every element empty when no customer has the tax number.
using BlocClient = std::array<QString, 7>;

// Creates a customer under the lowest free ten-digit key, with its personal
// data, in one transaction, and returns the key. A personal-data row left
// under that key by a customer gone before is replaced, so the new customer
// starts with empty personal data.
QString Crear_Client();

// Makes the customer's personal-data row, with its name, unless it has one
// already (another workstation may make it at the same time).
void CrearDades_Client(const QString& nif, const QVariant& nom);

// The delete question, in the current language.
QString PreguntaEsborrar_Client(const QString& nif);
// Once the user has said OK to the question, deletes the customer with its
// personal data, in one transaction, unless a document, receipt or payment of
// any firm names it. Returns the refusal, in the current language; empty when
// the customer was deleted.
QString Esborrar_Client(const QString& nif);

// True when a delivery note, order, invoice, quote, receipt or payment names
// the customer.
bool EnUs_Client(const QString& nif);

// Writes what the customer window changed, in one transaction: the
// customer's row (a change of tax number while the customer is in use is
// refused), and, when they are kept, its personal data: the columns typed,
// into the row read, or into a row made when the customer has none yet
// (another workstation may have made it meanwhile), with the customer's
// current name, by which the birthday list finds it. The personal data
// follow a changed tax number.
void Desar_Client(const platform::RowWrite& client, const std::optional<platform::RowWrite>& dades);
bool Existeix_Client(const QString& nif);

BlocClient LlegirClient_Nif(const QString& nif);
// EMAIL_CLI and COMPTE_CLI; empty for Null or when no customer has the tax
// number.
QString Email_Client(const QString& nif);
QString Compte_Client(const QString& nif);

// True when a customer whose personal data carries its tax number and name has
// a birthday from today to that many days on, both included (into the next
// year past 31 December); false for 0 days or fewer, without reading.
bool HiHaAniversaris_Client(int dies);
bool HiHaAniversaris_Client(int dies, const QDate& avui);

// Customers (CLIENTS) whose name contains the filter, sorted by name; an empty
// filter lists all.
ConsultaSql SqlLlista_Clients(const QString& filtre);
// Customers whose personal-data row has the same tax number and name, with a
// birthday from today to AvisAniversarisDies days on; sorted by the stored
// date of birth, then by name.
ConsultaSql SqlAniversaris_Clients(const QString& filtre);
ConsultaSql SqlAniversaris_Clients(const QString& filtre, const QDate& avui);
// The customer's row with the description of its due-date terms (empty when
// the terms code names no row).
ConsultaSql SqlFitxa_Client(const QString& nif);
ConsultaSql SqlDades_Client(const QString& nif);
