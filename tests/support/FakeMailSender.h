#pragma once

#include <QString>

// A mail sender of the test's own, written as "correu" into the folder: it
// checks that it got exactly one argument and writes it beside itself, with
// the interface language it was handed. Returns
// the path of the file that receives the argument.
QString FakeMailSender(const QString& folder);

// The interface language the mail sender was handed ("ca", "es", "en"),
// known by the file that receives its argument.
QString MailSenderLanguage(const QString& argumentFile);

// A file's text, empty when it cannot be read.
QString ReadText(const QString& path);
