#include "train_results_panel.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_form_fields.h"
#include "components/veyl_widgets.h"
#include "number/veyl_number.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_typography.h"

#include "veyl_localizations.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>
#include <variant>

namespace veyl::train_list {

namespace {

// Whole numbers rounded half away from zero, without separators.
QString whole(double value)
{
    return QString::number(qint64(std::round(value)));
}

enum class Tone { error, warning, info, success };

QColor toneColor(const VeylColors& colors, Tone tone)
{
    switch (tone) {
    case Tone::error:
        return colors.danger.base;
    case Tone::warning:
        return colors.warning.base;
    case Tone::info:
        return colors.info.base;
    case Tone::success:
        return colors.success.base;
    }
    return colors.text;
}

// One finding: the icon beside the sentence, the affected wagons below.
QWidget* findingRow(Tone tone, const QString& icon, const QString& sentence, const std::optional<QString>& affected)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(8);
    auto* iconView = new VeylIconView(icon, 18);
    iconView->setColorPicker([tone](const VeylColors& c) { return toneColor(c, tone); });
    layout->addWidget(iconView, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* text = VeylStyle::label(sentence, "bodySmall");
    text->setWordWrap(true);
    texts->addWidget(text);
    QLabel* below = nullptr;
    if (affected) {
        below = VeylStyle::label(*affected, "labelSmall");
        below->setWordWrap(true);
        texts->addWidget(below);
    }
    layout->addLayout(texts, 1);
    veylOnThemeChange(row, [row, text, below, tone] {
        const QColor color = toneColor(VeylContext::veylColors(row), tone);
        for (QLabel* label : {text, below}) {
            if (!label)
                continue;
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, color);
            label->setPalette(palette);
            label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
        }
    });
    return row;
}

Tone toneOf(rail::TrainFindingSeverity severity)
{
    switch (severity) {
    case rail::TrainFindingSeverity::violation:
        return Tone::error;
    case rail::TrainFindingSeverity::warning:
        return Tone::warning;
    case rail::TrainFindingSeverity::note:
        return Tone::info;
    }
    return Tone::info;
}

QString iconOf(rail::TrainFindingSeverity severity)
{
    switch (severity) {
    case rail::TrainFindingSeverity::violation:
        return QStringLiteral("report");
    case rail::TrainFindingSeverity::warning:
        return QStringLiteral("warning");
    case rail::TrainFindingSeverity::note:
        return QStringLiteral("info");
    }
    return QStringLiteral("info");
}

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

QString findingSentence(const VeylLocalizations& t, const rail::TrainFinding& finding)
{
    return std::visit(
        Overloaded{
            [&](const rail::LocomotiveInGRequired&) { return t.findingLocomotiveInG(); },
            [&](const rail::AllVehiclesInGRequired&) { return t.trainAllInGByValveRule(); },
            [&](const rail::LeadingVehiclesInGRequired& f) {
                return t.findingLeadingVehiclesInG(whole(f.wagons), whole(f.brakes));
            },
            [&](const rail::MinimumVehicleWeightNotMet& f) {
                return t.findingMinimumWeight(whole(f.minimumTonnes), whole(f.trainWeightThreshold));
            },
            [&](const rail::TooManyAxlesInPWithinGTrain& f) {
                return t.findingAxlesInP(QString::number(f.axles), QString::number(f.limit));
            },
            [&](const rail::BrakedAxleShareTooLow& f) {
                const double share = f.totalAxles > 0 ? double(f.brakedAxles) / f.totalAxles * 100 : 0;
                return t.findingBrakedAxleShare(whole(share), QString::number(f.brakedAxles),
                                                QString::number(f.totalAxles));
            },
            [&](const rail::EndVehicleWithoutBrake&) { return t.findingEndVehicleWithoutBrake(); },
            [&](const rail::BrakedWeightPercentageTooLow& f) {
                return t.findingPercentageTooLow(whole(f.actual), whole(f.required));
            },
            [&](const rail::BrakesCutOff&) { return t.findingBrakesCutOff(); },
            [&](const rail::BeyondTable& f) {
                QStringList parts;
                if (f.lengthBeyond)
                    parts.append(t.findingBeyondTableLength(VeylNumber::formatFixed(2, f.length)));
                if (f.weightBeyond)
                    parts.append(t.findingBeyondTableWeight(VeylNumber::formatFixed(1, f.weight)));
                return parts.join(u' ');
            },
            [&](const rail::AxleCountMissing&) { return t.findingAxleCountMissing(); },
        },
        finding);
}

std::optional<QString> findingAffectedText(const VeylLocalizations& texts, const rail::TrainFinding& finding,
                                           const QStringList& numbers)
{
    const std::vector<int>& vehicles = rail::vehiclesOf(finding);
    if (vehicles.empty())
        return std::nullopt;
    QStringList names;
    for (const int index : vehicles)
        names.append(index >= 0 && index < numbers.size() ? numbers[index] : QString::number(index + 1));
    return texts.findingAffected(names.join(QStringLiteral(", ")));
}

QString brakedPercentageText(const rail::TrainCalculation& calculation)
{
    if (!(calculation.totalWeight > 0))
        return QStringLiteral("—");
    return VeylNumber::formatWhole(calculation.brakedWeight / calculation.totalWeight * 100) + QStringLiteral(" %");
}

QString lineCategoryText(const VeylLocalizations& texts, const rail::TrainCalculation& calculation)
{
    return std::visit(Overloaded{
                          [&](const rail::LineCategoryNoLoad&) { return texts.lineCategoryNoLoadTitle(); },
                          [&](const rail::LineCategoryFound& f) { return f.category.name; },
                          [&](const rail::LineCategoryAboveHighest&) { return texts.lineCategoryAboveHighestTitle(); },
                      },
                      calculation.loadAnalysis.result);
}

int incompleteCount(const rail::TrainCalculation& calculation)
{
    QSet<int> positions;
    for (const auto* list : {&calculation.missingWeight, &calculation.missingLength, &calculation.missingBrakedWeight})
        for (const int index : *list)
            positions.insert(index);
    return int(positions.size());
}

TrainResultsPanel::TrainResultsPanel(std::function<void(std::optional<double>)> onRequiredPercentage, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("trainResults"));
    setProperty("veylCard", true);
    setFrameShape(QFrame::StyledPanel);
    const VeylLocalizations& t = veylTexts();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);

    auto* figures = new QWidget;
    auto* grid = new QGridLayout(figures);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(8);
    const QStringList labels{t.trainWeight(), t.trainLength(), t.brakedWeightAfterDeduction(),
                             t.brakedWeightPercentage(), t.requiredLineCategory()};
    for (int i = 0; i < labels.size(); ++i) {
        auto* cell = new QWidget;
        auto* cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->setSpacing(2);
        cellLayout->addWidget(VeylStyle::label(labels[i], "labelSmall"));
        auto* value = new QLabel;
        value->setObjectName(QStringLiteral("trainFigure%1").arg(i));
        const bool emphasised = i == 3;
        veylOnThemeChange(value, [value, emphasised] {
            const VeylColors c = VeylContext::veylColors(value);
            const QColor color = emphasised ? VeylContext::colors(value).primary : c.text;
            const VeylTextStyle style = VeylTypography::numeric(emphasised ? 22 : 17, color, emphasised ? 600 : 400);
            VeylStyle::applyTextStyle(value, style);
        });
        cellLayout->addWidget(value);
        grid->addWidget(cell, 0, i);
        m_values.append(value);
    }
    grid->setColumnStretch(labels.size(), 1);
    column->addWidget(figures);

    m_completeness = new QWidget;
    auto* completeRow = new QHBoxLayout(m_completeness);
    completeRow->setContentsMargins(0, 0, 0, 0);
    completeRow->setSpacing(8);
    auto* completeIcon = new VeylIconView(QStringLiteral("check_circle"), 18);
    m_completenessIcon = completeIcon;
    completeRow->addWidget(completeIcon, 0, Qt::AlignTop);
    m_completenessText = VeylStyle::label({}, "bodySmall");
    m_completenessText->setWordWrap(true);
    completeRow->addWidget(m_completenessText, 1);
    column->addWidget(m_completeness);

    m_check = new QWidget;
    auto* checkColumn = new QVBoxLayout(m_check);
    checkColumn->setContentsMargins(0, 0, 0, 0);
    checkColumn->setSpacing(8);
    checkColumn->addWidget(VeylStyle::divider());
    checkColumn->addWidget(VeylStyle::label(t.trainCheckTitle(), "titleSmall"));
    VeylNumberField::Options percentOptions;
    percentOptions.unit = QStringLiteral("%");
    m_required = new VeylNumberField(t.requiredBrakedWeightPercentage(), std::nullopt,
                                     std::move(onRequiredPercentage), percentOptions);
    m_required->setFixedWidth(300);
    checkColumn->addWidget(m_required);
    m_findings = new QVBoxLayout;
    m_findings->setSpacing(0);
    checkColumn->addLayout(m_findings);
    column->addWidget(m_check);
}

