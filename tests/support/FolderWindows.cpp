#include "support/FolderWindows.h"

#include "core_ui/EditorsDocument.h"
#include "platform_ui/dialogs.h"
#include "shell/Principal.h"

#include <QTest>

void ObrirFinestresCarpeta() {
    // A box that waits for an answer while the shared database is being
    // written keeps every other workstation waiting: the test fails.
    platform::dialogs::setFaultHandler([](const platform::dialogs::Message& message) {
        QTest::qFail(qPrintable(QStringLiteral("A box asks a question inside a write "
                                               "transaction: ") +
                                message.text),
                     __FILE__, __LINE__);
    });
}

void FixarFinestresCarpeta() {
    FixarEditorsDocuments();
}

void TancarCarpeta() {
    // The shared combo recordsets go with the databases they were read from.
    TancarRecordsetsGlobals();
    TancarConnexions();
}
