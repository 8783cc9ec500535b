// Engines: SQLite and PostgreSQL
// The stock list and the movement history: their queries and their windows.
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "platform/twips.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Cerca.h"
#include "stock/F_MovimentsM.h"
#include "stock/F_MovimentsS.h"
#include "stock/F_StocksM.h"
#include "stock/M_Existencies.h"
#include "stock/M_Moviments.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = QStringLiteral("0000000001");

void addStock(const QString& firm, const QString& article, const QString& warehouse, double units) {
    Connexio.execute("INSERT INTO STOCK (EMPRESA_ST, CODI_ART_ST, ALMACEN_ST, UNIDADES_ST) "
                     "VALUES (?, ?, ?, ?)",
                     {firm, article, warehouse, units});
}

void addMovement(const QString& article, const QString& when, double units,
                 const QString& warehouse = "M1", const QString& firm = kFirm) {
    Connexio.execute("INSERT INTO MOVIMIENTOS (EMPRESA_MOV, ARTICULO_MOV, FECHA_MOV, TIPO_MOV, "
                     "ALMACEN_MOV, DOCUMENTO_MOV, UNIDADES_MOV) VALUES (?, ?, ?, 'AC', ?, '1', ?)",
                     {firm, article, when, warehouse, units});
}

// One column of every row of the query.
QStringList column(const ConsultaSql& query, const QString& field) {
    platform::Recordset rs(Connexio, query.text, query.valors);
    rs.open();
    QStringList values;
    for (; !rs.eof(); rs.moveNext())
        values << rs.value(field).toString();
    return values;
}

QStringList column(platform::Recordset* rs, const QString& field) {
    QStringList values;
    for (int row = 0; row < rs->recordCount(); ++row)
        values << rs->valueAt(row, rs->fieldIndex(field)).toString();
    return values;
}

FiltresMoviments range(const QDate& from, const QDate& to) {
    FiltresMoviments f;
    f.desde = from;
    f.fins = to;
    return f;
}

} // namespace

