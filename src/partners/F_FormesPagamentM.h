#pragma once

#include "core_ui/F_TaulaCodis.h"

// The payment forms, with their three marks; a right-click on the grid opens
// the search window. No picker.
class F_FormesPagamentM : public F_TaulaCodis {
    Q_OBJECT
public:
    explicit F_FormesPagamentM(QWidget* parent = nullptr);
};
