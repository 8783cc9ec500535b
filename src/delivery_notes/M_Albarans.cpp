/*
 * Applies the shared sales-document functions to delivery notes by passing them the note's table
 * names and suffixes, and adds the queries that concern notes alone: the customer's open note and
 * the closed and edit states. Notes are found by number and firm together, since numbers repeat
 * between firms.
 */
#include "delivery_notes/M_Albarans.h"

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "payments/M_Pagaments.h"

const TaulesDocument TaulesAlbara{"ALBARACAP", "AC", "ALBARALIN", "AL", "ALBARAPEU", "AP"};

int Crear_Albara(const QDate& avui) {
    return Crear_Document(TaulesAlbara, avui);
}

int SeguentNumero_Albara(const QString& empresa) {
    return SeguentNumero_Document(TaulesAlbara, empresa);
}

int SeguentLinia_Albara(int numero, const QString& empresa) {
    return SeguentLinia_Document(TaulesAlbara, numero, empresa);
}

int SeguentLiniaDirecte_Albara(int numero, const QString& empresa) {
    return SeguentLinia_Albara(numero, empresa);
}

bool Existeix_Albara(int numero, const QString& empresa) {
    return Existeix_Document(TaulesAlbara, numero, empresa);
}

bool TeLinies_Albara(int numero, const QString& empresa) {
    return TeLinies_Document(TaulesAlbara, numero, empresa);
}

int AlbaraObert_Client(const QString& client, const QString& empresa, const QDate& avui) {
    // MIN over no rows yields Null, which becomes 0, so a customer without an open note that day
    // needs no separate test.
    return ValorNoNul(Connexio.scalar(QStringLiteral("SELECT MIN(NUMALB_AC) FROM ALBARACAP "
                                                     "WHERE EMPRESA_AC = ? AND CLIENT_AC = ? AND "
                                                     "DATA_AC = ? AND ESTAT_AC = 0"),
                                      {empresa, client, DataSQL(avui)}),
                      0)
        .toInt();
}

bool Estat_Albara(int numero, const QString& empresa) {
    const QVariant estat = Connexio.scalar(
        QStringLiteral("SELECT ESTAT_AC FROM ALBARACAP WHERE NUMALB_AC = ? AND EMPRESA_AC = ?"),
        {numero, empresa});
    return ValorNoNul(estat, 0).toInt() != 0;
}

int EstatEdicio_Albara(int numero, const QString& empresa) {
    // Closed is tested first and wins: a closed note with lines from orders gives 2, not 1.
    if (Estat_Albara(numero, empresa))
        return 2;
    return Connexio.scalar(QStringLiteral("SELECT COUNT(*) FROM ALBARALIN WHERE NUMALB_AL = ? "
                                          "AND EMPRESA_AL = ? AND COMANDA_AL <> 0"),
                           {numero, empresa})
                       .toInt() > 0
               ? 1
               : 0;
}

// The first braces hold the question and the refusal in three languages. The empty braces give no
// extra step, and the last callback refuses a note that has payments.
bool Esborrar_Albara(int numero, const QString& empresa) {
    return Esborrar_Document(
        TaulesAlbara, BloqueigAlbara, numero, empresa,
        {"Segur d'esborrar l'Albarà ", "¿Seguro de eliminar el Albarán ",
         "Are you sure to delete Delivery Note ", "No es pot esborrar l'Albarà ",
         "¡¡¡ No se puede eliminar el Albarán ", "Unable to delete Delivery Note "},
        {},
        [&] { return RefusarPerPagaments_Document(QString::fromLatin1(PagamentAlbara), numero); });
}
