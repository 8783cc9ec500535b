// Engines: SQLite and PostgreSQL
// A key pasted through the clipboard into a record window (an article's
// code, a customer's tax number) with control characters in it: the box shows
// it without them, and that is what is stored, without a box, whether the box
// is left by Tab or by a click on the next one, and after the window closes.
// A key whose look-up fails is not told taken.
#include "catalogue/F_Article.h"
#include "core/Principal.h"
#include "core_ui/FuncionsFinestres.h"
#include "partners/F_Client.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace {

struct Record {
    const char* table;
    const char* key;
    const char* box;
    const char* next; // the box a click on it leaves the key's box for
};

const Record kArticle{"ARTICLES", "CODI_ART", "TXT_CODI_ART", "TXT_DESCRIPCIO_ART"};
const Record kCustomer{"CLIENTS", "NIF_CLI", "TXT_NIF_CLI", "TXT_RAO_SOCIAL_CLI"};

FormulariFitxa* Open(const QString& window) {
    if (window == "article")
        return OpenRecord<F_Article>("A1");
    return OpenRecord<F_Client>("A0001");
}

QStringList Keys(const Record& record) {
    QStringList keys;
    for (const QVariantList& row :
         Connexio.selectRows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                                 .arg(QLatin1String(record.key), QLatin1String(record.table))))
        keys << row.at(0).toString();
    return keys;
}

} // namespace

class TestEnganxarCodis : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = StartRecordDesk();
        ShowMainWindow();
        Connexio.execute("INSERT INTO MARQUES VALUES ('NK', 'Nike')");
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, MARCA_ART, "
                         "COST_ART, MARGE_ART, PVP_NET_ART, DESCOMPTE_ART, ACTIU_ART, ALTA_ART) "
                         "VALUES ('A1', 'Cargol', 'GN', 'NK', 10, 50, 15, 0, -1, '2020-05-04')");
        Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, NOM_COMERCIAL_CLI, "
                         "VENCIMENT_CLI, DIA_PAG_CLI, IVA_CLI, RE_CLI) "
                         "VALUES ('A0001', 'Pons', 'Ca la Pons', 'NO', 5, -1, 0)");
    }
    void cleanup() {
        ScriptedDialogs boxes;
        CloseEveryWindow();
        folder_.reset();
    }

    void aPastedKeyIsStoredAsShown_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("byClick");
        for (const bool byClick : {false, true}) {
            const char* way = byClick ? "click" : "Tab";
            QTest::addRow("article code, a NUL, %s", way)
                << "article" << QString::fromUtf8("A\0B", 3) << "AB" << byClick;
            QTest::addRow("article code, a line end, %s", way) << "article"
                                                               << "A7\r\n"
                                                               << "A7" << byClick;
            QTest::addRow("tax number, a NUL, %s", way)
                << "customer" << QString::fromUtf8("B\000123", 5) << "B123" << byClick;
            QTest::addRow("tax number, a tab within, %s", way) << "customer"
                                                               << "B12\t3"
                                                               << "B12 3" << byClick;
        }
    }
    void aPastedKeyIsStoredAsShown() {
        QFETCH(QString, window);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(bool, byClick);
        const Record& record = window == "article" ? kArticle : kCustomer;
        FormulariFitxa* form = Open(window);
        QLineEdit* box = form->caixa(record.box);
        ScriptedDialogs boxes;
        box->setFocus();
        box->selectAll();
        // Pasted as the box's context menu pastes.
        QApplication::clipboard()->setText(pasted);
        box->paste();
        QCOMPARE(box->text(), shown);
        if (byClick) {
            QLineEdit* next = form->caixa(record.next);
            ClickThroughWindow(next, next->rect().center());
        } else {
            QTest::keyClick(box, Qt::Key_Tab);
            QTest::qWait(0);
        }
        QTRY_COMPARE(Keys(record), QStringList{shown});
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!box->hasFocus());
        CloseAndCheckGone(form);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(Keys(record), QStringList{shown});
    }

    // A look-up of a key typed that fails (the server gone) says why in one
    // box and keeps the key typed, without telling it taken.
    void aFailedLookUpTellsNoKeyTaken_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("article code") << "article";
        QTest::newRow("tax number") << "customer";
    }
    void aFailedLookUpTellsNoKeyTaken() {
        QFETCH(QString, window);
        if (!ProgramFolder::onServer())
            QSKIP("the look-up of a file's key still reads once the file is stopped");
        const Record& record = window == "article" ? kArticle : kCustomer;
        FormulariFitxa* form = Open(window);
        QLineEdit* box = form->caixa(record.box);
        ScriptedDialogs boxes;
        folder_->stopMainDatabase();
        TypeInto(box, "Z9");
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::qWait(0);
        QTRY_COMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text != "Ja Existeix !!!");
        QVERIFY(box->hasFocus());
        QCOMPARE(box->text(), QString("Z9"));
    }
};

QTEST_MAIN(TestEnganxarCodis)
#include "tst_enganxarcodis.moc"
