/*
 * Shows and edits one article in a fixed-size window driven by two tables, kCodis and kNumeros,
 * which supply the boxes' names, columns and places. The constructor creates the boxes under those
 * object names, and the other methods find them again by name, so the name links a box to its
 * column. MostrarFila fills the boxes from the row, CampDeixat refreshes whatever depends on a
 * field that was left, and DesarFila writes the edited boxes back for DesarCanvis to hand to the
 * article rules. codiArticle_ identifies the row throughout, whatever the code box shows.
 */
#include "catalogue/F_Article.h"

#include "catalogue/F_FamiliesM.h"
#include "catalogue/F_IvasM.h"
#include "catalogue/F_MarquesM.h"
#include "catalogue/F_SubfamiliesM.h"
#include "catalogue/rules/M_Articles.h"
#include "catalogue/rules/M_Families.h"
#include "catalogue/rules/M_IVA.h"
#include "catalogue/rules/M_Marques.h"
#include "catalogue/rules/M_Subfamilies.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core_ui/CampsFitxa.h"
#include "core_ui/DestiSeleccio.h"
#include "core_ui/Disseny.h"
#include "core_ui/F_TaulaCodis.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Menus.h"
#include "partners/F_ProveidorsM.h"
#include "partners/rules/M_Proveidors.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform_ui/OptionalDateEdit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kEsquerraCamp = 1560;
constexpr int kAmpladaEtiqueta = 1260;

// A code field with its description box to its right and its picker button
// below it.
struct CampCodi {
    // caixa, descripcio and boto are object names, used both to create the widgets and to look
    // them up later, so they must be unique within the window.
    const char* caixa;
    const char* columna;
    const char* etiqueta;
    const char* text;
    int maxim;
    int amplada;
    const char* descripcio;
    const char* boto;
    // Called with the code as it stands in the box, both when the row is shown and when the field
    // is left changed.
    QString (*llegirDescripcio)(const QString& codi);
    int dalt;
    // The code table the button opens to pick from; none: a picker of its own.
    F_TaulaCodis* (*taula)();
};

// Gives each window's opening function the same return type. A pointer to a function returning
// F_IvasM* would not convert to one returning F_TaulaCodis*, although the returned pointer itself
// does.
template <class W> F_TaulaCodis* ObrirTaula() {
    return ObrirFormulari<W>();
}

// The rows stand 840 apart from 720 on, with the slot at 1560 left out because the article's
// description box takes it. The click handlers keep references to these elements, so the table
// must outlive every window.
constexpr CampCodi kCodis[] = {
    {"TXT_IVA_ART", "IVA_ART", "LBL_IVA_ART", "Tipus d'Iva", 2, 600, "NO_DESC_IVA", "B_IVA",
     Descripcio_Iva, 720, ObrirTaula<F_IvasM>},
    {"TXT_MARCA_ART", "MARCA_ART", "LBL_MARCA_ART", "Marca", 30, 1800, "NO_DESCRIPCIO_MAR",
     "B_MARCA", Descripcio_Marca, 2040, ObrirTaula<F_MarquesM>},
    {"TXT_FAMILIA_ART", "FAMILIA_ART", "LBL_FAMILIA_ART", "Família", 10, 1800, "NO_DESCRIPCIO_FAM",
     "B_FAMILIA", Descripcio_Familia, 2880, ObrirTaula<F_FamiliesM>},
    {"TXT_SUBFAMILIA_ART", "SUBFAMILIA_ART", "LBL_SUBFAMILIA_ART", "Subfamília", 30, 1800,
     "NO_DESCRIPCIO_SUBF", "B_SUBFAMILIA", Descripcio_Subfamilia, 3720, ObrirTaula<F_SubfamiliesM>},
    {"TXT_PROVEIDOR_ART", "PROVEIDOR_ART", "LBL_PROVEIDOR_ART", "Proveïdor", 30, 1800,
     "NO_RAO_SOCIAL_PRO", "B_PROVEIDOR", RaoSocial_Proveidor, 4560, nullptr},
};

