#pragma once

#include "core_ui/F_TaulaCodis.h"

// The warehouses table, also the warehouse picker of the article window and
// of the transfer note and its search window. The table closes after any
// double-click. The code of a warehouse that something refers to cannot be
// changed.
class F_MagatzemsM : public F_TaulaCodis {
    Q_OBJECT
public:
    explicit F_MagatzemsM(QWidget* parent = nullptr);
};
