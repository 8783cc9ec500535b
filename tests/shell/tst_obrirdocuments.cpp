// Engines: SQLite and PostgreSQL
// Every path that opens a document's editor: while the editor shows one
// document, a second opening from its list (double-click or "Crear") or from
// the payments path brings the editor forward with a box and takes no lock;
// a lock that no window shows goes when the program ends; a lock whose release
// failed is this workstation's to take again and goes on the next try.
#include "core/Bloquejos.h"
#include "core/Connexions.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/EditorsDocument.h"
#include "core_ui/FormulariLlista.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Factures.h"
#include "orders/rules/M_Comandes.h"
#include "payments/ObrirDocument.h"
#include "platform/db.h"
#include "purchases/rules/M_AlbCompres.h"
#include "quotes/rules/M_Pressupostos.h"
#include "shell/OrdresPrincipal.h"
#include "shell/Principal.h"
#include "support/DocumentLists.h"
#include "support/DocumentWindows.h"
#include "support/HeldWrite.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"
#include "support/WorkstationProcess.h"

#include <QTest>

enum class Path { ListRow, ListCreate, Payments };
Q_DECLARE_METATYPE(Path)

namespace {

const QString kFirm = QStringLiteral("0000000001");

// A document kind as its list and its lock see it.
struct Kind {
    const char* name;
    const char* lock;
    const char* editor;
    const char* menu;       // the menu item of its search window
    const char* listButton; // the search window's button that shows the list
    const char* list;
    const char* create;      // the list's "Crear"
    const char* numberField; // of the list's rows
    const char* payments;    // the payments path's kind; none
    const char* header;      // the header table, for counting documents
    const TaulesDocument* t; // its tables; none for the transfer notes
};

const Kind kKinds[] = {
    {"quote", "PR", "F_Pressupost", "M_Pressupostos", "B_Pressupostos", "F_PressupostosM",
     "B_NouPressupost", "NUMALB_PC", nullptr, "PRESSUPOSTCAP", &TaulesPressupost},
    {"order", "P", "F_Comanda", "M_Comandes", "B_COMANDES", "F_ComandesM", "B_NovaComanda",
     "NUMALB_CC", "P", "COMANDACAP", &TaulesComanda},
    {"delivery note", "AC", "F_Albara", "M_Albarans", "B_Albarans", "F_AlbaransM", "B_NouAlbara",
     "NUMALB_AC", "A", "ALBARACAP", &TaulesAlbara},
    {"invoice", "F", "F_Factura", "M_Factures", "B_Factures", "F_FacturesM", "B_NovaFactura",
     "NUMALB_FC", "F", "FACTURACAP", &TaulesFactura},
    {"purchase note", "C", "F_AlbCompra", "M_Compres", "B_Albarans", "F_AlbCompresM", "B_NouAlbara",
     "NUMALB_ACC", nullptr, "ALBCOMPRACAP", &TaulesAlbCompra},
    {"transfer note", "AM", "F_AlbMag", "M_AlbMag", "B_Albarans", "F_AlbMagM", "B_NouAlbara",
     "NUMALB_AAC", nullptr, "ALBALMCAP", nullptr},
};

const Kind& KindNamed(const QString& name) {
    for (const Kind& kind : kKinds)
        if (name == QLatin1String(kind.name))
            return kind;
    qFatal("no kind %s", qPrintable(name));
}

// Documents 1 and 2 of the kind, dated today, of customer A0001 or supplier
// P0001.
void AddDocuments(const Kind& kind) {
    const QString today = DataSQL(QDate::currentDate());
    Connexio.execute("INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO) VALUES ('P0001', 'Fusta')");
    for (int number : {1, 2}) {
        const TaulesDocument* t = kind.t;
        if (!t) {
            Connexio.execute("INSERT INTO ALBALMCAP (NUMALB_AAC, EMPRESA_AAC, DATA_AAC, "
                             "IMPORT_AAC, ESTAT_AAC) VALUES (?, ?, ?, 0, 0)",
                             {number, kFirm, today});
            continue;
        }
        const bool purchase = t == &TaulesAlbCompra;
        Connexio.execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?, ?, ?, ?)")
                             .arg(QString::fromLatin1(t->capcalera), t->cap("NUMALB"),
                                  t->cap("EMPRESA"), t->cap("DATA"),
                                  purchase ? t->cap("PROVEIDOR") : t->cap("CLIENT")),
                         {purchase ? QVariant(QString::number(number)) : QVariant(number), kFirm,
                          today, purchase ? "P0001" : "A0001"});
    }
}

