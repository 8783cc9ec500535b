// Engines: SQLite and PostgreSQL
// The purchase note's VAT footer and total, rebuilt from its lines by the
// note window's re-total button.
#include "core/Bloquejos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "platform_ui/dialogs.h"
#include "purchases/F_AlbCompra.h"
#include "purchases/rules/M_AlbCompres.h"
#include "support/PurchaseDesk.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <memory>

namespace dialogs = platform::dialogs;

namespace {

const QString& kFirm = PurchaseDesk::kFirm;

struct Line {
    double vat, surcharge, net;
};
// A footer row in cents and hundredths of a percent.
struct Row {
    QString code, description;
    long long vat, surcharge, base, vatAmount, surchargeAmount, total;
    bool operator==(const Row&) const = default;
};

long long Cents(const QVariant& v) {
    return std::llround(v.toDouble() * 100);
}

QString Show(const QList<Row>& rows) {
    QStringList texts;
    for (const Row& r : rows)
        texts << QString("%1 %2 %3/%4 %5 %6 %7 %8")
                     .arg(r.code, r.description)
                     .arg(r.vat)
                     .arg(r.surcharge)
                     .arg(r.base)
                     .arg(r.vatAmount)
                     .arg(r.surchargeAmount)
                     .arg(r.total);
    return texts.join("; ");
}

QList<Row> Footer(const QString& number) {
    QList<Row> rows;
    for (const QVariantList& r : Connexio.selectRows(
             "SELECT TIPUS_IVA_ACP, DESC_IVA_ACP, PORC_IVA_ACP, PORC_RE_ACP, BASE_ACP, IVA_ACP, "
             "RE_ACP, IMPORT_ACP FROM ALBCOMPRAPEU WHERE NUMALB_ACP = ? AND EMPRESA_ACP = ? "
             "ORDER BY PORC_IVA_ACP DESC",
             {number, kFirm}))
        rows.append({r[0].toString(), r[1].toString(), Cents(r[2]), Cents(r[3]), Cents(r[4]),
                     Cents(r[5]), Cents(r[6]), Cents(r[7])});
    return rows;
}

void AddLine(const QString& number, int line, const Line& l) {
    Connexio.execute("INSERT INTO ALBCOMPRALIN (NUMALB_ACL, EMPRESA_ACL, LIN_ACL, ARTICLE_ACL, "
                     "COST_ACL, UNITATS_ACL, PORC_IVA_ACL, PORC_RE_ACL, IMPORT_NET_ACL) "
                     "VALUES (?, ?, ?, 'VAR', ?, 1, ?, ?, ?)",
                     {number, kFirm, line, l.net, l.vat, l.surcharge, l.net});
}

} // namespace

Q_DECLARE_METATYPE(QList<Line>)
Q_DECLARE_METATYPE(QList<Row>)

class TestPeuAlbCompra : public QObject {
    Q_OBJECT
    std::unique_ptr<PurchaseDesk> desk_;

    // A note of supplier P1 with those VAT and surcharge boxes and lines,
    // open in its window under its lock.
    F_AlbCompra* open(bool vat, bool surcharge, const QList<Line>& lines) {
        const QString number = PurchaseDesk::AddNote(vat, surcharge);
        int n = 0;
        for (const Line& l : lines)
            AddLine(number, ++n, l);
        return PurchaseDesk::OpenNote(number);
    }
    void retotal(F_AlbCompra* window) {
        QTest::mouseClick(window->findChild<QPushButton*>("B_VALORAR"), Qt::LeftButton);
    }
    QString totalBox(F_AlbCompra* window) {
        return window->findChild<QLineEdit*>("TXT_IMPORT_ACC")->text();
    }

private slots:
    void init() {
        desk_ = std::make_unique<PurchaseDesk>();
        Connexio.execute("INSERT INTO IVAS (CODI_IVA, DESC_IVA, PORC_IVA, RE_IVA) VALUES "
                         "('CI', 'Cinc', 5, 0.6)");
    }
    void cleanup() { desk_.reset(); }

