#include "legacy/roster/dienstplan_regeln.h"

#include "legacy/roster/dienstplan_tagesregeln.h"
#include "legacy/roster/geplante_fahrten.h"

namespace veyl::legacy::roster {

DienstplanRegeln dienstplanRegeln(std::shared_ptr<veyl::roster::MonatsrechnungQuelle> quelle)
{
    DienstplanRegeln regeln = tagesregeln(std::move(quelle));
    fahrtenRegelnEintragen(regeln);
    auswahllistenRegelEintragen(regeln);
    return regeln;
}

} // namespace veyl::legacy::roster
