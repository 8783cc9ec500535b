// "Facturar" of the delivery-note list: the invoicing dialog over the rows
// selected there, its proposals and gap button, "Continuar" that invoices,
// asks about the print and closes whatever happened, showing a failure in one
// box, "Anular" that writes nothing, and the list re-read and usable again.
#include "core/Bloquejos.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core_ui/FormulariLlista.h"
#include "delivery_notes/F_AlbaransM.h"
#include "delivery_notes/F_AlbaransS.h"
#include "invoices/F_Factura.h"
#include "invoices/F_Facturar.h"
#include "invoices/rules/M_Factures.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "support/CapturedPrints.h"
#include "support/DocumentLists.h"
#include "support/DocumentWindows.h"
#include "support/InvoicingNotes.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

F_AlbaransM* List() {
    return Loaded<F_AlbaransM>();
}

F_Facturar* Dialog() {
    return Loaded<F_Facturar>();
}

// The list of C1's notes of any date, as the user opens it.
F_AlbaransM* OpenList(const QString& customer = "C1") {
    auto* search = OpenFromMenu<F_AlbaransS>("M_Albarans");
    ChooseListCustomer(search, customer);
    Control<QDateEdit>(search, "DT_DATA_ENTRE")->setDate(QDate(2000, 1, 1));
    Click(search, "B_Albarans");
    if (List())
        (void)QTest::qWaitForWindowExposed(List());
    return List();
}

