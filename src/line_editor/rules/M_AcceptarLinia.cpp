#include "line_editor/rules/M_AcceptarLinia.h"

#include "core/Bloquejos.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "orders/rules/M_Comandes.h"
#include "payments/rules/M_Pagaments.h"
#include "platform/db.h"
#include "quotes/rules/M_Pressupostos.h"
#include "stock/rules/M_Stock.h"

namespace {

using Refus = std::optional<QString>;

// A quote's line, else an order's.
bool Pressupost(const TaulesDocument& t) {
    return &t == &TaulesPressupost;
}

bool Pressupost(const OrigenLinia& o) {
    return Pressupost(*o.document);
}

bool ComandesDesactivades() {
    return Permis_Comandes == QLatin1String("X");
}

// The orders and delivery notes that the command writes lines into or deletes
// lines from, locked inside its transaction: one open in an editor, here or
// on another workstation, refuses the whole command with the lock's error,
// and its editor never writes over what the command wrote or under a header
// the command deleted. Released just before the commit; a rollback takes the
// rows with it.
struct Destins {
    BloquejosTransaccio comandes;
    BloquejosTransaccio albarans;

    BloquejosTransaccio& de(const TaulesDocument& t) {
        return &t == &TaulesComanda ? comandes : albarans;
    }
    void alliberar() {
        comandes.alliberar();
        albarans.alliberar();
    }
};

// The customer's open document of the day, under its lock, or a new one made
// for the source's customer, name and VAT and surcharge flags, which no editor
// can hold yet.
int Desti(const TaulesDocument& t, const OrigenLinia& o, Destins& destins, int obert,
          int (*crear)(const QDate&)) {
    if (obert != 0) {
        destins.de(t).bloquejarORefusar(QString::number(obert));
        return obert;
    }
    const int numero = crear(QDate::currentDate());
    Connexio.execute(
        QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = ? WHERE %6 = ? "
                       "AND %7 = ?")
            .arg(QString::fromLatin1(t.capcalera), t.cap("CLIENT"), t.cap("CLIENT_DESC"),
                 t.cap("IVA"), t.cap("RE"), t.cap("NUMALB"), t.cap("EMPRESA")),
        {o.client, o.nomClient, o.iva ? -1 : 0, o.recarrec ? -1 : 0, numero, o.empresa});
    return numero;
}

void FixarAcceptada(const OrigenLinia& o, bool acceptada, int document, int linia) {
    const TaulesDocument& p = TaulesPressupost;
    Connexio.execute(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ? WHERE %5 = ? AND %6 = ? "
                                    "AND %7 = ?")
                         .arg(QString::fromLatin1(p.linies), p.lin("ESTAT"), p.lin("COMANDA"),
                              p.lin("COMANDA_LIN"), p.lin("NUMALB"), p.lin("EMPRESA"),
                              p.lin("LIN")),
                     {acceptada ? -1 : 0, document, linia, o.numero, o.empresa, o.linia});
}

// The editor's line into the customer's delivery note of the day, its goods
// out of stock; a quote line is then accepted into it.
void ServirAlbara(const OrigenLinia& o, Destins& destins) {
    const int albara = Desti(TaulesAlbara, o, destins, AlbaraObert_Client(o.client, o.empresa),
                             [](const QDate& avui) { return Crear_Albara(avui); });
    AfegirLinia_Document(TaulesAlbara, albara, o.empresa, o.valors, o.valors.porcRe > 0,
                         [&o, albara](int lin) {
                             if (Pressupost(o))
                                 FixarAcceptada(o, true, albara, lin);
                         });
}

Refus AcceptarPressupost(const OrigenLinia& o, Destins& destins) {
    if (EstatLinia_Pressupost(o.numero, o.empresa, o.linia))
        return std::nullopt;
    if (ComandesDesactivades()) {
        ServirAlbara(o, destins);
    } else {
        const int comanda =
            Desti(TaulesComanda, o, destins, ComandaOberta_Client(o.client, o.empresa),
                  [](const QDate& avui) { return Crear_Comanda(avui); });
        // Linked before the order's part settles the chain's payment flags.
        AfegirLinia_Document(TaulesComanda, comanda, o.empresa, o.valors, o.valors.porcRe > 0,
                             [&o, comanda](int lin) { FixarAcceptada(o, true, comanda, lin); });
    }
    ActualitzarEstat_Pressupost(o.numero, o.empresa);
    return std::nullopt;
}

Refus AcceptarComanda(const OrigenLinia& o, Destins& destins) {
    if (LiniaAmbServides_Comanda(o.numero, o.empresa, o.linia))
        return std::nullopt;
    OrigenLinia servida = o;
    servida.valors.comanda = o.numero;
    servida.valors.liniaComanda = o.linia;
    ServirAlbara(servida, destins);
    // The whole line counts as served, units never recorded as served too.
    FixarServides_Comanda(o.numero, o.empresa, o.linia, o.valors.unitats);
    return std::nullopt;
}

// The footer of a document that lost a line: the rows keep their VAT and
// surcharge percentages, and the row of a VAT % no line has any more goes.
void ReferPeu(const TaulesDocument& t, int numero, const OrigenLinia& o) {
    RecalcularPeuDirecte_Document(t, numero, o.empresa, o.valors.porcRe, PeuOrfes::Esborrar);
}

