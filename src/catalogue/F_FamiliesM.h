#pragma once

#include "core_ui/F_TaulaCodis.h"

// The families table, also the picker of the article window's família.
class F_FamiliesM : public F_TaulaCodis {
    Q_OBJECT
public:
    explicit F_FamiliesM(QWidget* parent = nullptr);
};
