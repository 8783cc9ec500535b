#pragma once

#include "platform/notices.h"

#include <QList>

// Takes every notice a rule posts while it lives, in a test program without
// windows, and keeps what each one said and whether a write of the shared
// database was in progress as it came; counts how often the input the user
// was kept from giving was released. A write undone to be made again drops
// what it posted, as the windows drop the boxes they held.
class CaughtNotices {
public:
    CaughtNotices();
    ~CaughtNotices();
    CaughtNotices(const CaughtNotices&) = delete;
    CaughtNotices& operator=(const CaughtNotices&) = delete;

    struct Caught {
        platform::notices::Notice notice;
        bool duringWrite = false;
    };
    const QList<Caught>& caught() const { return caught_; }
    int count() const { return int(caught_.size()); }
    const platform::notices::Notice& last() const { return caught_.constLast().notice; }
    int released() const { return released_; }

private:
    QList<Caught> caught_;
    int released_ = 0;
    // Where the notices of the write in progress begin.
    qsizetype writeStart_ = 0;
};