void TrainResultsPanel::setTrain(const rail::TrainCalculation& calculation, const std::vector<rail::TrainFinding>& findings,
                             const QStringList& numbers, std::optional<double> requiredPercentage)
{
    const VeylLocalizations& t = veylTexts();
    const QStringList values{VeylNumber::formatFixed(1, calculation.totalWeight) + QStringLiteral(" t"),
                             VeylNumber::formatFixed(2, calculation.totalLength) + QStringLiteral(" m"),
                             VeylNumber::formatFixed(1, calculation.brakedWeight) + QStringLiteral(" t"),
                             brakedPercentageText(calculation), lineCategoryText(t, calculation)};
    for (int i = 0; i < values.size(); ++i)
        m_values[i]->setText(values[i]);

    const bool hasPositions = calculation.length() > 0;
    m_completeness->setVisible(hasPositions);
    m_check->setVisible(hasPositions);
    auto* icon = static_cast<VeylIconView*>(m_completenessIcon);
    const bool complete = calculation.isComplete();
    const Tone tone = complete ? Tone::success : Tone::warning;
    icon->setIconName(complete ? QStringLiteral("check_circle") : QStringLiteral("warning"));
    icon->setColorPicker([tone](const VeylColors& c) { return toneColor(c, tone); });
    m_completenessText->setText(complete ? t.trainComplete() : t.trainIncomplete(incompleteCount(calculation)));
    m_completenessText->setStyleSheet(
        QStringLiteral("color: %1;").arg(toneColor(VeylContext::veylColors(this), tone).name()));

    if (requiredPercentage)
        m_required->setValue(std::round(*requiredPercentage));
    else
        m_required->setValue(std::nullopt);

    while (QLayoutItem* item = m_findings->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_findingTexts.clear();
    if (!hasPositions)
        return;
    for (const rail::TrainFinding& finding : findings) {
        const QString sentence = findingSentence(t, finding);
        const std::optional<QString> affected = findingAffectedText(t, finding, numbers);
        const rail::TrainFindingSeverity severity = rail::severityOf(finding);
        m_findings->addWidget(findingRow(toneOf(severity), iconOf(severity), sentence, affected));
        m_findingTexts.append(affected ? sentence + u'\n' + *affected : sentence);
    }
    if (findings.empty()) {
        m_findings->addWidget(findingRow(Tone::success, QStringLiteral("verified"), t.trainCheckClear(), std::nullopt));
        m_findingTexts.append(t.trainCheckClear());
    }
}

QStringList TrainResultsPanel::figureTexts() const
{
    QStringList texts;
    for (const QLabel* value : m_values)
        texts.append(value->text());
    return texts;
}

QString TrainResultsPanel::completenessText() const
{
    return m_completeness->isHidden() ? QString() : m_completenessText->text();
}

QStringList TrainResultsPanel::findingTexts() const
{
    return m_findingTexts;
}

} // namespace veyl::train_list
