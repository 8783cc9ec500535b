/*
 * Connects an editor's print and e-mail buttons to their commands. Both commands save the header,
 * refill the print table and call Imprimir_Document; the e-mail one then starts the separate mail
 * program with the PDF's path and the customer's address. The steps run through Pas, so a failure
 * is shown and the next step still runs, and whatever depends on an earlier result must test for
 * it.
 */
#include "sales_lines/OrdresImpressio.h"

#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core_ui/F_Status.h"
#include "core_ui/FuncionsFinestres.h"
#include "correu/Correu.h"
#include "partners/rules/M_Clients.h"
#include "platform/error.h"
#include "platform/process.h"
#include "sales_lines/FinestraDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using platform::AppError;

namespace {

// One step of a command: its failure goes to the editor's error routine and
// the command goes on.
template <class F> void Pas(FinestraDocument& finestra, F&& pas) {
    try {
        pas();
    } catch (...) {
        // The error is taken from the exception being handled, so this call must stay inside the
        // catch block.
        finestra.MostrarError(platform::currentError());
    }
}

QString TextCaixa(const FinestraDocument& f, const DefinicioImpressio& d, const char* arrel) {
    // A window without that box yields an empty text, which Numero then turns into its error.
    const auto* caixa = f.findChild<QLineEdit*>(QStringLiteral("TXT_") + d.taules->cap(arrel));
    return caixa ? caixa->text() : QString();
}

// The number box as a whole number; error 13 for any other text.
int Numero(const FinestraDocument& f, const DefinicioImpressio& d) {
    bool ok = false;
    // " 12 " gives 12, while an empty box or "12a" fails.
    const int numero = TextCaixa(f, d, "NUMALB").trimmed().toInt(&ok);
    if (!ok)
        throw AppError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    return numero;
}

void Omplir(FinestraDocument& f, const DefinicioImpressio& d) {
    // The number is read inside the step, so a bad text is reported by Pas instead of leaving the
    // command.
    Pas(f, [&] { OmplirImpressio_Document(d, Numero(f, d), f.Empresa()); });
}

// A file left at the path by an earlier e-mail, of this firm or another, must
// never be mailed in this one's place.
void EsborrarAnterior(const QString& pdf) {
    // When the old file cannot be removed, the throw ends the caller's step before the new print,
    // and nothing is mailed.
    if (QFileInfo::exists(pdf) && !QFile::remove(pdf))
        throw AppError(
            platform::err::FileAccess,
            QStringLiteral("Path/File access error: %1").arg(QDir::toNativeSeparators(pdf)));
}

// The mail sender splits its argument at the first ";": the path before it,
// the address after it.
QString ArgumentCorreu(const QString& pdf, const QString& adreca) {
    // A path such as "C:\a;b\P-12.pdf" would be cut after "C:\a", so it is refused.
    if (pdf.contains(QLatin1Char(';')))
        throw AppError(platform::err::InvalidProcedureCall,
                       QStringLiteral("Invalid procedure call or argument: %1")
                           .arg(QDir::toNativeSeparators(pdf)));
    // An empty address is accepted and leaves the argument ending in ";"; only a non-empty one has
    // to be valid.
    const QString destinatari = adreca.trimmed();
    if (!destinatari.isEmpty() && !correu::AdrecaValida(destinatari))
        throw AppError(platform::err::InvalidProcedureCall,
                       TextIdioma("L'adreça d'email del client no és vàlida: ",
                                  "La dirección de email del cliente no es válida: ",
                                  "The customer's e-mail address is not valid: ") +
                           destinatari);
    return pdf + QLatin1Char(';') + destinatari;
}

// The status window goes however the command ends.
struct Status {
    Status() { MostrarStatus({}); }
    ~Status() { TancarStatus(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
};

} // namespace

void ConnectarImpressio(FinestraDocument* finestra, const DefinicioImpressio& d) {
    const auto boto = [finestra](const char* nom) {
        return finestra->findChild<QPushButton*>(QString::fromLatin1(nom));
    };
    // The handlers keep a reference to d, so the definition must outlive the window. With the
    // window as context, the connections end when it is destroyed.
    QObject::connect(boto("B_PRINT_VALORAT"), &QPushButton::clicked, finestra,
                     [finestra, &d] { Imprimir_Finestra(*finestra, d, true); });
    QObject::connect(boto("B_PRINT_NO_VALORAT"), &QPushButton::clicked, finestra,
                     [finestra, &d] { Imprimir_Finestra(*finestra, d, false); });
    QObject::connect(boto("B_EMAIL"), &QPushButton::clicked, finestra,
                     [finestra, &d] { EnviarCorreu_Finestra(*finestra, d); });
}

void Imprimir_Finestra(FinestraDocument& f, const DefinicioImpressio& d, bool valorat) {
    PunterEspera espera;
    // The fill receives just the number and the firm, not the window's boxes, so the header is
    // saved before it.
    Pas(f, [&] { f.DesarCapcalera(); });
    Omplir(f, d);
    Pas(f, [&] {
        Imprimir_Document(d, Numero(f, d), f.Empresa(), ImpressioAmbDialeg, valorat, {},
                          f.RecordsetPeu());
    });
}

void EnviarCorreu_Finestra(FinestraDocument& f, const DefinicioImpressio& d) {
    PunterEspera espera;
    Pas(f, [&] { f.DesarCapcalera(); });
    Status status;
    MostrarStatus(TextIdioma("Generant l'arxiu PDF...", "Generando el archivo PDF...",
                             "Creating PDF file..."));
    Omplir(f, d);
    // Prefix "P-" and number 12 give "P-12.pdf". The folder is joined without a separator, so
    // CarpetaTemp has to end in one.
    const QString pdf =
        CarpetaTemp + QString::fromLatin1(d.prefixPdf) + TextCaixa(f, d, "NUMALB") + ".pdf";
    // Stays false when the removal or the print throws, or when the print table has no rows; the
    // mail step below depends on it.
    bool escrit = false;
    Pas(f, [&] {
        EsborrarAnterior(pdf);
        escrit = Imprimir_Document(d, Numero(f, d), f.Empresa(), ImpressioPdf, true, pdf,
                                   f.RecordsetPeu());
    });
    MostrarStatus(TextIdioma("Generant el missatge d'email amb l'arxiu adjunt...",
                             "Generando el mensaje de email con el archivo adjunto...",
                             "Creating the email message with the attachment..."));
    if (escrit)
        Pas(f, [&] {
            // The argument is built before the program starts, so a refused path or address means
            // no mail program is launched.
            const QString argument = ArgumentCorreu(pdf, Email_Client(TextCaixa(f, d, "CLIENT")));
            // The mail sender speaks the interface language.
            platform::process::startDetached(
                QDir(CarpetaPrograma).filePath(QStringLiteral("correu")), {argument}, {},
                {QString::fromLatin1(correu::VariableIdioma) + QLatin1Char('=') +
                 TextIdioma("ca", "es", "en")});
        });
    // The status window closes when the function returns, so its last text stays up during this
    // wait, also when nothing was mailed.
    Esperar(2);
}
