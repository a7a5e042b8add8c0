#include "privacy_page.h"

#include "home/frame/veyl_menu_button.h"
#include "home/frame/veyl_navigator.h"
#include "log/shell_log.h"
#include "privacy/privacy_acknowledgement_repository.h"
#include "privacy/privacy_texts.h"
#include "privacy/purpose_notice.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_banner.h"
#include "components/veyl_navigation.h"
#include "components/veyl_widgets.h"
#include "errors/failure_text.h"
#include "identity/identity.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QCoroSignal>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace veyl {

namespace {

const QString kPrivacy = QStringLiteral("Datenschutz");

QLabel* text(QVBoxLayout* column, const QString& content, const char* style, const QString& name = {})
{
    auto* label = VeylStyle::label(content, style);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!name.isEmpty())
        label->setObjectName(name);
    column->addWidget(label);
    return label;
}

QLabel* heading(QVBoxLayout* column, const QString& content, const QString& name = {})
{
    column->addSpacing(16);
    return text(column, content, "titleMedium", name);
}

// The text, or the placeholder asking the employer to fill the field in.
QString orMissing(const VeylLocalizations& t, const QString& value, TenantPrivacyField field)
{
    return value.trimmed().isEmpty() ? t.privacyMissing(privacyFieldLabel(t, field)) : value;
}

QWidget* categoryCard(const VeylLocalizations& t, PersonalDataCategory category,
                      const TenantPrivacyInfo::Overrides& overrides)
{
    const PrivacyCategorySummary summary = PrivacyCategorySummary::of(category, overrides);
    QFrame* card = VeylStyle::card();
    card->setObjectName(QStringLiteral("category-") + personalDataCategoryName(category));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    text(column, privacyCategoryTitle(t, category), "titleSmall", QStringLiteral("title"));
    text(column, privacyCategoryPurpose(t, category), "bodyMedium", QStringLiteral("purpose"));
    if (summary.specialCategories) {
        if (const std::optional<QString> special = privacySpecialCategoriesText(t, category))
            text(column, *special, "bodyMedium", QStringLiteral("special"));
    }
    QStringList bases;
    for (const LegalBasis basis : summary.legalBases)
        bases.append(privacyLegalBasisText(t, basis));
    QLabel* basis = text(column, t.privacyLegalBasisLabel() + QStringLiteral(": ") + bases.join(QStringLiteral("; ")),
                         "bodySmall", QStringLiteral("legalBasis"));
    VeylStyle::setTone(basis, "muted");
    QStringList lines;
    for (const PrivacyRetentionLine& line : summary.retention)
        lines.append(privacyRetentionText(t, line));
    QLabel* retention = text(column, t.privacyRetentionLabel() + QStringLiteral(": ") + lines.join(QStringLiteral(" · ")),
                             "bodySmall", QStringLiteral("retention"));
    VeylStyle::setTone(retention, "muted");
    if (summary.userErasable)
        text(column, t.privacyUserErasable(), "bodySmall", QStringLiteral("erasable"));
    return card;
}

QPushButton* iconButton(QPushButton* button, const QString& icon, const char* name)
{
    button->setObjectName(QString::fromLatin1(name));
    veylOnThemeChange(button, [button, icon] {
        button->setIcon(VeylIcons::icon(icon, VeylContext::colors(button).primary, 18));
    });
    return button;
}

} // namespace

struct VeylPrivacyPage::Private {
    std::optional<TenantPrivacyInfo> info;
    std::function<void()> onConfirm;
    std::function<void()> onMyData;
    VeylAppBar* bar = nullptr;
    QScrollArea* scroll = nullptr;
    QVBoxLayout* column = nullptr;
};

VeylPrivacyPage::VeylPrivacyPage(std::optional<TenantPrivacyInfo> info, std::function<void()> onConfirm,
                                 std::function<void()> onMyData, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("VeylPrivacyPage"));
    setAutoFillBackground(true);
    d->info = std::move(info);
    d->onConfirm = std::move(onConfirm);
    d->onMyData = std::move(onMyData);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    d->bar = new VeylAppBar;
    d->bar->setObjectName(QStringLiteral("privacyAppBar"));
    if (!isConfirming()) {
        auto* back = new VeylIconButton(QStringLiteral("arrow_back"), VeylMenuButton::backTooltip());
        back->setObjectName(QStringLiteral("back"));
        connect(back, &QAbstractButton::clicked, this, &VeylPrivacyPage::leave);
        d->bar->setLeading(back);
    }
    column->addWidget(d->bar);
    d->scroll = new QScrollArea;
    d->scroll->setWidgetResizable(true);
    d->scroll->setFrameShape(QFrame::NoFrame);
    column->addWidget(d->scroll, 1);
    connect(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed, this, &VeylPrivacyPage::rebuild);
    rebuild();
}

