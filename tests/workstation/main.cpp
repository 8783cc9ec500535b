// Another workstation in a process of its own, for the tests that need one
// that runs at the same time as theirs or that ends without closing:
//
//   pelvanor-test-workstation FOLDER open KIND NUMBER
//       opens the order ("P"), delivery note ("A") or invoice ("F") in its
//       editor, as a double-click on a payments list does, or the purchase
//       note ("C") as a double-click on its list does, says "open" and
//       keeps it open until the process is ended; asked to end (SIGTERM), it
//       closes as its main window's exit closes the program;
//   pelvanor-test-workstation FOLDER create KIND
//       creates a new order, delivery note or invoice, opens it in its editor
//       as "Crear" does, says "open NUMBER" and keeps it open as "open" does;
//   pelvanor-test-workstation FOLDER start
//       starts as the program starts, its boxes answered; when start-up
//       ends the program, says each box's text and "ended"; else logs the
//       administrator in, says "logged in" and closes as "Sortir" does;
//   pelvanor-test-workstation FOLDER lines NOTE COUNT ARTICLE
//       opens the delivery note, says "open", types COUNT lines of one unit
//       of the article into its entry panel, then says "boxes N" with the
//       number of boxes the lines showed, each on a line of its own after it;
//   pelvanor-test-workstation FOLDER serve NOTE ARTICLE UNITS
//       opens the delivery note, lists its customer's pending order lines of
//       the article in its pending-order picker, picks the first, types UNITS
//       over the units proposed and leaves them by Tab, then says "boxes N"
//       as "lines" does;
//   pelvanor-test-workstation FOLDER customer NIF BOX TEXT
//       opens the customer window on the customer, its personal data kept,
//       types TEXT into the text box BOX (of the personal-data tab for a box
//       "..._CLID"), closes the window, which saves it, then says "boxes N"
//       as "lines" does.
//   pelvanor-test-workstation FOLDER ending NOTE TEXT DIALOG
//       opens the delivery note in its editor, types TEXT into its remarks
//       without leaving them, then opens DIALOG over them: "box" a notice's
//       message box; "question" the invoicing run of customer C1's notes up
//       to its question "Vols Imprimir...?"; "print" the same run's print
//       dialog, the question answered Yes. Says "dialog" once it is open, and
//       runs until the process is ended.
//   pelvanor-test-workstation FOLDER chain SEED STEPS
//       says "ready", then works customer C1's order chains as a desk does
//       (support/ChainDesk.h) for STEPS steps chosen from SEED, saying each
//       step and its outcome on a line of its own, then "done".
//
// FOLDER is a program folder laid out by the installer; the firm is
// "0000000001", the user the administrator.
#include "core/Connexions.h"
#include "core/IdEquip.h"
#include "core/Principal.h"
#include "core_ui/EditorsDocument.h"
#include "delivery_notes/F_Albara.h"
#include "delivery_notes/rules/LlistaAlbarans.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/F_Facturar.h"
#include "invoices/rules/M_Factures.h"
#include "orders/F_ComandesMCS.h"
#include "orders/rules/M_Comandes.h"
#include "partners/F_Client.h"
#include "payments/ObrirDocument.h"
#include "platform/notices.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "purchases/F_AlbCompra.h"
#include "purchases/rules/M_AlbCompres.h"
#include "shell/F_Principal.h"
#include "shell/F_Subinici.h"
#include "shell/Principal.h"
#include "support/ChainDesk.h"
#include "support/DocumentWindows.h"
#include "support/EntryPanel.h"
#include "support/InvoicingNotes.h"
#include "support/LogIn.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

