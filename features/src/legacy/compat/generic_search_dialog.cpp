#include "generic_search_dialog.h"

#include "auth_provider.h"
#include "flow_layout.h"
#include "legacy_di.h"
#include "search_history_service.h"

#include "privacy/purpose_notice.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_voice_input.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include "async/veyl_detach.h"

#include <QCoroSignal>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::compat {

namespace {

constexpr int kDebounceMs = 250;

// A row that reports a click anywhere on it.
class TapRow : public QWidget {
public:
    std::function<void()> onTap;
    using QWidget::QWidget;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap)
            onTap();
    }
};

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QWidget* centredMessage(const QString& icon, QLabel*& text, QWidget* parent)
{
    auto* view = new QWidget(parent);
    auto* column = new QVBoxLayout(view);
    column->addStretch(1);
    column->addWidget(new VeylIconView(icon, 64, view), 0, Qt::AlignHCenter);
    text = new QLabel(view);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    VeylStyle::setTone(text, "muted");
    column->addWidget(text);
    return view;
}

} // namespace

QString genericSearchNormalize(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString folded = text.toLower();
    folded.replace(QChar(0x00E4), QLatin1Char('a'));
    folded.replace(QChar(0x00F6), QLatin1Char('o'));
    folded.replace(QChar(0x00FC), QLatin1Char('u'));
    folded.replace(QChar(0x00DF), QStringLiteral("ss"));
    return folded.trimmed();
}

QString genericSearchKey(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString key = genericSearchNormalize(text);
    key.replace(QStringLiteral("ae"), QStringLiteral("a"));
    key.replace(QStringLiteral("oe"), QStringLiteral("o"));
    key.replace(QStringLiteral("ue"), QStringLiteral("u"));
    key.replace(QStringLiteral("ss"), QStringLiteral("s"));
    key.remove(QLatin1Char('-'));
    key.remove(QLatin1Char('.'));
    key.remove(QLatin1Char(' '));
    return key;
}

QString GenericSearchPanel::lastUsedLabel(const DateTime& used, const DateTime& now)
{
    const qint64 hours = std::chrono::duration_cast<std::chrono::hours>(now - used).count();
    const QString time = twoDigits(used.hour()) + QLatin1Char(':') + twoDigits(used.minute());
    if (hours < 24 && used.day() == now.day())
        return QStringLiteral("Heute, ") + time;
    if (hours < 48)
        return QStringLiteral("Gestern, ") + time;
    return QStringLiteral("%1.%2.%3").arg(used.day()).arg(used.month()).arg(used.year());
}

QString GenericSearchPanel::speechLocaleOf(const QLocale& locale)
{
    if (locale.language() == QLocale::German || locale.language() == QLocale::C)
        return QStringLiteral("de_DE");
    if (locale.territory() != QLocale::AnyTerritory)
        return locale.name(); // language_TERRITORY
    return QLocale::languageToCode(locale.language());
}

