/*
 * Shows and edits one customer, known by the tax number in nif_, on three tabs: general data,
 * personal data with delivered lines, and pending payments. The constructor only builds controls
 * and connections; CarregarFitxa then opens the recordsets, which the tab and grid handlers rely
 * on. Edits travel back through DesarFila for the customer row and DadesClient_Escrites for the
 * personal data, and DesarCanvis hands both to Desar_Client together. The personal data hang on
 * one setting, tested by DadesVisibles before they are read or written.
 */
#include "partners/F_Client.h"

#include "core/Consultes.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "core_ui/TraduccioFinestres.h"
#include "partners/rules/M_Clients.h"
#include "payments/FinestraPendents.h"
#include "payments/ObrirDocument.h"
#include "payments/rules/M_Pagaments.h"
#include "platform/numbers.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/fieldcheck.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>

namespace dialogs = platform::dialogs;

namespace {

constexpr int kEsquerra = kEsquerraPartner;
constexpr int kEsquerraDreta = kEsquerraDretaPartner;
constexpr int kAmple = 3600; // a box of 50 characters
constexpr int kPas = 420;

// Top of a form row, so boxes with the same row number in the left and right columns line up: row
// 0 stands at 180 and row 5 at 180 + 5 * 420 = 2280.
constexpr int Fila(int fila) {
    return 180 + fila * kPas;
}

// The "General" tab, each box bound to the CLIENTS column of its name.
const QList<CampPartner>& CampsGeneral() {
    // An entry whose column is nullptr is not tied to a column here. The tax number and the
    // payment day are shown by MostrarFila and written by DesarFila by hand, so a change to either
    // has to be made there as well.
    static const QList<CampPartner> camps = {
        {"TXT_NIF_CLI", nullptr, "LBL_NIF_CLI", "NIF", 10, kEsquerra, Fila(0), 1500},
        {"TXT_CODI_CLIENT_CLI", "CODI_CLIENT_CLI", "LBL_CODI_CLIENT_CLI", "Codi Client", 12,
         kEsquerra, Fila(1), 1500},
        {"TXT_RAO_SOCIAL_CLI", "RAO_SOCIAL_CLI", "LBL_RAO_SOCIAL_CLI", "Raó Social", 50, kEsquerra,
         Fila(2), kAmple},
        {"TXT_NOM_COMERCIAL_CLI", "NOM_COMERCIAL_CLI", "LBL_NOM_COMERCIAL_CLI", "Nom Comercial", 50,
         kEsquerra, Fila(3), kAmple},
        {"TXT_ADREÇA_CLI", "ADREÇA_CLI", "LBL_ADREÇA_CLI", "Adreça", 50, kEsquerra, Fila(4),
         kAmple},
        {"TXT_CP_CLI", "CP_CLI", "LBL_CP_CLI", "Codi Postal", 10, kEsquerra, Fila(5), 1000, true},
        {"TXT_LOCALITAT_CLI", "LOCALITAT_CLI", nullptr, "", 50, kEsquerra + 1530, Fila(5), 2070,
         true},
        {"TXT_TELEFON_CLI", "TELEFON_CLI", "LBL_TELEFON_CLI", "Telèfon", 20, kEsquerra, Fila(6),
         2400},
        {"TXT_FAX_CLI", "FAX_CLI", "LBL_FAX_CLI", "Fax", 20, kEsquerra, Fila(7), 2400},
        {"TXT_MOBIL_CLI", "MOBIL_CLI", "LBL_MOBIL_CLI", "Mòbil", 20, kEsquerra, Fila(8), 2400},
        {"TXT_WEB_CLI", "WEB_CLI", "LBL_WEB_CLI", "Web", 50, kEsquerra, Fila(9), kAmple},
        {"TXT_EMAIL_CLI", "EMAIL_CLI", "LBL_EMAIL_CLI", "Email", 50, kEsquerra, Fila(10), kAmple},
        {"TXT_CONTACTE1_CLI", "CONTACTE1_CLI", "LBL_CONTACTE1_CLI", "Contacte1", 50, kEsquerraDreta,
         Fila(0), kAmple},
        {"TXT_CONTACTE2_CLI", "CONTACTE2_CLI", "LBL_CONTACTE2_CLI", "Contacte2", 50, kEsquerraDreta,
         Fila(1), kAmple},
        {"TXT_CONTACTE3_CLI", "CONTACTE3_CLI", "LBL_CONTACTE3_CLI", "Contacte3", 50, kEsquerraDreta,
         Fila(2), kAmple},
        {"TXT_ENVIAMENT_CLI", "ENVIAMENT_CLI", "LBL_ENVIAMENT_CLI", "Nom Enviament", 50,
         kEsquerraDreta, Fila(3), kAmple},
        {"TXT_ADREÇA_ENV_CLI", "ADREÇA_ENV_CLI", "LBL_ADREÇA_ENV_CLI", "Adreça Enviament", 50,
         kEsquerraDreta, Fila(4), kAmple},
        {"TXT_CP_ENV_CLI", "CP_ENV_CLI", "LBL_CP_ENV_CLI", "CP Enviament", 10, kEsquerraDreta,
         Fila(5), 1000, true},
        {"TXT_LOCALITAT_ENV_CLI", "LOCALITAT_ENV_CLI", nullptr, "", 50, kEsquerraDreta + 1530,
         Fila(5), 2070, true},
        {"TXT_VENCIMENT_CLI", "VENCIMENT_CLI", "LBL_VENCIMENT_CLI", "Venciment", 5, kEsquerraDreta,
         Fila(6), 800},
        {"NO_DESCRIPCIO_VEN", nullptr, nullptr, "", 40, kEsquerraDreta + 1330, Fila(6), 2270},
        {"TXT_DIA_PAG_CLI", nullptr, "LBL_DIA_PAG_CLI", "Dia Pagament", 2, kEsquerraDreta, Fila(7),
         600},
        {"TXT_COMPTE_CLI", "COMPTE_CLI", "LBL_COMPTE_CLI", "Compte", 23, kEsquerraDreta, Fila(8),
         3000},
    };
    return camps;
}

// The "Dades" tab; only the date, profession and notes are typed.
const QList<CampPartner>& CampsDades() {
    // Row 2 on the left is left free for the birth date, which is not a plain text box and is
    // built in the constructor.
    static const QList<CampPartner> camps = {
        {"TXT_NIF_CLID", "NIF_CLID", "LBL_NIF_CLID", "NIF", 10, kEsquerra, Fila(0), 1500},
        {"TXT_CLIENT_DESC_CLID", "CLIENT_DESC_CLID", "LBL_CLIENT_DESC_CLID", "Raó Social", 50,
         kEsquerra, Fila(1), kAmple},
        {"TXT_PROFESSIO_CLID", "PROFESSIO_CLID", "LBL_PROFESSIO_CLID", "Professió", 50, kEsquerra,
         Fila(3), kAmple},
    };
    return camps;
}

// The two check boxes are not in the list of text boxes, so they are added to a copy of it.
// MostrarFila and DesarFila both use the result, which keeps what is shown and what is saved in
// step.
QList<CampFitxa> LligamsGeneral() {
    QList<CampFitxa> lligams = LligamsPartner(CampsGeneral());
    lligams.append(CampFitxa{"CHK_IVA_CLI", "IVA_CLI"});
    lligams.append(CampFitxa{"CHK_RE_CLI", "RE_CLI"});
    return lligams;
}

// What the user types on the "Dades" tab.
const QList<CampFitxa>& LligamsDadesEscrites() {
    // Kept apart from CampsDades because mostrarDades takes its snapshot of exactly these fields
    // and DadesClient_Escrites compares against it. The tax number and name on that tab are left
    // out, so they never count as typed.
    static const QList<CampFitxa> lligams = {{"DT_NAIXEMENT_CLID", "NAIXEMENT_CLID", true},
                                             {"TXT_PROFESSIO_CLID", "PROFESSIO_CLID"},
                                             {"TXT_NOTES_CLID", "NOTES_CLID"}};
    return lligams;
}

// Builds a read-only grid column. The caption is decoded as UTF-8 because titles such as "Número"
// carry accents, while the field names passed in are plain ASCII. Without a format the column
// keeps the model's default.
platform::RecordsetModel::Column Columna(const char* camp, const char* titol,
                                         Qt::Alignment alineacio = Qt::AlignLeft,
                                         const char* format = nullptr) {
    platform::RecordsetModel::Column columna;
    columna.field = QString::fromLatin1(camp);
    columna.caption = QString::fromUtf8(titol);
    columna.editable = false;
    columna.alignment = alineacio | Qt::AlignVCenter;
    if (format)
        columna.format = QString::fromLatin1(format);
    return columna;
}

// Makes a grid a pure list, with no adding, deleting or updating. The recordset may be null, as it
// is for the delivered lines before the personal data are loaded. Widths go by position, so they
// are set after the columns and must follow their order.
void DefinirGraella(platform::DataGrid* graella,
                    const QVector<platform::RecordsetModel::Column>& columnes,
                    const QVector<int>& ampladesTwips, platform::Recordset* rs) {
    graella->setColumns(columnes);
    graella->setRecordset(rs);
    graella->setAllowAddNew(false);
    graella->setAllowDelete(false);
    graella->setAllowUpdate(false);
    for (int i = 0; i < ampladesTwips.size(); ++i)
        graella->setColumnWidthTwips(i, ampladesTwips[i]);
}

// The field names are the aliases given in SqlAlbLinCli; renaming one there means renaming it
// here.
QVector<platform::RecordsetModel::Column> ColumnesAlbLinCli() {
    const Qt::Alignment dreta = Qt::AlignRight;
    platform::RecordsetModel::Column data = Columna("DATA", "Data");
    data.kind = platform::RecordsetModel::Kind::Date;
    return {
        data, Columna("DESCRIPCIO", "Descripció"), Columna("UNITATS", "Unitats", dreta, "#,##0.00"),
        Columna("PVP", "PVP", dreta, "#,##0.00"), Columna("IMPORT", "Import", dreta, "#,##0.00")};
}

// DOCUMENT and NUMALB are more than display: ObrirDocumentPagament reads the same two fields from
// the row to know which document to open.
QVector<platform::RecordsetModel::Column> ColumnesPagCli() {
    const Qt::Alignment dreta = Qt::AlignRight;
    // Shown as the notation's short date, as the column's mask shows it.
    platform::RecordsetModel::Column data = Columna("DATA", "Data", dreta);
    data.kind = platform::RecordsetModel::Kind::Date;
    return {Columna("DOCUMENT", "Doc"),
            Columna("NUMALB", "Número"),
            data,
            Columna("CLIENT", "Client"),
            Columna("IMPORT", "Import", dreta, "0.00"),
            Columna("PAGAT", "Pagat", dreta, "0.00"),
            Columna("DIFERENCIAL", "Pendent", dreta, "0.00")};
}

// The customer's delivered lines of every firm, newest note first; the
// amount is units by price, without the line's discount. The delivery note
// is read from its descriptor, as the payments name it.
ConsultaSql SqlAlbLinCli(const QString& nif) {
    // Header and line are joined on number and firm together, because a number alone could match
    // notes of two firms. The amount is rounded as NUMERIC and then cast back to a double: 3 units
    // at 1.333 make 3.999, which comes out as 4.00. The names come from the descriptor, while the
    // tax number is bound as a parameter.
    const TipusDocument& t = *TipusPagament_Document(QStringLiteral("A"));
    return {QStringLiteral("SELECT C.%1 AS DATA, L.%2 AS DESCRIPCIO, L.%3 AS UNITATS, L.%4 AS PVP, "
                           "CAST(ROUND(CAST(L.%3 * L.%4 AS NUMERIC), 2) AS DOUBLE PRECISION) "
                           "AS IMPORT FROM %5 C INNER JOIN %6 L ON C.%7 = L.%8 AND C.%9 = L.%10 "
                           "WHERE C.%11 = ? ORDER BY C.%1 DESC, C.%7 DESC")
                .arg(t.cap("DATA"), t.lin("DESCRIPCIO"), t.lin("UNITATS"), t.lin("PVP"),
                     QString::fromLatin1(t.capcalera), QString::fromLatin1(t.linies),
                     t.cap("NUMALB"), t.lin("NUMALB"), t.cap("EMPRESA"), t.lin("EMPRESA"),
                     t.cap("CLIENT")),
            {nif}};
}

// The customer code is a number, or empty.
bool CodiValid(const QString& codi) {
    // Asked twice: when the user leaves the box, and again in DesarFila, since a save can come
    // while the box still holds a bad code.
    return codi.isEmpty() || platform::textToNumber(codi).has_value();
}

QLabel* Etiqueta(QWidget* pare, const char* nom, const char* text, int esquerra, int dalt,
                 int amplada) {
    return NovaEtiqueta(pare, nom, text, esquerra, dalt, amplada);
}

QPushButton* BotoImatge(QWidget* pare, const char* nom, QStyle::StandardPixmap imatge,
                        const char* consell, int esquerra, int dalt) {
    auto* boto = new QPushButton(pare);
    boto->setObjectName(QString::fromLatin1(nom));
    boto->setIcon(pare->style()->standardIcon(imatge));
    boto->setToolTip(QString::fromUtf8(consell));
    Situar(boto, esquerra, dalt, 600, 495);
    return boto;
}

} // namespace

