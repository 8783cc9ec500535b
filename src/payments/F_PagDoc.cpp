#include "payments/F_PagDoc.h"

#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/ConfirmarEsborrar.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/Disseny.h"
#include "core_ui/FormulariLlista.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "core_ui/TraduccioFinestres.h"
#include "payments/F_PagamentsM.h"
#include "payments/rules/DesarPagament.h"
#include "payments/rules/M_Pagaments.h"
#include "payments/rules/PortadorPagaments.h"
#include "platform/format.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

using Columna = platform::RecordsetModel::Column;
using Tipus = platform::RecordsetModel::Kind;

constexpr int kFormaPagament = 5;
constexpr int kData = 6;
constexpr int kImport = 7;

// The grid's columns: the code, the four that tie a payment to its document
// (hidden), the payment form, the date and the amount.
QVector<Columna> Columnes() {
    const auto columna = [](const char* camp, const char* titol, Tipus tipus, bool editable,
                            Qt::Alignment alineacio) {
        Columna c;
        c.field = QString::fromLatin1(camp);
        c.caption = QString::fromUtf8(titol);
        c.kind = tipus;
        c.editable = editable;
        c.alignment = alineacio | Qt::AlignVCenter;
        return c;
    };
    Columna import = columna("IMPORT_PAG", "Import", Tipus::Number, true, Qt::AlignRight);
    import.format = QStringLiteral("0.00");
    import.pointAsDecimalSeparator = true;
    return {columna("ID_PAG", "Codi", Tipus::Whole, false, Qt::AlignRight),
            columna("DOCUMENT_PAG", "Document", Tipus::Text, false, Qt::AlignLeft),
            columna("NUMALB_PAG", "Número", Tipus::Whole, false, Qt::AlignLeft),
            columna("EMPRESA_PAG", "Empresa", Tipus::Text, false, Qt::AlignLeft),
            columna("CLIENT_PAG", "Client", Tipus::Text, false, Qt::AlignLeft),
            columna("PAGAMENT_PAG", "Forma Pagament", Tipus::Text, true, Qt::AlignLeft),
            columna("DATA_PAG", "Data", Tipus::Date, true, Qt::AlignRight),
            import};
}

constexpr int kAmplades[] = {1500, 800, 800, 800, 800, 4000, 1500, 2000};
constexpr bool kVisibles[] = {true, false, false, false, false, true, true, true};

QLabel* Etiqueta(QWidget* finestra, const char* nom, int dalt, const QColor& color) {
    QLabel* etiqueta = NovaEtiqueta(finestra, nom, "", 6120, dalt, 3375);
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette paleta = etiqueta->palette();
    paleta.setColor(QPalette::WindowText, color);
    etiqueta->setPalette(paleta);
    return etiqueta;
}

QPushButton* Boto(QWidget* finestra, const char* nom, const char* text, int esquerra) {
    auto* boto = new QPushButton(QString::fromUtf8(text), finestra);
    boto->setObjectName(QString::fromLatin1(nom));
    Situar(boto, esquerra, 120, 975, 855);
    return boto;
}

// An amount in cents, never "-0.00".
QString Import(double import) {
    const double centims = Arrodonir(import, 2);
    return platform::format(centims == 0 ? 0.0 : centims, QStringLiteral("0.00"));
}

