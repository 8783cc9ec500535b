/*
 * Lets the user narrow the rows of a list window by a text typed for one field. Cercar and
 * CercarGraella are the two ways in; both go through ObrirCerca, which closes an earlier search,
 * opens the window and fills its field list. The window keeps guarded pointers to the list and its
 * recordset, and cercar puts a row filter on that same recordset, so the list's own grid shows the
 * result. Unload takes the filter off, reads the rows again and gives the list back to the user.
 */
#include "shell/F_Cerca.h"

#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <utility>

namespace {

// The grid of the list that shows the recordset; none when it has no grid.
const platform::DataGrid* GraellaDe(const Formulari* llista, const platform::Recordset* rs) {
    // Compares pointers, not contents: a grid counts only when it shows this very recordset.
    // findChildren also looks inside nested containers.
    for (const platform::DataGrid* graella : llista->findChildren<platform::DataGrid*>())
        if (graella->recordset() == rs)
            return graella;
    return nullptr;
}

// The caption of the grid's column that shows the field; empty when no column
// of the grid shows it.
QString TitolCamp(const platform::DataGrid& graella, const QString& camp) {
    // A hidden column is passed over, and simplified turns line breaks in a caption into single
    // spaces. A visible column with a blank caption also gives an empty text, so omplirCamps
    // leaves its field out.
    const platform::RecordsetModel* model = graella.recordsetModel();
    for (int i = 0; i < model->columnCount(); ++i)
        if (model->column(i).field.compare(camp, Qt::CaseInsensitive) == 0 &&
            !graella.isColumnHidden(i))
            return graella.columnCaption(i).simplified();
    return {};
}

// The pictures of the two buttons: a magnifying glass and an arrow back.
QIcon Lupa() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 128), 3));
    painter.drawEllipse(QRectF(4, 4, 16, 16));
    painter.setPen(QPen(QColor(0, 0, 128), 5, Qt::SolidLine, Qt::RoundCap));
    // The circle has its centre at (12, 12) and, with half the pen, a radius of 9.5, so its edge
    // on the diagonal lies near (18.7, 18.7); the handle starts just there.
    painter.drawLine(QPointF(19, 19), QPointF(28, 28));
    return QIcon(pixmap);
}

QIcon Fletxa() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    painter.drawPolygon(
        QPolygonF{{3, 16}, {15, 5}, {15, 12}, {29, 12}, {29, 20}, {15, 20}, {15, 27}});
    return QIcon(pixmap);
}

// Opens the search window over the list; one already open is closed first,
// so the list it searched gets all its rows back.
F_Cerca* ObrirCerca(Formulari* llista) {
    // When the earlier search does not close, no second one opens, and the callers must expect a
    // null result.
    if (!TancarCerca())
        return nullptr;
    auto* cerca = ObrirFormulari<F_Cerca>(llista);
    cerca->omplirCamps();
    return cerca;
}

} // namespace

// The list must not be null, because its recordset is fetched here. That recordset stays the one
// searched, even if the list later takes another.
F_Cerca::F_Cerca(Formulari* llista)
    : Formulari(QStringLiteral("F_Cerca")), llista_(llista), recordset_(llista->RecordsetLlista()),
      camps_(new QComboBox(this)), text_(new QLineEdit(this)), cerca_(new QPushButton(this)),
      endarrera_(new QPushButton(this)) {
    // A window of its own above every other, without a control box.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Cerca"));
    setFixedSize(Pixels(5640), Pixels(1875));

    auto* etiquetaCamp = new QLabel(QStringLiteral("Buscar pel CAMP :"), this);
    etiquetaCamp->setObjectName(QStringLiteral("L_CAMP"));
    etiquetaCamp->setGeometry(Pixels(120), Pixels(180), Pixels(1920), Pixels(315));
    camps_->setObjectName(QStringLiteral("CMB_CAMPS"));
    camps_->setGeometry(Pixels(2040), Pixels(120), Pixels(2520), Pixels(375));

    auto* etiquetaText = new QLabel(QStringLiteral("Què busquem ?"), this);
    etiquetaText->setObjectName(QStringLiteral("L_SEARCH"));
    etiquetaText->setGeometry(Pixels(120), Pixels(720), Pixels(1920), Pixels(315));
    text_->setObjectName(QStringLiteral("TXT_CERCA"));
    text_->setGeometry(Pixels(2040), Pixels(660), Pixels(2520), Pixels(375));

    cerca_->setObjectName(QStringLiteral("B_Cerca"));
    cerca_->setIcon(Lupa());
    cerca_->setIconSize(QSize(28, 28));
    cerca_->setGeometry(Pixels(4725), Pixels(120), Pixels(795), Pixels(735));
    endarrera_->setObjectName(QStringLiteral("Endarrera"));
    endarrera_->setIcon(Fletxa());
    endarrera_->setIconSize(QSize(28, 28));
    endarrera_->setGeometry(Pixels(4725), Pixels(1020), Pixels(795), Pixels(735));

    // A click on the button and Enter in either control run the same search.
    connect(cerca_, &QPushButton::clicked, this, &F_Cerca::cercar);
    for (QWidget* control : {static_cast<QWidget*>(camps_), static_cast<QWidget*>(text_)})
        platform::keyboard::enterRuns(control, [this] { cercar(); });
    connect(endarrera_, &QPushButton::clicked, this, [this] { TancarFormulari(this); });
}

void F_Cerca::Load() {
    CentrarFormulari(this);
}

