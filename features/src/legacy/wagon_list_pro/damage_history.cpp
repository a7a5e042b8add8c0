#include "damage_history.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/veyl_file_opener.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"

#include "errors/failure_text.h"
#include "home/drawer/veyl_close_wait.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace veyl::legacy::wagon_list_pro {

namespace {

constexpr int kDhMaxWidth = 480;
constexpr int kDhMaxHeight = 560;

QString dhDayText(const DateTime& date)
{
    const DateTime local = date.toLocal();
    return QStringLiteral("%1.%2.%3")
        .arg(local.day(), 2, 10, QLatin1Char('0'))
        .arg(local.month(), 2, 10, QLatin1Char('0'))
        .arg(local.year(), 4, 10, QLatin1Char('0'));
}

QString dhRgba(const QColor& color, double alpha)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(alpha, 0, 'f', 2);
}

// The red damage symbol on a faint red circle.
QWidget* dhDamageBadge(QWidget* parent)
{
    auto* badge = new QFrame(parent);
    badge->setObjectName(QStringLiteral("schadenSymbol"));
    badge->setFixedSize(40, 40);
    auto* layout = new QHBoxLayout(badge);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new VeylIconView(QStringLiteral("report"), 22, badge);
    icon->setColorPicker([](const VeylColors& colors) { return colors.red.base; });
    layout->addWidget(icon, 0, Qt::AlignCenter);
    veylOnThemeChange(badge, [badge] {
        badge->setStyleSheet(QStringLiteral("#schadenSymbol { background-color:%1; border-radius:20px; }")
                                 .arg(dhRgba(VeylContext::veylColors(badge).red.base, 0.12)));
    });
    return badge;
}

} // namespace

// --- Service ------------------------------------------------------------------

DamageHistoryService::DamageHistoryService(ProDaten daten) : m_daten(std::move(daten)) {}

QCoro::Task<DamageHistorySettings> DamageHistoryService::getSettings() const
{
    return m_daten.schadhistorieEinstellungen();
}

QCoro::Task<QList<DamageHistoryEntry>> DamageHistoryService::getHistoryForWagon(QString wagonNumber) const
{
    return m_daten.schadhistorie(std::move(wagonNumber));
}

// --- Dialog -------------------------------------------------------------------

