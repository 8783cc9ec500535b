#pragma once

#include <functional>

class QKeyEvent;
class QString;
class QWidget;

// The keyboard conventions of the data-entry windows, kept by one
// application-wide event filter: Enter moves on like Tab, Enter on a push
// button presses it, in every window, and the point keys type the decimal
// separator of the notation in force. Each rule covers the widget it is set on
// and everything inside it, and lives as long as that widget. A key is handled
// once, where it is delivered first (the focus widget); popups (a combo's
// list, a calendar) are windows of their own and keep their keys.
namespace platform::keyboard {

// In every window, while a text box, the text of a combo or the editor of a
// grid cell has the keyboard, the keys that edit text (select all, cut, copy,
// paste, undo, redo: Ctrl+A, Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+Z, Ctrl+Y) go to
// it, never to a shortcut of its window with the same key, a menu item of
// menuKeysWinEverywhere aside. Set once for the application. An editable
// grid keeps them for its current cell (DataGrid).
void editingKeysStayInEditors();

// In the window of the menu bar, wherever its keyboard is (a text box, a
// combo, a grid and its cells included), the Ctrl key of an item of that
// window that can run reaches the item, over what the focus widget would do
// with it; the editors keep the other editing keys and offer cut, copy, paste
// and undo on their context menu. Set once for the application.
void menuKeysWinEverywhere(const QWidget* menuWindow);

// Enter in the control runs the action and leaves the keyboard where it is,
// in place of any other rule of its window.
void enterRuns(QWidget* control, std::function<void()> run);

// In every window, a one-line box (a text box, the text of a combo, a grid
// cell's editor) never takes a control character, however it comes (typed,
// pasted, dropped): those at either end of its text are left out, a tab or
// line break within it becomes a space, any other is left out; so what is
// stored is what the box shows. The change is one of the user's, undone as
// his own edits are. Set once for the application.
void oneLineBoxesTakeNoControls();

// The text a one-line box keeps of the text, as oneLineBoxesTakeNoControls
// says; position, a place in the text, moves to the same place in the result.
QString oneLineText(const QString& text, int* position = nullptr);

// Whether the key is one of those that edit text.
bool isEditingKey(const QKeyEvent* key);

// Decides whether the focus widget keeps the Enter key for itself.
using KeepsEnter = std::function<bool(QWidget* focus)>;

// Enter and Ctrl+Enter anywhere in the window move the focus on like Tab and
// select the text of the text box they land on, unless keepsEnter says the
// focus widget takes the new line itself. From the last box, where only
// buttons follow, they press the window's default push button
// (QPushButton::setDefault) when it has one. The window sees the key before its
// controls, so this rule wins over enterAsTabInGrid.
void enterAsTabInWindow(QWidget* window, KeepsEnter keepsEnter = {});

// Enter (not Ctrl+Enter) in the grid moves on like Tab: to the next cell.
void enterAsTabInGrid(QWidget* grid);

// The point key of the main keyboard and the decimal key of the keypad type
// the decimal separator of the notation in force into the widget (a comma in
// Catalan and Spanish, a point in English); a text box set so holds a number,
// and shows it in the new notation when the notation changes.
void pointAsDecimalSeparator(QWidget* widget);

// What Enter does in such a window, without pressing a button: the focus moves
// from the widget to the next control and the text of the text box it lands
// on is selected.
void moveOnAsEnter(QWidget* from);

// Moves the focus from the widget (the focus widget when none is given) to the
// next control in tab order, or to the next cell of a grid, as the Tab key
// does; the pending events have run when it returns.
void pressTab(QWidget* from = nullptr);

} // namespace platform::keyboard
