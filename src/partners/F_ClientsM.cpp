/*
 * Runs the customer list on top of FormulariLlista, which receives the grid, the columns and the
 * first query from the constructor; the overrides supply what is particular to customers. Two
 * members steer it: aniversaris_ selects the query and which of two columns shows, and desti_
 * decides whether opening a row picks the customer or edits it. Filtrar sets both and then opens a
 * query, while TriarPer sets both and opens none. Emails works apart from them, with a query of
 * its own built from the grid's selection.
 */
#include "partners/F_ClientsM.h"

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/ConfirmarEsborrar.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "partners/F_Client.h"
#include "partners/rules/M_Clients.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// Zero-based positions in the constructor's column list: LOCALITAT_CLI is third and NAIXEMENT_CLID
// fourth. Inserting or moving a column before them means changing these too, or ColumnaVisible
// hides the wrong one.
constexpr int kColumnaLocalitat = 2;
constexpr int kColumnaNaixement = 3;

QPushButton* BotoImatge(QWidget* finestra, const char* nom, QStyle::StandardPixmap imatge,
                        int esquerra) {
    auto* boto = new QPushButton(finestra);
    boto->setObjectName(QString::fromLatin1(nom));
    boto->setIcon(finestra->style()->standardIcon(imatge));
    Situar(boto, esquerra, 300, 600, 495);
    return boto;
}

} // namespace

// The empty argument gives the first query no name filter. The base is built before aniversaris_
// and desti_ exist, so nothing passed to it here may depend on them.
F_ClientsM::F_ClientsM(QWidget* parent)
    : FormulariLlista(
          {.finestra = "F_ClientsM",
           .titol = "Clients",
           .graella = "G_ClientsM",
           .botoCrear = "B_NouClient",
           .botoEsborrar = "B_EsborrarClient",
           .consulta = SqlLlista_Clients({}),
           .columnes = {{.camp = "NIF_CLI", .titol = "NIF", .ampladaTwips = 1200},
                        {.camp = "RAO_SOCIAL_CLI", .titol = "Raó Social", .ampladaTwips = 3000},
                        {.camp = "LOCALITAT_CLI", .titol = "Localitat", .ampladaTwips = 1500},
                        {.camp = "NAIXEMENT_CLID",
                         .titol = "Naixement",
                         .ampladaTwips = 1500,
                         .data = true},
                        {.camp = "TELEFON_CLI", .titol = "Telèfon", .ampladaTwips = 1500},
                        {.camp = "MOBIL_CLI", .titol = "Mòbil", .ampladaTwips = 1500},
                        {.camp = "EMAIL_CLI", .titol = "Email", .ampladaTwips = 1800}}},
          parent) {
    auto* aniversaris =
        BotoImatge(this, "B_FILTRE_ANIVERSARIS", QStyle::SP_FileDialogInfoView, 2520);
    aniversaris->setToolTip(QStringLiteral("Aniversaris"));
    NovaEtiqueta(this, "L_CLIENT_CERCA", "Client", 3300, 390, 1020);
    filtre_ = NovaCaixa(this, "CLIENT_DESC", 50, 4380, 390, 2700);
    auto* filtrar = BotoImatge(this, "B_Filtre", QStyle::SP_FileDialogContentsView, 7200);
    auto* emails = new QPushButton(QStringLiteral("Emails"), this);
    emails->setObjectName(QStringLiteral("B_EMAILS"));
    Situar(emails, 9240, 120, 975, 855);
    // Emails reads the selection as a set of rows, so the grid must allow more than one.
    graella()->setRowSelection(platform::DataGrid::RowSelection::Several);

    connect(filtrar, &QPushButton::clicked, this, [this] { Filtrar(false); });
    connect(aniversaris, &QPushButton::clicked, this, [this] { Filtrar(true); });
    connect(emails, &QPushButton::clicked, this, [this] {
        // The wait cursor is declared outside the guarded call, so it lasts until any error
        // handling there has ended.
        PunterEspera espera;
        AmbGestioError([this] { Emails(); });
    });
}

