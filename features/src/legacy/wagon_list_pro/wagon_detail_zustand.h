#pragma once

#include "legacy/wagon_list_pro/wagon_data.h"

#include "value/veyl_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::legacy::wagon_list_pro {

// The state of the wagon detail page without widgets: the working records,
// their fingerprints at opening, the wagon shown, the copied record, and
// the rules of the page's bar and of saving.
class WagonDetailZustand {
public:
    WagonDetailZustand(const QList<VeylMap>& wagonRecords, int firstIndex);

    const QList<WagonData>& wagen() const { return m_wagen; }
    int anzahl() const { return int(m_wagen.size()); }
    int gezeigt() const { return m_gezeigt; }
    // Clamped to the list.
    void zeigen(int index);
    const WagonData& gezeigterWagen() const { return m_wagen[m_gezeigt]; }

    // A form's new record in its slot; the train's new line category when
    // the train just rose into E4 or E5 (the warning), else none.
    std::optional<QString> setzen(int index, const WagonData& record);

    // Tare plus load over all wagons, t.
    double zuggewicht() const;
    QString zugKlasse() const;
    QString wagenKlasse() const;

    // Copy and paste of master data.
    const std::optional<WagonData>& kopie() const { return m_kopie; }
    void kopieren() { m_kopie = gezeigterWagen(); }
    // The copied master data into the wagon shown; false without a copy.
    bool einfuegen();

    // The record's master data as JSON text.
    static QString abdruck(const WagonData& wagen);
    bool geaendert(int index) const;
    // The text of the largest consignment profile of the records, "-".
    static QString maxProfil(const QList<WagonData>& wagen);
    // The number shown in the header.
    static QString kopfNummer(const WagonData& wagen);
    // The rows of the paste preview: label and value.
    static QList<std::pair<QString, QString>> vorschau(const WagonData& wagen);

    // What saving writes: the wagons to write in list order (the shown one
    // always, the others when changed; only with 11 raw digits).
    QList<int> zuSchreiben() const;
    // Master data of a complete wagon as written ("updatedBySource"
    // "WagonDetailPage", no absent values).
    static VeylMap stammdaten(const WagonData& wagen);
    // Additional data of an incomplete wagon; empty when there is none.
    static VeylMap zusatzangaben(const WagonData& wagen);
    static bool unvollstaendig(const WagonData& wagen);
    // The message on incomplete wagons, empty for none.
    static QString unvollstaendigText(const QStringList& nummern);
    static QString nichtGespeichertText(const QStringList& nummern);

    // The records as maps, in list order.
    QList<VeylMap> ergebnis() const;

    bool speichertGerade = false;
    bool autoHide = true;

private:
    QList<WagonData> m_wagen;
    QStringList m_abdruecke;
    int m_gezeigt = 0;
    std::optional<WagonData> m_kopie;
};

} // namespace veyl::legacy::wagon_list_pro
