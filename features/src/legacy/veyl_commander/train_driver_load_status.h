#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace veyl::legacy::tf_admin {
class TrainDriverProvider;
}

namespace veyl::veyl_commander {

// The strip above the planner's tabs about the tenant's train-driver list:
// a progress row while it loads, nothing once it holds drivers, otherwise a
// banner with the load error (or that no driver has an app account) and
// "Erneut laden". Follows the list's changed().
class TrainDriverLoadStatus : public QWidget {
public:
    explicit TrainDriverLoadStatus(legacy::tf_admin::TrainDriverProvider* liste, QWidget* parent = nullptr);

    // The text shown; "" while nothing is shown.
    QString text() const;
    bool zeigtFehler() const { return m_fehler; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void aktualisieren();

    legacy::tf_admin::TrainDriverProvider* m_liste;
    QProgressBar* m_fortschritt;
    QLabel* m_text;
    QPushButton* m_neu;
    bool m_fehler = false;
};

} // namespace veyl::veyl_commander
