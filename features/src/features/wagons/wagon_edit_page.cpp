#include "wagon_edit_page.h"

#include "wagon_edit_view_model.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_banner.h"
#include "components/veyl_controls.h"
#include "components/veyl_form.h"
#include "components/veyl_form_fields.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "async/veyl_detach.h"

#include <QCoroSignal>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl::wagons {

namespace {

// A dense switch row: the label, a note below it, the switch at the end.
QWidget* switchRow(const QString& label, const std::optional<QString>& note, VeylSwitch* control)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(VeylStyle::label(label, "bodyMedium"));
    if (note) {
        auto* noteLabel = VeylStyle::label(*note, "bodySmall");
        noteLabel->setWordWrap(true);
        VeylStyle::setTone(noteLabel, "muted");
        texts->addWidget(noteLabel);
    }
    layout->addLayout(texts, 1);
    layout->addWidget(control, 0, Qt::AlignVCenter);
    return row;
}

std::optional<double> editorNumber(const std::optional<int>& value)
{
    return value ? std::optional<double>(*value) : std::nullopt;
}

} // namespace

struct WagonEditPage::Private {
    QLabel* title = nullptr;
    QWidget* bannerHolder = nullptr;
    QPointer<VeylBanner> banner;
    QPointer<QPushButton> openStored;
    VeylTextField* number = nullptr;
    VeylTextField* wagonClass = nullptr;
    VeylTextField* keeper = nullptr;
    VeylTextField* keeperEmail = nullptr;
    VeylNumberField* axles = nullptr;
    VeylNumberField* length = nullptr;
    VeylNumberField* tare = nullptr;
    VeylNumberField* maxLoad = nullptr;
    VeylSwitch* automatic = nullptr;
    VeylSwitch* threeStage = nullptr;
    VeylNumberField* brakedEmpty = nullptr;
    VeylNumberField* brakedLoaded = nullptr;
    VeylNumberField* brakedFull = nullptr;
    VeylNumberField* changeover1 = nullptr;
    VeylNumberField* changeover2 = nullptr;
    VeylNumberField* valves = nullptr;
    VeylTextField* brakeBlock = nullptr;
    VeylTextField* handbrake = nullptr;
    VeylNumberField* handbrakeForce = nullptr;
    VeylDateField* revision = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* save = nullptr;
    VeylCircularProgress* saving = nullptr;
    QMap<rail::WagonRequirement, QWidget*> required;
};

