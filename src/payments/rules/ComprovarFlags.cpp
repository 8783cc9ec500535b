// The flag check of a selection: the chains of the selected documents are
// built in the workstation's work table, then each chain's carrier is
// written.

#include "core/Principal.h"
#include "core/Transaccio.h"
#include "payments/rules/DocumentsCadena.h"
#include "payments/rules/M_Pagaments.h"

#include <array>

namespace {

const QString kTaula = QStringLiteral("CHECK_FLAG_PAGAMENTS_TEMP");

// A level of a chain: its kind and its two columns in the work table.
struct Nivell {
    const char* tipus;
    const char* numero;
    const char* tePagaments;
};
constexpr std::array<Nivell, 3> kNivells = {{
    {"P", "COMANDA", "CTEPAG"},
    {"A", "ALBARA", "ATEPAG"},
    {"F", "FACTURA", "FTEPAG"},
}};

// One row of the work table, its levels in chain order; number 0 where the
// level is absent.
struct Cadena {
    std::array<int, 3> numero{};
    std::array<bool, 3> tePagaments{};
};

int SiNo(bool valor) {
    return valor ? -1 : 0;
}

bool TePagaments(int nivell, int numero) {
    return TePagaments_Document(QString::fromLatin1(kNivells[nivell].tipus), numero);
}

// The rows of the work table that the condition selects (" WHERE ..." over
// the table named T), as they are when read.
QVector<Cadena> Cadenes(const QString& condicio) {
    QVector<Cadena> cadenes;
    for (const QVariantList& fila : ConnexioLocal.selectRows(
             QStringLiteral("SELECT COMANDA, CTEPAG, ALBARA, ATEPAG, FACTURA, FTEPAG FROM %1 T")
                 .arg(kTaula) +
             condicio)) {
        Cadena cadena;
        for (int n = 0; n < 3; ++n) {
            cadena.numero[n] = fila.at(2 * n).toInt();
            cadena.tePagaments[n] = fila.at(2 * n + 1).toInt() != 0;
        }
        cadenes << cadena;
    }
    return cadenes;
}

void Afegir(const Cadena& cadena) {
    QVariantList valors;
    for (int n = 0; n < 3; ++n)
        valors << cadena.numero[n] << SiNo(cadena.tePagaments[n]);
    ConnexioLocal.execute(
        QStringLiteral("INSERT INTO %1 (COMANDA, CTEPAG, ALBARA, ATEPAG, FACTURA, "
                       "FTEPAG) VALUES (?, ?, ?, ?, ?, ?)")
            .arg(kTaula),
        valors);
}

// One row per selected document of the level, with whether it has payments.
void AfegirSeleccionats(int nivell, const FiltreDocuments& filtre) {
    const TipusDocument& t = *TipusPagament_Document(QString::fromLatin1(kNivells[nivell].tipus));
    const QString numero = QString::fromLatin1(kNivells[nivell].numero);
    const ConsultaSql condicio = filtre(t.cap("DATA"), t.cap("CLIENT"), t.cap("EMPRESA"));
    const QString seleccio =
        QStringLiteral("SELECT %1 FROM %2").arg(t.cap("NUMALB"), QString::fromLatin1(t.capcalera));
    for (const QVariantList& fila : Connexio.selectRows(seleccio + condicio.text, condicio.valors))
        ConnexioLocal.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(kTaula, numero),
                              {fila.at(0)});
    for (const QVariantList& fila : ConnexioLocal.selectRows(
             QStringLiteral("SELECT %2 FROM %1 WHERE %2 <> 0").arg(kTaula, numero)))
        ConnexioLocal.execute(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                .arg(kTaula, QString::fromLatin1(kNivells[nivell].tePagaments), numero),
            {SiNo(TePagaments(nivell, fila.at(0).toInt())), fila.at(0)});
}

// Each selected order that stands alone gets a row per delivery note serving
// it, selected or not.
void AfegirAlbaransDeComandes() {
    for (Cadena cadena : Cadenes(QStringLiteral(" WHERE COMANDA <> 0 AND ALBARA = 0 AND "
                                                "FACTURA = 0"))) {
        for (int albara : AlbaransDeComanda(cadena.numero[0])) {
            cadena.numero[1] = albara;
            cadena.tePagaments[1] = TePagaments(1, albara);
            Afegir(cadena);
        }
    }
}