VeylPrivacyPage::~VeylPrivacyPage() = default;

bool VeylPrivacyPage::isConfirming() const
{
    return static_cast<bool>(d->onConfirm);
}

void VeylPrivacyPage::setInfo(std::optional<TenantPrivacyInfo> info)
{
    d->info = std::move(info);
    rebuild();
}

void VeylPrivacyPage::rebuild()
{
    const VeylLocalizations& t = veylTexts();
    d->bar->setTitle(t.privacyTitle());
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("privacyBody"));
    auto* column = new QVBoxLayout(body);
    d->column = column;
    column->setContentsMargins(VeylContext::pagePadding(this));
    column->setSpacing(8);

    VeylBanner::Options draft;
    draft.icon = QStringLiteral("rate_review");
    auto* banner = new VeylBanner(VeylBannerLevel::warning, t.privacyDraftBanner(), draft);
    banner->setObjectName(QStringLiteral("draftBanner"));
    column->addWidget(banner);
    text(column, t.privacyIntro(), "bodyMedium", QStringLiteral("intro"));

    heading(column, t.privacyControllerHeading());
    if (!d->info) {
        text(column, t.privacyControllerBeforeSignIn(), "bodyMedium", QStringLiteral("controllerBeforeSignIn"));
    } else {
        const TenantPrivacyInfo& info = *d->info;
        text(column, t.privacyControllerBody(), "bodyMedium");
        text(column,
             orMissing(t, info.controllerName(), TenantPrivacyField::controllerName) + u'\n'
                 + orMissing(t, info.addressLine(), TenantPrivacyField::address),
             "bodyMedium", QStringLiteral("controller"));
        // The company's address stands in for a missing privacy contact.
        QString contact = info.privacyContact();
        if (contact.isEmpty())
            contact = info.email();
        text(column, t.privacyContactLabel() + QStringLiteral(": ") + orMissing(t, contact, TenantPrivacyField::privacyContact),
             "bodyMedium", QStringLiteral("privacyContact"));
        if (!info.dataProtectionOfficer().isEmpty() || info.privacyContact().isEmpty()) {
            text(column,
                 t.privacyDpoLabel() + QStringLiteral(": ")
                     + orMissing(t, info.dataProtectionOfficer(), TenantPrivacyField::dataProtectionOfficer),
                 "bodyMedium", QStringLiteral("dataProtectionOfficer"));
        }
    }

    heading(column, t.privacyProcessorHeading());
    text(column, t.privacyProcessorBody(), "bodyMedium");
    heading(column, t.privacyPurposesHeading());
    text(column, t.privacyPurposesIntro(), "bodyMedium");
    const TenantPrivacyInfo::Overrides overrides = d->info ? d->info->retention() : TenantPrivacyInfo::Overrides{};
    for (const PersonalDataCategory category : allPersonalDataCategories())
        column->addWidget(categoryCard(t, category, overrides));

    const std::pair<QString, QString> sections[] = {
        {t.privacyRecipientsHeading(), t.privacyRecipientsBody()},
        {t.privacyDocumentReaderHeading(), t.privacyDocumentReaderBody()},
        {t.privacyWeatherHeading(), t.privacyWeatherBody()},
        {t.privacyMapsHeading(), t.privacyMapsBody()},
        {t.privacyPushHeading(), t.privacyPushBody()},
        {t.privacySignInHeading(), t.privacySignInBody()},
        {t.privacyErrorReportsHeading(), t.privacyErrorReportsBody()},
        {t.privacyBackupHeading(), t.privacyBackupBody()},
        {t.privacyFeedbackHeading(), t.privacyFeedbackBody()},
        {t.privacyAiHeading(), t.privacyAiBody()},
        {t.privacyDeviceHeading(), t.privacyDeviceBody()},
    };
    for (const auto& [title, content] : sections) {
        heading(column, title);
        text(column, content, "bodyMedium");
    }
    auto* notices = iconButton(VeylStyle::textButton(t.privacyDeviceNotices()), QStringLiteral("info_outline"),
                               "purposeNotices");
    column->addWidget(notices, 0, Qt::AlignLeft);
    connect(notices, &QPushButton::clicked, this,
            [this] { detach(showVeylPurposeNotices(this), this, kPrivacy); });

    heading(column, t.privacyRightsHeading());
    text(column, t.privacyRightsBody(), "bodyMedium");
    heading(column, t.privacyComplaintHeading());
    text(column, t.privacyComplaintBody(), "bodyMedium");
    text(column,
         d->info ? orMissing(t, d->info->supervisoryAuthority(), TenantPrivacyField::supervisoryAuthority)
                 : t.privacyControllerBeforeSignIn(),
         "bodyMedium", QStringLiteral("supervisoryAuthority"));

    column->addSpacing(8);
    text(column, t.privacyMyDataHint(), "bodyMedium");
    if (d->onMyData) {
        auto* myData = iconButton(VeylStyle::outlinedButton(t.myDataTitle()), QStringLiteral("folder_shared"), "myData");
        column->addWidget(myData, 0, Qt::AlignLeft);
        connect(myData, &QPushButton::clicked, this, [this] { d->onMyData(); });
    }
    QLabel* version = text(column, t.privacyVersion(privacyNoticeVersion), "bodySmall", QStringLiteral("version"));
    VeylStyle::setTone(version, "muted");

    if (isConfirming()) {
        column->addSpacing(8);
        text(column, t.privacyAcknowledgeHint(), "bodyMedium", QStringLiteral("acknowledgeHint"));
        auto* acknowledge = VeylStyle::filledButton(t.privacyAcknowledge());
        acknowledge->setObjectName(QStringLiteral("acknowledge"));
        column->addWidget(acknowledge, 0, Qt::AlignLeft);
        connect(acknowledge, &QPushButton::clicked, this, [this] { d->onConfirm(); });
    }
    column->addStretch(1);

    const int scrolled = d->scroll->widget() ? d->scroll->verticalScrollBar()->value() : 0;
    delete d->scroll->takeWidget();
    d->scroll->setWidget(body);
    d->scroll->verticalScrollBar()->setValue(scrolled);
}