// Opens no recordset. The handlers below read nif_ when they run, not when they are connected, so
// they follow a change of tax number; ClauCanviable is given its address.
F_Client::F_Client(const QString& nif, QWidget* parent)
    : FitxaPartner(QStringLiteral("F_Client"), QStringLiteral("CLIENTS"), "TXT_NIF_CLI", parent),
      nif_(nif) {
    setWindowTitle(QStringLiteral("Client"));
    setFixedSize(Pixels(11730), Pixels(7365));
    BotoSortir(10620, 60);

    SST_Client = new QTabWidget(this);
    SST_Client->setObjectName(QStringLiteral("SST_Client"));
    Situar(SST_Client, 90, 960, 11535, 6255);
    auto* general = new QWidget;
    auto* dades = new QWidget;
    auto* pagaments = new QWidget;
    SST_Client->addTab(general, QStringLiteral("General"));
    SST_Client->addTab(dades, QStringLiteral("Dades"));
    SST_Client->addTab(pagaments, QStringLiteral("Pagaments"));
    // Connected after the three pages are added, because adding the first page already makes it
    // current and would call the handler. The index passed on is a dummy: SST_Client_Click asks
    // the tab widget itself.
    connect(SST_Client, &QTabWidget::currentChanged, this, [this](int) { SST_Client_Click(0); });

    // General.
    CrearCamps(general, CampsGeneral());
    // The selector sits between the code and the town: the code box is 1000 wide, the button
    // starts at 1060 and the town at 1530. Moving one of them means moving the others.
    BotoSelector(general, "B_CP_CLI", kEsquerra + 1060, Fila(5));
    BotoSelector(general, "B_CP_ENV_CLI", kEsquerraDreta + 1060, Fila(5));
    BotoSelector(general, "B_VENCIMENTSM", kEsquerraDreta + 860, Fila(6));
    auto* iva = new QCheckBox(QStringLiteral("IVA?"), general);
    iva->setObjectName(QStringLiteral("CHK_IVA_CLI"));
    Situar(iva, kEsquerraDreta, Fila(9), 1200, 315);
    auto* re = new QCheckBox(QStringLiteral("RE?"), general);
    re->setObjectName(QStringLiteral("CHK_RE_CLI"));
    Situar(re, kEsquerraDreta + 1500, Fila(9), 1200, 315);
    for (const char* nom : {"TXT_NIF_CLI", "TXT_RAO_SOCIAL_CLI"})
        Vigilar(caixa(nom));
    CodiPostal("TXT_CP_CLI", "TXT_LOCALITAT_CLI", "B_CP_CLI");
    CodiPostal("TXT_CP_ENV_CLI", "TXT_LOCALITAT_ENV_CLI", "B_CP_ENV_CLI");
    Venciment("TXT_VENCIMENT_CLI", "NO_DESCRIPCIO_VEN", "B_VENCIMENTSM");
    DiaPagament("TXT_DIA_PAG_CLI");

    // Dades.
    CrearCamps(dades, CampsDades());
    // These two repeat the customer's identity and are filled by mostrarDades, so the user cannot
    // type in them.
    for (const char* nom : {"TXT_NIF_CLID", "TXT_CLIENT_DESC_CLID"}) {
        caixa(nom)->setReadOnly(true);
        FonsGroc(caixa(nom));
    }
    Etiqueta(dades, "LBL_NAIXEMENT_CLID", "Naixement", kEsquerra - kAmpladaEtiquetaPartner, Fila(2),
             kAmpladaEtiquetaPartner - 60);
    auto* naixement = new platform::OptionalDateEdit(dades);
    naixement->setObjectName(QStringLiteral("DT_NAIXEMENT_CLID"));
    naixement->setDate({});
    Situar(naixement, kEsquerra, Fila(2), 2100, 315);
    Etiqueta(dades, "LBL_NOTES_CLID", "Notes", kEsquerraDreta - kAmpladaEtiquetaPartner, Fila(0),
             kAmpladaEtiquetaPartner - 60);
    auto* notes = new QPlainTextEdit(dades);
    notes->setObjectName(QStringLiteral("TXT_NOTES_CLID"));
    notes->setLineWrapMode(QPlainTextEdit::NoWrap);
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without this, the Tab key would put a tab character into the notes instead of moving on to
    // the next field.
    notes->setTabChangesFocus(true);
    Situar(notes, kEsquerraDreta, Fila(0), kAmple, 1575);
    G_AlbLinCliM = new platform::DataGrid(dades);
    G_AlbLinCliM->setObjectName(QStringLiteral("G_AlbLinCliM"));
    Situar(G_AlbLinCliM, 120, 1980, 11220, 3720);
    // The columns stand before the window is translated, rows or not.
    G_AlbLinCliM->setColumns(ColumnesAlbLinCli());

    // Pagaments.
    EtiquetesTotalsPendents(pagaments, {120, 1980, 4080, 5940}, 240, 1800, 1800, Qt::AlignLeft);
    QPushButton* pendents = BotoImatge(pagaments, "B_Pagaments", QStyle::SP_FileDialogDetailedView,
                                       "Pagaments pendents", 9480, 120);
    QPushButton* servides =
        BotoImatge(pagaments, "B_COM_SERV", QStyle::SP_FileDialogListView,
                   "Comandes sense pagaments parcialment servides.", 10200, 120);
    // The pending list is filled first and the grid requeried after it; the other way round the
    // grid would show the previous rows. The next button does the same with the customer's pending
    // orders, so the grid shows whichever list was asked for last.
    connect(pendents, &QPushButton::clicked, this, [this] {
        MostrarTotals_Pendents(this, OmplirPendents_Pagament(nif_));
        RellegirPagaments();
    });
    connect(servides, &QPushButton::clicked, this, [this] {
        MostrarTotals_Pendents(this, OmplirComandesPendents_Client(nif_));
        RellegirPagaments();
    });
    G_PagCli = new platform::DataGrid(pagaments);
    G_PagCli->setObjectName(QStringLiteral("G_PagCli"));
    Situar(G_PagCli, 120, 780, 11220, 4920);
    G_PagCli->setColumns(ColumnesPagCli());
    // The clicked index is dropped: the slot works from the recordset's current row.
    connect(G_PagCli, &QAbstractItemView::doubleClicked, this, &F_Client::ObrirDocumentPagament);

    // Documents, receipts and payments name the customer by its tax number.
    ClauCanviable({&nif_,
                   "Client",
                   {"El NIF no pot quedar buit.", "El NIF no puede quedar vacío.",
                    "The tax number cannot be empty."},
                   Existeix_Client,
                   EnUs_Client,
                   {"El client està en ús: no se'n pot canviar el NIF.",
                    "El cliente está en uso: no se puede cambiar su NIF.",
                    "The customer is in use: its tax number cannot be changed."}});
    // Leaving the name saves the customer at once, but only if the text differs from what it was
    // on entry. The new text is remembered before Desar, so leaving the box again without typing
    // does not save a second time.
    AlDeixar(caixa("TXT_RAO_SOCIAL_CLI"), [this] {
        QLineEdit* nom = caixa("TXT_RAO_SOCIAL_CLI");
        if (nom->text() == TextEntrada(nom))
            return;
        RecordarEntrada(nom);
        Desar();
    });
    // A code that is no number keeps the focus, and the box says why.
    platform::fieldcheck::onLeave(caixa("TXT_CODI_CLIENT_CLI"), [this] {
        if (CodiValid(caixa("TXT_CODI_CLIENT_CLI")->text()))
            return true;
        dialogs::show(TextIdioma("El codi de client ha de ser un número.",
                                 "El código de cliente debe ser un número.",
                                 "The customer code must be a number."),
                      QStringLiteral("Client"), dialogs::Ok, dialogs::Icon::Critical);
        return false;
    });
    IntroComTab_Formulari(this);
}

