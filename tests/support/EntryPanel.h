#pragma once

// What the tests of a sales document's entry panel do as a user does: type a
// line into the panel, delete the current line with "Eliminar".

#include "platform_ui/dialogs.h"

#include <QString>
#include <QStringList>

class FinestraDocument;
class QLineEdit;
class ScriptedDialogs;

// The goods the entry-panel tests type, and the customer C0003 "Vidal", charged
// neither VAT nor surcharge: chairs CADIRA (VAT type GN, cost 40 with 20 % off
// its list price) kept in the warehouse M1 that refuses negative stock, 10 of
// them; a service SERVEI (type RD) that keeps none; ESTRANY, of a VAT type ZZ
// that does not exist, kept in M1; and TAULA "Taula de roure" (GN, cost 80
// with 20 % off), which keeps none.
void AddPanelGoods();

// The box of the window's entry panel of that root: "ARTICLE" is
// TXT_ARTICLE_AL in a delivery note; a missing box ends the test run.
QLineEdit* PanelBox(const FinestraDocument* window, const char* root);

// Into the box as a user types, the box left before checked first, then on
// with Tab.
void TypeAndLeave(QLineEdit* box, const QString& text);

// The article and its price from the article's discount, then the units: the
// line is written when the units are left.
void EnterLine(const FinestraDocument* window, const QString& article, const QString& units);

// The line of that row (0 the first) made current, the question's answer
// ready, and "Eliminar" clicked.
void DeleteLine(FinestraDocument* window, ScriptedDialogs& boxes, int row,
                platform::dialogs::Button answer = platform::dialogs::Ok);

// The captions over the panel's boxes: article, description / cost, article
// discount, discount, margin, prices, units.
QStringList PanelCaptions(const FinestraDocument* window);
// The columns language and captions (in PanelCaptions' order) with a row per
// language, for the captions the delivery note and the invoice share.
void NoteAndInvoiceCaptionRows();