FormulariLlista* OpenList(const Kind& kind) {
    ExecutarOrdre(QString::fromLatin1(kind.menu));
    QWidget* search = FormulariObert(FinestraDeItem(QString::fromLatin1(kind.menu)));
    if (!search)
        return nullptr;
    Click(search, kind.listButton);
    return qobject_cast<FormulariLlista*>(FormulariObert(QString::fromLatin1(kind.list)));
}

// The document opened from the list, as a double-click on its row does.
void OpenRow(FormulariLlista* list, const Kind& kind, int number) {
    platform::Recordset* rows = list->RecordsetLlista();
    for (int row = 0; row < rows->recordCount(); ++row)
        if (rows->valueAt(row, rows->fieldIndex(QString::fromLatin1(kind.numberField))).toInt() ==
            number) {
            DoubleClickGridRow(list->graella(), row);
            return;
        }
    QFAIL("the document is not in the list");
}

QStringList Locks() {
    return StoredRows("SELECT DOCUMENT_LCK, NUMERO_LCK, EQUIP_LCK FROM LOCKS ORDER BY "
                      "DOCUMENT_LCK, NUMERO_LCK",
                      {}, 3);
}

const QString kAnotherOpen =
    QStringLiteral("La finestra ja té obert un altre document: tanca'l abans d'obrir-ne un altre.");

} // namespace

class TestObrirDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    QWidget* editor(const Kind& kind) { return FormulariObert(QString::fromLatin1(kind.editor)); }
    // The number of the document it shows.
    QString shown(const Kind& kind) {
        return editor(kind)->property("DocumentBloquejat").toString();
    }

    // The kind's editor on document 1, opened from the payments path where
    // the kind has one, and then its list; else from its list, which the
    // editor then covers.
    FormulariLlista* openFirst(const Kind& kind) {
        AddDocuments(kind);
        if (kind.payments) {
            ObrirDocument_Pagament(kind.payments, 1);
            return OpenList(kind);
        }
        FormulariLlista* list = OpenList(kind);
        if (list)
            OpenRow(list, kind, 1);
        return list;
    }

