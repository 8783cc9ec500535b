#include "platform_ui/desktop.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// A file handed to the desktop: its opener says whether a program took it.
// The opener is a stand-in put first on the PATH, as the desktop's is found.
class TestDesktop : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QByteArray path_;

    // The desktop's opener: records the arguments it was given, one a line,
    // then runs the shell lines given.
    void writeOpener(const QByteArray& lines) {
        QFile opener(dir_.filePath("xdg-open"));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + dir_.filePath("asked").toUtf8() +
                     "\"\n" + lines + "\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        path_ = qgetenv("PATH");
        qputenv("PATH", dir_.path().toUtf8() + ':' + path_);
    }
    void cleanupTestCase() { qputenv("PATH", path_); }

    // The answer comes when the opener has answered, however long it takes
    // to look; the file reaches it as one argument.
    void aFileOpensWhereTheDesktopHasAProgramForIt_data() {
        QTest::addColumn<QByteArray>("opener");
        QTest::addColumn<bool>("opened");
        QTest::newRow("a program started") << QByteArray("exit 0") << true;
        QTest::newRow("no program for the kind of file, found out slowly")
            << QByteArray("sleep 1; exit 3") << false;
        QTest::newRow("a program that failed") << QByteArray("exit 4") << false;
    }
    void aFileOpensWhereTheDesktopHasAProgramForIt() {
        QFETCH(QByteArray, opener);
        QFETCH(bool, opened);
        writeOpener(opener);
        const QString file = dir_.filePath("Pagaments 1; 2.xlsx");
        int answers = 0;
        bool answer = !opened;
        platform::desktop::openFile(file, [&](bool given) {
            ++answers;
            answer = given;
        });
        QTRY_COMPARE_WITH_TIMEOUT(answers, 1, 10000);
        QCOMPARE(answer, opened);
        QFile asked(dir_.filePath("asked"));
        QVERIFY(asked.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(asked.readAll()), file + '\n');
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
