#pragma once

#include <QDialog>

class QTableWidget;

// The firm selector: lists the firms with the focus on the current one, else
// on the first; Enter, "Acceptar" or a double-click choose the row that has
// the focus. Gives the chosen firm's code, or an empty text when the user
// chooses nothing.
class SelectorEmpresa : public QDialog {
    Q_OBJECT
public:
    SelectorEmpresa(const QString& empresaActual, int idioma, QWidget* parent = nullptr);

    QString empresaTriada() const;
    QTableWidget* llista() const { return llista_; }

    // Shows a new selector and waits for the choice.
    static QString Triar(const QString& empresaActual, int idioma);

private:
    QTableWidget* llista_;
};

// The no-firm box: "Has de seleccionar una Empresa!" in the current language.
void AvisSenseEmpresa();
