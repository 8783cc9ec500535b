/*
 * Inserts delivery-note headers, lines and footer rows as plain SQL on the main connection,
 * bypassing the note's own rules, so a test must itself add the header that its lines and footers
 * belong to.
 */
#include "support/DeliveryNoteRows.h"

#include "core/Principal.h"

namespace delivery_note_rows {

void addNote(int number, const QString& firm, const QString& customer, const QDate& date,
             int closed) {
    Connexio.execute("INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, DATA_AC, CLIENT_AC, "
                     "ESTAT_AC) VALUES (?, ?, ?, ?, ?)",
                     {number, firm, date.toString(Qt::ISODate), customer, closed});
}

void addLine(int note, int line, int order, const QString& firm, const QString& article) {
    Connexio.execute("INSERT INTO ALBARALIN (NUMALB_AL, EMPRESA_AL, LIN_AL, ARTICLE_AL, "
                     "COMANDA_AL, COMANDA_LIN_AL) VALUES (?, ?, ?, ?, ?, ?)",
                     {note, firm, line, article, order, order ? 1 : 0});
}

void addFooterRow(int note, const QString& firm) {
    Connexio.execute("INSERT INTO ALBARAPEU (NUMALB_AP, EMPRESA_AP, PORC_IVA_AP, IMPORT_AP) "
                     "VALUES (?, ?, 21, 12.1)",
                     {note, firm});
}

} // namespace delivery_note_rows
