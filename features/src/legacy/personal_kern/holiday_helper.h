#pragma once

#include "personnel_file/zusatz_feiertag.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace veyl::personal_kern {

using personnel_file::ZusatzFeiertag;

// The holidays of one year and state in the order they were added.
class HolidayMap {
public:
    const QList<std::pair<QDate, QString>>& entries() const { return m_entries; }
    std::optional<QString> nameOn(const QDate& date) const;
    bool contains(const QDate& date) const { return nameOn(date).has_value(); }
    qsizetype size() const { return m_entries.size(); }

    // A date already present keeps its place; the name is replaced only when asked.
    void set(const QDate& date, const QString& name);
    void addIfAbsent(const QDate& date, const QString& name);

private:
    QList<std::pair<QDate, QString>> m_entries;
};

// German public holidays per year and federal state (two-letter code, any
// case), plus the tenant's own holidays. Process-wide: the installed extra
// holidays decide for every later question. Maps are built once per year,
// state text and installation and kept until the next installation. UI thread
// only.
namespace HolidayHelper {

std::shared_ptr<const HolidayMap> getHolidayMap(int year, const std::optional<QString>& state);
bool isPublicHoliday(const QDate& date, const std::optional<QString>& state);
// The nationwide name on the date (the map of its year without state).
std::optional<QString> getHolidayName(const QDate& date);
// The German name of the state; any other code comes back unchanged.
QString getStateName(const QString& code);
// Installs a copy of the list, raises the version and empties the cache.
void setzeZusatz(const QList<ZusatzFeiertag>& holidays);
QList<ZusatzFeiertag> zusatz();
int version();
QDate easterSunday(int year);

} // namespace HolidayHelper

} // namespace veyl::personal_kern
