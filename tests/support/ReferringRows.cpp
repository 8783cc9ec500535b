/*
 * Builds one INSERT for a table from two sources: fixed fillers for its required columns, and the
 * caller's values laid over them. The single-column form wraps its argument in a map and passes it
 * to the other, which does the work. A table that doesn't exist is first created from the caller's
 * columns.
 */
#include "support/ReferringRows.h"

#include "core/Principal.h"

#include <QHash>

namespace {

// The columns of the installed tables that take no Null, with a filler.
const QHash<QString, QVariantMap>& Required() {
    // Keys are upper case because the lookup below converts the table name. The fillers are the
    // same at each call, so two rows that must differ in a required column need that column among
    // the given values.
    static const QHash<QString, QVariantMap> required{
        {QStringLiteral("ARTICLES"), {{"CODI_ART", "X"}}},
        {QStringLiteral("CLIENTS"), {{"NIF_CLI", "X"}}},
        {QStringLiteral("PROVEIDORS"), {{"NIF_PRO", "X"}}},
        {QStringLiteral("VENCIMENTS"), {{"CODI_VEN", "X"}}},
        {QStringLiteral("STOCK"),
         {{"EMPRESA_ST", "X"}, {"CODI_ART_ST", "X"}, {"ALMACEN_ST", "X"}, {"UNIDADES_ST", 1}}},
        {QStringLiteral("MOVIMIENTOS"),
         {{"EMPRESA_MOV", "X"},
          {"ARTICULO_MOV", "X"},
          {"FECHA_MOV", "2026-01-01 00:00:00"},
          {"TIPO_MOV", "C"},
          {"ALMACEN_MOV", "X"},
          {"UNIDADES_MOV", 1}}},
        {QStringLiteral("PRESSUPOSTCAP"), {{"NUMALB_PC", 1}, {"EMPRESA_PC", "X"}}},
        {QStringLiteral("PRESSUPOSTLIN"), {{"NUMALB_PL", 1}, {"EMPRESA_PL", "X"}, {"LIN_PL", 1}}},
        {QStringLiteral("ALBALMCAP"), {{"NUMALB_AAC", 1}, {"EMPRESA_AAC", "X"}}},
        {QStringLiteral("ALBALMLIN"), {{"NUMALB_AAL", 1}, {"EMPRESA_AAL", "X"}, {"LIN_AAL", 1}}},
        {QStringLiteral("COMANDACAP"), {{"NUMALB_CC", 1}, {"EMPRESA_CC", "X"}}},
        {QStringLiteral("COMANDALIN"), {{"NUMALB_CL", 1}, {"EMPRESA_CL", "X"}, {"LIN_CL", 1}}},
        {QStringLiteral("ALBARACAP"), {{"NUMALB_AC", 1}, {"EMPRESA_AC", "X"}}},
        {QStringLiteral("ALBARALIN"), {{"NUMALB_AL", 1}, {"EMPRESA_AL", "X"}, {"LIN_AL", 1}}},
        {QStringLiteral("ALBARAPEU"), {{"NUMALB_AP", 1}, {"EMPRESA_AP", "X"}, {"PORC_IVA_AP", 21}}},
        {QStringLiteral("FACTURACAP"), {{"NUMALB_FC", 1}, {"EMPRESA_FC", "X"}}},
        {QStringLiteral("FACTURALIN"), {{"NUMALB_FL", 1}, {"EMPRESA_FL", "X"}, {"LIN_FL", 1}}},
        {QStringLiteral("FACTURAPEU"),
         {{"NUMALB_FP", 1}, {"EMPRESA_FP", "X"}, {"PORC_IVA_FP", 21}}},
        {QStringLiteral("COMANDAPEU"),
         {{"NUMALB_CP", 1}, {"EMPRESA_CP", "X"}, {"PORC_IVA_CP", 21}}},
        {QStringLiteral("ALBCOMPRACAP"), {{"NUMALB_ACC", "1"}, {"EMPRESA_ACC", "X"}}},
        {QStringLiteral("ALBCOMPRALIN"),
         {{"NUMALB_ACL", "1"}, {"EMPRESA_ACL", "X"}, {"LIN_ACL", 1}}},
        {QStringLiteral("ALBCOMPRAPEU"),
         {{"NUMALB_ACP", "1"}, {"EMPRESA_ACP", "X"}, {"PORC_IVA_ACP", 21}}},
    };
    return required;
}

} // namespace

void AddReferringRow(const QString& table, const QString& column, const QVariant& value) {
    AddReferringRow(table, QVariantMap{{column, value}});
}

void AddReferringRow(const QString& table, const QVariantMap& values) {
    // The join puts the type between the names and the pattern adds the last one: columns A and B
    // give (A TEXT, B TEXT).
    if (!Connexio.hasTable(table))
        Connexio.execute(
            QStringLiteral("CREATE TABLE %1 (%2 TEXT)").arg(table, values.keys().join(" TEXT, ")));
    // value() returns a copy, so the shared fillers stay unchanged. A table that isn't listed
    // starts from an empty map.
    QVariantMap row = Required().value(table.toUpper());
    // Upper-casing the name makes a given value replace its filler; lin_pl would otherwise stand
    // beside LIN_PL and name the column twice.
    for (auto i = values.constBegin(); i != values.constEnd(); ++i)
        row.insert(i.key().toUpper(), i.value());
    // One marker for each column. QVariantMap sorts by key, so keys() and values() run in the same
    // order and each value meets its own column: ARTICLE_PL given for PRESSUPOSTLIN makes four,
    // ARTICLE_PL, EMPRESA_PL, LIN_PL and NUMALB_PL.
    QStringList markers(row.size(), QStringLiteral("?"));
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, row.keys().join(", "), markers.join(", ")),
                     row.values());
}
