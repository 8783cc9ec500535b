/*
 * Runs a window that edits one whole code table in a grid, configured by a DefinicioTaulaCodis
 * that gives the table, columns, delete routine and pick targets. Load opens the recordset, binds
 * it to the grid and then sets the columns; sorting by a header reopens the same recordset in
 * another order. A row still being typed is written before sorting, deleting or closing, so these
 * steps work on stored data. A double-click copies code and description into the window that asked
 * for them and closes this one.
 */
#include "core/F_TaulaCodis.h"

#include "core/Control_Interface.h"
#include "core/FormulariLlista.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos_Finestres.h"
#include "core/Principal.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Sizes are given in twips, 15 to a pixel, and the division drops any remainder: 11475 becomes 765
// and 7440 becomes 496.
int Pixels(int twips) {
    return twips / 15;
}

QString Nom(const char* text) {
    return QString::fromLatin1(text);
}

// Writes a pick into the target window and gives its code box the focus.
void EscriureSeleccio(QWidget* finestra, const DefinicioTaulaCodis::Desti& desti,
                      const QString& codi, const QString& descripcio) {
    // Without the code box nothing is written at all: the description, F_Cerca and the focus stay
    // as they were.
    auto* camp = finestra->findChild<QLineEdit*>(Nom(desti.camp));
    if (!camp)
        return;
    camp->setText(codi);
    // The description target may be an edit box or a label, and findChild looks by type, so both
    // are tried. If neither exists, only the code is written.
    if (auto* caixa = finestra->findChild<QLineEdit*>(Nom(desti.descripcio)))
        caixa->setText(descripcio);
    else if (auto* etiqueta = finestra->findChild<QLabel*>(Nom(desti.descripcio)))
        etiqueta->setText(descripcio);
    // F_Cerca is closed before the focus is set, so the code box receives the focus last.
    if (QWidget* cerca = FormulariObert(QStringLiteral("F_Cerca")))
        TancarFormulari(cerca);
    camp->selectAll();
    camp->setFocus();
}

} // namespace

platform::RecordsetModel::Column ColumnaText(const char* camp, const char* titol, int maxLength) {
    platform::RecordsetModel::Column columna;
    columna.field = Nom(camp);
    columna.caption = QString::fromUtf8(titol);
    columna.maxLength = maxLength;
    return columna;
}

platform::RecordsetModel::Column ColumnaNumero(const char* camp, const char* titol) {
    platform::RecordsetModel::Column columna = ColumnaText(camp, titol);
    columna.kind = platform::RecordsetModel::Kind::Number;
    return columna;
}

// The base class is built first and reads definicio.finestra before the definition is moved into
// definicio_. The body must use definicio_, because the parameter has been emptied by then.
F_TaulaCodis::F_TaulaCodis(DefinicioTaulaCodis definicio, QWidget* parent)
    : Formulari(Nom(definicio.finestra), parent), definicio_(std::move(definicio)),
      graella_(new platform::DataGrid(this)), esborrar_(new QPushButton(this)),
      sortir_(new QPushButton(this)) {
    setWindowTitle(QString::fromUtf8(definicio_.titol));
    setFixedSize(Pixels(11475), Pixels(7440));
    esborrar_->setObjectName(QStringLiteral("B_Esborrar"));
    esborrar_->setText(QStringLiteral("Eliminar"));
    esborrar_->setGeometry(Pixels(1560), Pixels(120), Pixels(975), Pixels(855));
    sortir_->setObjectName(QStringLiteral("B_Exit"));
    sortir_->setText(QStringLiteral("Sortir"));
    sortir_->setGeometry(Pixels(10440), Pixels(120), Pixels(975), Pixels(855));
    graella_->setObjectName(Nom(definicio_.graella));
    graella_->setGeometry(Pixels(240), Pixels(1200), Pixels(11175), Pixels(6135));
    IntroComTab(graella_);
    // The grid's switches follow the rights; a row is written only when they
    // still allow it.
    graella_->setBeforeUpdate([this](int, int) { return PotModificar(nomMajuscules()); });

    connect(esborrar_, &QPushButton::clicked, this, &F_TaulaCodis::esborrar);
    connect(sortir_, &QPushButton::clicked, this, [this] {
        graella_->writePending();
        TancarFormulari(this);
    });
    connect(graella_, &platform::DataGrid::headerClicked, this,
            [this](int columna) { AmbGestioError([&] { reordenar(columna); }); });
    connect(graella_, &QAbstractItemView::doubleClicked, this, &F_TaulaCodis::seleccionar);
}

