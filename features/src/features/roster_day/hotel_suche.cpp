#include "features/roster_day/hotel_suche.h"

#include "features/roster_day/hotel_schnellanlage.h"

#include "legacy/compat/generic_search_dialog.h"
#include "legacy/compat/global_search_helper.h"
#include "legacy/roster/dienstplan_daten.h"

#include "hotel/hotel_data.h"

#include "async/veyl_detach.h"
#include "components/veyl_widgets.h"

#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::roster_day {

QString hotelStadt(const QString& address)
{
    const QString trimmed = address.trimmed();
    const qsizetype comma = trimmed.lastIndexOf(u',');
    return comma < 0 ? trimmed : trimmed.mid(comma + 1).trimmed();
}

QList<std::pair<QString, int>> hotelStadtChips(const QList<hotel::HotelData>& hotels)
{
    QMap<QString, int> counts;
    for (const hotel::HotelData& h : hotels) {
        if (!h.location || h.location->trimmed().isEmpty())
            continue;
        const QString town = hotelStadt(*h.location);
        if (!town.isEmpty())
            ++counts[town];
    }
    QList<std::pair<QString, int>> chips;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        chips.append({it.key(), it.value()});
    std::stable_sort(chips.begin(), chips.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (chips.size() > 5)
        chips.resize(5);
    return chips;
}

bool hotelInStadt(const hotel::HotelData& hotel, const QString& town)
{
    return hotel.location && hotel.location->toLower().contains(town.toLower());
}

namespace {

QWidget* hotelSuchZeile(QWidget* parent, const hotel::HotelData& h)
{
    auto* row = new QWidget(parent);
    auto* lines = new QVBoxLayout(row);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    auto* name = new QLabel(h.name, row);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    lines->addWidget(name);
    if (h.location && !h.location->trimmed().isEmpty()) {
        auto* address = new QLabel(*h.location, row);
        address->setStyleSheet(QStringLiteral("color: gray; font-size: 11px;"));
        lines->addWidget(address);
    }
    return row;
}

// Asks for a new hotel and closes the search with it; the search stays open
// with its query when the entry is cancelled.
QCoro::Task<void> neuAnlegen(QPointer<compat::GenericSearchDialog<hotel::HotelData>> dialog, QString text)
{
    QCoro::Task<std::optional<hotel::HotelData>> asking = zeigeHotelSchnellanlage(dialog.data(), std::move(text));
    std::optional<hotel::HotelData> made = co_await std::move(asking);
    if (made && dialog)
        dialog->finishWith(std::move(*made));
}

} // namespace

// Coroutine rules: core/src/async/README.md.
QCoro::Task<std::optional<hotel::HotelData>> showHotelSearch(QWidget* context, legacy::roster::DienstplanDaten daten)
{
    QPointer<QWidget> page(context);
    QCoro::Task<QList<hotel::HotelData>> loading = daten.hotels();
    QList<hotel::HotelData> hotels = co_await std::move(loading);
    if (!page)
        co_return std::nullopt;
    compat::GenericSearchConfig<hotel::HotelData> c;
    c.title = QStringLiteral("Hotel wählen");
    c.hintText = QStringLiteral("Suchen...");
    c.items = std::move(hotels);
    c.historyKey = QStringLiteral("hotel_search");
    c.filter = &compat::GlobalSearchHelper::hotelMatches;
    c.itemLabel = [](const hotel::HotelData& h) { return h.id.value_or(h.name); };
    c.itemBuilder = &hotelSuchZeile;
    c.noResultsText = QStringLiteral("Keine Ergebnisse gefunden");
    c.emptyHistoryText = QStringLiteral("Kein Suchverlauf vorhanden");
    c.statsBuilder = &hotelStadtChips;
    c.statColor = [](const QString&) { return std::optional<QColor>(QColor(0xFF9800)); };
    c.statFilter = &hotelInStadt;
    c.showStatsInitially = false;
    auto* dialog = new compat::GenericSearchDialog<hotel::HotelData>(std::move(c));
    QPointer<compat::GenericSearchDialog<hotel::HotelData>> guard(dialog);
    dialog->setOnAddNew([guard](const QString& text) {
        if (guard)
            detach(neuAnlegen(guard, text), guard.data(), QStringLiteral("Hotel anlegen"));
    });
    QCoro::Task<std::optional<hotel::HotelData>> showing =
        compat::showGenericSearchDialog<hotel::HotelData>(page.data(), dialog);
    co_return co_await std::move(showing);
}

} // namespace veyl::roster_day
