// Leaving the entry panel's units box with units that are no number (letters,
// infinite, beyond what the column keeps), in the
// four sales document kinds: the focus stays in the box when an article is
// given; with no article the delivery note lets the focus move on and
// starts the panel again, while the quote, the order and the invoice read
// the units first and keep it. Nothing is written either way.
#include "core/M_Idiomes.h"
#include "platform/db.h"
#include "platform/notation.h"
#include "platform_ui/DataGrid.h"
#include "sales_lines/FinestraDocument.h"
#include "sales_lines/rules/DocumentVenda.h"
#include "support/DocumentWindows.h"
#include "support/EntryPanel.h"
#include "support/SalesLines.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

class TestUnitatsPanell : public SalesDeskTest {
    Q_OBJECT

private slots:
    // Infinite units, or more than a line's units can hold, are no number
    // either: no line of infinite amount, no stock lost.
    void lettersInTheUnits_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("units");
        QTest::addColumn<bool>("kept");
        const std::pair<const char*, bool> kinds[] = {
            {"F_PRESSUPOST", true}, {"F_COMANDA", true}, {"F_ALBARA", false}, {"F_FACTURA", true}};
        for (const auto& [kind, unitsFirst] : kinds) {
            for (const char* units : {"tres", "inf", "nan", "1e20"})
                QTest::addRow("%s, an article, %s", kind, units) << kind << "A1" << units << true;
            QTest::addRow("%s, no article", kind) << kind << ""
                                                  << "tres" << unitsFirst;
        }
    }
    void lettersInTheUnits() {
        QFETCH(QString, kind);
        QFETCH(QString, article);
        QFETCH(QString, units);
        QFETCH(bool, kept);
        const KindUnderTest k = Kind(kind);
        AddDocument(k, 1);
        FinestraDocument* window = OpenDocument(k, 1);
        QVERIFY(window);
        ScriptedDialogs boxes;
        if (!article.isEmpty())
            TypeAndLeave(PanelBox(window, "ARTICLE"), article);
        TypeAndLeave(PanelBox(window, "DESCRIPCIO"), "Text");
        TypeAndLeave(PanelBox(window, "UNITATS"), units);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(Connexio
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM %1")
                                 .arg(QString::fromLatin1(k.tables->linies)))
                     .toInt(),
                 0);
        QCOMPARE(Movements(), QStringList{});
        QCOMPARE(StockA1(), 10.0);
        if (kept) {
            QCOMPARE(FocusedWidget(), PanelBox(window, "UNITATS"));
            QCOMPARE(PanelBox(window, "UNITATS")->text(), units);
            QCOMPARE(PanelBox(window, "DESCRIPCIO")->text(), QString("Text"));
            return;
        }
        // Moved on: the panel starts again, the article box takes the focus.
        QCOMPARE(PanelBox(window, "UNITATS")->text(), QString("1"));
        QCOMPARE(PanelBox(window, "DESCRIPCIO")->text(), QString());
        QTRY_COMPARE(FocusedWidget(), PanelBox(window, "ARTICLE"));
    }

    // Units typed with the point key on each workstation: read in its
    // notation, and the line, the footer and the total shown in it.
    void unitsInEachNotation_data() {
        QTest::addColumn<QLocale>("regional");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("total");
        const QLocale c = QLocale::c();
        QTest::newRow("Catalan settings, English language")
            << QLocale(QLocale::Catalan, QLocale::Spain) << 2 << "32,5"
            << "1.625,00"
            << "1.966,25";
        QTest::newRow("Spanish settings")
            << QLocale(QLocale::Spanish, QLocale::Spain) << 0 << "32,5"
            << "1.625,00"
            << "1.966,25";
        QTest::newRow("American settings, Catalan language")
            << QLocale(QLocale::English, QLocale::UnitedStates) << 0 << "32.5"
            << "1,625.00"
            << "1,966.25";
        QTest::newRow("C, Catalan") << c << 0 << "32,5"
                                    << "1.625,00"
                                    << "1.966,25";
        QTest::newRow("C, Spanish") << c << 1 << "32,5"
                                    << "1.625,00"
                                    << "1.966,25";
        QTest::newRow("C, English") << c << 2 << "32.5"
                                    << "1,625.00"
                                    << "1,966.25";
    }
    void unitsInEachNotation() {
        QFETCH(QLocale, regional);
        QFETCH(int, language);
        QFETCH(QString, typed);
        QFETCH(QString, net);
        QFETCH(QString, total);
        platform::notation::setRegionalSettings(regional);
        EstablirIdioma(language);
        const KindUnderTest k = Kind("F_ALBARA");
        AddDocument(k, 1);
        FinestraDocument* window = OpenDocument(k, 1);
        QVERIFY(window);
        ScriptedDialogs boxes;
        TypeAndLeave(PanelBox(window, "ARTICLE"), "A2");
        TypeAndLeave(PanelBox(window, "DESCOMPTE"), "0");
        PanelBox(window, "UNITATS")->setFocus();
        PanelBox(window, "UNITATS")->selectAll();
        QTest::keyClicks(PanelBox(window, "UNITATS"), "32");
        QTest::keyClick(PanelBox(window, "UNITATS"), Qt::Key_Period);
        QTest::keyClicks(PanelBox(window, "UNITATS"), "5");
        QCOMPARE(PanelBox(window, "UNITATS")->text(), typed);
        TabOut();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(LineValue(k, 1, 1, "UNITATS").toDouble(), 32.5);
        QCOMPARE(LineValue(k, 1, 1, "IMPORT_NET").toDouble(), 1625.0);
        const auto row = [](const QTableView* grid) {
            QStringList texts;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                texts << grid->model()->index(0, c).data().toString();
            return texts;
        };
        QVERIFY2(row(window->GraellaLinies()).contains(net),
                 qPrintable(row(window->GraellaLinies()).join('|')));
        QVERIFY2(row(window->GraellaPeu()).contains(total),
                 qPrintable(row(window->GraellaPeu()).join('|')));
        QCOMPARE(window->findChild<QLineEdit*>("TXT_IMPORT_AC")->text(), total);
        platform::notation::setRegionalSettings(QLocale::system());
        EstablirIdioma(0);
    }

    // A language change on a workstation without regional settings shows an
    // open document in the new language's notation: its grids and every box
    // that shows a number, the total "Import Brut" among them.
    void aLanguageChangeShowsTheOpenDocumentInTheNewNotation_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"F_PRESSUPOST", "F_COMANDA", "F_ALBARA", "F_FACTURA"})
            QTest::newRow(kind) << kind;
    }
    void aLanguageChangeShowsTheOpenDocumentInTheNewNotation() {
        QFETCH(QString, kind);
        platform::notation::setRegionalSettings(QLocale::c());
        EstablirIdioma(2);
        const KindUnderTest k = Kind(kind);
        AddDocument(k, 1);
        AddLine(k, 1, 1, "A2", 3, 1000.3);
        FinestraDocument* window = OpenDocument(k, 1);
        QVERIFY(window);
        const auto numbers = [window] {
            static const QRegularExpression number("^-?[0-9][0-9.,]*$");
            QStringList texts;
            for (const QLineEdit* box : window->findChildren<QLineEdit*>())
                if (box->isVisibleTo(window) && number.match(box->text()).hasMatch())
                    texts << box->objectName() + "=" + box->text();
            for (const QTableView* grid : {window->GraellaLinies(), window->GraellaPeu()})
                for (int c = 0; c < grid->model()->columnCount(); ++c)
                    if (!grid->isColumnHidden(c))
                        texts << grid->model()->index(0, c).data().toString();
            return texts;
        };
        const QStringList english = numbers();
        QVERIFY2(english.contains(QString("TXT_IMPORT_%1=3,631.09").arg(k.tables->sufixCap)),
                 qPrintable(english.join('|')));
        QVERIFY2(english.contains("3,000.90"), qPrintable(english.join('|')));
        ExecutarOrdre("M_Catalan");
        QStringList catalan;
        for (QString text : english)
            catalan << text.replace('.', '#').replace(',', '.').replace('#', ',');
        QCOMPARE(numbers(), catalan);
        platform::notation::setRegionalSettings(QLocale::system());
        EstablirIdioma(0);
    }
};

QTEST_MAIN(TestUnitatsPanell)
#include "tst_unitatspanell.moc"
