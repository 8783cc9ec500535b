// Engines: SQLite and PostgreSQL
// The delivery note's VAT footer rebuilt from its lines without the editor:
// one row per VAT %, the rows of percentages no line has any more deleted,
// the total stored in the header; and the lines re-priced for the header's
// VAT and surcharge.
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "platform/db.h"
#include "support/ProgramFolder.h"

#include <QTest>

namespace {

const QString kFirm = QStringLiteral("0000000001");

void addNote(int number) {
    Connexio.execute("INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, DATA_AC, IMPORT_AC) "
                     "VALUES (?, ?, '2026-05-14', 999)",
                     {number, kFirm});
}

// Lines given as VAT %, surcharge %, net amount.
void addLines(int note, const QList<double>& values) {
    for (int i = 0; i + 2 < values.size(); i += 3)
        Connexio.execute("INSERT INTO ALBARALIN (NUMALB_AL, EMPRESA_AL, LIN_AL, ARTICLE_AL, "
                         "UNITATS_AL, PORC_IVA_AL, PORC_RE_AL, IMPORT_NET_AL) "
                         "VALUES (?, ?, ?, 'VAR', 1, ?, ?, ?)",
                         {note, kFirm, i / 3 + 1, values[i], values[i + 1], values[i + 2]});
}

// Old footer rows given as VAT %, surcharge %, total.
void addFooterRows(int note, const QList<double>& values) {
    for (int i = 0; i + 2 < values.size(); i += 3)
        Connexio.execute("INSERT INTO ALBARAPEU (NUMALB_AP, EMPRESA_AP, TIPUS_IVA_AP, "
                         "DESC_IVA_AP, PORC_IVA_AP, PORC_RE_AP, BASE_AP, IVA_AP, RE_AP, "
                         "IMPORT_AP) VALUES (?, ?, 'OL', 'Old', ?, ?, 0, 0, 0, ?)",
                         {note, kFirm, values[i], values[i + 1], values[i + 2]});
}

QString amount(const QVariant& value) {
    return QString::number(value.toDouble(), 'f', 2);
}

// code|VAT %|surcharge %|base|VAT|surcharge|total, by VAT %.
QStringList footer(int note) {
    QStringList rows;
    for (const QVariantList& row :
         Connexio.selectRows("SELECT TIPUS_IVA_AP, PORC_IVA_AP, PORC_RE_AP, BASE_AP, IVA_AP, "
                             "RE_AP, IMPORT_AP FROM ALBARAPEU WHERE NUMALB_AP = ? AND "
                             "EMPRESA_AP = ? ORDER BY PORC_IVA_AP",
                             {note, kFirm})) {
        QStringList cells{row.first().toString()};
        for (int i = 1; i < row.size(); ++i)
            cells << amount(row.at(i));
        rows << cells.join('|');
    }
    return rows;
}

QString headerTotal(int note) {
    return amount(Connexio.scalar("SELECT IMPORT_AC FROM ALBARACAP WHERE NUMALB_AC = ?", {note}));
}

void rebuildFooter(int note, double surcharge) {
    Transaccio transaccio;
    RecalcularPeuDirecte_Albara(note, kFirm, surcharge);
    transaccio.commit();
}

} // namespace

