#pragma once

#include <QUrl>
#include <functional>

// Links handed to the desktop: a web address opens in the default browser, a
// "mailto:" address a new message in the default mail program.
namespace platform::desktop {

// False when the desktop could not open it.
bool openUrl(const QUrl& url);

// Replaces the desktop (tests); an empty function brings it back.
using UrlOpener = std::function<bool(const QUrl&)>;
void setUrlOpener(UrlOpener opener);

} // namespace platform::desktop
