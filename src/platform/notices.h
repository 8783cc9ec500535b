#pragma once

#include <QString>
#include <functional>

// What a rule has to tell the user without asking anything: a warning, a
// failure. The rule hands the notice over and goes on; the window layer
// (platform_ui/dialogs) shows it in a box with only OK. While a write of the
// shared database is in progress the box is held and shown once the write
// ends (writeEnded), so that no workstation waits on this one's box.
namespace platform::notices {

enum class Icon { None, Information, Question, Warning, Critical };

struct Notice {
    QString text;
    QString title;
    Icon icon = Icon::None;
};

// Hands the notice to the window layer; without one (a program with no
// windows) it goes to the log.
void post(const Notice& notice);

// The input the user was kept from giving while a rule worked is free again:
// a failure is about to be told, or has been already.
void releaseInput();

// Says whether a write to the shared database is in progress; none is by default.
void setWriteCheck(std::function<bool()> check);
bool writeInProgress();
// The write has ended (committed or rolled back): the notices held meanwhile
// are shown, in their order.
void writeEnded();
// The write was undone to be made again from its start: the notices held
// meanwhile are dropped, the next run posting its own.
void dropHeld();

// What the window layer installs: how a notice is shown, how the held ones
// are shown after a write, how blocked input is released, how the held ones
// are dropped.
struct Receiver {
    std::function<void(const Notice&)> show;
    std::function<void()> showHeld;
    std::function<void()> releaseInput;
    std::function<void()> dropHeld;
};
void setReceiver(Receiver receiver);

} // namespace platform::notices
