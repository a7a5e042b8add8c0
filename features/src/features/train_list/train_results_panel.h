#pragma once

#include "rail/train_calculator.h"
#include "rail/train_check.h"

#include <QFrame>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace veyl {
class VeylLocalizations;
class VeylNumberField;
} // namespace veyl

namespace veyl::train_list {

// The sentence of a finding of the train check.
QString findingSentence(const VeylLocalizations& texts, const rail::TrainFinding& finding);
// "Betroffen: " and the affected positions by wagon number (by their
// 1-based position where the number list ends); none without affected ones.
std::optional<QString> findingAffectedText(const VeylLocalizations& texts, const rail::TrainFinding& finding,
                                           const QStringList& numbers);
// The braked-weight percentage as shown: whole number and " %", "—" for a
// train without weight (" %" alone for a braked weight of 0).
QString brakedPercentageText(const rail::TrainCalculation& calculation);
// The line category text: its name, "ohne Last" or "über E5".
QString lineCategoryText(const VeylLocalizations& texts, const rail::TrainCalculation& calculation);
// The number of positions lacking their weight, length or braked weight.
int incompleteCount(const rail::TrainCalculation& calculation);

// The figures of the train, whether they are complete, the required
// braked-weight percentage and the findings of the train check, shown after
// every change of the list. Computes only percentages and texts.
class TrainResultsPanel : public QFrame {
    Q_OBJECT
public:
    explicit TrainResultsPanel(std::function<void(std::optional<double>)> onRequiredPercentage,
                               QWidget* parent = nullptr);

    void setTrain(const rail::TrainCalculation& calculation, const std::vector<rail::TrainFinding>& findings,
              const QStringList& numbers, std::optional<double> requiredPercentage);

    // The five figures as shown, in order (for tests and the page's own checks).
    QStringList figureTexts() const;
    // The completeness line and the finding sentences as shown; empty when hidden.
    QString completenessText() const;
    QStringList findingTexts() const;
    VeylNumberField* requiredField() const { return m_required; }

private:
    QList<QLabel*> m_values;
    QWidget* m_completeness;
    QLabel* m_completenessText;
    QWidget* m_completenessIcon;
    QWidget* m_check;
    VeylNumberField* m_required;
    QVBoxLayout* m_findings;
    QStringList m_findingTexts;
};

} // namespace veyl::train_list
