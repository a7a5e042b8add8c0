#pragma once

#include <QWidget>

#include <optional>

class QTimer;

namespace veyl {

// A circular progress indicator in the primary colour: a turning arc while the
// value is open, a partial ring for a known value in 0..1.
class VeylCircularProgress : public QWidget {
    Q_OBJECT
public:
    explicit VeylCircularProgress(int diameter = 40, double strokeWidth = 4, QWidget* parent = nullptr);
    // A pane with a turning circle of the standard size in its middle: the
    // loading state of a page's body.
    static QWidget* waitingPane(QWidget* parent);
    void setValue(std::optional<double> value);
    std::optional<double> value() const { return m_value; }
    bool isSpinning() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_diameter;
    double m_stroke;
    std::optional<double> m_value;
    QTimer* m_timer;
    int m_phase = 0;
};

} // namespace veyl