// A number field; the four prices take part in the price rule.
struct CampNumero {
    const char* caixa;
    const char* columna;
    const char* etiqueta;
    const char* text;
    const char* format;
    // False for the last cost and the minimum stock: a new number there leaves the four prices
    // alone.
    bool preu;
    int esquerra;
    int dalt;
};

constexpr const char* kDinersFormat = "#,##0.00";
constexpr const char* kPercentFormat = "#,##0.00000";

constexpr CampNumero kNumeros[] = {
    {"TXT_COST_ART", "COST_ART", "LBL_COST_ART", "Cost", kDinersFormat, true, 240, 5400},
    {"TXT_ULTIM_COST_ART", "ULTIM_COST_ART", "LBL_ULTIM_COST_ART", "Últim Cost", kDinersFormat,
     false, 3240, 5400},
    {"TXT_PVP_NET_ART", "PVP_NET_ART", "LBL_PVP_NET_ART", "PVP Net", kDinersFormat, true, 6240,
     5400},
    {"TXT_DESCOMPTE_ART", "DESCOMPTE_ART", "LBL_DESCOMPTE_ART", "Descompte", kPercentFormat, true,
     3240, 5880},
    {"TXT_MARGE_ART", "MARGE_ART", "LBL_MARGE_ART", "Marge", kPercentFormat, true, 6240, 5880},
    {"TXT_STOCK_MINIM_ART", "STOCK_MINIM_ART", "LBL_STOCK_MINIM_ART", "Stock Mínim", kDinersFormat,
     false, 3240, 6360},
};

// The fields bound to the row: codes, texts, check boxes, numbers and dates.
QList<CampFitxa> Camps() {
    // CODI_ART is missing because DesarFila writes it from codiArticle_. The description boxes are
    // missing too, since their text is looked up from the codes and not taken from the article's
    // row.
    QList<CampFitxa> camps;
    for (const CampCodi& c : kCodis)
        camps.append(CampFitxa{c.caixa, c.columna});
    camps.append(CampFitxa{"TXT_DESCRIPCIO_ART", "DESCRIPCIO_ART"});
    camps.append(CampFitxa{"TXT_MAGATZEM_ART", "MAGATZEM_ART"});
    camps.append(CampFitxa{"CHK_STOCK_ART", "STOCK_ART"});
    camps.append(CampFitxa{"CHK_ACTIU_ART", "ACTIU_ART"});
    for (const CampNumero& c : kNumeros)
        camps.append(CampFitxa{c.caixa, c.columna, false, c.format});
    camps.append(CampFitxa{"DT_ALTA_ART", "ALTA_ART"});
    camps.append(CampFitxa{"DT_BAIXA_ART", "BAIXA_ART"});
    return camps;
}

// Null means that the box is not a code field; CampDeixat relies on this to tell codes from
// numbers.
const CampCodi* BuscarCodi(const QString& caixa) {
    for (const CampCodi& c : kCodis)
        if (caixa == QLatin1String(c.caixa))
            return &c;
    return nullptr;
}

const CampNumero* BuscarNumero(const QString& caixa) {
    for (const CampNumero& c : kNumeros)
        if (caixa == QLatin1String(c.caixa))
            return &c;
    return nullptr;
}

// The number a box shows: an empty box reads as 0; none for a text that is
// not a number.
std::optional<double> Numero(const QString& text) {
    if (text.trimmed().isEmpty())
        return 0.0;
    return platform::textToNumber(text);
}

void PosarText(QLineEdit* caixa, const QString& text) {
    // Setting the same text again would lose the cursor and the selection.
    if (caixa->text() != text)
        caixa->setText(text);
}

// Only the first ten characters count, so a stored yyyy-MM-dd hh:mm:ss gives its yyyy-MM-dd part.
// A null or unreadable value gives an invalid QDate, which callers must expect.
QDate DataGuardada(const QVariant& valor) {
    return valor.isNull() ? QDate() : QDate::fromString(valor.toString().left(10), Qt::ISODate);
}

} // namespace