DamageHistoryDialog::DamageHistoryDialog(QString tenantId, QString wagonNumber, DamageHistoryService service,
                                         QWidget* parent)
    : QDialog(parent), m_tenantId(std::move(tenantId)), m_wagonNumber(std::move(wagonNumber))
{
    setWindowTitle(title());
    setMaximumSize(kDhMaxWidth, kDhMaxHeight);
    resize(kDhMaxWidth, 420);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 8, 8, 8);
    header->setSpacing(10);
    auto* symbol = new VeylIconView(QStringLiteral("history"), 24, this);
    symbol->setColorPicker([](const VeylColors& colors) { return colors.highlight.base; });
    header->addWidget(symbol);
    QLabel* heading = VeylStyle::label(title(), "titleMedium", this);
    heading->setObjectName(QStringLiteral("titel"));
    header->addWidget(heading, 1);
    m_close = new VeylIconButton(QStringLiteral("close"), QStringLiteral("Schließen"), this);
    connect(m_close, &QAbstractButton::clicked, this, &QDialog::reject);
    header->addWidget(m_close);
    column->addLayout(header);
    column->addWidget(VeylStyle::divider(this));

    m_body = new QStackedWidget(this);
    auto* waiting = VeylCircularProgress::waitingPane(m_body);
    m_body->addWidget(waiting);

    m_message = VeylStyle::label(QString(), "bodyMedium", m_body);
    m_message->setObjectName(QStringLiteral("hinweis"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setContentsMargins(24, 24, 24, 24);
    m_body->addWidget(m_message);

    auto* scroll = new QScrollArea(m_body);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* listHost = new QWidget(scroll);
    m_list = new QVBoxLayout(listHost);
    m_list->setContentsMargins(0, 4, 0, 4);
    m_list->setSpacing(0);
    m_list->addStretch(1);
    scroll->setWidget(listHost);
    m_body->addWidget(scroll);
    column->addWidget(m_body, 1);

    load(this, std::move(service), m_wagonNumber);
}

QString DamageHistoryDialog::messageText() const
{
    return m_state == State::empty || m_state == State::failed ? m_message->text() : QString();
}

QCoro::Task<void> DamageHistoryDialog::load(QPointer<DamageHistoryDialog> self, DamageHistoryService service,
                                            QString wagonNumber)
{
    try {
        const QList<DamageHistoryEntry> entries = co_await service.getHistoryForWagon(wagonNumber);
        if (self)
            self->showEntries(entries);
    } catch (...) {
        compat::compatLog(QStringLiteral("Schadhistorie nicht lesbar: ") + veylFailureText(std::current_exception()));
        if (self)
            self->showMessage(State::failed, failedText());
    }
}

void DamageHistoryDialog::showMessage(State state, const QString& text)
{
    m_state = state;
    m_message->setText(text);
    m_body->setCurrentIndex(1);
}

void DamageHistoryDialog::showEntries(const QList<DamageHistoryEntry>& entries)
{
    if (entries.isEmpty()) {
        showMessage(State::empty, emptyText());
        return;
    }
    m_state = State::listed;
    int position = 0;
    for (const DamageHistoryEntry& entry : entries) {
        if (position > 0)
            m_list->insertWidget(m_list->count() - 1, VeylStyle::divider(m_list->parentWidget()));
        QWidget* row = tile(entry);
        m_list->insertWidget(m_list->count() - 1, row);
        m_tiles.append(row);
        ++position;
    }
    m_body->setCurrentIndex(2);
}

QWidget* DamageHistoryDialog::tile(const DamageHistoryEntry& entry)
{
    auto* row = new QWidget(m_list->parentWidget());
    row->setObjectName(QStringLiteral("schadenZeile"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 8, 8, 8);
    layout->setSpacing(14);
    layout->addWidget(dhDamageBadge(row), 0, Qt::AlignVCenter);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    QLabel* code = VeylStyle::label(entry.code.isEmpty() ? QStringLiteral("Schaden") : entry.code, "titleSmall", row);
    code->setObjectName(QStringLiteral("code"));
    QFont bold = code->font();
    bold.setBold(true);
    code->setFont(bold);
    text->addWidget(code);
    QLabel* day = VeylStyle::label(dhDayText(entry.date), "bodyMedium", row);
    day->setObjectName(QStringLiteral("datum"));
    text->addWidget(day);
    if (entry.fromOwnTenant && entry.recorderName && !entry.recorderName->isEmpty()) {
        auto* person = new QHBoxLayout;
        person->setSpacing(4);
        person->addWidget(new VeylIconView(QStringLiteral("person"), 14, row));
        QLabel* name = VeylStyle::label(*entry.recorderName, "bodySmall", row);
        name->setObjectName(QStringLiteral("erfasser"));
        VeylStyle::setTone(name, "muted");
        person->addWidget(name, 1);
        text->addLayout(person);
    }
    layout->addLayout(text, 1);

    if (entry.hasPhone()) {
        auto* phone = new VeylIconButton(QStringLiteral("phone"), QStringLiteral("Kollegen anrufen"), row);
        phone->setObjectName(QStringLiteral("anrufen"));
        phone->setColorPicker([](const VeylColors& colors) { return colors.success.base; });
        const QString number = *entry.recorderPhone;
        connect(phone, &QAbstractButton::clicked, this, [this, number] { call(number); });
        layout->addWidget(phone, 0, Qt::AlignVCenter);
    }
    return row;
}

QUrl DamageHistoryDialog::phoneLink(const QString& phone)
{
    QString number;
    for (const QChar c : phone)
        if (!c.isSpace())
            number.append(c);
    // Scheme and path set apart, so a stored number never becomes another
    // kind of link.
    QUrl link;
    link.setScheme(QStringLiteral("tel"));
    link.setPath(number);
    return link;
}

void DamageHistoryDialog::call(const QString& phone)
{
    if (compat::openAddress(phoneLink(phone)))
        return;
    if (isVisible())
        VeylSnackBarHost::of(this)->show(callNotPossible() + phone);
}

QCoro::Task<void> showDamageHistoryDialog(QPointer<QWidget> context, QString tenantId, QString wagonNumber,
                                          DamageHistoryService service)
{
    QPointer<DamageHistoryDialog> dialog = new DamageHistoryDialog(
        std::move(tenantId), std::move(wagonNumber), std::move(service), context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
}

} // namespace veyl::legacy::wagon_list_pro