void F_Client::SST_Client_Click(int) {
    // Only the payments page, index 2, needs work on being shown. Its list is rebuilt on each
    // visit, so it takes in payments made meanwhile. RsPagCli must exist by then, because
    // RellegirPagaments uses it without a test.
    if (SST_Client->currentIndex() != 2)
        return;
    PunterEspera espera;
    MostrarTotals_Pendents(this, OmplirPendents_Pagament(nif_));
    RellegirPagaments();
}

// A refused lock shows the lock box; any other failure (no row) opens
// nothing and says nothing. The customer window stays enabled.
void F_Client::ObrirDocumentPagament() {
    PunterEspera espera;
    try {
        // A double click may find no recordset yet or no current row; neither opens anything.
        if (!RsPagCli || RsPagCli->bof() || RsPagCli->eof())
            return;
        ObrirDocumentLlista_Pagament(RsPagCli->value(QStringLiteral("DOCUMENT")).toString(),
                                     RsPagCli->value(QStringLiteral("NUMALB")).toInt());
    } catch (...) {
        // The exception stops here because it must not pass from a slot into Qt's event loop.
        PunterNormal();
    }
}

// The grid is hidden while its rows are read again, so the user does not see it half filled.
// Pending events are handled before it is shown again, which means other handlers of the window
// can run in the middle of this method.
void F_Client::RellegirPagaments() {
    G_PagCli->hide();
    RsPagCli->requery();
    QCoreApplication::processEvents();
    G_PagCli->show();
}

