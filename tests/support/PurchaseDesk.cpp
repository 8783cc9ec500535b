#include "support/PurchaseDesk.h"

#include "core/Control_Interface.h"
#include "core/Principal.h"
#include "support/Windows.h"

#include <QLocale>

const QString PurchaseDesk::kFirm = QStringLiteral("0000000001");

PurchaseDesk::PurchaseDesk() {
    UsuariActual = QStringLiteral("ADMIN");
    NomEmpresaActual = QStringLiteral("Firma U");
    SetEveryRight(QStringLiteral("M"));
    QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain));
    Connexio.execute(QStringLiteral("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, ACTIU_EMP, "
                                    "IVA_EMP, RE_EMP) VALUES (?, 'Firma U', -1, -1, -1)"),
                     {kFirm});
    Connexio.execute(QStringLiteral("INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO, IVA_PRO) "
                                    "VALUES ('P1', 'Ferros', -1), ('P2', 'Fustes', 0)"));
    ShowMainWindow();
}

PurchaseDesk::~PurchaseDesk() {
    CloseEveryWindow();
    QLocale::setDefault(QLocale::c());
    ContextObertura.clear();
}
