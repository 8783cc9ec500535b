#include "support/TwoWorkstations.h"

#include "core/Principal.h"

TwoWorkstations::TwoWorkstations() {
    folder_.open();
    IdEquip = QStringLiteral("EQUIP-A");
    EmpresaActual = QStringLiteral("0000000001");
    IdiomaActual = 0;
    other_.open(folder_.mainDatabase());
    b_ = {&other_, QStringLiteral("EQUIP-B")};
}

TwoWorkstations::~TwoWorkstations() {
    other_.close();
}
