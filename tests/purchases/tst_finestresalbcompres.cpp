// The purchase note search and list windows, as a user drives them.
#include "core/Bloquejos.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/dialogs.h"
#include "purchases/F_AlbCompresM.h"
#include "purchases/F_AlbCompresS.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace dialogs = platform::dialogs;

namespace {

// Opens the purchase note search from the menu, goes on to the list it leads to, and checks what
// both show against four notes stored before each test. A click on the search window's button
// opens the list, which is then looked up by its window name; its recordset gives the order of the
// notes and its grid model the texts and colours. Firm, language, rights and locale are global
// state, so they are set before the windows that depend on them open.
const QString kFirm = QStringLiteral("0000000001");

// Dates count back from today because the search's default range does too; a fixed date would drop
// out of the last month as time passes.
QString daysAgo(int days) {
    return QDate::currentDate().addDays(-days).toString(Qt::ISODate);
}

// Flags are stored as 0 or -1, so a closed note is written with -1. The number is text, which is
// why "10" sorts before "9" in the tests below.
void addNote(const QString& number, const QString& date, double amount, int closed = 0,
             const QString& supplier = "P1") {
    Connexio.execute("INSERT INTO ALBCOMPRACAP (NUMALB_ACC, EMPRESA_ACC, DATA_ACC, "
                     "PROVEIDOR_ACC, IMPORT_ACC, ESTAT_ACC) VALUES (?, ?, ?, ?, ?, ?)",
                     {number, kFirm, date, supplier, amount, closed});
}

// Goes by row number and makes no move call on the recordset, whose current record
// deleteFromTheList checks right after.
QStringList column(platform::Recordset* rs, const QString& field) {
    QStringList values;
    for (int row = 0; row < rs->recordCount(); ++row)
        values << rs->valueAt(row, rs->fieldIndex(field)).toString();
    return values;
}

// Gives null when no window of that name is open or it is of another class; anAmountThatIsNoNumber
// relies on the null to prove that no list came up.
template <class W> W* loaded(const char* name) {
    return qobject_cast<W*>(FormulariObert(QString::fromLatin1(name)));
}

QPushButton* button(QWidget* window, const char* name) {
    return window->findChild<QPushButton*>(name);
}

} // namespace

class TestFinestresAlbCompres : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    F_AlbCompresS* search() { return OpenFromMenu<F_AlbCompresS>("M_Compres"); }

    // The list is looked up as soon as the click returns; the result is null when the search
    // refused to open it.
    F_AlbCompresM* list(F_AlbCompresS* s) {
        QTest::mouseClick(button(s, "B_Albarans"), Qt::LeftButton);
        return loaded<F_AlbCompresM>("F_AlbCompresM");
    }

    QString cell(F_AlbCompresM* l, int row, int column) {
        QAbstractItemModel* m = l->graella()->model();
        return m->data(m->index(row, column)).toString();
    }