F_Client::~F_Client() {
    // The recordsets are members and are destroyed before the grids, which are child widgets
    // deleted later by the QObject base. Detaching them first keeps the grids from pointing at
    // deleted recordsets.
    G_AlbLinCliM->setRecordset(nullptr);
    G_PagCli->setRecordset(nullptr);
}

// True only when the setting exists and its text is exactly "True"; "true" in lower case or a
// missing setting counts as no.
bool F_Client::DadesVisibles() {
    return Parametres.contains(QStringLiteral("Fitxa_Client_Dades_Visible")) &&
           Parametre(QStringLiteral("Fitxa_Client_Dades_Visible")) == QLatin1String("True");
}

void F_Client::Load() {
    FitxaPartner::Load();
    // The window starts on the General tab, whichever page was current before.
    SST_Client->setCurrentIndex(0);
}

ConsultaSql F_Client::ConsultaFila() const {
    return SqlFitxa_Client(nif_);
}

void F_Client::CarregarFitxa() {
    // A setting present with another value hides the tab. A missing setting leaves it visible,
    // though its data are not loaded and AplicarPermisos_Fitxa disables its fields. The page is
    // hidden rather than removed, so the payments page keeps the index 2 that SST_Client_Click
    // tests.
    if (Parametres.contains(QStringLiteral("Fitxa_Client_Dades_Visible")) && !DadesVisibles())
        SST_Client->setTabVisible(1, false);
    // Gives the grid its columns even when the personal data are not loaded; the recordset is then
    // still null. CarregarDades_Client calls this again once there are rows to bind.
    G_AlbLinCliM_Definicio();
    if (DadesVisibles())
        CarregarDades_Client(nif_);
    G_PagCli_Definicio();
}