void VeylPrivacyPage::leave()
{
    if (isConfirming())
        return;
    // Opened above a dialog, the page has a window of its own.
    if (auto* dialog = qobject_cast<QDialog*>(window())) {
        dialog->reject();
        return;
    }
    if (QWidget* route = VeylNavigator::routeOf(this)) {
        if (auto* navigator = qobject_cast<VeylNavigator*>(route->parentWidget()); navigator && navigator->indexOf(route) > 0)
            navigator->remove(route);
    }
}

void VeylPrivacyPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The margins follow the window's size class.
    if (d->column)
        d->column->setContentsMargins(VeylContext::pagePadding(this));
}

void VeylPrivacyPage::keyPressEvent(QKeyEvent* event)
{
    const bool back = event->key() == Qt::Key_Back || event->key() == Qt::Key_Escape
        || (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier);
    if (!back) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The notice to confirm cannot be left this way: the key is taken and dropped.
    event->accept();
    leave();
}

QCoro::Task<std::optional<TenantPrivacyInfo>> VeylPrivacyPage::loadInfo(VeylPrivacyServices services)
{
    if (!services.store || !services.sessions || !services.sessions->sessionOrNull())
        co_return std::nullopt;
    std::optional<TenantPrivacyInfo> info;
    try {
        info = co_await TenantPrivacyRepository(*services.store, *services.sessions).own();
    } catch (const std::exception&) {
        veylLogFailure(veylShellLog(), QStringLiteral("Datenschutzangaben nicht gelesen"), std::current_exception());
    }
    co_return info.value_or(TenantPrivacyInfo{});
}

QCoro::Task<void> VeylPrivacyPage::open(QWidget* contextWidget, VeylPrivacyServices services)
{
    QPointer<QWidget> context(contextWidget);
    QPointer<VeylNavigator> navigator = VeylNavigator::of(contextWidget);
    // A navigator in another window lies below a dialog that asks: the page
    // then opens in a window of its own above the context.
    if (navigator && contextWidget && navigator->window() != contextWidget->window())
        navigator = nullptr;
    const std::optional<TenantPrivacyInfo> info = co_await loadInfo(services);
    if (!context)
        co_return;
    // The my-data action opens above the privacy page's own route.
    auto self = std::make_shared<QPointer<VeylPrivacyPage>>();
    std::function<void()> myData;
    if (info && services.openMyData) {
        myData = [self, open = services.openMyData] {
            if (*self)
                open(*self);
        };
    }
    auto* page = new VeylPrivacyPage(info, {}, std::move(myData));
    *self = page;
    if (navigator) {
        // Fires once the route is gone; it lives with the navigator.
        QPointer<QTimer> closed = new QTimer(navigator);
        closed->setSingleShot(true);
        navigator->push(page, [closed] {
            if (closed)
                closed->start(0);
        });
        co_await qCoro(closed.data(), &QTimer::timeout);
        if (closed)
            closed->deleteLater();
        co_return;
    }
    QPointer<QDialog> dialog = new QDialog(context);
    dialog->setObjectName(QStringLiteral("privacyDialog"));
    dialog->setWindowTitle(veylTexts().privacyTitle());
    dialog->resize(720, 640);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
}

} // namespace veyl
