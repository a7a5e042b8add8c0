#include "features/shift_documents/shift_document_row.h"

#include "components/veyl_widgets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace veyl::shift_documents {

ShiftDocumentRow::ShiftDocumentRow(const ShiftDocument& paper, QWidget* parent) : QWidget(parent), m_paper(paper)
{
    setObjectName(QStringLiteral("shiftDocumentRow_") + paper.id);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    m_icon = new VeylIconView(paper.kind == ShiftDocumentKind::pdf ? QStringLiteral("picture_as_pdf")
                                                                   : QStringLiteral("image"),
                              24, this);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_title = VeylStyle::label(paper.fileName, "bodyMedium", this);
    m_title->setObjectName(QStringLiteral("shiftDocumentTitle"));
    m_title->setWordWrap(true);
    // The name on at most two lines.
    m_title->setMaximumHeight(m_title->fontMetrics().lineSpacing() * 2 + 2);
    m_title->setTextInteractionFlags(Qt::NoTextInteraction);
    m_subtitle = VeylStyle::label(QString(), "bodySmall", this);
    m_subtitle->setObjectName(QStringLiteral("shiftDocumentSubtitle"));
    m_subtitle->setWordWrap(true);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    m_trailing = new QHBoxLayout;
    m_trailing->setSpacing(0);
    m_trailing->setAlignment(Qt::AlignVCenter);
    row->addLayout(m_trailing);
}

void ShiftDocumentRow::setTapEnabled(bool enabled)
{
    m_tapEnabled = enabled;
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ShiftDocumentRow::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (m_tapEnabled && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

void ShiftDocumentRow::keyPressEvent(QKeyEvent* event)
{
    if (m_tapEnabled && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        Q_EMIT tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace veyl::shift_documents
