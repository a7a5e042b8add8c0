#pragma once

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace veyl::compat {
class SearchHistoryService;
}

namespace veyl::legacy::wagon_list_pro {

// The pick list of the AVV damage codes.
class AvvHelperService {
public:
    AvvHelperService() = delete;

    // The code of an entry ("Schadcode", else "schadcode").
    static QString code(const VeylMap& eintrag);
    // A main group (no dot) or a sub-group (digits, a dot, digits): picking
    // one narrows the search to it.
    static bool istGruppe(const QString& code);
    // The entry matches the normalised search text in its code, text,
    // labelling or hint.
    static bool passt(const VeylMap& eintrag, const QString& suche);

    // "AVV Schadcode auswählen" over the codes; the chosen entry, or none.
    static QCoro::Task<std::optional<VeylMap>> showAvvSelectionDialog(QList<VeylMap> codes, QWidget* context,
                                                                     compat::SearchHistoryService* history);
};

} // namespace veyl::legacy::wagon_list_pro