void F_Client::MostrarFila(const platform::Recordset& fila) {
    MostrarCamps(this, fila, LligamsGeneral());
    // The key and the payment day have no column in the bindings, so they are set by hand. A Null
    // day shows as an empty box, not as 0.
    caixa("TXT_NIF_CLI")->setText(fila.value(QStringLiteral("NIF_CLI")).toString());
    const QVariant dia = fila.value(QStringLiteral("DIA_PAG_CLI"));
    caixa("TXT_DIA_PAG_CLI")->setText(dia.isNull() ? QString() : dia.toString());
    MostrarVenciment();
}

void F_Client::mostrarDades() {
    // There are three cases: no stored row clears the typed fields, a current row fills them, and
    // a recordset with rows but standing on none leaves the fields as they are.
    if (RsDadesClient->recordCount() == 0) {
        // A customer without its row shows its tax number and name, which the
        // first save writes.
        caixa("TXT_NIF_CLID")
            ->setText(TeFila() ? Registre().value(QStringLiteral("NIF_CLI")).toString() : nif_);
        caixa("TXT_CLIENT_DESC_CLID")->setText(caixa("TXT_RAO_SOCIAL_CLI")->text());
        caixa("TXT_PROFESSIO_CLID")->clear();
        findChild<QPlainTextEdit*>(QStringLiteral("TXT_NOTES_CLID"))->clear();
        findChild<platform::OptionalDateEdit*>(QStringLiteral("DT_NAIXEMENT_CLID"))->clear();
    } else if (TeFila(RsDadesClient.get())) {
        // The first call fills the plain boxes and the second adds the date and the notes. The
        // profession is in both lists and simply gets the same value twice.
        MostrarCamps(this, *RsDadesClient, LligamsPartner(CampsDades()));
        MostrarCamps(this, *RsDadesClient, LligamsDadesEscrites());
    }
    // This snapshot must follow the filling of the fields, since DadesClient_Escrites compares
    // against it; taken earlier, values just loaded would pass for typed ones.
    dadesMostrades_ = ValorsCamps(this, LligamsDadesEscrites());
    ConservarEntrada();
}

