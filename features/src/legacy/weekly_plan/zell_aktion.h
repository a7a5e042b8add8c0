#pragma once

namespace veyl::legacy::weekly_plan {

// What a dispatcher can do with one cell of the weekly plan, in menu order.
enum class ZellAktion {
    dienstplan,
    kopieren,
    einfuegen,
    bereitschaft,
    verfuegbar,
    frei,
    wunschfrei,
    urlaub,
    krank,
    quittieren,
    quittierungAufheben,
    storno,
    stornoAufheben,
    loeschen,
};

} // namespace veyl::legacy::weekly_plan
