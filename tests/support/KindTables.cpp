/*
 * Tables over document kinds share one column, whose cell repeats the bare kind even when the row
 * name is longer.
 */
#include "support/KindTables.h"

void AddKindColumn() {
    QTest::addColumn<QString>("kind");
}

QTestData& KindRow(const char* kind, const char* what) {
    return what ? QTest::addRow("%s: %s", kind, what) << QString::fromLatin1(kind)
                : QTest::newRow(kind) << QString::fromLatin1(kind);
}
