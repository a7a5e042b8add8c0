#include "train_list_locomotive.h"

#include "train_list_view_model.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_form.h"
#include "components/veyl_form_fields.h"
#include "components/veyl_input_frame.h"
#include "components/veyl_wagon_number_field.h"
#include "components/veyl_widgets.h"
#include "number/veyl_number.h"
#include "rail/train_calculator.h"
#include "theme/veyl_colors.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace veyl::train_list {

namespace {

template <typename T>
void apply(std::optional<T>& field, const std::optional<std::optional<T>>& change)
{
    if (change)
        field = *change;
}

std::optional<int> roundedWhole(std::optional<double> value)
{
    if (!value || !std::isfinite(*value) || std::fabs(*value) > 1e9)
        return std::nullopt;
    return int(std::round(*value));
}

} // namespace

rail::Locomotive locomotiveWith(const rail::Locomotive& locomotive, const LocomotiveChange& change)
{
    rail::Locomotive result = locomotive;
    apply(result.number, change.number);
    apply(result.tare, change.tare);
    apply(result.brakedG, change.brakedG);
    apply(result.brakedP, change.brakedP);
    apply(result.axles, change.axles);
    apply(result.lengthOverBuffers, change.length);
    apply(result.minimumBrakePercentage, change.percentage);
    apply(result.brakeBlock, change.blockKind);
    apply(result.handbrakeForce, change.handbrakeForce);
    return result;
}

QString locomotiveSummary(const VeylLocalizations& texts, const rail::Locomotive& locomotive)
{
    QStringList parts;
    if (locomotive.number)
        parts.append(rail::WagonNumber::formatDigits(locomotive.number->digits()));
    if (locomotive.tare)
        parts.append(VeylNumber::formatFixed(1, *locomotive.tare) + QStringLiteral(" t"));
    if (locomotive.axles)
        parts.append(QString::number(*locomotive.axles) + u' ' + texts.axles());
    return parts.join(QStringLiteral(" · "));
}

TrainListLocomotive::TrainListLocomotive(TrainListViewModel* model, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("trainListLocomotive"));
    const VeylLocalizations& t = veylTexts();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* head = new QWidget;
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 4, 0, 4);
    m_toggle = new QToolButton;
    m_toggle->setObjectName(QStringLiteral("locomotiveToggle"));
    m_toggle->setArrowType(Qt::RightArrow);
    m_toggle->setAutoRaise(true);
    m_toggle->setCheckable(true);
    headRow->addWidget(m_toggle, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(VeylStyle::label(t.locomotiveSection(), "titleSmall"));
    m_subtitle = VeylStyle::label({}, "bodySmall");
    m_subtitle->setWordWrap(true);
    titles->addWidget(m_subtitle);
    headRow->addLayout(titles, 1);
    column->addWidget(head);

    m_body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(0, 0, 0, 12);
    bodyColumn->setSpacing(8);

    VeylWagonNumberField::Options numberOptions;
    numberOptions.onChanged = [this](const QString& text) { numberEdited(text); };
    // The formatter writes the check digit into the text already.
    numberOptions.showCheckDigit = false;
    m_number = new VeylWagonNumberField(numberOptions);
    m_number->setObjectName(QStringLiteral("locomotiveNumber"));
    m_number->setInputMethodHints(Qt::ImhDigitsOnly);
    m_numberFrame = new VeylInputFrame(t.locomotiveNumber(), m_number);

    const auto number = [this](const QString& label, int decimals, std::optional<QString> unit,
                               std::function<LocomotiveChange(std::optional<double>)> make) {
        VeylNumberField::Options options;
        options.decimals = decimals;
        options.unit = std::move(unit);
        return new VeylNumberField(label, std::nullopt,
                                   [this, make = std::move(make)](std::optional<double> value) { change(make(value)); },
                                   options);
    };
    m_tare = number(t.locomotiveTare(), 1, QStringLiteral("t"), [](auto v) { LocomotiveChange c; c.tare = v; return c; });
    m_brakedG = number(t.locomotiveBrakedG(), 0, QStringLiteral("t"),
                       [](auto v) { LocomotiveChange c; c.brakedG = v; return c; });
    m_brakedP = number(t.locomotiveBrakedP(), 0, QStringLiteral("t"),
                       [](auto v) { LocomotiveChange c; c.brakedP = v; return c; });
    m_axles = number(t.locomotiveAxles(), 0, std::nullopt,
                     [](auto v) { LocomotiveChange c; c.axles = roundedWhole(v); return c; });
    m_length = number(t.locomotiveLength(), 2, QStringLiteral("m"),
                      [](auto v) { LocomotiveChange c; c.length = v; return c; });
    m_percentage = number(t.requiredBrakedWeightPercentage(), 0, QStringLiteral("%"),
                          [](auto v) { LocomotiveChange c; c.percentage = v; return c; });
    m_block = new VeylTextField(t.brakeBlock(), std::nullopt, [this](std::optional<QString> value) {
        LocomotiveChange c;
        c.blockKind = value;
        change(c);
    });
    m_force = number(t.handbrakeForce(), 1, QStringLiteral("kN"),
                     [](auto v) { LocomotiveChange c; c.handbrakeForce = v; return c; });
    m_tare->setObjectName(QStringLiteral("locomotiveTare"));
    m_brakedP->setObjectName(QStringLiteral("locomotiveBrakedP"));
    m_axles->setObjectName(QStringLiteral("locomotiveAxles"));

    bodyColumn->addWidget(new VeylFormFields(VeylFormSection{
        QString(), std::nullopt,
        {m_numberFrame, m_tare, m_brakedG, m_brakedP, m_axles, m_length, m_percentage, m_block, m_force}}));

    m_preview = new QWidget;
    auto* previewColumn = new QVBoxLayout(m_preview);
    previewColumn->setContentsMargins(0, 4, 0, 0);
    previewColumn->setSpacing(4);
    auto* firstLine = new QHBoxLayout;
    firstLine->setSpacing(8);
    m_previewIcon = new VeylIconView(QStringLiteral("check_circle"), 18);
    firstLine->addWidget(m_previewIcon);
    m_previewPosition = VeylStyle::label({}, "bodySmall");
    firstLine->addWidget(m_previewPosition, 1);
    previewColumn->addLayout(firstLine);
    m_previewValue = VeylStyle::label({}, "bodyMedium");
    m_previewValue->setWordWrap(true);
    previewColumn->addWidget(m_previewValue);
    bodyColumn->addWidget(m_preview);
    column->addWidget(m_body);
    m_body->setVisible(false);

    connect(m_toggle, &QToolButton::toggled, this, [this](bool on) { setExpanded(on); });
    connect(m_model, &TrainListViewModel::changed, this, &TrainListLocomotive::refresh);
    refresh();
}

