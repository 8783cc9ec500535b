// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// The saves of the record windows, the code tables, the customer's personal
// data and the stock correction: each a rule handed the columns the user
// changed, which writes those alone, as typed, in one transaction, and
// refuses a code changed while it is in use.
#include "catalogue/rules/M_Articles.h"
#include "catalogue/rules/M_Families.h"
#include "catalogue/rules/M_IVA.h"
#include "catalogue/rules/M_Marques.h"
#include "catalogue/rules/M_Subfamilies.h"
#include "core/DesarFila.h"
#include "core/Principal.h"
#include "core/TaulesCodis.h"
#include "partners/rules/M_CP.h"
#include "partners/rules/M_Clients.h"
#include "partners/rules/M_Proveidors.h"
#include "partners/rules/M_Venciments.h"
#include "shell/rules/M_Usuaris.h"
#include "stock/rules/M_Existencies.h"
#include "stock/rules/M_Magatzems.h"
#include "support/ProgramFolder.h"
#include "support/ReferringRows.h"
#include "support/TwoWorkstations.h"
#include "support/rules/CaughtNotices.h"

#include <QTest>

namespace {

using Escriure = void (*)(const platform::RowWrite&);

// A code table's rule, as its grid calls it, with the references of its module.
#define CODE_TABLE(columna, referencies)                                                           \
    [](const platform::RowWrite& fila) { DesarCodi_Taula(fila, columna, referencies()); }

// One kind of save: the table, its key, a text column the window writes and
// another that another workstation changes meanwhile (none: the table has no
// other), the rule, how a row is made, and a row that names the code
// elsewhere (none: the code is not checked).
struct Kind {
    const char* table;
    const char* key;
    const char* text;
    const char* other;
    Escriure save;
    QString (*create)();
    const char* referringTable;
    const char* referringColumn;
};

QString InsertCode(const char* table, const char* key) {
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES ('Z1')")
                         .arg(QString::fromLatin1(table), QString::fromLatin1(key)));
    return QStringLiteral("Z1");
}

template <const char* Table, const char* Key> QString Insert() {
    return InsertCode(Table, Key);
}

constexpr char kIvas[] = "IVAS", kCodiIva[] = "CODI_IVA";
constexpr char kMarques[] = "MARQUES", kCodiMar[] = "CODI_MAR";
constexpr char kFamilies[] = "FAMILIES", kCodiFam[] = "CODI_FAM";
constexpr char kSubfamilies[] = "SUBFAMILIES", kCodiSubf[] = "CODI_SUBF";
constexpr char kFormes[] = "FORMES_PAGAMENT", kIdFp[] = "ID_FP";
constexpr char kVenciments[] = "VENCIMENTS", kCodiVen[] = "CODI_VEN";
constexpr char kCp[] = "CP", kCpCp[] = "CP_CP";
constexpr char kAlmacenes[] = "ALMACENES", kCodiAlm[] = "CODI_ALM";
constexpr char kEmpreses[] = "EMPRESES", kNifEmp[] = "NIF_EMP";

