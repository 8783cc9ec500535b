/*
 * Sets up a desk for each test, writes sales documents straight into the tables, opens their
 * windows and reads the results back. A KindUnderTest carries the table description through which
 * roots such as NUMALB become the real column names, so the same helpers serve quotes, orders,
 * delivery notes and invoices. A test adds a document, then its lines, which rebuild the footer,
 * and then opens the window and the line editor. The helpers share the main connection and the
 * firm kFirm.
 */
#include "support/SalesLines.h"

#include "core/Bloquejos.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/Control_Interface.h"
#include "delivery_notes/F_Albara.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/F_Factura.h"
#include "invoices/rules/M_Factures.h"
#include "line_editor/F_Detall_Linia.h"
#include "orders/F_Comanda.h"
#include "orders/rules/M_Comandes.h"
#include "platform/db.h"
#include "platform_ui/DataGrid.h"
#include "quotes/F_Pressupost.h"
#include "quotes/rules/M_Pressupostos.h"
#include "sales_lines/FinestraDocument.h"
#include "support/DocumentWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QTest>

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be private to its source.
const QString kFirm = QStringLiteral("0000000001");

KindUnderTest Kind(const QString& context) {
    if (context == "F_PRESSUPOST")
        return {"F_PRESSUPOST", &TaulesPressupost};
    if (context == "F_COMANDA")
        return {"F_COMANDA", &TaulesComanda};
    if (context == "F_ALBARA")
        return {"F_ALBARA", &TaulesAlbara};
    // Any other context falls through to the invoice, a misspelt one included.
    return {"F_FACTURA", &TaulesFactura};
}

SalesDesk::SalesDesk() {
    // The member stations_ is already built when this body runs. User, rights and locale are
    // globals, set before the main window is shown at the end.
    UsuariActual = QStringLiteral("ADMIN");
    NomEmpresaActual = QStringLiteral("Fusteria Pons");
    SetEveryRight(QStringLiteral("M"));
    QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain));
    // Flags are stored as -1 for yes and 0 for no, here VAT first and surcharge second.
    Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, IVA_CLI, RE_CLI) VALUES "
                     "('A0001', 'Pons', -1, 0), ('B0002', 'Costa', -1, -1), "
                     "('C0003', 'Vidal', 0, 0)");
    Connexio.execute("INSERT INTO ALMACENES (CODI_ALM, DESC_ALM, STOCK_NEG_ALM) VALUES "
                     "('M1', 'Central', 0)");
    // STOCK_ART and MAGATZEM_ART go together: A1 has -1 and M1, A2 has 0 and Null. A later change
    // should keep the two in step.
    Connexio.execute(
        "INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, COST_ART, MARGE_ART, "
        "DESCOMPTE_ART, STOCK_ART, STOCK_MINIM_ART, MAGATZEM_ART, ACTIU_ART) VALUES "
        "('A1', 'Taula', 'GN', 50, 100, 20, -1, 0, 'M1', -1), "
        "('A2', 'Servei', 'GN', 50, 100, 0, 0, 0, NULL, -1)");
    Connexio.execute("INSERT INTO STOCK (EMPRESA_ST, CODI_ART_ST, ALMACEN_ST, UNIDADES_ST) "
                     "VALUES (?, 'A1', 'M1', 10)",
                     {kFirm});
    ShowMainWindow();
}

SalesDesk::~SalesDesk() {
    // Windows close first, while stations_ still exists; members are destroyed after this body.
    // The locale and the right are globals that would otherwise carry over into the next test.
    CloseEveryWindow();
    QLocale::setDefault(QLocale::c());
    Permis_Comandes = QStringLiteral("M");
}

void SalesDeskTest::init() {
    // Qt Test calls init before each test function and cleanup after it, even when the test
    // failed.
    desk_ = std::make_unique<SalesDesk>();
}

void SalesDeskTest::cleanup() {
    // The responder must be in place before the reset, because destroying the desk closes the
    // windows and their message boxes need an answer. It is removed when this function ends.
    ScriptedDialogs boxes;
    desk_.reset();
}

void AddDocument(const KindUnderTest& kind, int number, const QString& customer) {
    const TaulesDocument& t = *kind.tables;
    // The customer must already be in CLIENTS, since three values are read from its row. They are
    // used out of order: name at 2, VAT flag at 0, surcharge flag at 1.
    const QVariantList flags = Connexio.firstRow(
        "SELECT IVA_CLI, RE_CLI, RAO_SOCIAL_CLI FROM CLIENTS WHERE NIF_CLI = ?", {customer});
    // The first call fills %1 to %9 and the chained one fills %10, the lowest marker left.
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10) VALUES "
                                    "(?, ?, 'Fusteria Pons', '2026-03-01', ?, ?, ?, ?, 0)")
                         .arg(QString::fromLatin1(t.capcalera), t.cap("NUMALB"), t.cap("EMPRESA"),
                              t.cap("EMP_DESC"), t.cap("DATA"), t.cap("CLIENT"),
                              t.cap("CLIENT_DESC"), t.cap("IVA"), t.cap("RE"))
                         .arg(t.cap("IMPORT")),
                     {number, kFirm, customer, flags.at(2), flags.at(0), flags.at(1)});
}

