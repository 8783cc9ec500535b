// Engines: SQLite and PostgreSQL
// The payments window of a document: payments typed into its grid belong to
// the document whatever cell they start in, the question when they pass the
// document's total, changes and deletions right after an insert, the labels
// in cents, the rights, the date cell, the re-sort, closing, the flags, and
// the documents' payments buttons that open it.
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Menus.h"
#include "delivery_notes/F_Albara.h"
#include "invoices/F_Factura.h"
#include "orders/F_Comanda.h"
#include "payments/F_PagDoc.h"
#include "payments/F_PagamentsM.h"
#include "payments/rules/M_Pagaments.h"
#include "platform/notation.h"
#include "platform/twips.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/HeldWrite.h"
#include "support/PaymentChains.h"
#include "support/PaymentForms.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

constexpr int kCode = 0;
constexpr int kForm = 5;
constexpr int kDate = 6;
constexpr int kAmount = 7;
// The amount column of the payments list.
constexpr int kListAmount = 9;

const QString kNoForm = QStringLiteral("Tria la forma de pagament.");

const QString kQuestion =
    QStringLiteral("Els pagaments superen l'import total del document. Segur d'inserir-lo?");

F_PagDoc* Window() {
    return qobject_cast<F_PagDoc*>(FormulariObert("F_PagDoc"));
}

platform::DataGrid* Grid() {
    return Window()->graella();
}

QModelIndex Cell(int row, int column) {
    return Grid()->model()->index(row, column);
}

int NewRow() {
    return Grid()->recordsetModel()->newRow();
}

QString Label(const char* name) {
    return Window()->findChild<QLabel*>(name)->text();
}

QStringList Labels() {
    return {Label("L_IMPORT_DOCPAG"), Label("L_PAGAMENTS_DOCPAG"), Label("L_PENDENTS_DOCPAG")};
}

// The window on the document, opened as its payments button opens it.
F_PagDoc* Open(const QString& kind, int number, double total, const QString& customer = "C1") {
    F_PagDoc* window = ObrirPagaments({*TipusPagament_Document(kind), number, customer, total});
    ActivarFormulari(window);
    (void)QTest::qWaitForWindowActive(window->window());
    return window;
}

void TypeInCell(int row, int column, const QString& text) {
    TypeInGridCell(Grid(), row, column, text);
}

void TypeCell(int row, int column, const QString& text) {
    TypeGridCell(Grid(), row, column, text);
}

// The payment forms' list dropped down in its cell; none when it is closed.
platform::DataCombo* DroppedForms() {
    for (auto* combo : Grid()->findChildren<platform::DataCombo*>("G_CMB_FormesPagament"))
        if (combo->view()->isVisible())
            return combo;
    return nullptr;
}

// Chooses the payment form of that description in the list dropped down.
void ChooseDroppedForm(const QString& description) {
    platform::DataCombo* combo = DroppedForms();
    const int index = combo->findText(description);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    combo->hidePopup();
}

// Chooses the payment form of that description in the cell's drop-down.
void PickForm(int row, const QString& description) {
    PickPaymentForm(Grid(), row, description);
}

// The document's stored payments: "form date amount" each, by ID_PAG.
QStringList Stored(const QString& kind = "A", int number = 1) {
    QStringList rows;
    for (const QVariantList& row : Connexio.selectRows(
             "SELECT PAGAMENT_PAG, DATA_PAG, IMPORT_PAG, CLIENT_PAG FROM PAGAMENTS WHERE "
             "DOCUMENT_PAG = ? AND NUMALB_PAG = ? AND EMPRESA_PAG = ? ORDER BY ID_PAG",
             {kind, number, kChainFirm}))
        rows << row.at(0).toString() + " " + row.at(1).toString() + " " +
                    QString::number(row.at(2).toDouble()) + " " + row.at(3).toString();
    return rows;
}

QString Today() {
    return DataSQL(QDate::currentDate());
}

void Click(QWidget* window, const char* button) {
    QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
}

} // namespace