GenericSearchPanel::GenericSearchPanel(Texts texts, Hooks hooks, SearchHistoryService* history,
                                       bool showStatsInitially, QWidget* parent)
    : QWidget(parent),
      m_texts(std::move(texts)),
      m_hooks(std::move(hooks)),
      m_history(history ? history : &SearchHistoryService::instance()),
      m_clock([] { return DateTime::now(); }),
      m_showStats(showStatsInitially),
      m_alive(std::make_shared<bool>(true)),
      m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("genericSearchDialog"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(kDebounceMs);
    connect(m_timer, &QTimer::timeout, this, &GenericSearchPanel::runSearch);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header.
    auto* header = new QWidget(this);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(16, 16, 16, 12);
    headerColumn->setSpacing(0);
    auto* titleRow = new QHBoxLayout;
    m_title = VeylStyle::label(m_texts.title, "titleLarge", header);
    m_title->setObjectName(QStringLiteral("searchTitle"));
    m_title->setMinimumWidth(40);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    titleRow->addWidget(m_title, 1);
    m_badge = new QPushButton(header);
    m_badge->setObjectName(QStringLiteral("resultsBadge"));
    m_badge->setFlat(true);
    m_badge->setFixedHeight(26);
    veylOnThemeChange(m_badge, [this] {
        const VeylColorScheme scheme = VeylContext::colors(m_badge);
        m_badge->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                                              " border-radius: 12px; padding: 0px 12px; min-height: 26px; max-height: 26px;"
                                              " font-weight: bold; }")
                                   .arg(scheme.primaryContainer.name(), scheme.onPrimaryContainer.name()));
    });
    m_badge->setCursor(Qt::PointingHandCursor);
    m_badge->hide();
    connect(m_badge, &QPushButton::clicked, this, [this] {
        if (m_hooks.statsEnabled())
            toggleStats();
    });
    titleRow->addWidget(m_badge);
    headerColumn->addLayout(titleRow);
    m_statsBox = new QScrollArea(header);
    m_statsBox->setObjectName(QStringLiteral("statsRow"));
    static_cast<QScrollArea*>(m_statsBox)->setWidgetResizable(true);
    static_cast<QScrollArea*>(m_statsBox)->setFrameShape(QFrame::NoFrame);
    m_statsBox->setMaximumHeight(120);
    m_statsBox->hide();
    headerColumn->addWidget(m_statsBox);
    headerColumn->addSpacing(12);

    // The search field with its buttons.
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(0);
    m_field = new QLineEdit(header);
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setPlaceholderText(m_texts.hint);
    m_field->setMinimumHeight(44);
    // The search icon in front, inside the field.
    m_field->setTextMargins(30, 0, 0, 0);
    auto* lens = new VeylIconView(QStringLiteral("search"), 20, m_field);
    lens->setAttribute(Qt::WA_TransparentForMouseEvents);
    lens->setGeometry(10, 12, 20, 20);
    m_field->installEventFilter(this);
    m_lens = lens;
    fieldRow->addWidget(m_field, 1);
    m_mic = new VeylIconButton(QStringLiteral("mic_none"), QStringLiteral("Spracheingabe"), header);
    m_mic->setObjectName(QStringLiteral("searchMicrophone"));
    m_mic->setColorPicker([](const VeylColors& c) { return c.textMuted; });
    fieldRow->addWidget(m_mic);
    m_clear = new VeylIconButton(QStringLiteral("clear"), QStringLiteral("Leeren"), header);
    m_clear->setObjectName(QStringLiteral("searchClear"));
    m_clear->hide();
    fieldRow->addWidget(m_clear);
    m_add = new VeylIconButton(QStringLiteral("add_circle"), QStringLiteral("Neu anlegen"), header);
    m_add->setObjectName(QStringLiteral("searchAdd"));
    m_add->setColorPicker([](const VeylColors& c) { return c.info.base; });
    m_add->hide();
    fieldRow->addWidget(m_add);
    headerColumn->addLayout(fieldRow);
    column->addWidget(header);
    column->addWidget(VeylStyle::divider(this));

    m_headerHost = new QWidget(this);
    auto* headerHostLayout = new QVBoxLayout(m_headerHost);
    headerHostLayout->setContentsMargins(0, 0, 0, 0);
    m_headerHost->hide();
    column->addWidget(m_headerHost);

    // The list area.
    m_stack = new QStackedWidget(this);
    auto* scroll = new QScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("searchList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_listHost = new QWidget;
    m_listColumn = new QVBoxLayout(m_listHost);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(0);
    m_listColumn->addStretch(1);
    scroll->setWidget(m_listHost);
    m_stack->addWidget(scroll);
    QLabel* emptyText = nullptr;
    QWidget* noResults = centredMessage(QStringLiteral("search_off"), m_noResultsText, m_stack);
    m_noResultsText->setText(m_texts.noResults);
    m_addRecord = VeylStyle::filledButton(QString(), noResults);
    m_addRecord->setObjectName(QStringLiteral("addRecord"));
    m_addRecord->setIcon(VeylIcons::icon(QStringLiteral("add"), Qt::white, 18));
    m_addRecord->hide();
    static_cast<QVBoxLayout*>(noResults->layout())->addWidget(m_addRecord, 0, Qt::AlignHCenter);
    static_cast<QVBoxLayout*>(noResults->layout())->addStretch(2);
    m_stack->addWidget(noResults);
    QWidget* emptyHistory = centredMessage(QStringLiteral("history"), emptyText, m_stack);
    emptyText->setText(m_texts.emptyHistory);
    static_cast<QVBoxLayout*>(emptyHistory->layout())->addStretch(2);
    m_stack->addWidget(emptyHistory);
    m_stack->setCurrentIndex(2);
    column->addWidget(m_stack, 1);

    // Footer.
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 4, 16, 12);
    footer->addStretch(1);
    m_cancel = VeylStyle::textButton(QStringLiteral("Abbrechen"), this);
    m_cancel->setObjectName(QStringLiteral("searchCancel"));
    m_cancel->setStyleSheet(QStringLiteral("color: gray;"));
    footer->addWidget(m_cancel);
    column->addLayout(footer);

    connect(m_field, &QLineEdit::textChanged, this, &GenericSearchPanel::onTextEdited);
    connect(m_clear, &QAbstractButton::clicked, this, [this] {
        m_field->clear();
        onSearchChanged(QString());
        m_field->setFocus();
    });
    connect(m_add, &QAbstractButton::clicked, this, &GenericSearchPanel::handleAddNew);
    connect(m_addRecord, &QAbstractButton::clicked, this, &GenericSearchPanel::handleAddNew);
    connect(m_mic, &QAbstractButton::clicked, this, [this] { detach(listen(), this, QStringLiteral("Spracheingabe")); });
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { finish(-1); });

    // After the first frame: bind the history to the signed-in user and show the recent list.
    QTimer::singleShot(0, this, [this] { detach(initAndLoad(), this, QStringLiteral("Suchverlauf")); });
}

