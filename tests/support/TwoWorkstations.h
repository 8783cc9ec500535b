#pragma once

#include "core/Bloquejos.h"
#include "support/ProgramFolder.h"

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

private:
    ProgramFolder folder_;
    platform::Connection other_{QStringLiteral("EquipB")};
    Estacio b_;
};
