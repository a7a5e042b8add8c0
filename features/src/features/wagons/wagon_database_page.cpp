#include "wagon_database_page.h"

#include "wagon_database_view_model.h"
#include "wagon_edit_page.h"

#include "data/keeper_directory.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_banner.h"
#include "components/veyl_controls.h"
#include "components/veyl_form_fields.h"
#include "components/veyl_page.h"
#include "components/veyl_search_field.h"
#include "components/veyl_table.h"
#include "components/veyl_widgets.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "async/veyl_detach.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl::wagons {

namespace {

std::optional<double> cellNumber(const std::optional<int>& value)
{
    return value ? std::optional<double>(*value) : std::nullopt;
}

} // namespace

WagonDatabasePage::WagonDatabasePage(VeylStore* store, const VeylSessionSource* sessions,
                                     const data_files::KeeperDirectory* keepers, QWidget* parent)
    : QWidget(parent), m_model(new WagonDatabaseViewModel(store, sessions, this)), m_store(store),
      m_sessions(sessions), m_keepers(keepers)
{
    setObjectName(QStringLiteral("WagonDatabasePage"));
    m_model->setKeeperDirectory(keepers);
    m_opener = [this](QWidget* parent, std::optional<rail::Wagon> wagon) {
        return openWagonEditor(parent, m_store, m_sessions, std::move(wagon));
    };
    const VeylLocalizations& t = veylTexts();

    // Toolbar in the page header.
    auto* tools = new QWidget;
    auto* toolRow = new QHBoxLayout(tools);
    toolRow->setContentsMargins(0, 0, 0, 0);
    toolRow->setSpacing(8);
    m_count = VeylStyle::label({}, "bodySmall");
    m_count->setObjectName(QStringLiteral("wagonDatabaseCount"));
    toolRow->addWidget(m_count);
    m_reload = new VeylIconButton(QStringLiteral("refresh"), t.userAdminReload());
    m_reload->setObjectName(QStringLiteral("wagonDatabaseReload"));
    connect(m_reload, &VeylIconButton::clicked, this, [this] { detach(m_model->load(), this, QStringLiteral("Wagen laden")); });
    toolRow->addWidget(m_reload);
    if (VeylContext::isCompact(parent ? parent : this)) {
        auto* add = new VeylIconButton(QStringLiteral("add"), t.newWagon());
        add->setObjectName(QStringLiteral("newWagon"));
        connect(add, &VeylIconButton::clicked, this, [this] { detach(edit(std::nullopt), this, QStringLiteral("Neuer Wagen")); });
        toolRow->addWidget(add);
    } else {
        QPushButton* add = VeylStyle::filledButton(t.newWagon());
        add->setObjectName(QStringLiteral("newWagon"));
        connect(add, &QPushButton::clicked, this, [this] { detach(edit(std::nullopt), this, QStringLiteral("Neuer Wagen")); });
        toolRow->addWidget(add);
    }

    // Search row.
    m_body = new QWidget;
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    VeylSearchField::Options searchOptions;
    searchOptions.hint = t.wagonSearchHint();
    searchOptions.debounce = std::chrono::milliseconds(180);
    m_search = new VeylSearchField([this](const QString& text) { m_model->setQuery(text); }, searchOptions);
    m_search->setObjectName(QStringLiteral("wagonSearch"));
    m_filter = new VeylSegmentedChoice({t.wagonFilterAll(), t.wagonFilterIncompleteBraking(), t.wagonFilterWithoutLength()}, 0);
    m_filter->setObjectName(QStringLiteral("wagonFilter"));
    connect(m_filter, &VeylSegmentedChoice::selectionChanged, this,
            [this](int index) { m_model->setFilter(WagonFilter(index)); });
    if (VeylContext::isCompact(parent ? parent : this)) {
        column->addWidget(m_search);
        auto* scroller = new QScrollArea;
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidget(m_filter);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setFixedHeight(m_filter->sizeHint().height() + 8);
        column->addWidget(scroller);
    } else {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(m_search, 1);
        row->addWidget(m_filter);
        column->addLayout(row);
    }

    // Table.
    using Col = VeylColumn<rail::Wagon>;
    const auto sortBy = [this](const QString& id) {
        return [this, id](const rail::Wagon& wagon) { return m_model->sortValue(id, wagon); };
    };
    const auto numeric = [&](const QString& id, const QString& label, double width, int decimals,
                             std::function<std::optional<double>(const rail::Wagon&)> value) {
        Col c = Col::number(id, label, std::move(value), width, decimals);
        c.sortValue = sortBy(id);
        return c;
    };
    const data_files::KeeperDirectory* directory = keepers;
    QList<Col> columns;
    Col number = Col::monospacedText(
        QStringLiteral("number"), t.wagonNumber(),
        [](const rail::Wagon& w) { return std::optional<QString>(rail::WagonNumber::formatDigits(w.number.digits())); }, 160);
    number.sortValue = sortBy(QStringLiteral("number"));
    columns.append(number);
    columns.append(Col::text(QStringLiteral("class"), t.wagonClass(), [](const rail::Wagon& w) { return w.wagonClass; },
                             104, sortBy(QStringLiteral("class"))));
    columns.append(numeric(QStringLiteral("axles"), t.axles(), 76, 0, [](const rail::Wagon& w) { return cellNumber(w.axles); }));
    columns.append(numeric(QStringLiteral("length"), t.lengthOverBuffers(), 108, 2,
                           [](const rail::Wagon& w) { return w.lengthOverBuffers; }));
    columns.append(numeric(QStringLiteral("tare"), t.tareWeight(), 104, 1, [](const rail::Wagon& w) { return w.tare; }));
    columns.append(numeric(QStringLiteral("maxLoad"), t.maxLoad(), 104, 1, [](const rail::Wagon& w) { return w.maxLoad; }));
    columns.append(numeric(QStringLiteral("brakeEmpty"), t.brakedWeightEmpty(), 112, 1,
                           [](const rail::Wagon& w) { return w.brakeData.brakedWeightEmpty; }));
    columns.append(numeric(QStringLiteral("brakeLoaded"), t.brakedWeightLoaded(), 124, 1,
                           [](const rail::Wagon& w) { return w.brakeData.brakedWeightLoaded; }));
    columns.append(numeric(QStringLiteral("valves"), t.controlValves(), 84, 0,
                           [](const rail::Wagon& w) { return cellNumber(w.controlValves); }));
    columns.append(Col::text(
        QStringLiteral("keeper"), t.keeper(),
        [directory](const rail::Wagon& w) {
            const auto keeper = directory ? directory->lookup(w.keeper) : std::nullopt;
            return keeper ? std::optional<QString>(keeper->name) : std::nullopt;
        },
        190, sortBy(QStringLiteral("keeper"))));
    Col code = Col::monospacedText(
        QStringLiteral("keeperCode"), t.keeperCode(),
        [directory](const rail::Wagon& w) {
            const auto keeper = directory ? directory->lookup(w.keeper) : std::nullopt;
            return keeper ? std::optional<QString>(keeper->ricsCode) : std::nullopt;
        },
        84);
    code.sortValue = sortBy(QStringLiteral("keeperCode"));
    columns.append(code);
    columns.append(Col::text(
        QStringLiteral("revision"), t.nextRevision(),
        [](const rail::Wagon& w) {
            return w.revision ? std::optional<QString>(VeylDateField::formatDate(w.revision->toQDateTime().date()))
                              : std::nullopt;
        },
        132, sortBy(QStringLiteral("revision"))));
    m_table = new VeylTable<rail::Wagon>(columns);
    m_table->setObjectName(QStringLiteral("wagonTable"));
    m_table->setFrozenColumns(1);
    m_table->setEmptyText(t.wagonDatabaseEmpty());
    m_table->setOnSort([this](const VeylTableSort& sort) { m_model->setSort(WagonSort{sort.column, sort.direction}); });
    m_table->setOnRowTap([this](const rail::Wagon& wagon) { detach(edit(wagon), this, QStringLiteral("Wagen öffnen")); });
    column->addWidget(m_table, 1);

    VeylPage::Config config;
    config.title = t.wagonDatabaseTitle();
    config.headerAction = tools;
    config.scrollable = false;
    config.body = m_body;
    m_page = new VeylPage(std::move(config));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_page);

    connect(m_model, &WagonDatabaseViewModel::changed, this, &WagonDatabasePage::refresh);
    refresh();
    detach(m_model->load(), this, QStringLiteral("Wagen laden"));
}