GenericSearchPanel::~GenericSearchPanel()
{
    *m_alive = false;
    m_timer->stop();
    if (m_listening && m_voice)
        detach(m_voice->stop(), nullptr, QStringLiteral("Spracheingabe beenden"));
}

bool GenericSearchPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::Resize)
        m_lens->move(10, (m_field->height() - m_lens->height()) / 2);
    return QWidget::eventFilter(watched, event);
}

void GenericSearchPanel::setOnAddNew(std::function<void(const QString&)> onAddNew)
{
    m_onAddNew = std::move(onAddNew);
    refreshTrailing();
}

void GenericSearchPanel::setHeaderBuilder(std::function<QWidget*(QWidget*, const QString&)> builder)
{
    m_headerBuilder = std::move(builder);
}

void GenericSearchPanel::setValidator(QValidator* validator)
{
    m_field->setValidator(validator);
}

void GenericSearchPanel::finish(int index)
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished(index);
}

QCoro::Task<void> GenericSearchPanel::initAndLoad()
{
    std::shared_ptr<bool> alive = m_alive;
    std::optional<QString> userId;
    try {
        if (AuthProvider* auth = LegacyDi::find<AuthProvider>()) {
            if (const auto user = auth->appUser())
                userId = user->id;
        }
    } catch (...) {
        userId.reset();
    }
    co_await m_history->init(userId);
    if (!*alive)
        co_return;
    if (!m_field->text().isEmpty())
        onSearchChanged(m_field->text());
    else
        loadInitialList();
}

void GenericSearchPanel::onTextEdited(const QString& text)
{
    if (text.isEmpty() && m_searching) {
        m_searching = false;
        loadInitialList();
    } else if (!text.isEmpty() && !m_searching) {
        m_searching = true;
    }
    refreshTrailing();
    refreshBadge();
    onSearchChanged(text);
}

void GenericSearchPanel::onSearchChanged(const QString&)
{
    m_timer->start();
}

void GenericSearchPanel::flushSearch()
{
    if (m_timer->isActive()) {
        m_timer->stop();
        runSearch();
    }
}

void GenericSearchPanel::runSearch()
{
    const QString query = genericSearchNormalize(m_field->text());
    if (query.isEmpty() || (query.size() < 3 && !(query.at(0) >= QLatin1Char('0') && query.at(0) <= QLatin1Char('9')))) {
        loadInitialList();
        return;
    }
    QList<int> found;
    const int count = m_hooks.count ? m_hooks.count() : 0;
    for (int i = 0; i < count; ++i) {
        if (!m_hooks.filter(i, query))
            continue;
        if (m_category && m_hooks.statFilterGiven && !m_hooks.statFilter(i, *m_category))
            continue;
        found.append(i);
    }
    m_results = found;
    render();
}