void TrainListLocomotive::setExpanded(bool expanded)
{
    if (m_toggle->isChecked() != expanded)
        m_toggle->setChecked(expanded);
    m_toggle->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    m_body->setVisible(expanded);
}

bool TrainListLocomotive::isExpanded() const
{
    return m_toggle->isChecked();
}

void TrainListLocomotive::change(const LocomotiveChange& c)
{
    m_model->setLocomotive(locomotiveWith(m_model->locomotive(), c));
}

void TrainListLocomotive::numberEdited(const QString& text)
{
    m_shownNumber = rail::WagonNumber::tryParse(text);
    LocomotiveChange c;
    c.number = m_shownNumber;
    change(c);
    refresh();
}

void TrainListLocomotive::refresh()
{
    const VeylLocalizations& t = veylTexts();
    const rail::Locomotive& locomotive = m_model->locomotive();
    m_subtitle->setText(locomotive.isEmpty() ? t.locomotiveNote() : locomotiveSummary(t, locomotive));

    if (locomotive.number != m_shownNumber) {
        m_shownNumber = locomotive.number;
        m_number->setText(locomotive.number ? rail::WagonNumber::formatDigits(locomotive.number->digits()) : QString());
    }
    const std::optional<QString> series = locomotive.number ? locomotive.number->tractiveUnitClass() : std::nullopt;
    m_numberFrame->setHelpText(series ? std::optional<QString>(t.locomotiveSeries() + QStringLiteral(": ") + *series)
                                      : std::nullopt);
    m_numberFrame->setEmpty(m_number->text().isEmpty());

    m_tare->setValue(locomotive.tare);
    m_brakedG->setValue(locomotive.brakedG);
    m_brakedP->setValue(locomotive.brakedP);
    m_axles->setValue(locomotive.axles ? std::optional<double>(*locomotive.axles) : std::nullopt);
    m_length->setValue(locomotive.lengthOverBuffers);
    m_percentage->setValue(locomotive.minimumBrakePercentage);
    m_block->setValue(locomotive.brakeBlock);
    m_force->setValue(locomotive.handbrakeForce);

    m_preview->setVisible(locomotive.isNotEmpty());
    if (locomotive.isEmpty())
        return;
    const rail::TrainCalculation consist = rail::TrainCalculator::ofPositions(m_model->positions(), m_model->timetable());
    const rail::VehicleBrakePosition position = locomotive.positionAt(m_model->timetable(), consist.totalWeight);
    const bool inG = position == rail::VehicleBrakePosition::g;
    m_previewIcon->setIconName(inG ? QStringLiteral("info") : QStringLiteral("check_circle"));
    m_previewPosition->setText(inG ? t.locomotiveRunsInG() : t.locomotiveRunsInP());
    const std::optional<int> value =
        locomotive.brakeSheetBrakedWeight(m_model->timetable(), consist.totalLength, consist.totalWeight);
    if (value) {
        m_previewValue->setText(t.locomotiveBrakeSheetValue(QString::number(*value)));
        VeylStyle::setTone(m_previewValue, "");
        m_previewValue->setStyleSheet(QStringLiteral("font-weight: 500;"));
    } else {
        m_previewValue->setText(t.locomotiveMissing());
        m_previewValue->setStyleSheet({});
        VeylStyle::setTone(m_previewValue, "muted");
    }
}

QString TrainListLocomotive::subtitleText() const
{
    return m_subtitle->text();
}

bool TrainListLocomotive::previewShown() const
{
    return !m_preview->isHidden();
}

QString TrainListLocomotive::previewPositionText() const
{
    return m_previewPosition->text();
}

QString TrainListLocomotive::previewValueText() const
{
    return m_previewValue->text();
}

QString TrainListLocomotive::numberHelpText() const
{
    return m_numberFrame->helpWidget() && !m_numberFrame->helpWidget()->isHidden() ? m_numberFrame->helpWidget()->text()
                                                                                   : QString();
}

} // namespace veyl::train_list
