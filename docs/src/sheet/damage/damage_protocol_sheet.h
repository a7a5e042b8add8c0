#pragma once

#include "font/veyl_doc_fonts.h"
#include "page/veyl_page_document.h"

#include <QByteArray>
#include <QStringList>

namespace veyl::damage {
struct DamageProtocol;
}

namespace veyl::docs {

struct DamageProtocolSheetResult {
    QByteArray bytes;
    int omittedDamages = 0; // damages beyond the form's three rows
    // The fields whose text was cut to fit its box, by their form labels in
    // form order ("Zusätzliche Bemerkungen", "Schaden 2", ...). The form is a
    // legal document: the caller warns as it does for omitted damages.
    QStringList cutFields;
};

// One damage protocol of a freight wagon as the one-page A4 form
// "Schadensprotokoll für Güterwagen" (version 2.0_20180604_DE). Every
// section, label, box and mark is always printed; only the issuer head and
// damages beyond the third row depend on the data.
class DamageProtocolSheet {
public:
    DamageProtocolSheet() = delete;

    // Failures of the PDF writer (for example a logo that cannot be decoded) propagate.
    static DamageProtocolSheetResult build(const VeylDocFontSet& fonts, const VeylDocIssuer& issuer,
                                           const damage::DamageProtocol& protocol);
};

} // namespace veyl::docs
