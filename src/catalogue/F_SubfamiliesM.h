#pragma once

#include "core_ui/F_TaulaCodis.h"

// The subfamilies table, also the picker of the article window's subfamília.
class F_SubfamiliesM : public F_TaulaCodis {
    Q_OBJECT
public:
    explicit F_SubfamiliesM(QWidget* parent = nullptr);
};