void GenericSearchPanel::loadInitialList()
{
    const QList<SearchHistoryEntry>& entries = m_history->getHistoryEntries(m_texts.historyKey);
    m_lastUsed.clear();
    for (const SearchHistoryEntry& entry : entries) {
        const QString key = entry.query.toLower();
        if (!m_lastUsed.contains(key))
            m_lastUsed.insert(key, entry.time);
    }
    m_results.clear();
    const int count = m_hooks.count ? m_hooks.count() : 0;
    if (!entries.isEmpty() && count > 0) {
        for (int i = 0; i < count; ++i) {
            if (m_lastUsed.contains(m_hooks.label(i).toLower()))
                m_results.append(i);
        }
        const DateTime epoch = DateTime::utc(1970);
        std::stable_sort(m_results.begin(), m_results.end(), [this, &epoch](int a, int b) {
            return m_lastUsed.value(m_hooks.label(a).toLower(), epoch) > m_lastUsed.value(m_hooks.label(b).toLower(), epoch);
        });
    }
    render();
}

void GenericSearchPanel::itemsReplaced()
{
    if (!m_field->text().isEmpty()) {
        onSearchChanged(m_field->text());
        flushSearch();
    } else {
        loadInitialList();
    }
}

void GenericSearchPanel::applySearchUpdate(const QString& text)
{
    m_field->setText(text);
    m_field->setCursorPosition(int(text.size()));
    onSearchChanged(text);
    m_field->setFocus();
}

bool SearchUpdateNotification::dispatch(QWidget* from) const
{
    for (QWidget* w = from; w; w = w->parentWidget()) {
        if (auto* panel = qobject_cast<GenericSearchPanel*>(w)) {
            panel->applySearchUpdate(text);
            return true;
        }
    }
    return false;
}

void GenericSearchPanel::refreshTrailing()
{
    const bool hasText = !m_field->text().isEmpty();
    m_clear->setVisible(hasText);
    m_add->setVisible(hasText && bool(m_onAddNew));
}

void GenericSearchPanel::refreshBadge()
{
    if (!m_searching) {
        m_badge->hide();
        m_statsBox->hide();
        return;
    }
    const int n = int(m_results.size());
    QString text = QString::number(n) + (n == 1 ? QStringLiteral(" Ergebnis") : QStringLiteral(" Ergebnisse"));
    if (m_hooks.statsEnabled())
        m_badge->setIcon(VeylIcons::icon(m_showStats ? QStringLiteral("arrow_drop_up") : QStringLiteral("arrow_drop_down"),
                                         VeylContext::colors(this).primary, 18));
    m_badge->setText(text);
    m_badge->show();
}

void GenericSearchPanel::toggleStats()
{
    m_showStats = !m_showStats;
    render();
}

void GenericSearchPanel::buildStatsRow()
{
    auto* area = static_cast<QScrollArea*>(m_statsBox);
    const bool open = m_showStats && m_hooks.statsEnabled();
    if (!open) {
        m_statsBox->hide();
        return;
    }
    auto* host = new QWidget;
    auto* flow = new FlowLayout(host, 8, 4);
    for (const auto& [category, count] : m_hooks.stats(m_results)) {
        const bool active = m_category == category;
        auto* chip = new QPushButton((active ? QStringLiteral("✓ ") : QString()) + category + QStringLiteral(": ") +
                                         QString::number(count),
                                     host);
        chip->setObjectName(QStringLiteral("statChip"));
        chip->setProperty("category", category);
        const QColor color = m_hooks.statColor(category).value_or(QColor(Qt::gray));
        QColor fill = color;
        fill.setAlphaF(active ? 0.30f : 0.12f);
        chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: %2px solid %3; border-radius: 12px;"
                                           " padding: 3px 10px; font-weight: %4; }")
                                .arg(fill.name(QColor::HexArgb))
                                .arg(active ? 2 : 1)
                                .arg(color.name(QColor::HexRgb))
                                .arg(active ? QStringLiteral("bold") : QStringLiteral("normal")));
        connect(chip, &QPushButton::clicked, this, [this, category] { tapStat(category); });
        flow->addWidget(chip);
    }
    area->setWidget(host);
    m_statsBox->show();
}

QList<QPushButton*> GenericSearchPanel::statChips() const
{
    return m_statsBox->isVisible() ? m_statsBox->findChildren<QPushButton*>(QStringLiteral("statChip")) : QList<QPushButton*>{};
}

void GenericSearchPanel::tapStat(const QString& category)
{
    if (m_hooks.statFilterGiven) {
        m_category = (m_category == category) ? std::nullopt : std::optional<QString>(category);
        onSearchChanged(m_field->text());
        render();
        return;
    }
    if (m_hooks.statToQueryGiven) {
        const QString query = m_hooks.statToQuery(category);
        m_field->setText(query);
        m_field->setCursorPosition(int(query.size()));
        onSearchChanged(query);
    }
}

