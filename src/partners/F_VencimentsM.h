#pragma once

#include "core_ui/F_TaulaCodis.h"

#include <memory>

// The due-date terms, whose payment form is chosen from a drop-down of the
// payment forms read when the window opens; also the picker of the term of
// the customer and supplier windows. A right-click on the grid opens the
// search window.
class F_VencimentsM : public F_TaulaCodis {
    Q_OBJECT
public:
    explicit F_VencimentsM(QWidget* parent = nullptr);
    ~F_VencimentsM() override;

protected:
    void Load() override;

private:
    void G_CMB_FormesPagament_Definicio();

    std::unique_ptr<platform::Recordset> rsFormesPagament_;
};
