/*
 * Runs a list window: a grid bound to one recordset, with buttons whose work the derived list
 * supplies. Load opens the recordset and definirGraella binds it; a filter through ObrirConsulta
 * or a sort read by the database ends in definirGraella again, so texts and rights are applied
 * afresh. A header click sorts rs_ itself when it can; otherwise a second recordset, ordenant_, is
 * read beside it and replaces it once its first rows are in. Creating, deleting, opening a row or
 * filtering drops such a pending sort first.
 */
#include "core_ui/FormulariLlista.h"

#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "core_ui/TraduccioFinestres.h"
#include "platform_ui/keyboard.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

namespace {

QPushButton* Boto(QWidget* finestra, const char* nom, const QString& text, int esquerra) {
    auto* boto = new QPushButton(text, finestra);
    boto->setObjectName(QString::fromLatin1(nom));
    Situar(boto, esquerra, 120, 975, 855);
    return boto;
}

} // namespace

// The base reads the window's name before definicio is moved from, and the buttons read
// definicio_, so that member must stay declared ahead of them. A list without a create or delete
// name keeps a null pointer there.
FormulariLlista::FormulariLlista(DefinicioLlista definicio, QWidget* parent)
    : Formulari(QString::fromLatin1(definicio.finestra), parent), definicio_(std::move(definicio)),
      graella_(new platform::DataGrid(this)),
      crear_(definicio_.botoCrear ? Boto(this, definicio_.botoCrear, QStringLiteral("Crear"), 240)
                                  : nullptr),
      esborrar_(definicio_.botoEsborrar
                    ? Boto(this, definicio_.botoEsborrar, QStringLiteral("Eliminar"), 1320)
                    : nullptr),
      sortir_(Boto(this, "B_Exit", QStringLiteral("Sortir"), 10440)) {
    setWindowTitle(QString::fromUtf8(definicio_.titol));
    setFixedSize(Pixels(11475), Pixels(7440));
    graella_->setObjectName(QString::fromLatin1(definicio_.graella));
    Situar(graella_, 240, 1200, 11175, 6135);
    graella_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Goes through the virtual ColorFila, so the derived list decides the colour of each row.
    graella_->recordsetModel()->setRowColour([this](int fila) { return ColorFila(fila); });

    if (crear_)
        connect(crear_, &QPushButton::clicked, this, &FormulariLlista::crear);
    if (esborrar_)
        connect(esborrar_, &QPushButton::clicked, this, &FormulariLlista::esborrar);
    connect(sortir_, &QPushButton::clicked, this, [this] { TancarFormulari(this); });
    if (definicio_.reordenable)
        connect(graella_, &platform::DataGrid::headerClicked, this, &FormulariLlista::Reordenar);
    connect(graella_, &QAbstractItemView::doubleClicked, this, &FormulariLlista::obrir);
    // Enter on a row opens it, as a double-click does, in lists whose other
    // boxes take Enter as Tab too.
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter}) {
        // Return and the keypad's Enter are separate keys in Qt, hence one shortcut each. With
        // WidgetShortcut they fire only while the grid itself has the focus, so Enter in a filter
        // box keeps its own meaning.
        auto* intro =
            new QShortcut(QKeySequence(tecla), graella_, nullptr, nullptr, Qt::WidgetShortcut);
        connect(intro, &QShortcut::activated, this, [this] { obrir(graella_->currentIndex()); });
    }
}

// The grid is a child widget, deleted by the QWidget destructor after the members, rs_ included,
// are gone; without this call it would outlive the rows it points to.
FormulariLlista::~FormulariLlista() {
    // The grid lets go of the recordset before the recordset goes.
    graella_->setRecordset(nullptr);
}

QString FormulariLlista::nomMajuscules() const {
    return objectName().toUpper();
}

// The opening order is put into the query before OrdreDe reads it back, so ordrePropi_ also covers
// definicio_.ordre. The columns are defined before definirGraella, which hides them by index.
void FormulariLlista::Load() {
    CentrarFormulari(this);
    consulta_ = definicio_.consulta;
    if (definicio_.ordre)
        consulta_ = OrdenarPer(consulta_, QString::fromLatin1(definicio_.ordre));
    ordrePropi_ = OrdreDe(consulta_);
    rs_ = nouRecordset(consulta_);
    rs_->open();
    DefinirColumnes(graella_, definicio_.columnes);
    definirGraella();
}

// Returns the recordset unopened: Load opens it at once, ordenarApart beside the window. Both go
// through here, so a list sorted by the database keeps the same connection and the same writer for
// edits in place.
std::unique_ptr<platform::Recordset>
FormulariLlista::nouRecordset(const ConsultaSql& consulta) const {
    auto rs = std::make_unique<platform::Recordset>(
        definicio_.connexio ? *definicio_.connexio : Connexio, consulta.text, consulta.valors);
    if (definicio_.taulaActualitzacio)
        rs->setWriter(QString::fromLatin1(definicio_.taulaActualitzacio), definicio_.desar);
    // A list of many rows shows its first screen without waiting for the rest.
    rs->setReadOnDemand(true);
    return rs;
}

