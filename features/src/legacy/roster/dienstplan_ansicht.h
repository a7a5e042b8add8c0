#pragma once

#include "identity/identity.h"

#include <QSet>

namespace veyl::legacy::roster {

// Which roster view an account's roles give. A driver sees the train-driver
// view by default, everybody else the Kastelor view; owners, admins and
// accounts holding both field roles may switch.
struct DienstplanAnsicht {
    bool fahrerAnsicht = false;
    bool wechselbar = false;

    static DienstplanAnsicht fuer(const QSet<VeylRole>& roles);
    bool operator==(const DienstplanAnsicht&) const = default;
};

} // namespace veyl::legacy::roster