class TestLlistesStock : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
        UsuariActual = "ADMIN";
        IdiomaActual = 0;
        SetEveryRight("M");
        Connexio.execute("INSERT INTO ALMACENES (CODI_ALM, DESC_ALM) VALUES ('M1', 'Central'), "
                         "('M2', 'Botiga')");
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART) VALUES "
                         "('A10', 'Cadira'), ('B2', 'Taula'), ('X100', 'Banc'), ('N1', NULL)");
    }
    void cleanup() {
        CloseEveryWindow();
        folder_.reset();
    }

    // The firm's rows whose article code holds the filter; "%" and "_" act
    // as pattern characters; rows of a missing article or warehouse are left out.
    void stockQuery_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("no filter") << "" << QStringList{"A10|M1", "A10|M2", "B2|M1", "X100|M2"};
        QTest::newRow("10") << "10" << QStringList{"A10|M1", "A10|M2", "X100|M2"};
        QTest::newRow("pattern") << "A_0" << QStringList{"A10|M1", "A10|M2"};
        QTest::newRow("no match") << "Z" << QStringList{};
    }
    void stockQuery() {
        QFETCH(QString, filter);
        QFETCH(QStringList, rows);
        addStock(kFirm, "X100", "M2", 1);
        addStock(kFirm, "A10", "M2", 2);
        addStock(kFirm, "A10", "M1", 3);
        addStock(kFirm, "B2", "M1", 4);
        addStock(kFirm, "GONE", "M1", 5); // no such article
        addStock(kFirm, "B2", "M9", 6);   // no such warehouse
        addStock("0000000002", "A10", "M1", 7);
        const ConsultaSql query = SqlLlista_Stock(filter);
        QCOMPARE(query.text.count("ORDER BY"), 1);
        const QStringList articles = column(query, "CODI_ART_ST");
        const QStringList warehouses = column(query, "ALMACEN_ST");
        QStringList got;
        for (int i = 0; i < articles.size(); ++i)
            got << articles[i] + "|" + warehouses[i];
        QCOMPARE(got, rows);
    }

    void stockRowDeletedAfterTheQuestion_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::newRow("ca, OK") << 0 << int(dialogs::Ok)
                                << "Segur d'esborrar aquesta existència (Art:A10 Mag:M1) ?";
        QTest::newRow("es, Cancel") << 1 << int(dialogs::Cancel)
                                    << "¿Seguro de eliminar esta existencia (Art:A10 Alm:M1) ?";
        QTest::newRow("en, OK") << 2 << int(dialogs::Ok)
                                << "Are you sure to delete this stock (Item:A10 Store:M1) ?";
    }
    void stockRowDeletedAfterTheQuestion() {
        QFETCH(int, language);
        QFETCH(int, answer);
        QFETCH(QString, question);
        IdiomaActual = language;
        addStock(kFirm, "A10", "M1", 3);
        addStock("0000000002", "A10", "M1", 3);
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Button(answer));
        Esborrar_Existencia("A10", "M1");
        QCOMPARE(boxes.last().text, question);
        QCOMPARE(boxes.last().buttons, dialogs::Ok | dialogs::Cancel);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM STOCK").toInt(),
                 answer == dialogs::Ok ? 1 : 2);
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM MOVIMIENTOS").toInt(), 0);
    }

    // The window filters by "10" only when B_Filtre is clicked, and a re-sort
    // by a column keeps the filter.
    void stockListFiltersAndSorts() {
        addStock(kFirm, "A10", "M1", 3);
        addStock(kFirm, "X100", "M2", 1);
        addStock(kFirm, "B2", "M1", 4);
        auto* list = OpenFromMenu<F_StocksM>("M_Stocks");
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QString("Existències"));
        QVERIFY(list->botoEsborrar()->isHidden());
        QCOMPARE(list->RecordsetLlista()->recordCount(), 3);
        auto* box = list->findChild<QLineEdit*>("CODI_ARTICLE");
        TypeInto(box, "10");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(list->RecordsetLlista()->recordCount(), 3);
        QTest::mouseClick(list->findChild<QPushButton*>("B_Filtre"), Qt::LeftButton);
        QCOMPARE(column(list->RecordsetLlista(), "CODI_ART_ST"), (QStringList{"A10", "X100"}));
        list->Reordenar(3); // by the warehouse's description
        QCOMPARE(column(list->RecordsetLlista(), "CODI_ART_ST"), (QStringList{"X100", "A10"}));
        list->Reordenar(4); // by the units
        QCOMPARE(column(list->RecordsetLlista(), "CODI_ART_ST"), (QStringList{"X100", "A10"}));
        QCOMPARE(list->graella()->columnCaption(4), QString("Unitats"));
    }

    // Only the administrator may type into the grid, and only the units: the
    // row of this firm is written, with no movement; a non-number is refused.
    void administratorCorrectsTheUnits_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("editable");
        QTest::newRow("ADMIN") << "ADMIN" << true;
        QTest::newRow("another user") << "PERE" << false;
        QTest::newRow("admin in small letters") << "admin" << false;
    }
    void administratorCorrectsTheUnits() {
        QFETCH(QString, user);
        QFETCH(bool, editable);
        UsuariActual = user;
        addStock(kFirm, "A10", "M1", 3);
        addStock("0000000002", "A10", "M1", 3);
        auto* list = OpenFromMenu<F_StocksM>("M_Stocks");
        platform::DataGrid* grid = list->graella();
        QCOMPARE(grid->allowUpdate(), editable);
        QVERIFY(!grid->allowAddNew());
        QCOMPARE(list->botoEsborrar()->isEnabled(), editable);
        auto* model = grid->model();
        for (int c = 0; c < 4; ++c)
            QVERIFY(!(model->flags(model->index(0, c)) & Qt::ItemIsEditable));
        QCOMPARE(bool(model->flags(model->index(0, 4)) & Qt::ItemIsEditable), editable);
        if (!editable)
            return;
        QVERIFY(!model->setData(model->index(0, 4), "tres", Qt::EditRole));
        QVERIFY(model->setData(model->index(0, 4), "0", Qt::EditRole));
        QVERIFY(grid->writePending());
        QCOMPARE(Connexio.scalar("SELECT UNIDADES_ST FROM STOCK WHERE EMPRESA_ST = ?", {kFirm})
                     .toDouble(),
                 0.0);
        QCOMPARE(Connexio.scalar("SELECT UNIDADES_ST FROM STOCK WHERE EMPRESA_ST = '0000000002'")
                     .toDouble(),
                 3.0);
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM MOVIMIENTOS").toInt(), 0);
    }

    // The range runs from the first day 00:00 up to, not including, the day
    // after the last day; a missing date drops its bound.
    void movementDates_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("listed");
        const QDate first(2026, 3, 1), last(2026, 3, 31);
        QTest::newRow("both bounds") << first << last << QStringList{"IN1", "IN2", "IN3"};
        QTest::newRow("no first day")
            << QDate() << last << QStringList{"OUT1", "IN1", "IN2", "IN3"};
        QTest::newRow("no last day")
            << first << QDate() << QStringList{"IN1", "IN2", "IN3", "OUT2"};
        QTest::newRow("no dates") << QDate() << QDate()
                                  << QStringList{"OUT1", "IN1", "IN2", "IN3", "OUT2"};
    }
    void movementDates() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, listed);
        for (const char* code : {"OUT1", "IN1", "IN2", "IN3", "OUT2"})
            Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART) VALUES (?, 'x')",
                             {code});
        addMovement("OUT1", "2026-02-28 23:59:59", 1);
        addMovement("IN1", "2026-03-01 00:00:00", 1);
        addMovement("IN2", "2026-03-15 12:00:00", 1);
        addMovement("IN3", "2026-03-31 23:59:00", 1);
        addMovement("OUT2", "2026-04-01 00:00:00", 1);
        QCOMPARE(column(SqlLlista_Moviments({}, range(from, to)), "ARTICULO_MOV"), listed);
    }

    void defaultRange_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("first");
        QTest::newRow("31 March") << QDate(2026, 3, 31) << QDate(2026, 2, 28);
        QTest::newRow("31 March, leap year") << QDate(2028, 3, 31) << QDate(2028, 2, 29);
        QTest::newRow("15 January") << QDate(2026, 1, 15) << QDate(2025, 12, 15);
    }
    void defaultRange() {
        QFETCH(QDate, today);
        QFETCH(QDate, first);
        const FiltresMoviments defaults = FiltresInicials_Moviments(today);
        QCOMPARE(defaults.desde, first);
        QCOMPARE(defaults.fins, today);
        QCOMPARE(defaults.article, QString("%"));
        QCOMPARE(defaults.descripcio, QString("%"));
    }

    // Every filter must match: the firm, both article pieces, the
    // description, the list's own filter; an emptied box still filters (a
    // Null description no longer matches); a missing article or warehouse
    // leaves the movement out.
    void movementFilters_data() {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("defaults") << ""
                                  << "%"
                                  << "%" << QStringList{"A10", "B2", "N1", "X100"};
        QTest::newRow("10 and A") << "A"
                                  << "10"
                                  << "%" << QStringList{"A10"};
        QTest::newRow("description") << ""
                                     << "%"
                                     << "aul" << QStringList{"B2"};
        QTest::newRow("emptied boxes") << ""
                                       << ""
                                       << "" << QStringList{"A10", "B2", "X100"};
        QTest::newRow("own filter only") << "10"
                                         << "%"
                                         << "%" << QStringList{"A10", "X100"};
    }
    void movementFilters() {
        QFETCH(QString, own);
        QFETCH(QString, article);
        QFETCH(QString, description);
        QFETCH(QStringList, listed);
        addMovement("A10", "2026-03-01 10:00:00", -1);
        addMovement("B2", "2026-03-01 11:00:00", 2);
        addMovement("N1", "2026-03-01 12:00:00", 2);
        addMovement("X100", "2026-03-01 13:00:00", 3, "M2");
        addMovement("A10", "2026-03-01 14:00:00", 4, "M1", "0000000002");
        addMovement("GONE", "2026-03-01 15:00:00", 5);
        addMovement("A10", "2026-03-01 16:00:00", 6, "M9");
        FiltresMoviments filters;
        filters.article = article;
        filters.descripcio = description;
        QCOMPARE(column(SqlLlista_Moviments(own, filters), "ARTICULO_MOV"), listed);
    }

    // The search window's defaults, the list opened over them (the search
    // window disabled meanwhile) and its own filter.
    // The search window offers the list's text columns by their declared
    // type: not the moment, which is text too, nor the units.
    void theSearchOffersTheTextColumnsOnly() {
        addMovement("A10", QDate::currentDate().toString(Qt::ISODate) + " 08:00:00", -2);
        auto* search = OpenFromMenu<F_MovimentsS>("M_Moviments");
        QVERIFY(search);
        QTest::mouseClick(search->findChild<QPushButton*>("B_Moviments"), Qt::LeftButton);
        auto* list = qobject_cast<F_MovimentsM*>(FormulariObert("F_MovimentsM"));
        QVERIFY(list);
        QCOMPARE(list->RecordsetLlista()->recordCount(), 1);
        QStringList offered;
        for (const QString& field : CampsCerca(*list->RecordsetLlista()))
            offered << field.toUpper();
        QCOMPARE(offered, (QStringList{"ARTICULO_MOV", "DESCRIPCIO_ART", "ALMACEN_MOV", "DESC_ALM",
                                       "TIPO_MOV", "DOCUMENTO_MOV"}));
    }

    void movementWindows() {
        const QDate today = QDate::currentDate();
        addMovement("A10", today.toString(Qt::ISODate) + " 08:00:00", -2);
        addMovement("X100", today.addMonths(-2).toString(Qt::ISODate) + " 08:00:00", 1);
        addMovement("X100", today.toString(Qt::ISODate) + " 09:00:00", 5, "M2");
        auto* search = OpenFromMenu<F_MovimentsS>("M_Moviments");
        QVERIFY(search);
        QCOMPARE(search->windowTitle(), QString("Cercar Històric de moviments"));
        const FiltresMoviments defaults = search->filtres();
        QCOMPARE(defaults.article, QString("%"));
        QCOMPARE(defaults.descripcio, QString("%"));
        QCOMPARE(defaults.desde, today.addMonths(-1));
        QCOMPARE(defaults.fins, today);

        QTest::mouseClick(search->findChild<QPushButton*>("B_Moviments"), Qt::LeftButton);
        auto* list = qobject_cast<F_MovimentsM*>(FormulariObert("F_MovimentsM"));
        QVERIFY(list);
        QVERIFY(!MarcFormulari(search)->isEnabled());
        QCOMPARE(column(list->RecordsetLlista(), "ARTICULO_MOV"), (QStringList{"A10", "X100"}));
        QVERIFY(!list->graella()->allowUpdate());
        QCOMPARE(list->graella()->columnCaption(6), QString("Tipus Doc"));
        // The columns as wide as the design lays them out, in twips; the
        // document kind and number as wide as their texts need.
        QList<int> widths;
        for (int c = 0; c < 8; ++c)
            widths << platform::twips(list->graella()->columnWidth(c));
        QCOMPARE(widths, (QList<int>{1995, 1500, 2490, 1500, 1995, 990, 900, 1095}));
        TypeInto(list->findChild<QLineEdit*>("CODI_ARTICLE"), "X");
        QTest::mouseClick(list->findChild<QPushButton*>("B_Filtre"), Qt::LeftButton);
        QCOMPARE(column(list->RecordsetLlista(), "ARTICULO_MOV"), QStringList{"X100"});
        list->Reordenar(5); // by the units, the filters kept
        QCOMPARE(column(list->RecordsetLlista(), "UNIDADES_MOV"), QStringList{"5"});
        CloseNow(list);
        QVERIFY(MarcFormulari(search)->isEnabled());

        // "Netejar" brings the defaults back.
        TypeInto(search->findChild<QLineEdit*>("TXT_ARTICLE"), "Z");
        search->findChild<platform::OptionalDateEdit*>("DT_DATA_Y")->clear();
        QTest::mouseClick(search->findChild<QPushButton*>("B_NETEJAR"), Qt::LeftButton);
        QCOMPARE(search->filtres().article, QString("%"));
        QCOMPARE(search->filtres().fins, today);
    }
};

QTEST_MAIN(TestLlistesStock)
#include "tst_llistesstock.moc"