void DefinirColumnes(platform::DataGrid* graella, const QVector<ColumnaLlista>& columnes) {
    QVector<platform::RecordsetModel::Column> definides;
    for (const ColumnaLlista& c : columnes) {
        platform::RecordsetModel::Column columna;
        columna.field = QString::fromLatin1(c.camp);
        columna.caption = QString::fromUtf8(c.titol);
        // The first match wins: a check box before a date, a date before a number. A column with
        // format "0.00" that is not editable stays Text, though it still receives its format
        // below; only an editable one becomes Number.
        columna.kind = c.casella                ? platform::RecordsetModel::Kind::YesNo
                       : c.data                 ? platform::RecordsetModel::Kind::Date
                       : c.editable && c.format ? platform::RecordsetModel::Kind::Number
                                                : platform::RecordsetModel::Kind::Text;
        columna.editable = c.editable;
        columna.alignment = c.alineacio | Qt::AlignVCenter;
        if (c.format)
            columna.format = QString::fromLatin1(c.format);
        definides.append(columna);
    }
    graella->setColumns(definides);
    for (int i = 0; i < columnes.size(); ++i)
        graella->setColumnWidthTwips(i, columnes[i].ampladaTwips);
}

void MostrarColumnes(platform::DataGrid* graella, const QVector<ColumnaLlista>& columnes) {
    for (int i = 0; i < columnes.size(); ++i)
        graella->setColumnHidden(i, !columnes[i].visible);
}

bool FormulariLlista::ColumnaVisible(int columna) const {
    return definicio_.columnes[columna].visible;
}

void FormulariLlista::definirGraella() {
    graella_->setRecordset(rs_.get());
    graella_->setAllowAddNew(false);
    graella_->setAllowDelete(false);
    graella_->setAllowUpdate(false);
    for (int i = 0; i < definicio_.columnes.size(); ++i)
        graella_->setColumnHidden(i, !ColumnaVisible(i));
    // Texts and rights come last, once the grid is bound and its editing switched off.
    Traduir_Objecte(nomMajuscules());
    AplicarPermisos(nomMajuscules());
}

namespace {
// The fields of an "ORDER BY" list as the recordset's keys; none when one of
// them is no field of the recordset's rows.
QVector<platform::Recordset::SortKey> ClausOrdre(const platform::Recordset& rs,
                                                 const QString& ordre) {
    // For example "Nom DESC, Codi" gives two keys: the index of Nom, descending, then the index of
    // Codi, ascending.
    QVector<platform::Recordset::SortKey> claus;
    for (const QString& part : ordre.split(QLatin1Char(','))) {
        QStringList paraules = part.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const bool descendent =
            paraules.size() == 2 && paraules[1].compare("DESC", Qt::CaseInsensitive) == 0;
        // A second word other than ASC or DESC, or a third word, makes the whole order unusable as
        // keys, not just that part.
        if (paraules.size() == 2 && !descendent &&
            paraules[1].compare("ASC", Qt::CaseInsensitive) != 0)
            return {};
        const int camp = paraules.size() <= 2 ? rs.fieldIndex(paraules.value(0)) : -1;
        if (camp < 0)
            return {};
        claus.append({camp, descendent});
    }
    return claus;
}
} // namespace

void FormulariLlista::Reordenar(int columna) {
    if (columna < 0 || columna >= definicio_.columnes.size())
        return;
    // A new click replaces the sort still being read, even when this one can be done in place.
    deixarOrdenacio();
    const QString rutina = graella_->objectName() + QStringLiteral("_HeadClick");
    try {
        const QString camp = QString::fromLatin1(definicio_.columnes[columna].camp);
        // Built from ordrePropi_, not from the order now shown, so successive clicks do not pile
        // up one behind another.
        const QString ordre = OrdreReordenat(camp, ordrePropi_);
        const ConsultaSql ordenada = OrdenarPer(consulta_, ordre);
        // consulta_ changes here only once the held rows are sorted; for a sort by the database
        // ordenacioLlegida changes it, so until then it still describes what the grid shows.
        if (rs_->sortHeld(ClausOrdre(*rs_, ordre), ordenada.text))
            consulta_ = ordenada;
        else
            ordenarApart(ordenada, rutina);
    } catch (const platform::AppError& error) {
        // The failure may come after ordenarApart has set ordenant_ and the busy pointer; both are
        // undone before it is reported.
        deixarOrdenacio();
        ErrorLlista(error, rutina);
    }
}

