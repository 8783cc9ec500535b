#include "support/rules/CaughtNotices.h"

namespace notices = platform::notices;

CaughtNotices::CaughtNotices() {
    notices::setReceiver({.show =
                              [this](const notices::Notice& notice) {
                                  caught_.append({notice, notices::writeInProgress()});
                              },
                          .showHeld = {},
                          .releaseInput = [this] { ++released_; }});
}

CaughtNotices::~CaughtNotices() {
    notices::setReceiver({});
}