// The order matters: the buttons are created and named first, because the connections further down
// find them by name and use the result unchecked.
F_Article::F_Article(const QString& codi, QWidget* parent)
    : FormulariFitxa(QStringLiteral("F_Article"), QStringLiteral("ARTICLES"), "TXT_CODI_ART",
                     parent),
      codiArticle_(codi) {
    setWindowTitle(QStringLiteral("Article"));
    setFixedSize(Pixels(9600), Pixels(7440));

    NovaEtiqueta(this, "LBL_CODI_ART", "Codi", 240, 240, kAmpladaEtiqueta);
    codi_ = NovaCaixa(this, "TXT_CODI_ART", 25, kEsquerraCamp, 240, 3000);
    BotoSortir(8400, 600);

    NovaEtiqueta(this, "LBL_DESCRIPCIO_ART", "Descripció", 240, 1560, kAmpladaEtiqueta);
    NovaCaixa(this, "TXT_DESCRIPCIO_ART", 250, kEsquerraCamp, 1560, 6600);

    for (const CampCodi& c : kCodis) {
        NovaEtiqueta(this, c.etiqueta, c.text, 240, c.dalt, kAmpladaEtiqueta);
        QLineEdit* caixa = NovaCaixa(this, c.caixa, c.maxim, kEsquerraCamp, c.dalt, c.amplada);
        // The description fills what the code leaves of a 6600 wide strip. For the VAT code, 600
        // wide, it starts at 1560 + 600 + 120 = 2280 and is 6600 - 600 - 120 = 5880 wide, so it
        // ends at 8160, level with the article's description box.
        QLineEdit* descripcio = NovaCaixa(this, c.descripcio, 0, kEsquerraCamp + c.amplada + 120,
                                          c.dalt, 6600 - c.amplada - 120);
        descripcio->setReadOnly(true);
        // Tab and the mouse pass this box by; its text changes only through the code beside it.
        descripcio->setFocusPolicy(Qt::NoFocus);
        descripcio->setEnabled(false);
        FonsGroc(descripcio);
        BotoSelector(this, c.boto, kEsquerraCamp, c.dalt + 345, false);
        Vigilar(caixa);
    }

    for (const CampNumero& c : kNumeros) {
        // The numbers stand in three columns, at 240, 3240 and 6240. In the first, the box runs
        // from 240 + 1200 = 1440 to 2940, which leaves 300 before the next label.
        NovaEtiqueta(this, c.etiqueta, c.text, c.esquerra, c.dalt, 1170);
        QLineEdit* caixa = NovaCaixa(this, c.caixa, 50, c.esquerra + 1200, c.dalt, 1500);
        caixa->setAlignment(Qt::AlignRight);
        CanviarPuntPerComa(caixa);
        CaixaNumero(caixa);
        Vigilar(caixa);
    }

    stock_ = new QCheckBox(QStringLiteral("Stock ?"), this);
    // Camps binds the check boxes and dates by these object names, so a renamed widget must be
    // renamed there as well.
    stock_->setObjectName(QStringLiteral("CHK_STOCK_ART"));
    Situar(stock_, 240, 6360, 1500, 315);
    NovaEtiqueta(this, "LBL_MAGATZEM_ART", "Magatzem", 6240, 6360, 1080);
    NovaCaixa(this, "TXT_MAGATZEM_ART", 10, 7440, 6360, 1200);
    BotoSelector(this, "B_MAGATZEM", 8700, 6360, false);

    NovaEtiqueta(this, "LBL_ALTA_ART", "Alta", 240, 6840, 1080);
    alta_ = platform::newDateEdit(this);
    alta_->setObjectName(QStringLiteral("DT_ALTA_ART"));
    Situar(alta_, 1440, 6840, 1500, 315);
    NovaEtiqueta(this, "LBL_BAIXA_ART", "Baixa", 3240, 6840, 1080);
    // The end date can be absent, which a plain date box cannot show; the start date always holds
    // some date.
    baixa_ = new platform::OptionalDateEdit(this);
    baixa_->setObjectName(QStringLiteral("DT_BAIXA_ART"));
    Situar(baixa_, 4440, 6840, 1800, 315);
    actiu_ = new QCheckBox(QStringLiteral("Actiu?"), this);
    actiu_->setObjectName(QStringLiteral("CHK_ACTIU_ART"));
    Situar(actiu_, 6240, 6840, 1500, 315);

    // The supplier has no code table and is connected separately below. Capturing c by reference
    // is sound because it refers to an element of the static table, not to a loop copy.
    for (const CampCodi& c : kCodis)
        if (c.taula)
            connect(findChild<QPushButton*>(QString::fromLatin1(c.boto)), &QPushButton::clicked,
                    this, [this, &c] {
                        QLineEdit* codi = caixa(c.caixa);
                        // Compares the characters, since equal literals need not share an address.
                        // The VAT box's present text becomes its entry text before the table
                        // opens, as CampDeixat does when a field is left.
                        if (qstrcmp(c.boto, "B_IVA") == 0)
                            RecordarEntrada(codi);
                        ObrirTaulaCodis(c.taula, codi, caixa(c.descripcio));
                    });
    connect(findChild<QPushButton*>(QStringLiteral("B_MAGATZEM")), &QPushButton::clicked, this,
            [this] {
                // The warehouses belong to a subsystem above this one.
                ObrirTaulaCodis(
                    [] {
                        // The window is opened by name and comes back as a general type; the cast
                        // gives null if it is not a code table.
                        return qobject_cast<F_TaulaCodis*>(
                            ObrirFinestraPrincipal(QStringLiteral("F_MAGATZEMSM")));
                    },
                    caixa("TXT_MAGATZEM_ART"));
            });
    connect(findChild<QPushButton*>(QStringLiteral("B_PROVEIDOR")), &QPushButton::clicked, this,
            [this] {
                // The pick arrives later through the callback, and the destination carries this
                // window along with it. The supplier picker returns a code and a name together,
                // hence its own type instead of a plain code.
                ObrirSeleccio([this] {
                    ObrirFormulari<F_ProveidorsM>()->TriarPer(DestiSeleccio<ProveidorTriat>(
                        this, [this](const ProveidorTriat& triat) { PrendreProveidor(triat); }));
                });
            });
    // clicked fires for the user's clicks but not for setChecked, so showing a row in MostrarFila
    // does not replace its stored end date. Ticking the box removes the end date; unticking it
    // sets today's.
    connect(actiu_, &QCheckBox::clicked, this, [this](bool marcat) {
        if (marcat)
            baixa_->clear();
        else
            baixa_->setDate(QDate::currentDate());
    });
    // Document lines, stock rows and movements name the article by its code.
    ClauCanviable({&codiArticle_,
                   "Article",
                   {"Codi no vàlid !!!", "¡¡¡ Código no válido !!!", "Invalid code !!!"},
                   Existeix_Article,
                   EnUs_Article,
                   {"L'article està en ús: no se'n pot canviar el codi !!!",
                    "¡¡¡ El artículo está en uso: no se puede cambiar su código !!!",
                    "The item is in use: its code cannot be changed !!!"},
                   CodiArticleLliure});
    // Comes last, when all the boxes of the window exist.
    IntroComTab_Formulari(this);
}

