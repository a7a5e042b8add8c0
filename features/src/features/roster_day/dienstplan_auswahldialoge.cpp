#include "features/roster_day/dienstplan_auswahldialoge.h"

#include "features/roster_activities/roster_activity_picker.h"
#include "legacy/compat/generic_search_dialog.h"
#include "legacy/roster/dienstplan_konstanten.h"

#include "components/veyl_pickers.h"
#include "components/veyl_widgets.h"
#include "home/frame/veyl_shell_scope.h"
#include "identity/identity.h"

#include <QCalendarWidget>
#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

namespace veyl::roster_day {

namespace {

const QString kNoResults = QStringLiteral("Keine Ergebnisse gefunden");
const QString kEmptyHistory = QStringLiteral("Kein Suchverlauf vorhanden");
const QString kSearchHint = QStringLiteral("Suchen...");
const QString kSourceCloud = QStringLiteral("Cloud");
const QString kSourceSystem = QStringLiteral("System");

QLabel* boldLabel(const QString& text, const char* style)
{
    auto* label = VeylStyle::label(text, style);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QWidget* twoLineRow(QWidget* parent, const QString& title, const QString& detail, QWidget* trailing)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(4, 6, 4, 6);
    line->setSpacing(12);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    QLabel* name = boldLabel(title, "bodyLarge");
    name->setObjectName(QStringLiteral("rowTitle"));
    column->addWidget(name);
    QLabel* small = VeylStyle::label(detail, "bodySmall");
    small->setObjectName(QStringLiteral("rowDetail"));
    VeylStyle::setTone(small, "muted");
    column->addWidget(small);
    line->addLayout(column, 1);
    line->addWidget(trailing, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

QDate dateTimePickerFirstDay()
{
    return QDate(2020, 1, 1);
}

QDate dateTimePickerLastDay()
{
    return legacy::roster::getDateForPage(legacy::roster::kLastRosterPage).date();
}

QCoro::Task<std::optional<DateTime>> selectDateTime(QWidget* context, DateTime initial)
{
    QPointer<QWidget> page(context);
    const QDate start = std::clamp(initial.toLocal().date(), dateTimePickerFirstDay(), dateTimePickerLastDay());
    QCoro::Task<std::optional<QDate>> picking = showVeylDatePicker(
        context, start, dateTimePickerFirstDay(), dateTimePickerLastDay(), QLocale(QLocale::German, QLocale::Germany));
    const std::optional<QDate> day = co_await std::move(picking);
    if (!day || !page)
        co_return std::nullopt;
    // The time starts at midnight whatever time the initial value carries.
    QCoro::Task<std::optional<QTime>> timing = showVeylTimePicker(page, QTime(0, 0));
    const std::optional<QTime> time = co_await std::move(timing);
    if (!time || !page)
        co_return std::nullopt;
    co_return DateTime::local(day->year(), day->month(), day->day(), time->hour(), time->minute());
}

QString withCapitalWords(const QString& text)
{
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (!word.isEmpty())
            word[0] = word.at(0).toUpper();
    }
    return words.join(QLatin1Char(' '));
}

QList<OperatingPointEntry> operatingPointEntries(const QList<std::pair<QString, QString>>& table)
{
    QList<OperatingPointEntry> entries;
    entries.reserve(table.size());
    for (const auto& [name, ds100] : table)
        entries.append({withCapitalWords(name), ds100});
    return entries;
}

bool operatingPointMatches(const OperatingPointEntry& entry, const QString& query)
{
    const QString key = compat::genericSearchKey(query);
    if (key.isEmpty())
        return false;
    return compat::genericSearchKey(entry.name).contains(key) || compat::genericSearchKey(entry.ds100).contains(key);
}

bool evuContactMatches(const EvuContact& contact, const QString& query)
{
    return compat::genericSearchNormalize(contact.name()).contains(compat::genericSearchNormalize(query));
}

QString evuContactDetail(const EvuContact& contact)
{
    const QString source = QStringLiteral("Quelle: ") + contact.source();
    if (contact.phones().isEmpty())
        return source;
    return contact.phones().first().number + QStringLiteral("  ·  ") + source;
}

QList<std::pair<QString, int>> evuSourceCounts(const QList<EvuContact>& contacts)
{
    int cloud = 0;
    int system = 0;
    for (const EvuContact& contact : contacts) {
        if (contact.source() == kSourceCloud)
            ++cloud;
        else if (contact.source() == kSourceSystem)
            ++system;
    }
    return {{kSourceCloud, cloud}, {kSourceSystem, system}};
}

QCoro::Task<void> showEvuSearch(QWidget* context, DaySelectionTarget* target, int shift,
                                std::function<void(const QString&)> onSelectedOverride)
{
    QPointer<QWidget> page(context);
    QCoro::Task<QList<EvuContact>> loading = target->evuKontakte();
    QList<EvuContact> contacts = co_await std::move(loading);
    if (!page)
        co_return;

    compat::GenericSearchConfig<EvuContact> config;
    config.title = QStringLiteral("Kunde (EVU) wählen");
    config.hintText = kSearchHint;
    config.items = std::move(contacts);
    config.historyKey = QStringLiteral("evu_search");
    config.filter = &evuContactMatches;
    config.itemLabel = [](const EvuContact& e) { return e.name(); };
    config.itemBuilder = [](QWidget* parent, const EvuContact& e) {
        auto* chevron = new VeylIconView(QStringLiteral("chevron_right"), 20);
        return twoLineRow(parent, e.name(), evuContactDetail(e), chevron);
    };
    config.statsBuilder = &evuSourceCounts;
    config.statColor = [](const QString& category) -> std::optional<QColor> {
        return category == kSourceSystem ? QColor(0x21, 0x96, 0xF3) : QColor(0xFF, 0x98, 0x00);
    };
    config.statFilter = [](const EvuContact& e, const QString& category) { return e.source() == category; };
    config.noResultsText = kNoResults;
    config.emptyHistoryText = kEmptyHistory;
    QCoro::Task<std::optional<EvuContact>> searching = compat::showGenericSearch(page.data(), std::move(config));
    const std::optional<EvuContact> chosen = co_await std::move(searching);
    if (!chosen || !page)
        co_return;
    if (onSelectedOverride) {
        onSelectedOverride(chosen->name());
        co_return;
    }
    std::optional<QString> phone;
    if (!chosen->phones().isEmpty())
        phone = chosen->phones().first().number.trimmed();
    target->updateClientName(chosen->name(), shift, phone);
    target->updateEvuCustomer(chosen->name(), shift);
}

QCoro::Task<void> showStationSearch(QWidget* context, DaySelectionTarget* target,
                                    std::function<void(const QString&)> onSelected)
{
    compat::GenericSearchConfig<OperatingPointEntry> config;
    config.title = QStringLiteral("Betriebsstelle wählen");
    config.hintText = kSearchHint;
    config.items = operatingPointEntries(target->operatingPoints());
    config.historyKey = QStringLiteral("station_search");
    config.filter = &operatingPointMatches;
    config.itemLabel = [](const OperatingPointEntry& e) { return e.name; };
    config.itemBuilder = [](QWidget* parent, const OperatingPointEntry& e) {
        QLabel* code = boldLabel(e.ds100, "titleSmall");
        code->setObjectName(QStringLiteral("rowCode"));
        VeylStyle::setTone(code, "primary");
        return twoLineRow(parent, e.name, QStringLiteral("Kürzel: ") + e.ds100, code);
    };
    config.noResultsText = kNoResults;
    config.emptyHistoryText = kEmptyHistory;
    QPointer<QWidget> page(context);
    QCoro::Task<std::optional<OperatingPointEntry>> searching = compat::showGenericSearch(context, std::move(config));
    const std::optional<OperatingPointEntry> chosen = co_await std::move(searching);
    if (chosen && onSelected && page)
        onSelected(chosen->name);
}

QCoro::Task<void> showActivitySearch(QWidget* context, DaySelectionTarget* target, int shift)
{
    if (target->planGesperrt()) {
        target->showPlanLockHint();
        co_return;
    }
    QPointer<QWidget> page(context);
    QCoro::Task<std::optional<QString>> picking = roster_activities::showRosterActivityPicker(
        context, target->activityOf(shift), target->kontoRollen(), target->dispoActivityLabels());
    const std::optional<QString> chosen = co_await std::move(picking);
    const QString code = chosen.value_or(QString()).trimmed();
    if (!code.isEmpty() && page)
        target->updateActivity(code, shift);
}

void openBetriebsstellenFinder(QWidget* context, const QString& name)
{
    if (name.trimmed().isEmpty())
        return;
    if (VeylShellScope* scope = VeylShellScope::maybeOf(context))
        scope->select(QStringLiteral("operatingPoints"));
}

} // namespace veyl::roster_day