QString F_TaulaCodis::nomMajuscules() const {
    return objectName().toUpper();
}

void F_TaulaCodis::Load() {
    CentrarFormulari(this);
    // Table and column names are placed in the text because SQL takes no parameters for
    // identifiers; they come from the window's definition.
    rs_ = std::make_unique<platform::Recordset>(
        Connexio, QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                      .arg(Nom(definicio_.taula), Nom(definicio_.columnaCodi)));
    rs_->setUpdateTable(Nom(definicio_.taula));
    rs_->open();
    VincularRecordset(rs_.get());
    definirGraella();
    definirColumnes();
}

// Also runs after each reordering, to set the switches on the reopened recordset. AplicarPermisos
// comes last so that the user's rights override the general settings above it.
void F_TaulaCodis::definirGraella() {
    graella_->setRecordset(rs_.get());
    graella_->setAllowAddNew(true);
    // Rows are not deleted in the grid itself; deletion goes through the button and the
    // definition's own routine.
    graella_->setAllowDelete(false);
    graella_->setAllowUpdate(true);
    AplicarPermisos(nomMajuscules());
}

void F_TaulaCodis::definirColumnes() {
    graella_->setColumns(definicio_.columnes);
    // Widths are matched to columns by index, so ampladesTwips must keep the order of columnes; a
    // shorter list leaves the remaining columns untouched.
    for (int i = 0; i < definicio_.ampladesTwips.size(); ++i)
        graella_->setColumnWidthTwips(i, definicio_.ampladesTwips[i]);
    Traduir_Objecte(nomMajuscules());
}

void F_TaulaCodis::reordenar(int columna) {
    // The field name is read while the grid still shows the current recordset, before it is
    // reopened.
    const QString camp = graella_->recordsetModel()->column(columna).field;
    graella_->writePending();
    // The current SQL goes in with an empty value list, since the query built in Load has no
    // parameters.
    ReobrirGraella(graella_, *rs_, OrdenarPer({rs_->sql(), {}}, camp));
    definirGraella();
}

void F_TaulaCodis::esborrar() {
    if (!PotModificar(nomMajuscules()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // If this write fails, control goes to the catch below and nothing is deleted.
        graella_->writePending();
        if (rs_->recordCount() == 0) {
            PunterNormal();
            return;
        }
        // With no current row, the first one becomes the row to delete.
        if (rs_->bof() || rs_->eof())
            rs_->moveFirst();
        definicio_.esborrar(rs_->value(Nom(definicio_.columnaCodi)).toString());
        // The position is taken before the requery, which reads the rows anew. If absolutePosition
        // gives 5, AnarAPosicio is then asked for 4, so the list stays near the deleted row.
        PosicioLlista = rs_->absolutePosition();
        rs_->requery();
        AnarAPosicio(*rs_, PosicioLlista - 1);
    } catch (const platform::AppError& error) {
        namespace dialogs = platform::dialogs;
        dialogs::show(QString::number(error.number()) + QStringLiteral(" - ") + error.description(),
                      QStringLiteral("Pelvanor"));
    }
    PunterNormal();
}

void F_TaulaCodis::seleccionar(const QModelIndex& index) {
    // Returning here leaves the window open, unlike a double-click on an empty area or on the new
    // row, which picks nothing but still closes it.
    if (definicio_.nomesAmbArticle && !FormulariCarregat(QStringLiteral("F_Article")))
        return;
    const platform::RecordsetModel* model = graella_->recordsetModel();
    if (index.isValid() && !model->isNewRow(index.row())) {
        // The pick reads grid columns 0 and 1, so a definition with targets must list the code
        // first and the description second.
        const QString codi = model->index(index.row(), 0).data().toString();
        const QString descripcio = model->index(index.row(), 1).data().toString();
        for (const DefinicioTaulaCodis::Desti& desti : definicio_.destins) {
            QWidget* finestra = FormulariObert(Nom(desti.finestra));
            // The target must be open and its context must be the one this window was opened with.
            // The loop does not stop at a match, so several targets may share a context and all
            // are filled.
            if (finestra && ContextObertura == Nom(desti.context))
                EscriureSeleccio(finestra, desti, codi, descripcio);
        }
    }
    TancarFormulari(this);
}

bool F_TaulaCodis::Unload() {
    // A row typed and not yet written is written as the window closes.
    graella_->writePending();
    return true;
}
