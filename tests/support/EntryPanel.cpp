#include "support/EntryPanel.h"

#include "platform/db.h"
#include "sales_lines/FinestraDocument.h"
#include "support/DocumentWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

QLineEdit* PanelBox(const FinestraDocument* window, const char* root) {
    const QString name =
        QStringLiteral("TXT_%1_%2")
            .arg(QString::fromLatin1(root), QString::fromLatin1(window->Taules().sufixLin));
    auto* found = window->findChild<QLineEdit*>(name);
    if (!found)
        qFatal("no box %s", qPrintable(name));
    return found;
}

void TypeAndLeave(QLineEdit* box, const QString& text) {
    box->setFocus();
    QTest::qWait(0);
    TypeInto(box, text);
    TabOut();
}

void EnterLine(const FinestraDocument* window, const QString& article, const QString& units) {
    TypeAndLeave(PanelBox(window, "ARTICLE"), article);
    TypeAndLeave(PanelBox(window, "DESCOMPTE"), QStringLiteral("0"));
    TypeAndLeave(PanelBox(window, "UNITATS"), units);
}

void DeleteLine(FinestraDocument* window, ScriptedDialogs& boxes, int row,
                platform::dialogs::Button answer) {
    window->RecordsetLinies()->setAbsolutePosition(row + 1);
    boxes.answer(answer);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("B_EsborrarLinia")),
                      Qt::LeftButton);
}
