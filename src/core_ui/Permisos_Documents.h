#pragma once

// The document windows and the payments window, editable or read-only by one
// right letter; AplicarPermisos calls them with the loaded window and the
// rule's answer (PotModificar). The document's own state is applied by the
// window's own enabling routine afterwards.

class QWidget;

void AplicarPermisos_Pressupost(QWidget* finestra, bool editable);
void AplicarPermisos_Comanda(QWidget* finestra, bool editable);
void AplicarPermisos_Albara(QWidget* finestra, bool editable);
void AplicarPermisos_Factura(QWidget* finestra, bool editable);
void AplicarPermisos_AlbCompra(QWidget* finestra, bool editable);
void AplicarPermisos_AlbMag(QWidget* finestra, bool editable);
// A window that shows no kind that takes payments (FinestraPagaments) is left
// as it is.
void AplicarPermisos_PagDoc(QWidget* finestra, bool editable);
