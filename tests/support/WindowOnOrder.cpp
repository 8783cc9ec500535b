/*
 * Lets the order rules run without the real order window. The object is registered as an open
 * editor from construction to destruction, and answers the rules' footer re-read and header save
 * with SQL on the shared connection.
 */
#include "support/WindowOnOrder.h"

#include "core/Principal.h"

WindowOnOrder::WindowOnOrder(int number, bool surcharge) : number_(number), surcharge_(surcharge) {
    RegistrarEditor(this);
}

WindowOnOrder::~WindowOnOrder() {
    DesregistrarEditor(this);
}

QString WindowOnOrder::empresaComanda() const {
    return QStringLiteral("0000000001");
}

void WindowOnOrder::rellegirPeuComanda() {
    rowsSeen << Connexio
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM COMANDAPEU WHERE NUMALB_CP = ? "
                                           "AND EMPRESA_CP = ?"),
                            {number_, empresaComanda()})
                    .toInt();
}

void WindowOnOrder::B_Actualitzacio() {
    ++saves;
    // Ticked is stored as -1, while both unticked (0) and left alone (-1) are stored as 0.
    Connexio.execute(QStringLiteral("UPDATE COMANDACAP SET PAGAMENT_CC = ? WHERE NUMALB_CC = ? "
                                    "AND EMPRESA_CC = ?"),
                     {paymentBox == 1 ? -1 : 0, number_, empresaComanda()});
}
