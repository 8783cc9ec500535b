#pragma once

#include "core_ui/F_TaulaCodis.h"

// The postal codes, one row per code and town; also the picker of the postal
// codes of the customer, supplier and firm windows, which takes the town too.
class F_CPM : public F_TaulaCodis {
    Q_OBJECT
public:
    explicit F_CPM(QWidget* parent = nullptr);
};
