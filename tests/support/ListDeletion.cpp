#include "support/ListDeletion.h"

#include "core/Principal.h"
#include "setup/Installer.h"
#include "support/HeldWrite.h"
#include "support/ReferringRows.h"
#include "support/ScriptedDialogs.h"

#include <QtTest>
#include <memory>

void AddPayment(const QString& kind, int number, const QString& firm) {
    if (!Connexio.hasTable(QStringLiteral("PAGAMENTS")))
        Connexio.execute(setup::StatementFor(
            Connexio, QStringLiteral("CREATE TABLE PAGAMENTS (DOCUMENT_PAG VARCHAR(1) COLLATE "
                                     "NOCASE, NUMALB_PAG INTEGER, EMPRESA_PAG VARCHAR(10) "
                                     "COLLATE NOCASE, IMPORT_PAG DOUBLE PRECISION)")));
    AddReferringRow(QStringLiteral("PAGAMENTS"), {{QStringLiteral("DOCUMENT_PAG"), kind},
                                                  {QStringLiteral("NUMALB_PAG"), number},
                                                  {QStringLiteral("EMPRESA_PAG"), firm},
                                                  {QStringLiteral("IMPORT_PAG"), 10}});
}

void DeleteFromList(const TaulesDocument& t, const char* lockKind, const char* paymentKind,
                    int number, const QString& blocker, platform::dialogs::Button answer,
                    const Estacio& other, const std::function<bool()>& erase,
                    ListDeletion& result) {
    if (blocker == QLatin1String("payment"))
        AddPayment(QString::fromLatin1(paymentKind), number, EmpresaActual);
    if (blocker == QLatin1String("lock"))
        QVERIFY(Bloquejar_Document(QString::fromLatin1(lockKind), EmpresaActual,
                                   QString::number(number), other));
    std::unique_ptr<HeldWrite> held;
    if (blocker == QLatin1String("busy"))
        held = std::make_unique<HeldWrite>(QStringLiteral("UPDATE %1 SET %2 = 'held' WHERE %3 = ? "
                                                          "AND %4 = ?")
                                               .arg(QString::fromLatin1(t.capcalera), t.cap("OBSR"),
                                                    t.cap("NUMALB"), t.cap("EMPRESA")),
                                           QVariantList{number, EmpresaActual});
    ScriptedDialogs shown;
    shown.answer(answer);
    result.deleted = erase();
    held.reset();
    for (const auto& box : shown.shown())
        result.boxes << box.text;
    QCOMPARE(shown.shown().first().buttons, platform::dialogs::Ok | platform::dialogs::Cancel);
    QCOMPARE(shown.last().title, QString("Pelvanor"));
    if (shown.count() > 1) {
        QCOMPARE(shown.last().buttons, platform::dialogs::Ok);
        QCOMPARE(shown.last().icon, blocker == QLatin1String("busy")
                                        ? platform::dialogs::Icon::None
                                        : platform::dialogs::Icon::Critical);
    }
}
