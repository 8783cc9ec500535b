#pragma once

// The list windows of records and documents: a read-only grid over the list
// query, "Crear", "Eliminar" and "Sortir" across the top, a click on a column
// header that sorts by that column, a double-click or Enter on a row that
// opens the row's record window, Escape that closes the list, and the return
// to the same row when the list is re-read. A list states its query, its
// columns and what its create, delete and open do. A picker is a list without
// "Crear" and "Eliminar".

#include "core/Consultes.h"
#include "core_ui/Formulari.h"
#include "platform_ui/DataGrid.h"

#include <QColor>
#include <QVariantList>
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;

struct ColumnaLlista {
    const char* camp; // field of the query; the list sorts by it
    const char* titol;
    int ampladaTwips;
    Qt::Alignment alineacio = Qt::AlignLeft;
    bool casella = false;         // a yes/no field drawn as a check box
    bool data = false;            // a date stored as ISO text, shown as the notation's short date
    const char* format = nullptr; // display format of a number, "0.00"
    bool visible = true;
    // Typed into in place where the grid allows updating; a column with a
    // format then takes only numbers.
    bool editable = false;
};

struct DefinicioLlista {
    const char* finestra; // documented name, "F_UsuarisM"
    const char* titol;
    const char* graella;
    const char* botoCrear; // none: the list has no "Crear" and "Eliminar"
    const char* botoEsborrar;
    ConsultaSql consulta;        // the list query and its values
    const char* ordre = nullptr; // the field the list opens sorted by; none: no order
    QVector<ColumnaLlista> columnes;
    // The table an edit in place is written to, and the rule that writes it
    // (in one transaction); none: the list is read-only.
    const char* taulaActualitzacio = nullptr;
    platform::Recordset::Writer desar = {};
    // The database the list query reads; none: the main one, Connexio.
    const platform::Connection* connexio = nullptr;
    // A click on a column header sorts the list by that column.
    bool reordenable = true;
};

// The background of the rows drawn apart: the logged-in user, the current firm,
// a closed document, an accepted line (the style "OK").
inline const QColor ColorFilaActual{0xC0, 0xFF, 0xC0};

// Gives the grid its columns: captions, kinds, alignments, formats and widths.
void DefinirColumnes(platform::DataGrid* graella, const QVector<ColumnaLlista>& columnes);
// Shows the columns the list marks visible and hides the others.
void MostrarColumnes(platform::DataGrid* graella, const QVector<ColumnaLlista>& columnes);

// Reads the grid's recordset anew on that query, with the hourglass, the grid
// hidden meanwhile and shown again however the read ends. A read that fails
// reads the former query again, so the grid stays usable, and then raises the
// failure.
void ReobrirGraella(platform::DataGrid* graella, platform::Recordset& rs,
                    const ConsultaSql& consulta);

class FormulariLlista : public Formulari {
    Q_OBJECT
public:
    explicit FormulariLlista(DefinicioLlista definicio, QWidget* parent = nullptr);
    ~FormulariLlista() override;

    platform::Recordset* RecordsetLlista() override { return rs_.get(); }
    platform::DataGrid* graella() const { return graella_; }
    QPushButton* botoCrear() const { return crear_; }
    QPushButton* botoEsborrar() const { return esborrar_; }

    // Sorts the list by the field of that grid column, ascending, rows equal
    // there in the list's own order (the one it was opened or filtered
    // with): the query is cut before its "ORDER BY" and sorted so instead.
    // A list that holds every row sorts them itself, without reading them.
    // Another lets the database sort beside the window: the grid shows the
    // old order, under the busy pointer, until the new order's first screen
    // is in; another click, a re-read of the list or opening one of its rows
    // gives that sort up.
    void Reordenar(int columna);
    // A sort by the database is under way.
    bool Reordenant() const { return bool(ordenant_); }
    const ConsultaSql& Consulta() const { return consulta_; }

protected:
    void Load() override;
    bool TancaAmbEscape() const override { return true; }

    // Creates a record and opens its window. Runs only when the rights allow.
    virtual void Crear() = 0;
    // Asks and deletes the list's current row. Runs only when the rights allow
    // and the list has rows; the list is re-read on the same place afterwards.
    virtual void Eliminar() = 0;
    // Opens the record window on the list's current row.
    virtual void Obrir() = 0;
    // The background of a row (0-based) drawn apart; invalid: as the others.
    virtual QColor ColorFila(int) const { return {}; }
    // Whether the grid shows that column, asked each time the grid is bound;
    // by default as the column list says.
    virtual bool ColumnaVisible(int columna) const;
    // A failure of the list's own routines (the re-sort, "G_x_HeadClick"):
    // the window's error box unless the list reports it its own way.
    virtual void ErrorLlista(const platform::AppError& error, const QString& rutina);

    // A picker's filters on articles: the boxes TXT_CODI "Codi Article" and
    // TXT_DESCRIPCIO "Descripció Article", 10 characters each, and the button
    // B_Filtre, which runs filtrar under the window's error routine, as Enter in a box does.
    struct FiltresArticle {
        QLineEdit* codi;
        QLineEdit* descripcio;
    };
    FiltresArticle CrearFiltresArticle(std::function<void()> filtrar);

    // The query the list opens with, set before it loads.
    void DefinirConsulta(ConsultaSql consulta) { definicio_.consulta = std::move(consulta); }

    // Reads the list anew on that query (ReobrirGraella); the first row
    // becomes current. A failed read keeps the former query.
    void ObrirConsulta(const ConsultaSql& consulta);

    // A field of the current row, and of a row by its 0-based position.
    QVariant Valor(const char* camp) const;
    QVariant ValorFila(int fila, const char* camp) const;

private:
    QString nomMajuscules() const;
    // The grid bound to the list, rights applied, after every open of the
    // list (G_PressM_Definicio, G_ComM_Definicio, G_AlbM_Definicio,
    // G_ComandesMCS_Definicio, G_AlbCompresM_Definicio, G_AlbMagM_Definicio,
    // G_ClientsM_Definicio, G_ProveidorsM_Definicio, G_EmpresesM_Definicio,
    // G_UsuarisM_Definicio, G_ArticlesMC_Definicio, G_ArticlesMCS_Definicio,
    // G_StocksM_Definicio, G_MovimentsM_Definicio, G_DatPagsM_Definicio).
    void definirGraella();
    void crear();
    void esborrar();
    void obrir(const QModelIndex& index);
    // The list recordset on that query, as the list reads it.
    std::unique_ptr<platform::Recordset> nouRecordset(const ConsultaSql& consulta) const;
    void ordenarApart(const ConsultaSql& ordenada, const QString& rutina);
    void ordenacioLlegida(const ConsultaSql& ordenada);
    void deixarOrdenacio();

    DefinicioLlista definicio_;
    ConsultaSql consulta_;
    // The order of the query the list was opened or last filtered with.
    QString ordrePropi_;
    std::unique_ptr<platform::Recordset> rs_;
    // The list in the order being sorted by the database, until its first
    // screen is in.
    std::unique_ptr<platform::Recordset> ordenant_;
    platform::DataGrid* graella_;
    QPushButton* crear_;
    QPushButton* esborrar_;
    QPushButton* sortir_;
};
