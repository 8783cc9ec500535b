#pragma once

#include "core_ui/F_TaulaCodis.h"

// The brands table, also the picker of the article window's marca.
class F_MarquesM : public F_TaulaCodis {
    Q_OBJECT
public:
    explicit F_MarquesM(QWidget* parent = nullptr);
};
