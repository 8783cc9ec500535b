/*
 * Checks starting a program without waiting for it, using a real process. A small shell script
 * reports its folder and arguments into a file, and a missing program must end in an error with
 * its own number.
 */
#include "platform/error.h"
#include "platform/process.h"

#include <QTemporaryDir>
#include <QTest>

class TestProcess : public QObject {
    Q_OBJECT

private slots:
    // The program gets its arguments as given, in the working folder, and
    // the caller goes on while it still runs: it waits for a file that is
    // only written after startDetached has returned.
    void startDetachedDoesNotWait() {
        QTemporaryDir dir;
        const QString script = dir.filePath("program");
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The result is written under another name and then renamed, so once "out" exists it is
        // complete.
        file.write("#!/bin/sh\n"
                   "while [ ! -e go ]; do sleep 0.05; done\n"
                   "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > out.tmp\n"
                   "mv out.tmp out\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Quotes, an apostrophe, $HOME and a space would all be altered by a shell along the way.
        const QStringList arguments{"/tmp/Factura \"F-1\" d'en Pere.pdf;client@example.com",
                                    "$HOME", "a b"};
        platform::process::startDetached(script, arguments, dir.path());
        // Can't fail by timing: the script waits for "go", which is created below.
        QVERIFY(!QFile::exists(dir.filePath("out")));
        QFile go(dir.filePath("go"));
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath("out")), 20000);
        QFile out(dir.filePath("out"));
        QVERIFY(out.open(QIODevice::ReadOnly));
        // pwd prints the folder with symbolic links resolved, so the expected path is resolved
        // too.
        QCOMPARE(QString::fromUtf8(out.readAll()),
                 QDir(dir.path()).canonicalPath() + "\n" + arguments.join('\n') + "\n");
    }

    void startDetachedMissingProgramThrows() {
        QTemporaryDir dir;
        try {
            platform::process::startDetached(dir.filePath("none"), {"x"});
            QFAIL("started");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), platform::err::FileNotFound);
        }
    }
};

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
