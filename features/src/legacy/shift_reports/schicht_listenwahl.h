#pragma once

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace veyl {
class VeylStore;
class VeylSessionSource;
namespace damage {
struct DamageProtocol;
}
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {
struct UnifiedWagonList;
}

namespace veyl::legacy::shift_reports {

// The two list pickers of the report editor: the user's own stored wagon
// lists and the tenant's damage protocols of one calendar day. Each closes
// with the chosen id, or with none on "Abbrechen" or a tap outside.

// "Zug <zugnummer>" (or "zugNr"), "Wagenliste" without a number; and
// "<n> Wagen • HH:mm".
QString listenTitel(const wagon_list_pro::UnifiedWagonList& list);
QString listenUntertitel(const wagon_list_pro::UnifiedWagonList& list);
// The wagon number trimmed, "Schadprotokoll" when empty; and "Nr. <nr>",
// "HH:mm" and the place, those present, joined by " • ".
QString protokollTitel(const damage::DamageProtocol& protocol);
QString protokollUntertitel(const damage::DamageProtocol& protocol);

// The protocols of the tenant whose recording time lies on the day, newest
// first; empty without store or session.
[[nodiscard]] QCoro::Task<QList<damage::DamageProtocol>> schadprotokolleVom(QDate day, VeylStore* store = nullptr,
                                                                             const VeylSessionSource* sessions = nullptr);

[[nodiscard]] QCoro::Task<std::optional<QString>> waehleGespeicherteListe(QWidget* context, QDate day);
[[nodiscard]] QCoro::Task<std::optional<QString>> waehleSchadprotokoll(QWidget* context, QDate day,
                                                                        VeylStore* store = nullptr,
                                                                        const VeylSessionSource* sessions = nullptr);

} // namespace veyl::legacy::shift_reports
