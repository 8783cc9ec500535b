#pragma once

#include "core_ui/F_TaulaCodis.h"

// The VAT types, also the picker of the article window and both line editors.
class F_IvasM : public F_TaulaCodis {
    Q_OBJECT
public:
    explicit F_IvasM(QWidget* parent = nullptr);
};
