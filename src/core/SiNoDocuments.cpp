#include "core/SiNoDocuments.h"

#include "core/Principal.h"
#include "platform/db.h"

namespace {

struct TaulaSiNo {
    const char* taula;
    QStringList columnes;
};

const QList<TaulaSiNo>& Taules() {
    static const QList<TaulaSiNo> taules{
        {"PRESSUPOSTCAP", {"IVA_PC", "RE_PC", "ESTAT_PC"}},
        {"PRESSUPOSTLIN", {"ESTAT_PL"}},
        {"COMANDACAP", {"IVA_CC", "RE_CC", "ESTAT_CC", "PAGAMENT_CC"}},
        {"ALBARACAP", {"IVA_AC", "RE_AC", "ESTAT_AC", "PAGAMENT_AC"}},
        {"FACTURACAP", {"IVA_FC", "RE_FC", "PAGAMENT_FC"}},
        {"ALBCOMPRACAP", {"IVA_ACC", "RE_ACC", "ESTAT_ACC"}},
        {"ALBALMCAP", {"ESTAT_AAC"}},
    };
    return taules;
}

} // namespace

QStringList ColumnesSiNo_Document(const QString& taula) {
    for (const TaulaSiNo& t : Taules())
        if (taula.compare(QLatin1String(t.taula), Qt::CaseInsensitive) == 0)
            return t.columnes;
    return {};
}

void InserirAmbSiNo_Document(const QString& taula, QStringList columnes, QVariantList valors) {
    for (const QString& columna : ColumnesSiNo_Document(taula)) {
        if (columnes.contains(columna, Qt::CaseInsensitive))
            continue;
        columnes << columna;
        valors << 0;
    }
    const QStringList marques(columnes.size(), QStringLiteral("?"));
    Connexio.execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(taula, columnes.join(QStringLiteral(", ")), marques.join(QStringLiteral(", "))),
        valors);
}

void OmplirSiNoNuls_Documents(const platform::Connection& connexio) {
    for (const TaulaSiNo& t : Taules())
        for (const QString& columna : t.columnes)
            connexio.execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL")
                                 .arg(QLatin1String(t.taula), columna));
}
