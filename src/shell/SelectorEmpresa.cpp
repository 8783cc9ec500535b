/*
 * Lets the user choose a firm from the EMPRESES table in a modal dialog. The constructor reads the
 * firms into a two-column table, puts the focus on the current one and wires the buttons; Triar
 * runs the dialog and returns what empresaTriada takes from the focused row once the dialog was
 * accepted. Nothing here changes the current firm: the caller gets a code, or an empty text, and
 * acts on it. The no-firm box at the end stands apart from the dialog.
 */
#include "shell/SelectorEmpresa.h"

#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

SelectorEmpresa::SelectorEmpresa(const QString& empresaActual, int idioma, QWidget* parent)
    : QDialog(parent), llista_(new QTableWidget(this)) {
    setObjectName(QStringLiteral("SelectorEmpresa"));
    setWindowTitle(TextIdioma(idioma, "Empreses", "Empresas", "Companies"));
    llista_->setObjectName(QStringLiteral("G_Empreses"));
    llista_->setColumnCount(2);
    llista_->setHorizontalHeaderLabels({TextIdioma(idioma, "Codi", "Código", "Code"),
                                        TextIdioma(idioma, "Raó Social", "Razón Social", "Name")});
    llista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    llista_->setSelectionMode(QAbstractItemView::SingleSelection);
    llista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    llista_->verticalHeader()->hide();
    platform::setCompactRows(llista_);
    llista_->horizontalHeader()->setStretchLastSection(true);

    platform::Recordset rs(Connexio, QStringLiteral("SELECT NIF_EMP, RAO_SOCIAL_EMP FROM "
                                                    "EMPRESES ORDER BY RAO_SOCIAL_EMP"));
    rs.open();
    int actual = 0;
    for (; !rs.eof(); rs.moveNext()) {
        // The row count taken before the insertion is the new row's index: with 3 firms listed,
        // the next one goes into row 3.
        const int row = llista_->rowCount();
        llista_->insertRow(row);
        const QString codi = rs.value(QStringLiteral("NIF_EMP")).toString();
        llista_->setItem(row, 0, new QTableWidgetItem(codi));
        llista_->setItem(
            row, 1, new QTableWidgetItem(rs.value(QStringLiteral("RAO_SOCIAL_EMP")).toString()));
        // Letter case is ignored, so a current firm held as "b1" still finds the row stored as
        // "B1". Without a match, actual stays 0.
        if (codi.compare(empresaActual, Qt::CaseInsensitive) == 0)
            actual = row;
    }
    llista_->resizeColumnToContents(0);
    // The row that has the focus is the one chosen: the current firm's, else
    // the first.
    if (llista_->rowCount() > 0)
        llista_->setCurrentCell(actual, 0);
    llista_->setFocus();

    auto* botons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botons->button(QDialogButtonBox::Ok)->setText(TextIdioma(idioma, "Acceptar", "Aceptar", "OK"));
    botons->button(QDialogButtonBox::Cancel)
        ->setText(TextIdioma(idioma, "Cancel·lar", "Cancelar", "Cancel"));
    connect(botons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(llista_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(llista_);
    layout->addWidget(botons);
    resize(480, 320);
}

QString SelectorEmpresa::empresaTriada() const {
    // A row has the focus even when the user cancels, so the row alone proves no choice; result()
    // is Accepted only after accept().
    if (result() != QDialog::Accepted)
        return {};
    // currentRow() is -1 when the table lists no firm, and OK can be pressed then too.
    const int fila = llista_->currentRow();
    if (fila < 0)
        return {};
    return llista_->item(fila, 0)->text();
}

QString SelectorEmpresa::Triar(const QString& empresaActual, int idioma) {
    SelectorEmpresa selector(empresaActual, idioma);
    selector.exec();
    return selector.empresaTriada();
}

void AvisSenseEmpresa() {
    namespace dialogs = platform::dialogs;
    // The box has a text for languages 0, 1 and 2 only; in another no box opens.
    if (IdiomaActual < 0 || IdiomaActual > 2)
        return;
    dialogs::show(TextIdioma("Has de seleccionar una Empresa!", "¡Debe seleccionar una Empresa!",
                             "You must select a Company!"),
                  QStringLiteral("Pelvanor"), dialogs::Ok, dialogs::Icon::Critical);
}
