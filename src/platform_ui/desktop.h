#pragma once

#include <QUrl>
#include <functional>

// Links handed to the desktop: a web address opens in the default browser, a
// "mailto:" address a new message in the default mail program, a file in the
// program the desktop keeps for its kind.
namespace platform::desktop {

// False when the desktop could not open it.
bool openUrl(const QUrl& url);

// Hands the file to the program the desktop keeps for its kind and returns at
// once. answered runs once the desktop has answered: false when it has no
// program for the file or the program failed; true when the program took the
// file, also when it is still running a while later, as a program that
// keeps the file open does.
void openFile(const QString& path, std::function<void(bool opened)> answered = {});

// Replaces the desktop (tests): links and files alike go to it, and its
// answer is the answer. An empty function brings the desktop back.
using UrlOpener = std::function<bool(const QUrl&)>;
void setUrlOpener(UrlOpener opener);

} // namespace platform::desktop
