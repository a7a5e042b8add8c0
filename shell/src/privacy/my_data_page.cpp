#include "privacy/my_data_page.h"

#include "home/catalog/placeholder_page.h"
#include "home/frame/veyl_navigator.h"

#include "chat/chat_repository.h"
#include "privacy/personal_data_eraser.h"
#include "privacy/personal_data_export.h"
#include "retention/veyl_retention.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_banner.h"
#include "components/veyl_confirm.h"
#include "components/veyl_navigation.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "tokens/veyl_icons.h"

#include <QHBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

namespace veyl {

namespace {

// The data categories in the order the page lists them.
const QList<PersonalDataCategory>& categoryOrder()
{
    using C = PersonalDataCategory;
    static const QList<C> order{C::account,        C::workingTime,     C::acknowledgements, C::operationalRecords,
                                C::expenses,       C::costAssumptions, C::accidentReports,  C::incidentReports,
                                C::logbook,        C::calendar,        C::personnelFile,    C::chat,
                                C::knowledge,      C::directories,     C::fleet,            C::usageTraces,
                                C::masterData};
    return order;
}

// Only the categories that some exported collection holds.
QList<PersonalDataCategory> shownCategories()
{
    QSet<PersonalDataCategory> exported;
    for (const VeylCollection& collection : PersonalDataExport::sources())
        exported.insert(VeylRetention::policyOf(collection).category);
    QList<PersonalDataCategory> shown;
    for (PersonalDataCategory category : categoryOrder())
        if (exported.contains(category))
            shown.append(category);
    return shown;
}

// The privacy notice's title and purpose of a category.
std::pair<QString, QString> categoryTexts(const VeylLocalizations& t, PersonalDataCategory category)
{
    using C = PersonalDataCategory;
    switch (category) {
    case C::account:
        return {t.privacyCategoryAccount(), t.privacyPurposeAccount()};
    case C::workingTime:
        return {t.privacyCategoryWorkingTime(), t.privacyPurposeWorkingTime()};
    case C::acknowledgements:
        return {t.privacyCategoryAcknowledgements(), t.privacyPurposeAcknowledgements()};
    case C::operationalRecords:
        return {t.privacyCategoryOperationalRecords(), t.privacyPurposeOperationalRecords()};
    case C::expenses:
        return {t.privacyCategoryExpenses(), t.privacyPurposeExpenses()};
    case C::costAssumptions:
        return {t.privacyCategoryCostAssumptions(), t.privacyPurposeCostAssumptions()};
    case C::accidentReports:
        return {t.privacyCategoryAccidentReports(), t.privacyPurposeAccidentReports()};
    case C::incidentReports:
        return {t.privacyCategoryIncidentReports(), t.privacyPurposeIncidentReports()};
    case C::logbook:
        return {t.privacyCategoryLogbook(), t.privacyPurposeLogbook()};
    case C::calendar:
        return {t.privacyCategoryCalendar(), t.privacyPurposeCalendar()};
    case C::personnelFile:
        return {t.privacyCategoryPersonnelFile(), t.privacyPurposePersonnelFile()};
    case C::chat:
        return {t.privacyCategoryChat(), t.privacyPurposeChat()};
    case C::knowledge:
        return {t.privacyCategoryKnowledge(), t.privacyPurposeKnowledge()};
    case C::directories:
        return {t.privacyCategoryDirectories(), t.privacyPurposeDirectories()};
    case C::fleet:
        return {t.privacyCategoryFleet(), t.privacyPurposeFleet()};
    case C::usageTraces:
        return {t.privacyCategoryUsageTraces(), t.privacyPurposeUsageTraces()};
    case C::masterData:
        return {t.privacyCategoryMasterData(), t.privacyPurposeMasterData()};
    }
    return {};
}

// Lays its items out in rows, starting a new row where the width ends.
class WrapLayout final : public QLayout {
public:
    explicit WrapLayout(QWidget* parent, int spacing) : QLayout(parent), m_gap(spacing)
    {
        setContentsMargins(0, 0, 0, 0);
    }
    ~WrapLayout() override
    {
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override
    {
        QSize size;
        for (const QLayoutItem* item : m_items)
            size = size.expandedTo(item->minimumSize());
        return size;
    }

private:
    int arrange(const QRect& rect, bool place) const
    {
        int x = rect.x();
        int y = rect.y();
        int rowHeight = 0;
        for (QLayoutItem* item : m_items) {
            if (item->isEmpty())
                continue;
            const QSize hint = item->sizeHint();
            if (x > rect.x() && x + hint.width() > rect.right() + 1) {
                x = rect.x();
                y += rowHeight + m_gap;
                rowHeight = 0;
            }
            if (place)
                item->setGeometry(QRect(QPoint(x, y), hint));
            x += hint.width() + m_gap;
            rowHeight = std::max(rowHeight, hint.height());
        }
        return y + rowHeight - rect.y();
    }

    QList<QLayoutItem*> m_items;
    int m_gap;
};

constexpr int kIconSize = 20;

// Calls back whenever the watched widget changes its size.
class ResizeWatcher final : public QObject {
public:
    ResizeWatcher(QWidget* watched, std::function<void()> onResize)
        : QObject(watched), m_onResize(std::move(onResize))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_onResize();
        return false;
    }

private:
    std::function<void()> m_onResize;
};

// The privacy page's stand-in as the home page shows it: its placeholder
// under an app bar with the way back.
QWidget* privacyPlaceholderRoute()
{
    auto* route = new QWidget;
    route->setObjectName(QStringLiteral("veylRoute"));
    route->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(route);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString title = veylTexts().privacyTitle();
    auto* bar = new VeylAppBar(title, route);
    auto* back = new VeylIconButton(QStringLiteral("arrow_back"), veylTexts().commonDismiss(), bar);
    QObject::connect(back, &QAbstractButton::clicked, route, [route] {
        if (VeylNavigator* navigator = VeylNavigator::of(route))
            navigator->remove(route);
    });
    bar->setLeading(back);
    column->addWidget(bar);
    column->addWidget(new VeylPlaceholderPage(title, QStringLiteral("VeylPrivacyPage"), route), 1);
    return route;
}

QLabel* wrappedLabel(const QString& text, const char* style, QWidget* parent)
{
    QLabel* label = VeylStyle::label(text, style, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

struct VeylMyDataPage::Private {
    VeylMyDataPage* q = nullptr;
    VeylStore* store = nullptr;
    const VeylSessionSource* sessions = nullptr;
    VeylFileStore* files = nullptr;
    VeylMyDataHooks hooks;

    bool busy = false;
    std::optional<PersonalDataBundle> bundle;

    QPushButton* exportButton = nullptr;
    VeylCircularProgress* progress = nullptr;
    QWidget* bannerSlot = nullptr;
    VeylBanner* banner = nullptr;
    QList<std::pair<PersonalDataCategory, QLabel*>> countLabels;
    QPushButton* clearSearch = nullptr;
    QPushButton* deleteLogbook = nullptr;
    QPushButton* privacy = nullptr;

    void setBusy(bool value)
    {
        busy = value;
        const VeylLocalizations& t = veylTexts();
        // A disabled button hands its focus on to the next control, and the
        // scroll area would follow it to the bottom: the page keeps it.
        if (value && q->window()->focusWidget() == exportButton)
            q->setFocus(Qt::OtherFocusReason);
        exportButton->setEnabled(!value);
        exportButton->setText(value ? t.myDataExporting() : t.myDataExport());
        progress->setVisible(value);
        refreshIcons();
        placeProgress();
        Q_EMIT q->busyChanged(value);
    }

    void refreshIcons()
    {
        const VeylColorScheme colors = VeylContext::colors(q);
        if (busy) {
            // An empty icon keeps the icon's room for the progress circle.
            QPixmap room(kIconSize, kIconSize);
            room.fill(Qt::transparent);
            exportButton->setIcon(QIcon(room));
        } else {
            exportButton->setIcon(VeylIcons::icon(QStringLiteral("download"), colors.onPrimary, kIconSize));
        }
        clearSearch->setIcon(VeylIcons::icon(QStringLiteral("manage_search"), colors.primary, kIconSize));
        deleteLogbook->setIcon(VeylIcons::icon(QStringLiteral("delete_sweep"), colors.primary, kIconSize));
        privacy->setIcon(VeylIcons::icon(QStringLiteral("privacy_tip"), colors.primary, kIconSize));
    }

    // The progress circle over the icon's place: icon and text are centred
    // together, the icon before the text.
    void placeProgress()
    {
        const int textWidth = QFontMetrics(exportButton->font()).horizontalAdvance(exportButton->text());
        const int gap = exportButton->style()->pixelMetric(QStyle::PM_ButtonIconSize) > 0 ? 4 : 0;
        const int x = (exportButton->width() - (kIconSize + gap + textWidth)) / 2;
        progress->setGeometry(x, (exportButton->height() - kIconSize) / 2, kIconSize, kIconSize);
    }

    // The counts of the last export and, when something could not be read,
    // the note that the employer answers for it.
    void showBundle()
    {
        const QMap<PersonalDataCategory, int> counts = bundle->countsByCategory();
        for (const auto& [category, label] : countLabels) {
            label->setText(veylTexts().myDataCount(counts.value(category, 0)));
            label->setVisible(true);
        }
        const bool unavailable = bundle->hasUnavailable();
        if (unavailable && !banner) {
            banner = new VeylBanner(VeylBannerLevel::info, veylTexts().myDataUnavailableNote(), bannerSlot);
            banner->setObjectName(QStringLiteral("myData.unavailable"));
            bannerSlot->layout()->addWidget(banner);
        }
        if (banner)
            banner->setVisible(unavailable);
        bannerSlot->setVisible(unavailable);
    }

    void report(const QString& message)
    {
        Q_EMIT q->reported(message);
        if (q->isVisible())
            VeylSnackBarHost::of(q)->show(message);
    }
};

namespace {

// The export: collect, keep the bundle, hand the archive over. Any failure,
// an empty archive included, is one message.
QCoro::Task<void> exportFlow(QPointer<VeylMyDataPage> self, VeylMyDataPage::Private* d)
{
    const VeylLocalizations& t = veylTexts();
    QString message;
    try {
        const ChatRepository chats(*d->store);
        const PersonalDataExport exporter(*d->store, *d->sessions, d->files, chats);
        PersonalDataBundle bundle = co_await exporter.collect();
        if (!self)
            co_return;
        d->bundle = std::move(bundle);
        d->showBundle();
        const PersonalDataBundle& kept = *d->bundle;
        const int entries = kept.recordCount();
        const int files = int(kept.files.size());
        message = t.myDataShareUnavailable();
        if (d->hooks.myDataShare) {
            QByteArray archive = veylPersonalDataZip(kept);
            // An archive that could not be written is no export.
            if (archive.isEmpty())
                throw StateError(QStringLiteral("Das Archiv ist leer."));
            const QString fileName = veylPersonalDataFileName(kept);
            auto share = d->hooks.myDataShare;
            const bool shared = co_await share(std::move(archive), fileName);
            if (shared)
                message = t.myDataExportDone(entries, files);
        }
    } catch (...) {
        message = t.myDataExportFailed();
    }
    if (!self)
        co_return;
    d->report(message);
    d->setBusy(false);
}

QCoro::Task<void> clearSearchFlow(QPointer<VeylMyDataPage> self, VeylMyDataPage::Private* d)
{
    const VeylLocalizations& t = veylTexts();
    const bool confirmed = co_await veylConfirm(self, QString(), t.myDataClearSearchConfirm(), t.myDataDelete(),
                                                t.myDataCancel(), true);
    if (!self || !confirmed)
        co_return;
    VeylStore* store = d->store;
    const VeylSessionSource* sessions = d->sessions;
    auto clearLocal = d->hooks.myDataClearLocalSearch;
    QString message = t.myDataClearSearchDone();
    try {
        if (clearLocal)
            co_await clearLocal();
        const PersonalDataEraser eraser(*store, *sessions);
        co_await eraser.clearSearchHistory();
    } catch (...) {
        message = t.myDataExportFailed();
    }
    if (self)
        d->report(message);
}

QCoro::Task<void> deleteLogbookFlow(QPointer<VeylMyDataPage> self, VeylMyDataPage::Private* d)
{
    const VeylLocalizations& t = veylTexts();
    const bool confirmed = co_await veylConfirm(self, t.myDataDeleteLogbook(), t.myDataDeleteLogbookConfirm(),
                                                t.myDataDelete(), t.myDataCancel(), true);
    if (!self || !confirmed)
        co_return;
    VeylStore* store = d->store;
    const VeylSessionSource* sessions = d->sessions;
    auto clearDevice = d->hooks.myDataClearDeviceLogbook;
    QString message;
    try {
        // The device's copy goes first, so no unsent entry comes back later.
        if (clearDevice)
            co_await clearDevice();
        const PersonalDataEraser eraser(*store, *sessions);
        const int removed = co_await eraser.deleteLogbook();
        message = t.myDataDeleteLogbookDone(removed);
    } catch (...) {
        message = t.myDataExportFailed();
    }
    if (self)
        d->report(message);
}

} // namespace

VeylMyDataPage::VeylMyDataPage(VeylStore& store, const VeylSessionSource& sessions, VeylFileStore* files,
                               VeylMyDataHooks hooks, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    d->q = this;
    d->store = &store;
    d->sessions = &sessions;
    d->files = files;
    d->hooks = std::move(hooks);
    setObjectName(QStringLiteral("VeylMyDataPage"));
    setProperty("veylRole", QStringLiteral("page"));
    setAttribute(Qt::WA_StyledBackground, true);
    setFocusPolicy(Qt::StrongFocus);
    const VeylLocalizations& t = veylTexts();
    setWindowTitle(t.myDataTitle());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new VeylAppBar(t.myDataTitle(), this);
    auto* back = new VeylIconButton(QStringLiteral("arrow_back"), t.commonDismiss(), bar);
    back->setObjectName(QStringLiteral("myData.back"));
    connect(back, &QAbstractButton::clicked, this, [this] {
        VeylNavigator* navigator = VeylNavigator::of(this);
        if (navigator && navigator->top() == VeylNavigator::routeOf(this))
            navigator->remove(VeylNavigator::routeOf(this));
        else
            close();
    });
    bar->setLeading(back);
    column->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroll, 1);
    auto* content = new QWidget(scroll);
    content->setProperty("veylRole", QStringLiteral("page"));
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(24, 16, 24, 24);
    list->setSpacing(12);
    scroll->setWidget(content);

    list->addWidget(wrappedLabel(t.myDataIntro(), "bodyMedium", content));

    d->exportButton = VeylStyle::filledButton(t.myDataExport(), content);
    d->exportButton->setObjectName(QStringLiteral("myData.export"));
    d->exportButton->setAutoDefault(false);
    d->exportButton->setIconSize(QSize(kIconSize, kIconSize));
    // While busy a small progress circle takes the icon's place.
    d->progress = new VeylCircularProgress(kIconSize, 2.5, d->exportButton);
    d->progress->setObjectName(QStringLiteral("myData.exporting"));
    d->progress->setAttribute(Qt::WA_TransparentForMouseEvents);
    d->progress->hide();
    new ResizeWatcher(d->exportButton, [this] { d->placeProgress(); });
    connect(d->exportButton, &QPushButton::clicked, this, &VeylMyDataPage::startExport);
    auto* exportLine = new QHBoxLayout;
    exportLine->addWidget(d->exportButton);
    exportLine->addStretch(1);
    list->addLayout(exportLine);

    d->bannerSlot = new QWidget(content);
    auto* bannerLayout = new QVBoxLayout(d->bannerSlot);
    bannerLayout->setContentsMargins(0, 0, 0, 0);
    d->bannerSlot->hide();
    list->addWidget(d->bannerSlot);

    for (PersonalDataCategory category : shownCategories()) {
        const auto [title, purpose] = categoryTexts(t, category);
        auto* row = new QWidget(content);
        row->setObjectName(QStringLiteral("myData.category.") + personalDataCategoryName(category));
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 4, 0, 4);
        rowLayout->setSpacing(16);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(wrappedLabel(title, "titleSmall", row));
        QLabel* purposeLabel = wrappedLabel(purpose, "bodySmall", row);
        VeylStyle::setTone(purposeLabel, "muted");
        texts->addWidget(purposeLabel);
        rowLayout->addLayout(texts, 1);
        QLabel* count = VeylStyle::label(QString(), "labelLarge", row);
        count->setObjectName(QStringLiteral("myData.count"));
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count->hide();
        rowLayout->addWidget(count, 0, Qt::AlignVCenter);
        d->countLabels.append({category, count});
        list->addWidget(row);
    }

    list->addWidget(VeylStyle::divider(content));
    QLabel* hint = wrappedLabel(t.myDataDeleteHint(), "bodySmall", content);
    VeylStyle::setTone(hint, "muted");
    list->addWidget(hint);

    auto* actions = new QWidget(content);
    auto* wrap = new WrapLayout(actions, 8);
    d->clearSearch = VeylStyle::outlinedButton(t.myDataClearSearch(), actions);
    d->clearSearch->setObjectName(QStringLiteral("myData.clearSearch"));
    d->deleteLogbook = VeylStyle::outlinedButton(t.myDataDeleteLogbook(), actions);
    d->deleteLogbook->setObjectName(QStringLiteral("myData.deleteLogbook"));
    d->privacy = VeylStyle::outlinedButton(t.privacyTitle(), actions);
    d->privacy->setObjectName(QStringLiteral("myData.privacy"));
    for (QPushButton* button : {d->clearSearch, d->deleteLogbook, d->privacy}) {
        button->setAutoDefault(false);
        wrap->addWidget(button);
    }
    list->addWidget(actions);
    list->addStretch(1);
    connect(d->clearSearch, &QPushButton::clicked, this, &VeylMyDataPage::startClearSearch);
    connect(d->deleteLogbook, &QPushButton::clicked, this, &VeylMyDataPage::startDeleteLogbook);
    connect(d->privacy, &QPushButton::clicked, this, [this] {
        if (d->hooks.openPrivacy) {
            d->hooks.openPrivacy(this);
            return;
        }
        if (VeylNavigator* navigator = VeylNavigator::of(this))
            navigator->push(privacyPlaceholderRoute());
    });
    veylOnThemeChange(this, [this] { d->refreshIcons(); });
    d->refreshIcons();
}

VeylMyDataPage::~VeylMyDataPage() = default;

VeylMyDataPage* VeylMyDataPage::open(QWidget* context, VeylStore& store, const VeylSessionSource& sessions,
                                     VeylFileStore* files, VeylMyDataHooks hooks)
{
    // The home page holds its navigator; a page below it lies inside one.
    VeylNavigator* navigator = VeylNavigator::of(context);
    if (!navigator && context)
        navigator = context->findChild<VeylNavigator*>(QString(), Qt::FindDirectChildrenOnly);
    if (navigator) {
        auto* page = new VeylMyDataPage(store, sessions, files, std::move(hooks));
        navigator->push(page);
        return page;
    }
    QWidget* window = VeylContext::appWindow(context);
    auto* page = new VeylMyDataPage(store, sessions, files, std::move(hooks), window);
    page->setAttribute(Qt::WA_DeleteOnClose);
    if (window)
        page->setGeometry(window->rect());
    page->show();
    page->raise();
    return page;
}

bool VeylMyDataPage::isBusy() const { return d->busy; }
QPushButton* VeylMyDataPage::exportButton() const { return d->exportButton; }
QPushButton* VeylMyDataPage::clearSearchButton() const { return d->clearSearch; }
QPushButton* VeylMyDataPage::deleteLogbookButton() const { return d->deleteLogbook; }
QPushButton* VeylMyDataPage::privacyButton() const { return d->privacy; }

void VeylMyDataPage::startExport()
{
    if (d->busy)
        return;
    d->setBusy(true);
    detach(exportFlow(QPointer<VeylMyDataPage>(this), d.get()), this, QStringLiteral("Meine Daten: Export"));
}

void VeylMyDataPage::startClearSearch()
{
    detach(clearSearchFlow(QPointer<VeylMyDataPage>(this), d.get()), this, QStringLiteral("Meine Daten: Suchverlauf"));
}

void VeylMyDataPage::startDeleteLogbook()
{
    detach(deleteLogbookFlow(QPointer<VeylMyDataPage>(this), d.get()), this,
           QStringLiteral("Meine Daten: Fahrtenbuch"));
}

} // namespace veyl