// "Facturar" with the rows at those positions selected, the first by a click,
// the others with Ctrl.
F_Facturar* Invoice(const QList<int>& rows) {
    F_AlbaransM* list = List();
    for (int i = 0; i < rows.size(); ++i)
        ClickGridRow(list->graella(), rows[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    Click(list, "B_FACT");
    if (Dialog())
        (void)QTest::qWaitForWindowExposed(Dialog());
    return Dialog();
}

QStringList Notes() {
    QStringList notes;
    for (const QVariantList& row : Connexio.selectRows(
             "SELECT NUMALB_AC, ESTAT_AC, NUMFAC_AC FROM ALBARACAP ORDER BY NUMALB_AC"))
        notes << row.at(0).toString() + '|' + row.at(1).toString() + '|' + row.at(2).toString();
    return notes;
}

int Invoices() {
    return StoredDocuments(TaulesFactura);
}

} // namespace

class TestFacturar : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        AddInvoicingCustomers();
        ShowMainWindow();
    }
    void cleanup() {
        CloseEditorDesk(stations_);
        EstablirIdioma(0);
    }

    // The dialog proposes the firm's next number, selected, and the latest
    // date of the selected notes, over the disabled list; the gap button
    // proposes the first free number. "Continuar" invoices the selected
    // notes, No to the print question, and the list is re-read, enabled,
    // the invoiced notes light green.
    void invoicesTheSelectedRows() {
        AddInvoicingNotes();
        for (int n : {1, 2, 4})
            AddInvoice(n);
        QVERIFY(OpenList());
        QCOMPARE(GridColumn(List()->graella(), 0), QStringList({"12", "14", "15"}));
        F_Facturar* dialog = Invoice({0, 2});
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("Facturació"));
        auto* number = Control<QLineEdit>(dialog, "TXT_FACTURA");
        QCOMPARE(number->text(), QString("5"));
        QCOMPARE(number->selectedText(), QString("5"));
        QCOMPARE(Control<QDateEdit>(dialog, "DT_DATA")->date(), QDate(2026, 5, 11));
        QVERIFY(!MarcFormulari(List())->isEnabled());
        Click(dialog, "B_FORAT");
        QCOMPARE(number->text(), QString("3"));
        QCOMPARE(number->selectedText(), QString("3"));
        ScriptedDialogs boxes;
        boxes.answer(dialogs::No);
        Click(dialog, "B_CONTINUAR");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Vols Imprimir la Factura que acabes de generar?"));
        QVERIFY(!Dialog());
        QCOMPARE(Notes(), QStringList({"12|-1|3", "14|0|", "15|-1|3", "30|0|"}));
        QCOMPARE(Connexio.scalar("SELECT DATA_FC FROM FACTURACAP WHERE NUMALB_FC = 3").toString(),
                 QString("2026-05-11"));
        QVERIFY(MarcFormulari(List())->isEnabled());
        const QAbstractItemModel* m = List()->graella()->model();
        QCOMPARE(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), ColorFilaActual);
        QVERIFY(!m->data(m->index(1, 0), Qt::BackgroundRole).isValid());
        QCOMPARE(m->data(m->index(2, 0), Qt::BackgroundRole).value<QColor>(), ColorFilaActual);
    }

    // The list opens with no row selected, and then the dialog invoices
    // every note the list shows, proposing the latest date of them all; Yes
    // to the print question prints it through the print dialog.
    void noRowSelectedAndPrinted() {
        AddInvoicingNotes();
        QVERIFY(OpenList());
        QVERIFY(List()->graella()->selectionModel()->selectedRows().isEmpty());
        F_Facturar* dialog = Invoice({});
        QVERIFY(dialog);
        QCOMPARE(Control<QDateEdit>(dialog, "DT_DATA")->date(), QDate(2026, 5, 12));
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Yes);
        CapturedPrints prints;
        Click(dialog, "B_CONTINUAR");
        QCOMPARE(Notes(), QStringList({"12|-1|1", "14|-1|1", "15|-1|1", "30|0|"}));
        QCOMPARE(prints.entries().size(), 1);
        const QString text = pdfPages(prints.entries().first().pdf).join('\n');
        QVERIFY2(text.contains(QString::fromUtf8("Albarán 14 de 12/05/2026")), qPrintable(text));
        QVERIFY(!Dialog());
    }

    // By keyboard: the number typed over, Enter to the date, and Enter in
    // the date, the last box, presses "Continuar": the notes are invoiced
    // under the number typed, whichever part of the date has the keyboard.
    void enterInTheLastBoxContinues_data() {
        QTest::addColumn<int>("section");
        QTest::newRow("day") << int(QDateTimeEdit::DaySection);
        QTest::newRow("year") << int(QDateTimeEdit::YearSection);
    }
    void enterInTheLastBoxContinues() {
        QFETCH(int, section);
        AddInvoicingNotes();
        QVERIFY(OpenList());
        F_Facturar* dialog = Invoice({0});
        QVERIFY(dialog);
        auto* number = Control<QLineEdit>(dialog, "TXT_FACTURA");
        auto* date = Control<QDateEdit>(dialog, "DT_DATA");
        QCOMPARE(QApplication::focusWidget(), number);
        QTest::keyClicks(number, "7");
        QTest::keyClick(number, Qt::Key_Return);
        QVERIFY(date->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == date);
        date->setCurrentSection(QDateTimeEdit::Section(section));
        ScriptedDialogs boxes;
        boxes.answer(dialogs::No);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Vols Imprimir la Factura que acabes de generar?"));
        QVERIFY(!Dialog());
        QCOMPARE(Notes().first(), QString("12|-1|7"));
    }

    // An invoice editor open meanwhile on another invoice keeps what it
    // shows: its header, footer and payment flag; the print of the new
    // invoice reads a footer of its own.
    void anOpenInvoiceEditorIsLeftAlone() {
        AddInvoicingNotes();
        AddInvoice(3, -1);
        Connexio.execute("INSERT INTO FACTURALIN (NUMALB_FL, EMPRESA_FL, LIN_FL, ARTICLE_FL, "
                         "PORC_IVA_FL, IMPORT_NET_FL) VALUES (3, ?, 1, 'VAR', 4, 50)",
                         {kChainFirm});
        Connexio.execute("INSERT INTO FACTURAPEU (NUMALB_FP, EMPRESA_FP, TIPUS_IVA_FP, "
                         "PORC_IVA_FP, PORC_RE_FP, BASE_FP, IVA_FP, RE_FP, IMPORT_FP) "
                         "VALUES (3, ?, 'SR', 4, 0, 50, 2, 0, 52)",
                         {kChainFirm});
        auto* editor = OpenEditor<F_Factura>("F", 3, Obertura::Edicio);
        QVERIFY(editor);
        QVERIFY(OpenList());
        F_Facturar* dialog = Invoice({0, 1, 2});
        QVERIFY(dialog);
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Yes);
        CapturedPrints prints;
        Click(dialog, "B_CONTINUAR");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(Notes(), QStringList({"12|-1|4", "14|-1|4", "15|-1|4", "30|0|"}));
        QCOMPARE(prints.entries().size(), 1);
        const QString text = pdfPages(prints.entries().first().pdf).join('\n');
        QVERIFY2(text.contains("257,62"), qPrintable(text));
        QVERIFY2(!text.contains("52,00"), qPrintable(text));
        QCOMPARE(editor->RecordsetCapcalera()->value("NUMALB_FC").toInt(), 3);
        QCOMPARE(editor->RecordsetPeu()->recordCount(), 1);
        QCOMPARE(editor->RecordsetPeu()->value("IMPORT_FP").toDouble(), 52.0);
        QCOMPARE(editor->RecordsetLinies()->recordCount(), 1);
        QCOMPARE(Control<QLineEdit>(editor, "TXT_NUMALB_FC")->text(), QString("3"));
        QCOMPARE(Control<QLineEdit>(editor, "TXT_IMPORT_FC")->text(), QString("100,00"));
        QVERIFY(Control<QCheckBox>(editor, "CHK_PAGAMENT_FC")->isChecked());
        QCOMPARE(Connexio.scalar("SELECT PAGAMENT_FC FROM FACTURACAP WHERE NUMALB_FC = 3").toInt(),
                 -1);
    }

    // A failure is shown once, "number - description", OK, no icon; nothing
    // is written and the dialog closes over the list, enabled again.
    void failureShownOnceAndClosed() {
        AddInvoicingNotes(InvoicingSetup::NoSurchargeNote17);
        QVERIFY(OpenList());
        QCOMPARE(GridColumn(List()->graella(), 0), QStringList({"12", "14", "15", "17"}));
        F_Facturar* dialog = Invoice({0, 3});
        ScriptedDialogs boxes;
        Click(dialog, "B_CONTINUAR");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QString("1005 - Els Albarans seleccionats no tenen les mateixes condicions "
                         "d'IVA i RE!!!"));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().buttons, dialogs::Ok);
        QCOMPARE(boxes.last().icon, dialogs::Icon::None);
        QVERIFY(!Dialog());
        QCOMPARE(Invoices(), 0);
        QCOMPARE(Notes(), QStringList({"12|0|", "14|0|", "15|0|", "17|0|", "30|0|"}));
        QVERIFY(MarcFormulari(List())->isEnabled());
    }

    // A note open on another workstation: the lock box names it, nothing is
    // written and the dialog closes over the list, enabled again.
    void aNoteInUseShowsTheLockBox() {
        AddInvoicingNotes();
        QVERIFY(Bloquejar_Document("AC", kChainFirm, "14", stations_->b()));
        QVERIFY(OpenList());
        F_Facturar* dialog = Invoice({0, 1, 2});
        ScriptedDialogs boxes;
        Click(dialog, "B_CONTINUAR");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("1010-Albarans en ús: 14!"));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!Dialog());
        QCOMPARE(Invoices(), 0);
        QCOMPARE(Notes(), QStringList({"12|0|", "14|0|", "15|0|", "30|0|"}));
        QCOMPARE(LockHolders("AC", kChainFirm, 14), QStringList{"EQUIP-B"});
        QVERIFY(MarcFormulari(List())->isEnabled());
    }

    // The number typed, another invoice's by the time "Continuar" writes
    // it (another workstation took it after the proposal): one box names it
    // and the next free one, nothing is written, and the dialog stays over
    // the list with the number and the date typed; "Continuar" with the free
    // number then invoices.
    void aNumberTakenMeanwhile_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("free");
        QTest::newRow("the proposed number") << "5"
                                             << "6";
        QTest::newRow("the first gap") << "3"
                                       << "5";
    }
    void aNumberTakenMeanwhile() {
        QFETCH(QString, typed);
        QFETCH(QString, free);
        AddInvoicingNotes();
        for (int n : {1, 2, 4})
            AddInvoice(n);
        QVERIFY(OpenList());
        F_Facturar* dialog = Invoice({0});
        QVERIFY(dialog);
        auto* number = Control<QLineEdit>(dialog, "TXT_FACTURA");
        auto* date = Control<QDateEdit>(dialog, "DT_DATA");
        number->setText(typed);
        date->setDate(QDate(2026, 6, 1));
        stations_->other().execute("INSERT INTO FACTURACAP (NUMALB_FC, EMPRESA_FC, DATA_FC, "
                                   "CLIENT_FC, PAGAMENT_FC) VALUES (?, ?, '2026-05-20', 'C2', 0)",
                                   {typed.toInt(), kChainFirm});
        ScriptedDialogs boxes;
        Click(dialog, "B_CONTINUAR");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("La factura número %1 ja existeix. El següent número "
                                            "lliure és el %2.")
                                        .arg(typed, free));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Warning);
        QCOMPARE(Dialog(), dialog);
        QCOMPARE(number->text(), typed);
        QCOMPARE(date->date(), QDate(2026, 6, 1));
        QCOMPARE(Invoices(), 4);
        QCOMPARE(Notes(), QStringList({"12|0|", "14|0|", "15|0|", "30|0|"}));
        QCOMPARE(
            Connexio.scalar("SELECT CLIENT_FC FROM FACTURACAP WHERE NUMALB_FC = ?", {typed.toInt()})
                .toString(),
            QString("C2"));
        number->setText(free);
        boxes.answer(dialogs::No);
        Click(dialog, "B_CONTINUAR");
        QCOMPARE(boxes.count(), 2);
        QVERIFY(!Dialog());
        QCOMPARE(Notes().first(), "12|-1|" + free);
        QCOMPARE(Invoices(), 5);
    }

    // "Anular" closes and writes nothing.
    void cancelWritesNothing() {
        AddInvoicingNotes();
        QVERIFY(OpenList());
        F_Facturar* dialog = Invoice({0});
        ScriptedDialogs boxes;
        Click(dialog, "B_ANULAR");
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!Dialog());
        QCOMPARE(Invoices(), 0);
        QVERIFY(MarcFormulari(List())->isEnabled());
    }

    void translated_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Catalan") << 0
                                 << QStringList{"Facturació", "Número de Factura Recomenat: ",
                                                "Data Recomenada : ", "Continuar", "Anular"};
        QTest::newRow("Spanish") << 1
                                 << QStringList{"Facturación", "Número de Factura Recomendado: ",
                                                "Fecha Recomendada : ", "Continuar", "Anular"};
        QTest::newRow("English") << 2
                                 << QStringList{"Invoicing", "Recommended Invoice Number: ",
                                                "Recommended Date : ", "Continue", "Cancel"};
    }
    void translated() {
        QFETCH(int, language);
        AddInvoicingNotes();
        EstablirIdioma(language);
        QVERIFY(OpenList());
        F_Facturar* dialog = Invoice({0});
        QVERIFY(dialog);
        const QStringList shown{dialog->windowTitle(), Control<QLabel>(dialog, "L_FACTURA")->text(),
                                Control<QLabel>(dialog, "L_DATA_FACTURA")->text(),
                                Control<QPushButton>(dialog, "B_CONTINUAR")->text(),
                                Control<QPushButton>(dialog, "B_ANULAR")->text()};
        QTEST(shown, "texts");
        // Every text fits its control.
        for (const char* name : {"L_FACTURA", "L_DATA_FACTURA"}) {
            auto* label = Control<QLabel>(dialog, name);
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), name);
        }
    }
};

QTEST_MAIN(TestFacturar)
#include "tst_facturar.moc"