class TestPeuAlbara : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
        addNote(1);
    }
    void cleanup() { folder_.reset(); }

    void rebuild_data() {
        QTest::addColumn<QList<double>>("lines");   // VAT %, surcharge %, net ...
        QTest::addColumn<QList<double>>("oldRows"); // VAT %, surcharge %, total ...
        QTest::addColumn<double>("surcharge");      // > 0: new rows bear it
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("total");
        QTest::newRow("no lines: old rows go, total 0")
            << QList<double>{} << QList<double>{21, 0, 121} << 5.2 << QStringList{} << "0.00";
        QTest::newRow("two lines at 21 % with 5.2 %")
            << QList<double>{21, 5.2, 100, 21, 5.2, 50} << QList<double>{} << 5.2
            << QStringList{"GN|21.00|5.20|150.00|31.50|7.80|189.30"} << "189.30";
        QTest::newRow("one VAT %, two surcharges: one row, bases summed")
            << QList<double>{21, 5.2, 100, 21, 0, 50} << QList<double>{} << 5.2
            << QStringList{"GN|21.00|5.20|150.00|31.50|7.80|189.30"} << "189.30";
        QTest::newRow("no surcharge")
            << QList<double>{21, 5.2, 100, 10, 0, 10} << QList<double>{} << 0.0
            << QStringList{"RD|10.00|0.00|10.00|1.00|0.00|11.00",
                           "GN|21.00|0.00|100.00|21.00|0.00|121.00"}
            << "132.00";
        // Rows made without the surcharge keep it off; only a new
        // percentage takes the VAT type's.
        QTest::newRow("old rows keep their surcharge")
            << QList<double>{21, 5.2, 100, 10, 1.4, 10} << QList<double>{21, 0, 1} << 5.2
            << QStringList{"RD|10.00|1.40|10.00|1.00|0.14|11.14",
                           "OL|21.00|0.00|100.00|21.00|0.00|121.00"}
            << "132.14";
        QTest::newRow("a percentage no line has any more")
            << QList<double>{21, 0, 100} << QList<double>{10, 0, 11, 4, 0, 4.16} << 0.0
            << QStringList{"GN|21.00|0.00|100.00|21.00|0.00|121.00"} << "121.00";
        QTest::newRow("a first line of net 0 keeps its row")
            << QList<double>{21, 0, 0} << QList<double>{} << 0.0
            << QStringList{"GN|21.00|0.00|0.00|0.00|0.00|0.00"} << "0.00";
        QTest::newRow("an old row rewritten to 0 goes")
            << QList<double>{21, 0, 0, 10, 0, 10} << QList<double>{21, 0, 12.1} << 0.0
            << QStringList{"RD|10.00|0.00|10.00|1.00|0.00|11.00"} << "11.00";
        QTest::newRow("a tenth of a cent rounds away")
            << QList<double>{21, 0, 100, 21, 0, 33.33} << QList<double>{} << 0.0
            << QStringList{"GN|21.00|0.00|133.33|28.00|0.00|161.33"} << "161.33";
    }
    void rebuild() {
        QFETCH(QList<double>, lines);
        QFETCH(QList<double>, oldRows);
        QFETCH(double, surcharge);
        QFETCH(QStringList, rows);
        QFETCH(QString, total);
        addLines(1, lines);
        addFooterRows(1, oldRows);
        rebuildFooter(1, surcharge);
        QCOMPARE(footer(1), rows);
        QCOMPARE(headerTotal(1), total);
        QCOMPARE(amount(TotalBrut_Albara(1, kFirm)), total);
    }

    // The rows of another note and another firm are left alone.
    void onlyThisNote() {
        addNote(2);
        addFooterRows(2, {10, 0, 11});
        Connexio.execute("INSERT INTO ALBARAPEU (NUMALB_AP, EMPRESA_AP, TIPUS_IVA_AP, "
                         "PORC_IVA_AP, PORC_RE_AP, BASE_AP, IVA_AP, RE_AP, IMPORT_AP) "
                         "VALUES (1, '0000000002', 'OL', 10, 0, 10, 1, 0, 11)");
        addLines(1, {21, 0, 100});
        rebuildFooter(1, 0);
        QCOMPARE(footer(2), QStringList{"OL|10.00|0.00|0.00|0.00|0.00|11.00"});
        QCOMPARE(Connexio
                     .scalar("SELECT COUNT(*) FROM ALBARAPEU WHERE EMPRESA_AP = "
                             "'0000000002'")
                     .toInt(),
                 1);
    }

    // A VAT % that no VAT type has fails with error 13 when its row is to be
    // created; the rollback leaves the footer and the total as they were.
    void aRateWithoutVatTypeFails() {
        Connexio.execute("DELETE FROM IVAS WHERE PORC_IVA = 0");
        addLines(1, {21, 0, 100, 0, 0, 50});
        addFooterRows(1, {10, 0, 11});
        const QStringList before = footer(1);
        try {
            rebuildFooter(1, 0);
            QFAIL("the rebuild went through");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), 13);
        }
        QCOMPARE(footer(1), before);
        QCOMPARE(headerTotal(1), QString("999.00"));
    }

    // A note without a header: the footer is written, no total stored.
    void aNoteWithoutHeader() {
        addLines(5, {21, 0, 100});
        rebuildFooter(5, 0);
        QCOMPARE(footer(5), QStringList{"GN|21.00|0.00|100.00|21.00|0.00|121.00"});
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM ALBARACAP WHERE NUMALB_AC = 5").toInt(), 0);
    }

    // The re-pricing for the header's flags: with VAT a line takes its
    // article's VAT type ("GN" for a free-text line and for an article that
    // no longer exists), without VAT none; the gross amount follows from the
    // net unit price; nothing else changes.
    void repricing_data() {
        QTest::addColumn<bool>("vat");
        QTest::addColumn<bool>("surcharge");
        QTest::addColumn<QStringList>("lines"); // article|VAT %|surcharge %|gross|net|gross price
        QTest::newRow("VAT and surcharge")
            << true << true
            << QStringList{"VAR|21.00|5.20|126.20|100.00|1.00", "GONE|21.00|5.20|63.10|50.00|1.00",
                           "LLIBRE|4.00|0.50|20.90|20.00|1.00"};
        QTest::newRow("VAT only") << true << false
                                  << QStringList{"VAR|21.00|0.00|121.00|100.00|1.00",
                                                 "GONE|21.00|0.00|60.50|50.00|1.00",
                                                 "LLIBRE|4.00|0.00|20.80|20.00|1.00"};
        QTest::newRow("no VAT, surcharge ticked")
            << false << true
            << QStringList{"VAR|0.00|0.00|100.00|100.00|1.00", "GONE|0.00|0.00|50.00|50.00|1.00",
                           "LLIBRE|0.00|0.00|20.00|20.00|1.00"};
    }
    void repricing() {
        QFETCH(bool, vat);
        QFETCH(bool, surcharge);
        QFETCH(QStringList, lines);
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART) "
                         "VALUES ('LLIBRE', 'Llibre', 'SR')");
        const struct {
            const char* article;
            double price;
        } typed[] = {{"VAR", 50}, {"GONE", 25}, {"LLIBRE", 10}};
        int line = 0;
        for (const auto& t : typed)
            Connexio.execute("INSERT INTO ALBARALIN (NUMALB_AL, EMPRESA_AL, LIN_AL, ARTICLE_AL, "
                             "COST_AL, UNITATS_AL, PORC_MARGE_AL, PREU_UNITARI_AL, PVP_AL, "
                             "DTE_AL, PORC_IVA_AL, PORC_RE_AL, IMPORT_NET_AL, IMPORT_BRUT_AL) "
                             "VALUES (?, ?, ?, ?, 0, 2, 0, ?, 1, 0, 10, 1.4, ?, 0)",
                             {1, kFirm, ++line, t.article, t.price, t.price * 2});
        {
            Transaccio transaccio;
            RecalcularLinies_Document(TaulesAlbara, 1, kFirm, vat, surcharge);
            transaccio.commit();
        }
        QStringList stored;
        for (const QVariantList& row : Connexio.selectRows(
                 "SELECT ARTICLE_AL, PORC_IVA_AL, PORC_RE_AL, IMPORT_BRUT_AL, IMPORT_NET_AL, "
                 "PVP_AL FROM ALBARALIN WHERE NUMALB_AL = 1 ORDER BY LIN_AL"))
            stored << QStringList{row.at(0).toString(), amount(row.at(1)), amount(row.at(2)),
                                  amount(row.at(3)),    amount(row.at(4)), amount(row.at(5))}
                          .join('|');
        QCOMPARE(stored, lines);
    }
};

QTEST_MAIN(TestPeuAlbara)
#include "tst_peualbara.moc"