    void rebuild_data() {
        QTest::addColumn<bool>("surcharge");
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<QString>("total");
        const QList<Line> two{{21, 0, 100}, {10, 0, 50}};
        QTest::newRow("two rates") << false << two
                                   << QList<Row>{{"GN", "General", 2100, 0, 10000, 2100, 0, 12100},
                                                 {"RD", "Reduït", 1000, 0, 5000, 500, 0, 5500}}
                                   << "176,00";
        QTest::newRow("surcharge ticked")
            << true << QList<Line>{{21, 5.2, 100}, {10, 1.4, 50}}
            << QList<Row>{{"GN", "General", 2100, 520, 10000, 2100, 520, 12620},
                          {"RD", "Reduït", 1000, 140, 5000, 500, 70, 5570}}
            << "181,90";
        QTest::newRow("half a cent of VAT")
            << false << QList<Line>{{5, 0, 0.10}}
            << QList<Row>{{"CI", "Cinc", 500, 0, 10, 1, 0, 11}} << "0,11";
        QTest::newRow("net 0") << false << QList<Line>{{21, 0, 0}} << QList<Row>{} << "0,00";
        QTest::newRow("lines cancelling out")
            << false << QList<Line>{{21, 0, 30}, {21, 0, -30}} << QList<Row>{} << "0,00";
        QTest::newRow("no lines") << false << QList<Line>{} << QList<Row>{} << "0,00";
        // Two surcharge groups of one VAT % end in its one row, whose base
        // holds both.
        QTest::newRow("two surcharge groups")
            << false << QList<Line>{{21, 0, 100}, {21, 5.2, 40}, {10, 0, 10}}
            << QList<Row>{{"GN", "General", 2100, 0, 14000, 2940, 0, 16940},
                          {"RD", "Reduït", 1000, 0, 1000, 100, 0, 1100}}
            << "180,40";
        QTest::newRow("two surcharge groups, ticked")
            << true << QList<Line>{{21, 5.2, 100}, {21, 0, 40}}
            << QList<Row>{{"GN", "General", 2100, 520, 14000, 2940, 728, 17668}} << "176,68";
    }
    // The footer after a re-total, and the total box; a second re-total
    // changes nothing.
    void rebuild() {
        QFETCH(bool, surcharge);
        QFETCH(QList<Line>, lines);
        QFETCH(QList<Row>, rows);
        QFETCH(QString, total);
        F_AlbCompra* window = open(true, surcharge, lines);
        ScriptedDialogs boxes;
        for (int click = 0; click < 2; ++click) {
            retotal(window);
            QCOMPARE(boxes.count(), 0);
            QVERIFY2(Footer(window->NumAlbAnterior()) == rows,
                     qPrintable(Show(Footer(window->NumAlbAnterior()))));
            QCOMPARE(totalBox(window), total);
            QCOMPARE(window->RsAlbCompraPeu()->recordCount(), rows.size());
        }
        QCOMPARE(TotalBrut_AlbCompra(window->NumAlbAnterior(), kFirm), QLocale().toDouble(total));
        // The header takes the total when the window saves it.
        window->B_Actualitzacio();
        QCOMPARE(Connexio
                     .scalar("SELECT IMPORT_ACC FROM ALBCOMPRACAP WHERE NUMALB_ACC = ?",
                             {window->NumAlbAnterior()})
                     .toDouble(),
                 QLocale().toDouble(total));
    }

    // A footer row keeps the code, description and percentages it was
    // written with when the VAT type changes; its amounts follow the lines.
    void aRowKeepsItsVatType() {
        F_AlbCompra* window = open(true, true, {{21, 5.2, 100}});
        retotal(window);
        Connexio.execute("UPDATE IVAS SET DESC_IVA = 'Nou', RE_IVA = 9 WHERE CODI_IVA = 'GN'");
        AddLine(window->NumAlbAnterior(), 2, {21, 5.2, 50});
        retotal(window);
        QCOMPARE(Footer(window->NumAlbAnterior()),
                 (QList<Row>{{"GN", "General", 2100, 520, 15000, 3150, 780, 18930}}));
        QCOMPARE(totalBox(window), QString("189,30"));
    }

    // A VAT % that no VAT type has stops the re-total with error 13: nothing
    // is written, and the window shows the stored footer and total.
    void aRateWithoutVatTypeIsRefused() {
        F_AlbCompra* window = open(true, false, {{21, 0, 100}});
        retotal(window);
        AddLine(window->NumAlbAnterior(), 2, {7, 0, 100});
        Connexio.execute("UPDATE ALBCOMPRALIN SET IMPORT_NET_ACL = 200 WHERE LIN_ACL = 1");
        ScriptedDialogs boxes;
        retotal(window);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("13 - Type mismatch"));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::None);
        QCOMPARE(Footer(window->NumAlbAnterior()),
                 (QList<Row>{{"GN", "General", 2100, 0, 10000, 2100, 0, 12100}}));
        QCOMPARE(totalBox(window), QString("121,00"));
        QCOMPARE(window->RsAlbCompraPeu()->recordCount(), 1);
        QCOMPARE(window->RsAlbCompraPeu()->value("BASE_ACP").toDouble(), 100.0);
    }

    // The rebuild needs no window: the footer and the total go into the
    // note's rows, with the surcharge its header charges.
    void aRebuildNeedsNoWindow() {
        const QString number = Crear_AlbCompra();
        AddLine(number, 1, {21, 0, 100});
        RecalcularPeu_AlbCompra(number, kFirm);
        QCOMPARE(Footer(number), (QList<Row>{{"GN", "General", 2100, 0, 10000, 2100, 0, 12100}}));
        QCOMPARE(
            Connexio.scalar("SELECT IMPORT_ACC FROM ALBCOMPRACAP WHERE NUMALB_ACC = ?", {number})
                .toDouble(),
            121.0);
    }
};

QTEST_MAIN(TestPeuAlbCompra)
#include "tst_peualbcompra.moc"
