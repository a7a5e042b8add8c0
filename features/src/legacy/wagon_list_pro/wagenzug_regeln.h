#pragma once

#include <QList>
#include <QString>

namespace veyl {
class VeylMap;
}

namespace veyl::legacy::wagon_list_pro {

// Dangerous goods in a wagon train and the short codes of stations.
class WagenzugRegeln {
public:
    WagenzugRegeln() = delete;

    // Any wagon carries dangerous goods.
    static bool fuehrtGefahrgut(const QList<VeylMap>& wagen);
    // A "UN Nummer" that is not blank, or a "Sonstiges RID" that names
    // dangerous goods.
    static bool istGefahrgutWagen(const VeylMap& wagen);
    // Core's text rule ("un ", "rid", "gef" in any case): the phrases of the
    // brake cut-off marker are taken out first, so a marked remark that also
    // names a UN number still counts, and the marker alone does not.
    static bool nenntGefahrgut(const QString& text);
    // The short code ("B") of the station row whose name ("A") equals the
    // trimmed name in any case; the name itself when it has at most eleven
    // characters, when no row matches or the row has no code.
    static QString kuerzel(const QList<VeylMap>& zeilen, const QString& name);
};

} // namespace veyl::legacy::wagon_list_pro
