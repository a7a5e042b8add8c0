#include "holiday_helper.h"

#include "value/veyl_value.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace veyl::personal_kern {

namespace {

struct State {
    QList<ZusatzFeiertag> zusatz;
    int version = 0;
    QHash<QString, std::shared_ptr<const HolidayMap>> cache;
};

State& state()
{
    static State s;
    return s;
}

int floorMod(int a, int b)
{
    const int r = a % b;
    return r < 0 ? r + b : r;
}

bool inAny(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes) {
        if (code == QLatin1String(c))
            return true;
    }
    return false;
}

HolidayMap build(int year, const std::optional<QString>& stateCode)
{
    HolidayMap map;
    const QDate easter = HolidayHelper::easterSunday(year);
    map.set(QDate(year, 1, 1), QStringLiteral("Neujahr"));
    map.set(QDate(year, 5, 1), QStringLiteral("Tag der Arbeit"));
    map.set(QDate(year, 10, 3), QStringLiteral("Tag der Deutschen Einheit"));
    map.set(QDate(year, 12, 25), QStringLiteral("1. Weihnachtstag"));
    map.set(QDate(year, 12, 26), QStringLiteral("2. Weihnachtstag"));
    map.set(easter.addDays(-2), QStringLiteral("Karfreitag"));
    map.set(easter.addDays(1), QStringLiteral("Ostermontag"));
    map.set(easter.addDays(39), QStringLiteral("Christi Himmelfahrt"));
    map.set(easter.addDays(50), QStringLiteral("Pfingstmontag"));

    const std::optional<QString> code = stateCode ? std::optional<QString>(stateCode->toUpper()) : std::nullopt;
    if (code) {
        const QString& s = *code;
        if (inAny(s, {"BB", "HE"})) {
            map.set(easter, QStringLiteral("Ostersonntag"));
            map.set(easter.addDays(49), QStringLiteral("Pfingstsonntag"));
        }
        if (inAny(s, {"BW", "BY", "ST"}))
            map.set(QDate(year, 1, 6), QStringLiteral("Heilige Drei Könige"));
        if (s == QLatin1String("BE") || (s == QLatin1String("MV") && year >= 2023))
            map.set(QDate(year, 3, 8), QStringLiteral("Internationaler Frauentag"));
        if (inAny(s, {"BW", "BY", "HE", "NW", "RP", "SL"}))
            map.set(easter.addDays(60), QStringLiteral("Fronleichnam"));
        if (s == QLatin1String("SL"))
            map.set(QDate(year, 8, 15), QStringLiteral("Mariä Himmelfahrt"));
        if (s == QLatin1String("TH"))
            map.set(QDate(year, 9, 20), QStringLiteral("Weltkindertag"));
        if (inAny(s, {"BB", "HB", "HH", "MV", "NI", "SN", "ST", "SH", "TH"}))
            map.set(QDate(year, 10, 31), QStringLiteral("Reformationstag"));
        if (inAny(s, {"BW", "BY", "NW", "RP", "SL"}))
            map.set(QDate(year, 11, 1), QStringLiteral("Allerheiligen"));
        if (s == QLatin1String("SN")) {
            const int weekday = QDate(year, 11, 22).dayOfWeek();
            map.set(QDate(year, 11, 22 - floorMod(weekday + 4, 7)), QStringLiteral("Buß- und Bettag"));
        }
    }

    for (const ZusatzFeiertag& extra : std::as_const(state().zusatz)) {
        if (extra.jahr && *extra.jahr != year)
            continue;
        // A holiday of one state never applies without a state.
        if (extra.bundesland && (!code || *extra.bundesland != *code))
            continue;
        const QDate date(year, extra.monat, extra.tag);
        if (!date.isValid()) // 30 February, 31 April: that day does not exist
            continue;
        map.addIfAbsent(date, extra.name);
    }
    return map;
}

} // namespace