void F_Client::CarregarDades_Client(const QString& nif) {
    const ConsultaSql dades = SqlDades_Client(nif);
    // The recordset is created and connected once. Later calls reopen the same object with the new
    // tax number, so the connection to mostrarDades is not made twice.
    if (!RsDadesClient) {
        RsDadesClient = std::make_unique<platform::Recordset>(Connexio, dades.text, dades.valors);
        RsDadesClient->open();
        VincularRecordset(RsDadesClient.get());
        connect(RsDadesClient.get(), &platform::Recordset::currentChanged, this,
                &F_Client::mostrarDades);
    } else {
        RsDadesClient->reopen(dades.text, dades.valors);
    }
    // Called outright because on the first load the signal is connected only after the opening, so
    // nothing else would fill the fields.
    mostrarDades();
    const ConsultaSql historial = SqlAlbLinCli(nif);
    if (!RsAlbLinCliM)
        RsAlbLinCliM =
            std::make_unique<platform::Recordset>(Connexio, historial.text, historial.valors);
    // Also does the first opening, as the constructor call above only prepares the query. The grid
    // is bound again afterwards, because until the first load it held a null recordset.
    RsAlbLinCliM->reopen(historial.text, historial.valors);
    G_AlbLinCliM_Definicio();
}

void F_Client::RellegirFila() {
    FitxaPartner::RellegirFila();
    // Runs after the base has read the customer row again, so both tabs show the same customer.
    if (DadesVisibles())
        CarregarDades_Client(nif_);
}