// A document that a discard leaves without lines goes with its footer,
// unless payments are recorded against it.
void EsborrarSiBuit(const TaulesDocument& t, const char* pagament, int numero,
                    const QString& empresa) {
    if (TeLinies_Document(t, numero, empresa) ||
        TePagaments_Document(QString::fromLatin1(pagament), numero))
        return;
    EsborrarBuit_Document(t, numero, empresa);
}

Refus DescartarPressupost(const OrigenLinia& o, Destins& destins) {
    if (!EstatLinia_Pressupost(o.numero, o.empresa, o.linia))
        return std::nullopt;
    if (ComandesDesactivades())
        return QStringLiteral("No es pot esborrar el pressupost. Ja hi ha Albarà!!");
    const LiniaComanda copia = LiniaComanda_LiniaPressupost(o.numero, o.empresa, o.linia);
    if (copia.comanda != 0) {
        if (LiniaServida_Comanda(copia.comanda, o.empresa, copia.linia))
            return QStringLiteral("No es pot esborrar la comanda. Ja hi ha Albarà!!");
        destins.comandes.bloquejarORefusar(QString::number(copia.comanda));
        EsborrarLinia_Document(TaulesComanda, copia.comanda, o.empresa, copia.linia);
        ReferPeu(TaulesComanda, copia.comanda, o);
        EsborrarSiBuit(TaulesComanda, PagamentComanda, copia.comanda, o.empresa);
    }
    FixarAcceptada(o, false, 0, 0);
    ActualitzarEstat_Pressupost(o.numero, o.empresa);
    return std::nullopt;
}

// The delivery-note lines that served the order line go, with their stock,
// unless their note is closed.
Refus DescartarComanda(const OrigenLinia& o, Destins& destins) {
    if (!LiniaAmbServides_Comanda(o.numero, o.empresa, o.linia))
        return std::nullopt;
    const TaulesDocument& a = TaulesAlbara;
    const QVector<QVariantList> servides = Connexio.selectRows(
        QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ? AND %7 = ? AND %8 = ?")
            .arg(a.lin("NUMALB"), a.lin("LIN"), a.lin("ARTICLE"), a.lin("UNITATS"),
                 QString::fromLatin1(a.linies), a.lin("COMANDA"), a.lin("EMPRESA"),
                 a.lin("COMANDA_LIN")),
        {o.numero, o.empresa, o.linia});
    bool tancat = false;
    for (const QVariantList& fila : servides) {
        const int albara = fila.at(0).toInt();
        if (Estat_Albara(albara, o.empresa)) {
            tancat = true;
            continue;
        }
        destins.albarans.bloquejarORefusar(QString::number(albara));
        const double unitats = fila.at(3).toDouble();
        EsborrarLinia_Document(TaulesAlbara, albara, o.empresa, fila.at(1).toInt());
        ReferPeu(TaulesAlbara, albara, o);
        EsborrarSiBuit(TaulesAlbara, PagamentAlbara, albara, o.empresa);
        SumarServides_Comanda(o.numero, o.empresa, o.linia, -unitats);
        MoureStock_Linia(MovimentStock_Albara, -1, fila.at(2).toString(), unitats, albara);
        ActualitzarFlags_Pagament(QString::fromLatin1(PagamentAlbara), albara);
    }
    ActualitzarEstat_Comanda(o.numero, o.empresa);
    if (tancat)
        return QStringLiteral("No s'ha pogut desfer l'albarà. Està Facturat!!");
    return std::nullopt;
}

} // namespace

QString Pregunta_DetallLinia(bool acceptar, const TaulesDocument& document) {
    const bool pressupost = Pressupost(document);
    if (acceptar && pressupost)
        return TextIdioma("Segur d'acceptar aquesta línia del pressupost ?",
                          "Seguro de acceptar esta línia del presupuesto ?",
                          "Sure to accept this Proposal line ?");
    if (acceptar)
        return TextIdioma("Segur de generar Albarà per aquesta línia de la Comanda ?",
                          "Seguro de generar Albarán para esta línia del Pedido ?",
                          "Sure to do Delivery Note for this Order line ?");
    if (pressupost)
        return TextIdioma("Segur de descartar aquesta línia del pressupost ?",
                          "Seguro de descartar esta línia del presupuesto ?",
                          "Sure to discard this Proposal line ?");
    return TextIdioma("Segur d'eliminar de l'Albarà aquesta línia de Comanda ?",
                      "Seguro de eliminar del Albarán esta línia del Pedido ?",
                      "Sure to delete from Delivery Note this Order line ?");
}

std::optional<QString> Ordre_DetallLinia(const OrigenLinia& o, bool acceptar) {
    return EnTransaccio([&] {
        Destins destins{{TipusComanda, o.empresa}, {TipusAlbara, o.empresa}};
        Refus refus;
        if (acceptar)
            refus = Pressupost(o) ? AcceptarPressupost(o, destins) : AcceptarComanda(o, destins);
        else
            refus = Pressupost(o) ? DescartarPressupost(o, destins) : DescartarComanda(o, destins);
        destins.alliberar();
        return refus;
    });
}
