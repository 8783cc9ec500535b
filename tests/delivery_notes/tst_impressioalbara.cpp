// Engines: SQLite and PostgreSQL
// The layout of the printed delivery note. What its editor prints and mails
// is tested with the quote's and the order's (sales_lines/tst_impressiodocuments).
#include "core/Principal.h"
#include "delivery_notes/DR_Albara_Valorat.h"
#include "platform_ui/report/report.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/PrintRows.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QTest>

using platform::report::Report;

// Checks the report's geometry as built, with no delivery note opened or printed; each expected
// number is an exact coordinate, so any deliberate layout change must be made here too.
class TestImpressioAlbara : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    // Runs once, ahead of every init(), because a default locale reaches only the QLocale objects
    // constructed after it is set.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        AddPrintFirm("0000000001");
        AddPrintCustomer("B0002", "comandes@costa.example");
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // QCOMPARE returns at the first mismatch, so one moved control hides the results of the checks
    // below it.
    void layout() {
        Report report = NouDR_Albara_Valorat();
        QCOMPARE(report.section(2).height, 3240);
        QCOMPARE(report.section(3).height, 285);
        QCOMPARE(report.section(4).height, 506);
        QCOMPARE(report.control(2, "L_RAO_SOCIAL_EMP").top, 30);
        QCOMPARE(report.control(2, "L_CP_POBLACIO_EMP").top, 1290);
        QCOMPARE(report.control(3, "TXT_TOTAL_IMPORT_AL").left, 9840);
        // At 240 high in a section of 285, the control leaves 45 units for its top offset and any
        // gap beneath.
        QCOMPARE(report.control(3, "TXT_TOTAL_IMPORT_AL").height, 240);
        QCOMPARE(report.control(4, "Texto20").caption, QString("%p/%P"));
        QCOMPARE(report.control(5, "L_NETO").left, 7065);
        QCOMPARE(report.control(5, "L_BASE_1").left, 4245);
        QCOMPARE(report.control(5, "L_IMPORT_BRUT_4").left, 9720);
        QCOMPARE(report.control(5, "L_IMPORT_BRUT_4").top, 1650);
        QCOMPARE(report.control(5, "L_IMPORT_TOTAL_IMP").left, 9000);
        // Absence is tested through find(), whose result converts to false; the numbered rows
        // reach 4 above, and no fifth base may appear.
        QVERIFY(!report.find(5, "L_BASE_5"));
        QVERIFY(!report.find(2, "IMG_LOGO"));
    }
};

QTEST_MAIN(TestImpressioAlbara)
#include "tst_impressioalbara.moc"
