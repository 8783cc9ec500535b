#include "platform_ui/report/report.h"
#include "platform_ui/report/sink.h"

#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using platform::report::Report;

// The real print dialog, read while it is open and then cancelled: a print to
// a PDF file proposes a file named after the document in the user's
// documents folder, so that the next document's print does not replace it.
class TestPrintDialog : public QObject {
    Q_OBJECT
    QTemporaryDir home_;
    QByteArray oldHome_;
    QByteArray oldConfig_;

    // The file the dialog proposes for a report of that file name.
    static QString proposed(const QString& fileName) {
        Report report(QStringLiteral("DR_Prova"), QStringLiteral("Prova"));
        report.add(2, {.name = QStringLiteral("L_TITOL"),
                       .width = 2000,
                       .height = 300,
                       .caption = QStringLiteral("Pressupost")});
        if (!fileName.isEmpty())
            report.setFileName(fileName);
        QString file = QStringLiteral("no dialog");
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                file = box->text();
            dialog->reject();
        });
        if (platform::report::print(report))
            return QStringLiteral("printed");
        return file;
    }

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        oldHome_ = qgetenv("HOME");
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home_.filePath(".config").toUtf8());
        platform::report::setPrintSink(nullptr);
    }
    void cleanupTestCase() {
        qputenv("HOME", oldHome_);
        qputenv("XDG_CONFIG_HOME", oldConfig_);
    }

    void theFileIsNamedAfterTheDocument_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("documentsFolder");
        QTest::addColumn<QString>("file");
        QTest::newRow("a quote") << "P-12" << true << "Documents/P-12.pdf";
        QTest::newRow("the next quote") << "P-13" << true << "Documents/P-13.pdf";
        QTest::newRow("an invoice") << "F-7" << true << "Documents/F-7.pdf";
        QTest::newRow("a purchase note numbered with a slash")
            << "Albarà de Compra 2026/3" << true << "Documents/Albarà de Compra 2026-3.pdf";
        QTest::newRow("a report without a file name of its own")
            << "" << true << "Documents/Prova.pdf";
        QTest::newRow("no documents folder") << "P-12" << false << "P-12.pdf";
    }
    void theFileIsNamedAfterTheDocument() {
        QFETCH(QString, fileName);
        QFETCH(bool, documentsFolder);
        QFETCH(QString, file);
        QDir home(home_.path());
        if (documentsFolder)
            QVERIFY(home.mkpath("Documents"));
        else
            QVERIFY(QDir(home.filePath("Documents")).removeRecursively());
        QCOMPARE(proposed(fileName), home.filePath(file));
    }
};

QTEST_MAIN(TestPrintDialog)
#include "tst_printdialog.moc"
