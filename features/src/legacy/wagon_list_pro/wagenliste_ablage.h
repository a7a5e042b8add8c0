#pragma once

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace veyl::legacy::wagon_list_pro {

class ProDaten;

// How both wagon-list editors store a list: the header texts and the extra
// part of the list document, saving through the facade, and the steps after
// a save (the link to the running shift report, the damage history).
class WagenlisteAblage {
public:
    WagenlisteAblage() = delete;

    // "Auto" for none, blanks or "auto" in any case; "G" for a text that
    // begins with G (any case); "P" otherwise.
    static QString bremsstellungText(const std::optional<QString>& text);

    // The header of the list document (all texts); the short codes come
    // from the station rows ("B", trimmed), "gefahrgut" is "Ja" when a
    // wagon carries dangerous goods.
    static VeylMap kopf(const QString& bemerkung, const std::optional<VeylMap>& bestimmungZeile,
                        const QString& bremsstellung, const QString& datum, const QString& ladung,
                        const QString& nachName, const QString& ridHeader, const std::optional<VeylMap>& abgangZeile,
                        const QString& vonName, const QList<VeylMap>& wagen, const QString& zugfuehrer,
                        const QString& zugnummer, const QString& appVersion = QStringLiteral("2.0_Light"));

    // The extra part: the look-up cache (eleven digits to master data), the
    // save time "dd.MM.yyyy HH:mm", whether imported wagons are in the list
    // and how many wagons are incomplete.
    static VeylMap extra(const QList<VeylMap>& wagen, const QMap<QString, VeylMap>& cache, const DateTime& jetzt);

    // Saves the list through the facade and gives its id. A list that was
    // received, or has no id, is saved as a new list of the user; otherwise
    // the stored list is updated (its owner and creation time stay).
    // Failures of the facade reach the caller, who keeps list and draft.
    [[nodiscard]] static QCoro::Task<QString> speichern(ProDaten daten, bool received,
                                                        std::optional<DateTime> ersteErstellung, VeylMap extra,
                                                        DateTime speicherzeit, VeylMap header,
                                                        std::optional<QString> listenId, QList<VeylMap> wagen,
                                                        QString typ = QStringLiteral("light"));

    // Links the list to the user's shift report of the day and records the
    // wagons' damage codes when the tenant keeps a damage history. Each
    // step logs its failure and does not stop the other; never fails.
    [[nodiscard]] static QCoro::Task<void> nachDemSpeichern(ProDaten daten, QString anzeigename, DateTime erstelltAm,
                                                            VeylMap header, QString listenId, QList<VeylMap> wagen);
};

} // namespace veyl::legacy::wagon_list_pro