F_Article::~F_Article() = default;

// Today's date goes in before the base class loads, so that it cannot overwrite what the row
// brings.
void F_Article::Load() {
    alta_->setDate(QDate::currentDate());
    baixa_->setDate(QDate::currentDate());
    FormulariFitxa::Load();
}

// Uses the accepted code, which ClauCanviable can reach through the pointer it was given, so a
// later read follows a changed code.
ConsultaSql F_Article::ConsultaFila() const {
    return SqlFitxa_Article(codiArticle_);
}

// Null columns show as empty text. Each code is put in its box before its description is looked
// up, because omplirDescripcio reads the box and not the row.
void F_Article::MostrarFila(const platform::Recordset& rs) {
    const auto valor = [&](const char* columna) { return rs.value(QString::fromLatin1(columna)); };
    const auto text = [&](const char* columna) {
        const QVariant v = valor(columna);
        return v.isNull() ? QString() : v.toString();
    };
    PosarText(codi_, text("CODI_ART"));
    PosarText(caixa("TXT_DESCRIPCIO_ART"), text("DESCRIPCIO_ART"));
    PosarText(caixa("TXT_MAGATZEM_ART"), text("MAGATZEM_ART"));
    for (const CampCodi& c : kCodis) {
        PosarText(caixa(c.caixa), text(c.columna));
        omplirDescripcio(caixa(c.caixa));
    }
    for (const CampNumero& c : kNumeros)
        MostrarNumero(caixa(c.caixa), valor(c.columna), QString::fromLatin1(c.format));
    // Any number but 0 ticks the box, so both 1 and -1 count as yes; null counts as no.
    stock_->setChecked(!valor("STOCK_ART").isNull() && valor("STOCK_ART").toInt() != 0);
    actiu_->setChecked(!valor("ACTIU_ART").isNull() && valor("ACTIU_ART").toInt() != 0);
    // A missing start date leaves the box at the date it already shows, while a missing end date
    // empties its box below.
    if (const QDate alta = DataGuardada(valor("ALTA_ART")); alta.isValid())
        alta_->setDate(alta);
    baixa_->setDate(DataGuardada(valor("BAIXA_ART")));
}