WagonEditPage::WagonEditPage(VeylStore* store, const VeylSessionSource* sessions, std::optional<rail::Wagon> wagon,
                             QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>()),
      m_model(new WagonEditViewModel(store, sessions, std::move(wagon), this))
{
    setObjectName(QStringLiteral("WagonEditPage"));
    const VeylLocalizations& t = veylTexts();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // App bar.
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("wagonEditBar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 4, 16, 4);
    auto* close = new VeylIconButton(QStringLiteral("close"), t.commonCancel());
    close->setObjectName(QStringLiteral("wagonEditClose"));
    connect(close, &VeylIconButton::clicked, this, &WagonEditPage::cancel);
    barRow->addWidget(close);
    d->title = VeylStyle::label({}, "titleLarge");
    barRow->addWidget(d->title, 1);
    outer->addWidget(bar);

    const auto text = [](const QString& label, std::function<void(std::optional<QString>)> set,
                         VeylTextField::Options options = {}) {
        return new VeylTextField(label, std::nullopt, std::move(set), options);
    };
    const auto number = [](const QString& label, int decimals, std::optional<QString> unit,
                           std::function<void(std::optional<double>)> set, std::optional<QString> help = std::nullopt) {
        VeylNumberField::Options options;
        options.decimals = decimals;
        options.unit = std::move(unit);
        options.helpText = std::move(help);
        return new VeylNumberField(label, std::nullopt, std::move(set), options);
    };
    WagonEditViewModel* m = m_model;
    VeylTextField::Options numberOptions;
    numberOptions.keyboard = Qt::ImhDigitsOnly;
    numberOptions.autofocus = m->isNew();
    if (!m->isNew()) {
        numberOptions.readOnly = true;
        numberOptions.helpText = t.wagonNumberLocked();
    }
    d->number = text(t.wagonNumber(), [m](auto v) { m->setNumber(v); }, numberOptions);
    d->number->setValue(m->numberText());
    VeylTextField::Options classOptions;
    classOptions.capitalization = VeylCapitalization::words;
    d->wagonClass = text(t.wagonClass(), [m](auto v) { m->setWagonClass(v); }, classOptions);
    VeylTextField::Options laterOptions;
    laterOptions.helpText = t.fieldOptional();
    d->keeper = text(t.keeper(), [m](auto v) { m->setKeeper(v); }, laterOptions);
    VeylTextField::Options mailOptions = laterOptions;
    mailOptions.keyboard = Qt::ImhEmailCharactersOnly;
    d->keeperEmail = text(t.keeperEmail(), [m](auto v) { m->setKeeperEmail(v); }, mailOptions);
    d->axles = number(t.axles(), 0, std::nullopt, [m](auto v) { m->setAxles(v); });
    d->length = number(t.lengthOverBuffers(), 2, QStringLiteral("m"), [m](auto v) { m->setLength(v); });
    d->tare = number(t.tareWeight(), 1, QStringLiteral("t"), [m](auto v) { m->setTare(v); });
    d->maxLoad = number(t.maxLoad(), 1, QStringLiteral("t"), [m](auto v) { m->setMaxLoad(v); }, t.fieldOptional());
    d->automatic = new VeylSwitch;
    d->automatic->setObjectName(QStringLiteral("automaticLoadBraking"));
    d->automatic->setCheckable(true);
    connect(d->automatic, &VeylSwitch::toggled, this, [m](bool on) { m->setAutomaticLoadBraking(on); });
    d->threeStage = new VeylSwitch;
    d->threeStage->setObjectName(QStringLiteral("threeStageLoadBraking"));
    d->threeStage->setCheckable(true);
    connect(d->threeStage, &VeylSwitch::toggled, this, [m](bool on) { m->setThreeStageLoadBraking(on); });
    d->brakedEmpty = number(t.brakedWeightEmpty(), 1, QStringLiteral("t"), [m](auto v) { m->setBrakedWeightEmpty(v); });
    d->brakedLoaded = number(t.brakedWeightLoaded(), 1, QStringLiteral("t"), [m](auto v) { m->setBrakedWeightLoaded(v); });
    d->brakedFull = number(t.brakedWeightFull(), 1, QStringLiteral("t"), [m](auto v) { m->setBrakedWeightFull(v); });
    d->changeover1 = number(t.changeoverWeight1(), 1, QStringLiteral("t"), [m](auto v) { m->setChangeover1(v); });
    d->changeover2 = number(t.changeoverWeight2(), 1, QStringLiteral("t"), [m](auto v) { m->setChangeover2(v); });
    d->valves = number(t.controlValves(), 0, std::nullopt, [m](auto v) { m->setControlValves(v); });
    d->brakeBlock = text(t.brakeBlock(), [m](auto v) { m->setBrakeBlock(v); });
    d->handbrake = text(t.handbrake(), [m](auto v) { m->setHandbrake(v); });
    d->handbrakeForce = number(t.handbrakeForce(), 1, QStringLiteral("kN"), [m](auto v) { m->setHandbrakeForce(v); });
    VeylDateField::Options dateOptions;
    const int year = QDate::currentDate().year();
    dateOptions.firstDate = QDate(year - 5, 1, 1);
    dateOptions.lastDate = QDate(year + 15, 1, 1);
    dateOptions.helpText = t.fieldOptional();
    dateOptions.clearTooltip = t.settingsReset();
    d->revision = new VeylDateField(t.nextRevision(), std::nullopt,
                                    [m](std::optional<QDate> date) {
                                        m->setRevision(date ? std::optional<DateTime>(DateTime::local(
                                                                  date->year(), date->month(), date->day()))
                                                            : std::nullopt);
                                    },
                                    dateOptions);

    using R = rail::WagonRequirement;
    d->required = {{R::wagonClass, d->wagonClass},     {R::axles, d->axles},
                   {R::lengthOverBuffers, d->length},   {R::tareWeight, d->tare},
                   {R::brakeBlock, d->brakeBlock},      {R::handbrake, d->handbrake},
                   {R::handbrakeForce, d->handbrakeForce}, {R::controlValves, d->valves},
                   {R::brakedWeightEmpty, d->brakedEmpty}, {R::brakedWeightLoaded, d->brakedLoaded},
                   {R::brakedWeightFull, d->brakedFull}, {R::changeoverWeight1, d->changeover1},
                   {R::changeoverWeight2, d->changeover2}};

    d->bannerHolder = new QWidget;
    d->bannerHolder->setObjectName(QStringLiteral("wagonEditBanner"));
    auto* bannerLayout = new QVBoxLayout(d->bannerHolder);
    bannerLayout->setContentsMargins(0, 0, 0, 0);

    d->cancel = VeylStyle::textButton(t.commonCancel());
    d->cancel->setObjectName(QStringLiteral("wagonEditCancel"));
    connect(d->cancel, &QPushButton::clicked, this, &WagonEditPage::cancel);
    d->save = VeylStyle::filledButton(t.commonSave());
    d->save->setObjectName(QStringLiteral("wagonEditSave"));
    d->save->setMinimumWidth(120);
    auto* saveLayout = new QHBoxLayout(d->save);
    saveLayout->setContentsMargins(0, 0, 0, 0);
    d->saving = new VeylCircularProgress(18, 2);
    d->saving->setValue(std::nullopt);
    d->saving->hide();
    saveLayout->addWidget(d->saving, 0, Qt::AlignCenter);
    connect(d->save, &QPushButton::clicked, this, [this] { detach(save(), this, QStringLiteral("Wagen speichern")); });

    QList<VeylFormSection> sections;
    sections.append({t.sectionMasterData(), std::nullopt, {d->number, d->wagonClass, d->keeper, d->keeperEmail}});
    sections.append({t.sectionDimensions(), std::nullopt, {d->axles, d->length, d->tare, d->maxLoad}});
    sections.append({t.sectionBrake(), t.sectionBrakeNote(),
                     {switchRow(t.automaticLoadBraking(), t.automaticLoadBrakingNote(), d->automatic),
                      switchRow(t.threeStageLoadBraking(), std::nullopt, d->threeStage), d->brakedEmpty,
                      d->brakedLoaded, d->changeover1, d->valves, d->brakeBlock, d->handbrake, d->handbrakeForce,
                      // The fields of three stages come last, so that their absence leaves no gap.
                      d->brakedFull, d->changeover2}});
    sections.append({t.sectionRevision(), std::nullopt, {d->revision}});
    auto* form = new VeylForm(sections, {d->cancel, d->save}, d->bannerHolder);

    // The form scrolls its sections itself and keeps the actions below them.
    outer->addWidget(form, 1);

    // The entries as the editor opens.
    const rail::Wagon& e = m->entries();
    d->wagonClass->setValue(e.wagonClass);
    d->keeper->setValue(e.keeper);
    d->keeperEmail->setValue(e.keeperEmail);

    connect(m_model, &WagonEditViewModel::changed, this, &WagonEditPage::refresh);
    refresh();
}

WagonEditPage::~WagonEditPage() = default;

void WagonEditPage::refresh()
{
    const VeylLocalizations& t = veylTexts();
    WagonEditViewModel* m = m_model;
    d->title->setText(m->isNew() ? t.wagonEditNew()
                                 : t.wagonEditExisting(rail::WagonNumber::formatDigits(m->wagon()->number.digits())));

    std::optional<QString> numberError;
    if (const std::optional<WagonEditProblem> problem = m->problem())
        numberError = *problem == WagonEditProblem::numberMissing ? t.wagonNumberRequired() : t.wagonNumberInvalid();
    d->number->setError(numberError);
    if (!m->isNew() && d->number->text() != m->numberText())
        d->number->setValue(m->numberText());

    const rail::Wagon& e = m->entries();
    d->wagonClass->setValue(e.wagonClass);
    d->keeper->setValue(e.keeper);
    d->keeperEmail->setValue(e.keeperEmail);
    d->axles->setValue(editorNumber(e.axles));
    d->length->setValue(e.lengthOverBuffers);
    d->tare->setValue(e.tare);
    d->maxLoad->setValue(e.maxLoad);
    {
        const QSignalBlocker a(d->automatic);
        const QSignalBlocker b(d->threeStage);
        d->automatic->setChecked(e.brakeData.automaticLoadBraking);
        d->threeStage->setChecked(e.brakeData.threeStageLoadBraking);
    }
    d->brakedEmpty->setValue(e.brakeData.brakedWeightEmpty);
    d->brakedLoaded->setValue(e.brakeData.brakedWeightLoaded);
    d->brakedFull->setValue(e.brakeData.brakedWeightFull);
    d->changeover1->setValue(e.brakeData.changeoverWeight1);
    d->changeover2->setValue(e.brakeData.changeoverWeight2);
    d->valves->setValue(editorNumber(e.controlValves));
    d->brakeBlock->setValue(e.brakeBlock);
    d->handbrake->setValue(e.handbrake);
    d->handbrakeForce->setValue(e.handbrakeForce);
    d->revision->setValue(e.revision ? std::optional<QDate>(e.revision->toQDateTime().date()) : std::nullopt);

    d->brakedFull->setVisible(e.brakeData.threeStageLoadBraking);
    d->changeover2->setVisible(e.brakeData.threeStageLoadBraking);
    d->changeover1->setVisible(!e.brakeData.automaticLoadBraking);

    for (auto it = d->required.cbegin(); it != d->required.cend(); ++it) {
        const std::optional<QString> error = m->lacks(it.key()) ? std::optional<QString>(t.fieldRequired()) : std::nullopt;
        if (auto* textField = qobject_cast<VeylTextField*>(it.value()))
            textField->setError(error);
        else if (auto* numberField = qobject_cast<VeylNumberField*>(it.value()))
            numberField->setError(error);
    }

    const bool saving = m->isSaving();
    d->save->setEnabled(!saving);
    d->cancel->setEnabled(!saving);
    d->save->setText(saving ? QString() : t.commonSave());
    d->saving->setVisible(saving);
    rebuildBanner();
}

void WagonEditPage::rebuildBanner()
{
    const VeylLocalizations& t = veylTexts();
    WagonEditViewModel* m = m_model;
    std::optional<VeylBannerLevel> level;
    QString text;
    VeylBanner::Options options;
    QPushButton* action = nullptr;
    if (m->storedConflict()) {
        level = VeylBannerLevel::warning;
        text = t.wagonAlreadyStored();
        options.icon = QStringLiteral("content_copy");
        action = VeylStyle::textButton(t.wagonOpenStored());
        action->setObjectName(QStringLiteral("wagonOpenStored"));
        connect(action, &QPushButton::clicked, this, [m] { m->openStored(); });
    } else if (m->saveFailed()) {
        level = VeylBannerLevel::critical;
        text = t.wagonSaveFailed();
        options.icon = QStringLiteral("cloud_off");
    } else if (m->showsMissing() && !m->isComplete()) {
        level = VeylBannerLevel::warning;
        options.icon = QStringLiteral("edit");
        // Without a readable number there is nothing to count: the banner
        // names the number's problem.
        if (const std::optional<WagonEditProblem> problem = m->problem())
            text = *problem == WagonEditProblem::numberMissing ? t.wagonNumberRequired() : t.wagonNumberInvalid();
        else
            text = t.wagonIncomplete(qint64(m->missing().size()));
    } else if (!m->advisories().empty()) {
        level = VeylBannerLevel::info;
        text = t.wagonClassMissingIndexLetters(m->entries().wagonClass.value_or(QString()));
        options.icon = QStringLiteral("abc");
    }

    if (d->banner && level && d->banner->level() == *level && d->banner->message() == text && !action)
        return;
    if (d->banner) {
        d->banner->hide();
        d->banner->deleteLater();
    }
    d->banner = nullptr;
    d->openStored = action;
    if (!level) {
        d->bannerHolder->hide();
        return;
    }
    options.action = action;
    d->banner = new VeylBanner(*level, text, options);
    d->bannerHolder->layout()->addWidget(d->banner);
    d->bannerHolder->show();
}

QCoro::Task<void> WagonEditPage::save()
{
    QPointer<WagonEditPage> self(this);
    QPointer<VeylSnackBarHost> messages = VeylSnackBarHost::of(this);
    const std::optional<rail::Wagon> saved = co_await m_model->save();
    if (!self || !saved)
        co_return;
    if (messages)
        messages->show(veylTexts().wagonSaved(rail::WagonNumber::formatDigits(saved->number.digits())));
    emit closed(saved);
}

void WagonEditPage::cancel()
{
    emit closed(std::nullopt);
}

QString WagonEditPage::titleText() const
{
    return d->title->text();
}

VeylBanner* WagonEditPage::banner() const
{
    return d->banner.data();
}

VeylTextField* WagonEditPage::numberField() const
{
    return d->number;
}

QWidget* WagonEditPage::field(rail::WagonRequirement requirement) const
{
    return d->required.value(requirement);
}

VeylTextField* WagonEditPage::keeperField() const
{
    return d->keeper;
}

QPushButton* WagonEditPage::saveButton() const
{
    return d->save;
}

QPushButton* WagonEditPage::cancelButton() const
{
    return d->cancel;
}

QPushButton* WagonEditPage::openStoredButton() const
{
    return d->openStored.data();
}

QCoro::Task<std::optional<rail::Wagon>> openWagonEditor(QWidget* parent, VeylStore* store,
                                                        const VeylSessionSource* sessions,
                                                        std::optional<rail::Wagon> wagon)
{
    QWidget* window = parent ? parent->window() : nullptr;
    auto* dialog = new QDialog(window);
    dialog->setObjectName(QStringLiteral("wagonEditDialog"));
    dialog->setWindowTitle(veylTexts().navWagonDatabase());
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new WagonEditPage(store, sessions, std::move(wagon), dialog);
    layout->addWidget(page);
    if (window)
        dialog->resize(window->size());
    else
        dialog->resize(900, 800);
    auto result = std::make_shared<std::optional<rail::Wagon>>();
    QObject::connect(page, &WagonEditPage::closed, dialog, [dialog, result](std::optional<rail::Wagon> saved) {
        *result = std::move(saved);
        dialog->done(result->has_value() ? QDialog::Accepted : QDialog::Rejected);
    });
    dialog->open();
    co_await qCoro(dialog, &QDialog::finished);
    dialog->deleteLater();
    co_return *result;
}

} // namespace veyl::wagons
