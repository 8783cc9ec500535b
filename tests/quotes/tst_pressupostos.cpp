// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// Quote records: numbering, states, and the VAT footer checked against a
// reference worked out in whole cents. Deleting a line or a quote, with its
// question and boxes, is tested in tst_esborrarpressupost.
// Creating without a firm and numbering lines are tested over the kinds
// (sales_lines/tst_creaciodocuments).
#include "core/Errors.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "quotes/rules/M_Pressupostos.h"
#include "support/FooterReference.h"
#include "support/ProgramFolder.h"
#include "support/QuoteRows.h"

#include <QTest>

using namespace quote_rows;

// Calls the quote rules directly against a database, with no window open: a test stores rows
// through the quote_rows helpers or Crear_Pressupost, calls a rule, then compares its answer and
// the stored rows. Each test function, and each row of its data table, gets a program folder of
// its own from init, so quote numbers can repeat between tests. The current firm is global state
// that init sets before a quote can be created. Deleting rows and rebuilding the footer run in a
// Transaccio opened by the test, and their writes stay only once it commits.
class TestPressupostos : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
        NomEmpresaActual = "Firma U";
        IdiomaActual = 0;
    }
    void cleanup() {
        folder_.reset();
        // footerRowOfAPercentageWithDecimals changes the default locale of the whole process.
        // Restoring it here, and not at the end of that test, also covers a failed check, which
        // returns early.
        QLocale::setDefault(QLocale::c());
    }

    // Numbers are counted per firm; the highest one freed is given out again,
    // to a quote that starts with nothing.
    void numbering() {
        QCOMPARE(Crear_Pressupost(QDate(2026, 3, 31)), 1);
        addQuote(9, kOther);
        // The other firm's 9 does not count: this firm's highest number is 1, so 2 comes next.
        QCOMPARE(Crear_Pressupost(), 2);
        QCOMPARE(
            Connexio.scalar("SELECT DATA_PC FROM PRESSUPOSTCAP WHERE NUMALB_PC = 1").toString(),
            QString("2026-03-31"));
        QCOMPARE(
            Connexio.scalar("SELECT EMP_DESC_PC FROM PRESSUPOSTCAP WHERE NUMALB_PC = 2").toString(),
            QString("Firma U"));
        QVERIFY(
            Connexio.scalar("SELECT CLIENT_PC FROM PRESSUPOSTCAP WHERE NUMALB_PC = 2").isNull());
        {
            // The block ends the transaction before the next quote is created. With quote 2 gone
            // the highest number is 1 again, so 2 is given out a second time.
            Transaccio transaccio;
            EsborrarFiles_Document(TaulesPressupost, 2, kFirm);
            transaccio.commit();
        }
        QCOMPARE(Crear_Pressupost(), 2);
        QVERIFY(!TeLinies_Pressupost(2, kFirm));
        QCOMPARE(TotalBrut_Pressupost(2, kFirm), 0.0);
        QCOMPARE(SeguentNumero_Pressupost(kOther), 10);
    }

    // One accepted line is enough for state 1, as 1, 1, 0 shows; a closed flag of -1 gives 2. A
    // quote without lines does not count as fully accepted.
    void states_data() {
        QTest::addColumn<int>("closed");
        QTest::addColumn<QList<int>>("accepted"); // one entry per line
        QTest::addColumn<int>("editState");
        QTest::addColumn<bool>("allAccepted");
        QTest::newRow("no lines") << 0 << QList<int>{} << 0 << false;
        QTest::newRow("two of three accepted") << 0 << QList<int>{1, 1, 0} << 1 << false;
        QTest::newRow("all three accepted") << 0 << QList<int>{1, 1, 1} << 1 << true;
        QTest::newRow("closed by the user") << -1 << QList<int>{0} << 2 << false;
    }
    void states() {
        QFETCH(int, closed);
        QFETCH(QList<int>, accepted);
        QFETCH(int, editState);
        QFETCH(bool, allAccepted);
        addQuote(4, kFirm, closed);
        for (int i = 0; i < accepted.size(); ++i)
            addLine(4, i + 1, 21, 0, 10, accepted[i]);
        QCOMPARE(EstatEdicio_Pressupost(4, kFirm), editState);
        QCOMPARE(LiniesAcceptades_Pressupost(4, kFirm), allAccepted);
        QCOMPARE(TeLinies_Pressupost(4, kFirm), !accepted.isEmpty());
        // Quote 99 was never added. A missing quote reads as 0, just like an open one without
        // lines, so the state cannot tell whether a quote exists.
        QCOMPARE(EstatEdicio_Pressupost(99, kFirm), 0);
        QVERIFY(!Existeix_Pressupost(4, kOther));
        QVERIFY(!TeLinies_Pressupost(4, kOther));
    }

    void totalsAndDiscounts() {
        addQuote(5);
        // No line is stored yet, so the total of 131.40 can come only from these footer rows:
        // 121.00 + 10.40.
        addFooter(5, 21, 0, 121.00);
        addFooter(5, 10, 0, 10.40);
        QCOMPARE(TotalBrut_Pressupost(5, kFirm), 131.40);
        QVERIFY(!TeDescomptes_Document(TaulesPressupost, 5, kFirm));
        addLine(5, 1, 21, 0, 10, 0, kFirm, 5);
        QVERIFY(TeDescomptes_Document(TaulesPressupost, 5, kFirm));
    }

    void footer_data() {
        QTest::addColumn<QList<double>>("lineValues"); // VAT %, surcharge %, net ...
        QTest::addColumn<QList<double>>("oldRows");    // VAT %, surcharge %, total ...
        QTest::addColumn<bool>("surchargeBox");
        QTest::addColumn<double>("total");
        // 150 net at 21 % makes 181.50 and 20 at 10 % makes 22.00, together 203.50.
        QTest::newRow("two rates")
            << QList<double>{21, 0, 100, 21, 0, 50, 10, 0, 20} << QList<double>{} << false << 203.5;
        QTest::newRow("surcharge on a new row")
            << QList<double>{21, 5.2, 100} << QList<double>{} << true << 126.2;
        // The stored row's surcharge of 0 wins over the line's 5.2 and the ticked box: 121.00, not
        // the 126.20 of the case above.
        QTest::newRow("an old row keeps its surcharge")
            << QList<double>{21, 5.2, 100} << QList<double>{21, 0, 1} << true << 121.0;
        // 21 % of 0.50 is 0.105, which becomes 0.11. The negative case below gives -0.11, so
        // halves round away from zero.
        QTest::newRow("half a cent up")
            << QList<double>{21, 0, 0.5} << QList<double>{} << false << 0.61;
        QTest::newRow("half a cent down")
            << QList<double>{21, 0, -0.5} << QList<double>{} << false << -0.61;
        QTest::newRow("netting to 0, new row stays")
            << QList<double>{10, 0, 20, 10, 0, -20} << QList<double>{} << false << 0.0;
        QTest::newRow("netting to 0, old row goes")
            << QList<double>{10, 0, 20, 10, 0, -20, 21, 0, 10} << QList<double>{10, 0, 5} << false
            << 12.1;
        // In doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17, yet the total has to come out as 0.
        QTest::newRow("a tenth and two tenths less three tenths")
            << QList<double>{21, 0, 0.1, 21, 0, 0.2, 21, 0, -0.3} << QList<double>{21, 0, 9}
            << false << 0.0;
        // The surcharge falls on the whole base of the rate, although the second line carries
        // none: 150 + 31.50 + 7.80 = 189.30.
        QTest::newRow("surcharge groups of one rate add up")
            << QList<double>{21, 5.2, 100, 21, 0, 50} << QList<double>{} << true << 189.3;
        // The 4 % line makes 10.40, and the stored 33 that no line backs still counts: 43.40.
        QTest::newRow("a rate without lines keeps its row")
            << QList<double>{4, 0, 10} << QList<double>{10, 0, 33} << false << 43.4;
    }
    void footer() {
        QFETCH(QList<double>, lineValues);
        QFETCH(QList<double>, oldRows);
        QFETCH(bool, surchargeBox);
        QFETCH(double, total);
        addQuote(6);
        const QList<footer::Line> lines = footer::Lines(lineValues);
        for (int i = 0; i < lines.size(); ++i)
            addLine(6, i + 1, lines[i].vat, lines[i].surcharge, lines[i].net);
        for (int i = 0; i + 2 < oldRows.size(); i += 3)
            addFooter(6, oldRows[i], oldRows[i + 1], oldRows[i + 2]);
        const auto expected =
            footer::Reference(lines, footer::OldRows(oldRows), footer::kTypes, surchargeBox);
        int groupsSeen = 0;
        Transaccio transaccio;
        const double got = RecalcularPeu_Pressupost(6, kFirm, surchargeBox, [&] { ++groupsSeen; });
        transaccio.commit();

        long long expectedTotal = 0;
        for (const auto& [vatH, row] : expected)
            expectedTotal += row.total;
        QCOMPARE(footer::Cents(got), expectedTotal);
        // The literal total catches a mistake that the reference might share with the rule.
        // QCOMPARE's tolerance for doubles is relative, so an expected 0.0 accepts no residue.
        QCOMPARE(got, total);
        QVERIFY(groupsSeen > 0);
        footer::Check("PRESSUPOSTPEU", "PP", 6, expected);
    }

    // A new row takes the VAT type's code and description; a percentage with
    // a decimal finds its row on either kind of workstation.
    void footerRowOfAPercentageWithDecimals_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("comma") << "ca_ES";
        QTest::newRow("point") << "en_GB";
    }
    void footerRowOfAPercentageWithDecimals() {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        Connexio.execute("INSERT INTO IVAS (CODI_IVA, DESC_IVA, PORC_IVA, RE_IVA) "
                         "VALUES ('SP', 'Especial', 5.5, 0.75)");
        addQuote(7);
        addLine(7, 1, 5.5, 0, 200);
        // The first pass inserts the row; the second must find it again by 5.5, or the count below
        // would be 2. The line carries no surcharge, so the 0.75 % comes from the VAT type: 200 +
        // 11 + 1.50 = 212.50.
        for (int pass = 0; pass < 2; ++pass) {
            Transaccio transaccio;
            QCOMPARE(RecalcularPeu_Pressupost(7, kFirm, true), 212.5);
            transaccio.commit();
        }
        QCOMPARE(count("PRESSUPOSTPEU", "NUMALB_PP", 7), 1);
        QCOMPARE(Connexio.scalar("SELECT DESC_IVA_PP FROM PRESSUPOSTPEU").toString(),
                 QString("Especial"));
        QCOMPARE(Connexio.scalar("SELECT RE_PP FROM PRESSUPOSTPEU").toDouble(), 1.5);
    }

    // A VAT % that no VAT type has fails the rebuild before its row is
    // written, and the caller's rollback undoes the rows written before it.
    void unknownRateFails() {
        addQuote(8);
        addLine(8, 1, 21, 0, 100);
        addLine(8, 2, 7, 0, 100);
        // The Transaccio lives inside the try block, so the exception destroys it, uncommitted,
        // before the handler runs and the rows are counted.
        try {
            Transaccio transaccio;
            RecalcularPeu_Pressupost(8, kFirm, false);
            transaccio.commit();
            QFAIL("no failure");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), 13);
        }
        QCOMPARE(count("PRESSUPOSTPEU", "NUMALB_PP", 8), 0);
    }
};

QTEST_MAIN(TestPressupostos)
#include "tst_pressupostos.moc"
