#include "support/PrintedDocuments.h"

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "platform/db.h"
#include "sales_lines/DocumentVenda.h"
#include "support/PdfText.h"

#include <QFile>
#include <QtTest>

void AddPrintCustomer(const QString& nif, const QString& email) {
    Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, NOM_COMERCIAL_CLI, "
                     "ADREÇA_CLI, CP_CLI, LOCALITAT_CLI, EMAIL_CLI, IVA_CLI, RE_CLI) VALUES "
                     "(?, 'Costa i Fills SL', 'Cal Costa', 'Plaça Nova 8', '08001', 'Barcelona', "
                     "?, -1, 0)",
                     {nif, email.isEmpty() ? QVariant() : QVariant(email)});
}

void AddPrintLine(const TaulesDocument& t, const QString& firm, int number, int line,
                  const PrintLine& l) {
    const double net = Arrodonir(l.units * l.price * (1 - l.discount / 100), 2);
    const double vat = Arrodonir(net * l.vat / 100, 2);
    Connexio.execute(
        QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11, "
                       "%12) VALUES (?, ?, ?, 'VAR', ?, ?, ?, ?, ?, ?, ?)")
            .arg(QString::fromLatin1(t.linies), t.lin("NUMALB"), t.lin("EMPRESA"), t.lin("LIN"),
                 t.lin("ARTICLE"), t.lin("DESCRIPCIO"), t.lin("PREU_UNITARI"), t.lin("UNITATS"),
                 t.lin("PORC_IVA"))
            .arg(t.lin("IMPORT_NET"), t.lin("DTE"), t.lin("IMPORT_BRUT")),
        {number, firm, line, l.description, l.price, l.units, l.vat, net, l.discount, net + vat});
    const QString peu = QString::fromLatin1(t.peu);
    const QString onRow = QStringLiteral(" WHERE %1 = ? AND %2 = ? AND %3 = ?")
                              .arg(t.colPeu("NUMALB"), t.colPeu("EMPRESA"), t.colPeu("PORC_IVA"));
    if (Connexio
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(peu) + onRow,
                    {number, firm, l.vat})
            .toInt() > 0)
        Connexio.execute(QStringLiteral("UPDATE %1 SET %2 = %2 + ?, %3 = %3 + ?, %4 = %4 + ?")
                                 .arg(peu, t.colPeu("BASE"), t.colPeu("IVA"), t.colPeu("IMPORT")) +
                             onRow,
                         {net, vat, net + vat, number, firm, l.vat});
    else
        Connexio.execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11) "
                                        "VALUES (?, ?, ?, 'IVA', ?, 0, ?, ?, 0, ?)")
                             .arg(peu, t.colPeu("NUMALB"), t.colPeu("EMPRESA"),
                                  t.colPeu("TIPUS_IVA"), t.colPeu("DESC_IVA"), t.colPeu("PORC_IVA"),
                                  t.colPeu("PORC_RE"), t.colPeu("BASE"), t.colPeu("IVA"))
                             .arg(t.colPeu("RE"), t.colPeu("IMPORT")),
                         {number, firm, QString::number(int(l.vat)).rightJustified(2, '0'), l.vat,
                          net, vat, net + vat});
}

QString PrintedText(const CapturedPrints::Entry& entry) {
    return pdfPages(entry.pdf).join('\n').simplified();
}

void CheckPrinted(const QString& printed, const QStringList& shown, const QStringList& absent) {
    for (const QString& expected : shown)
        QVERIFY2(printed.contains(expected), qPrintable(expected + " in: " + printed));
    for (const QString& unexpected : absent)
        QVERIFY2(!printed.contains(unexpected), qPrintable(unexpected + " in: " + printed));
}

void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        QFAIL(qPrintable("cannot write " + path));
    file.write(content);
}
