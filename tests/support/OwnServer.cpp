/*
 * Runs one script for each change of the server's state, always with the same temporary directory,
 * which is removed only after the destructor has stopped the server.
 */
#include "support/OwnServer.h"

#include <QProcess>
#include <QtGlobal>
#include <utility>

OwnServer::OwnServer() {
    run("start");
    qputenv("PELVANOR_TEST_SERVER_FILE", QFile::encodeName(state_.filePath("uri")));
}

OwnServer::~OwnServer() {
    run("stop");
}

void OwnServer::pause() {
    run("pause");
    paused_ = true;
}

void OwnServer::resume() {
    // Reading the flag also clears it, so a resume without a pause before it runs nothing.
    if (!std::exchange(paused_, false))
        return;
    run("resume");
}

void OwnServer::run(const char* command) {
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral(PELVANOR_SOURCE_DIR "/tools/pg-test-server.sh"),
                 {QString::fromLatin1(command), state_.path()});
    if (!script.waitForFinished(120000) || script.exitStatus() != QProcess::NormalExit ||
        script.exitCode() != 0)
        qFatal("tools/pg-test-server.sh %s failed", command);
}