const QHash<QString, Kind>& Kinds() {
    static const QHash<QString, Kind> kinds = {
        {"articles",
         {"ARTICLES", "CODI_ART", "DESCRIPCIO_ART", "MAGATZEM_ART", Desar_Article, Crear_Article,
          "STOCK", "CODI_ART_ST"}},
        {"customers",
         {"CLIENTS", "NIF_CLI", "RAO_SOCIAL_CLI", "NOM_COMERCIAL_CLI",
          [](const platform::RowWrite& fila) { Desar_Client(fila, std::nullopt); }, Crear_Client,
          "REBUTS", "CLIENT_RE"}},
        {"suppliers",
         {"PROVEIDORS", "NIF_PRO", "RAO_SOCIAL_PRO", "NOM_COMERCIAL_PRO", Desar_Proveidor,
          Crear_Proveidor, "ARTICLES", "PROVEIDOR_ART"}},
        {"users",
         {"USUARIS", "CODI_USU", "DESCRIPCIO_USU", "EMPRESA_USU", Desar_Usuari, Crear_Usuari,
          nullptr, nullptr}},
        {"firms",
         {"EMPRESES", "NIF_EMP", "RAO_SOCIAL_EMP", "NOM_COMERCIAL_EMP",
          [](const platform::RowWrite& fila) { DesarFila(fila); }, Insert<kEmpreses, kNifEmp>,
          nullptr, nullptr}},
        {"VAT types",
         {"IVAS", "CODI_IVA", "DESC_IVA", "PORC_IVA", CODE_TABLE("CODI_IVA", ReferenciesIva),
          Insert<kIvas, kCodiIva>, "ARTICLES", "IVA_ART"}},
        {"brands",
         {"MARQUES", "CODI_MAR", "DESCRIPCIO_MAR", nullptr,
          CODE_TABLE("CODI_MAR", ReferenciesMarca), Insert<kMarques, kCodiMar>, "ARTICLES",
          "MARCA_ART"}},
        {"families",
         {"FAMILIES", "CODI_FAM", "DESCRIPCIO_FAM", nullptr,
          CODE_TABLE("CODI_FAM", ReferenciesFamilia), Insert<kFamilies, kCodiFam>, "ARTICLES",
          "FAMILIA_ART"}},
        {"subfamilies",
         {"SUBFAMILIES", "CODI_SUBF", "DESCRIPCIO_SUBF", nullptr,
          CODE_TABLE("CODI_SUBF", ReferenciesSubfamilia), Insert<kSubfamilies, kCodiSubf>,
          "ARTICLES", "SUBFAMILIA_ART"}},
        {"payment forms",
         {"FORMES_PAGAMENT", "ID_FP", "DESCRIPCIO_FP", "COMPTE_EMI_FP",
          CODE_TABLE("ID_FP", ReferenciesFormaPagament), Insert<kFormes, kIdFp>, "VENCIMENTS",
          "FP_VEN"}},
        {"due-date terms",
         {"VENCIMENTS", "CODI_VEN", "DESCRIPCIO_VEN", "DIES_VEN",
          CODE_TABLE("CODI_VEN", ReferenciesVenciment), Insert<kVenciments, kCodiVen>, "CLIENTS",
          "VENCIMENT_CLI"}},
        {"postal codes",
         // A row without a key of its own is named by every column: a change
         // elsewhere in it refuses the save, as the next test shows.
         {"CP", "CP_CP", "PROVINCIA_CP", nullptr, CODE_TABLE("CP_CP", ReferenciesCP),
          Insert<kCp, kCpCp>, "PROVEIDORS", "CP_PRO"}},
        {"warehouses",
         {"ALMACENES", "CODI_ALM", "DESC_ALM", "STOCK_NEG_ALM",
          CODE_TABLE("CODI_ALM", ReferenciesMagatzem), Insert<kAlmacenes, kCodiAlm>, "STOCK",
          "ALMACEN_ST"}},
    };
    return kinds;
}

QString Table(const Kind& kind) {
    return QString::fromLatin1(kind.table);
}

QString Column(const char* column) {
    return QString::fromLatin1(column);
}

// The row of that key as the window reads it, with the values set as the
// window sets what the user changed, and what it hands the rule.
platform::RowWrite Changed(const Kind& kind, const QString& key, const QVariantMap& values) {
    platform::Recordset row(
        Connexio,
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(Table(kind), Column(kind.key)), {key});
    row.open();
    for (auto it = values.begin(); it != values.end(); ++it)
        row.setValue(it.key(), it.value());
    return row.pendingWrite(Table(kind));
}

QVariant Stored(const Kind& kind, const QString& key, const char* column) {
    return Connexio.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(Column(column), Table(kind), Column(kind.key)),
                           {key});
}

int Rows(const Kind& kind, const QString& key) {
    return Connexio
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                    .arg(Table(kind), Column(kind.key)),
                {key})
        .toInt();
}

// A value of the other column, as another workstation writes it.
QVariant OtherValue(const Kind& kind) {
    const auto type = Connexio.columnType(Table(kind), Column(kind.other));
    return type == platform::Connection::ColumnType::Text ? QVariant("elsewhere") : QVariant(7);
}

} // namespace

class TestDesarFila : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> two_;

    void kinds(bool checkedOnly) {
        QTest::addColumn<QString>("kind");
        for (auto it = Kinds().begin(); it != Kinds().end(); ++it)
            if (!checkedOnly || it.value().referringTable)
                QTest::newRow(qPrintable(it.key())) << it.key();
    }

