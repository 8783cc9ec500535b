/*
 * Logs a user in: reads the user's row, checks the password on a worker thread and, if both are
 * right, sets the session's globals and opens the menus. Iniciar starts the check and returns; the
 * handler of the thread's finished signal goes on with either Refusar or Entrar. While
 * comprovacio_ is set a check is running, the boxes are disabled and a second start is ignored.
 * Database reads and widgets stay on the window's thread, and the worker gets copies only.
 */
#include "shell/F_Subinici.h"

#include "core/Bloquejos.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Menus.h"
#include "core_ui/PermisosMenus.h"
#include "core_ui/Permisos_Finestres.h"
#include "core_ui/TraduccioFinestres.h"
#include "partners/F_ClientsM.h"
#include "partners/rules/M_Clients.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/keyboard.h"
#include "shell/SelectorEmpresa.h"
#include "shell/rules/M_Empresa.h"
#include "shell/rules/M_Inici.h"
#include "shell/rules/M_Usuaris.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QThread>

#include <exception>
#include <memory>

namespace dialogs = platform::dialogs;

namespace {

QLabel* Etiqueta(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: #000080;"));
    return label;
}

// With a language outside 0 to 2 no message is shown.
void Refusar() {
    if (IdiomaActual < 0 || IdiomaActual > 2)
        return;
    dialogs::show(TextIdioma("Incorrecte !!!", "¡¡¡ Incorrecto !!!", "Incorrect !!!"),
                  TextIdioma("Usuari", "Usuario", "User"));
}

// The firm the user works in: the stored one while it exists, else the one
// the selector gives.
void TriarEmpresa(const QString& empresaUsuari) {
    if (!empresaUsuari.isEmpty() && Existeix_Empresa(empresaUsuari)) {
        EmpresaActual = empresaUsuari;
        NomEmpresaActual = Nom_Empresa(EmpresaActual);
        return;
    }
    // Reached when no firm is stored or the stored one is gone. An empty answer selects nothing
    // here, and only the notice is given.
    const QString triada = SelectorEmpresa::Triar(EmpresaActual, IdiomaActual);
    if (triada.isEmpty())
        AvisSenseEmpresa();
    else {
        Seleccionar_Empresa(triada);
        TitolarEmpresa();
    }
}

// The user's rights are loaded last, so that switching all the menus on does not come after them.
void ObrirMenus() {
    ActivarMenus(true);
    Menus()->habilitarMenu(QStringLiteral("M_Languages"), true);
    Traduir_Objecte(QStringLiteral("F_PRINCIPAL"));
    MarcarIdioma(IdiomaActual);
    TitolarUsuariEmpresa();
    CarregarPermisos_Usuari(UsuariActual);
}

// A missing parameter, zero or a text that is no number (toInt gives 0) means no notice. With 7,
// the client list opens only if HiHaAniversaris_Client(7) is true.
void AvisAniversaris() {
    if (!Parametres.contains(QStringLiteral("P_Avis_Aniversaris_Dies")))
        return;
    AvisAniversarisDies = Parametre(QStringLiteral("P_Avis_Aniversaris_Dies")).toInt();
    if (AvisAniversarisDies > 0 && HiHaAniversaris_Client(AvisAniversarisDies))
        ObrirFormulari<F_ClientsM>()->MostrarAniversaris();
}

} // namespace

F_Subinici::F_Subinici(QWidget* parent) : Formulari(QStringLiteral("F_Subinici"), parent) {
    setWindowTitle(QStringLiteral("Posa el teu nom"));
    L_ID = Etiqueta("L_ID", QStringLiteral("Usuari : "), this);
    L_PWD = Etiqueta("L_PWD", QStringLiteral("Clau : "), this);
    T_USUARI = new QLineEdit(this);
    T_USUARI->setObjectName(QStringLiteral("T_USUARI"));
    T_USUARI->setMaxLength(20);
    T_CONSTRASENYA = new QLineEdit(this);
    T_CONSTRASENYA->setObjectName(QStringLiteral("T_CONSTRASENYA"));
    CaixaDeClau(T_CONSTRASENYA);
    T_CONSTRASENYA->setMaxLength(20);
    B_Inici = new QPushButton(this);
    B_Inici->setObjectName(QStringLiteral("B_Inici"));
    B_Inici->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    B_Inici->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(L_ID, 0, 0);
    grid->addWidget(T_USUARI, 0, 1);
    grid->addWidget(L_PWD, 1, 0);
    grid->addWidget(T_CONSTRASENYA, 1, 1);
    grid->addWidget(B_Inici, 0, 2, 2, 1);
    setFixedSize(340, 90);
    IntroComTab_Formulari(this);
    connect(B_Inici, &QPushButton::clicked, this,
            [this] { AmbGestioError([this] { Iniciar(); }); });
}

