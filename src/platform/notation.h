#pragma once

#include <QLocale>
#include <QString>
#include <functional>

class QObject;
class QDate;

// The one notation in which the program shows and reads every number and
// date: the workstation's regional settings; where the workstation has none
// (the C or POSIX locale), the notation of the interface language: Catalan
// and Spanish write 1.234,56, English 1,234.56, all three the day first.
//
// The notation in force is also the application's default QLocale, so that
// QLocale() and every widget made afterwards follow it. A text box that
// shows a number follows a change too (holdsNumber, platform_ui/numberbox.h).
namespace platform::notation {

// The workstation's regional settings: the system's locale unless set here
// (a test, a workstation set up to read another way).
void setRegionalSettings(const QLocale& settings);
QLocale regionalSettings();

// The interface language, by its code ("ca", "es", "en"), whose notation
// serves where the regional settings have none.
void setLanguage(const QString& code);

// The notation in force.
QLocale locale();

// The short date of the notation with a two-digit day and month and a
// four-digit year, in the notation's order and separator: 14/12/2026 for
// Catalan, Spanish and British English, 12/14/2026 for American English.
QString shortDateFormat();
// A date typed in the notation's short form, the day and the month with one
// or two digits (1/3/2026), or as the databases keep it (2026-03-01); an
// invalid date for anything else.
QDate readDate(const QString& text);
// The short date followed by the time of day (14/12/2026 07:50:08).
QString dateTimeFormat();

// Calls the function, in the context object's thread and while it lives,
// each time the notation in force changes, with the notation left behind.
void onChange(const QObject* context, std::function<void(const QLocale& previous)> changed);

// A number text of the previous notation in the notation in force: the
// decimal and group separators swapped for the new ones, digits and
// decimals kept (1.234,50 becomes 1,234.50).
QString renotate(const QString& text, const QLocale& previous);

} // namespace platform::notation
