#pragma once

#include <QString>
#include <QWidget>

// The record windows, each with a record of its own to open and two of its
// text fields bound to columns of its row, for tests that run one case over
// every record window.
struct RecordWindow {
    const char* name; // the window's documented name, "F_Client"
    const char* table;
    const char* keyColumn;
    const char* box; // a text field and its column
    const char* column;
    const char* box2; // another one; none: the window's test types one
    const char* column2;
    // Creates a record as the window's list does and returns its key.
    QString (*create)();
    // Opens the window on that key as its list does, shown and active.
    QWidget* (*open)(const QString& key);
};

const QList<RecordWindow>& RecordWindows();

// What the record's row holds in that column.
QVariant StoredRecordValue(const RecordWindow& window, const QString& key, const char* column);

// Types a text into the window's field, and another into its second field
// when it has one, the first left by a click on the second.
void TypeRecordFields(const RecordWindow& record, QWidget* shown);
// Fails the running test unless the fields show what TypeRecordFields typed.
void CheckTypedRecordFields(const RecordWindow& record, QWidget* shown);
// Fails the running test unless the record's row holds it.
void CheckStoredRecordFields(const RecordWindow& record, const QString& key);
// "Sortir" clicked, the window let go when it closes.
void ClickSortir(QWidget* shown);
