#include "correu/Correu.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The first line is the profile, the second the subject, and the body lies between the markers.
// The last body line is quoted because an unquoted comma would split it in two.
const QString IniHabitual =
    QStringLiteral("Perfil\nDocument de Pelvanor\n[cos]\nBenvolgut client:\n\"Adjuntem el "
                   "document, en PDF.\"\n[/cos]\n");
// What xdg-email should receive for IniHabitual: the body lines joined by a line break and the
// quotes gone. It stops at "--attach" so that a test can append the path and then, if there is
// one, the recipient.
const QStringList ArgumentsHabituals{"--utf8",
                                     "--subject",
                                     "Document de Pelvanor",
                                     "--body",
                                     "Benvolgut client:\nAdjuntem el document, en PDF.",
                                     "--attach"};

// Replaces whatever the file held. QVERIFY leaves only the function it stands in, so after a
// failed open the test is marked as failed but the caller carries on.
void Escriure(const QString& path, const QString& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// A program folder holding correu.ini, a document to attach whose name holds
// blanks and quotes, and a stand-in xdg-email that writes its argument list
// to a file and ends with the status it was given.
class Carpeta {
public:
    // The desktop's settings and programs are the folder's own, with a mail
    // program unless told otherwise.
    explicit Carpeta(bool ambProgramaCorreu = true) {
        QVERIFY(dir_.isValid());
        QDir(dir_.path()).mkpath("bin");
        Escriure(pdf(), "%PDF-1.4\n");
        // The folder "cap" stays empty. It stands for the system-wide directories, so that the
        // mail programs installed on the machine running the test cannot influence the result.
        for (const char* carpeta : {"config", "dades/applications", "cap"})
            QDir(dir_.path()).mkpath(carpeta);
        // The old values are saved before the lines below overwrite them. qgetenv returns a null
        // array for a variable that is not set, which the destructor tells apart from one set to
        // an empty value.
        for (const char* variable :
             {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
            entorn_.append({variable, qgetenv(variable)});
        qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", dir_.filePath("cap").toLocal8Bit());
        qputenv("XDG_DATA_HOME", dir_.filePath("dades").toLocal8Bit());
        qputenv("XDG_DATA_DIRS", dir_.filePath("cap").toLocal8Bit());
        // A desktop entry that is no mail program, and one that is.
        Escriure(dir_.filePath("dades/applications/editor.desktop"),
                 "[Desktop Entry]\nType=Application\nExec=editor %f\n"
                 "MimeType=text/plain;x-scheme-handler/mailtox;\n");
        // The entry just written lists x-scheme-handler/mailtox, which begins like the mail type,
        // so a search that compared prefixes would take the editor for a mail program. The entry
        // below has the exact type.
        if (ambProgramaCorreu)
            Escriure(dir_.filePath("dades/applications/correu-prova.desktop"),
                     "[Desktop Entry]\nType=Application\nExec=correu-prova %u\n"
                     "MimeType=message/rfc822;x-scheme-handler/mailto;\n");
    }
    ~Carpeta() {
        // A null value means the variable did not exist before, so it is removed again and not
        // left behind as an empty one.
        for (const auto& [variable, valor] : entorn_)
            valor.isNull() ? qunsetenv(variable) : qputenv(variable, valor);
    }
    QString path() const { return dir_.path(); }
    // Were the command put together as one shell string, this name would be split at its blanks or
    // lose its quotes. It arrives whole only as a separate list item.
    QString pdf() const { return dir_.filePath("Factura \"F-12\" d'en Pere.pdf"); }
    void escriureIni(const QString& text) { Escriure(dir_.filePath("correu.ini"), text); }
    QString standInFolder() const { return dir_.filePath("bin"); }
    // Writes the script with the record file as %1 and the exit status as %2. Each argument is
    // followed by a NUL, so a body with line breaks remains one item. The script needs no program
    // from the PATH beyond what the shell has built in, because tests reduce the PATH to this one
    // folder.
    void standIn(int status) {
        const QString script = dir_.filePath("bin/xdg-email");
        Escriure(script, QStringLiteral("#!/bin/sh\n"
                                        "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1'\n"
                                        "[ %2 -eq 0 ] || echo 'no mail client here' >&2\n"
                                        "exit %2\n")
                             .arg(llistaFile())
                             .arg(status));
        // A file created through QFile is not executable, and without the owner's execute right
        // the script could not be started.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The argument list the stand-in was started with; empty when it was not.
    QStringList llista() const {
        QFile file(llistaFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList arguments = QString::fromUtf8(file.readAll()).split(QChar(u'\0'));
        // Since every argument ends with a NUL, splitting leaves one empty item at the end: "a",
        // NUL, "b", NUL gives "a", "b" and "". That last item is no argument.
        arguments.removeLast();
        return arguments;
    }
    bool iniciat() const { return QFile::exists(llistaFile()); }

private:
    QString llistaFile() const { return dir_.filePath("arguments"); }
    QTemporaryDir dir_;
    // The names point to string literals, which live as long as the program, so keeping bare
    // pointers is enough.
    QList<std::pair<const char*, QByteArray>> entorn_;
};

// Replaces the box for one test and keeps what it said.
class AvisosCapturats {
public:
    // The handler keeps a pointer to this object. The destructor therefore has to take it out
    // again, or a later message would write into a list that no longer exists.
    AvisosCapturats() {
        correu::FixarAvis([this](const QString& text) { textos << text; });
    }
    ~AvisosCapturats() { correu::FixarAvis({}); }
    QStringList textos;
};

// Data functions run before the temporary folder exists, so their rows write {pdf} and {dir} for
// paths not yet known. The test fills them in once it has its Carpeta: "{dir}/cap.pdf" becomes the
// path of cap.pdf in that folder.
QString Omplir(QString text, const Carpeta& carpeta) {
    return text.replace("{pdf}", carpeta.pdf()).replace("{dir}", carpeta.path());
}

QStringList Omplir(QStringList texts, const Carpeta& carpeta) {
    for (QString& text : texts)
        text = Omplir(text, carpeta);
    return texts;
}

} // namespace

class TestCorreu : public QObject {
    Q_OBJECT
private slots:
    void init() {
        camiOriginal_ = qgetenv("PATH");
        // A language inherited from the environment would win over the locale and change the texts
        // the tests expect.
        qunsetenv(correu::VariableIdioma);
    }
    void cleanup() { qputenv("PATH", camiOriginal_); }

    void partirArgument_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fitxer");
        QTest::addColumn<QString>("destinatari");
        QTest::newRow("path and recipient") << "/tmp/F 1.pdf;client@example.com"
                                            << "/tmp/F 1.pdf"
                                            << "client@example.com";
        QTest::newRow("blanks around the separator") << "  /tmp/F 1.pdf \t;  client@example.com  "
                                                     << "/tmp/F 1.pdf"
                                                     << "client@example.com";
        QTest::newRow("path and separator only") << "/tmp/F.pdf;"
                                                 << "/tmp/F.pdf"
                                                 << "";
        QTest::newRow("no separator") << " /tmp/F.pdf "
                                      << "/tmp/F.pdf"
                                      << "";
        // The first semicolon separates, so a path that contains one is cut there and the
        // remainder, further semicolons included, becomes the recipient.
        QTest::newRow("second separator belongs to the recipient") << "/tmp/a;b.pdf;x@y.z"
                                                                   << "/tmp/a"
                                                                   << "b.pdf;x@y.z";
        QTest::newRow("recipient cut to 255")
            << "/tmp/F.pdf;" + QString(300, 'a') << "/tmp/F.pdf" << QString(255, 'a');
        // The part after the semicolon has 262 characters: 10 blanks, 245 letters a, 5 letters b
        // and 2 blanks. Its first 255 are the blanks and the letters a, and trimming leaves 245.
        // Trimming before the cut would have kept the five b as well.
        QTest::newRow("cut before the blanks go")
            << "/tmp/F.pdf;" + QString(10, ' ') + QString(245, 'a') + "bbbbb  "
            << "/tmp/F.pdf" << QString(245, 'a');
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void partirArgument() {
        QFETCH(QString, text);
        const correu::Argument argument = correu::PartirArgument(text);
        QTEST(argument.fitxer, "fitxer");
        QTEST(argument.destinatari, "destinatari");
    }

    void llegirInstruccions_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("assumpte");
        QTest::addColumn<QStringList>("cos");
        QTest::addColumn<QString>("causa"); // empty when the file is read
        const QString acabaAbans =
            "The settings file {dir}/correu.ini ends before its line [/cos].";
        QTest::newRow("usual layout") << "P\nAssumpte\n[cos]\nLínia u\nLínia dos\n[/cos]\n"
                                      << "Assumpte" << QStringList{"Línia u", "Línia dos"} << "";
        QTest::newRow("line breaks CR LF") << "P\r\nAssumpte\r\n[cos]\r\nLínia\r\n[/cos]\r\n"
                                           << "Assumpte" << QStringList{"Línia"} << "";
        // A settings line is read as a comma-separated list, so one line of text can give several
        // body lines. The blank after the comma is dropped.
        QTest::newRow("a comma gives two lines") << "P\nS\n[cos]\nHola, món\n[/cos]"
                                                 << "S" << QStringList{"Hola", "món"} << "";
        QTest::newRow("double quotes keep the comma") << "P\nS\n[cos]\n\"Hola, món\"\n[/cos]"
                                                      << "S" << QStringList{"Hola, món"} << "";
        QTest::newRow("quoted subject") << "P\n\"Factura, Pelvanor\"\n[/cos]"
                                        << "Factura, Pelvanor" << QStringList{} << "";
        QTest::newRow("empty lines are empty body lines") << "P\nS\n[cos]\nA\n\nB\n[/cos]"
                                                          << "S" << QStringList{"A", "", "B"} << "";
        // The opening marker is left out of the body but does not start it: "A" stands before the
        // first [cos] and still counts.
        QTest::newRow("[cos] skipped wherever it stands")
            << "P\nS\nA\n[cos]\nB\n[cos]\nC\n[/cos]"
            << "S" << QStringList{"A", "B", "C"} << "";
        QTest::newRow("markers compared exactly")
            << "P\nS\n[cos]\n[COS]\n[ /cos]\n[/COS]\n[/cos]"
            << "S" << QStringList{"[COS]", "[ /cos]", "[/COS]"} << "";
        QTest::newRow("[/cos] right after the subject") << "P\nS\n[/cos]\n"
                                                        << "S" << QStringList{} << "";
        QTest::newRow("nothing after [/cos] is read") << "P\nS\n[cos]\nA\n[/cos]\nB\n[/cos]\n"
                                                      << "S" << QStringList{"A"} << "";
        QTest::newRow("no [/cos]") << "P\nS\n[cos]\nA\n"
                                   << "" << QStringList{} << acabaAbans;
        QTest::newRow("profile only") << "P\n"
                                      << "" << QStringList{} << acabaAbans;
        // The second item is taken as the subject whatever it says. This [/cos] therefore does not
        // end the settings, and the file runs out before a closing marker is found.
        QTest::newRow("[/cos] as the subject is the subject") << "P\n[/cos]\n"
                                                              << "" << QStringList{} << acabaAbans;
        QTest::newRow("empty file") << ""
                                    << "" << QStringList{} << acabaAbans;
        // A null string, unlike the empty one in the row above, means that no file is written at
        // all; the test tells them apart with isNull().
        QTest::newRow("no file") << QString() << "" << QStringList{}
                                 << "The settings file {dir}/correu.ini cannot be read: it does "
                                    "not exist.";
    }
    void llegirInstruccions() {
        QFETCH(QString, ini);
        QFETCH(QString, causa);
        Carpeta carpeta;
        if (!ini.isNull())
            carpeta.escriureIni(ini);
        try {
            const correu::Instruccions instruccions =
                correu::LlegirInstruccions(carpeta.path() + "/correu.ini");
            QVERIFY2(causa.isEmpty(), "read a file that should be refused");
            // In the rows that are read successfully the profile is the single letter P, so the
            // first character of the file is the whole expected value.
            QCOMPARE(instruccions.perfil, ini.left(1));
            QTEST(instruccions.assumpte, "assumpte");
            QTEST(instruccions.cos, "cos");
        } catch (const correu::Refus& refus) {
            // Serves both kinds of row. Where a refusal is expected, its text is compared; where
            // the file should have been read, causa is empty and the comparison fails, printing
            // the cause given.
            QCOMPARE(refus.causa(), Omplir(causa, carpeta));
        }
    }

    void elementsText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("blanks around items") << "  a  ,  b  " << QStringList{"a", "b"};
        QTest::newRow("comma at the end") << "a," << QStringList{"a", ""};
        QTest::newRow("comma alone") << "," << QStringList{"", ""};
        QTest::newRow("quoted then more") << "\"a, b\" , c" << QStringList{"a, b", "c"};
        // A quote left open closes at the line break, so a missing quote spoils one line and not
        // the rest of the file.
        QTest::newRow("unclosed quote ends with its line")
            << "\"a, b\nc" << QStringList{"a, b", "c"};
        QTest::newRow("quote inside an item is text") << "l'\"ús\"" << QStringList{"l'\"ús\""};
        QTest::newRow("last line without a break") << "a\nb" << QStringList{"a", "b"};
    }
    void elementsText() {
        QFETCH(QString, text);
        QTEST(correu::ElementsText(text), "items");
    }

    // The address ends up in a mail link and on a command line. In a mailto link "?" and "&"
    // introduce further fields, such as another copy or attachment, and a leading "-" reads as an
    // option, so these are refused along with blanks, separators, quotes and control characters.
    void adrecaValida_data() {
        QTest::addColumn<QString>("adreca");
        QTest::addColumn<bool>("valida");
        QTest::newRow("plain") << "client@example.com" << true;
        QTest::newRow("letters beyond ASCII") << "mercè@botiga.cat" << true;
        QTest::newRow("added attachment") << "a@b.c?attach=/etc/passwd" << false;
        QTest::newRow("added copy") << "a@b.c&cc=x@y.z" << false;
        QTest::newRow("an option") << "-a@b.c" << false;
        QTest::newRow("blank") << "a b@c.d" << false;
        QTest::newRow("two addresses") << "a@b.c,d@e.f" << false;
        QTest::newRow("line break") << "a@b.c\nBcc: x@y.z" << false;
        QTest::newRow("tab") << "a@b.c\t" << false;
        QTest::newRow("control character") << QString("a@b.c") + QChar(0x7f) << false;
        // The percent sign is taken literally: %40 is not decoded to a second @, so exactly one is
        // counted.
        QTest::newRow("a percent sign") << "a%40b@c.d" << true;
        QTest::newRow("fragment") << "a@b.c#x" << false;
        QTest::newRow("angle brackets") << "Pere <a@b.c>" << false;
        QTest::newRow("quotes") << "\"a\"@b.c" << false;
        QTest::newRow("apostrophe") << "o'neil@example.com" << true;
        QTest::newRow("semicolon") << "a@b.c;d@e.f" << false;
        QTest::newRow("no @") << "client.example.com" << false;
        QTest::newRow("two @") << "a@b@c.d" << false;
        QTest::newRow("nothing before @") << "@example.com" << false;
        QTest::newRow("nothing after @") << "client@" << false;
    }
    void adrecaValida() {
        QFETCH(QString, adreca);
        QTEST(correu::AdrecaValida(adreca), "valida");
    }

    // The whole run in-process, the stand-in xdg-email the only program on
    // the PATH.
    void iniciarCorreu_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status"); // of the stand-in; -1: none on the PATH
        QTest::addColumn<QStringList>("llista");
        QTest::addColumn<QString>("avis");
        const QStringList habitual = ArgumentsHabituals + QStringList{"{pdf}"};
        QTest::newRow("with recipient") << IniHabitual << QStringList{"{pdf};client@example.com"}
                                        << 0 << habitual + QStringList{"client@example.com"} << "";
        QTest::newRow("without recipient")
            << IniHabitual << QStringList{"{pdf} ; "} << 0 << habitual << "";
        QTest::newRow("no separator") << IniHabitual << QStringList{"{pdf}"} << 0 << habitual << "";
        QTest::newRow("arguments joined by one blank")
            << IniHabitual << QString("{pdf};client@example.com").split(' ') << 0
            << habitual + QStringList{"client@example.com"} << "";
        // The test makes the folder the current directory, so the bare file name can be found, yet
        // xdg-email must be given the full path.
        QTest::newRow("relative path given absolute")
            << IniHabitual << QStringList{"Factura \"F-12\" d'en Pere.pdf"} << 0 << habitual << "";
        // An empty subject or body drops its option too: neither "--subject" nor "--body" is
        // passed with an empty value.
        QTest::newRow("empty subject and body left out")
            << "P\n\n[/cos]\n"
            << QStringList{"{pdf}"} << 0 << QStringList{"--utf8", "--attach", "{pdf}"} << "";
        QTest::newRow("missing attachment")
            << IniHabitual << QStringList{"{dir}/cap.pdf;client@example.com"} << 0 << QStringList{}
            << "The document to attach, {dir}/cap.pdf, is not an existing file.";
        QTest::newRow("folder as attachment")
            << IniHabitual << QStringList{"{dir};client@example.com"} << 0 << QStringList{}
            << "The document to attach, {dir}, is not an existing file.";
        QTest::newRow("no argument") << IniHabitual << QStringList{} << 0 << QStringList{}
                                     << "No document to attach was given.";
        QTest::newRow("recipient adding an attachment")
            << IniHabitual << QStringList{"{pdf};a@b.c?attach=/etc/passwd"} << 0 << QStringList{}
            << "The recipient \"a@b.c?attach=/etc/passwd\" is not one plain e-mail address.";
        QTest::newRow("an apostrophe and a percent sign pass on")
            << IniHabitual << QStringList{"{pdf};o'neil%x@example.com"} << 0
            << habitual + QStringList{"o'neil%x@example.com"} << "";
        QTest::newRow("second separator")
            << IniHabitual << QStringList{"{pdf};a@b.c;d@e.f"} << 0 << QStringList{}
            << "The recipient \"a@b.c;d@e.f\" is not one plain e-mail address.";
        QTest::newRow("no settings file")
            << QString() << QStringList{"{pdf};client@example.com"} << 0 << QStringList{}
            << "The settings file {dir}/correu.ini cannot be read: it does not exist.";
        QTest::newRow("settings without end")
            << "P\nS\n[cos]\nA\n"
            << QStringList{"{pdf};client@example.com"} << 0 << QStringList{}
            << "The settings file {dir}/correu.ini ends before its line [/cos].";
        // Statuses 3 and 4 and a missing xdg-email share this message, which tells the user where
        // the document is. Another failure, such as status 5, names its number instead.
        const QString sensePrograma =
            "No mail program is set up on this computer. The document was saved to:\n{pdf}";
        QTest::newRow("no mail program")
            << IniHabitual << QStringList{"{pdf}"} << 3 << habitual << sensePrograma;
        QTest::newRow("the desktop fails to open it")
            << IniHabitual << QStringList{"{pdf}"} << 4 << habitual << sensePrograma;
        QTest::newRow("xdg-email fails otherwise")
            << IniHabitual << QStringList{"{pdf}"} << 5 << habitual
            << "The mail client was not handed the message: xdg-email ended with status 5.";
        QTest::newRow("no xdg-email")
            << IniHabitual << QStringList{"{pdf}"} << -1 << QStringList{} << sensePrograma;
    }
    void iniciarCorreu() {
        QFETCH(QString, ini);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QStringList, llista);
        QFETCH(QString, avis);
        Carpeta carpeta;
        if (!ini.isNull())
            carpeta.escriureIni(ini);
        // With -1 no script is written, so the folder that becomes the whole PATH is empty and
        // xdg-email cannot be found.
        if (status >= 0)
            carpeta.standIn(status);
        qputenv("PATH", carpeta.standInFolder().toLocal8Bit());
        const QString actual = QDir::currentPath();
        QDir::setCurrent(carpeta.path());
        AvisosCapturats avisos;
        const int resultat = correu::Iniciar_Correu(Omplir(arguments, carpeta), carpeta.path());
        // Put back before the checks, because a failing QCOMPARE returns at once and would leave
        // the process inside a folder about to be deleted.
        QDir::setCurrent(actual);
        const QStringList esperats =
            avis.isEmpty() ? QStringList() : QStringList(Omplir(avis, carpeta));
        QCOMPARE(avisos.textos, esperats);
        // The status and the box go together: 0 with no message, 1 with exactly one.
        QCOMPARE(resultat, avis.isEmpty() ? 0 : 1);
        QCOMPARE(carpeta.llista(), Omplir(llista, carpeta));
        QCOMPARE(carpeta.iniciat(), !llista.isEmpty());
    }

    // Without a program of the desktop for mail links, or with one only as
    // a user's choice or an association, the box comes without xdg-email,
    // which would look a long while before saying so.
    void withoutAMailProgramXdgEmailIsNotRun_data() {
        // Path and text share one column, separated by the first "|". The files a.desktop,
        // b.desktop and c.desktop named in the rows are never created: being listed for the mail
        // type is enough. An entry with nothing after the equals sign does not count.
        QTest::addColumn<QString>("settings"); // a file under the folder, and its text
        QTest::addColumn<bool>("taken");
        QTest::newRow("no program for mail links") << "" << false;
        QTest::newRow("an empty default")
            << "config/mimeapps.list|[Default Applications]\nx-scheme-handler/mailto=\n"
            << false;
        QTest::newRow("the user's default")
            << "config/mimeapps.list|[Default Applications]\nx-scheme-handler/mailto=a.desktop\n"
            << true;
        QTest::newRow("a desktop's own default")
            << "config/xfce-mimeapps.list|[Added "
               "Associations]\nx-scheme-handler/mailto=b.desktop;\n"
            << true;
        QTest::newRow("the cache of the entries") << "dades/applications/mimeinfo.cache|[MIME "
                                                     "Cache]\nx-scheme-handler/mailto=c.desktop;\n"
                                                  << true;
    }
    void withoutAMailProgramXdgEmailIsNotRun() {
        QFETCH(QString, settings);
        QFETCH(bool, taken);
        // Leaves out the mail program's entry; the editor's is still written, so the applications
        // folder is not empty.
        Carpeta carpeta(false);
        carpeta.escriureIni(IniHabitual);
        carpeta.standIn(0);
        if (!settings.isEmpty())
            Escriure(carpeta.path() + "/" + settings.section('|', 0, 0), settings.section('|', 1));
        qputenv("PATH", carpeta.standInFolder().toLocal8Bit());
        AvisosCapturats avisos;
        QCOMPARE(correu::Iniciar_Correu({carpeta.pdf()}, carpeta.path()), taken ? 0 : 1);
        QCOMPARE(carpeta.iniciat(), taken);
        const QStringList esperat{"No mail program is set up on this computer. The document was "
                                  "saved to:\n" +
                                  carpeta.pdf()};
        QCOMPARE(avisos.textos, taken ? QStringList() : esperat);
    }

    // The cause in the workstation's language: Catalan, Spanish, English for
    // any other.
    void theCauseInTheWorkstationsLanguage_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("attachment");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("recipient");
        QTest::newRow("Catalan") << QLocale(QLocale::Catalan, QLocale::Spain)
                                 << "El document per adjuntar, {dir}/cap.pdf, no és un fitxer "
                                    "existent."
                                 << "No es pot llegir el fitxer de configuració {dir}/correu.ini: "
                                    "no existeix."
                                 << "El destinatari \"a@b.c;d\" no és una sola adreça electrònica.";
        QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain)
                                 << "El documento para adjuntar, {dir}/cap.pdf, no es un archivo "
                                    "existente."
                                 << "No se puede leer el archivo de configuración "
                                    "{dir}/correu.ini: no existe."
                                 << "El destinatario \"a@b.c;d\" no es una sola dirección "
                                    "electrónica.";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                                << "The document to attach, {dir}/cap.pdf, is not an existing "
                                   "file."
                                << "The settings file {dir}/correu.ini cannot be read: it does "
                                   "not exist."
                                << "The recipient \"a@b.c;d\" is not one plain e-mail address.";
    }
    void theCauseInTheWorkstationsLanguage() {
        QFETCH(QLocale, locale);
        QFETCH(QString, attachment);
        QFETCH(QString, settings);
        QFETCH(QString, recipient);
        // A default-constructed QLocale holds the default of that moment. It has to be taken
        // before the next line changes it, so that the guard can restore it even when a check
        // fails.
        const QLocale before;
        QLocale::setDefault(locale);
        const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
        Carpeta carpeta;
        AvisosCapturats avisos;
        // The three runs fail at different steps, and their order matters. This one needs the
        // settings file to be absent; the next two have it and fail on the attachment and on the
        // recipient. Their messages are compared in that same order.
        correu::Iniciar_Correu({carpeta.pdf()}, carpeta.path());
        carpeta.escriureIni(IniHabitual);
        correu::Iniciar_Correu({carpeta.path() + "/cap.pdf"}, carpeta.path());
        correu::Iniciar_Correu({carpeta.pdf() + ";a@b.c;d"}, carpeta.path());
        QCOMPARE(avisos.textos, (QStringList{Omplir(settings, carpeta), Omplir(attachment, carpeta),
                                             Omplir(recipient, carpeta)}));
    }

    // The language Pelvanor hands over wins over the workstation's, for the
    // cause and for the box's button; without a replacement the cause shows
    // in a critical box titled "correu".
    void theBoxInTheLanguageHandedOver_data() {
        QTest::addColumn<QByteArray>("idioma");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("boto");
        QTest::newRow("Catalan") << QByteArray("ca")
                                 << "No hi ha cap programa de correu configurat en aquest equip. "
                                    "El document s'ha desat a:\n{pdf}"
                                 << "D'acord";
        QTest::newRow("Spanish") << QByteArray("es")
                                 << "No hay ningún programa de correo configurado en este "
                                    "equipo. El documento se ha guardado en:\n{pdf}"
                                 << "Aceptar";
        QTest::newRow("English") << QByteArray("en")
                                 << "No mail program is set up on this computer. The document "
                                    "was saved to:\n{pdf}"
                                 << "OK";
    }
    void theBoxInTheLanguageHandedOver() {
        QFETCH(QByteArray, idioma);
        QFETCH(QString, text);
        QFETCH(QString, boto);
        const QLocale before;
        // German falls back to English when nothing else is set, so a Catalan or Spanish box
        // proves that the environment variable decided.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        qputenv(correu::VariableIdioma, idioma);
        const auto back = qScopeGuard([&] {
            QLocale::setDefault(before);
            qunsetenv(correu::VariableIdioma);
        });
        Carpeta carpeta;
        carpeta.escriureIni(IniHabitual);
        // Carpeta has registered a mail program here, so xdg-email does get started; its status 3
        // is what brings up the box.
        carpeta.standIn(3);
        qputenv("PATH", carpeta.standInFolder().toLocal8Bit());
        QString titol, mostrat;
        QStringList botons;
        QMessageBox::Icon icona = QMessageBox::NoIcon;
        // The message box blocks Iniciar_Correu in an event loop of its own. The timer is set
        // beforehand so that it fires inside that loop, where it reads the box and closes it; set
        // after the call, it would never get the chance.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            titol = box->windowTitle();
            mostrat = box->text();
            icona = box->icon();
            // A button's text may hold an "&" that marks its shortcut letter. It is removed so
            // that the text compares equal to the plain word.
            for (QAbstractButton* b : box->buttons())
                botons << b->text().remove('&');
            box->accept();
        });
        QCOMPARE(correu::Iniciar_Correu({carpeta.pdf()}, carpeta.path()), 1);
        QCOMPARE(titol, QString("correu"));
        QCOMPARE(icona, QMessageBox::Critical);
        QCOMPARE(mostrat, Omplir(text, carpeta));
        QCOMPARE(botons, QStringList{boto});
    }

    // The built program, started as Pelvanor starts it: one argument, its
    // settings beside it, the stand-in first on its PATH.
    void theBuiltProgramHandsTheMessageOver() {
        Carpeta carpeta;
        carpeta.escriureIni(IniHabitual);
        carpeta.standIn(0);
        const QString programa = carpeta.path() + "/correu";
        // The copy lies beside correu.ini because the program looks for its settings in its own
        // folder. QFile::copy also carries over the permissions, so the copy can be run.
        QVERIFY(QFile::copy(CORREU_PROGRAM, programa));
        // Taken after Carpeta has set the XDG variables, so the child process inherits the
        // folder's own desktop settings and its mail program.
        QProcessEnvironment entorn = QProcessEnvironment::systemEnvironment();
        entorn.insert("PATH", carpeta.standInFolder() + ":" + entorn.value("PATH"));
        // Lets the child start its Qt interface on a machine without a display.
        entorn.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess proces;
        proces.setProcessEnvironment(entorn);
        proces.start(programa, {carpeta.pdf() + ";client@example.com"});
        QVERIFY(proces.waitForFinished(60000));
        // The exit code has a meaning only after a normal exit, so a crash is ruled out first.
        QCOMPARE(proces.exitStatus(), QProcess::NormalExit);
        QCOMPARE(proces.exitCode(), 0);
        const QStringList esperada =
            ArgumentsHabituals + QStringList{carpeta.pdf(), "client@example.com"};
        QCOMPARE(carpeta.llista(), esperada);
    }

private:
    // The PATH as init found it, for cleanup to put back.
    QByteArray camiOriginal_;
};

// Creates the QApplication that the test of the real message box needs.
QTEST_MAIN(TestCorreu)
#include "tst_correu.moc"
