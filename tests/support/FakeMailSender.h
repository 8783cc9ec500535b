#pragma once

#include <QString>

// A mail sender of the test's own, written as "correu" into the folder: it
// checks that it got exactly one argument and writes it beside itself. Returns
// the path of the file that receives the argument.
QString FakeMailSender(const QString& folder);

// A file's text, empty when it cannot be read.
QString ReadText(const QString& path);
