#pragma once

// The output commands of a sales document's editor: "Valorat" and "No
// Valorat" print the document through the print dialog with or without its
// prices; the e-mail button writes the priced document to a PDF file in the
// Temp folder and starts the mail sender with that file and the customer's
// address. Each step runs under the editor's error routine: a failing step is
// shown and the next one runs.

#include "sales_lines/ImpressioDocument.h"

class FinestraDocument;

// Connects the editor's B_PRINT_VALORAT, B_PRINT_NO_VALORAT and B_EMAIL.
void ConnectarImpressio(FinestraDocument* finestra, const DefinicioImpressio& d);

// Saves the header, fills the print table and prints through the print dialog,
// priced or not (valorat), the hourglass meanwhile.
void Imprimir_Finestra(FinestraDocument& finestra, const DefinicioImpressio& d, bool valorat);

// Saves the header and, with the status window showing each stage, deletes an
// older file at the PDF path, writes the priced PDF and, only when this command
// wrote it, starts the mail sender beside the program with one argument: the
// path, ";" and the customer's address (empty when it has none; refused when
// it is not one plain address). Then waits 2 seconds; the status window is
// unloaded and the pointer restored however the command ends.
void EnviarCorreu_Finestra(FinestraDocument& finestra, const DefinicioImpressio& d);
