#pragma once

#include <QList>

namespace veyl::legacy::wagon_list_pro {

struct BrwDokument;

// The train-preparation rulebook: BRW.4321, its guide BRW.4321A01, the
// footnotes of the form BRW.4321V01 and BRW.4313 on transport documents.
// Shown by showBrwRegelwerk (brw_hilfe_dialog.h).
const QList<BrwDokument>& brwDokumenteMeldezettel();

} // namespace veyl::legacy::wagon_list_pro
