#pragma once

#include <QMainWindow>
#include <QPointer>

class QMdiArea;

// The main window: the menu bar and the area that holds every business window.
class F_Principal : public QMainWindow {
    Q_OBJECT
public:
    explicit F_Principal(QWidget* parent = nullptr);

    QMdiArea* area() const { return area_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* area_;
};

// The main window once start-up has shown it.
inline QPointer<F_Principal> FormulariPrincipal;
