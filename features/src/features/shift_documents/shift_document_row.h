#pragma once

#include "shift_documents/shift_document.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace veyl {
class VeylIconView;
} // namespace veyl

namespace veyl::shift_documents {

// One dense row of a paper, shared by the employee's list and the upload
// section: the kind's icon, the file name on at most two lines, a subtitle
// line and a trailing area the owner fills. Tapping (click, Enter, Space)
// reports tapped() while taps are on.
class ShiftDocumentRow : public QWidget {
    Q_OBJECT
public:
    explicit ShiftDocumentRow(const ShiftDocument& paper, QWidget* parent = nullptr);

    const ShiftDocument& paper() const { return m_paper; }
    QLabel* title() const { return m_title; }
    QLabel* subtitle() const { return m_subtitle; }
    QHBoxLayout* trailing() const { return m_trailing; }
    void setTapEnabled(bool enabled);
    bool isTapEnabled() const { return m_tapEnabled; }

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ShiftDocument m_paper;
    VeylIconView* m_icon;
    QLabel* m_title;
    QLabel* m_subtitle;
    QHBoxLayout* m_trailing;
    bool m_tapEnabled = true;
};

} // namespace veyl::shift_documents