void F_Subinici::Load() {
    PunterNormal();
    // The cast gives null when the form has no MDI frame. The flags leave out the system menu and
    // the close button, so the title bar offers no way to close it.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(MarcFormulari(this)))
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    CentrarFormulari(MarcFormulari(this));
    AplicarPermisos(QStringLiteral("F_SUBINICI"));
}

// The user's row copied out of the recordset, so it outlives Iniciar and can travel into the
// finished handler. When trobat is false the other fields keep their defaults.
struct F_Subinici::UsuariLlegit {
    bool trobat = false;
    QString codi;
    QString nom;
    QVariant clau;
    int idioma = 0;
    QString empresa;
};

// Destroying a QThread that still runs aborts the program, so the window waits for the check to
// end.
F_Subinici::~F_Subinici() {
    if (comprovacio_) {
        comprovacio_->wait();
        delete comprovacio_;
    }
}

void F_Subinici::TancarEntrada(bool tancada) {
    if (tancada) {
        // Noted before the boxes are disabled, because a disabled widget loses the focus.
        focusAbans_ = focusWidget();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    for (QWidget* caixa : {static_cast<QWidget*>(T_USUARI), static_cast<QWidget*>(T_CONSTRASENYA),
                           static_cast<QWidget*>(B_Inici)})
        caixa->setEnabled(!tancada);
    if (!tancada) {
        PunterNormal();
        if (focusAbans_)
            focusAbans_->setFocus();
    }
}

void F_Subinici::Iniciar() {
    if (comprovacio_)
        return;
    platform::Recordset rs(Connexio,
                           QStringLiteral("SELECT CODI_USU, DESCRIPCIO_USU, CLAU_USU, IDIOMA_USU, "
                                          "EMPRESA_USU FROM USUARIS WHERE CODI_USU = ? AND "
                                          "ACTIU_USU = 'S'"),
                           {T_USUARI->text()});
    // An inactive user gives no row either, and so meets the same refusal as an unknown code.
    rs.open();
    UsuariLlegit usuari;
    usuari.trobat = !rs.eof();
    if (usuari.trobat) {
        usuari.codi = rs.value(QStringLiteral("CODI_USU")).toString();
        usuari.nom = rs.value(QStringLiteral("DESCRIPCIO_USU")).toString();
        usuari.clau = rs.value(QStringLiteral("CLAU_USU"));
        usuari.idioma = rs.value(QStringLiteral("IDIOMA_USU")).toInt();
        usuari.empresa = rs.value(QStringLiteral("EMPRESA_USU")).toString();
    }
    rs.close();

    const QString escrita = T_CONSTRASENYA->text();
    // Shared by the worker, which writes them, and the handler, which reads them once the thread
    // has finished; hence no lock.
    auto correcta = std::make_shared<bool>(false);
    auto fallada = std::make_shared<std::exception_ptr>();
    comprovacio_ = QThread::create([escrita, clau = usuari.clau, correcta, fallada] {
        try {
            // Checked for an unknown code too: the time taken does not tell codes apart.
            *correcta = ComprovarClau_Usuari(escrita, clau);
        } catch (...) {
            *fallada = std::current_exception();
        }
    });
    // With this as context the handler runs on the window's thread, and not at all once the window
    // is destroyed.
    connect(comprovacio_, &QThread::finished, this, [this, usuari, escrita, correcta, fallada] {
        delete std::exchange(comprovacio_, nullptr);
        // Comes before the outcome is handled: the refusal moves on from focusWidget(), which
        // needs the focus given back.
        TancarEntrada(false);
        AmbGestioError([&] {
            if (*fallada)
                std::rethrow_exception(*fallada);
            if (!*correcta || !usuari.trobat) {
                Refusar();
                // As if Enter had been pressed where the focus was: on to the
                // next box, its text selected.
                platform::keyboard::moveOnAsEnter(focusWidget() ? focusWidget() : B_Inici);
                return;
            }
            // Reached only with a password found correct, as the typed text is passed on with the
            // stored value.
            ResumirClauAntiga_Usuari(usuari.codi, escrita, usuari.clau);
            Entrar(usuari);
        });
    });
    TancarEntrada(true);
    comprovacio_->start();
}

// The language is set before the firm, since the selector is given IdiomaActual. After
// TancarFormulari nothing uses the window or usuari; the remaining steps work from the globals.
void F_Subinici::Entrar(const UsuariLlegit& usuari) {
    UsuariActual = usuari.codi;
    NomUsuariActual = usuari.nom;
    EstablirIdioma(usuari.idioma);
    TriarEmpresa(usuari.empresa);
    TancarFormulari(this);
    ObrirMenus();
    AlliberarSessioAnterior();
    AvisAniversaris();
}

void MostrarSubinici() {
    ObrirFormulari<F_Subinici>();
    Traduir_Objecte(QStringLiteral("F_SUBINICI"));
}