void GenericSearchPanel::render()
{
    // Rows.
    for (QWidget* row : std::as_const(m_rows))
        row->deleteLater();
    m_rows.clear();
    m_rowItems.clear();
    if (m_sectionTitle) {
        m_sectionTitle->deleteLater();
        m_sectionTitle = nullptr;
    }
    while (m_listColumn->count() > 1) {
        QLayoutItem* item = m_listColumn->takeAt(0);
        delete item;
    }
    // The header block with the current text.
    if (m_headerBuilder) {
        QLayout* hl = m_headerHost->layout();
        while (QLayoutItem* item = hl->takeAt(0)) {
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        if (QWidget* block = m_headerBuilder(m_headerHost, m_field->text()))
            hl->addWidget(block);
        m_headerHost->show();
    }
    const QString trimmed = m_field->text().trimmed();
    if (m_results.isEmpty()) {
        if (m_searching) {
            m_stack->setCurrentIndex(1);
            const bool offer = m_onAddNew && !trimmed.isEmpty();
            m_addRecord->setVisible(offer);
            if (offer)
                m_addRecord->setText(QStringLiteral("Datensatz '") + m_field->text() + QStringLiteral("' anlegen"));
        } else {
            m_stack->setCurrentIndex(2);
        }
    } else {
        m_stack->setCurrentIndex(0);
        int at = 0;
        if (!m_searching) {
            auto* title = new QWidget(m_listHost);
            title->setObjectName(QStringLiteral("recentSectionTitle"));
            auto* row = new QHBoxLayout(title);
            row->setContentsMargins(16, 12, 16, 4);
            row->setSpacing(6);
            row->addWidget(new VeylIconView(QStringLiteral("history"), 16, title));
            auto* text = VeylStyle::label(QStringLiteral("ZULETZT VERWENDET"), "labelSmall", title);
            VeylStyle::setTone(text, "muted");
            row->addWidget(text, 1);
            m_sectionTitle = title;
            m_listColumn->insertWidget(at++, title);
        }
        for (int i = 0; i < m_results.size(); ++i) {
            if (i > 0) {
                auto* divider = new QWidget(m_listHost);
                auto* dl = new QHBoxLayout(divider);
                dl->setContentsMargins(70, 0, 16, 0);
                dl->addWidget(VeylStyle::divider(divider));
                m_rows.append(divider);
                m_listColumn->insertWidget(at++, divider);
            }
            QWidget* row = buildRow(m_results[i], !m_searching);
            m_rows.append(row);
            m_rowItems.append({m_results[i], !m_searching});
            m_listColumn->insertWidget(at++, row);
        }
    }
    refreshBadge();
    buildStatsRow();
}

QList<QWidget*> GenericSearchPanel::rows() const
{
    QList<QWidget*> shown;
    for (QWidget* row : m_rows) {
        if (row->objectName() == QLatin1String("searchRow"))
            shown.append(row);
    }
    return shown;
}

GenericSearchPanel::View GenericSearchPanel::view() const
{
    switch (m_stack->currentIndex()) {
    case 0: return View::list;
    case 1: return View::noResults;
    default: return View::emptyHistory;
    }
}

QWidget* GenericSearchPanel::buildRow(int index, bool historyRow)
{
    auto* row = new TapRow(m_listHost);
    row->setObjectName(QStringLiteral("searchRow"));
    row->setCursor(Qt::PointingHandCursor);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 8, historyRow ? 4 : 24, 8);
    line->setSpacing(16);
    line->addWidget(new VeylIconView(historyRow ? QStringLiteral("schedule") : QStringLiteral("search"), 22, row));
    auto* content = new QVBoxLayout;
    content->setSpacing(2);
    if (QWidget* built = m_hooks.build(row, index))
        content->addWidget(built);
    const QString key = m_hooks.label(index).toLower();
    if (m_lastUsed.contains(key)) {
        const QString used = lastUsedLabel(m_lastUsed.value(key), m_clock());
        auto* when = VeylStyle::label(historyRow ? used : QStringLiteral("Zuletzt: ") + used, "labelSmall", row);
        when->setObjectName(QStringLiteral("lastUsed"));
        VeylStyle::setTone(when, "muted");
        content->addWidget(when);
    }
    line->addLayout(content, 1);
    if (historyRow) {
        for (QWidget* action : m_hooks.rowActions(row, index)) {
            action->setParent(row);
            line->addWidget(action);
        }
        auto* remove = new VeylIconButton(QStringLiteral("close"), QStringLiteral("Entfernen"), row);
        remove->setObjectName(QStringLiteral("removeFromHistory"));
        remove->setGlyphSize(18);
        const int rowNumber = int(m_rowItems.size());
        connect(remove, &QAbstractButton::clicked, this, [this, rowNumber] { removeRow(rowNumber); });
        line->addWidget(remove);
    }
    const int rowNumber = int(m_rowItems.size());
    row->onTap = [this, rowNumber] { tapRow(rowNumber); };
    return row;
}

