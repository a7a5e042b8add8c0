// The plan lock of DienstplanViewModel and the change with reason.
#include "dienstplan_view_model.h"

#include "roster/daily_entry_repository.h"

#include "value/veyl_value.h"

#include <algorithm>

namespace veyl::legacy::roster {

using veyl::roster::RosterReportChange;

namespace {

// The text a plan field shows in a change report: "" for none, "ja"/"nein"
// for flags, a date-time as "dd.MM.yyyy HH:mm" local time, else the text
// trimmed.
QString planWert(const VeylValue& value)
{
    if (value.isNull())
        return QString();
    if (value.isBool())
        return value.isTrue() ? QStringLiteral("ja") : QStringLiteral("nein");
    if (value.isTimestamp())
        return value.toTimestamp()->toLocal().toQDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    QString text;
    if (value.isText())
        text = value.toText().trimmed();
    else if (value.isInt())
        text = QString::number(value.toInt());
    else if (value.isDouble())
        text = QString::number(value.toDouble());
    if (text.contains(u'T')) {
        const std::optional<DateTime> parsed = DateTime::tryParse(text);
        if (parsed)
            return parsed->toLocal().toQDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    return text;
}

} // namespace

const QStringList& DienstplanViewModel::planFelderInMeldeReihenfolge()
{
    static const QStringList fields{
        QStringLiteral("scheduleStartTime"), QStringLiteral("scheduleEndTime"), QStringLiteral("locationName"),
        QStringLiteral("locationDs100"),     QStringLiteral("clientName"),      QStringLiteral("evuCustomer"),
        QStringLiteral("activity"),          QStringLiteral("serviceType"),     QStringLiteral("contactName"),
        QStringLiteral("contactPhone"),      QStringLiteral("clientPhone"),     QStringLiteral("remarks"),
        QStringLiteral("dienstbeginnOrt"),   QStringLiteral("dienstendeOrt"),   QStringLiteral("isCancelled"),
    };
    return fields;
}

bool DienstplanViewModel::istDispoTag() const
{
    const DayData* day = currentData();
    return day && day->dispoRevision > 0;
}

bool DienstplanViewModel::planGesperrt() const
{
    if (m_freigabeGrund && m_freigabeSeite == currentPageIndex)
        return false;
    return istDispoTag() || !bearbeitung().ownShiftsAllowed;
}

bool DienstplanViewModel::planSperre()
{
    if (!planGesperrt())
        return false;
    m_sperrHinweise->erhoehen();
    return true;
}

bool DienstplanViewModel::aendernMitBegruendung() const
{
    const DayData* day = currentData();
    return istDispoTag() && !bearbeitung().dispoDayLocked && !day->isAcknowledged;
}

bool DienstplanViewModel::bearbeiteTag(const std::function<void(DayData&)>& edit)
{
    DayData* day = currentData();
    if (!day || day->isAcknowledged)
        return false;
    edit(*day);
    scheduleSave();
    notifyListeners();
    return true;
}

bool DienstplanViewModel::bearbeitePlan(const std::function<void(DayData&)>& edit)
{
    if (planSperre())
        return false;
    return bearbeiteTag(edit);
}

void DienstplanViewModel::aenderungFreigeben(const QString& grund)
{
    DayData* day = currentData();
    if (!day || !aendernMitBegruendung())
        return;
    // A change still open on another page gives that page its plan back.
    if (m_freigabeSeite && *m_freigabeSeite != currentPageIndex)
        freigabeBeenden(true);
    planVorherVergessen();
    m_freigabeGrund = grund.trimmed();
    m_freigabeSeite = currentPageIndex;
    for (const ShiftSpecificData& shift : day->shifts)
        m_planVorher.push_back(ShiftSpecificData::fromJson(shift.toJson()));
    notifyListeners();
}

std::optional<QString> DienstplanViewModel::freigabeGrund() const
{
    if (m_freigabeGrund && m_freigabeSeite == currentPageIndex)
        return m_freigabeGrund;
    return std::nullopt;
}

QList<RosterReportChange> DienstplanViewModel::geaendertePlanangaben() const
{
    QList<RosterReportChange> changes;
    const DayData* day = currentData();
    if (!day || !m_freigabeGrund || m_freigabeSeite != currentPageIndex)
        return changes;
    const std::size_t count = std::max(m_planVorher.size(), day->shifts.size());
    for (std::size_t i = 0; i < count; ++i) {
        const VeylMap before = i < m_planVorher.size() ? m_planVorher[i].toJson() : VeylMap();
        const VeylMap after = i < day->shifts.size() ? day->shifts[i].toJson() : VeylMap();
        for (const QString& field : planFelderInMeldeReihenfolge()) {
            const QString was = planWert(before.value(field));
            const QString now = planWert(after.value(field));
            if (was != now)
                changes.append(RosterReportChange{field, int(i), was, now});
        }
    }
    return changes;
}

QCoro::Task<void> DienstplanViewModel::aenderungMelden()
{
    QPointer<DienstplanViewModel> self(this);
    const std::optional<QString> grund = freigabeGrund();
    if (!currentData() || !grund)
        co_return;
    const int seite = currentPageIndex;
    const QList<RosterReportChange> changes = geaendertePlanangaben();
    if (!changes.isEmpty()) {
        // The employee's own entries reach the store first, so no older
        // queued write of the day can follow the report.
        co_await flushPendingSaves();
        if (!self)
            co_return;
        DayData* day = dayAt(seite);
        if (!day)
            co_return;
        DayData copy = DayData::fromJson(day->toJson());
        DienstplanDaten access = m_saveData;
        std::exception_ptr failure;
        try {
            QCoro::Task<void> writing =
                access.speichereTagMitMeldung(getDateForPage(seite), copy, changes, anzeigename(), *grund);
            co_await std::move(writing);
        } catch (...) {
            failure = std::current_exception();
        }
        copy.disposeControllers();
        if (failure)
            std::rethrow_exception(failure);
        if (!self)
            co_return;
    }
    freigabeBeenden(false);
    notifyListeners();
}

void DienstplanViewModel::aenderungVerwerfen()
{
    DayData* day = currentData();
    if (!day || !m_freigabeGrund || m_freigabeSeite != currentPageIndex) {
        // A change left open on another page is discarded there as well.
        freigabeBeenden(true);
        notifyListeners();
        return;
    }
    planZuruecksetzen(*day);
    freigabeBeenden(false);
    validateDayData();
    notifyListeners();
}

void DienstplanViewModel::planZuruecksetzen(DayData& day)
{
    std::vector<ShiftSpecificData> rebuilt;
    for (std::size_t i = 0; i < m_planVorher.size(); ++i) {
        VeylMap map = i < day.shifts.size() ? day.shifts[i].toJson() : VeylMap();
        const VeylMap before = m_planVorher[i].toJson();
        for (const QString& field : planFelderInMeldeReihenfolge())
            map.insert(field, before.value(field));
        rebuilt.push_back(ShiftSpecificData::fromJson(map));
    }
    for (ShiftSpecificData& shift : day.shifts)
        shift.disposeControllers();
    day.shifts = std::move(rebuilt);
    day.updateLegacyFieldsFromShifts();
}

void DienstplanViewModel::freigabeBeenden(bool planZurueck)
{
    if (planZurueck && m_freigabeGrund && m_freigabeSeite) {
        if (DayData* day = dayAt(*m_freigabeSeite))
            planZuruecksetzen(*day);
    }
    m_freigabeGrund.reset();
    m_freigabeSeite.reset();
    planVorherVergessen();
}

void DienstplanViewModel::planVorherVergessen()
{
    for (ShiftSpecificData& shift : m_planVorher)
        shift.disposeControllers();
    m_planVorher.clear();
}

} // namespace veyl::legacy::roster
