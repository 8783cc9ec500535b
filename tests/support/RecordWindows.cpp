/*
 * Describes five record windows as rows of one table, so that a test can loop over them with the
 * same steps. A test creates a record, opens its window, types into the fields, checks the boxes,
 * closes the window and then compares the stored row with the same two typed constants. Windows
 * are reached by widget name and rows by table and column name, so both sets of names must match
 * the real forms and schema.
 */
#include "support/RecordWindows.h"

#include "catalogue/F_Article.h"
#include "catalogue/rules/M_Articles.h"
#include "core/Principal.h"
#include "partners/F_Client.h"
#include "partners/F_Proveidor.h"
#include "partners/rules/M_Clients.h"
#include "partners/rules/M_Proveidors.h"
#include "shell/F_Empresa.h"
#include "shell/F_Usuari.h"
#include "shell/rules/M_Empresa.h"
#include "shell/rules/M_Usuaris.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kTyped = QStringLiteral("972 20 30 40");
const QString kTyped2 = QStringLiteral("botiga@example.com");

QLineEdit* Box(QWidget* shown, const char* name) {
    // findChild gives null when no QLineEdit of that name lies below the window, so the names
    // listed below must be exact.
    return shown->findChild<QLineEdit*>(QString::fromLatin1(name));
}

} // namespace

const QList<RecordWindow>& RecordWindows() {
    // Built at the first call and shared afterwards. The values follow the field order of
    // RecordWindow, and box2 and column2 are null together for a window with one listed field.
    static const QList<RecordWindow> windows = {
        {"F_Client", "CLIENTS", "NIF_CLI", "TXT_TELEFON_CLI", "TELEFON_CLI", "TXT_EMAIL_CLI",
         "EMAIL_CLI", Crear_Client,
         [](const QString& key) -> QWidget* { return OpenRecord<F_Client>(key); }},
        {"F_Proveidor", "PROVEIDORS", "NIF_PRO", "TXT_TELEFON_PRO", "TELEFON_PRO", "TXT_EMAIL_PRO",
         "EMAIL_PRO", Crear_Proveidor,
         [](const QString& key) -> QWidget* { return OpenRecord<F_Proveidor>(key); }},
        {"F_Article", "ARTICLES", "CODI_ART", "TXT_DESCRIPCIO_ART", "DESCRIPCIO_ART", nullptr,
         nullptr, [] { return Crear_Article(); },
         [](const QString& key) -> QWidget* { return OpenRecord<F_Article>(key); }},
        {"F_Empresa", "EMPRESES", "NIF_EMP", "TXT_TELEFON_EMP", "TELEFON_EMP", "TXT_EMAIL_EMP",
         "EMAIL_EMP", Crear_Empresa,
         [](const QString& key) -> QWidget* { return OpenRecord<F_Empresa>(key); }},
        {"F_Usuari", "USUARIS", "CODI_USU", "TXT_DESCRIPCIO_USU", "DESCRIPCIO_USU", nullptr,
         nullptr, Crear_Usuari,
         [](const QString& key) -> QWidget* { return OpenRecord<F_Usuari>(key); }},
    };
    return windows;
}

QVariant StoredRecordValue(const RecordWindow& window, const QString& key, const char* column) {
    // For F_Client and TELEFON_CLI this reads SELECT TELEFON_CLI FROM CLIENTS WHERE NIF_CLI = ?,
    // with the key bound.
    return Connexio.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(QString::fromLatin1(column), QString::fromLatin1(window.table),
                                    QString::fromLatin1(window.keyColumn)),
                           {key});
}

void TypeRecordFields(const RecordWindow& record, QWidget* shown) {
    TypeInto(Box(shown, record.box), kTyped);
    if (!record.box2)
        return;
    // The click moves the focus, so the first box goes through its focus-out handling before the
    // second gets text.
    QTest::mouseClick(Box(shown, record.box2), Qt::LeftButton);
    TypeInto(Box(shown, record.box2), kTyped2);
}

void CheckTypedRecordFields(const RecordWindow& record, QWidget* shown) {
    // A failed QCOMPARE returns from this helper alone; the calling test goes on to its next
    // statement.
    QCOMPARE(Box(shown, record.box)->text(), kTyped);
    if (record.box2)
        QCOMPARE(Box(shown, record.box2)->text(), kTyped2);
}

void CheckStoredRecordFields(const RecordWindow& record, const QString& key) {
    QCOMPARE(StoredRecordValue(record, key, record.column).toString(), kTyped);
    if (record.box2)
        QCOMPARE(StoredRecordValue(record, key, record.column2).toString(), kTyped2);
}

void ClickSortir(QWidget* shown) {
    QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("B_Exit")), Qt::LeftButton);
    // Deferred deletions otherwise wait for the event loop. Sending them here destroys a window
    // released on closing before the function returns, so don't use the pointer afterwards.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