std::optional<QString> HolidayMap::nameOn(const QDate& date) const
{
    for (const auto& [day, name] : m_entries) {
        if (day == date)
            return name;
    }
    return std::nullopt;
}

void HolidayMap::set(const QDate& date, const QString& name)
{
    for (auto& entry : m_entries) {
        if (entry.first == date) {
            entry.second = name;
            return;
        }
    }
    m_entries.append({date, name});
}

void HolidayMap::addIfAbsent(const QDate& date, const QString& name)
{
    if (!contains(date))
        m_entries.append({date, name});
}

namespace HolidayHelper {

std::shared_ptr<const HolidayMap> getHolidayMap(int year, const std::optional<QString>& state)
{
    State& s = veyl::personal_kern::state();
    // The state as given: "by" and "BY" are two keys with equal maps.
    const QString key = QString::number(year) + QLatin1Char('-') + state.value_or(QStringLiteral("null"))
                        + QLatin1Char('-') + QString::number(s.version);
    if (auto it = s.cache.constFind(key); it != s.cache.constEnd())
        return *it;
    auto map = std::make_shared<const HolidayMap>(build(year, state));
    s.cache.insert(key, map);
    return map;
}

bool isPublicHoliday(const QDate& date, const std::optional<QString>& state)
{
    return date.isValid() && getHolidayMap(date.year(), state)->contains(date);
}

std::optional<QString> getHolidayName(const QDate& date)
{
    if (!date.isValid())
        return std::nullopt;
    return getHolidayMap(date.year(), std::nullopt)->nameOn(date);
}

QString getStateName(const QString& code)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("BW"), QStringLiteral("Baden-Württemberg")},
        {QStringLiteral("BY"), QStringLiteral("Bayern")},
        {QStringLiteral("BE"), QStringLiteral("Berlin")},
        {QStringLiteral("BB"), QStringLiteral("Brandenburg")},
        {QStringLiteral("HB"), QStringLiteral("Bremen")},
        {QStringLiteral("HH"), QStringLiteral("Hamburg")},
        {QStringLiteral("HE"), QStringLiteral("Hessen")},
        {QStringLiteral("MV"), QStringLiteral("Mecklenburg-Vorpommern")},
        {QStringLiteral("NI"), QStringLiteral("Niedersachsen")},
        {QStringLiteral("NW"), QStringLiteral("Nordrhein-Westfalen")},
        {QStringLiteral("RP"), QStringLiteral("Rheinland-Pfalz")},
        {QStringLiteral("SL"), QStringLiteral("Saarland")},
        {QStringLiteral("SN"), QStringLiteral("Sachsen")},
        {QStringLiteral("ST"), QStringLiteral("Sachsen-Anhalt")},
        {QStringLiteral("SH"), QStringLiteral("Schleswig-Holstein")},
        {QStringLiteral("TH"), QStringLiteral("Thüringen")},
    };
    return names.value(code.toUpper(), code);
}

void setzeZusatz(const QList<ZusatzFeiertag>& holidays)
{
    State& s = veyl::personal_kern::state();
    s.zusatz = holidays;
    ++s.version;
    s.cache.clear();
}

QList<ZusatzFeiertag> zusatz()
{
    return veyl::personal_kern::state().zusatz;
}

int version()
{
    return veyl::personal_kern::state().version;
}

QDate easterSunday(int year)
{
    // The anonymous Gregorian algorithm (Meeus/Jones/Butcher).
    const int a = floorMod(year, 19);
    const int b = year / 100;
    const int c = floorMod(year, 100);
    const int d = b / 4;
    const int e = floorMod(b, 4);
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = floorMod(19 * a + b - d - g + 15, 30);
    const int i = c / 4;
    const int k = floorMod(c, 4);
    const int l = floorMod(32 + 2 * e + 2 * i - h - k, 7);
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = floorMod(h + l - 7 * m + 114, 31) + 1;
    return QDate(year, month, day);
}

} // namespace HolidayHelper

} // namespace veyl::personal_kern