private slots:
    void init() {
        two_ = std::make_unique<TwoWorkstations>();
        IdiomaActual = 0;
    }
    void cleanup() { two_.reset(); }

    // The rule writes the column the user changed and nothing else: what
    // another workstation stored meanwhile in another column stays.
    void onlyTheChangedColumnIsWritten_data() { kinds(false); }
    void onlyTheChangedColumnIsWritten() {
        QFETCH(QString, kind);
        const Kind& k = Kinds()[kind];
        const QString key = k.create();
        const platform::RowWrite write = Changed(k, key, {{Column(k.text), "typed"}});
        QCOMPARE(write.columns.size(), 1);
        if (k.other)
            two_->other().execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                      .arg(Table(k), Column(k.other), Column(k.key)),
                                  {OtherValue(k), key});
        k.save(write);
        QCOMPARE(Stored(k, key, k.text).toString(), QString("typed"));
        if (k.other)
            QCOMPARE(Stored(k, key, k.other).toString(), OtherValue(k).toString());
    }

    // A column another workstation changed since the window read it is not
    // written over: the save is refused as a row changed, and nothing of it
    // is stored.
    void aColumnChangedElsewhereIsRefused_data() { kinds(false); }
    void aColumnChangedElsewhereIsRefused() {
        QFETCH(QString, kind);
        const Kind& k = Kinds()[kind];
        const QString key = k.create();
        const platform::RowWrite write =
            Changed(k, key, {{Column(k.text), "typed"}, {Column(k.key), "Z2"}});
        two_->other().execute(QStringLiteral("UPDATE %1 SET %2 = 'elsewhere' WHERE %3 = ?")
                                  .arg(Table(k), Column(k.text), Column(k.key)),
                              {key});
        try {
            k.save(write);
            QFAIL("the save was not refused");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), platform::err::RowChanged);
        }
        QCOMPARE(Stored(k, key, k.text).toString(), QString("elsewhere"));
        QCOMPARE(Rows(k, "Z2"), 0);
    }

    // A code that another table names is not changed: the rule says that it
    // is in use and where, in the interface language, and writes nothing of
    // the save; an unused code, or a change of letter case, is written.
    void aCodeInUseIsNotRenamed_data() { kinds(true); }
    void aCodeInUseIsNotRenamed() {
        QFETCH(QString, kind);
        const Kind& k = Kinds()[kind];
        const QString key = k.create();
        AddReferringRow(Column(k.referringTable), Column(k.referringColumn), key);
        const QStringList texts = {
            QStringLiteral("El codi %1 està en ús a %2: no se'n pot canviar el codi !!!"),
            QStringLiteral("¡¡¡ El código %1 está en uso en %2: no se puede cambiar su código !!!"),
            QStringLiteral("The code %1 is in use in %2: its code cannot be changed !!!")};
        for (int language = 0; language < 3; ++language) {
            IdiomaActual = language;
            try {
                k.save(Changed(k, key, {{Column(k.key), "Z2"}, {Column(k.text), "typed"}}));
                QFAIL("the change of code was not refused");
            } catch (const platform::AppError& error) {
                QCOMPARE(error.number(), ErrCodiEnUs);
                QCOMPARE(error.description(), texts[language].arg(key, Column(k.referringTable)));
            }
        }
        QCOMPARE(Rows(k, key), 1);
        QCOMPARE(Rows(k, "Z2"), 0);
        QVERIFY(Stored(k, key, k.text).toString() != QString("typed"));

        k.save(Changed(k, key, {{Column(k.key), key.toLower()}}));
        QCOMPARE(Stored(k, key, k.key).toString(), key.toLower());

        Connexio.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                             .arg(Column(k.referringTable), Column(k.referringColumn)),
                         {key});
        k.save(Changed(k, key.toLower(), {{Column(k.key), "Z2"}}));
        QCOMPARE(Rows(k, "Z2"), 1);
        QCOMPARE(Rows(k, key), 0);
    }

    // Numbers reach the row as typed, not as a box shows them: an article
    // whose cost is 0.125 and last cost 0.0875 keeps both when only its
    // description changes, and a cost typed with more decimals than the box
    // shows is stored whole.
    void numbersAreStoredAsTyped() {
        const Kind& k = Kinds()["articles"];
        const QString key = Crear_Article();
        Connexio.execute("UPDATE ARTICLES SET COST_ART = 0.125, ULTIM_COST_ART = 0.0875 "
                         "WHERE CODI_ART = ?",
                         {key});
        Desar_Article(Changed(k, key, {{"DESCRIPCIO_ART", "typed"}}));
        QCOMPARE(Stored(k, key, "COST_ART").toDouble(), 0.125);
        QCOMPARE(Stored(k, key, "ULTIM_COST_ART").toDouble(), 0.0875);
        Desar_Article(Changed(k, key, {{"COST_ART", 0.1275}}));
        QCOMPARE(Stored(k, key, "COST_ART").toDouble(), 0.1275);
        QCOMPARE(Stored(k, key, "ULTIM_COST_ART").toDouble(), 0.0875);
    }

    // The session follows its own user: a change of the logged-in user's
    // code is the session's once stored, and that user is then never
    // deleted; another user's change leaves the session alone.
    void theSessionFollowsItsUsersCode() {
        const Kind& k = Kinds()["users"];
        const QString own = Crear_Usuari();
        const QString other = Crear_Usuari();
        UsuariActual = own;
        Desar_Usuari(Changed(k, other, {{"CODI_USU", "OTHER"}}));
        QCOMPARE(UsuariActual, own);
        Desar_Usuari(Changed(k, own, {{"CODI_USU", "RENAMED"}, {"DESCRIPCIO_USU", "Me"}}));
        QCOMPARE(UsuariActual, QString("RENAMED"));
        QCOMPARE(NomUsuariActual, QString("Me"));
        QVERIFY(!Esborrar_Usuari("RENAMED").isEmpty());
        QCOMPARE(Rows(k, "RENAMED"), 1);
        QVERIFY(Esborrar_Usuari("OTHER").isEmpty());
        QCOMPARE(Rows(k, "OTHER"), 0);
    }

    // The personal data: a customer without its row gets it made with what
    // was typed and its current name, even when another workstation made it
    // meanwhile (what was typed there in other columns stays); a row read is
    // written in its typed columns only; they follow a changed tax number,
    // all in the customer's one transaction.
    void thePersonalDataGoWithTheCustomer() {
        const Kind& k = Kinds()["customers"];
        const QString nif = Crear_Client();
        Connexio.execute("DELETE FROM CLIENTS_DADES WHERE NIF_CLID = ?", {nif});
        platform::Recordset dades(Connexio, "SELECT * FROM CLIENTS_DADES WHERE NIF_CLID = ?",
                                  {nif});
        dades.open();
        dades.addNew();
        dades.setValue("PROFESSIO_CLID", "Typed");
        const platform::RowWrite nova = dades.pendingWrite("CLIENTS_DADES");
        dades.cancelUpdate();
        two_->other().execute(
            "INSERT INTO CLIENTS_DADES (NIF_CLID, NOTES_CLID) VALUES (?, 'Elsewhere')", {nif});
        Desar_Client(Changed(k, nif, {{"RAO_SOCIAL_CLI", "Name"}}), nova);
        QCOMPARE(Connexio.firstRow("SELECT CLIENT_DESC_CLID, PROFESSIO_CLID, NOTES_CLID "
                                   "FROM CLIENTS_DADES WHERE NIF_CLID = ?",
                                   {nif}),
                 (QVariantList{"Name", "Typed", "Elsewhere"}));

        dades.requery();
        dades.setValue("NOTES_CLID", "Mine");
        const platform::RowWrite llegida = dades.pendingWrite("CLIENTS_DADES");
        two_->other().execute("UPDATE CLIENTS_DADES SET PROFESSIO_CLID = 'Other' "
                              "WHERE NIF_CLID = ?",
                              {nif});
        Desar_Client(Changed(k, nif, {{"NIF_CLI", "Z2"}}), llegida);
        QCOMPARE(Connexio.firstRow("SELECT CLIENT_DESC_CLID, PROFESSIO_CLID, NOTES_CLID "
                                   "FROM CLIENTS_DADES WHERE NIF_CLID = 'Z2'"),
                 (QVariantList{"Name", "Other", "Mine"}));
        QCOMPARE(
            Connexio.scalar("SELECT COUNT(*) FROM CLIENTS_DADES WHERE NIF_CLID = ?", {nif}).toInt(),
            0);
    }

    // The stock list's correction writes the units alone, as typed, and is
    // refused for a row another workstation corrected meanwhile.
    void aStockCorrectionWritesTheUnits() {
        Connexio.execute("INSERT INTO STOCK (EMPRESA_ST, CODI_ART_ST, ALMACEN_ST, UNIDADES_ST) "
                         "VALUES ('E1', 'A1', 'M1', 3)");
        const QString sql = "SELECT CODI_ART_ST, ALMACEN_ST, UNIDADES_ST, EMPRESA_ST FROM STOCK "
                            "WHERE EMPRESA_ST = 'E1'";
        platform::Recordset list(Connexio, sql);
        list.open();
        list.setValue("UNIDADES_ST", 7.125);
        list.setValue("ALMACEN_ST", "M2");
        Corregir_Existencia(list.pendingWrite("STOCK"));
        QCOMPARE(Connexio.firstRow(sql), (QVariantList{"A1", "M1", 7.125, "E1"}));

        list.requery();
        list.setValue("UNIDADES_ST", 9);
        two_->other().execute("UPDATE STOCK SET UNIDADES_ST = 5 WHERE EMPRESA_ST = 'E1'");
        QVERIFY_THROWS_EXCEPTION(platform::AppError,
                                 Corregir_Existencia(list.pendingWrite("STOCK")));
        QCOMPARE(Connexio.scalar("SELECT UNIDADES_ST FROM STOCK").toDouble(), 5.0);
    }
};

QTEST_MAIN(TestDesarFila)
#include "tst_desarfila.moc"
