#pragma once

// A test table over the document kinds: its rows named after the kinds
// ("orders", or "orders: open only"), its first column the kind's name, by
// which the test finds what it needs of that kind.

#include <QList>
#include <QString>
#include <QTest>
#include <utility>

// The kinds of a table, each by the name its rows carry.
template <class K> using KindNames = QList<std::pair<const char*, const K*>>;

// The kind of that name; an unknown name ends the test run.
template <class K> const K& KindNamed(const KindNames<K>& kinds, const QString& name) {
    for (const auto& [row, kind] : kinds)
        if (name == QLatin1String(row))
            return *kind;
    qFatal("no kind %s", qPrintable(name));
}

// The column "kind" of a table over the kinds.
void AddKindColumn();
// A row of the kind, named after it, or "<kind>: <what>"; the kind's name is
// its first column.
QTestData& KindRow(const char* kind, const char* what = nullptr);
// A row for each kind, named after it, the column "kind" added first.
template <class K> void EveryKind(const KindNames<K>& kinds) {
    AddKindColumn();
    for (const auto& [row, kind] : kinds)
        KindRow(row);
}