// Finds the description box and the lookup through the code box's object name, and does nothing
// for a box outside kCodis.
void F_Article::omplirDescripcio(QLineEdit* codi) {
    const CampCodi* camp = BuscarCodi(codi->objectName());
    if (!camp)
        return;
    PosarText(caixa(camp->descripcio), camp->llegirDescripcio(codi->text()));
}

void F_Article::DesarFila(platform::Recordset& rs) {
    // The code changes only through an accepted change of the code field.
    EscriureValor(rs, "CODI_ART", codiArticle_);
    EscriureEditats(rs, Camps());
}

void F_Article::DesarCanvis(const platform::RowWrite& canvis) {
    Desar_Article(canvis);
}

// The supplier picked in the supplier list: its code and name shown, the code
// selected with the focus.
void F_Article::PrendreProveidor(const ProveidorTriat& triat) {
    EscriureCodi(caixa("TXT_PROVEIDOR_ART"), caixa("NO_RAO_SOCIAL_PRO"),
                 {triat.nif, triat.raoSocial});
}

// camp is the column name of the price just changed, such as "COST_ART", not the name of its box.
// The rule gets all four prices and returns them in the order cost, margin, net price, discount;
// the indexes below depend on that order. All four boxes are rewritten, the changed one included.
void F_Article::RecalcularPreus_Article(const QString& camp) {
    const auto llegir = [this](const char* nom) { return NumeroCaixa(caixa(nom)).toDouble(); };
    const std::array<double, 4> preus =
        CalcularPreus_Article(llegir("TXT_COST_ART"), llegir("TXT_MARGE_ART"),
                              llegir("TXT_PVP_NET_ART"), llegir("TXT_DESCOMPTE_ART"), camp);
    const QString diners = QString::fromLatin1(kDinersFormat);
    const QString percent = QString::fromLatin1(kPercentFormat);
    PosarNumero(caixa("TXT_COST_ART"), preus[0], diners);
    PosarNumero(caixa("TXT_MARGE_ART"), preus[1], percent);
    PosarNumero(caixa("TXT_PVP_NET_ART"), preus[2], diners);
    PosarNumero(caixa("TXT_DESCOMPTE_ART"), preus[3], percent);
}

void F_Article::CampDeixat(QWidget* camp) {
    // The cast is unchecked, so the widget must be a line edit, as are all the boxes the
    // constructor passes to Vigilar.
    auto* box = static_cast<QLineEdit*>(camp);
    const QString entrada = TextEntrada(box);
    if (BuscarCodi(box->objectName())) {
        if (box->text() != entrada)
            omplirDescripcio(box);
    } else if (const CampNumero* numero = BuscarNumero(box->objectName())) {
        // Prices are compared as numbers, not as texts: a box that held 0 and is now empty reads
        // as 0 both times, so nothing is re-priced.
        const std::optional<double> ara = Numero(box->text());
        if (!ara) {
            // What does not read as a number gives way to the number it held.
            box->setText(entrada);
        } else if (numero->preu && ara != Numero(entrada)) {
            RecalcularPreus_Article(QString::fromLatin1(numero->columna));
        }
    }
    // Makes the text now in the box, corrected or not, the one the next leaving is compared with.
    // Without it, a later visit that changes nothing would still be measured against the older
    // text and re-price again.
    RecordarEntrada(box);
}
