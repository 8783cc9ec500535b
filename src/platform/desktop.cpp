#include "platform/desktop.h"

#include <QDesktopServices>

namespace platform::desktop {

namespace {

UrlOpener& opener() {
    static UrlOpener current;
    return current;
}

} // namespace

bool openUrl(const QUrl& url) {
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

void setUrlOpener(UrlOpener replacement) {
    opener() = std::move(replacement);
}

} // namespace platform::desktop
