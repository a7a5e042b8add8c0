#include "components/veyl_stored_image.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_progress.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_icons.h"

#include <QPainter>

namespace veyl {

VeylStoredImage::VeylStoredImage(Loader loader, int width, int height, QWidget* parent)
    : QWidget(parent), m_width(width), m_height(height), m_alive(std::make_shared<bool>(true)),
      m_progress(new VeylCircularProgress(20, 2, this))
{
    if (width > 0 && height > 0)
        setFixedSize(width, height);
    setLoader(std::move(loader));
}

VeylStoredImage::~VeylStoredImage()
{
    *m_alive = false;
}

QSize VeylStoredImage::sizeHint() const
{
    return QSize(m_width > 0 ? m_width : 96, m_height > 0 ? m_height : 96);
}

void VeylStoredImage::setLoader(Loader loader)
{
    m_loader = std::move(loader);
    ++m_generation;
    m_state = State::pending;
    m_image = QImage();
    m_progress->show();
    update();
    if (!m_loader) {
        finish(std::nullopt);
        return;
    }
    detach(load(m_loader, m_alive, m_generation), this, QStringLiteral("Bild laden"));
}

QCoro::Task<void> VeylStoredImage::load(Loader loader, std::shared_ptr<bool> alive, int generation)
{
    std::optional<QByteArray> bytes;
    try {
        bytes = co_await loader();
    } catch (...) {
        // A failed load shows the same as no bytes.
        bytes.reset();
    }
    if (!*alive || generation != m_generation)
        co_return;
    finish(std::move(bytes));
}

void VeylStoredImage::finish(std::optional<QByteArray> bytes)
{
    m_progress->hide();
    if (!bytes || bytes->isEmpty()) {
        m_state = State::unavailable;
    } else if (m_image.loadFromData(*bytes); m_image.isNull()) {
        m_state = State::broken;
    } else {
        m_state = State::image;
    }
    update();
    emit stateChanged(m_state);
}

void VeylStoredImage::resizeEvent(QResizeEvent*)
{
    const QSize s = m_progress->sizeHint();
    m_progress->setGeometry(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
}

void VeylStoredImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QColor muted = VeylContext::veylColors(this).textMuted;
    switch (m_state) {
    case State::pending: break;
    case State::image: {
        // Fill the box and crop what overflows.
        const QSize scaled = m_image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        p.setClipRect(rect());
        p.drawImage(target, m_image);
        break;
    }
    case State::broken: VeylIcons::paint(p, rect(), QStringLiteral("broken_image"), muted, 24); break;
    case State::unavailable: VeylIcons::paint(p, rect(), QStringLiteral("image_not_supported"), muted, 24); break;
    }
}

} // namespace veyl
