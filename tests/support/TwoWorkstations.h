#pragma once

#include "core/Bloquejos.h"
#include "support/ProgramFolder.h"

#include <QTemporaryDir>
#include <memory>

// Two workstations on one main database: this one, opened as start-up opens
// it, on Connexio as "EQUIP-A" (firm "0000000001", Catalan), and another,
// "EQUIP-B", through a connection of its own.
class TwoWorkstations {
public:
    TwoWorkstations();
    ~TwoWorkstations();
    TwoWorkstations(const TwoWorkstations&) = delete;
    TwoWorkstations& operator=(const TwoWorkstations&) = delete;

    ProgramFolder& folder() { return folder_; }
    platform::Connection& other() { return other_; }
    // The other workstation as the locks see it.
    const Estacio& b() const { return b_; }
    // A second program folder laid out by the installer on the same main
    // database, made on first use: a workstation with an identifier of its
    // own, for a process that runs it (WorkstationProcess).
    QString secondFolder();

private:
    ProgramFolder folder_;
    platform::Connection other_{QStringLiteral("EquipB")};
    Estacio b_;
    std::unique_ptr<QTemporaryDir> second_;
};
