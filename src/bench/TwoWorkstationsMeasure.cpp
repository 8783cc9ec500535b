/*
 * Measures two processes typing delivery-note lines into one database at the same time.
 * MeasureTwoWorkstations fills the database, starts this same executable twice with a note number
 * each, and waits for both. Each child, in RunWorkstation, sets up a session without a log-in,
 * types through the real window and reports its failures and its start and end times in one line
 * of five words. The parent joins the two reports and counts the stored lines in the database
 * itself.
 */
#include "TwoWorkstationsMeasure.h"

#include "BenchData.h"
#include "BenchSupport.h"
#include "core/Connexions.h"
#include "core/IdEquip.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/EditorsDocument.h"
#include "core_ui/Formulari.h"
#include "delivery_notes/F_Albara.h"
#include "platform/db.h"
#include "platform_ui/dialogs.h"
#include "sales_lines/FinestraDocument.h"
#include "setup/Installer.h"
#include "shell/F_Principal.h"
#include "shell/Principal.h"
#include "shell/rules/M_Inici.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

namespace {

const QString kFirm = QStringLiteral("01");
// Typed into the article box, so it must match the code FillDesk inserts.
const QString kArticle = QStringLiteral("TAULA");

void FillDesk() {
    Connexio.execute(
        QStringLiteral("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, IVA_CLI, RE_CLI) "
                       "VALUES ('B17000001', 'Fusteria Bench SL', -1, 0)"));
    Connexio.execute(QStringLiteral("INSERT INTO ALMACENES (CODI_ALM, DESC_ALM, STOCK_NEG_ALM) "
                                    "VALUES ('M1', 'Central', -1)"));
    Connexio.execute(QStringLiteral(
        "INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, COST_ART, MARGE_ART, "
        "DESCOMPTE_ART, STOCK_ART, STOCK_MINIM_ART, MAGATZEM_ART, ACTIU_ART) VALUES "
        "('TAULA', 'Taula', 'GN', 50, 100, 0, -1, 0, 'M1', -1)"));
    // These numbers are the ones the two processes are given to open.
    for (int note : {1, 2})
        Connexio.execute(
            QStringLiteral("INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, EMP_DESC_AC, DATA_AC, "
                           "CLIENT_AC, CLIENT_DESC_AC, IVA_AC, RE_AC, IMPORT_AC) VALUES "
                           "(?, ?, 'Bench', '2026-03-01', 'B17000001', 'Fusteria Bench SL', -1, "
                           "0, 0)"),
            {note, kFirm});
}

// A second program folder whose INI names the same main database.
std::unique_ptr<QTemporaryDir> SecondFolder() {
    // The directory is deleted with this object, so the caller has to hold it until the second
    // process has ended.
    auto folder = std::make_unique<QTemporaryDir>();
    QFile ini(folder->filePath(QStringLiteral("Pelvanor.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        Fail(QStringLiteral("The second program folder cannot be written."));
    ini.write("\"" + BaseDades.toUtf8() + "\"\n");
    // Closed first, so that the INI is written out in full before the folder is installed.
    ini.close();
    setup::InstallProgramFolder(folder->path());
    return folder;
}

// Types as a user would: selecting everything makes the text replace what the box held, and Tab
// moves the focus on, so that whatever the window does on leaving a box happens. The waits of 0 ms
// let pending events run before and after.
void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    QTest::qWait(0);
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::qWait(0);
}

QLineEdit* Box(QWidget* window, const char* name) {
    auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(name));
    if (!box)
        Fail(QStringLiteral("The delivery note has no box %1.").arg(QString::fromLatin1(name)));
    return box;
}

} // namespace

int RunWorkstation(const QStringList& args) {
    if (args.size() != 3)
        return 2;
    // Each step builds on the ones before: the base folder, then the paths and the INI, then the
    // connections, and only then the settings and the workstation's identifier, which is asked of
    // the local connection.
    FixarCarpetaBase(args[0]);
    FixarCamins();
    LlegirIni();
    ObrirConnexions();
    CarregarConfiguracio();
    IdEquip = IdentificadorEquip(ConnexioLocal);
    FixarTipus_Documents();
    // The firm, user and rights are set by hand, as no log-in window is shown here.
    EmpresaActual = kFirm;
    NomEmpresaActual = QStringLiteral("Bench");
    UsuariActual = QStringLiteral("ADMIN");
    Permis_Albarans = QStringLiteral("M");
    Permis_Comandes = QStringLiteral("M");
    int failures = 0;
    // Nobody is there to close a message, so each is answered with Ok and counted. The counter is
    // a local variable, so the responder must not be called after this function returns.
    platform::dialogs::setResponder([&failures](const platform::dialogs::Message&) {
        ++failures;
        return platform::dialogs::Ok;
    });
    FormulariPrincipal = new F_Principal;
    FormulariPrincipal->show();
    if (!QTest::qWaitForWindowActive(FormulariPrincipal))
        Fail(QStringLiteral("The main window did not become active."));
    Editar_Albara(args[1].toInt());
    QTest::qWait(0);
    QWidget* window = FormulariCarregatDe<F_Albara>();
    if (!window)
        Fail(QStringLiteral("The delivery note did not open."));
    // Taken once the note is open, so that starting the program and opening the window are left
    // out of the rate.
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    for (int i = args[2].toInt(); i > 0; --i) {
        Type(Box(window, "TXT_ARTICLE_AL"), kArticle);
        Type(Box(window, "TXT_DESCOMPTE_AL"), QStringLiteral("0"));
        Type(Box(window, "TXT_UNITATS_AL"), QStringLiteral("1"));
    }
    // The end time is taken here, before the windows and connections are closed. The parent splits
    // this line at its spaces and expects five parts, so the wording and the order must not change
    // alone.
    std::printf("failures %d typed %lld %lld\n", failures, static_cast<long long>(start),
                static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    std::fflush(stdout);
    TancarFinestres();
    // Runs the queued deletions of the closed windows, which no event loop will do now, before the
    // recordsets and connections go.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TancarRecordsetsGlobals();
    TancarConnexions();
    delete FormulariPrincipal.data();
    return 0;
}

TwoWorkstationsMeasure MeasureTwoWorkstations(const QString& server, int linesEach) {
    BenchFolder folder(server);
    EmpresaActual = kFirm;
    FillDesk();
    // Made after the bench folder, as its INI takes the path of the main database now in use, and
    // held to the end of the function, while the second process works in it.
    const auto second = SecondFolder();
    QProcess a, b;
    // Two workstations are two desks: on X each has a display and a window
    // manager of its own, so that each window stays the active one its user
    // types into (the offscreen platform activates each process's window).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.value(QStringLiteral("QT_QPA_PLATFORM")) == QLatin1String("xcb")) {
        // With neither variable set, each child finds no display at its start and brings up a
        // virtual one of its own.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
    }
    a.setProcessEnvironment(environment);
    b.setProcessEnvironment(environment);
    const QString self = QCoreApplication::applicationFilePath();
    const QString count = QString::number(linesEach);
    // Both are started before either is waited for, so that their typing overlaps.
    a.start(self, {QStringLiteral("--workstation"), folder.path(), QStringLiteral("1"), count});
    b.start(self, {QStringLiteral("--workstation"), second->path(), QStringLiteral("2"), count});
    TwoWorkstationsMeasure measure;
    // Starting values that the first reported times replace.
    qint64 first = std::numeric_limits<qint64>::max(), last = 0;
    for (QProcess* p : {&a, &b}) {
        // Up to ten minutes for each process. One that fails or hangs stops the measure with what
        // it wrote to stderr.
        if (!p->waitForFinished(600000) || p->exitCode() != 0)
            Fail(QStringLiteral("A workstation did not finish: ") +
                 QString::fromUtf8(p->readAllStandardError()));
        // "failures N typed START END", the times in ms since the epoch.
        const QStringList out =
            QString::fromUtf8(p->readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        if (out.size() != 5)
            Fail(QStringLiteral("A workstation did not say what it typed."));
        measure.failures += out[1].toInt();
        first = std::min(first, out[3].toLongLong());
        last = std::max(last, out[4].toLongLong());
    }
    // From the earlier start to the later end: typing from 1000 to 9000 and from 1500 to 9800
    // gives 8800 ms, and 300 lines stored in that time are about 34 a second.
    measure.ms = double(last - first);
    // Counted in the database, not taken from the reports. The notes are created without lines, so
    // the whole table is what the two have stored.
    measure.lines = Connexio.scalar(QStringLiteral("SELECT COUNT(*) FROM ALBARALIN")).toInt();
    return measure;
}
