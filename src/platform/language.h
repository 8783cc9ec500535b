#pragma once

#include <QString>

namespace platform::language {

// Loads the toolkit's own texts (the standard buttons of the message boxes,
// the print and file dialogs) in the language of that code ("ca", "es",
// "en"), in place of those loaded before; a language the toolkit has no texts
// for leaves its English texts. False when no texts were found.
bool setToolkitLanguage(const QString& code);

} // namespace platform::language