// A note without its invoice gets a row with the invoice when it is
// invoiced: the notes of the selected orders, and the selected notes that no
// selected order reaches.
void AfegirFacturesDeAlbarans() {
    for (Cadena cadena : Cadenes(QStringLiteral(
             " WHERE ALBARA <> 0 AND FACTURA = 0 AND (COMANDA <> 0 OR NOT EXISTS (SELECT 1 FROM "
             "CHECK_FLAG_PAGAMENTS_TEMP O WHERE O.ALBARA = T.ALBARA AND O.COMANDA <> 0))"))) {
        if (const std::optional<int> factura = FacturaDeAlbara(cadena.numero[1])) {
            cadena.numero[2] = *factura;
            cadena.tePagaments[2] = TePagaments(2, *factura);
            Afegir(cadena);
        }
    }
}

// Drops the rows that a longer row of the same documents covers.
void TreureCobertes() {
    static const char* const cobertes[] = {
        "COMANDA <> 0 AND ALBARA = 0 AND FACTURA = 0 AND EXISTS (SELECT 1 FROM %1 L WHERE "
        "L.COMANDA = %1.COMANDA AND L.ALBARA <> 0)",
        "COMANDA = 0 AND ALBARA <> 0 AND FACTURA = 0 AND EXISTS (SELECT 1 FROM %1 L WHERE "
        "L.ALBARA = %1.ALBARA AND L.FACTURA <> 0)",
        "COMANDA = 0 AND ALBARA = 0 AND FACTURA <> 0 AND EXISTS (SELECT 1 FROM %1 L WHERE "
        "L.FACTURA = %1.FACTURA AND L.ALBARA <> 0)",
        "COMANDA <> 0 AND ALBARA <> 0 AND FACTURA = 0 AND EXISTS (SELECT 1 FROM %1 L WHERE "
        "L.COMANDA = %1.COMANDA AND L.ALBARA = %1.ALBARA AND L.FACTURA <> 0)",
    };
    for (const char* coberta : cobertes)
        ConnexioLocal.execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(kTaula) +
                              QString::fromLatin1(coberta).arg(kTaula));
}

// The level that carries the chain's payments: the one with payments, or
// without payments the latest present; -1 when two or more have payments.
int Portador(const Cadena& cadena) {
    int ambPagaments = 0;
    int portador = -1;
    for (int n = 0; n < 3; ++n) {
        if (cadena.tePagaments[n]) {
            ++ambPagaments;
            portador = n;
        }
    }
    if (ambPagaments > 1)
        return -1;
    if (ambPagaments == 1)
        return portador;
    for (int n = 2; n >= 0; --n)
        if (cadena.numero[n] != 0)
            return n;
    return -1;
}

QString TextConflicte(const Cadena& cadena) {
    return QStringLiteral("Error, P: %1 A: %2 F: %3")
        .arg(cadena.numero[0])
        .arg(cadena.numero[1])
        .arg(cadena.numero[2]);
}

// Writes every chain's decision, later rows over earlier ones; answers the
// boxes of the chains in conflict, in order.
QStringList Decidir() {
    QStringList conflictes;
    for (const Cadena& cadena : Cadenes(QStringLiteral(" ORDER BY COMANDA, ALBARA, FACTURA"))) {
        const int portador = Portador(cadena);
        if (portador < 0 && cadena.tePagaments != std::array<bool, 3>{})
            conflictes << TextConflicte(cadena);
        for (int n = 0; n < 3; ++n)
            if (cadena.numero[n] != 0)
                FixarFlagSql_Pagament(QString::fromLatin1(kNivells[n].tipus), cadena.numero[n],
                                      n == portador ? -1 : 0);
    }
    return conflictes;
}

} // namespace

void FixarFlagSql_Pagament(const QString& tipus, int numero, int valor) {
    FixarFlag_Pagament(tipus, numero, valor);
}

QStringList ComprovarFlags_Pagament(const FiltreDocuments& filtre) {
    Transaccio transaccio;
    ConnexioLocal.execute(QStringLiteral("DELETE FROM %1").arg(kTaula));
    for (int nivell = 0; nivell < 3; ++nivell)
        AfegirSeleccionats(nivell, filtre);
    AfegirAlbaransDeComandes();
    AfegirFacturesDeAlbarans();
    TreureCobertes();
    const QStringList conflictes = Decidir();
    transaccio.commit();
    return conflictes;
}
