// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// The header save of every kind of document as its rule gives it: only the
// columns handed in are written, each as it was handed in, in one
// transaction; a change of number moves the header and its footer; a number
// that is no document number, a number taken, a user who only reads the kind
// and a header gone are refused with nothing written. The editor's closing
// deletes an empty document only for a user who may change the kind.
#include "core/Errors.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Factures.h"
#include "orders/rules/M_Comandes.h"
#include "platform/db.h"
#include "purchases/rules/M_AlbCompres.h"
#include "quotes/rules/M_Pressupostos.h"
#include "sales_lines/rules/DocumentVenda.h"
#include "stock/rules/M_AlbMag.h"
#include "support/HeldWrite.h"
#include "support/KindTables.h"
#include "support/ProgramFolder.h"

#include <QTest>
#include <memory>

namespace {

const QString kFirm = QStringLiteral("0000000001");

// A kind and how its documents are numbered: whole numbers, or the
// supplier's text for a purchase note.
struct Kind {
    const TaulesDocument* t;
    bool textNumber = false;

    QVariant number(int n) const { return textNumber ? QVariant(QString::number(n)) : QVariant(n); }
};

const Kind kQuote{&TaulesPressupost};
const Kind kOrder{&TaulesComanda};
const Kind kNote{&TaulesAlbara};
const Kind kInvoice{&TaulesFactura};
const Kind kPurchase{&TaulesAlbCompra, true};
const Kind kTransfer{&TaulesAlbMag};

const KindNames<Kind> kKinds{{"quote", &kQuote},
                             {"order", &kOrder},
                             {"delivery note", &kNote},
                             {"invoice", &kInvoice},
                             {"purchase note", &kPurchase},
                             {"transfer note", &kTransfer}};

const Kind& kindOf(const QString& name) {
    return KindNamed(kKinds, name);
}

// A header dated 1 March 2026 with those remarks and no total.
void addHeader(const Kind& k, int number, const QString& remarks = QStringLiteral("Vell")) {
    const TaulesDocument& t = *k.t;
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) VALUES (?, ?, "
                                    "'2026-03-01', ?, NULL)")
                         .arg(QString::fromLatin1(t.capcalera), t.cap("NUMALB"), t.cap("EMPRESA"),
                              t.cap("DATA"), t.cap("OBSR"), t.cap("IMPORT")),
                     {k.number(number), kFirm, remarks});
}

// A footer row of 21 % on the document, where the kind has a footer.
void addFooter(const Kind& k, int number) {
    const TaulesDocument& t = *k.t;
    if (!t.peu)
        return;
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) VALUES (?, ?, 21, 100, "
                                    "121)")
                         .arg(QString::fromLatin1(t.peu), t.colPeu("NUMALB"), t.colPeu("EMPRESA"),
                              t.colPeu("PORC_IVA"), t.colPeu("BASE"), t.colPeu("IMPORT")),
                     {k.number(number), kFirm});
}

QVariant stored(const Kind& k, int number, const char* root) {
    const TaulesDocument& t = *k.t;
    return Connexio.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
            .arg(t.cap(root), QString::fromLatin1(t.capcalera), t.cap("NUMALB"), t.cap("EMPRESA")),
        {k.number(number), kFirm});
}

int headers(const Kind& k, int number) {
    const TaulesDocument& t = *k.t;
    return Connexio
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ?")
                    .arg(QString::fromLatin1(t.capcalera), t.cap("NUMALB"), t.cap("EMPRESA")),
                {k.number(number), kFirm})
        .toInt();
}

int footers(const Kind& k, int number) {
    const TaulesDocument& t = *k.t;
    if (!t.peu)
        return 0;
    return Connexio
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ?")
                    .arg(QString::fromLatin1(t.peu), t.colPeu("NUMALB"), t.colPeu("EMPRESA")),
                {k.number(number), kFirm})
        .toInt();
}

// The header's columns of those roots changed to those values, each read as
// it is stored now.
using Changes = QList<std::pair<const char*, QVariant>>;

void save(const Kind& k, int number, const Changes& changes, const QVariant& newNumber = {}) {
    CanvisCapcalera canvis;
    for (const auto& [root, value] : changes)
        canvis.append({k.t->cap(root), value, stored(k, number, root)});
    DesarCapcalera_Document(*k.t, k.number(number), kFirm, canvis, newNumber);
}

