#include "edit_my_profile_page.h"

#include "legacy/personal_kern/holiday_helper.h"

#include "own_records/own_record_kinds.h"
#include "store/veyl_store.h"

#include "home/frame/veyl_navigator.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_navigation.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "tokens/veyl_icons.h"

#include "async/veyl_detach.h"
#include "errors/failure_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace veyl::legacy::profile {

namespace {

const QColor kBlue(0x15, 0x65, 0xC0);
const QColor kRed(0xC6, 0x28, 0x28);
const QColor kGreen(0x2E, 0x7D, 0x32);

// The text form of a stored value; empty when missing.
QString textOf(const std::optional<VeylMap>& map, const char* key)
{
    if (!map)
        return {};
    const QString name = QString::fromLatin1(key);
    if (!map->contains(name))
        return {};
    return map->value(name).textForm().value_or(QString());
}

QWidget* labelled(const QString& label, QWidget* field, QWidget* parent, QLabel** below = nullptr,
                  const QString& helper = {})
{
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(VeylStyle::label(label, "labelLarge", block));
    field->setParent(block);
    column->addWidget(field);
    if (below) {
        *below = new QLabel(block);
        (*below)->setStyleSheet(QStringLiteral("color: #C62828;"));
        (*below)->hide();
        column->addWidget(*below);
    }
    if (!helper.isEmpty()) {
        auto* help = VeylStyle::label(helper, "bodySmall", block);
        VeylStyle::setTone(help, "muted");
        column->addWidget(help);
    }
    return block;
}

} // namespace