private slots:
    void init() {
        stations_ = StartEditorDesk();
        AddEditorCustomers();
        FixarEditorsDocuments();
        ShowMainWindow();
    }
    void cleanup() { CloseEditorDesk(stations_); }

    void aSecondOpeningTakesNoLock_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Path>("path");
        for (const Kind& kind : kKinds) {
            QTest::addRow("%s, list row", kind.name) << QString(kind.name) << Path::ListRow;
            if (!kind.payments)
                continue;
            QTest::addRow("%s, list create", kind.name) << QString(kind.name) << Path::ListCreate;
            QTest::addRow("%s, payments", kind.name) << QString(kind.name) << Path::Payments;
        }
    }
    void aSecondOpeningTakesNoLock() {
        QFETCH(QString, kind);
        QFETCH(Path, path);
        const Kind& k = KindNamed(kind);
        FormulariLlista* list = openFirst(k);
        QVERIFY(list);
        QVERIFY(editor(k));
        QCOMPARE(shown(k), QString("1"));
        const QStringList locks{QString(k.lock) + "|1|EQUIP-A"};
        QCOMPARE(Locks(), locks);
        const int documents = CountRows(k.header);
        if (!k.payments) {
            // Its own list is its only path, and the editor covers it.
            QVERIFY(!MarcFormulari(list)->isEnabled());
            return;
        }

        ScriptedDialogs boxes;
        if (path == Path::ListRow)
            OpenRow(list, k, 2);
        else if (path == Path::ListCreate)
            Click(list, k.create);
        else
            ObrirDocument_Pagament(k.payments, 2);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, kAnotherOpen);
        QCOMPARE(shown(k), QString("1"));
        QCOMPARE(Locks(), locks);
        QCOMPARE(CountRows(k.header), documents);
        // Document 2 is free for the other workstation.
        QVERIFY(Bloquejar_Document(k.lock, kFirm, "2", stations_->b()));
        QVERIFY(Desbloquejar_Document(k.lock, kFirm, "2", stations_->b()));

        // Closed, the editor lets its document go; the second opening now
        // opens the document it names.
        CloseNow(editor(k));
        QCOMPARE(Locks(), QStringList());
        OpenRow(list, k, 2);
        QCOMPARE(shown(k), QString("2"));
        QCOMPARE(boxes.count(), 1);
    }

    // The same opening of the document the editor shows brings it forward
    // without a box.
    void theSameDocumentComesForward() {
        const Kind& k = KindNamed("invoice");
        QVERIFY(openFirst(k));
        ScriptedDialogs boxes;
        ObrirDocument_Pagament(k.payments, 1);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(Locks(), QStringList{"F|1|EQUIP-A"});
    }

    // A lock this run took that no window shows (left by a path that failed)
    // goes when the program ends, and the other workstation's program opens
    // the document; the locks of windows still showing a document are the
    // windows' own to release.
    void theProgramsEndReleasesLocksNoWindowShows() {
        const Kind& k = KindNamed("delivery note");
        QVERIFY(openFirst(k));
        QVERIFY(Bloquejar_Document("AC", kFirm, "2"));
        AlliberarBloquejosSenseFinestra();
        QCOMPARE(Locks(), QStringList{"AC|1|EQUIP-A"});
        QVERIFY(Bloquejar_Document("AC", kFirm, "2"));

        ScriptedDialogs boxes;
        CloseEveryWindow();
        TancarConnexions();
        QCOMPARE(stations_->other().scalar("SELECT COUNT(*) FROM LOCKS").toInt(), 0);

        WorkstationProcess other;
        other.start(stations_->secondFolder(), {"open", "A", "2"});
        QVERIFY(other.waitForLine());
        QCOMPARE(other.lines().last(), QString("open"));
        other.kill();
        ObrirConnexions();
    }

    // A release that fails as the editor closes (the database refuses the
    // write) leaves the row, and the other workstation is refused meanwhile:
    // this workstation opens the document again all the same, and the row
    // goes at this workstation's next lock, so the other one opens it then.
    void aFailedReleaseIsTriedAgain() {
        const Kind& k = KindNamed("delivery note");
        Connexio.execute("INSERT INTO ALBARALIN (NUMALB_AL, EMPRESA_AL, LIN_AL, ARTICLE_AL, "
                         "DESCRIPCIO_AL) VALUES (1, ?, 1, 'VAR', 'Taula')",
                         {kFirm});
        FormulariLlista* list = openFirst(k);
        QVERIFY(list);
        ScriptedDialogs boxes;
        const auto closeWhileHeld = [&] {
            HeldWrite held("DELETE FROM LOCKS WHERE NUMERO_LCK = '1'");
            CloseNow(editor(k));
        };
        closeWhileHeld();
        QVERIFY(!editor(k));
        QCOMPARE(Locks(), QStringList{"AC|1|EQUIP-A"});
        QVERIFY(!Bloquejar_Document("AC", kFirm, "1", stations_->b()));

        OpenRow(list, k, 1);
        QCOMPARE(shown(k), QString("1"));
        QCOMPARE(Locks(), QStringList{"AC|1|EQUIP-A"});
        // Now the window holds it.
        QVERIFY(!Bloquejar_Document("AC", kFirm, "1"));

        closeWhileHeld();
        QVERIFY(!editor(k));
        QCOMPARE(Locks(), QStringList{"AC|1|EQUIP-A"});
        OpenRow(list, k, 2);
        QCOMPARE(Locks(), QStringList{"AC|2|EQUIP-A"});
        QVERIFY(Bloquejar_Document("AC", kFirm, "1", stations_->b()));
        QCOMPARE(boxes.count(), 0);
    }
};

QTEST_MAIN(TestObrirDocuments)
#include "tst_obrirdocuments.moc"
