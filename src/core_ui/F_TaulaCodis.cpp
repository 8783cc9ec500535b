/*
 * Runs a code-table window from a definition: a grid edits the table in place through one
 * recordset, whose writer saves each row with DesarCodi_Taula. Load opens the recordset, then
 * binds the grid with its rights, then sets the columns. Before a row is written, the grid checks
 * the user's right and whether a changed code is still referenced. Sorting, deleting and closing
 * first try to write the pending row. A double-click hands the row's first two columns to the
 * target set by TriarPer and closes the window.
 */
#include "core_ui/F_TaulaCodis.h"

#include "core/DesarFila.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/TaulesCodis.h"
#include "core_ui/CercaGraella.h"
#include "core_ui/ConfirmarEsborrar.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/Disseny.h"
#include "core_ui/FormulariLlista.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "core_ui/TraduccioFinestres.h"
#include "platform_ui/dialogs.h"

#include <QApplication>
#include <QPushButton>

namespace {

using Columna = platform::RecordsetModel::Column;
using Tipus = platform::RecordsetModel::Kind;

// Reads Latin-1, so it suits identifiers; captions, which may hold accents, go through fromUtf8
// instead.
QString Nom(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

Columna ColumnaText(const char* camp, const char* titol, int maxLength) {
    Columna columna;
    columna.field = Nom(camp);
    columna.caption = QString::fromUtf8(titol);
    columna.maxLength = maxLength;
    return columna;
}

Columna ColumnaNumero(const char* camp, const char* titol) {
    Columna columna = ColumnaText(camp, titol);
    columna.kind = Tipus::Number;
    return columna;
}

Columna ColumnaEnter(const char* camp, const char* titol) {
    Columna columna = ColumnaText(camp, titol);
    columna.kind = Tipus::Whole;
    columna.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return columna;
}

Columna ColumnaCasella(const char* camp, const char* titol) {
    Columna columna = ColumnaText(camp, titol);
    columna.kind = Tipus::YesNo;
    columna.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    return columna;
}

// The base is built before the members, so it reads finestra before the definition is moved; the
// body must use definicio_, not the moved-from parameter.
F_TaulaCodis::F_TaulaCodis(DefinicioTaulaCodis definicio, QWidget* parent)
    : Formulari(Nom(definicio.finestra), parent), definicio_(std::move(definicio)),
      graella_(new platform::DataGrid(this)), esborrar_(new QPushButton(this)),
      sortir_(new QPushButton(this)) {
    setWindowTitle(QString::fromUtf8(definicio_.titol));
    setFixedSize(Pixels(definicio_.ampladaTwips), Pixels(7440));
    esborrar_->setObjectName(Nom(definicio_.botoEsborrar));
    esborrar_->setText(QStringLiteral("Eliminar"));
    Situar(esborrar_, 1560, 120, 975, 855);
    sortir_->setObjectName(QStringLiteral("B_Exit"));
    sortir_->setText(QStringLiteral("Sortir"));
    Situar(sortir_, definicio_.esquerraSortirTwips, 120, 975, 855);
    graella_->setObjectName(Nom(definicio_.graella));
    Situar(graella_, 240, 1200, definicio_.ampladaGraellaTwips, 6135);
    IntroComTab(graella_);
    // The grid's switches follow the rights; a row is written only when they
    // still allow it.
    graella_->setBeforeUpdate([this](int, int) { return PotModificar() && !refusarCodiEnUs(); });
    if (definicio_.cercaBotoDret)
        CercarAmbBotoDret(graella_, this);

    connect(esborrar_, &QPushButton::clicked, this, &F_TaulaCodis::esborrar);
    connect(sortir_, &QPushButton::clicked, this, [this] {
        // A row the database could not take yet keeps the window open.
        if (graella_->writePending() || !graella_->hasPendingEdit())
            TancarFormulari(this);
    });
    connect(graella_, &platform::DataGrid::headerClicked, this,
            [this](int columna) { AmbGestioError([&] { reordenar(columna); }); });
    connect(graella_, &QAbstractItemView::doubleClicked, this, &F_TaulaCodis::seleccionar);
}

// The grid is a child widget that the base destructor deletes, after rs_ has already been
// destroyed.
F_TaulaCodis::~F_TaulaCodis() {
    // The grid lets go of the recordset before the recordset goes.
    graella_->setRecordset(nullptr);
}

QString F_TaulaCodis::nomMajuscules() const {
    return objectName().toUpper();
}

ConsultaSql F_TaulaCodis::consultaBase() const {
    return {QStringLiteral("SELECT * FROM ") + Nom(definicio_.taula), {}};
}

void F_TaulaCodis::Load() {
    CentrarFormulari(this);
    const ConsultaSql consulta = OrdenarPer(
        consultaBase(), Nom(definicio_.ordre ? definicio_.ordre : definicio_.columnaCodi));
    rs_ = std::make_unique<platform::Recordset>(Connexio, consulta.text, consulta.valors);
    // The references are asked for again at each row written, not kept from the time the window
    // loaded.
    rs_->setWriter(Nom(definicio_.taula), [this](const platform::RowWrite& fila) {
        return DesarCodi_Taula(fila, definicio_.columnaCodi, referencies());
    });
    rs_->open();
    // Registered so that MostrarError can cancel the row's change after a database failure that
    // may not be retried.
    VincularRecordset(rs_.get());
    definirGraella();
    definirColumnes();
}

// The rights are applied last, so the switches set here do not override them. reordenar calls this
// again once the query is reopened.
void F_TaulaCodis::definirGraella() {
    graella_->setRecordset(rs_.get());
    graella_->setAllowAddNew(true);
    // Rows are deleted through the button alone, which asks first.
    graella_->setAllowDelete(false);
    graella_->setAllowUpdate(true);
    AplicarPermisos(nomMajuscules());
}

void F_TaulaCodis::definirColumnes() {
    graella_->setColumns(definicio_.columnes);
    for (int i = 0; i < definicio_.ampladesTwips.size(); ++i)
        graella_->setColumnWidthTwips(i, definicio_.ampladesTwips[i]);
    // Comes after setColumns, which sets the captions of the definition again.
    Traduir_Objecte(nomMajuscules());
}

// The caller gives a valid column index. The list is kept in the definition, so later calls of
// definirColumnes set it again.
void F_TaulaCodis::FixarLlista(int columna, const platform::RecordsetModel::DropDown& llista) {
    definicio_.columnes[columna].dropDown = llista;
    definirColumnes();
}

void F_TaulaCodis::reordenar(int columna) {
    if (columna < 0 || columna >= definicio_.columnes.size())
        return;
    graella_->writePending();
    // The field comes from the window's own columns, never from the query text.
    ReobrirGraella(graella_, *rs_, OrdenarPer(consultaBase(), definicio_.columnes[columna].field));
    definirGraella();
}

void F_TaulaCodis::esborrar() {
    if (!PotModificar())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        graella_->writePending();
        if (rs_->recordCount() == 0) {
            PunterNormal();
            return;
        }
        // Before the first row or past the last there is no code to read, so the first row is
        // taken; the count checked above proves there is one.
        if (rs_->bof() || rs_->eof())
            rs_->moveFirst();
        const QString codi = rs_->value(Nom(definicio_.columnaCodi)).toString();
        if (ConfirmarEsborrar(definicio_.pregunta(codi))) {
            if (definicio_.esborrarFila)
                definicio_.esborrarFila(*rs_);
            else
                definicio_.esborrar(codi);
        }
        // Runs after a Cancel as well, not only after a delete.
        RellegirAPosicio(*rs_);
    } catch (const platform::AppError& error) {
        namespace dialogs = platform::dialogs;
        dialogs::show(error.numberAndDescription(), QStringLiteral("Pelvanor"));
    }
    // Also reached after an AppError, so the wait cursor set above does not stay.
    PunterNormal();
}

bool F_TaulaCodis::escriureSeleccio(const QModelIndex& index) {
    const platform::RecordsetModel* model = graella_->recordsetModel();
    if (!index.isValid() || model->isNewRow(index.row()))
        return false;
    // Columns 0 and 1 are read whichever cell was clicked: a double-click on row 5, column 3
    // delivers cells (5,0) and (5,1).
    return desti_.Lliurar({model->index(index.row(), 0).data().toString(),
                           model->index(index.row(), 1).data().toString()});
}

void F_TaulaCodis::TriarPer(DestiSeleccio<CodiTriat> desti) {
    desti_ = std::move(desti);
}

bool F_TaulaCodis::obridorCarregat() const {
    if (definicio_.obridors.isEmpty())
        return true;
    for (const char* obridor : definicio_.obridors)
        if (FormulariCarregat(Nom(obridor)))
            return true;
    return false;
}

// When nothing is delivered, as on the new row, the definition decides: with tancaSenseDesti true
// and no obridors named, obridorCarregat is true and the window closes; with tancaSenseDesti false
// it stays open.
void F_TaulaCodis::seleccionar(const QModelIndex& index) {
    if (escriureSeleccio(index) || (definicio_.tancaSenseDesti && obridorCarregat()))
        TancarFormulari(this);
}

std::vector<Referencia> F_TaulaCodis::referencies() const {
    // Calling an empty std::function would throw, so a definition without one gives an empty list.
    return definicio_.referencies ? definicio_.referencies() : std::vector<Referencia>{};
}

bool F_TaulaCodis::refusarCodiEnUs() {
    // Only a change to an existing row can leave references behind; a new row has no former code.
    if (rs_->editMode() != platform::Recordset::EditMode::Edit)
        return false;
    const QString columna = Nom(definicio_.columnaCodi);
    const QString abans = rs_->originalValue(columna).toString();
    // A change of case alone passes: "ab1" to "AB1" compares equal and is not looked up.
    if (abans.compare(rs_->value(columna).toString(), Qt::CaseInsensitive) == 0)
        return false;
    std::optional<Referencia> on;
    // Starts as refused: if the lookup throws inside AmbGestioError, the assignment below is
    // skipped and the row is not written.
    bool refusat = true;
    AmbGestioError([&] {
        on = ReferenciaEnUs(referencies(), abans);
        refusat = on.has_value();
    });
    // Still empty after a failed lookup, so this box appears only when a reference was found.
    if (on) {
        namespace dialogs = platform::dialogs;
        dialogs::show(TextCodiEnUs(abans, on->first), QStringLiteral("Pelvanor"), dialogs::Ok,
                      dialogs::Icon::Critical);
    }
    return refusat;
}

// False makes Formulari::closeEvent ignore the close.
bool F_TaulaCodis::Unload() {
    // A row typed and not yet written is written as the window closes; one
    // the database could not take yet keeps the window open with it.
    return graella_->writePending() || !graella_->hasPendingEdit();
}
