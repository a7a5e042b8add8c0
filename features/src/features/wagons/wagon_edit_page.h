#pragma once

#include "rail/wagon.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace veyl {
class VeylBanner;
class VeylDateField;
class VeylNumberField;
class VeylSessionSource;
class VeylStore;
class VeylSwitch;
class VeylTextField;
} // namespace veyl

namespace veyl::wagons {

class WagonEditViewModel;

// The wagon editor: one record of the shared wagon database in four form
// sections, a banner that says why it cannot be saved (or that the number
// is already stored), and cancel and save. Emits `closed` with the saved
// wagon, or with none when left without saving.
class WagonEditPage : public QWidget {
    Q_OBJECT
public:
    WagonEditPage(VeylStore* store, const VeylSessionSource* sessions, std::optional<rail::Wagon> wagon,
                  QWidget* parent = nullptr);
    ~WagonEditPage() override;

    WagonEditViewModel* viewModel() const { return m_model; }

    // Saves; on success shows the message and closes with the wagon.
    [[nodiscard]] QCoro::Task<void> save();
    void cancel();

    // Parts of the screen (tests, render).
    QString titleText() const;
    VeylBanner* banner() const;
    VeylTextField* numberField() const;
    QWidget* field(rail::WagonRequirement requirement) const;
    VeylTextField* keeperField() const;
    QPushButton* saveButton() const;
    QPushButton* cancelButton() const;
    QPushButton* openStoredButton() const;

signals:
    void closed(std::optional<veyl::rail::Wagon> saved);

private:
    void refresh();
    void rebuildBanner();

    struct Private;
    std::unique_ptr<Private> d;
    WagonEditViewModel* m_model;
};

// Opens the editor for a wagon (none: a new one) as a full-window dialog over
// the parent's window; completes with the saved wagon, or none when the
// editor was closed without saving.
[[nodiscard]] QCoro::Task<std::optional<rail::Wagon>> openWagonEditor(QWidget* parent, VeylStore* store,
                                                                      const VeylSessionSource* sessions,
                                                                      std::optional<rail::Wagon> wagon = std::nullopt);

} // namespace veyl::wagons
