#include "components/veyl_search_dialog.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_overlays.h"
#include "components/veyl_search_field.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_voice_input.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_theme.h"

#include <QCoroSignal>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QStackedWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace veyl {

namespace {

QWidget* emptyView(const QString& icon, const QString& text, QWidget* parent)
{
    auto* view = new QWidget(parent);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(24, 24, 24, 24);
    column->addStretch(1);
    auto* symbol = new VeylIconView(icon, 32, view);
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    auto* label = new QLabel(text, view);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    column->addStretch(2);
    veylOnThemeChange(label, [label] {
        VeylStyle::applyTextStyle(label, VeylContext::textStyles(label).bodyMedium.withColor(
                                             VeylContext::veylColors(label).textMuted));
    });
    return view;
}

} // namespace

VeylSearchPanel::VeylSearchPanel(const QString& title, VeylVoiceInput* voice, QWidget* parent)
    : QWidget(parent), m_voice(voice), m_alive(std::make_shared<bool>(true))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 8);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->addWidget(VeylStyle::label(title, "titleLarge", this), 1);
    m_close = new VeylIconButton(QStringLiteral("close"), QStringLiteral("Schließen"), this);
    header->addWidget(m_close);
    column->addLayout(header);
    m_mic = new VeylIconButton(QStringLiteral("mic_none"), QStringLiteral("Spracheingabe"));
    m_mic->setGlyphSize(20);
    m_mic->setMinimumTapSize(40);
    VeylSearchField::Options options;
    options.debounce = std::chrono::milliseconds(180);
    options.autofocus = true;
    options.extraAction = m_mic;
    m_field = new VeylSearchField([this](const QString& text) { search(text); }, options, this);
    column->addWidget(m_field);
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(emptyView(QStringLiteral("history"),
                                 QStringLiteral("Noch nichts gesucht. Tipp etwas ein — der Verlauf füllt sich von selbst."),
                                 m_stack));
    m_list = new QListWidget(m_stack);
    m_list->setObjectName(QStringLiteral("veylSearchResults"));
    m_stack->addWidget(m_list);
    m_stack->addWidget(emptyView(QStringLiteral("search_off"), QStringLiteral("Nichts gefunden."), m_stack));
    column->addWidget(m_stack, 1);
    connect(m_close, &QAbstractButton::clicked, this, [this] { emit finished(-1); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { chooseRow(m_list->row(item)); });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { chooseRow(m_list->row(item)); });
    connect(m_mic, &QAbstractButton::clicked, this,
            [this] { detach(toggleVoice(), this, QStringLiteral("Spracheingabe")); });
}

VeylSearchPanel::~VeylSearchPanel()
{
    *m_alive = false;
    if (m_voice && m_listening)
        detach(m_voice->stop(), nullptr, QStringLiteral("Spracheingabe beenden"));
}

VeylSearchPanel::View VeylSearchPanel::view() const
{
    switch (m_stack->currentIndex()) {
    case 1: return View::results;
    case 2: return View::nothingFound;
    default: return View::start;
    }
}

int VeylSearchPanel::resultCount() const
{
    return int(m_results.size());
}

void VeylSearchPanel::search(const QString& text)
{
    const bool active = !text.trimmed().isEmpty();
    m_results = active ? rankIndices(text) : QList<int>{};
    m_field->setResultCount(active ? std::optional<int>(int(m_results.size())) : std::nullopt);
    showResults();
    if (!active)
        m_stack->setCurrentIndex(0);
}

void VeylSearchPanel::researchIfNeeded()
{
    if (!m_field->text().isEmpty())
        search(m_field->text());
}

void VeylSearchPanel::showResults()
{
    m_list->clear();
    for (int index : m_results) {
        const auto subtitle = subtitleAt(index);
        QString text = labelAt(index);
        if (subtitle)
            text += QLatin1Char('\n') + *subtitle;
        auto* item = new QListWidgetItem(text, m_list);
        item->setData(Qt::UserRole, index);
    }
    m_stack->setCurrentIndex(m_results.isEmpty() ? 2 : 1);
}

void VeylSearchPanel::chooseRow(int row)
{
    if (row >= 0 && row < m_results.size())
        emit finished(m_results[row]);
}

QCoro::Task<void> VeylSearchPanel::toggleVoice()
{
    if (!m_voice)
        co_return;
    std::shared_ptr<bool> alive = m_alive;
    QPointer<VeylSearchPanel> self = this;
    if (m_listening) {
        QCoro::Task<void> stopping = m_voice->stop();
        co_await std::move(stopping);
        if (*alive) {
            m_listening = false;
            m_mic->setIconName(QStringLiteral("mic_none"));
            m_mic->setColorPicker({});
        }
        co_return;
    }
    // Named, not temporaries inside the co_await: the callback must outlive the await.
    std::function<void(const QString&)> onText = [alive, self](const QString& text) {
        if (!*alive || !self)
            return;
        self->m_field->setText(text);
        self->search(text);
    };
    QCoro::Task<bool> starting = m_voice->start(QStringLiteral("de_DE"), onText);
    const bool running = co_await std::move(starting);
    if (!*alive)
        co_return;
    m_listening = running;
    if (running) {
        m_mic->setIconName(QStringLiteral("mic"));
        m_mic->setColorPicker([](const VeylColors& c) { return c.danger.base; });
    } else {
        // Recognition could not start: say so, typing goes on as before.
        QToolTip::showText(m_mic->mapToGlobal(QPoint(0, m_mic->height())),
                           VeylUnavailableVoiceInput::unavailableMessage(), m_mic);
    }
}

QCoro::Task<int> showVeylSearchPanel(QWidget* parent, VeylSearchPanel* panel)
{
    QPointer<VeylSearchPanel> guard = panel;
    if (VeylContext::isCompact(parent)) {
        auto* sheet = new VeylBottomSheet(parent, panel, 0.9, 100000, true);
        QObject::connect(panel, &VeylSearchPanel::finished, sheet, [sheet](int index) { sheet->done(index + 1); });
        const int result = co_await qCoro(sheet, &VeylOverlay::finished);
        co_return result - 1;
    }
    auto* dialog = new QDialog(parent);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    panel->setParent(dialog);
    layout->addWidget(panel);
    dialog->setMaximumSize(560, 640);
    dialog->resize(560, 640);
    int chosen = -1;
    QObject::connect(panel, &VeylSearchPanel::finished, dialog, [dialog, &chosen](int index) {
        chosen = index;
        dialog->done(index >= 0 ? QDialog::Accepted : QDialog::Rejected);
    });
    dialog->open();
    co_await qCoro(dialog, &QDialog::finished);
    dialog->deleteLater();
    co_return chosen;
}

} // namespace veyl
