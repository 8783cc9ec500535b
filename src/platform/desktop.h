#pragma once

#include <QUrl>
#include <functional>

// Links handed to the desktop: a web address opens in the default browser, a
// "mailto:" address a new message in the default mail program, a file in the
// program the desktop keeps for its kind.
namespace platform::desktop {

// False when the desktop could not open it: for a file, also when the desktop
// has no program for its kind.
bool openUrl(const QUrl& url);

// Replaces the desktop (tests); an empty function brings it back.
using UrlOpener = std::function<bool(const QUrl&)>;
void setUrlOpener(UrlOpener opener);

} // namespace platform::desktop
