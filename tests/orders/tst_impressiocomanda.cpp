// Engines: SQLite and PostgreSQL
// The layout of the printed order. What its editor prints and mails is tested
// with the quote's and the delivery note's (sales_lines/tst_impressiodocuments).
#include "core/Principal.h"
#include "orders/DR_Comanda_Valorat.h"
#include "platform_ui/report/report.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/PrintRows.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QTest>

using platform::report::Report;

// Builds the order report in memory and compares its sections and controls with fixed positions
// and sizes. The layout slot takes a fresh Report from NouDR_Comanda_Valorat and looks things up
// by section number and control name, so renaming a control or moving it to another section breaks
// the test just as a shifted edge does. Around the slot, init prepares the desk and the main
// window, and cleanup closes the desk through the same stations_ pointer.
class TestImpressioComanda : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        AddPrintCustomer("B0002", "comandes@costa.example");
        // If this check fails, Qt Test does not run the slot, so layout never starts without an
        // active main window.
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    void layout() {
        Report report = NouDR_Comanda_Valorat();
        // With height 0, section 1 stays in the report but takes up no room.
        QCOMPARE(report.section(1).height, 0);
        QCOMPARE(report.section(2).height, 5355);
        QCOMPARE(report.section(3).height, 300);
        QCOMPARE(report.section(4).height, 506);
        QCOMPARE(report.section(5).height, 2539);
        QCOMPARE(report.control(2, "L_RAO_SOCIAL_EMP").left, 1140);
        QCOMPARE(report.control(2, "L_RAO_SOCIAL_EMP").height, 645);
        QCOMPARE(report.control(2, "L_CP_POBLACIO_EMP").top, 1410);
        QCOMPARE(report.control(2, "L_NOM_FISCAL").top, 3120);
        QVERIFY(report.control(2, "L_POBLACIO").canGrow);
        QCOMPARE(report.control(2, "L_TXT_OBSR").width, 6495);
        QCOMPARE(report.control(2, "L_DESCRIPCIO_CL").left, 630);
        QCOMPARE(report.control(2, "L_TOTAL_IMPORT_CL").left, 9840);
        QCOMPARE(report.control(3, "TXT_DESCRIPCIO_CL").width, 6765);
        QVERIFY(report.control(3, "TXT_DESCRIPCIO_CL").canGrow);
        QCOMPARE(report.control(3, "TXT_UNITATS_CL").top, 15);
        QCOMPARE(report.control(3, "TXT_PREU_UNITARI_CL").left, 8070);
        QCOMPARE(report.control(3, "TXT_TOTAL_IMPORT_CL").height, 240);
        // The caption is compared as the report holds it, with %p and %P not yet replaced.
        QCOMPARE(report.control(4, "Texto20").caption, QString("%p/%P"));
        QCOMPARE(report.control(4, "Texto20").left, 9345);
        QCOMPARE(report.control(5, "L_NETO").left, 7050);
        QCOMPARE(report.control(5, "L_NETO_IMP").left, 9690);
        QCOMPARE(report.control(5, "L_BASE_1").left, 4230);
        QCOMPARE(report.control(5, "L_IVA_PORC").left, 5325);
        QCOMPARE(report.control(5, "L_IMPORT_BRUT_4").left, 9705);
        QCOMPARE(report.control(5, "L_IMPORT_BRUT_4").top, 1650);
        QCOMPARE(report.control(5, "L_IMPORT_TOTAL").left, 5925);
        QCOMPARE(report.control(5, "L_IMPORT_TOTAL_IMP").top, 1995);
        // find gives a false result for a name the section lacks. L_IMPORT_BRUT_4 is expected
        // above, while an L_BASE_5 would be one row too many.
        QVERIFY(!report.find(5, "L_BASE_5"));
        QVERIFY(!report.find(2, "IMG_LOGO"));
    }
};

QTEST_MAIN(TestImpressioComanda)
#include "tst_impressiocomanda.moc"
