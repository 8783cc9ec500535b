#pragma once

// correu: opens a new message in the user's mail client with one document
// attached. Pelvanor starts it with one argument, the document's path, ";"
// and the recipient's address; the subject and the body come from correu.ini
// beside the program. It links nothing of Pelvanor: Qt only.

#include <QString>
#include <QStringList>
#include <functional>

namespace correu {

// The command line: the document to attach and the recipient (may be empty).
struct Argument {
    QString fitxer;
    QString destinatari;
};

// Splits the text at its first ";": the path before it, trimmed; the recipient
// after it, cut to 255 characters, then trimmed. A text without ";" is the
// path alone. A second ";" belongs to the recipient.
Argument PartirArgument(const QString& text);

// What correu.ini holds. The profile name has no use here: it is read and
// ignored.
struct Instruccions {
    QString perfil;
    QString assumpte;
    QStringList cos;
};

// The items of a settings text: a line break or a comma outside double quotes
// ends an item; an item in double quotes keeps its commas and loses the
// quotes; blanks before an item and after an unquoted one are dropped.
QStringList ElementsText(const QString& text);

// Reads the settings file: the profile, the subject, then the body items up to
// the item "[/cos]"; items "[cos]" are skipped wherever they stand. Markers
// are compared exactly. Throws Refus when the file cannot be read or ends
// before "[/cos]".
Instruccions LlegirInstruccions(const QString& fitxer);

// One plain address: one "@" with text on both sides, no blank or control
// character, none of ? & # , ; < > ", not starting with "-". Anything else
// could add recipients or attachments to the message that the mail client is
// handed. An apostrophe or a "%" is part of the address (o'neil@example.com):
// xdg-email writes them escaped into the message's link.
bool AdrecaValida(const QString& adreca);

// The argument list of xdg-email for the message. An empty subject or body is
// left out, as xdg-email refuses an empty text.
QStringList ArgumentsXdgEmail(const Instruccions& instruccions, const QString& fitxerAbsolut,
                              const QString& destinatari);

// The environment variable through which Pelvanor hands its interface
// language ("ca", "es" or "en") to the mail sender it starts.
inline constexpr char VariableIdioma[] = "CORREU_IDIOMA";

// The language of the boxes: the one handed over in VariableIdioma, else the
// workstation's (Catalan, Spanish, English for any other).
QString Idioma();

// Reads the argument and the settings, checks both and hands the message to
// xdg-email. Returns 0 when the mail client has it; otherwise shows one box
// naming the cause in the language of Idioma() and returns 1. When no mail
// program is set up (xdg-email missing, no desktop program for mail links, or xdg-email finding
// nothing to hand the message to) the box says so and where the document was written; what the
// desktop wrote on its error output goes to correu's own error output, not
// into the box. programFolder holds correu.ini.
int Iniciar_Correu(const QStringList& arguments, const QString& programFolder);

// A step that refuses to go on, with the cause to show.
class Refus {
public:
    explicit Refus(QString causa) : causa_(std::move(causa)) {}
    const QString& causa() const { return causa_; }

private:
    QString causa_;
};

// The box that names the cause (title "correu", critical icon, its button in
// the language of Idioma()). Tests replace it; an empty function brings the
// real box back.
using Avis = std::function<void(const QString& text)>;
void FixarAvis(Avis avis);

} // namespace correu