void F_Client::G_AlbLinCliM_Definicio() {
    DefinirGraella(G_AlbLinCliM, ColumnesAlbLinCli(), {1200, 6200, 1100, 1100, 1100},
                   RsAlbLinCliM.get());
    // DefinirGraella has just put the Catalan captions back, so the window has to be translated
    // again after it.
    Traduir_Objecte(Finestra());
}

void F_Client::G_PagCli_Definicio() {
    if (!RsPagCli) {
        // This list lives on the local connection and opening it does not fill it:
        // OmplirPendents_Pagament does that when the tab is shown. On later calls the open
        // recordset is only bound again.
        const ConsultaSql pendents = SqlPendents_Pagament();
        RsPagCli =
            std::make_unique<platform::Recordset>(ConnexioLocal, pendents.text, pendents.valors);
        RsPagCli->open();
    }
    DefinirGraella(G_PagCli, ColumnesPagCli(), {800, 800, 1500, 2500, 1500, 1500, 1500},
                   RsPagCli.get());
    Traduir_Objecte(Finestra());
}

void F_Client::AplicarPermisos_Fitxa() {
    // The general permissions go first, so that they cannot enable again the fields disabled
    // below.
    AplicarPermisos(Finestra());
    // Without the setting the personal data are never read nor saved: their
    // fields take nothing.
    if (!DadesVisibles())
        for (const char* nom : {"DT_NAIXEMENT_CLID", "TXT_PROFESSIO_CLID", "TXT_NOTES_CLID"})
            ControlFormulari(this, QString::fromLatin1(nom))->setEnabled(false);
}