// Both signals are connected before the read starts, so neither can be missed. The lambdas copy
// the query and the routine's name, as the references end with Reordenar.
void FormulariLlista::ordenarApart(const ConsultaSql& ordenada, const QString& rutina) {
    ordenant_ = nouRecordset(ordenada);
    connect(ordenant_.get(), &platform::Recordset::firstRowsRead, this,
            [this, ordenada] { ordenacioLlegida(ordenada); });
    connect(ordenant_.get(), &platform::Recordset::readFailed, this,
            [this, rutina](const platform::AppError& error) {
                // The recordset that failed is still signalling: it goes later.
                ordenant_.release()->deleteLater();
                unsetCursor();
                ErrorLlista(error, rutina);
            });
    setCursor(Qt::BusyCursor);
    ordenant_->openBeside();
}

void FormulariLlista::ordenacioLlegida(const ConsultaSql& ordenada) {
    // The former recordset is held until the function ends, because the grid is bound to it until
    // definirGraella gives it the new one.
    const std::unique_ptr<platform::Recordset> anterior = std::exchange(rs_, std::move(ordenant_));
    consulta_ = ordenada;
    unsetCursor();
    definirGraella();
}

// Destroying the recordset also ends its connections, so a sort given up can no longer replace the
// list.
void FormulariLlista::deixarOrdenacio() {
    if (!ordenant_)
        return;
    ordenant_.reset();
    unsetCursor();
}

void ReobrirGraella(platform::DataGrid* graella, platform::Recordset& rs,
                    const ConsultaSql& consulta) {
    PunterEspera espera;
    graella->hide();
    const auto mostrar = qScopeGuard([graella] { graella->show(); });
    // Copied before the reopening, which changes the query rs holds.
    const ConsultaSql anterior{rs.sql(), rs.values()};
    try {
        rs.reopen(consulta.text, consulta.valors);
    } catch (...) {
        try {
            rs.reopen(anterior.text, anterior.valors);
        } catch (...) {
            // The first failure is the one reported.
        }
        // The inner handler has ended by now, so this raises the first failure again, not that of
        // the second read.
        throw;
    }
}

// The query and its order are recorded only after the read succeeds; if it throws, they still
// match the former list. The pending sort goes first, since its arrival would put the unfiltered
// rows back.
void FormulariLlista::ObrirConsulta(const ConsultaSql& consulta) {
    deixarOrdenacio();
    ReobrirGraella(graella_, *rs_, consulta);
    consulta_ = consulta;
    ordrePropi_ = OrdreDe(consulta);
    definirGraella();
}

void FormulariLlista::ErrorLlista(const platform::AppError& error, const QString&) {
    MostrarError(error);
}

void FormulariLlista::crear() {
    // Checked before the pending sort is dropped, so a refused click leaves that sort running.
    if (!PotModificar())
        return;
    deixarOrdenacio();
    PunterEspera espera;
    AmbGestioError([this] { Crear(); });
}

void FormulariLlista::esborrar() {
    if (!rs_ || rs_->isEmpty() || !PotModificar())
        return;
    deixarOrdenacio();
    PunterEspera espera;
    AmbGestioError([this] {
        // A recordset standing before the first row or past the last has no current row, so
        // Eliminar is given the first one. If Eliminar throws, the re-read below is skipped.
        if (rs_->bof() || rs_->eof())
            rs_->moveFirst();
        Eliminar();
        RellegirAPosicio(*rs_);
    });
}

// The index only shows that a cell was meant, as Enter on an empty grid gives an invalid one;
// Obrir works on the recordset's current row.
void FormulariLlista::obrir(const QModelIndex& index) {
    if (!index.isValid() || !rs_ || rs_->bof() || rs_->eof())
        return;
    deixarOrdenacio();
    PunterEspera espera;
    AmbGestioError([this] { Obrir(); });
}

FormulariLlista::FiltresArticle
FormulariLlista::CrearFiltresArticle(std::function<void()> filtrar) {
    NovaEtiqueta(this, "L_NOPRODUCTO", "Codi Article", 240, 180, 1680);
    QLineEdit* codi = NovaCaixa(this, "TXT_CODI", 10, 1980, 180, 2400);
    NovaEtiqueta(this, "L_DESCRIPCION", "Descripció Article", 240, 660, 1680);
    QLineEdit* descripcio = NovaCaixa(this, "TXT_DESCRIPCIO", 10, 1980, 660, 2400);
    auto* boto = new QPushButton(this);
    boto->setObjectName(QStringLiteral("B_Filtre"));
    boto->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Situar(boto, 4500, 180, 735, 795);
    // The lambda owns filtrar, and the button and both boxes each keep a copy, so the caller's
    // function need not outlive this call.
    const auto filtre = [this, filtrar = std::move(filtrar)] { AmbGestioError(filtrar); };
    connect(boto, &QPushButton::clicked, this, filtre);
    for (QLineEdit* caixa : {codi, descripcio})
        platform::keyboard::enterRuns(caixa, filtre);
    return {codi, descripcio};
}

// Needs rs_, which exists only from Load on.
QVariant FormulariLlista::Valor(const char* camp) const {
    return rs_->value(QString::fromLatin1(camp));
}

QVariant FormulariLlista::ValorFila(int fila, const char* camp) const {
    return rs_->valueAt(fila, rs_->fieldIndex(QString::fromLatin1(camp)));
}
