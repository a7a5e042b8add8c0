#pragma once

#include "rail/train.h"

#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;

namespace veyl {
class VeylLocalizations;
class VeylNumberField;
class VeylTextField;
class VeylInputFrame;
class VeylWagonNumberField;
class VeylIconView;
} // namespace veyl

namespace veyl::train_list {

class TrainListViewModel;

// Which fields of a locomotive a change sets; a field whose flag is set
// takes the given value, also when that value is none (cleared).
struct LocomotiveChange {
    std::optional<std::optional<rail::WagonNumber>> number;
    std::optional<std::optional<double>> tare;
    std::optional<std::optional<double>> brakedG;
    std::optional<std::optional<double>> brakedP;
    std::optional<std::optional<int>> axles;
    std::optional<std::optional<double>> length;
    std::optional<std::optional<double>> percentage;
    std::optional<std::optional<QString>> blockKind;
    std::optional<std::optional<double>> handbrakeForce;
};

// A copy of the locomotive with the set fields of the change replaced.
rail::Locomotive locomotiveWith(const rail::Locomotive& locomotive, const LocomotiveChange& change);
// The summary line: number, tare with " t", axles with their word; " · " between.
QString locomotiveSummary(const VeylLocalizations& texts, const rail::Locomotive& locomotive);

// The locomotive block of the train list page: an expandable row with the
// locomotive's nine fields and, once anything is entered, the brake
// position it runs in and the braked weight that goes onto the brake sheet
// for the present consist. Edits the view model's locomotive only.
class TrainListLocomotive : public QWidget {
    Q_OBJECT
public:
    explicit TrainListLocomotive(TrainListViewModel* model, QWidget* parent = nullptr);

    void setExpanded(bool expanded);
    bool isExpanded() const;
    // Shows the view model's state; the number field follows a locomotive
    // set elsewhere (a list opened, a new list started).
    void refresh();

    QString subtitleText() const;
    bool previewShown() const;
    QString previewPositionText() const;
    QString previewValueText() const;
    VeylWagonNumberField* numberField() const { return m_number; }
    QString numberHelpText() const;
    VeylNumberField* axlesField() const { return m_axles; }
    VeylNumberField* brakedPField() const { return m_brakedP; }
    VeylNumberField* tareField() const { return m_tare; }

private:
    void change(const LocomotiveChange& change);
    void numberEdited(const QString& text);

    TrainListViewModel* m_model;
    QToolButton* m_toggle;
    QLabel* m_subtitle;
    QWidget* m_body;
    VeylWagonNumberField* m_number;
    VeylInputFrame* m_numberFrame;
    VeylNumberField* m_tare;
    VeylNumberField* m_brakedG;
    VeylNumberField* m_brakedP;
    VeylNumberField* m_axles;
    VeylNumberField* m_length;
    VeylNumberField* m_percentage;
    VeylTextField* m_block;
    VeylNumberField* m_force;
    QWidget* m_preview;
    VeylIconView* m_previewIcon;
    QLabel* m_previewPosition;
    QLabel* m_previewValue;
    // The number the field shows; a different number in the view model
    // (set elsewhere) replaces the text.
    std::optional<rail::WagonNumber> m_shownNumber;
};

} // namespace veyl::train_list
