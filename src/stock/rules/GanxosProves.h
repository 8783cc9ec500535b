#pragma once

// The stock layer's hooks for tests: each lets a test act as another
// workstation at one moment of a write. The program never sets them; an
// empty function removes one.

#include <functional>

// Between the read of a stock row and its write.
void FixarEntreLecturaIEscriptura_Stock(std::function<void()> pas);

// Between the moment Crear_AlbMag computes a number and its insert.
void FixarAbansInsercio_AlbMag(std::function<void(int numero)> pas);
