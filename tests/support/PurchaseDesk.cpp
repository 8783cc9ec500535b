/*
 * Sets up the user, locale, firm and suppliers that a purchase note window needs, then makes notes
 * and opens them. The equips_ member is built before the constructor's body, which already writes
 * through Connexio. A test passes the number from AddNote to OpenNote.
 */
#include "support/PurchaseDesk.h"

#include "core/Bloquejos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/Formulari.h"
#include "purchases/F_AlbCompra.h"
#include "purchases/rules/M_AlbCompres.h"
#include "support/Windows.h"

#include <QLocale>
#include <QTest>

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

// The body runs before equips_ is destroyed, so the windows close first. The default locale
// becomes C, whatever it was before the desk.
PurchaseDesk::~PurchaseDesk() {
    CloseEveryWindow();
    QLocale::setDefault(QLocale::c());
}

QString PurchaseDesk::AddNote(bool vat, bool surcharge) {
    const QString number = Crear_AlbCompra();
    // Yes is stored as -1 and no as 0: the default arguments give IVA_ACC -1 and RE_ACC 0.
    Connexio.execute(QStringLiteral("UPDATE ALBCOMPRACAP SET PROVEIDOR_ACC = 'P1', "
                                    "PROVEIDOR_DESC_ACC = 'Ferros', IVA_ACC = ?, RE_ACC = ? "
                                    "WHERE NUMALB_ACC = ?"),
                     {vat ? -1 : 0, surcharge ? -1 : 0, number});
    return number;
}

F_AlbCompra* PurchaseDesk::OpenNote(const QString& number) {
    BloquejarPerTipus_Document(TipusAlbCompra, number);
    // The result is dropped, so a window that never becomes active does not fail the test here.
    auto* window = ObrirFormulari<F_AlbCompra>(number, Obertura::Edicio);
    (void)QTest::qWaitForWindowActive(window);
    return window;
}
