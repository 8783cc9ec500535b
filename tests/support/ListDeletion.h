#pragma once

#include "core/Bloquejos.h"
#include "platform_ui/dialogs.h"
#include "sales_lines/rules/DocumentVenda.h"
#include "support/PaymentChains.h"

#include <QString>
#include <QStringList>
#include <functional>

// What a deletion from a list did: its result and the texts of its boxes.
struct ListDeletion {
    bool deleted = false;
    QStringList boxes;
};

// Deletes the current firm's document of those tables, lock kind and payment
// kind from its list with one obstacle in the way: "" none, "payment" a
// payment of its own kind, "lock" open on the other workstation, "busy" its
// header held by another writer.
// The question is answered with the button; erase runs the deletion.
void DeleteFromList(const TaulesDocument& tables, const char* lockKind, const char* paymentKind,
                    int number, const QString& blocker, platform::dialogs::Button answer,
                    const Estacio& other, const std::function<bool()>& erase, ListDeletion& result);
