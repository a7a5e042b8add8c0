#include "roster_activity_catalog.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>

namespace veyl::roster {

namespace {

struct ActivityRow {
    StandardRosterActivity activity;
    const char16_t* code;
    RosterTrades trades;
};

constexpr RosterTrade K = RosterTrade::kastelor;
constexpr RosterTrade D = RosterTrade::trainDriver;
constexpr RosterTrade T = RosterTrade::teamLead;

// The stored codes are what shifts, reports and payroll compare; they never
// change once stored. The work train's "Arbeitszug" is the code payroll's
// work-train allowance looks for.
const std::array<ActivityRow, 27>& rows()
{
    using A = StandardRosterActivity;
    static const std::array<ActivityRow, 27> table{{
        {A::kastelorDuty, u"Kastelor Dienst", K},
        {A::wagonInspection, u"WU", K},
        {A::shuntingEscort, u"RB", K},
        {A::wagonInspectionWithShuntingEscort, u"WU + RB", K},
        {A::patrol, u"Bestreifung", K},
        {A::brakeTest, u"Bremsprobe", K | D},
        {A::wagonSafetyInspection, u"WSU", K},
        {A::keyHandling, u"Schlüssel", K},
        {A::ridCheck, u"RID-Kontrolle", K},
        {A::attiCheck, u"ATTI-Kontrolle", K},
        {A::formationRecording, u"Zugreihung", K | D},
        {A::stabling, u"Abstellen", K | D},
        {A::entryCheck, u"Zugangskontrolle", K},
        {A::departureRelease, u"Freigabe", K},
        {A::siteWalk, u"Ortsbegehung", K | T},
        {A::returnInspection, u"Freimeldung", K},
        {A::supervision, u"Überwachung", T},
        {A::office, u"Büro", K | D | T},
        {A::driverDuty, u"Dienst", D},
        {A::guestRideOnDuty, u"Gastfahrt innerhalb Dienst", D | K},
        {A::classTraining, u"Baureihenschulung", D},
        {A::simulator, u"Simulator", D},
        {A::accompaniedRun, u"Begleitfahrt", T | D},
        {A::training, u"Schulung", K | D | T},
        {A::waitingForTrain, u"warten auf Zug", D | K},
        {A::standby, u"Bereitschaft", K | D},
        {A::workTrain, u"Arbeitszug", D | K},
    }};
    return table;
}

const ActivityRow& rowOf(StandardRosterActivity activity)
{
    return rows()[size_t(activity)];
}

QString folded(const QString& text)
{
    return text.trimmed().toLower();
}

} // namespace

namespace StandardRosterActivities {

const QList<StandardRosterActivity>& all()
{
    static const QList<StandardRosterActivity> list = [] {
        QList<StandardRosterActivity> l;
        for (const ActivityRow& row : rows())
            l.append(row.activity);
        return l;
    }();
    return list;
}

QString code(StandardRosterActivity activity)
{
    return QString::fromUtf16(rowOf(activity).code);
}

RosterTrades trades(StandardRosterActivity activity)
{
    return rowOf(activity).trades;
}

const QStringList& codes()
{
    static const QStringList list = [] {
        QStringList l;
        for (const ActivityRow& row : rows())
            l.append(QString::fromUtf16(row.code));
        return l;
    }();
    return list;
}

std::optional<StandardRosterActivity> tryParse(const QString& text)
{
    const QString wanted = folded(text);
    for (const ActivityRow& row : rows()) {
        if (folded(QString::fromUtf16(row.code)) == wanted)
            return row.activity;
    }
    return std::nullopt;
}

} // namespace StandardRosterActivities

QString RosterActivityChoice::toString() const
{
    return QStringLiteral("RosterActivityChoice(") + code + QLatin1Char(')');
}

size_t qHash(const RosterActivityChoice& choice, size_t seed) noexcept
{
    // -1 stands for a tenant's own activity; the declared values start at 0.
    const int activity = choice.activity ? static_cast<int>(*choice.activity) : -1;
    return qHashMulti(seed, choice.code, activity);
}

namespace RosterActivityCatalog {

bool sameCode(const QString& a, const QString& b)
{
    return folded(a) == folded(b);
}

std::optional<RosterActivityChoice> find(const QList<RosterActivityChoice>& choices, const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    for (const RosterActivityChoice& choice : choices) {
        if (sameCode(choice.code, text))
            return choice;
    }
    return std::nullopt;
}

QList<RosterActivityChoice> choices(const QStringList& tenantOptions, RosterTrades trades)
{
    QList<RosterActivityChoice> standard;
    for (const ActivityRow& row : rows()) {
        if (trades == RosterTrades() || (row.trades & trades) != RosterTrades())
            standard.append({row.activity, QString::fromUtf16(row.code)});
    }

    QStringList options;
    for (const QString& option : tenantOptions) {
        const QString trimmed = option.trimmed();
        if (!trimmed.isEmpty())
            options.append(trimmed);
    }
    std::stable_sort(options.begin(), options.end(),
                     [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });

    QList<RosterActivityChoice> matched;
    QList<RosterActivityChoice> own;
    const auto taken = [&](const QString& code) {
        for (const QList<RosterActivityChoice>* list : {&standard, &matched, &own}) {
            for (const RosterActivityChoice& choice : *list) {
                if (sameCode(choice.code, code))
                    return true;
            }
        }
        return false;
    };
    for (const QString& option : options) {
        if (taken(option))
            continue;
        if (const auto activity = StandardRosterActivities::tryParse(option))
            matched.append({*activity, StandardRosterActivities::code(*activity)});
        else
            own.append({std::nullopt, option});
    }
    return standard + matched + own;
}

} // namespace RosterActivityCatalog

} // namespace veyl::roster
