/*
 * Turns one command-line text and a settings file into a single run of xdg-email. Iniciar_Correu
 * splits the text, reads the settings, checks the attachment and then the recipient, builds the
 * argument list and starts the program, in that order. A step that cannot go on throws Refus with
 * a finished, translated text, and Iniciar_Correu is the one place that catches it, shows it and
 * turns it into the return value 1. The only state kept between calls is the replaceable box
 * function behind AvisActual, which FixarAvis writes and MostrarAvis reads.
 */
#include "correu/Correu.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTranslator>
#include <cstdio>

namespace correu {

namespace {

const QString FitxerInstruccions = QStringLiteral("correu.ini");
const QString MarcaInici = QStringLiteral("[cos]");
const QString MarcaFinal = QStringLiteral("[/cos]");
const QString Programa = QStringLiteral("xdg-email");
// Counted in QString's UTF-16 units and applied before trimming, so blanks right after the ";" use
// up part of it.
constexpr qsizetype LlargadaAdreca = 255;
// xdg-email's statuses for "no tool found to open the message with" and
// "the action failed": no mail program is set up.
constexpr int SenseEina = 3;
constexpr int AccioFallida = 4;

// Returned by reference so that FixarAvis can assign to it. The static is made at the first call,
// which lets a replacement be set before a box was ever needed.
Avis& AvisActual() {
    static Avis avis;
    return avis;
}

void MostrarAvis(const QString& text) {
    if (AvisActual()) {
        AvisActual()(text);
        return;
    }
    // The toolkit's button texts in the box's language; the box gets them as
    // it is made.
    QTranslator botons;
    // The translator must stay declared before the box: it then outlives it, and its destructor
    // takes it out of the application again. When no translation file loads, the button keeps the
    // toolkit's own text.
    if (botons.load(QStringLiteral("qtbase_") + Idioma(),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&botons);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("correu"), text, QMessageBox::Ok);
    // The text can hold a file path, and a "<" in it must be shown as it is, not taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool EsBlanc(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Picks one of three UTF-8 texts. Idioma gives "ca", "es" or "en", so the last return is the
// English case. Callers fill %1 and %2 afterwards, so the three texts of a call need the same
// place markers.
QString Text(const char* catala, const char* castella, const char* angles) {
    const QString idioma = Idioma();
    if (idioma == QLatin1String("ca"))
        return QString::fromUtf8(catala);
    if (idioma == QLatin1String("es"))
        return QString::fromUtf8(castella);
    return QString::fromUtf8(angles);
}

QString SenseBlancsFinals(QString text) {
    while (!text.isEmpty() && EsBlanc(text.back()))
        text.chop(1);
    return text;
}

// The items of one line, appended to items.
void ElementsLinia(const QString& linia, QStringList& items) {
    // Each round takes one item and ends at its comma or at the end of the line. For "a, b",
    // quotes included, then a comma and c, the quoted part gives a, b and the search for the comma
    // resumes after the closing quote, so c is the second item. A trailing comma leaves one more,
    // empty item; an empty line gives one empty item.
    qsizetype i = 0;
    for (;;) {
        while (i < linia.size() && EsBlanc(linia[i]))
            ++i;
        QString item;
        qsizetype seguent = i;
        if (i < linia.size() && linia[i] == QLatin1Char('"')) {
            qsizetype tancament = linia.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote runs to the end of the line, commas included.
            if (tancament < 0)
                tancament = linia.size();
            item = linia.mid(i + 1, tancament - i - 1);
            seguent = tancament + 1;
        }
        const qsizetype coma = linia.indexOf(QLatin1Char(','), seguent);
        // Only an unquoted item leaves seguent at i, since a quoted one moves it at least two
        // places on. Testing item for emptiness instead would confuse a quoted empty text with an
        // unquoted item.
        if (seguent == i)
            item = SenseBlancsFinals(linia.mid(i, coma < 0 ? -1 : coma - i));
        items << item;
        if (coma < 0)
            return;
        i = coma + 1;
    }
}

QString LlegirFitxer(const QString& fitxer) {
    QFile file(fitxer);
    if (QFileInfo(fitxer).isDir() || !file.open(QIODevice::ReadOnly))
        throw Refus(Text("No es pot llegir el fitxer de configuració %1: %2.",
                         "No se puede leer el archivo de configuración %1: %2.",
                         "The settings file %1 cannot be read: %2.")
                        .arg(QDir::toNativeSeparators(fitxer),
                             QFileInfo::exists(fitxer)
                                 ? file.errorString()
                                 : Text("no existeix", "no existe", "it does not exist")));
    return QString::fromUtf8(file.readAll());
}

// The attachment's absolute path: it must be an existing regular file.
QString FitxerAdjunt(const QString& fitxer) {
    if (fitxer.isEmpty())
        throw Refus(Text("No s'ha indicat cap document per adjuntar.",
                         "No se ha indicado ningún documento para adjuntar.",
                         "No document to attach was given."));
    const QFileInfo info(fitxer);
    if (!info.exists() || !info.isFile())
        throw Refus(Text("El document per adjuntar, %1, no és un fitxer existent.",
                         "El documento para adjuntar, %1, no es un archivo existente.",
                         "The document to attach, %1, is not an existing file.")
                        .arg(QDir::toNativeSeparators(fitxer)));
    // An absolute path does not depend on the folder the mail client runs in, and its leading "/"
    // keeps it from looking like an option.
    return info.absoluteFilePath();
}

// No mail program takes the message: the document stays where it was written.
Refus SenseProgramaCorreu(const QString& fitxer) {
    return Refus(Text("No hi ha cap programa de correu configurat en aquest equip. El document "
                      "s'ha desat a:\n%1",
                      "No hay ningún programa de correo configurado en este equipo. El documento "
                      "se ha guardado en:\n%1",
                      "No mail program is set up on this computer. The document was saved to:\n%1")
                     .arg(QDir::toNativeSeparators(fitxer)));
}

// Whether a line of the file gives the mail links a program: "<scheme>=" and
// a desktop entry, or "MimeType=" holding the scheme.
bool DonaProgramaCorreu(const QString& fitxer) {
    static const QString esquema = QStringLiteral("x-scheme-handler/mailto");
    QFile file(fitxer);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    while (!file.atEnd()) {
        const QString linia = QString::fromUtf8(file.readLine()).trimmed();
        // The length test turns down a line that ends right after "=", which names no program.
        if (linia.startsWith(esquema + QLatin1Char('=')) && linia.size() > esquema.size() + 1)
            return true;
        // The 9 is the length of "MimeType=". Splitting at ";" compares whole types, so a longer
        // type that merely starts with the scheme does not count.
        if (linia.startsWith(QLatin1String("MimeType=")) &&
            linia.mid(9).split(QLatin1Char(';')).contains(esquema))
            return true;
    }
    return false;
}

// Whether the desktop keeps a program for mail links: a default or an
// association of the scheme in a mimeapps.list, or a desktop entry that takes
// it. xdg-email takes seconds to look before it says there is none.
bool ProgramaCorreuConfigurat() {
    // The few association lists in the configuration folders come first; the application folders,
    // searched with their subfolders, are walked only when those give nothing. The leading "*"
    // also takes lists with a desktop's name in front, such as gnome-mimeapps.list.
    for (const QString& carpeta :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        for (const QString& nom :
             QDir(carpeta).entryList({QStringLiteral("*mimeapps.list")}, QDir::Files))
            if (DonaProgramaCorreu(QDir(carpeta).filePath(nom)))
                return true;
    for (const QString& carpeta :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        QDirIterator entrades(carpeta,
                              {QStringLiteral("*.desktop"), QStringLiteral("*mimeapps.list"),
                               QStringLiteral("mimeinfo.cache")},
                              QDir::Files, QDirIterator::Subdirectories);
        while (entrades.hasNext())
            if (DonaProgramaCorreu(entrades.next()))
                return true;
    }
    return false;
}

// Runs xdg-email and waits for its end; returning without a throw means status 0. The arguments go
// over as a list with no shell between, so blanks and quotes in a subject or path need no
// escaping. fitxer serves only the text that tells where the document is.
void Lliurar(const QStringList& arguments, const QString& fitxer) {
    const QString programa = QStandardPaths::findExecutable(Programa);
    if (programa.isEmpty() || !ProgramaCorreuConfigurat())
        throw SenseProgramaCorreu(fitxer);
    QProcess proces;
    proces.setProgram(programa);
    proces.setArguments(arguments);
    // With an empty input, nothing that is started can sit waiting for someone to type.
    proces.setStandardInputFile(QProcess::nullDevice());
    proces.start();
    if (!proces.waitForStarted(-1))
        throw Refus(Text("No es pot arribar al client de correu: %1 no es pot iniciar (%2).",
                         "No se puede llegar al cliente de correo: %1 no se puede iniciar (%2).",
                         "The mail client cannot be reached: %1 cannot be started (%2).")
                        .arg(Programa, proces.errorString()));
    // The -1 lifts the default limit of 30 seconds; the exit status and the error output below are
    // complete only once the process has ended.
    proces.waitForFinished(-1);
    // The desktop's own account of a failure is for whoever looks into it,
    // not for the box.
    const QByteArray sortida = proces.readAllStandardError();
    std::fwrite(sortida.constData(), 1, static_cast<size_t>(sortida.size()), stderr);
    // Comes before the exit code is looked at, as that code means nothing after a crash.
    if (proces.exitStatus() != QProcess::NormalExit)
        throw Refus(Text("El missatge no s'ha lliurat al client de correu: %1 s'ha aturat (%2).",
                         "El mensaje no se ha entregado al cliente de correo: %1 se ha detenido "
                         "(%2).",
                         "The mail client was not handed the message: %1 stopped (%2).")
                        .arg(Programa, proces.errorString()));
    // Must stay ahead of the general test for a non-zero status, which would otherwise report
    // these two as a bare number.
    if (proces.exitCode() == SenseEina || proces.exitCode() == AccioFallida)
        throw SenseProgramaCorreu(fitxer);
    if (proces.exitCode() != 0)
        throw Refus(
            Text("El missatge no s'ha lliurat al client de correu: %1 ha acabat amb l'estat %2.",
                 "El mensaje no se ha entregado al cliente de correo: %1 ha terminado con el "
                 "estado %2.",
                 "The mail client was not handed the message: %1 ended with status %2.")
                .arg(Programa)
                .arg(proces.exitCode()));
}

} // namespace

QString Idioma() {
    const QString donat = qEnvironmentVariable(VariableIdioma);
    // The match is exact: "CA", an empty value or an unset variable falls through to the locale.
    for (const char* idioma : {"ca", "es", "en"})
        if (donat == QLatin1String(idioma))
            return donat;
    switch (QLocale().language()) {
    case QLocale::Catalan:
        return QStringLiteral("ca");
    case QLocale::Spanish:
        return QStringLiteral("es");
    default:
        return QStringLiteral("en");
    }
}

Argument PartirArgument(const QString& text) {
    const qsizetype separador = text.indexOf(QLatin1Char(';'));
    if (separador < 0)
        return {text.trimmed(), {}};
    return {text.left(separador).trimmed(), text.mid(separador + 1, LlargadaAdreca).trimmed()};
}

QStringList ElementsText(const QString& text) {
    QString net = text;
    // Pairs go first; otherwise a "\r\n" would become two line breaks and add an empty item.
    net.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    net.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Drops one final break only: "a\n" gives one item, "a\n\n" gives a and an empty one. A text
    // of just "\n" still gives one empty item, an empty text none.
    if (net.endsWith(QLatin1Char('\n')))
        net.chop(1);
    QStringList items;
    if (net.isEmpty() && text.isEmpty())
        return items;
    for (const QString& linia : net.split(QLatin1Char('\n')))
        ElementsLinia(linia, items);
    return items;
}

Instruccions LlegirInstruccions(const QString& fitxer) {
    const QStringList items = ElementsText(LlegirFitxer(fitxer));
    Instruccions instruccions;
    // Items 0 and 1 are taken by position, even when they look like markers. Starting at 2 also
    // makes reading them inside the loop valid; with fewer than three items the loop never runs
    // and the refusal below follows. An unquoted comma in the body splits a line: Hola, Anna
    // becomes two body lines.
    for (qsizetype i = 2; i < items.size(); ++i) {
        if (items[i] == MarcaFinal) {
            instruccions.perfil = items[0];
            instruccions.assumpte = items[1];
            return instruccions;
        }
        if (items[i] != MarcaInici)
            instruccions.cos << items[i];
    }
    throw Refus(Text("El fitxer de configuració %1 s'acaba abans de la línia %2.",
                     "El archivo de configuración %1 termina antes de la línea %2.",
                     "The settings file %1 ends before its line %2.")
                    .arg(QDir::toNativeSeparators(fitxer), MarcaFinal));
}

bool AdrecaValida(const QString& adreca) {
    static const QString prohibits = QStringLiteral("?&#,;<>\"");
    // The address goes to xdg-email as a bare argument, where a leading "-" would be read as an
    // option. An empty text fails the count of "@", so callers test for "no recipient" beforehand.
    if (adreca.startsWith(QLatin1Char('-')) || adreca.count(QLatin1Char('@')) != 1 ||
        adreca.startsWith(QLatin1Char('@')) || adreca.endsWith(QLatin1Char('@')))
        return false;
    for (const QChar c : adreca)
        if (c.isSpace() || c.category() == QChar::Other_Control || prohibits.contains(c))
            return false;
    return true;
}

QStringList ArgumentsXdgEmail(const Instruccions& instruccions, const QString& fitxerAbsolut,
                              const QString& destinatari) {
    QStringList arguments{QStringLiteral("--utf8")};
    if (!instruccions.assumpte.isEmpty())
        arguments << QStringLiteral("--subject") << instruccions.assumpte;
    // A single empty body item joins to an empty text and is left out, while two of them give one
    // line break and are sent.
    const QString cos = instruccions.cos.join(QLatin1Char('\n'));
    if (!cos.isEmpty())
        arguments << QStringLiteral("--body") << cos;
    arguments << QStringLiteral("--attach") << fitxerAbsolut;
    if (!destinatari.isEmpty())
        arguments << destinatari;
    return arguments;
}

int Iniciar_Correu(const QStringList& arguments, const QString& programFolder) {
    try {
        // Joining with a blank puts together again a path that reached the program unquoted and in
        // pieces; a run of several blanks between pieces comes back as one.
        const Argument argument = PartirArgument(arguments.join(QLatin1Char(' ')));
        const Instruccions instruccions =
            LlegirInstruccions(QDir(programFolder).filePath(FitxerInstruccions));
        const QString fitxer = FitxerAdjunt(argument.fitxer);
        if (!argument.destinatari.isEmpty() && !AdrecaValida(argument.destinatari))
            throw Refus(Text("El destinatari \"%1\" no és una sola adreça electrònica.",
                             "El destinatario \"%1\" no es una sola dirección electrónica.",
                             "The recipient \"%1\" is not one plain e-mail address.")
                            .arg(argument.destinatari));
        // Nothing is started until the settings, the document and the recipient have passed. When
        // several are wrong, the box names the first in that order.
        Lliurar(ArgumentsXdgEmail(instruccions, fitxer, argument.destinatari), fitxer);
        return 0;
    } catch (const Refus& refus) {
        MostrarAvis(refus.causa());
        return 1;
    }
}

void FixarAvis(Avis avis) {
    AvisActual() = std::move(avis);
}

} // namespace correu