void GenericSearchPanel::tapRow(int row)
{
    if (row < 0 || row >= m_rowItems.size())
        return;
    const auto [index, historyRow] = m_rowItems[row];
    const bool selectable = historyRow || !m_hooks.isSelectable || m_hooks.isSelectable(index);
    if (selectable)
        detach(m_history->addToHistory(m_texts.historyKey, m_hooks.label(index)), nullptr,
               QStringLiteral("Suchverlauf"));
    if (m_hooks.onItemTapGiven)
        m_hooks.onItemTap(this, index);
    else if (selectable)
        finish(index);
}

void GenericSearchPanel::removeRow(int row)
{
    if (row < 0 || row >= m_rowItems.size())
        return;
    const int index = m_rowItems[row].first;
    detach(m_history->removeFromHistory(m_texts.historyKey, m_hooks.label(index)), nullptr,
           QStringLiteral("Suchverlauf"));
    m_results.removeAll(index);
    render();
}

void GenericSearchPanel::handleAddNew()
{
    if (m_onAddNew)
        m_onAddNew(m_field->text());
}

QCoro::Task<void> GenericSearchPanel::listen()
{
    std::shared_ptr<bool> alive = m_alive;
    VeylVoiceInput* voice = m_voice ? m_voice : LegacyDi::find<VeylVoiceInput>();
    if (m_listening) {
        m_listening = false;
        m_mic->setIconName(QStringLiteral("mic_none"));
        m_mic->setColorPicker([](const VeylColors& c) { return c.textMuted; });
        if (voice)
            co_await voice->stop();
        co_return;
    }
    QString localeId;
    try {
        localeId = speechLocaleOf(locale());
    } catch (...) {
        localeId = QStringLiteral("de_DE");
    }
    VeylPurposeNotice* notice = LegacyDi::find<VeylPurposeNotice>();
    if (!notice || !voice)
        co_return;
    const bool allowed = co_await notice->ensure(VeylPurpose::microphone, QPointer<QWidget>(this));
    if (!allowed || !*alive)
        co_return;
    QPointer<GenericSearchPanel> self = this;
    std::function<void(const QString&)> onText = [alive, self](const QString& words) {
        if (!*alive || !self)
            return;
        self->m_field->setText(words);
        self->onSearchChanged(words);
    };
    const bool started = co_await voice->start(localeId, onText);
    if (!*alive)
        co_return;
    m_listening = started;
    if (started) {
        m_mic->setIconName(QStringLiteral("mic"));
        m_mic->setColorPicker([](const VeylColors& c) { return c.danger.base; });
    }
}

QCoro::Task<int> showGenericSearchPanel(QWidget* parent, GenericSearchPanel* panel)
{
    QWidget* window = VeylContext::appWindow(parent);
    auto* dialog = new QDialog(window);
    dialog->setObjectName(QStringLiteral("genericSearchDialogFrame"));
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    panel->setParent(dialog);
    layout->addWidget(panel);
    if (window) {
        const int height = std::max(320, int(window->height() * 0.75));
        dialog->resize(std::min(560, window->width() - 32), height);
    } else {
        dialog->resize(560, 640);
    }
    int chosen = -1;
    QObject::connect(panel, &GenericSearchPanel::finished, dialog, [dialog, &chosen](int index) {
        chosen = index;
        dialog->done(index >= 0 ? QDialog::Accepted : QDialog::Rejected);
    });
    dialog->open();
    panel->searchField()->setFocus();
    co_await qCoro(dialog, &QDialog::finished);
    dialog->deleteLater();
    co_return chosen;
}

} // namespace veyl::compat
