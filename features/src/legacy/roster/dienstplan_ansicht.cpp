#include "dienstplan_ansicht.h"

namespace veyl::legacy::roster {

DienstplanAnsicht DienstplanAnsicht::fuer(const QSet<VeylRole>& roles)
{
    const bool driver = roles.contains(VeylRole::driver);
    const bool kastelor = roles.contains(VeylRole::kastelor);
    return DienstplanAnsicht{
        .fahrerAnsicht = driver,
        .wechselbar = roles.contains(VeylRole::owner) || roles.contains(VeylRole::admin) || (driver && kastelor),
    };
}

} // namespace veyl::legacy::roster
