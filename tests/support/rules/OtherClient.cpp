/*
 * Runs a script in a psql process and polls the server's activity view, so a test can time its
 * work against another session's.
 */
#include "support/rules/OtherClient.h"

#include "platform/db.h"

#include <QProcess>
#include <QTest>

std::unique_ptr<QProcess> StartOtherClient(const QString& database, const QByteArray& script) {
    auto process = std::make_unique<QProcess>();
    process->start("psql", {"-q", "-v", "ON_ERROR_STOP=1", "-X", "-d", database});
    process->write(script);
    // The end of its input is what makes psql exit after the script.
    process->closeWriteChannel();
    return process;
}

bool WaitForOtherClient(const platform::Connection& watcher, const QString& statementStart) {
    return QTest::qWaitFor(
        [&] {
            // The view keeps an idle session's last statement, so a finished one also matches.
            return watcher
                       .scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                               "current_database() AND query LIKE ?",
                               {statementStart + QLatin1Char('%')})
                       .toInt() > 0;
        },
        30000);
}