namespace {

void Say(const QString& text) {
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

void OpenFolder(const QString& folder) {
    FixarCarpetaBase(folder);
    AtendrePeticioFi();
    FixarCamins();
    LlegirIni();
    ObrirConnexions();
    CarregarConfiguracio();
    IdEquip = IdentificadorEquip(ConnexioLocal);
    ReservarCarpeta_Programa();
    FixarEditorsDocuments();
    EmpresaActual = QStringLiteral("0000000001");
    NomEmpresaActual = QStringLiteral("Fusteria Pons");
    UsuariActual = QStringLiteral("ADMIN");
    IdiomaActual = 0;
    SetEveryRight(QStringLiteral("M"));
    ShowMainWindow();
    QApplication::processEvents();
}

int Lines(int note, int count, const QString& article) {
    ScriptedDialogs boxes;
    ObrirDocument_Pagament(QStringLiteral("A"), note);
    auto* window = qobject_cast<F_Albara*>(FormulariObert(QStringLiteral("F_Albara")));
    if (!window) {
        Say(QStringLiteral("no window"));
        return 1;
    }
    Say(QStringLiteral("open"));
    for (int i = 0; i < count; ++i)
        EnterLine(window, article, QStringLiteral("1"));
    Say(QStringLiteral("boxes %1").arg(boxes.count()));
    for (const auto& box : boxes.shown())
        Say(box.text);
    return 0;
}

int Serve(int note, const QString& article, const QString& units) {
    ScriptedDialogs boxes;
    ObrirDocument_Pagament(QStringLiteral("A"), note);
    auto* window = qobject_cast<F_Albara*>(FormulariObert(QStringLiteral("F_Albara")));
    if (!window) {
        Say(QStringLiteral("no window"));
        return 1;
    }
    Say(QStringLiteral("open"));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("B_COMANDES")),
                      Qt::LeftButton);
    QWidget* picker = FormulariObert(QStringLiteral("F_ComandesMCS"));
    picker->findChild<QLineEdit*>(QStringLiteral("TXT_CODI"))->setText(article);
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("B_Filtre")), Qt::LeftButton);
    DoubleClickGridRow(picker->findChild<platform::DataGrid*>(QStringLiteral("G_ComandesMCS")), 0);
    QLineEdit* unitsBox = PanelBox(window, "UNITATS");
    (void)QTest::qWaitFor([&] { return FocusedWidget() == unitsBox; });
    TypeInto(unitsBox, units);
    TabOut();
    Say(QStringLiteral("boxes %1").arg(boxes.count()));
    for (const auto& box : boxes.shown())
        Say(box.text);
    return 0;
}

int Customer(const QString& nif, const QString& box, const QString& text) {
    ScriptedDialogs boxes;
    Parametres.insert(QStringLiteral("Fitxa_Client_Dades_Visible"), QStringLiteral("True"));
    F_Client* window = OpenRecord<F_Client>(nif);
    if (box.endsWith(QLatin1String("_CLID")))
        window->pestanyes()->setCurrentIndex(1);
    TypeInto(window->findChild<QLineEdit*>(box), text);
    CloseNow(window);
    Say(QStringLiteral("boxes %1").arg(boxes.count()));
    for (const auto& shown : boxes.shown())
        Say(shown.text);
    return 0;
}

// Opens the document under its lock as the lists do; says "open" and runs
// until the process is ended.
int KeepOpen(QApplication& app, const QString& kind, int number, const QString& said) {
    ScriptedDialogs boxes;
    if (kind == QLatin1String("C")) {
        const QString note = QString::number(number);
        ObrirDocumentBloquejat(TipusAlbCompra, note,
                               [&] { ObrirFormulari<F_AlbCompra>(note, Obertura::Edicio); });
    } else {
        ObrirDocument_Pagament(kind, number);
    }
    if (boxes.count() > 0) {
        Say(boxes.last().text);
        return 1;
    }
    Say(said);
    return app.exec();
}

int Create(const QString& kind) {
    if (kind == QLatin1String("P"))
        return Crear_Comanda();
    if (kind == QLatin1String("A"))
        return Crear_Albara();
    return Crear_Factura();
}