void F_Client::DesarFila(platform::Recordset& rs) {
    // The key is taken from nif_, not from the box, whose text may be a change not yet accepted.
    EscriureValor(rs, "NIF_CLI", nif_);
    QList<CampFitxa> camps = LligamsGeneral();
    // A code the field would not let go of is not written over the stored one.
    if (!CodiValid(caixa("TXT_CODI_CLIENT_CLI")->text()))
        camps.removeIf(
            [](const CampFitxa& camp) { return qstrcmp(camp.columna, "CODI_CLIENT_CLI") == 0; });
    EscriureEditats(rs, camps);
    // The day is written only if it was edited and ValorDiaPagament gives a value; an empty
    // optional leaves the stored day alone.
    if (Canviat(caixa("TXT_DIA_PAG_CLI")))
        if (const std::optional<QVariant> dia = ValorDiaPagament(0))
            EscriureValor(rs, "DIA_PAG_CLI", *dia);
}

void F_Client::DesarCanvis(const platform::RowWrite& canvis) {
    // Customer row and personal data are handed over in one call. The second is empty when the
    // setting keeps the personal data out, which is different from a write without changes.
    Desar_Client(canvis, DadesClient_Escrites());
}

std::optional<platform::RowWrite> F_Client::DadesClient_Escrites() {
    // This test has to come first: without the setting RsDadesClient may never have been created,
    // and the next line dereferences it.
    if (!DadesVisibles())
        return std::nullopt;
    platform::Recordset& dades = *RsDadesClient;
    // The row stays as read: what was typed stays in the fields.
    const QSignalBlocker quiet(dades);
    // A customer without personal data gets a new row; a recordset standing before or after its
    // rows goes to the first one; otherwise the current row is used.
    if (dades.recordCount() == 0)
        dades.addNew();
    else if (dades.bof() || dades.eof())
        dades.moveFirst();
    EscriureCampsEditats(this, dades, LligamsDadesEscrites(), dadesMostrades_);
    // The write is collected before cancelUpdate, which drops the pending changes from the
    // recordset; swapping the two lines would lose them.
    const platform::RowWrite escrites = dades.pendingWrite(QStringLiteral("CLIENTS_DADES"));
    dades.cancelUpdate();
    return escrites;
}

// After a save the personal data are read again too. This also renews the snapshot, so the values
// just stored no longer count as edits at the next save.
void F_Client::RellegirDesada() {
    FitxaPartner::RellegirDesada();
    if (DadesVisibles())
        CarregarDades_Client(nif_);
}
