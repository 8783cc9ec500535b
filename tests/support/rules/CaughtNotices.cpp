/*
 * Records the notices posted during its lifetime by installing itself as their receiver. The
 * callbacks hold this object's address, so the destructor must take them out again.
 */
#include "support/rules/CaughtNotices.h"

namespace notices = platform::notices;

CaughtNotices::CaughtNotices() {
    notices::setReceiver({.show =
                              [this](const notices::Notice& notice) {
                                  caught_.append({notice, notices::writeInProgress()});
                              },
                          .showHeld = [this] { writeStart_ = caught_.size(); },
                          .releaseInput = [this] { ++released_; },
                          .dropHeld =
                              [this] {
                                  // With the mark at 2 and five caught, the last three go; one
                                  // posted outside a write stops the removal.
                                  while (caught_.size() > writeStart_ &&
                                         caught_.constLast().duringWrite)
                                      caught_.removeLast();
                              }});
}

CaughtNotices::~CaughtNotices() {
    notices::setReceiver({});
}