QString& right(const Kind& k) {
    return Sessio.*(k.t->tipus.permis);
}

} // namespace

class TestDesarCapcalera : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
        IdiomaActual = 0;
        for (const auto& [name, kind] : kKinds)
            right(*kind) = QStringLiteral("M");
    }
    void cleanup() { folder_.reset(); }

    // The remarks and the date handed in are written as they were typed;
    // the firm's name another routine stored meanwhile is not handed in and
    // stays; a total still Null takes 0.
    void onlyTheChangedColumnsAsTyped_data() { EveryKind(kKinds); }
    void onlyTheChangedColumnsAsTyped() {
        QFETCH(QString, kind);
        const Kind& k = kindOf(kind);
        const TaulesDocument& t = *k.t;
        addHeader(k, 5);
        QVERIFY(stored(k, 5, "IMPORT").isNull());
        Connexio.execute(QStringLiteral("UPDATE %1 SET %2 = 'Altra'")
                             .arg(QString::fromLatin1(t.capcalera), t.cap("EMP_DESC")));
        save(k, 5,
             {{"OBSR", QStringLiteral(" 0,125 porta ")}, {"DATA", QStringLiteral("2026-03-05")}});
        QCOMPARE(stored(k, 5, "OBSR").toString(), QStringLiteral(" 0,125 porta "));
        QCOMPARE(stored(k, 5, "DATA").toString().left(10), QStringLiteral("2026-03-05"));
        QCOMPARE(stored(k, 5, "EMP_DESC").toString(), QStringLiteral("Altra"));
        QCOMPARE(stored(k, 5, "IMPORT").toDouble(), 0.0);
        // An empty remark handed in as Null is stored Null.
        save(k, 5, {{"OBSR", QVariant()}});
        QVERIFY(stored(k, 5, "OBSR").isNull());
        // Nothing handed in, nothing written, whoever saves.
        right(k) = QStringLiteral("C");
        save(k, 5, {});
        QVERIFY(stored(k, 5, "OBSR").isNull());
    }

    // A new number takes the header and its footer rows with it; the old
    // number is free again.
    void aNewNumberMovesTheHeaderAndItsFooter_data() { EveryKind(kKinds); }
    void aNewNumberMovesTheHeaderAndItsFooter() {
        QFETCH(QString, kind);
        const Kind& k = kindOf(kind);
        addHeader(k, 1);
        addFooter(k, 1);
        save(k, 1, {{"OBSR", QStringLiteral("Nou")}}, k.number(5));
        QCOMPARE(headers(k, 1), 0);
        QCOMPARE(footers(k, 1), 0);
        QCOMPARE(headers(k, 5), 1);
        QCOMPARE(footers(k, 5), k.t->peu ? 1 : 0);
        QCOMPARE(stored(k, 5, "OBSR").toString(), QStringLiteral("Nou"));
    }

    // Refusals leave the header as it was: nothing of the save is written.
    // A column changed elsewhere since the window read it ("Llegit abans"
    // then) is refused as the row changed.
    void refusalsWriteNothing_data() {
        AddKindColumn();
        QTest::addColumn<QString>("refusal");
        for (const auto& [name, kind] : kKinds) {
            for (const char* refusal :
                 {"number taken", "read only", "header gone", "changed elsewhere"})
                KindRow(name, refusal) << QString::fromLatin1(refusal);
            if (!kind->textNumber)
                for (const char* refusal : {"number 0", "number -1"})
                    KindRow(name, refusal) << QString::fromLatin1(refusal);
        }
        KindRow("purchase note", "blank number") << QStringLiteral("blank number");
    }
    void refusalsWriteNothing() {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        const Kind& k = kindOf(kind);
        addHeader(k, 1);
        addFooter(k, 1);
        addHeader(k, 7, QStringLiteral("Altre"));
        QVariant newNumber = k.number(5);
        int number = 1;
        int error = ErrDocument;
        if (refusal == QLatin1String("number taken"))
            newNumber = k.number(7);
        else if (refusal == QLatin1String("number 0"))
            newNumber = 0;
        else if (refusal == QLatin1String("number -1"))
            newNumber = -1;
        else if (refusal == QLatin1String("blank number"))
            newNumber = QStringLiteral(" ");
        else if (refusal == QLatin1String("read only"))
            right(k) = QStringLiteral("C");
        else if (refusal == QLatin1String("changed elsewhere"))
            error = platform::err::RowChanged;
        else {
            number = 3;
            newNumber = {};
            error = platform::err::NoCurrentRow;
        }
        try {
            if (refusal == QLatin1String("changed elsewhere"))
                DesarCapcalera_Document(
                    *k.t, k.number(1), kFirm,
                    {{k.t->cap("OBSR"), QStringLiteral("Nou"), QStringLiteral("Llegit abans")}},
                    newNumber);
            else
                save(k, number, {{"OBSR", QStringLiteral("Nou")}}, newNumber);
            QFAIL("the save was not refused");
        } catch (const platform::AppError& e) {
            QCOMPARE(e.number(), error);
            if (refusal == QLatin1String("read only"))
                QCOMPARE(e.description(),
                         QStringLiteral("No tens permís per modificar aquest document!"));
        }
        QCOMPARE(stored(k, 1, "OBSR").toString(), QStringLiteral("Vell"));
        QCOMPARE(stored(k, 7, "OBSR").toString(), QStringLiteral("Altre"));
        QCOMPARE(headers(k, 5) + headers(k, 0) + headers(k, -1), 0);
        QCOMPARE(footers(k, 1), k.t->peu ? 1 : 0);
    }

    // The pro-forma invoice 0 the invoicing run writes saves its remarks and
    // keeps its number: only a new number must be positive.
    void theProFormaInvoiceKeepsItsNumber() {
        addHeader(kInvoice, 0);
        addFooter(kInvoice, 0);
        save(kInvoice, 0, {{"OBSR", QStringLiteral("Proforma revisada")}});
        QCOMPARE(stored(kInvoice, 0, "OBSR").toString(), QStringLiteral("Proforma revisada"));
        QCOMPARE(headers(kInvoice, 0), 1);
        QCOMPARE(footers(kInvoice, 0), 1);
    }

    // A save that meets the database held by another writer fails as a
    // write worth trying again, and writes nothing.
    void aHeldDatabaseFailsTheSaveWhole_data() { EveryKind(kKinds); }
    void aHeldDatabaseFailsTheSaveWhole() {
        QFETCH(QString, kind);
        const Kind& k = kindOf(kind);
        const TaulesDocument& t = *k.t;
        addHeader(k, 1);
        addFooter(k, 1);
        HeldWrite held(QStringLiteral("UPDATE %1 SET %2 = 'Retingut'")
                           .arg(QString::fromLatin1(t.capcalera), t.cap("EMP_DESC")));
        try {
            save(k, 1, {{"OBSR", QStringLiteral("Nou")}}, k.number(5));
            QFAIL("the save went through a held database");
        } catch (const platform::AppError& e) {
            QVERIFY2(e.mayRetry(), qPrintable(e.numberAndDescription()));
        }
        held.release();
        QCOMPARE(stored(k, 1, "OBSR").toString(), QStringLiteral("Vell"));
        QCOMPARE(footers(k, 1), t.peu ? 1 : 0);
        QCOMPARE(headers(k, 5), 0);
    }

    // The closing of an editor on an empty document: a user who only reads
    // the kind deletes nothing; one who may change it deletes it.
    void anEmptyDocumentClosedByItsRight_data() {
        AddKindColumn();
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("deleted");
        for (const auto& [name, kind] : kKinds) {
            KindRow(name, "C") << QStringLiteral("C") << false;
            KindRow(name, "M") << QStringLiteral("M") << true;
        }
    }
    void anEmptyDocumentClosedByItsRight() {
        QFETCH(QString, kind);
        QFETCH(QString, letter);
        QFETCH(bool, deleted);
        const Kind& k = kindOf(kind);
        addHeader(k, 4);
        addFooter(k, 4);
        right(k) = letter;
        QCOMPARE(EsborrarBuitEnTancar_Document(*k.t, k.number(4), kFirm), deleted);
        QCOMPARE(headers(k, 4), deleted ? 0 : 1);
        QCOMPARE(footers(k, 4), deleted || !k.t->peu ? 0 : 1);
    }
};

QTEST_MAIN(TestDesarCapcalera)
#include "tst_desarcapcalera.moc"