void AddLine(const KindUnderTest& kind, int number, int line, const QString& article, double units,
             double price) {
    const TaulesDocument& t = *kind.tables;
    // With 3 units at 100, net is 300, the unit price with VAT 121, the gross amount 363 and the
    // margin (100 - 50) x 3 = 150.
    const double net = units * price;
    QStringList columns;
    // The order of these roots must match the VALUES list below, where COST, PORC_MARGE, PORC_IVA,
    // PORC_RE and DTE are the literals 50, 100, 21, 0 and 0. A new root needs its marker or
    // literal at the same place.
    for (const char* root : {"NUMALB", "EMPRESA", "LIN", "ARTICLE", "DESCRIPCIO", "COST", "UNITATS",
                             "PORC_MARGE", "PREU_UNITARI", "PORC_IVA", "PORC_RE", "PVP",
                             "IMPORT_NET", "IMPORT_BRUT", "MARGE", "DTE"})
        columns << t.lin(root);
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, 50, ?, 100, ?, "
                                    "21, 0, ?, ?, ?, ?, 0)")
                         .arg(QString::fromLatin1(t.linies), columns.join(", ")),
                     {number, kFirm, line, article, QStringLiteral("Línia %1").arg(line), units,
                      price, price * 1.21, net, net * 1.21, (price - 50) * units});
    // The header must exist by now if the footer is to follow its settings, so call AddDocument
    // before AddLine.
    RebuildFooter(kind, number);
}

void RebuildFooter(const KindUnderTest& kind, int number) {
    // Erasing and recalculating share one transaction, so the old footer goes and the new one
    // arrives at the same commit.
    Transaccio transaccio;
    EsborrarPeu_Document(*kind.tables, number, kFirm);
    RecalcularPeuDirecte_Document(*kind.tables, number, kFirm, 0);
    transaccio.commit();
}

QVariant LineValue(const KindUnderTest& kind, int number, int line, const char* root) {
    const TaulesDocument& t = *kind.tables;
    // root is the column name without its table suffix, such as IMPORT_NET; t.lin turns it into
    // the lines table's own name.
    return Connexio.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = ?")
                               .arg(t.lin(root), QString::fromLatin1(t.linies), t.lin("NUMALB"),
                                    t.lin("EMPRESA"), t.lin("LIN")),
                           {number, kFirm, line});
}

QVariant HeaderValue(const KindUnderTest& kind, int number, const char* root) {
    const TaulesDocument& t = *kind.tables;
    return Connexio.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
            .arg(t.cap(root), QString::fromLatin1(t.capcalera), t.cap("NUMALB"), t.cap("EMPRESA")),
        {number, kFirm});
}

QStringList Footer(const KindUnderTest& kind, int number) {
    const TaulesDocument& t = *kind.tables;
    QStringList rows;
    for (const QVariantList& row : Connexio.selectRows(
             QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? AND %6 = ? ORDER BY %1")
                 .arg(t.colPeu("PORC_IVA"), t.colPeu("BASE"), t.colPeu("IMPORT"),
                      QString::fromLatin1(t.peu), t.colPeu("NUMALB"), t.colPeu("EMPRESA")),
             {number, kFirm}))
        rows << QStringLiteral("%1|%2|%3")
                    .arg(row.at(0).toDouble())
                    .arg(row.at(1).toDouble(), 0, 'f', 2)
                    .arg(row.at(2).toDouble(), 0, 'f', 2);
    return rows;
}

double StockA1() {
    // No firm is given in the condition; the desk stores a single row for A1 in M1. A missing row
    // would read as 0.
    return Connexio
        .scalar("SELECT UNIDADES_ST FROM STOCK WHERE CODI_ART_ST = 'A1' AND ALMACEN_ST = 'M1'")
        .toDouble();
}

QStringList Movements() {
    QStringList movements;
    for (const QVariantList& row : Connexio.selectRows(
             "SELECT TIPO_MOV, DOCUMENTO_MOV, UNIDADES_MOV FROM MOVIMIENTOS ORDER BY "
             "FECHA_MOV"))
        movements << QStringLiteral("%1 %2 %3")
                         .arg(row.at(0).toString(), row.at(1).toString())
                         .arg(row.at(2).toDouble());
    return movements;
}

FinestraDocument* OpenDocument(const KindUnderTest& kind, int number) {
    const QString context = QString::fromLatin1(kind.context);
    if (context == "F_PRESSUPOST") {
        // A quote gets its lock and its window in two separate steps here; the other kinds go
        // through one editing function each.
        BloquejarPerTipus_Document(TipusPressupost, QString::number(number));
        ObrirFormulari<F_Pressupost>(number, Obertura::Edicio);
    } else if (context == "F_COMANDA") {
        Editar_Comanda(number);
    } else if (context == "F_ALBARA") {
        Editar_Albara(number);
    } else {
        Editar_Factura(number);
    }
    // Lets pending events run before the active form is read. The cast gives null if that form
    // isn't a document window.
    QTest::qWait(0);
    return qobject_cast<FinestraDocument*>(FormulariActiu());
}

F_Detall_Linia* OpenLineEditor(FinestraDocument* window, int row) {
    DoubleClickGridRow(window->GraellaLinies(), row);
    // The events of the double-click are handled before the editor is looked up by name.
    QTest::qWait(0);
    return LineEditor();
}

F_Detall_Linia* LineEditor() {
    // Null when no line editor is open.
    return qobject_cast<F_Detall_Linia*>(FormulariObert(QStringLiteral("F_Detall_Linia")));
}

QLineEdit* EditorBox(const char* name) {
    // Needs an open line editor. A wrong box name ends the whole test program through qFatal, with
    // the name in the message.
    auto* box = LineEditor()->findChild<QLineEdit*>(QString::fromLatin1(name));
    if (!box)
        qFatal("no box %s", name);
    return box;
}