int Start(QApplication& app, const QString& folder) {
    ScriptedDialogs boxes;
    FixarCarpetaBase(folder);
    if (Iniciar_Aplicacio() == ResultatInici::Acabat) {
        // A box's lines on one line.
        for (const auto& box : boxes.shown())
            Say(box.text.simplified());
        Say(QStringLiteral("ended"));
        return 1;
    }
    auto* login = qobject_cast<F_Subinici*>(FormulariObert(QStringLiteral("F_Subinici")));
    login->T_USUARI->setText(QStringLiteral("ADMIN"));
    QTest::mouseClick(login->B_Inici, Qt::LeftButton);
    WaitForLogIn(login);
    for (const auto& box : boxes.shown())
        Say(box.text.simplified());
    Say(UsuariActual.isEmpty() ? QStringLiteral("refused") : QStringLiteral("logged in"));
    Tancar_Aplicacio();
    app.processEvents();
    delete FormulariPrincipal.data();
    return 0;
}

int Ending(QApplication& app, int note, const QString& text, const QString& dialog) {
    ObrirDocument_Pagament(QStringLiteral("A"), note);
    auto* window = qobject_cast<F_Albara*>(FormulariObert(QStringLiteral("F_Albara")));
    if (!window) {
        Say(QStringLiteral("no window"));
        return 1;
    }
    TypeInto(window->caixa("TXT_OBSR_AC"), text);
    QTimer shown;
    QObject::connect(&shown, &QTimer::timeout, &shown, [&shown] {
        if (!QApplication::activeModalWidget())
            return;
        Say(QStringLiteral("dialog"));
        shown.stop();
    });
    shown.start(20);
    if (dialog == QLatin1String("print"))
        platform::dialogs::setResponder([](const platform::dialogs::Message& box) {
            return box.buttons & platform::dialogs::Yes ? platform::dialogs::Yes
                                                        : platform::dialogs::Ok;
        });
    QTimer::singleShot(0, [dialog] {
        if (dialog == QLatin1String("box")) {
            platform::notices::post({QStringLiteral("Avís"), QStringLiteral("Pelvanor"),
                                     platform::notices::Icon::Information});
            return;
        }
        Obrir_Facturar(SqlSeleccio_Facturacio(InvoicingCustomerC1(), {}));
        if (auto* invoicing =
                qobject_cast<F_Facturar*>(FormulariObert(QStringLiteral("F_Facturar"))))
            invoicing->findChild<QPushButton*>(QStringLiteral("B_CONTINUAR"))->click();
    });
    return app.exec();
}

int Chain(quint32 seed, int steps) {
    ScriptedDialogs boxes;
    chain_desk::Desk desk(seed);
    Say(QStringLiteral("ready"));
    for (int i = 1; i <= steps; ++i)
        Say(QStringLiteral("%1 %2").arg(i).arg(desk.step()));
    Say(QStringLiteral("done"));
    return 0;
}

// Everything the workstation opened goes before the application does.
int Finish(int code) {
    ScriptedDialogs boxes;
    CloseEveryWindow();
    TancarRecordsetsGlobals();
    TancarConnexions();
    delete FormulariPrincipal.data();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    try {
        if (args[2] == QLatin1String("start"))
            return Start(app, args[1]);
        if (args.size() < 4)
            return 2;
        OpenFolder(args[1]);
        if (args[2] == QLatin1String("create")) {
            const int number = Create(args[3]);
            return KeepOpen(app, args[3], number, QStringLiteral("open %1").arg(number));
        }
        if (args.size() < 5)
            return 2;
        if (args[2] == QLatin1String("open"))
            return KeepOpen(app, args[3], args[4].toInt(), QStringLiteral("open"));
        if (args[2] == QLatin1String("chain"))
            return Finish(Chain(args[3].toUInt(), args[4].toInt()));
        if (args[2] == QLatin1String("lines") && args.size() == 6)
            return Finish(Lines(args[3].toInt(), args[4].toInt(), args[5]));
        if (args[2] == QLatin1String("serve") && args.size() == 6)
            return Finish(Serve(args[3].toInt(), args[4], args[5]));
        if (args[2] == QLatin1String("customer") && args.size() == 6)
            return Finish(Customer(args[3], args[4], args[5]));
        if (args[2] == QLatin1String("ending") && args.size() == 6)
            return Ending(app, args[3].toInt(), args[4], args[5]);
    } catch (const std::exception& error) {
        Say(QString::fromUtf8(error.what()));
        return 1;
    }
    return 2;
}