void Repintar(QLabel* etiqueta, const QString& text) {
    etiqueta->setText(text);
    etiqueta->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

F_PagDoc::F_PagDoc(DocumentPagat document, QWidget* parent)
    : Formulari(QStringLiteral("F_PagDoc"), parent), document_(std::move(document)),
      graella_(new platform::DataGrid(this)),
      esborrar_(Boto(this, "B_EsborrarPag", "Eliminar", 1560)),
      import_(Etiqueta(this, "L_IMPORT_DOCPAG", 120, Qt::black)),
      pagaments_(Etiqueta(this, "L_PAGAMENTS_DOCPAG", 480, QColor(0, 128, 0))),
      pendents_(Etiqueta(this, "L_PENDENTS_DOCPAG", 840, QColor(192, 0, 0))) {
    setWindowTitle(QStringLiteral("Pagaments"));
    setFixedSize(Pixels(11475), Pixels(7440));
    QPushButton* sortir = Boto(this, "B_Exit", "Sortir", 10440);
    graella_->setObjectName(QStringLiteral("G_PagDoc"));
    Situar(graella_, 240, 1200, 11175, 6135);
    IntroComTab(graella_);
    graella_->setNewRowDefaults([this](platform::Recordset& fila) { OmplirFilaNova(fila); });
    graella_->setBeforeUpdate(
        [this](int fila, int columna) { return AbansActualitzar(fila, columna); });
    graella_->setRefusedText(
        [this](int columna, const QString& text) { TextRefusat(columna, text); });
    connect(graella_, &platform::DataGrid::rowInserted, this, &F_PagDoc::DespresCanvi);
    connect(graella_, &platform::DataGrid::rowUpdated, this, &F_PagDoc::DespresCanvi);
    connect(graella_, &platform::DataGrid::headerClicked, this, &F_PagDoc::Reordenar);
    connect(esborrar_, &QPushButton::clicked, this, &F_PagDoc::Eliminar);
    connect(sortir, &QPushButton::clicked, this, [this] { TancarFormulari(this); });
}

F_PagDoc::~F_PagDoc() {
    // The grid lets go of the recordsets before they go.
    graella_->setRecordset(nullptr);
}

const TipusDocument* F_PagDoc::TipusDocumentPagat() const {
    return document_.tipus.pagament ? &document_.tipus : nullptr;
}

QString F_PagDoc::Lletra() const {
    return QString::fromLatin1(document_.tipus.pagament);
}

bool F_PagDoc::PotModificar() const {
    const TipusDocument* tipus = TipusDocumentPagat();
    return tipus && PotModificar_Document(*tipus);
}

void F_PagDoc::Load() {
    CentrarFormulari(this);
    consulta_ = SqlPagaments_Document(Lletra(), document_.numero);
    rs_ = std::make_unique<platform::Recordset>(Connexio, consulta_.text, consulta_.valors);
    rs_->setWriter(QStringLiteral("PAGAMENTS"), [this](const platform::RowWrite& fila) {
        desat_ = Desar_Pagament(Lletra(), document_.numero, document_.client, fila);
        return fila.isNew ? desat_.value(QStringLiteral("ID_PAG")) : QVariant();
    });
    rs_->open();
    VincularRecordset(rs_.get());
    G_PagDoc_Definicio();
    formes_ = std::make_unique<platform::Recordset>(
        Connexio,
        QStringLiteral("SELECT ID_FP, DESCRIPCIO_FP FROM FORMES_PAGAMENT ORDER BY DESCRIPCIO_FP"));
    formes_->open();
    G_CMB_FormesPagament_Definicio();
    MostrarTotals_PagDoc();
}

void F_PagDoc::G_PagDoc_Definicio() {
    graella_->setRecordset(rs_.get());
    graella_->setAllowAddNew(true);
    graella_->setAllowDelete(false);
    graella_->setAllowUpdate(true);
    AplicarPermisos(QStringLiteral("F_PAGDOC"));
}

void F_PagDoc::G_CMB_FormesPagament_Definicio() {
    QVector<Columna> columnes = Columnes();
    columnes[kFormaPagament].dropDown = {
        formes_.get(),
        QStringLiteral("ID_FP"),
        QStringLiteral("DESCRIPCIO_FP"),
        QStringLiteral("G_CMB_FormesPagament"),
        {TextIdioma("Codi", "Código", "Code"),
         TextIdioma("Forma de Pagament", "Forma de Pago", "Payment Method")},
        {1000, 3000}};
    graella_->setColumns(columnes);
    for (int i = 0; i < columnes.size(); ++i) {
        graella_->setColumnWidthTwips(i, kAmplades[i]);
        graella_->setColumnHidden(i, !kVisibles[i]);
    }
    Traduir_Objecte(QStringLiteral("F_PAGDOC"));
}

void F_PagDoc::MostrarTotals_PagDoc() {
    pagat_ = TotalPagat_Document(Lletra(), document_.numero);
    Repintar(import_,
             TextIdioma("Total Doc: ", "Total Doc: ", "Doc. Total: ") + Import(document_.import));
    Repintar(pagaments_, TextIdioma("Total Pag: ", "Total Pag: ", "Total Paid: ") + Import(pagat_));
    Repintar(pendents_, TextIdioma("Pend. Pag: ", "Pend. Pag: ", "Pending: ") +
                            Import(document_.import - pagat_));
}

// A new row belongs to the document from its first keystroke, whatever column
// it starts in; its date is today until typed, its amount is typed.
void F_PagDoc::OmplirFilaNova(platform::Recordset& fila) const {
    fila.setValue(QStringLiteral("DOCUMENT_PAG"), Lletra());
    fila.setValue(QStringLiteral("NUMALB_PAG"), document_.numero);
    fila.setValue(QStringLiteral("EMPRESA_PAG"), EmpresaActual);
    fila.setValue(QStringLiteral("CLIENT_PAG"), document_.client);
    fila.setValue(QStringLiteral("DATA_PAG"), DataSQL(QDate::currentDate()));
}

// A row that makes no payment (no form, no date, no amount or one of 0,00)
// is not written: one box says why, the row keeps what was typed and the
// cursor goes to the field at fault (the form's list drops down). A document
// that no longer carries its chain's payments takes none: the box says which
// does, and the row is dropped. A payment accepted from its amount, a new
// one or an existing one raised, that takes the sum paid past the document's
// total asks first; compared in cents.
bool F_PagDoc::AbansActualitzar(int fila, int columna) {
    namespace dialogs = platform::dialogs;
    const DadesPagament dades{rs_->value(QStringLiteral("PAGAMENT_PAG")),
                              rs_->value(QStringLiteral("DATA_PAG")),
                              rs_->value(QStringLiteral("IMPORT_PAG"))};
    if (const std::optional<RefusPagament> refus = Refusar_Pagament(dades)) {
        dialogs::show(refus->text, QStringLiteral("Pelvanor"), dialogs::Ok, dialogs::Icon::Warning);
        graella_->keepRowAt(graella_->recordsetModel()->columnOf(refus->camp));
        return false;
    }
    if (!PortaPagaments_Document(Lletra(), document_.numero)) {
        dialogs::show(RefusDocument_Pagaments(Lletra(), document_.numero),
                      QStringLiteral("Pelvanor"), dialogs::Ok, dialogs::Icon::Critical);
        return false;
    }
    if (columna != kImport)
        return true;
    const QString camp = QStringLiteral("IMPORT_PAG");
    const double import = rs_->value(camp).toDouble();
    double altres = pagat_;
    if (!graella_->recordsetModel()->isNewRow(fila)) {
        const double abans = rs_->originalValue(camp).toDouble();
        if (Arrodonir(import, 2) <= Arrodonir(abans, 2))
            return true;
        altres -= abans;
    }
    if (Arrodonir(import + altres, 2) <= Arrodonir(document_.import, 2))
        return true;
    return dialogs::show(QStringLiteral("Els pagaments superen l'import total del document. "
                                        "Segur d'inserir-lo?"),
                         QStringLiteral("Pelvanor"), dialogs::Yes | dialogs::No) == dialogs::Yes;
}

// A date or an amount typed that is none: one box says so, the cell keeps it.
void F_PagDoc::TextRefusat(int columna, const QString& text) {
    namespace dialogs = platform::dialogs;
    const QString missatge =
        columna == kData
            ? TextIdioma("«%1» no és una data.", "«%1» no es una fecha.", "\"%1\" is not a date.")
            : TextIdioma("«%1» no és un import.", "«%1» no es un importe.",
                         "\"%1\" is not an amount.");
    dialogs::show(missatge.arg(text), QStringLiteral("Pelvanor"), dialogs::Ok,
                  dialogs::Icon::Warning);
}

// The payment and the chain's flags are stored: the row shows the amount as
// stored, in cents, and the labels follow.
void F_PagDoc::DespresCanvi() {
    try {
        const QString import = QStringLiteral("IMPORT_PAG");
        rs_->setStoredValue(import, desat_.value(import));
        MostrarTotals_PagDoc();
    } catch (...) {
        Fallada(platform::currentError());
    }
}

void F_PagDoc::Eliminar() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        graella_->writePending();
        if (rs_->recordCount() > 0) {
            if (rs_->bof() || rs_->eof())
                rs_->moveFirst();
            const int id = rs_->value(QStringLiteral("ID_PAG")).toInt();
            if (ConfirmarEsborrar(PreguntaEsborrar_Pagament(id)))
                Esborrar_Pagament(Lletra(), document_.numero, id);
            // Also after Cancel: the rows and the labels as stored.
            const int posicio = rs_->absolutePosition();
            rs_->requery();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            AnarAPosicio(*rs_, posicio - 1);
            MostrarTotals_PagDoc();
        }
    } catch (...) {
        Fallada(platform::currentError());
    }
    PunterNormal();
}