EditMyProfilePage::EditMyProfilePage(compat::Ruduvuza ruduvuza, QWidget* parent)
    : QWidget(parent), m_ruduvuza(ruduvuza), m_alive(std::make_shared<bool>(true))
{
    setObjectName(QStringLiteral("EditMyProfilePage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new VeylAppBar(QStringLiteral("Mein Profil"), this);
    if (veylHatSeiteDarunter(parent) || !parent) {
        auto* back = new VeylIconButton(QStringLiteral("arrow_back"), QStringLiteral("Zurück"), bar);
        back->setObjectName(QStringLiteral("profileBack"));
        connect(back, &QAbstractButton::clicked, this, &EditMyProfilePage::closePage);
        bar->setLeading(back);
    }
    column->addWidget(bar);

    m_stack = new QStackedWidget(this);
    auto* waiting = VeylCircularProgress::waitingPane(m_stack);
    m_stack->addWidget(waiting);

    auto* scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget;
    form->setMaximumWidth(720);
    auto* fields = new QVBoxLayout(form);
    fields->setContentsMargins(24, 20, 24, 24);
    fields->setSpacing(16);

    // The information box.
    auto* info = new QWidget(form);
    info->setObjectName(QStringLiteral("profileInfo"));
    info->setAttribute(Qt::WA_StyledBackground);
    info->setStyleSheet(QStringLiteral("#profileInfo { background: rgba(21, 101, 192, 20); border: 1px solid rgba(21, 101, 192, 90);"
                                       " border-radius: 12px; }"));
    auto* infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(14, 12, 14, 12);
    infoRow->setSpacing(12);
    auto* infoIcon = new VeylIconView(QStringLiteral("info"), 24, info);
    infoIcon->setColor(kBlue);
    infoRow->addWidget(infoIcon, 0, Qt::AlignTop);
    auto* infoText = new QVBoxLayout;
    auto* heading = new QLabel(QStringLiteral("DATEN-ÜBERSICHT"), info);
    heading->setStyleSheet(QStringLiteral("color: #1565C0; font-weight: bold;"));
    infoText->addWidget(heading);
    auto* body = VeylStyle::label(QStringLiteral("Ihre Lohn- und Vertragsdaten werden zentral von der Personalabteilung "
                                                 "verwaltet. Wenden Sie sich bei Änderungen bitte an Ihren Vorgesetzten."),
                                  "bodyMedium", info);
    body->setWordWrap(true);
    infoText->addWidget(body);
    infoRow->addLayout(infoText, 1);
    fields->addWidget(info);

    auto* section = VeylStyle::label(QStringLiteral("Persönliche Daten"), "titleLarge", form);
    QFont bold = section->font();
    bold.setBold(true);
    section->setFont(bold);
    fields->addWidget(section);

    m_tenant = new QLineEdit;
    m_tenant->setObjectName(QStringLiteral("profileTenant"));
    m_tenant->setReadOnly(true);
    m_tenant->addAction(VeylIcons::icon(QStringLiteral("business"), QColor(Qt::gray), 20), QLineEdit::LeadingPosition);
    veylOnThemeChange(m_tenant, [this] {
        m_tenant->setStyleSheet(QStringLiteral("QLineEdit { font-weight: bold; color: %1; }")
                                    .arg(VeylContext::colors(m_tenant).primary.name()));
    });
    fields->addWidget(labelled(QStringLiteral("Unternehmens-ID (Mandant)"), m_tenant, form));

    m_email = new QLineEdit;
    m_email->setObjectName(QStringLiteral("profileEmail"));
    m_email->setReadOnly(true);
    veylOnThemeChange(m_email, [this] {
        m_email->setStyleSheet(QStringLiteral("QLineEdit { color: %1; }")
                                   .arg(VeylContext::colors(m_email).onSurfaceVariant.name()));
    });
    fields->addWidget(labelled(QStringLiteral("E-Mail"), m_email, form));

    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("profileName"));
    fields->addWidget(labelled(QStringLiteral("Anzeigename"), m_name, form, &m_nameError));

    m_phone = new QLineEdit;
    m_phone->setObjectName(QStringLiteral("profilePhone"));
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    fields->addWidget(labelled(QStringLiteral("Telefonnummer"), m_phone, form));

    auto* state = new QWidget(form);
    auto* stateRow = new QHBoxLayout(state);
    stateRow->setContentsMargins(0, 0, 0, 0);
    stateRow->addWidget(new VeylIconView(QStringLiteral("map"), 20, state));
    m_stateLabel = VeylStyle::label(QStringLiteral("—"), "bodyLarge", state);
    m_stateLabel->setObjectName(QStringLiteral("profileState"));
    stateRow->addWidget(m_stateLabel, 1);
    fields->addWidget(labelled(QStringLiteral("Bundesland (für Feiertagsberechnung)"), state, form, nullptr,
                               QStringLiteral("Nur Administratoren können das Bundesland ändern.")));

    m_save = VeylStyle::filledButton(QStringLiteral("SPEICHERN"), form);
    m_save->setObjectName(QStringLiteral("profileSave"));
    m_save->setIcon(VeylIcons::icon(QStringLiteral("save"), Qt::white, 20));
    connect(m_save, &QPushButton::clicked, this, &EditMyProfilePage::save);
    fields->addWidget(m_save);
    m_errorLabel = new QLabel(form);
    m_errorLabel->setObjectName(QStringLiteral("profileError"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setStyleSheet(QStringLiteral("color: #C62828;"));
    m_errorLabel->hide();
    fields->addWidget(m_errorLabel);
    fields->addStretch(1);
    scroll->setWidget(form);
    m_stack->addWidget(scroll);
    column->addWidget(m_stack, 1);

    setLoading(true);
    detach(laden(), this, QStringLiteral("Profil laden"));
}

EditMyProfilePage::~EditMyProfilePage()
{
    *m_alive = false;
}

void EditMyProfilePage::setLoading(bool loading)
{
    m_loading = loading;
    m_stack->setCurrentIndex(loading ? 0 : 1);
    m_save->setEnabled(!loading);
    Q_EMIT loadingChanged(loading);
}

void EditMyProfilePage::setError(std::optional<QString> message)
{
    m_error = std::move(message);
    m_errorLabel->setText(m_error.value_or(QString()));
    m_errorLabel->setVisible(m_error.has_value());
}

QCoro::Task<void> EditMyProfilePage::laden()
{
    std::shared_ptr<bool> alive = m_alive;
    auto repository = m_ruduvuza.zugang(
        [](VeylStore& store, const VeylSessionSource& sessions) { return std::make_shared<OwnProfileRepository>(store, sessions); });
    std::optional<VeylMap> profile;
    if (repository) {
        std::exception_ptr failure;
        try {
            profile = co_await (*repository)->read();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!*alive)
            co_return;
        if (failure)
            setError(QStringLiteral("Fehler beim Laden: ") + veylFailureText(failure));
    }
    if (!*alive)
        co_return;
    const std::optional<VeylSession> session = m_ruduvuza.sitzung();
    m_tenant->setText(session ? session->tenant().value() : QString());
    m_email->setText(textOf(profile, "email"));
    m_name->setText(textOf(profile, "displayName"));
    m_phone->setText(textOf(profile, "phoneNumber"));
    const QString state = textOf(profile, "federalState");
    m_state = state.isEmpty() ? std::nullopt : std::optional<QString>(state);
    m_stateLabel->setText(m_state ? personal_kern::HolidayHelper::getStateName(*m_state) : QStringLiteral("—"));
    if (repository && !profile && !m_error)
        setError(QStringLiteral("Fehler: Benutzerdaten nicht verfügbar."));
    setLoading(false);
}

void EditMyProfilePage::save()
{
    detach(saveProfileChanges(), this, QStringLiteral("Profil speichern"));
}

QCoro::Task<void> EditMyProfilePage::saveProfileChanges()
{
    std::shared_ptr<bool> alive = m_alive;
    if (m_loading)
        co_return;
    // The form's one rule: a name is needed.
    if (m_name->text().trimmed().isEmpty()) {
        m_nameError->setText(QStringLiteral("Bitte einen Namen angeben"));
        m_nameError->show();
        co_return;
    }
    m_nameError->hide();
    auto repository = m_ruduvuza.zugang(
        [](VeylStore& store, const VeylSessionSource& sessions) { return std::make_shared<OwnProfileRepository>(store, sessions); });
    if (!repository)
        co_return;
    setLoading(true);
    setError(std::nullopt);
    const VeylMap changes{{QStringLiteral("displayName"), VeylValue(m_name->text().trimmed())},
                          {QStringLiteral("phoneNumber"), VeylValue(m_phone->text().trimmed())}};
    ProfileWrite result;
    std::exception_ptr failure;
    try {
        result = co_await (*repository)->update(changes);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    if (failure) {
        setLoading(false);
        setError(QStringLiteral("Fehler beim Speichern: ") + veylFailureText(failure));
        co_return;
    }
    if (!result.written) {
        setLoading(false);
        setError(QStringLiteral("Fehler beim Speichern: Profil nicht gefunden."));
        co_return;
    }
    if (VeylSnackBarHost* host = VeylSnackBarHost::of(this))
        host->show(VeylSnackBarMessage{QStringLiteral("Profil gespeichert!"), {}, {}, std::chrono::seconds(4), kGreen});
    setLoading(false);
    closePage();
}

void EditMyProfilePage::closePage()
{
    VeylNavigator* navigator = VeylNavigator::of(this);
    QWidget* route = VeylNavigator::routeOf(this);
    if (navigator && route && !navigator->isFirst(route)) {
        navigator->remove(route);
        return;
    }
    Q_EMIT closeRequested();
}

} // namespace veyl::legacy::profile
