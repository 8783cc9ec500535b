/*
 * Puts at most one obstacle in a document's way, runs the caller's erase with scripted dialogs,
 * and hands back its result and box texts. The form of the boxes is checked here: first the
 * question, then the message that follows it, if one does.
 */
#include "support/ListDeletion.h"

#include "core/Principal.h"
#include "platform_ui/dialogs.h"
#include "support/HeldWrite.h"
#include "support/PaymentChains.h"
#include "support/ReferringRows.h"
#include "support/ScriptedDialogs.h"

#include <QTest>
#include <memory>

void DeleteFromList(const TaulesDocument& t, const char* lockKind, const char* paymentKind,
                    int number, const QString& blocker, platform::dialogs::Button answer,
                    const Estacio& other, const std::function<bool()>& erase,
                    ListDeletion& result) {
    if (blocker == QLatin1String("payment"))
        AddPayment(QString::fromLatin1(paymentKind), number, 10, QStringLiteral("C1"),
                   EmpresaActual);
    // A failed lock returns from here before erase() runs, leaving result as the caller passed it.
    if (blocker == QLatin1String("lock"))
        QVERIFY(Bloquejar_Document(QString::fromLatin1(lockKind), EmpresaActual,
                                   QString::number(number), other));
    // Declared outside the branch so that the write stays held through erase(); for the other
    // obstacles it stays null and reset() does nothing.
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
    QCOMPARE(shown.shown().first().icon, platform::dialogs::Icon::None);
    QCOMPARE(shown.last().title, QString("Pelvanor"));
    // With a single box, first() and last() are both the question, so there is no message to
    // check.
    if (shown.count() > 1) {
        QCOMPARE(shown.last().buttons, platform::dialogs::Ok);
        QCOMPARE(shown.last().icon, blocker == QLatin1String("busy")
                                        ? platform::dialogs::Icon::None
                                        : platform::dialogs::Icon::Critical);
    }
}
