#include "components/veyl_page.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_banner.h"
#include "components/veyl_progress.h"
#include "components/veyl_widgets.h"
#include "l10n/veyl_ui_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace veyl {

VeylContentFrame::VeylContentFrame(QWidget* child, double maxWidth, QWidget* parent)
    : QWidget(parent), m_child(child), m_maxWidth(maxWidth)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (std::isfinite(maxWidth)) {
        child->setMaximumWidth(int(maxWidth));
        row->addStretch(1);
        row->addWidget(child, 1000);
        row->addStretch(1);
    } else {
        row->addWidget(child);
    }
}

VeylPageHeader::VeylPageHeader(const QString& title, const std::optional<QString>& subtitle, QWidget* headerAction,
                               QWidget* parent)
    : QWidget(parent), m_action(headerAction), m_watcher(new VeylWindowWatcher(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    m_title = new QLabel(title, this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setAccessibleName(title);
    m_title->setAccessibleDescription(QStringLiteral("heading"));
    row->addWidget(m_title, 1, Qt::AlignTop);
    if (headerAction) {
        row->addSpacing(12);
        headerAction->setParent(this);
        row->addWidget(headerAction, 0, Qt::AlignTop);
    }
    column->addLayout(row);
    if (subtitle) {
        column->addSpacing(8);
        m_subtitle = VeylStyle::label(*subtitle, "bodyMedium", this);
        m_subtitle->setWordWrap(true);
        column->addWidget(m_subtitle);
    }
    refresh();
    connect(m_watcher, &VeylWindowWatcher::windowClassChanged, this, [this] { refresh(); });
}

QString VeylPageHeader::titleStyle() const
{
    return m_title->property("veylText").toString();
}

void VeylPageHeader::refresh()
{
    VeylStyle::setTextStyle(m_title, VeylAdaptive::value<const char*>(this, "headlineSmall", "displaySmall"));
}

namespace {

QWidget* failureView(const VeylPageFailure& failure, QWidget* parent)
{
    auto* view = new QWidget(parent);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    auto* retry = VeylStyle::textButton(VeylUiTexts::retry());
    auto callback = failure.retry;
    QObject::connect(retry, &QPushButton::clicked, view, [callback] {
        if (callback)
            callback();
    });
    VeylBanner::Options options;
    options.action = retry;
    auto* banner = new VeylBanner(VeylBannerLevel::critical, failure.message, options, view);
    banner->setObjectName(QStringLiteral("veylPageFailure"));
    column->addWidget(banner, 0, Qt::AlignTop | Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

QWidget* waitingView(QWidget* parent)
{
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("veylPageWaiting"));
    auto* column = new QVBoxLayout(view);
    auto* progress = new VeylCircularProgress(40, 4, view);
    progress->setAccessibleName(VeylUiTexts::loading());
    column->addWidget(progress, 0, Qt::AlignCenter);
    return view;
}

} // namespace

VeylPage::VeylPage(Config config, QWidget* parent)
    : QWidget(parent), m_config(std::move(config)), m_watcher(new VeylWindowWatcher(this))
{
    setProperty("veylRole", QStringLiteral("page"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (m_config.body)
        m_config.body->setParent(this);
    for (QWidget* banner : m_config.banners)
        banner->setParent(this);
    rebuild();
    connect(m_watcher, &VeylWindowWatcher::windowClassChanged, this, [this] { applyPadding(); });
}

VeylPage::Content VeylPage::content() const
{
    if (m_config.failure)
        return Content::failure;
    if (m_config.loading)
        return Content::waiting;
    return Content::body;
}

void VeylPage::setLoading(bool loading)
{
    if (m_config.loading == loading)
        return;
    m_config.loading = loading;
    rebuild();
}

void VeylPage::setFailure(std::optional<VeylPageFailure> failure)
{
    m_config.failure = std::move(failure);
    rebuild();
}

void VeylPage::setBanners(QList<QWidget*> banners)
{
    for (QWidget* old : m_config.banners) {
        if (!banners.contains(old))
            old->deleteLater();
    }
    m_config.banners = std::move(banners);
    for (QWidget* banner : m_config.banners)
        banner->setParent(this);
    rebuild();
}

void VeylPage::setBody(QWidget* body)
{
    if (m_config.body && m_config.body != body)
        m_config.body->deleteLater();
    m_config.body = body;
    if (body)
        body->setParent(this);
    rebuild();
}

void VeylPage::applyPadding()
{
    if (m_column)
        m_column->setContentsMargins(VeylContext::pagePadding(this));
}

void VeylPage::rebuild()
{
    // Keep the caller's widgets; throw away the structure around them.
    if (m_config.body) {
        m_config.body->hide();
        m_config.body->setParent(this);
    }
    for (QWidget* banner : m_config.banners)
        banner->setParent(this);
    if (m_content && m_content != m_config.body)
        delete m_content;
    m_content = nullptr;
    if (m_header) {
        m_header->setParent(nullptr);
        if (m_config.headerAction)
            m_config.headerAction->setParent(this);
        delete m_header;
    }
    delete m_frame;
    m_frame = nullptr;
    m_scroll = nullptr;
    m_column = nullptr;

    m_inner = new QWidget;
    m_column = new QVBoxLayout(m_inner);
    m_column->setSpacing(0);
    m_header = new VeylPageHeader(m_config.title, m_config.subtitle, m_config.headerAction, m_inner);
    m_column->addWidget(m_header);
    for (QWidget* banner : m_config.banners) {
        m_column->addSpacing(12);
        m_column->addWidget(banner);
        banner->show();
    }
    m_column->addSpacing(24);
    switch (content()) {
    case Content::failure: m_content = failureView(*m_config.failure, m_inner); break;
    case Content::waiting: m_content = waitingView(m_inner); break;
    case Content::body:
        m_content = m_config.body ? m_config.body : new QWidget(m_inner);
        m_content->setParent(m_inner);
        m_content->show();
        break;
    }
    const bool scrolls = m_config.scrollable && content() == Content::body;
    m_column->addWidget(m_content, scrolls ? 0 : 1);
    if (scrolls)
        m_column->addStretch(1);
    applyPadding();

    QWidget* framed = m_inner;
    if (scrolls) {
        m_scroll = new QScrollArea;
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidget(m_inner);
        framed = m_scroll;
    }
    m_frame = new VeylContentFrame(framed, m_config.maxWidth, this);
    layout()->addWidget(m_frame);
}

} // namespace veyl
