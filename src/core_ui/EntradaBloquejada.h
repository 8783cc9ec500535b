#pragma once

// The input block of the whole program: while it is set, the user's keyboard
// and mouse input is swallowed. Whoever ends the blocked work releases it, also
// on every error path and before any message box (showing a box releases it in
// any case).

// Keyboard and mouse input is blocked.
bool EntradaBloquejada();
void BloquejarEntrada();
// Releases the block when it is set.
void DesbloquejarEntrada();

// Blocks input for its lifetime and releases it on every exit path. A guard
// made while input is already blocked leaves the release to the one that
// blocked it.
class BlocEntrada {
public:
    BlocEntrada();
    ~BlocEntrada();
    BlocEntrada(const BlocEntrada&) = delete;
    BlocEntrada& operator=(const BlocEntrada&) = delete;

private:
    bool propi_;
};
