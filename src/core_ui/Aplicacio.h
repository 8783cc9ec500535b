#pragma once

#include <QApplication>

// The program's application object: every event handler runs behind the error
// barrier, so a failure that escapes a window is shown once and the event loop
// goes on.
class Aplicacio : public QApplication {
public:
    Aplicacio(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
