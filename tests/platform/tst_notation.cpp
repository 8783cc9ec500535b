// One notation for every number and date, over the workstations the program
// meets: Catalan, Spanish and American English regional settings, and a
// workstation without any (C) in each interface language. A number is typed
// with either point key, read back, shown in a box, a grid and a PDF; a date
// is shown and read; what is no number is refused; a language change on a C
// workstation shows the open boxes and grids in the new notation.
#include "platform/format.h"
#include "platform/notation.h"
#include "platform/numbers.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/keyboard.h"
#include "platform_ui/numberbox.h"
#include "platform_ui/report/render.h"
#include "setup/Installer.h"
#include "support/PdfText.h"
#include "support/ProgramFolder.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

using platform::DataGrid;
using platform::Recordset;
using Kind = platform::RecordsetModel::Kind;
namespace notation = platform::notation;
namespace report = platform::report;

// Every test gets a fresh database with one row in T, read by rs_ and shown by grid_. The notation
// is state shared by the whole process, so a test that depends on it sets it first, and cleanup
// puts it back to C with Catalan.
class TestNotation : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;
    // One connection object serves all the tests; init opens it and cleanup closes it.
    platform::Connection db_{QStringLiteral("notation")};
    std::unique_ptr<Recordset> rs_;
    std::unique_ptr<DataGrid> grid_;
    // Lives as long as the test object; the rows of the data-driven test all write their PDF here
    // under the same file name.
    QTemporaryDir dir_;

    // Asks the database itself, past the recordset and the grid, so it shows what was really
    // written.
    QVariant stored(const QString& sql) { return db_.scalar(sql); }

    // The text of the first row's cell as the model gives it for display, so already formatted,
    // not the raw value.
    QString cell(int column) const {
        return grid_->model()->data(grid_->model()->index(0, column)).toString();
    }

    // Types the way a user does, starting on a selected cell without opening an editor first. The
    // grid must be in an active window, or there is no focus widget to send the later keys to.
    void typeIntoCell(int column, const QString& text) {
        grid_->setFocus();
        grid_->setCurrentIndex(grid_->model()->index(0, column));
        // The first key goes to the grid and opens the cell's editor; the remaining ones go to
        // whatever holds the focus by then, which is that editor.
        QTest::keyClicks(grid_.get(), text.left(1));
        for (const QChar c : text.mid(1)) {
            // Sent as a key press of its own, since it is the point key, not the character, that
            // gets turned into the notation's separator.
            if (c == '.')
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Period);
            else
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
        }
        // Tab tries to leave the cell. A text that is refused keeps its editor open and focused,
        // which the refusal test relies on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    // The point keys as the user presses them: "." the main keyboard's, "," the keypad's.
    static void pressKeys(QWidget* box, const QString& keys) {
        // A comma in keys stands for a key, not for a typed comma: both branches send Key_Period
        // and differ in the keypad modifier alone.
        for (const QChar c : keys) {
            if (c == '.')
                QTest::keyClick(box, Qt::Key_Period, Qt::NoModifier);
            else if (c == ',')
                QTest::keyClick(box, Qt::Key_Period, Qt::KeypadModifier);
            else
                QTest::keyClicks(box, QString(c));
        }
    }

    // Sets both things the notation depends on. Regional settings other than C decide by
    // themselves; with C, the language decides.
    static void workstation(const QLocale& regional, const QString& language) {
        notation::setRegionalSettings(regional);
        notation::setLanguage(language);
    }

    // Rows shared by tests that run under each workstation: the decimal separator, 1234.5 under
    // "#,##0.00", and 15 December 2026 as that workstation writes them.
    static void notations() {
        QTest::addColumn<QLocale>("regional");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("date");
        // The C locale stands for a workstation without regional settings.
        const QLocale c = QLocale::c();
        // Settings and language disagree on purpose here and in the American row: the settings
        // must win.
        QTest::newRow("Catalan settings, English language")
            << QLocale(QLocale::Catalan, QLocale::Spain) << "en"
            << ","
            << "1.234,50"
            << "15/12/2026";
        QTest::newRow("Spanish settings") << QLocale(QLocale::Spanish, QLocale::Spain) << "ca"
                                          << ","
                                          << "1.234,50"
                                          << "15/12/2026";
        QTest::newRow("American settings, Catalan language")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "ca"
            << "."
            << "1,234.50"
            << "12/15/2026";
        QTest::newRow("C, Catalan") << c << "ca"
                                    << ","
                                    << "1.234,50"
                                    << "15/12/2026";
        QTest::newRow("C, Spanish") << c << "es"
                                    << ","
                                    << "1.234,50"
                                    << "15/12/2026";
        // English numbers with the day first: without regional settings, English means the British
        // date order, not the American one.
        QTest::newRow("C, English") << c << "en"
                                    << "."
                                    << "1,234.50"
                                    << "15/12/2026";
    }