private slots:
    // Order matters: the folder is opened before the first INSERT, and the session values, rights,
    // locale and rows are in place before the main window shows. The Catalan locale gives amounts
    // such as "1.500,50".
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
        UsuariActual = "ADMIN";
        IdiomaActual = 0;
        SetEveryRight("M");
        QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain));
        Connexio.execute("INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO) VALUES "
                         "('P1', 'Ferros'), ('P2', 'Fustes')");
        // Notes 9 and 10 share a date, so only their numbers decide between them; OLD, at 45 days,
        // lies outside a range of one month whatever the month's length.
        addNote("9", daysAgo(3), 1500.5, -1);
        addNote("10", daysAgo(3), 20);
        addNote("2", daysAgo(10), 300, 0, "P2");
        addNote("OLD", daysAgo(45), 5);
        ShowMainWindow();
    }
    // Windows go before the folder whose data they show. The default locale belongs to the whole
    // process, so it is put back too.
    void cleanup() {
        CloseEveryWindow();
        folder_.reset();
        QLocale::setDefault(QLocale::c());
    }

    // The menu item opens the search window with its filters reset.
    void searchStartsFromTheDefaults() {
        F_AlbCompresS* s = search();
        QVERIFY(s);
        QCOMPARE(s->windowTitle(), QString("Selecció Albarans de Compra"));
        const FiltresDocument f = s->filtres();
        QCOMPARE(f.numeroDesde, QString("0"));
        QCOMPARE(f.numeroFins, QString("ZZZZZZZZZZZZZZZ"));
        // addMonths stops at the last day of a shorter month: on 31 March the range starts on 28
        // February, or on the 29th in a leap year.
        QCOMPARE(f.dataDesde, QDate::currentDate().addMonths(-1));
        QCOMPARE(f.dataFins, QDate::currentDate());
        QVERIFY(!f.ambClient);
        QCOMPARE(f.importDesde, QString("0"));
        QCOMPARE(f.importFins, QString("999999999"));
        QCOMPARE(f.article, QString("%"));
        QCOMPARE(f.descripcio, QString("%"));
        TypeInto(s->findChild<QLineEdit*>("TXT_ALBARA_ENTRE"), "5");
        s->findChild<platform::OptionalDateEdit*>("DT_DATA_ENTRE")->clear();
        QTest::mouseClick(button(s, "B_NETEJAR"), Qt::LeftButton);
        QCOMPARE(s->filtres().numeroDesde, QString("0"));
        QCOMPARE(s->filtres().dataDesde, QDate::currentDate().addMonths(-1));
    }

    // With the defaults the list holds the last month's notes by date, then
    // by number as text; closed ones light green; dates in the short form.
    void listOfTheLastMonth() {
        F_AlbCompresS* s = search();
        F_AlbCompresM* l = list(s);
        QVERIFY(l);
        QVERIFY(!MarcFormulari(s)->isEnabled());
        // Note 2 is ten days old and comes first; 10 and 9 are both three days old and follow as
        // text. OLD is filtered out.
        QCOMPARE(column(l->RecordsetLlista(), "NUMALB_ACC"), (QStringList{"2", "10", "9"}));
        QCOMPARE(cell(l, 0, 1), QDate::currentDate().addDays(-10).toString("dd/MM/yyyy"));
        QCOMPARE(cell(l, 0, 2), QString("Fustes"));
        QCOMPARE(cell(l, 2, 4), QString("1.500,50"));
        QAbstractItemModel* m = l->graella()->model();
        QCOMPARE(m->data(m->index(2, 3), Qt::BackgroundRole).value<QColor>(),
                 QColor(0xC0, 0xFF, 0xC0));
        QVERIFY(!m->data(m->index(1, 0), Qt::BackgroundRole).isValid());
        QCOMPARE(m->data(m->index(2, 5), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(l->graella()->selectionMode(), QAbstractItemView::NoSelection);
        // Column 4 is the amount: 20, 300 and 1,500.50 put the notes in the order 10, 2, 9. Column
        // 0 sorts the number as text, which gives these rows the same order.
        l->Reordenar(4);
        QCOMPARE(column(l->RecordsetLlista(), "NUMALB_ACC"), (QStringList{"10", "2", "9"}));
        l->Reordenar(0);
        QCOMPARE(column(l->RecordsetLlista(), "NUMALB_ACC"), (QStringList{"10", "2", "9"}));
        CloseNow(l);
        QVERIFY(MarcFormulari(s)->isEnabled());
    }

    // A supplier in the filter lists its notes and lets several rows be chosen;
    // a name that matches no supplier lists none.
    void supplierFilter() {
        F_AlbCompresS* s = search();
        auto* combo = s->findChild<platform::DataCombo*>("CMB_PROVEIDOR");
        combo->setBoundValue("P1");
        F_AlbCompresM* l = list(s);
        QCOMPARE(column(l->RecordsetLlista(), "NUMALB_ACC"), (QStringList{"10", "9"}));
        QCOMPARE(l->graella()->selectionMode(), QAbstractItemView::ExtendedSelection);
        CloseNow(l);
        combo->setEditText("Ningú");
        l = list(s);
        QCOMPARE(l->RecordsetLlista()->recordCount(), 0);
    }

    // An amount that is no number opens no list: the error box, and the
    // search window stays usable.
    void anAmountThatIsNoNumber() {
        F_AlbCompresS* s = search();
        TypeInto(s->findChild<QLineEdit*>("TXT_IMPORT_Y"), "molt");
        ScriptedDialogs boxes;
        QVERIFY(!list(s));
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.startsWith("13 - "));
        QVERIFY(MarcFormulari(s)->isEnabled());
    }

    void rights_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("M") << "M" << true;
        QTest::newRow("C") << "C" << false;
        QTest::newRow("S") << "S" << false;
    }
    void rights() {
        QFETCH(QString, letter);
        QFETCH(bool, enabled);
        // Replaces the "M" that init gave to every right, and does so before the list opens.
        Permis_Albarans = letter;
        F_AlbCompresM* l = list(search());
        QCOMPARE(button(l, "B_NouAlbara")->isEnabled(), enabled);
        QCOMPARE(button(l, "B_EsborrarAlbara")->isEnabled(), enabled);
    }

    // "Eliminar" asks and deletes the current note; the list stays on the same
    // place. A note open elsewhere stays, after the lock box.
    void deleteFromTheList() {
        F_AlbCompresM* l = list(search());
        // Row 1 is note 10. The deletion works on the current note, so its row has to be made
        // current first.
        l->graella()->setCurrentIndex(l->graella()->model()->index(1, 0));
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Ok);
        QTest::mouseClick(button(l, "B_EsborrarAlbara"), Qt::LeftButton);
        QCOMPARE(boxes.last().text, QString("Segur d'esborrar l'Albarà de compra 10 ?"));
        QCOMPARE(column(l->RecordsetLlista(), "NUMALB_ACC"), (QStringList{"2", "9"}));
        // After the deletion the second place belongs to note 9, and it is the current record.
        QCOMPARE(l->RecordsetLlista()->value("NUMALB_ACC").toString(), QString("9"));
        // A second connection plays another workstation: it locks note 9 as EQUIP-B, so the
        // deletion meets a lock that is not its own even though the question is answered with Ok.
        platform::Connection other(QStringLiteral("other"));
        other.open(folder_->mainDatabase());
        QVERIFY(Bloquejar_Document("C", kFirm, "9", {&other, "EQUIP-B"}));
        boxes.answer(dialogs::Ok);
        QTest::mouseClick(button(l, "B_EsborrarAlbara"), Qt::LeftButton);
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QCOMPARE(column(l->RecordsetLlista(), "NUMALB_ACC"), (QStringList{"2", "9"}));
        other.close();
    }

    // The texts are matched by position in languages(): search title, button, list title, then the
    // captions of columns 2 and 5. A new text has to go into the same place in each row.
    void languages_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Catalan") << 0
                                 << QStringList{"Selecció Albarans de Compra", "Albarans",
                                                "Albarans de Compra", "Proveïdor", "OK?"};
        QTest::newRow("Spanish") << 1
                                 << QStringList{"Selección Albaranes de Compra", "Albaranes",
                                                "Albaranes de Compra", "Proveedor", "¿OK?"};
        QTest::newRow("English") << 2
                                 << QStringList{"Select Purchase Notes", "Notes", "Purchase Notes",
                                                "Supplier", "OK?"};
    }
    void languages() {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        IdiomaActual = language;
        F_AlbCompresS* s = search();
        QCOMPARE(s->windowTitle(), texts[0]);
        QCOMPARE(button(s, "B_Albarans")->text(), texts[1]);
        F_AlbCompresM* l = list(s);
        QCOMPARE(l->windowTitle(), texts[2]);
        QCOMPARE(l->graella()->columnCaption(2), texts[3]);
        QCOMPARE(l->graella()->columnCaption(5), texts[4]);
    }
};

QTEST_MAIN(TestFinestresAlbCompres)
#include "tst_finestresalbcompres.moc"
