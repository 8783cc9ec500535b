/*
 * Forwards notices and requests to whichever callbacks were last installed. Without a show
 * callback a notice is logged as a warning; the other forwarding calls then do nothing.
 */
#include "platform/notices.h"

#include <QtDebug>
#include <utility>

namespace platform::notices {

namespace {

// Built on first use, so even code running during static initialisation can use it.
Receiver& receiver() {
    static Receiver r;
    return r;
}

std::function<bool()>& writeCheck() {
    static std::function<bool()> check;
    return check;
}

} // namespace

void post(const Notice& notice) {
    if (receiver().show)
        receiver().show(notice);
    else
        qWarning().noquote() << notice.title << notice.text;
}

void releaseInput() {
    if (receiver().releaseInput)
        receiver().releaseInput();
}

void setWriteCheck(std::function<bool()> check) {
    writeCheck() = std::move(check);
}

bool writeInProgress() {
    return writeCheck() && writeCheck()();
}

void writeEnded() {
    if (receiver().showHeld)
        receiver().showHeld();
}

void dropHeld() {
    if (receiver().dropHeld)
        receiver().dropHeld();
}

// Replaces all four callbacks together.
void setReceiver(Receiver r) {
    receiver() = std::move(r);
}

} // namespace platform::notices