QCoro::Task<void> WagonDatabasePage::edit(std::optional<rail::Wagon> wagon)
{
    QPointer<WagonDatabasePage> self(this);
    const std::optional<rail::Wagon> saved = co_await m_opener(this, std::move(wagon));
    if (!self || !saved)
        co_return;
    co_await m_model->load();
}

QString WagonDatabasePage::countText() const
{
    return m_count->text();
}

void WagonDatabasePage::refresh()
{
    const VeylLocalizations& t = veylTexts();
    const QList<rail::Wagon> rows = m_model->rows();
    m_count->setText(t.wagonDatabaseCount(rows.size(), m_model->loadedCount()));
    m_reload->setEnabled(!m_model->isLoading());
    m_search->setResultCount(m_model->query().trimmed().isEmpty() ? std::nullopt : std::optional<int>(rows.size()));
    {
        const QSignalBlocker block(m_filter);
        m_filter->setSelectedIndex(int(m_model->filter()));
    }
    if (const auto& sort = m_model->sort())
        m_table->setSort(VeylTableSort{sort->column, sort->direction});
    else
        m_table->setSort(std::nullopt);
    m_table->setRows(rows);

    const QString bannerKey = QStringLiteral("%1/%2").arg(m_model->atLimit()).arg(m_model->unreadableIds().size());
    if (bannerKey != m_bannerKey) {
        m_bannerKey = bannerKey;
        QList<QWidget*> banners;
        if (m_model->atLimit()) {
            VeylBanner::Options options;
            options.icon = QStringLiteral("filter_list");
            banners.append(new VeylBanner(VeylBannerLevel::info, t.wagonDatabaseAtLimit(WagonDatabaseViewModel::kLimit),
                                          options));
        }
        if (!m_model->unreadableIds().isEmpty())
            banners.append(new VeylBanner(VeylBannerLevel::warning,
                                          t.wagonDatabaseUnreadable(m_model->unreadableIds().size())));
        m_page->setBanners(banners);
    }
    const bool failed = m_model->loadFailed();
    if (failed != m_failureShown) {
        m_failureShown = failed;
        if (failed) {
        QPointer<WagonDatabasePage> self(this);
        m_page->setFailure(VeylPageFailure{t.wagonDatabaseLoadFailed(), [self] {
                                               if (self)
                                                   detach(self->m_model->load(), self, QStringLiteral("Wagen laden"));
                                           }});
        } else {
            m_page->setFailure(std::nullopt);
        }
    }
    m_page->setLoading(m_model->isLoading() && m_model->loadedCount() == 0);
}

QList<QWidget*> WagonDatabasePage::banners() const
{
    QList<QWidget*> shown;
    for (VeylBanner* banner : m_page->findChildren<VeylBanner*>())
        shown.append(banner);
    return shown;
}

} // namespace veyl::wagons