// The town and the date of birth exclude each other: exactly one of the two shows in either mode,
// and the other columns stay in both.
bool F_ClientsM::ColumnaVisible(int columna) const {
    if (columna == kColumnaLocalitat)
        return !ModeAniversaris();
    if (columna == kColumnaNaixement)
        return ModeAniversaris();
    return true;
}

// A later call replaces the earlier target, so the next double-click goes to the latest document.
void F_ClientsM::TriarPer(DestiSeleccio<ClientTriat> desti) {
    desti_ = std::move(desti);
    aniversaris_ = false;
}

void F_ClientsM::Filtrar(bool aniversaris) {
    desti_ = {};
    // Set before the query is opened, so that ColumnaVisible already answers for the new mode
    // while the list is rebuilt.
    aniversaris_ = aniversaris;
    try {
        ObrirConsulta(aniversaris ? SqlAniversaris_Clients(filtre_->text())
                                  : SqlLlista_Clients(filtre_->text()));
    } catch (const platform::AppError& error) {
        MostrarError(error);
    }
}

// The customer is created first, because its window needs an existing key; the requery then lets
// the list include the new row before the window opens over it.
void F_ClientsM::Crear() {
    const QString codi = Crear_Client();
    RecordsetLlista()->requery();
    ObrirFormulari<F_Client>(codi);
}

void F_ClientsM::Eliminar() {
    // The key is read once, before the question, so the customer asked about is the one deleted
    // even if the current row changes meanwhile.
    const QString codi = Valor("NIF_CLI").toString();
    if (ConfirmarEsborrar(PreguntaEsborrar_Client(codi)))
        MostrarRefusEsborrar(Esborrar_Client(codi));
}

void F_ClientsM::Obrir() {
    if (Triar())
        return;
    ObrirFormulari<F_Client>(Valor("NIF_CLI").toString());
}

bool F_ClientsM::Triar() {
    // A document closed meanwhile takes nothing: the customer window opens.
    if (!desti_.Lliurar({Valor("NIF_CLI").toString()}))
        return false;
    TancarFormulari(this);
    return true;
}

void F_ClientsM::Emails() {
    if (RecordsetLlista()->isEmpty())
        return;
    // With no selected rows the query gets no condition and covers the whole CLIENTS table, not
    // just the rows the name filter left in the list.
    ConsultaSql consulta{QStringLiteral("SELECT EMAIL_CLI FROM CLIENTS"), {}};
    const QModelIndexList triades = graella()->selectionModel()->selectedRows();
    if (!triades.isEmpty()) {
        QStringList marques;
        for (const QModelIndex& fila : triades) {
            // One placeholder and one value are added together, keeping their counts equal. Three
            // selected rows give "IN (?, ?, ?)" with three tax numbers, bound as values and not
            // written into the text.
            marques << QStringLiteral("?");
            consulta.valors << ValorFila(fila.row(), "NIF_CLI");
        }
        consulta.text += QStringLiteral(" WHERE NIF_CLI IN (%1)").arg(marques.join(", "));
    }
    consulta.text += QStringLiteral(" ORDER BY NIF_CLI");
    platform::Recordset rs(Connexio, consulta.text, consulta.valors);
    rs.open();
    QString adreces;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // A Null address becomes an empty text and is skipped. Each address kept is followed by a
        // semicolon, the last one included.
        const QString adreca =
            ValorNoNul(rs.value(QStringLiteral("EMAIL_CLI")), QString()).toString();
        if (!adreca.isEmpty())
            adreces += adreca + QLatin1Char(';');
    }
    rs.close();
    // When no customer has an address, the clipboard keeps what it held and no message appears.
    if (adreces.isEmpty())
        return;
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(adreces);
    // The caller's wait cursor is still in force here; the normal one is restored before the
    // message waits for the user.
    PunterNormal();
    namespace dialogs = platform::dialogs;
    dialogs::show(adreces, QStringLiteral("Pelvanor"), dialogs::Ok, dialogs::Icon::Information);
}
