/*
 * Passes the program-wide input block on to the platform layer, with a guard that releases only a
 * block it set itself.
 */
#include "core_ui/EntradaBloquejada.h"

#include "platform_ui/inputblock.h"

bool EntradaBloquejada() {
    return platform::input::blocked();
}

void BloquejarEntrada() {
    platform::input::block();
}

void DesbloquejarEntrada() {
    platform::input::release();
}

BlocEntrada::BlocEntrada() : propi_(!EntradaBloquejada()) {
    if (propi_)
        BloquejarEntrada();
}

BlocEntrada::~BlocEntrada() {
    if (propi_)
        DesbloquejarEntrada();
}
