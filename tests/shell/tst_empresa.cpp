// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "shell/rules/M_Empresa.h"
#include "support/ProgramFolder.h"
#include "support/ReferringRows.h"

#include <QTest>

namespace {

// Flags are stored as -1 for yes and 0 for no; by default the firm is active, with VAT and without
// surcharge. The postal code is left out and so stays null, which the header block test relies on,
// as it does on the fixed address and footer.
void addFirm(const QString& code, const QString& name, int active = -1, int iva = -1, int re = 0) {
    Connexio.execute("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, ACTIU_EMP, IVA_EMP, RE_EMP, "
                     "ADREÇA_EMP, FACT_PEU1_EMP) VALUES (?, ?, ?, ?, ?, 'Carrer 1', 'Peu')",
                     {code, name, active, iva, re});
}

} // namespace

// Works on the rules through the database and the program's globals, with no window. Each test
// starts from a fresh folder and inserts the firms it needs.
class TestEmpresa : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        // The tests change the language, the user and the current firm, so these are set again
        // each time. The row of the user ADMIN is not inserted here: it has to come with the new
        // folder.
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        IdiomaActual = 0;
        UsuariActual = "ADMIN";
        EmpresaActual.clear();
    }
    void cleanup() { folder_.reset(); }

    void headerBlockWithoutAnActiveFirm() {
        addFirm("0000000001", "Inactiva", 0);
        // An inactive firm, an empty code and a code without a row: with no active firm to stand
        // in, each gives a block of the usual 11 entries, the first Desconegut and the other ten
        // empty.
        for (const QString firm : {"0000000001", "", "0000000009"}) {
            const QStringList unknown = DadesCapcalera_Empresa(firm);
            QCOMPARE(unknown.size(), 11);
            QCOMPARE(unknown.first(), QString("Desconegut"));
            QVERIFY(unknown.mid(1).join("").isEmpty());
        }
    }

    // A document prints its own firm's block while that firm is active,
    // whichever firm is current; for a firm that is not active, or that no
    // row has, the first active firm by code stands in.
    void headerBlockComesFromTheDocumentsFirm_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("its firm, current") << "0000000003"
                                           << "0000000003"
                                           << "Segona"
                                           << "0000000003";
        QTest::newRow("its firm, another current") << "0000000002"
                                                   << "0000000003"
                                                   << "Segona"
                                                   << "0000000003";
        QTest::newRow("the first active firm's code") << "0000000003"
                                                      << "0000000002"
                                                      << "Primera"
                                                      << "0000000002";
        // The inactive firm has the lowest code and 0000000003 is current, yet 0000000002 is
        // expected: neither the lowest code alone nor the current firm decides.
        QTest::newRow("its firm inactive") << "0000000003"
                                           << "0000000001"
                                           << "Primera"
                                           << "0000000002";
        QTest::newRow("a firm no row has") << "0000000003"
                                           << "0000000009"
                                           << "Primera"
                                           << "0000000002";
    }
    void headerBlockComesFromTheDocumentsFirm() {
        QFETCH(QString, current);
        QFETCH(QString, document);
        QFETCH(QString, name);
        QFETCH(QString, code);
        addFirm("0000000003", "Segona");
        addFirm("0000000001", "Inactiva", 0);
        addFirm("0000000002", "Primera");
        EmpresaActual = current;
        const QStringList block = DadesCapcalera_Empresa(document);
        QCOMPARE(block.size(), 11);
        QCOMPARE(block[0], name);
        QCOMPARE(block[1], code);
        QCOMPARE(block[2], QString("Carrer 1"));
        QCOMPARE(block[4], QString()); // Null postal code
        QCOMPARE(block[10], QString("Peu"));
    }

    // The stored -1 comes back as 1. A firm without a row gives 0 and an empty name, while a firm
    // whose name is empty gives a dash, so the two can be told apart.
    void flagsAndName() {
        addFirm("0000000001", "", -1, -1, 0);
        addFirm("0000000002", "Amb RE", -1, 0, -1);
        QCOMPARE(AplicaIVA_Empresa("0000000001"), 1);
        QCOMPARE(AplicaRE_Empresa("0000000001"), 0);
        QCOMPARE(AplicaIVA_Empresa("0000000002"), 0);
        QCOMPARE(AplicaRE_Empresa("0000000002"), 1);
        QCOMPARE(AplicaIVA_Empresa("none"), 0);
        QCOMPARE(Nom_Empresa("0000000001"), QString("-"));
        QCOMPARE(Nom_Empresa("0000000002"), QString("Amb RE"));
        QCOMPARE(Nom_Empresa("none"), QString());
        QVERIFY(Existeix_Empresa("0000000002"));
        QVERIFY(!Existeix_Empresa("0000000009"));
    }

    void selectingStoresTheFirmForTheUser() {
        addFirm("0000000001", "Fusteria");
        IdiomaActual = 2;
        // One call has to change three things: the current code, the current name that the title
        // is built from, and the firm kept in the user's row.
        Seleccionar_Empresa("0000000001");
        QCOMPARE(EmpresaActual, QString("0000000001"));
        QCOMPARE(NomEmpresaActual, QString("Fusteria"));
        QCOMPARE(TitolEmpresa(), QString("Company: Fusteria"));
        QCOMPARE(
            Connexio.scalar("SELECT EMPRESA_USU FROM USUARIS WHERE CODI_USU = 'ADMIN'").toString(),
            QString("0000000001"));
    }

    void selectingWithoutAUserRowFailsBeforeAnythingChanges() {
        addFirm("0000000001", "Fusteria");
        UsuariActual = "GONE";
        EmpresaActual = "X";
        // No user row GONE exists, so the choice cannot be stored. The current firm must still be
        // X afterwards: it may not be set before the user's row has been written.
        QVERIFY_THROWS_EXCEPTION(platform::AppError, Seleccionar_Empresa("0000000001"));
        QCOMPARE(EmpresaActual, QString("X"));
    }

    void deletion_data() {
        QTest::addColumn<QString>("table"); // a table holding a row of the firm
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("no rows") << ""
                                 << "" << true;
        // Rows in the lock table do not hold a firm back, unlike the payments, stock and receipts
        // below.
        QTest::newRow("only locks") << "LOCKS_T"
                                    << "EMPRESA_LCK" << true;
        QTest::newRow("payments") << "PAGAMENTS"
                                  << "EMPRESA_PAG" << false;
        QTest::newRow("stock") << "STOCK"
                               << "EMPRESA_ST" << false;
        QTest::newRow("receipts") << "REBUTS"
                                  << "EMPRESA_RE" << false;
    }
    void deletion() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(bool, deleted);
        addFirm("0000000001", "Fusteria");
        addFirm("0000000002", "Actual");
        // Another firm is made current because the current one is refused for that reason alone,
        // which would hide the effect of the referring row.
        EmpresaActual = "0000000002";
        if (!table.isEmpty())
            AddReferringRow(table, column, "0000000001");
        QCOMPARE(PreguntaEsborrar_Empresa("Fusteria"),
                 QString("Segur d'esborrar l'empresa Fusteria ?"));
        // An empty text means the firm was deleted; otherwise the text is the reason to show and
        // the firm's row stays.
        const QString refusal = Esborrar_Empresa("0000000001");
        QCOMPARE(Existeix_Empresa("0000000001"), !deleted);
        QCOMPARE(refusal, deleted
                              ? QString()
                              : QString("Aquesta empresa no es pot esborrar perquè té registres."));
    }

    void theCurrentFirmIsNotDeleted() {
        addFirm("0000000001", "Fusteria");
        EmpresaActual = "0000000001";
        // Language 1 gives the Spanish texts. No row refers to the firm, so being current is the
        // one ground for the refusal.
        IdiomaActual = 1;
        QCOMPARE(PreguntaEsborrar_Empresa("Fusteria"),
                 QString("¿Seguro de eliminar la empresa Fusteria ?"));
        QCOMPARE(Esborrar_Empresa("0000000001"),
                 QString("No se puede eliminar la empresa actual."));
        QVERIFY(Existeix_Empresa("0000000001"));
    }

    void createdFirmsTakeTheFirstFreeCode() {
        addFirm("0000000001", "Primera");
        addFirm("0000000003", "Tercera");
        // Codes 1 and 3 are taken, so the gap at 2 is filled rather than 4 added at the end. The
        // code is padded with zeros to ten digits and also goes into the new firm's name.
        const QString code = Crear_Empresa();
        QCOMPARE(code, QString("0000000002"));
        QCOMPARE(Nom_Empresa(code), QString("Empresa 0000000002"));
        QCOMPARE(AplicaIVA_Empresa(code), 1);
        QCOMPARE(AplicaRE_Empresa(code), 0);
        QCOMPARE(
            Connexio.scalar("SELECT ACTIU_EMP FROM EMPRESES WHERE NIF_EMP = ?", {code}).toInt(),
            -1);
    }
};

// Starts a QCoreApplication without a display, which is enough as long as no test here opens a
// window.
QTEST_GUILESS_MAIN(TestEmpresa)
#include "tst_empresa.moc"