class TestPagDoc : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI) VALUES ('C1', 'Pons')");
        for (const auto& [id, name] : {std::pair{"EF", "Efectiu"}, {"TR", "Transferència"}})
            Connexio.execute("INSERT INTO FORMES_PAGAMENT (ID_FP, DESCRIPCIO_FP) VALUES (?, ?)",
                             {id, name});
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // A payment typed in after its form: the amount against what was paid
    // and the document's total, the question and its answer.
    void entries_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("paid");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a form first") << 100.0 << 0.0 << "40" << false << 0 << "TR %1 40 C1";
        QTest::newRow("equal to the total asks nothing")
            << 100.0 << 60.0 << "40" << false << 0 << "TR %1 40 C1";
        QTest::newRow("one cent more, Yes writes")
            << 100.0 << 60.0 << "40,01" << true << int(dialogs::Yes) << "TR %1 40.01 C1";
        QTest::newRow("one cent more, No drops")
            << 100.0 << 60.0 << "40,01" << true << int(dialogs::No) << "";
        QTest::newRow("0.10 + 0.20 against 0.30 asks nothing")
            << 0.3 << 0.1 << "0,2" << false << 0 << "TR %1 0.2 C1";
        QTest::newRow("a total of 0 asks")
            << 0.0 << 0.0 << "0,01" << true << int(dialogs::Yes) << "TR %1 0.01 C1";
        QTest::newRow("a negative within the total")
            << 100.0 << 0.0 << "-10" << false << 0 << "TR %1 -10 C1";
    }
    void entries() {
        QFETCH(double, total);
        QFETCH(double, paid);
        QFETCH(QString, amount);
        QFETCH(bool, asked);
        QFETCH(int, answer);
        QFETCH(QString, stored);
        AddNote(1, -1, {}, kChainFirm, "C1", total);
        if (paid != 0)
            AddPayment("A", 1, paid, "C1", kChainFirm, QDate(2026, 5, 2), "EF");
        ScriptedDialogs boxes;
        if (answer)
            boxes.answer(dialogs::Button(answer));
        Open("A", 1, total);
        const int row = NewRow();
        PickForm(row, "Transferència");
        TypeCell(row, kAmount, amount);
        QCOMPARE(boxes.count(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(boxes.last().text, kQuestion);
            QCOMPARE(boxes.last().title, QString("Pelvanor"));
            QCOMPARE(boxes.last().buttons, dialogs::Yes | dialogs::No);
            QCOMPARE(boxes.last().icon, dialogs::Icon::None);
        }
        QStringList rows = Stored();
        if (paid != 0)
            rows.removeFirst();
        QCOMPARE(rows, stored.isEmpty() ? QStringList() : QStringList{stored.arg(Today())});
        // A dropped row leaves nothing half-typed behind.
        QVERIFY(!Grid()->hasPendingEdit());
    }

    // An amount that is no number is refused as a number box refuses it:
    // whatever asks to leave it (Tab, Enter, a click on another row,
    // "Sortir"), the cell keeps the text, selected, the window stays open,
    // one box says why and nothing is stored. Typed over with a number, the
    // payment is stored.
    void anAmountThatIsNoNumberIsRefused_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("leave");
        for (const char* amount : {"abc", "inf", "nan", "1e20"})
            for (const char* leave : {"Tab", "Enter", "click", "Sortir"})
                QTest::addRow("%s, %s", amount, leave) << QString(amount) << QString(leave);
    }
    void anAmountThatIsNoNumberIsRefused() {
        QFETCH(QString, amount);
        QFETCH(QString, leave);
        AddNote(1, -1, {}, kChainFirm, "C1", 100.0);
        AddPayment("A", 1, 10, "C1", kChainFirm, QDate(2026, 5, 2), "EF");
        ScriptedDialogs boxes;
        F_PagDoc* window = Open("A", 1, 100);
        const int row = NewRow();
        PickForm(row, "Transferència");
        TypeInCell(row, kAmount, amount);
        QWidget* editor = QApplication::focusWidget();
        if (leave == "Tab")
            QTest::keyClick(editor, Qt::Key_Tab);
        else if (leave == "Enter")
            QTest::keyClick(editor, Qt::Key_Return);
        else if (leave == "click")
            QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                              Grid()->visualRect(Cell(0, kDate)).center());
        else
            Click(window, "B_Exit");
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(Grid()->isAncestorOf(cell));
        QCOMPARE(cell->text(), amount);
        QCOMPARE(cell->selectedText(), amount);
        QCOMPARE(Grid()->currentIndex(), Cell(row, kAmount));
        QVERIFY(FormulariObert("F_PagDoc"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("«%1» no és un import.").arg(amount));
        QCOMPARE(boxes.last().buttons, dialogs::Ok);
        QCOMPARE(Stored(), QStringList{"EF 2026-05-02 10 C1"});
        QCOMPARE(Label("L_PAGAMENTS_DOCPAG"), QString("Total Pag: 10,00"));
        QTest::keyClicks(cell, "25");
        QTest::keyClick(cell, Qt::Key_Tab);
        QCOMPARE(Stored(), (QStringList{"EF 2026-05-02 10 C1", "TR " + Today() + " 25 C1"}));
        QCOMPARE(boxes.count(), 1);
    }

    // A payment typed without its form is not written: the box asks for the
    // form, the row keeps the amount typed and the form's list drops down in
    // its cell, the window staying open; the form chosen, it is stored.
    void aPaymentWithoutAFormKeepsWhatWasTyped_data() {
        QTest::addColumn<bool>("sortir");
        QTest::newRow("Tab from the amount") << false;
        QTest::newRow("Sortir") << true;
    }
    void aPaymentWithoutAFormKeepsWhatWasTyped() {
        QFETCH(bool, sortir);
        AddNote(1, -1, {}, kChainFirm, "C1", 100.0);
        ScriptedDialogs boxes;
        F_PagDoc* window = Open("A", 1, 100);
        const int row = NewRow();
        if (sortir) {
            TypeInCell(row, kAmount, "40");
            Click(window, "B_Exit");
        } else {
            TypeCell(row, kAmount, "40");
        }
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, kNoForm);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().buttons, dialogs::Ok);
        QCOMPARE(Stored(), QStringList());
        QVERIFY(FormulariObert("F_PagDoc"));
        QVERIFY(Grid()->hasPendingEdit());
        QCOMPARE(Cell(row, kAmount).data().toString(), QString("40,00"));
        QTRY_VERIFY(DroppedForms());
        QCOMPARE(Grid()->currentIndex(), Cell(row, kForm));
        ChooseDroppedForm("Efectiu");
        QVERIFY(Grid()->writePending());
        QCOMPARE(Stored(), QStringList{"EF " + Today() + " 40 C1"});
        QCOMPARE(boxes.count(), 1);
    }

    // Raising an existing payment so that the payments pass the total asks
    // as a new payment does; No keeps the amount stored; lowering asks nothing.
    void raisingAPaymentPastTheTotal_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<double>("stored");
        QTest::newRow("up to the total asks nothing") << "100" << false << 0 << 100.0;
        QTest::newRow("one cent past, Yes writes")
            << "100,01" << true << int(dialogs::Yes) << 100.01;
        QTest::newRow("one cent past, No keeps it") << "100,01" << true << int(dialogs::No) << 60.0;
        QTest::newRow("lowered asks nothing") << "50" << false << 0 << 50.0;
    }
    void raisingAPaymentPastTheTotal() {
        QFETCH(QString, amount);
        QFETCH(bool, asked);
        QFETCH(int, answer);
        AddNote(1, -1, {}, kChainFirm, "C1", 100.0);
        const int id = AddPayment("A", 1, 60, "C1", kChainFirm, QDate(2026, 5, 2), "EF");
        ScriptedDialogs boxes;
        if (answer)
            boxes.answer(dialogs::Button(answer));
        Open("A", 1, 100.0);
        TypeCell(0, kAmount, amount);
        QCOMPARE(boxes.count(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(boxes.last().text, kQuestion);
            QCOMPARE(boxes.last().buttons, dialogs::Yes | dialogs::No);
        }
        QTEST(Connexio.scalar("SELECT IMPORT_PAG FROM PAGAMENTS WHERE ID_PAG = ?", {id}).toDouble(),
              "stored");
        QVERIFY(!Grid()->recordsetModel()->hasPendingEdit());
    }

    // The decimal point key types a comma in the amount, so a point never
    // reads as the thousands separator of the workstation's notation.
    void aPointTypedInTheAmountIsAComma_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("12.5") << "12.5"
                              << " %1 12.5 C1";
        QTest::newRow("12.500") << "12.500"
                                << " %1 12.5 C1";
        QTest::newRow("1.250") << "1.250"
                               << " %1 1.25 C1";
    }
    void aPointTypedInTheAmountIsAComma() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        stored.prepend("TR");
        AddNote(1, -1, {}, kChainFirm, "C1", 100.0);
        ScriptedDialogs boxes;
        Open("A", 1, 100);
        const int row = NewRow();
        PickForm(row, "Transferència");
        TypeInCell(row, kAmount, typed);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString(typed).replace('.', ','));
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(Stored(), QStringList{stored.arg(Today())});
        // Only the amount: the date cell takes the point as typed.
        TypeInCell(0, kDate, "1.");
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString("1."));
        QTest::keyClick(editor, Qt::Key_Escape);
    }

    // The code the database gave the row shows at once: the payment just
    // entered is changed and deleted without closing the window.
    void changedAndDeletedRightAfterItsInsert() {
        AddNote(1, -1, {}, kChainFirm, "C1", 100.0);
        Open("A", 1, 100);
        PickForm(NewRow(), "Transferència");
        TypeCell(NewRow(), kAmount, "40");
        const int id = Connexio.scalar("SELECT MAX(ID_PAG) FROM PAGAMENTS").toInt();
        QCOMPARE(Cell(0, kCode).data().toString(), QString::number(id));
        QCOMPARE(Labels(),
                 QStringList({"Total Doc: 100,00", "Total Pag: 40,00", "Pend. Pag: 60,00"}));
        TypeCell(0, kAmount, "45");
        QVERIFY(Grid()->writePending());
        QCOMPARE(Stored(), QStringList{"TR " + Today() + " 45 C1"});
        QCOMPARE(Label("L_PENDENTS_DOCPAG"), QString("Pend. Pag: 55,00"));
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Ok);
        Grid()->setCurrentIndex(Cell(0, kDate));
        Click(Window(), "B_EsborrarPag");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Segur d'esborrar el pagament %1 ?").arg(id));
        QCOMPARE(Stored(), QStringList());
        QCOMPARE(Labels(),
                 QStringList({"Total Doc: 100,00", "Total Pag: 0,00", "Pend. Pag: 100,00"}));
    }

    // Cancel deletes nothing but still reads the rows and the labels as
    // stored: a payment another workstation wrote meanwhile shows.
    void cancelInEliminarStillRefreshes() {
        AddOrder(3, -1, kChainFirm, "C1", 100.0);
        const int first = AddPayment("P", 3, 10, "C1", kChainFirm, QDate(2026, 5, 2), "EF");
        Open("P", 3, 100);
        QCOMPARE(Grid()->recordsetModel()->rowCount(), 2);
        stations_->other().execute(
            "INSERT INTO PAGAMENTS (DOCUMENT_PAG, NUMALB_PAG, EMPRESA_PAG, CLIENT_PAG, "
            "PAGAMENT_PAG, DATA_PAG, IMPORT_PAG) VALUES ('P', 3, ?, 'C1', 'TR', '2026-05-03', 20)",
            {kChainFirm});
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Cancel);
        Click(Window(), "B_EsborrarPag");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Segur d'esborrar el pagament %1 ?").arg(first));
        QCOMPARE(Grid()->recordsetModel()->rowCount(), 3);
        QCOMPARE(Label("L_PAGAMENTS_DOCPAG"), QString("Total Pag: 30,00"));
        QCOMPARE(StoredFlag("P", 3).toInt(), -1);
    }

    void eliminarOnAnEmptyGridDoesNothing() {
        AddNote(1, -1, {}, kChainFirm, "C1", 100.0);
        Open("A", 1, 100);
        ScriptedDialogs boxes;
        Click(Window(), "B_EsborrarPag");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The pending amount in cents: an overpaid document shows a negative
    // amount, a paid one never "-0,00".
    void labelsInCents_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<QList<double>>("payments");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("no payments")
            << 100.0 << QList<double>{}
            << QStringList{"Total Doc: 100,00", "Total Pag: 0,00", "Pend. Pag: 100,00"};
        QTest::newRow("paid in parts")
            << 0.3 << QList<double>{0.1, 0.2}
            << QStringList{"Total Doc: 0,30", "Total Pag: 0,30", "Pend. Pag: 0,00"};
        QTest::newRow("overpaid") << 50.0 << QList<double>{60.5}
                                  << QStringList{"Total Doc: 50,00", "Total Pag: 60,50",
                                                 "Pend. Pag: -10,50"};
    }
    // A menu item's key typed in the amount, whether its editor is open or
    // the cell only current, opens the item's window over the grid; what was
    // typed stays in the row, and it is stored.
    void aMenuKeyOverTheGridKeepsThePayment_data() {
        QTest::addColumn<bool>("editorOpen");
        QTest::newRow("amount being typed") << true;
        QTest::newRow("amount cell current") << false;
    }
    void aMenuKeyOverTheGridKeepsThePayment() {
        QFETCH(bool, editorOpen);
        AddNote(1, -1, {}, kChainFirm, "C1", 100.0);
        Open("A", 1, 100);
        ScriptedDialogs boxes;
        PickForm(NewRow(), "Efectiu");
        if (editorOpen) {
            TypeInCell(NewRow(), kAmount, "45");
        } else {
            Grid()->setFocus();
            Grid()->setCurrentIndex(Cell(NewRow(), kAmount));
            QTest::keyClick(Grid(), Qt::Key_4);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        }
        QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), QString("45"));
        QTest::keySequence(QApplication::focusWidget(), QKeySequence("Ctrl+A"));
        QTRY_VERIFY(FormulariObert("F_ArticlesSelC"));
        CloseNow(FormulariObert("F_ArticlesSelC"));
        Click(Window(), "B_Exit");
        QTRY_VERIFY(!Window());
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(Stored(), QStringList{"EF " + Today() + " 45 C1"});
    }

    // The labels in the interface language, their figures in the notation in
    // force ("0.00": the decimal separator, no group separator).
    void labelsInLanguageAndNotation_data() {
        QTest::addColumn<QLocale>("regional");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("labels");
        const QLocale c(QLocale::C);
        QTest::newRow("Catalan, Catalan")
            << QLocale(QLocale::Catalan, QLocale::Spain) << 0
            << QStringList{"Total Doc: 17924,94", "Total Pag: 40,00", "Pend. Pag: 17884,94"};
        QTest::newRow("C, Spanish")
            << c << 1
            << QStringList{"Total Doc: 17924,94", "Total Pag: 40,00", "Pend. Pag: 17884,94"};
        QTest::newRow("C, English")
            << c << 2
            << QStringList{"Doc. Total: 17924.94", "Total Paid: 40.00", "Pending: 17884.94"};
        QTest::newRow("English, Catalan")
            << QLocale(QLocale::English, QLocale::UnitedKingdom) << 0
            << QStringList{"Total Doc: 17924.94", "Total Pag: 40.00", "Pend. Pag: 17884.94"};
    }
    void labelsInLanguageAndNotation() {
        QFETCH(QLocale, regional);
        QFETCH(int, language);
        QFETCH(QStringList, labels);
        platform::notation::setRegionalSettings(regional);
        EstablirIdioma(language);
        const auto back = qScopeGuard([] {
            platform::notation::setRegionalSettings(QLocale::system());
            EstablirIdioma(0);
            QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain));
        });
        AddInvoice(2, -1, kChainFirm, "C1", 17924.94);
        AddPayment("F", 2, 40);
        Open("F", 2, 17924.94);
        QCOMPARE(Labels(), labels);
    }

    void labelsInCents() {
        QFETCH(double, total);
        QFETCH(QList<double>, payments);
        QFETCH(QStringList, labels);
        AddInvoice(2, -1, kChainFirm, "C1", total);
        for (double amount : payments)
            AddPayment("F", 2, amount);
        Open("F", 2, total);
        QCOMPARE(Labels(), labels);
        const auto colour = [](const char* name) {
            return Window()->findChild<QLabel*>(name)->palette().color(QPalette::WindowText);
        };
        QCOMPARE(colour("L_PAGAMENTS_DOCPAG"), QColor(0, 128, 0));
        QCOMPARE(colour("L_PENDENTS_DOCPAG"), QColor(192, 0, 0));
    }

    // The right letter of the document's area: "C" disables the grid and
    // "Eliminar"; the labels are filled all the same.
    void rightsOfTheDocumentsArea_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("M") << "M" << true;
        QTest::newRow("C") << "C" << false;
    }
    void rightsOfTheDocumentsArea() {
        QFETCH(QString, letter);
        QFETCH(bool, enabled);
        SetEveryRight("M");
        Permis_Albarans = letter;
        AddNote(1, -1, {}, kChainFirm, "C1", 100.0);
        Open("A", 1, 100);
        QCOMPARE(Grid()->isEnabled(), enabled);
        QCOMPARE(Window()->botoEsborrar()->isEnabled(), enabled);
        QCOMPARE(Label("L_IMPORT_DOCPAG"), QString("Total Doc: 100,00"));
    }

    // The date cell shows the short form, stores ISO text and keeps a text
    // that is no date in its editor, storing nothing; one box says why.
    void aTextThatIsNoDateIsRefused() {
        AddNote(1, -1, {}, kChainFirm, "C1", 100.0);
        AddPayment("A", 1, 10, "C1", kChainFirm, QDate(2026, 5, 2), "EF");
        Open("A", 1, 100);
        QCOMPARE(Cell(0, kDate).data().toString(), QString("02/05/2026"));
        ScriptedDialogs boxes;
        TypeCell(0, kDate, "31/02/2024");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("«31/02/2024» no és una data."));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString("31/02/2024"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(Grid()->writePending());
        QCOMPARE(Stored(), QStringList{"EF 2026-05-02 10 C1"});
        TypeCell(0, kDate, "29/02/2024");
        QVERIFY(Grid()->writePending());
        QCOMPARE(Stored(), QStringList{"EF 2024-02-29 10 C1"});
    }

    // A header click sorts by that column's own field, the form by its
    // code, and a deletion keeps the order.
    void reSortHoldsThroughADeletion() {
        AddNote(1, -1, {}, kChainFirm, "C1", 100.0);
        AddPayment("A", 1, 30, "C1", kChainFirm, QDate(2026, 5, 1), "TR");
        const int cash = AddPayment("A", 1, 10, "C1", kChainFirm, QDate(2026, 5, 2), "EF");
        AddPayment("A", 1, 20, "C1", kChainFirm, QDate(2026, 5, 3), "TR");
        Open("A", 1, 100);
        ClickGridHeader(Grid(), kForm);
        QVERIFY(Window()->RecordsetPagaments()->sql().endsWith(" ORDER BY PAGAMENT_PAG"));
        QCOMPARE(Window()->RecordsetPagaments()->valueAt(0, 0).toInt(), cash);
        ClickGridHeader(Grid(), kAmount);
        QVERIFY(Window()->RecordsetPagaments()->sql().endsWith(" ORDER BY IMPORT_PAG"));
        QCOMPARE(GridColumn(Grid(), kAmount), QStringList({"10,00", "20,00", "30,00", ""}));
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Ok);
        Grid()->setCurrentIndex(Cell(0, kAmount));
        Click(Window(), "B_EsborrarPag");
        QCOMPARE(GridColumn(Grid(), kAmount), QStringList({"20,00", "30,00", ""}));
        // On the row that followed the deleted one.
        QCOMPARE(Window()->RecordsetPagaments()->value("IMPORT_PAG").toDouble(), 20.0);
    }

    // Closing writes the row being typed, with the chain's flags.
    void closingWritesAHalfTypedRow() {
        AddOrder(3, -1, kChainFirm, "C1", 100.0);
        Open("P", 3, 100);
        PickForm(NewRow(), "Transferència");
        TypeInCell(NewRow(), kAmount, "25");
        CloseNow(Window());
        QCOMPARE(Stored("P", 3), QStringList{"TR " + Today() + " 25 C1"});
        QCOMPARE(StoredFlag("P", 3).toInt(), -1);
    }

    // A document without payments closes without a refresh: its stale flag
    // is left as it was.
    void closingWithoutPaymentsLeavesTheFlags() {
        AddOrder(3, 0, kChainFirm, "C1", 100.0);
        Open("P", 3, 100);
        QCOMPARE(Labels(),
                 QStringList({"Total Doc: 100,00", "Total Pag: 0,00", "Pend. Pag: 100,00"}));
        CloseNow(Window());
        QCOMPARE(StoredFlag("P", 3).toInt(), 0);
    }

    // Closing while the payments list is open re-reads it: the payment just
    // typed shows there.
    void closingRereadsThePaymentsList() {
        AddNote(1, -1, {}, kChainFirm, "C1", 100.0);
        AddPayment("A", 1, 10, "C1", kChainFirm, QDate::currentDate().addDays(-1), "EF");
        auto* list = ObrirFormulari<F_PagamentsM>(
            PaymentsList(QDate::currentDate().addDays(-7), QDate::currentDate()),
            CriterisPagaments{});
        QCOMPARE(list->RecordsetLlista()->recordCount(), 1);
        Open("A", 1, 100);
        const int row = NewRow();
        PickForm(row, "Transferència");
        TypeCell(row, kAmount, "25");
        QCOMPARE(list->RecordsetLlista()->recordCount(), 1);
        CloseNow(Window());
        QCOMPARE(GridColumn(list->graella(), kListAmount), QStringList({"10,00", "25,00"}));
    }

    // The flags of the document's chain follow an insert: the order that
    // takes a payment keeps carrying the chain's payments, and the note
    // that serves it does not take them over.
    void theChainsFlagsFollowAnInsert() {
        AddOrder(3, -1, kChainFirm, "C1", 100.0);
        AddNote(4, 0, {}, kChainFirm, "C1", 100.0);
        AddNoteLine(4, 3);
        Open("P", 3, 100);
        ScriptedDialogs boxes;
        PickForm(NewRow(), "Efectiu");
        TypeCell(NewRow(), kAmount, "25");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(StoredFlag("P", 3).toInt(), -1);
        QCOMPARE(StoredFlag("A", 4).toInt(), 0);
    }

    // A chain in conflict: the payment and its flags are one write, which
    // the conflict refuses in one box; neither the payment nor a flag is
    // stored, and the window stays.
    void aChainInConflictIsShownAndLeftAsItWas() {
        AddOrder(3, -1, kChainFirm, "C1", 100.0);
        AddNote(4, -1, {}, kChainFirm, "C1", 100.0);
        AddNoteLine(4, 3);
        Open("P", 3, 100);
        ScriptedDialogs boxes;
        PickForm(NewRow(), "Transferència");
        TypeCell(NewRow(), kAmount, "25");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QString("1010 - Error: La comanda té pagaments i no en pot tenir!"));
        QCOMPARE(boxes.last().buttons, dialogs::Ok);
        QCOMPARE(StoredFlag("P", 3).toInt(), -1);
        QCOMPARE(StoredFlag("A", 4).toInt(), -1);
        QCOMPARE(Stored("P", 3), QStringList());
        QVERIFY(Window());
        QCOMPARE(Label("L_PAGAMENTS_DOCPAG"), QString("Total Pag: 0,00"));
    }

    // Each document's payments button: the box ticked opens the window on its
    // document, its total read from the total box, and the document waits
    // disabled; unticked, its refusal.
    void theDocumentsPaymentsButton_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("order") << "P"
                               << "F_Comanda"
                               << "Aquesta Comanda no pot tenir pagaments!";
        QTest::newRow("delivery note") << "A"
                                       << "F_Albara"
                                       << "Aquest albarà no pot tenir pagaments!";
        QTest::newRow("invoice") << "F"
                                 << "F_Factura"
                                 << "Aquesta factura no pot tenir pagaments!";
    }
    void theDocumentsPaymentsButton() {
        QFETCH(QString, kind);
        QFETCH(QString, editor);
        QFETCH(QString, refusal);
        const auto add = [kind](int number, int flag) {
            if (kind == "P")
                AddOrder(number, flag, kChainFirm, "C1", 1234.5);
            else if (kind == "A")
                AddNote(number, flag, {}, kChainFirm, "C1", 1234.5);
            else
                AddInvoice(number, flag, kChainFirm, "C1", 1234.5);
        };
        const auto edit = [kind](int number) {
            if (kind == "P")
                Editar_Comanda(number);
            else if (kind == "A")
                Editar_Albara(number);
            else
                Editar_Factura(number);
        };
        add(5, 0);
        add(6, -1);
        ScriptedDialogs boxes;
        edit(5);
        QWidget* document = FormulariObert(editor);
        QVERIFY(document);
        Click(document, "B_Pagaments");
        QVERIFY(!Window());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, refusal);
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        CloseNow(document);
        boxes.clear();

        edit(6);
        document = FormulariObert(editor);
        Click(document, "B_Pagaments");
        QVERIFY(Window());
        QCOMPARE(boxes.count(), 0);
        const DocumentPagat& handed = Window()->Document();
        QCOMPARE(QString(handed.tipus.pagament), kind);
        QCOMPARE(handed.numero, 6);
        QCOMPARE(handed.client, QString("C1"));
        QCOMPARE(handed.import, 1234.5);
        QCOMPARE(Label("L_IMPORT_DOCPAG"), QString("Total Doc: 1234,50"));
        QVERIFY(!MarcFormulari(document)->isEnabled());
        PickForm(NewRow(), "Transferència");
        TypeCell(NewRow(), kAmount, "34,5");
        CloseNow(Window());
        QVERIFY(MarcFormulari(document)->isEnabled());
        QCOMPARE(Stored(kind, 6), QStringList{"TR " + Today() + " 34.5 C1"});
    }

    // With a delivery note's payments open, an invoice's payments button:
    // the note's payment being typed is written and the window shows the
    // invoice's payments, the note's editor back and the invoice's waiting
    // until the window closes. A payment of the note typed without its form
    // keeps the window on the note, its form asked for, until it has one.
    void anotherDocumentsPaymentsButton_data() {
        QTest::addColumn<bool>("withForm");
        QTest::newRow("the note's payment has its form") << true;
        QTest::newRow("the note's payment lacks its form") << false;
    }
    void anotherDocumentsPaymentsButton() {
        QFETCH(bool, withForm);
        AddNote(1, -1, {}, kChainFirm, "C1", 100.0);
        AddInvoice(7, -1, kChainFirm, "C1", 200.0);
        ScriptedDialogs boxes;
        Editar_Albara(1);
        QWidget* note = FormulariObert("F_Albara");
        Click(note, "B_Pagaments");
        QVERIFY(!MarcFormulari(note)->isEnabled());
        const int row = NewRow();
        if (withForm)
            PickForm(row, "Efectiu");
        TypeInCell(row, kAmount, "30");
        Editar_Factura(7);
        QWidget* invoice = FormulariObert("F_Factura");
        Click(invoice, "B_Pagaments");
        if (!withForm) {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text, kNoForm);
            QCOMPARE(QString(Window()->Document().tipus.pagament), QString("A"));
            QCOMPARE(Label("L_IMPORT_DOCPAG"), QString("Total Doc: 100,00"));
            QVERIFY(!MarcFormulari(note)->isEnabled());
            QVERIFY(MarcFormulari(invoice)->isEnabled());
            QCOMPARE(Stored("A", 1), QStringList());
            QTRY_VERIFY(DroppedForms());
            ChooseDroppedForm("Efectiu");
            Click(invoice, "B_Pagaments");
            QCOMPARE(boxes.count(), 1);
        }
        QCOMPARE(boxes.count(), withForm ? 0 : 1);
        QCOMPARE(Stored("A", 1), QStringList{"EF " + Today() + " 30 C1"});
        QCOMPARE(QString(Window()->Document().tipus.pagament), QString("F"));
        QCOMPARE(Window()->Document().numero, 7);
        QCOMPARE(Labels(),
                 QStringList({"Total Doc: 200,00", "Total Pag: 0,00", "Pend. Pag: 200,00"}));
        QVERIFY(MarcFormulari(note)->isEnabled());
        QVERIFY(!MarcFormulari(invoice)->isEnabled());
        PickForm(NewRow(), "Transferència");
        TypeCell(NewRow(), kAmount, "50");
        CloseNow(Window());
        QCOMPARE(Stored("F", 7), QStringList{"TR " + Today() + " 50 C1"});
        QCOMPARE(Stored("A", 1), QStringList{"EF " + Today() + " 30 C1"});
        QVERIFY(MarcFormulari(note)->isEnabled());
        QVERIFY(MarcFormulari(invoice)->isEnabled());
    }

    // A click on the payment-form cell drops the forms down at once, under
    // their headings in the user's language and in columns 1000 and 3000
    // twips wide; a row written from its last cell goes on to the payment
    // form of a fresh row, the first cell the user types in.
    void theFormsDropDown_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("headings");
        QTest::newRow("Catalan") << 0 << QStringList{"Codi", "Forma de Pagament"};
        QTest::newRow("Spanish") << 1 << QStringList{"Código", "Forma de Pago"};
        QTest::newRow("English") << 2 << QStringList{"Code", "Payment Method"};
    }
    void theFormsDropDown() {
        QFETCH(int, language);
        QFETCH(QStringList, headings);
        IdiomaActual = language;
        AddNote(1, -1, {}, kChainFirm, "C1", 100.0);
        Open("A", 1, 100);
        const QModelIndex cell = Cell(NewRow(), kForm);
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                          Grid()->visualRect(cell).center());
        auto* combo = Grid()->findChild<platform::DataCombo*>("G_CMB_FormesPagament");
        QVERIFY(combo);
        QTRY_VERIFY(combo->view()->isVisible());
        QTableView* list = combo->listView();
        QVERIFY(list->horizontalHeader()->isVisible());
        const QAbstractItemModel* forms = list->model();
        QCOMPARE((QStringList{forms->headerData(0, Qt::Horizontal).toString(),
                              forms->headerData(1, Qt::Horizontal).toString()}),
                 headings);
        QCOMPARE((QList<int>{platform::twips(list->columnWidth(0)),
                             platform::twips(list->columnWidth(1))}),
                 (QList<int>{990, 3000}));
        combo->hidePopup();
        Grid()->setCurrentIndex(Cell(NewRow(), kAmount));
        PickForm(NewRow(), "Efectiu");
        ScriptedDialogs boxes;
        TypeCell(NewRow(), kAmount, "30");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(Stored(), QStringList{"EF " + Today() + " 30 C1"});
        QCOMPARE(Grid()->currentIndex(), Cell(NewRow(), kForm));
        IdiomaActual = 0;
    }

    // One click on the payment form's cell drops its list down, whether the
    // cell is not current yet, is current (a second click comes as the
    // toolkit's edit of a chosen cell), or has its editor open (the click
    // lands on the editor's text); the list stays open until a form is
    // chosen or Escape.
    void oneClickOpensTheFormsList_data() {
        QTest::addColumn<QString>("cell");
        QTest::newRow("not current") << "not current";
        QTest::newRow("current") << "current";
        QTest::newRow("editor open") << "editor open";
    }
    void oneClickOpensTheFormsList() {
        QFETCH(QString, cell);
        AddNote(1, -1, {}, kChainFirm, "C1", 100.0);
        Open("A", 1, 100);
        const int interval = QApplication::doubleClickInterval();
        QApplication::setDoubleClickInterval(20);
        const auto restore =
            qScopeGuard([interval] { QApplication::setDoubleClickInterval(interval); });
        const QModelIndex form = Cell(NewRow(), kForm);
        if (cell == "current") {
            PickForm(NewRow(), "Efectiu");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!qobject_cast<platform::DataCombo*>(QApplication::focusWidget()));
            QCOMPARE(Grid()->currentIndex(), form);
        }
        if (cell == "editor open") {
            // The list opened and closed by Escape leaves the cell's editor open.
            QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                              Grid()->visualRect(form).center());
            QTRY_VERIFY(DroppedForms());
            platform::DataCombo* editor = DroppedForms();
            QTest::keyClick(editor->view(), Qt::Key_Escape);
            QTRY_VERIFY(!DroppedForms());
            QVERIFY(editor->isVisible());
            QTest::mouseClick(editor->lineEdit(), Qt::LeftButton, {},
                              editor->lineEdit()->rect().center());
        } else {
            QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                              Grid()->visualRect(form).center());
        }
        QTRY_VERIFY(DroppedForms());
        // Past the interval after which the toolkit edits a clicked cell.
        QTest::qWait(60);
        platform::DataCombo* combo = DroppedForms();
        QVERIFY(combo);
        const int targeta = combo->findText("Transferència");
        combo->setCurrentIndex(targeta);
        emit combo->activated(targeta);
        combo->hidePopup();
        TypeInCell(NewRow(), kAmount, "5");
        QVERIFY(Grid()->writePending());
        QCOMPARE(Stored(), QStringList{"TR " + Today() + " 5 C1"});
    }

    // What is typed into a payment, left by Tab or by a click on another
    // row, under a notation with a decimal comma and one with a decimal
    // point: stored as a payment (its amount in cents, never 0), or refused
    // with one box that says why, the row keeping what was typed and
    // nothing stored. A row's amount or date cleared is no payment either.
    void whatIsTypedIntoAPayment_data() {
        QTest::addColumn<QLocale>("notation");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed"); // "" clears the cell of the stored payment
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("stored"); // the new or changed payment; "" none
        QTest::addColumn<QString>("box");
        const QLocale comma(QLocale::Catalan, QLocale::Spain);
        const QLocale point(QLocale::English, QLocale::UnitedKingdom);
        const QString noPayment = "Un pagament de 0,00 no és cap pagament.";
        for (const char* leave : {"Tab", "click"}) {
            const auto row = [leave](const char* name) -> QTestData& {
                return QTest::addRow("%s, %s", name, leave);
            };
            row("12,345 under a comma") << comma << kAmount << "12,345" << leave << "TR %1 12.35 C1"
                                        << "";
            row("12.345 under a comma") << comma << kAmount << "12.345" << leave << "TR %1 12.35 C1"
                                        << "";
            row("12,345 under a point") << point << kAmount << "12,345" << leave << "TR %1 12345 C1"
                                        << "";
            row("12.345 under a point") << point << kAmount << "12.345" << leave << "TR %1 12.35 C1"
                                        << "";
            row("1,234.56 under a point")
                << point << kAmount << "1,234.56" << leave << "TR %1 1234.56 C1"
                << "";
            row("-0") << comma << kAmount << "-0" << leave << "" << noPayment;
            row("0,004") << comma << kAmount << "0,004" << leave << "" << noPayment;
            row("1e-20") << comma << kAmount << "1e-20" << leave << "" << noPayment;
            row("abc") << comma << kAmount << "abc" << leave << ""
                       << "«abc» no és un import.";
            // The point key types the comma of the notation.
            row("1.234,56 under a comma") << comma << kAmount << "1.234,56" << leave << ""
                                          << "«1,234,56» no és un import.";
            row("1.234,56 under a point") << point << kAmount << "1.234,56" << leave << ""
                                          << "«1.234,56» no és un import.";
            row("a cleared amount") << comma << kAmount << "" << leave << ""
                                    << "Escriu l'import del pagament.";
            row("a cleared date") << comma << kDate << "" << leave << ""
                                  << "Escriu la data del pagament.";
            row("31/02/2026") << comma << kDate << "31/02/2026" << leave << ""
                              << "«31/02/2026» no és una data.";
        }
    }
    void whatIsTypedIntoAPayment() {
        QFETCH(QLocale, notation);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, leave);
        QFETCH(QString, stored);
        QFETCH(QString, box);
        platform::notation::setRegionalSettings(notation);
        const auto back = qScopeGuard([] {
            platform::notation::setRegionalSettings(QLocale::system());
            QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain));
        });
        AddNote(1, -1, {}, kChainFirm, "C1", 100000.0);
        AddPayment("A", 1, 10, "C1", kChainFirm, QDate(2026, 5, 2), "EF");
        AddPayment("A", 1, 20, "C1", kChainFirm, QDate(2026, 5, 3), "EF");
        const QStringList before{"EF 2026-05-02 10 C1", "EF 2026-05-03 20 C1"};
        ScriptedDialogs boxes;
        Open("A", 1, 100000);
        // A new payment from its amount; a cleared cell on the first payment.
        const bool cleared = typed.isEmpty();
        const int row = cleared ? 0 : NewRow();
        if (cleared) {
            TypeInCell(row, column, "x");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        } else {
            PickForm(row, "Transferència");
            TypeInCell(row, column, typed);
        }
        if (leave == "Tab") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // A date cleared is left for the amount first, then the row.
            if (cleared && column == kDate)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else
            QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                              Grid()->visualRect(Cell(1, kDate)).center());
        QTRY_COMPARE(boxes.count(), box.isEmpty() ? 0 : 1);
        // Nothing more comes of it.
        QTest::qWait(20);
        QCOMPARE(boxes.count(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            QCOMPARE(boxes.last().text, box);
            QCOMPARE(boxes.last().buttons, dialogs::Ok);
            QCOMPARE(Stored(), before);
            QVERIFY(Grid()->hasPendingEdit());
            QCOMPARE(Grid()->currentIndex().row(), row);
            QVERIFY(Window());
        } else {
            QCOMPARE(Stored(), before + QStringList{stored.arg(Today())});
        }
    }

    // "Eliminar" deletes the payment of the row whose cell was clicked,
    // whatever the cell, after the question naming it.
    void eliminarAfterAClickInACell_data() {
        QTest::addColumn<int>("column");
        QTest::newRow("code") << kCode;
        QTest::newRow("payment form") << kForm;
        QTest::newRow("date") << kDate;
        QTest::newRow("amount") << kAmount;
    }
    void eliminarAfterAClickInACell() {
        QFETCH(int, column);
        AddNote(1, -1, {}, kChainFirm, "C1", 100.0);
        AddPayment("A", 1, 10, "C1", kChainFirm, QDate(2026, 5, 1), "EF");
        const int second = AddPayment("A", 1, 20, "C1", kChainFirm, QDate(2026, 5, 2), "EF");
        AddPayment("A", 1, 30, "C1", kChainFirm, QDate(2026, 5, 3), "EF");
        Open("A", 1, 100);
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                          Grid()->visualRect(Cell(1, column)).center());
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Ok);
        Click(Window(), "B_EsborrarPag");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Segur d'esborrar el pagament %1 ?").arg(second));
        QCOMPARE(Stored(), (QStringList{"EF 2026-05-01 10 C1", "EF 2026-05-03 30 C1"}));
        QCOMPARE(Label("L_PAGAMENTS_DOCPAG"), QString("Total Pag: 40,00"));
    }

    // Desk A's editor shows order 1 carrying its chain's payments; desk B
    // serves it into note 5, which takes them over. A's payments button, or
    // a payment typed into the window A opened before, is refused by the
    // flag as stored, with one box that names the note; nothing is stored.
    void aPaymentGoesWhereTheStoredFlagSays_data() {
        QTest::addColumn<bool>("windowOpen");
        QTest::newRow("the payments button") << false;
        QTest::newRow("a payment typed") << true;
    }
    void aPaymentGoesWhereTheStoredFlagSays() {
        QFETCH(bool, windowOpen);
        AddOrder(1, -1, kChainFirm, "C1", 100.0);
        ScriptedDialogs boxes;
        Editar_Comanda(1);
        QWidget* order = FormulariObert("F_Comanda");
        QVERIFY(order);
        if (windowOpen) {
            Click(order, "B_Pagaments");
            QVERIFY(Window());
            PickForm(NewRow(), "Efectiu");
        }
        platform::Connection& b = stations_->other();
        b.execute("INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, DATA_AC, CLIENT_AC, "
                  "CLIENT_DESC_AC, IMPORT_AC, NUMFAC_AC, PAGAMENT_AC) VALUES (5, ?, "
                  "'2026-05-14', 'C1', 'Pons', 100, '', -1)",
                  {kChainFirm});
        b.execute("INSERT INTO ALBARALIN (NUMALB_AL, EMPRESA_AL, LIN_AL, ARTICLE_AL, COMANDA_AL, "
                  "COMANDA_LIN_AL) VALUES (5, ?, 1, 'VAR', 1, 1)",
                  {kChainFirm});
        b.execute("UPDATE COMANDACAP SET PAGAMENT_CC = 0 WHERE NUMALB_CC = 1 AND EMPRESA_CC = ?",
                  {kChainFirm});
        if (windowOpen) {
            TypeCell(NewRow(), kAmount, "25");
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text,
                     QString("Comanda 1 no pot tenir pagaments! Els pagaments els porta: "
                             "Albarà 5."));
            QVERIFY(Window());
        } else {
            Click(order, "B_Pagaments");
            QVERIFY(!Window());
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text,
                     QString("Aquesta Comanda no pot tenir pagaments! Els pagaments els porta: "
                             "Albarà 5."));
        }
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(Stored("P", 1), QStringList());
        QCOMPARE(StoredFlag("P", 1).toInt(), 0);
        QCOMPARE(StoredFlag("A", 5).toInt(), -1);
    }

    // A payment the database cannot take now (another writer holds the
    // note's row): neither the payment nor the flags are stored, one box
    // says so and the row keeps what was typed; once the writer lets go,
    // leaving the row stores both.
    void aPaymentTheDatabaseCannotTakeIsKept() {
        AddNote(1, -1, {}, kChainFirm, "C1", 100.0);
        Open("A", 1, 100);
        ScriptedDialogs boxes;
        PickForm(NewRow(), "Efectiu");
        auto held = std::make_unique<HeldWrite>(
            "UPDATE ALBARACAP SET IMPORT_AC = 100 WHERE NUMALB_AC = 1 AND EMPRESA_AC = ?",
            QVariantList{kChainFirm});
        TypeCell(NewRow(), kAmount, "25");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(Stored(), QStringList());
        QVERIFY(Grid()->hasPendingEdit());
        QCOMPARE(Cell(NewRow(), kAmount).data().toString(), QString("25,00"));
        held.reset();
        QVERIFY(Grid()->writePending());
        QCOMPARE(Stored(), QStringList{"EF " + Today() + " 25 C1"});
        QCOMPARE(StoredFlag("A", 1).toInt(), -1);
        QCOMPARE(Label("L_PAGAMENTS_DOCPAG"), QString("Total Pag: 25,00"));
        QCOMPARE(boxes.count(), 1);
    }

    void translated_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Catalan") << 0 << QStringList{"Pagaments",      "Eliminar", "Sortir", "Codi",
                                                     "Forma Pagament", "Data",     "Import"};
        QTest::newRow("Spanish") << 1 << QStringList{"Pagos",      "Eliminar", "Salir",  "Código",
                                                     "Forma Pago", "Fecha",    "Importe"};
        QTest::newRow("English") << 2 << QStringList{"Payments",       "Delete", "Exit",  "Code",
                                                     "Payment Method", "Date",   "Amount"};
    }
    void translated() {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        IdiomaActual = language;
        AddNote(1, -1, {}, kChainFirm, "C1", 100.0);
        AddPayment("A", 1, 10, "C1", kChainFirm, QDate(2026, 5, 2), "TR");
        F_PagDoc* window = Open("A", 1, 100);
        const auto caption = [](int column) { return Grid()->columnCaption(column); };
        QCOMPARE(QStringList({window->windowTitle(), window->botoEsborrar()->text(),
                              window->findChild<QPushButton*>("B_Exit")->text(), caption(kCode),
                              caption(kForm), caption(kDate), caption(kAmount)}),
                 texts);
    }
};

QTEST_MAIN(TestPagDoc)
#include "tst_pagdoc.moc"