void F_Cerca::omplirCamps() {
    camps_->clear();
    if (recordset_ && recordset_->isOpen()) {
        // Each field by the caption of its column, in the language of the
        // list; a field the grid does not show is not offered.
        const platform::DataGrid* graella = llista_ ? GraellaDe(llista_, recordset_) : nullptr;
        // Each entry shows the caption and carries the field's name as its data, which cercar
        // reads back. Without a grid the field name serves as both.
        for (const QString& camp : CampsCerca(*recordset_)) {
            const QString titol = graella ? TitolCamp(*graella, camp) : camp;
            if (!titol.isEmpty())
                camps_->addItem(titol, camp);
        }
    }
    // Qt selects the first entry added to an empty combo box, so the choice is taken back for the
    // user to make; CercarGraella chooses the first one itself afterwards.
    camps_->setCurrentIndex(-1);
}

void F_Cerca::cercar() {
    try {
        // Thrown to the handler below, so a list closed in the meantime shows a message box like
        // any other failure. The guarded pointer is null once the recordset is destroyed.
        if (!recordset_ || !recordset_->isOpen())
            throw platform::AppError(
                platform::err::DatabaseFailure,
                QStringLiteral("Operation is not allowed when the object is closed."));
        // The combo's entries hold names of the recordset's own fields.
        const int camp = recordset_->fieldIndex(camps_->currentData().toString());
        // Both tests are needed: the first catches an empty choice, the second a name that the
        // recordset no longer has.
        if (camps_->currentIndex() < 0 || camp < 0) {
            platform::dialogs::show(TextIdioma("Trieu el camp on cercar.",
                                               "Elija el campo donde buscar.",
                                               "Choose the field to search in."),
                                    QStringLiteral("Pelvanor"));
            camps_->setFocus();
            return;
        }
        // Both arguments are built from the same field and text and must stay in step.
        recordset_->setFilter(FiltreCerca(camp, text_->text()),
                              recordset_->textContains(camp, text_->text()));
    } catch (const platform::AppError& error) {
        platform::dialogs::show(error.numberAndDescription(), QStringLiteral("Pelvanor"));
    }
}

bool F_Cerca::Unload() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The members are emptied before the slow part, so a search started meanwhile finds no
    // recordset and a second close has nothing to undo. The local copies are still guarded and
    // turn null if their object is destroyed.
    const QPointer<platform::Recordset> recordset = std::exchange(recordset_, nullptr);
    const QPointer<Formulari> llista = std::exchange(llista_, nullptr);
    // The list comes back usable, and the pointer normal, even when the re-read fails.
    const auto final = qScopeGuard([llista] {
        if (llista)
            MarcFormulari(llista)->setEnabled(true);
        PunterNormal();
    });
    // The filter goes first, so that the rows read again are not narrowed by the finished search.
    if (recordset && recordset->isOpen()) {
        recordset->setFilter({});
        recordset->requery();
    }
    return true;
}

// The name is put in capitals before the lookup, so F_ClientsM finds F_CLIENTSM. New entries must
// be written in capitals or they are not found.
bool EsLlistaCerca(const QString& name) {
    static const QSet<QString> llistes = {
        "F_ALBARANSM",    "F_ALBCOMPRESM",     "F_ALBMAGM",       "F_ARTICLESMC",  "F_ARTICLESMCS",
        "F_CLIENTSM",     "F_COMANDESM",       "F_CPM",           "F_EMPRESESM",   "F_FACTURESM",
        "F_FAMILIESM",    "F_FORMESPAGAMENTM", "F_MAGATZEMSM",    "F_MARQUESM",    "F_MOVIMENTSM",
        "F_PAGAMENTSM",   "F_PAGPENDM",        "F_PRESSUPOSTOSM", "F_PROVEIDORSM", "F_STOCKSM",
        "F_SUBFAMILIESM", "F_USUARISM",        "F_VENCIMENTSM"};
    return llistes.contains(name.toUpper());
}

void Cercar() {
    QWidget* activa = FormulariActiu();
    // The cast gives null both when no window is active and when the active one is not a
    // Formulari.
    auto* llista = qobject_cast<Formulari*>(activa);
    if (!llista || !EsLlistaCerca(llista->objectName()))
        return;
    const platform::Recordset* recordset = llista->RecordsetLlista();
    if (!recordset || !recordset->isOpen() || recordset->isEmpty())
        return;
    ObrirCerca(llista);
}

// Unlike Cercar, this does not check the window's name or whether the recordset is open. A closed
// recordset leads to an empty field list.
void CercarGraella(Formulari* llista) {
    if (!llista || !llista->RecordsetLlista())
        return;
    F_Cerca* cerca = ObrirCerca(llista);
    if (!cerca)
        return;
    // Choosing an entry is possible only when the list offers a text field; otherwise the combo
    // box stays without a choice and cercar asks for one.
    if (cerca->camps()->count() > 0)
        cerca->camps()->setCurrentIndex(0);
    cerca->text()->selectAll();
    cerca->text()->setFocus();
}

QStringList CampsCerca(const platform::Recordset& recordset) {
    QStringList camps;
    const QStringList& noms = recordset.fieldNames();
    for (int i = 0; i < noms.size(); ++i)
        if (recordset.isTextField(i))
            camps << noms[i];
    return camps;
}

// Field and text are captured by value, so the filter does not depend on the search window or its
// later edits. The field must be a valid index, which cercar checks beforehand.
platform::Recordset::RowFilter FiltreCerca(int field, const QString& text) {
    return [field, text](platform::Recordset::RowValues row) {
        const QVariant value = row[field];
        // Typing "bar" finds "Barcelona". An empty text is contained in every value, so it keeps
        // all rows except those with Null in the field.
        return !value.isNull() && value.toString().contains(text, Qt::CaseInsensitive);
    };
}