void F_PagDoc::Reordenar(int columna) {
    if (columna < 0 || columna >= graella_->recordsetModel()->columnCount())
        return;
    try {
        graella_->writePending();
        // The field comes from the grid's own columns; the order holds until
        // the window closes.
        const ConsultaSql ordenada =
            OrdenarPer(consulta_, graella_->recordsetModel()->column(columna).field);
        ReobrirGraella(graella_, *rs_, ordenada);
        consulta_ = ordenada;
        G_PagDoc_Definicio();
    } catch (...) {
        Fallada(platform::currentError());
    }
}

void F_PagDoc::Fallada(const platform::AppError& error) {
    PunterNormal();
    ::MostrarError(error, platform::dialogs::Icon::None);
}

// Closing: the half-typed row is written first; a row the grid does not
// take yet (a form to choose, an amount that is no number, a database that
// cannot take it now) keeps the window open with it. The payments list
// reads again what it shows (the pending list is told by each commit).
bool F_PagDoc::Unload() {
    if (!graella_->writePending() && graella_->hasPendingEdit())
        return false;
    try {
        if (auto* pagaments = FormulariCarregatDe<F_PagamentsM>())
            if (platform::Recordset* llista = pagaments->RecordsetLlista())
                llista->requery();
    } catch (...) {
        // The payments are stored; the list keeps what it showed.
    }
    return true;
}

F_PagDoc* ObrirPagaments(DocumentPagat document) {
    if (F_PagDoc* oberta = FormulariCarregatDe<F_PagDoc>()) {
        const DocumentPagat& mostrat = oberta->Document();
        const bool seu = &mostrat.tipus == &document.tipus && mostrat.numero == document.numero;
        if (!seu && !TancarFormulari(oberta)) {
            oberta->Mostrar();
            return oberta;
        }
    }
    return ObrirFormulari<F_PagDoc>(std::move(document));
}