private slots:
    // The regional settings are the system's: run by CTest once more with a
    // Spanish LC_ALL, which PELVANOR_EXPECTED_NOTATION names. First, before
    // any test sets them.
    void theRegionalSettingsAreTheWorkstations() {
        // Without the variable, the run expects a machine that has no regional settings.
        const QString expected = qEnvironmentVariable("PELVANOR_EXPECTED_NOTATION", "C");
        QCOMPARE(notation::regionalSettings().name(), expected);
        // English would bring en_GB on a C workstation; with real settings, such as Spanish ones,
        // the locale must stay theirs despite the language.
        notation::setLanguage("en");
        QCOMPARE(notation::locale().name(), expected == "C" ? "en_GB" : expected);
    }

    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        // The folder comes first because the database file lies in it.
        db_.open(folder_->mainDatabase());
        db_.execute(setup::StatementFor(db_, "CREATE TABLE T (CODI VARCHAR(5) PRIMARY KEY NOT "
                                             "NULL, PREU DOUBLE PRECISION, DATA DATA_TEXT)"));
        // The date is stored as ISO text, whatever notation it is later shown in. This is the
        // single row behind every cell(column) call.
        db_.execute("INSERT INTO T VALUES ('A', 1234.5, '2026-12-15')");
        rs_ = std::make_unique<Recordset>(db_, "SELECT * FROM T ORDER BY CODI");
        // Names the table that edits made through the query are written to.
        rs_->setUpdateTable("T");
        rs_->open();
        grid_ = std::make_unique<DataGrid>();
        // The grid gets a plain pointer; rs_ remains the owner and has to outlive the grid's use
        // of it.
        grid_->setRecordset(rs_.get());
        platform::RecordsetModel::Column preu{"PREU", "Preu", Kind::Number};
        preu.format = "#,##0.00";
        // Makes the point key type the notation's separator in this column's editor, as the call
        // on a QLineEdit does for a box.
        preu.pointAsDecimalSeparator = true;
        // The order matters to the tests: column 1 is the price and column 2 the date.
        grid_->setColumns({{"CODI", "Codi"}, preu, {"DATA", "Data", Kind::Date}});
        // Without this the cells could not be typed into.
        grid_->setAllowUpdate(true);
    }
    void cleanup() {
        // Undone in the reverse order of init: the grid before the recordset it points to, the
        // recordset before its connection closes, and the connection before the folder that holds
        // its file.
        grid_.reset();
        rs_.reset();
        db_.close();
        folder_.reset();
        // From the first cleanup on, the machine's own settings are replaced, which is why the
        // test that reads them has to run first.
        workstation(QLocale::c(), "ca");
    }

    void aNumberIsTypedReadAndShownInTheNotation_data() { notations(); }
    void aNumberIsTypedReadAndShownInTheNotation() {
        QFETCH(QLocale, regional);
        QFETCH(QString, language);
        QFETCH(QString, separator);
        QFETCH(QString, amount);
        QFETCH(QString, date);
        workstation(regional, language);

        // A box: both point keys type the notation's separator.
        QLineEdit box;
        // Has to be called on the box before the keys are pressed.
        platform::keyboard::pointAsDecimalSeparator(&box);
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        // Three digits after the point make this the telling case: under Catalan settings the box
        // shows 12,345, which must read back as 12.345 and not as twelve thousand.
        pressKeys(&box, "12.345");
        QCOMPARE(box.text(), "12" + separator + "345");
        QCOMPARE(platform::textToNumber(box.text()), std::optional<double>(12.345));
        box.clear();
        // The comma here is the keypad's point key. On an American workstation the box therefore
        // shows 7.5.
        pressKeys(&box, "7,5");
        QCOMPARE(box.text(), "7" + separator + "5");
        QCOMPARE(platform::textToNumber(box.text()), std::optional<double>(7.5));
        QCOMPARE(platform::format(1234.5, "#,##0.00"), amount);
        // The grouped text has to read back too: 1.234,50 gives 1234.5 in Catalan and 1,234.50
        // gives the same in American notation.
        QCOMPARE(platform::textToNumber(amount), std::optional<double>(1234.5));

        // A date, shown and read.
        QCOMPARE(platform::format(QDate(2026, 12, 15)), date);
        // Reads the very text just shown, so day and month must be taken in the notation's order:
        // 12/15/2026 is a valid date only with the month first.
        QCOMPARE(notation::readDate(date), QDate(2026, 12, 15));

        // A grid: shown, and a number typed into a cell with the point key.
        grid_->show();
        // The focus widget exists only in an active window, and typeIntoCell sends its keys there.
        QVERIFY(QTest::qWaitForWindowActive(grid_.get()));
        QCOMPARE(cell(1), amount);
        QCOMPARE(cell(2), date);
        // With a comma notation the editor holds 8,25, yet the database must receive 8.25.
        typeIntoCell(1, "8.25");
        // Leaving the cell does not yet prove the row is stored; this writes the pending edit and
        // tells whether it succeeded.
        QVERIFY(grid_->writePending());
        QCOMPARE(stored("SELECT PREU FROM T").toDouble(), 8.25);

        // A PDF.
        report::Report r(QStringLiteral("DR_Prova"), QStringLiteral("Prova"));
        // The section's height of 315 leaves room for the text box of 255 placed in it.
        r.section(3).height = 315;
        r.add(3, {.name = "TXT_IMPORT",
                  .kind = report::ControlKind::TextBox,
                  .left = 600,
                  .width = 1500,
                  .height = 255,
                  .dataField = "IMPORT",
                  .format = "#,##0.00"});
        // One row with one field, matched to the text box by the name IMPORT.
        r.setDataSource(std::make_shared<report::RowList>(QStringList{"IMPORT"},
                                                          QList<QVariantList>{{1234.5}}));
        const QString pdf = dir_.filePath("notation.pdf");
        report::savePdf(report::layOut(r), pdf);
        // value(0) gives an empty text if the PDF has no page, so the check fails with a message
        // instead of reading past the end.
        QVERIFY2(pdfPages(pdf).value(0).contains(amount), qPrintable(pdfPages(pdf).value(0)));
    }

    // What is no number, or no number its column keeps exactly, is refused:
    // by the reading routine and by a grid cell, which keeps its value.
    void whatIsNoNumberIsRefused_data() {
        QTest::addColumn<QString>("typed");
        // How many decimals the column keeps, which also limits how large a number may be: whole
        // digits and decimals together come to at most fifteen.
        QTest::addColumn<int>("decimals");
        // General parsers such as strtod accept this word and "nan" as doubles, but no column can
        // hold them.
        QTest::newRow("infinite") << "inf" << platform::kFinestDecimals;
        QTest::newRow("minus infinite") << "-inf" << platform::kFinestDecimals;
        QTest::newRow("not a number") << "nan" << platform::kFinestDecimals;
        QTest::newRow("beyond every column") << "1e20" << 2;
        // Eleven whole digits and five decimals make sixteen, one more than a double is sure to
        // keep. The largest number accepted with five decimals is 9999999999.99999.
        QTest::newRow("beyond five decimals") << "10000000000" << platform::kFinestDecimals;
        // The same limit with two decimals: fourteen whole digits and two decimals again make
        // sixteen.
        QTest::newRow("beyond two decimals") << "10000000000000" << 2;
        QTest::newRow("letters") << "abc" << 2;
    }
    void whatIsNoNumberIsRefused() {
        QFETCH(QString, typed);
        QFETCH(int, decimals);
        workstation(QLocale::c(), "ca");
        QCOMPARE(platform::textToNumber(typed, decimals), std::nullopt);
        // The grid's column keeps two decimals.
        if (decimals != platform::formatDecimals("#,##0.00"))
            return;
        grid_->show();
        QVERIFY(QTest::qWaitForWindowActive(grid_.get()));
        // All keys arrive in the editor, letters included; the refusal comes on leaving the cell,
        // not while typing.
        typeIntoCell(1, typed);
        // While the refused text stands in the editor, nothing may be written.
        QVERIFY(!grid_->writePending());
        // The user finds the text as typed and still focused, ready to be corrected.
        QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), typed);
        // Escape drops the typed text, so nothing is left that could block the write.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(grid_->writePending());
        // The value from init is still there: the refused text reached neither the row nor the
        // database.
        QCOMPARE(stored("SELECT PREU FROM T").toDouble(), 1234.5);
    }

    // A group separator stands only before the decimal separator: a number
    // written in the other notation is refused, never read with its
    // fraction's separator dropped (1.234,56 as 1.23456).
    void aSeparatorAfterTheDecimalOneIsNoNumber_data() {
        QTest::addColumn<QLocale>("regional");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("read"); // 0: refused
        const QLocale catalan(QLocale::Catalan, QLocale::Spain);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("1.234,56, Catalan") << catalan << "ca"
                                           << "1.234,56" << 1234.56;
        // The comma is the Catalan decimal separator, so the point after it can't be a group
        // separator and the whole text is refused.
        QTest::newRow("1,234.56, Catalan") << catalan << "ca"
                                           << "1,234.56" << 0.0;
        QTest::newRow("1,234.56, English") << english << "en"
                                           << "1,234.56" << 1234.56;
        QTest::newRow("1.234,56, English") << english << "en"
                                           << "1.234,56" << 0.0;
        // A comma before any decimal separator is grouping in English, hence twelve thousand; in
        // Catalan notation the same text would be 12.345.
        QTest::newRow("12,345, English") << english << "en"
                                         << "12,345" << 12345.0;
    }
    void aSeparatorAfterTheDecimalOneIsNoNumber() {
        QFETCH(QLocale, regional);
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(double, read);
        workstation(regional, language);
        // Zero marks a refusal in the table, so a row can't expect the number 0 itself.
        QCOMPARE(platform::textToNumber(typed, 2),
                 read == 0 ? std::nullopt : std::optional<double>(read));
    }

    void theLargestNumbersAColumnKeepsAreNumbers() {
        workstation(QLocale::c(), "ca");
        // Ten whole digits and five decimals: the last step before 10000000000, which is refused.
        QCOMPARE(platform::textToNumber("9999999999,99999"), std::optional(9999999999.99999));
        // Thirteen whole digits and two decimals, fifteen again; neither the sign nor the group
        // separators count.
        QCOMPARE(platform::textToNumber("-9.999.999.999.999,99", 2),
                 std::optional(-9999999999999.99));
    }

    // A number written as text, unformatted, is plain decimal digits in every
    // notation: never an exponent, no group separator, at most 15 significant
    // digits; it reads back as the number those digits say.
    void aNumberIsWrittenInPlainDigits_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("digits"); // "." stands for the notation's separator
        QTest::newRow("a hundred thousand") << 1e5 << "100000";
        QTest::newRow("minus a hundred thousand") << -1e5 << "-100000";
        QTest::newRow("a million and a half") << 1500000.0 << "1500000";
        QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
        // Sixteen digits are written here, but only one is significant, so the limit of fifteen
        // still holds.
        QTest::newRow("ten to the fifteenth") << 1e15 << "1000000000000000";
        // Rounded at the fifteenth digit, 123456789012345|6789 becomes 123456789012346, and zeros
        // fill the remaining places.
        QTest::newRow("beyond fifteen digits") << 1234567890123456789.0 << "1234567890123460000";
        // The double sum is 0.30000000000000004; fifteen significant digits drop the tail.
        QTest::newRow("a sum a hair off") << 0.1 + 0.2 << "0.3";
        // Fifteen threes: the zero before the separator is not significant.
        QTest::newRow("a third") << 1.0 / 3 << "0.333333333333333";
        // General formatting of a double would turn to an exponent at this size, as in 1e-07.
        QTest::newRow("one ten-millionth") << 1e-7 << "0.0000001";
        QTest::newRow("small and negative") << -0.000123 << "-0.000123";
        QTest::newRow("an amount") << 33.3 << "33.3";
        QTest::newRow("a whole amount") << 30.0 << "30";
        // A negative zero must not show its sign.
        QTest::newRow("minus zero") << -0.0 << "0";
    }
    void aNumberIsWrittenInPlainDigits() {
        QFETCH(double, value);
        QFETCH(QString, digits);
        // Comma and point each come up twice, once from regional settings that overrule the
        // language and once from the language on a C workstation.
        const QList<std::pair<QLocale, QString>> workstations{
            {QLocale(QLocale::Catalan, QLocale::Spain), "en"},
            {QLocale(QLocale::English, QLocale::UnitedStates), "ca"},
            {QLocale::c(), "es"},
            {QLocale::c(), "en"}};
        for (const auto& [regional, language] : workstations) {
            workstation(regional, language);
            // Works on a copy: replacing in digits itself would leave "33,3" after the Catalan
            // pass, with no point left to replace for the American one.
            const QString expected =
                QString(digits).replace('.', notation::locale().decimalPoint());
            // The loop runs inside one data row, so the message has to name the workstation that
            // failed.
            const QString where = regional.name() + " " + language;
            QVERIFY2(platform::numberToText(value) == expected,
                     qPrintable(where + ": " + platform::numberToText(value)));
            // Without a pattern, format must give the same plain digits as numberToText.
            QVERIFY2(platform::format(value) == expected,
                     qPrintable(where + ": " + platform::format(value)));
            // Larger values are left out because the reading routine refuses numbers beyond its
            // column limits. The comparison is with asDecimal(value), the number the written
            // digits stand for, as 0.1 + 0.2 is written 0.3. A refusal becomes -1, which is not
            // among the values, so it fails the comparison.
            if (std::fabs(value) < 1e9)
                QCOMPARE(platform::textToNumber(expected).value_or(-1), platform::asDecimal(value));
        }
    }

    // On a workstation without regional settings the language brings its
    // notation: the open boxes, grids and date pickers follow at once.
    void aLanguageChangeShowsTheOpenWindowsInItsNotation() {
        workstation(QLocale::c(), "ca");
        QWidget window;
        auto* box = new QLineEdit(&window);
        // Marks the box as one that holds a number, so its text is rewritten when the notation
        // changes.
        platform::keyboard::pointAsDecimalSeparator(box);
        box->setText(platform::format(1234.5, "#,##0.00"));
        auto* total = new QLineEdit(&window);
        total->setText(platform::format(-98765.4, "#,##0.00"));
        // The other way to mark a box: its number follows the notation, with no handling of the
        // point key asked for.
        notation::holdsNumber(total);
        auto* name = new QLineEdit(&window);
        // Looks partly like a number but the box is not marked, so a language change must leave it
        // as it is.
        name->setText("Fusta 1.234,5");
        auto* picker = new platform::OptionalDateEdit(&window);
        picker->setDate(QDate(2026, 12, 15));
        // Puts the grid into the open window, so that it is shown along with the boxes when the
        // language changes.
        grid_->setParent(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(picker->dateEdit()->text(), "15/12/2026");

        notation::setLanguage("en");
        // Both marked boxes change in place, without being set again: the point and the comma swap
        // their parts.
        QCOMPARE(box->text(), "1,234.50");
        QCOMPARE(total->text(), "-98,765.40");
        QCOMPARE(name->text(), "Fusta 1.234,5");
        QCOMPARE(cell(1), "1,234.50");
        // Catalan and British English both put the day first, so the date looks the same as
        // before.
        QCOMPARE(picker->dateEdit()->text(), "15/12/2026");
        // Shown text and reading must change together; read in the old notation, 1,234.50 would be
        // refused.
        QCOMPARE(platform::textToNumber(box->text()), std::optional(1234.5));

        notation::setLanguage("es");
        QCOMPARE(box->text(), "1.234,50");
        QCOMPARE(cell(1), "1.234,50");
        // A QWidget deletes its children when it is destroyed, while grid_ owns this one, so it is
        // taken out before window goes.
        grid_->setParent(nullptr);

        // Regional settings hold whatever the language.
        workstation(QLocale(QLocale::English, QLocale::UnitedStates), "ca");
        // The open picker follows new regional settings as well, here to the month first.
        QCOMPARE(picker->dateEdit()->text(), "12/15/2026");
        // Spanish would bring the decimal comma on a C workstation; with American settings the
        // point must stay.
        notation::setLanguage("es");
        QCOMPARE(notation::locale().decimalPoint(), ".");
    }
};

QTEST_MAIN(TestNotation)
#include "tst_notation.moc"
