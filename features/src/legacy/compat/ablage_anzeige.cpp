#include "ablage_anzeige.h"

#include "file_export_service.h"
#include "ruduvuza.h"
#include "veyl_file_opener.h"
#include "veyl_temp_folder.h"
#include "zettel_ausgabe.h"

#include "files/veyl_file_links.h"
#include "files/veyl_file_store.h"
#include "home/frame/veyl_navigator.h"

#include "components/veyl_navigation.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "paths/path_segment.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>

namespace veyl::compat {

QString ablageName(const QString& location)
{
    const QString before = location.section(QLatin1Char('?'), 0, 0);
    const QString decoded = decodeUrlComponent(before).value_or(before);
    return decoded.section(QLatin1Char('/'), -1);
}

QCoro::Task<std::optional<QByteArray>> ablageLaden(VeylFileArea area, QString location)
{
    const Ruduvuza facade;
    VeylFileStore* files = facade.files();
    const std::optional<VeylSession> session = facade.sitzung();
    if (!files || !session || location.trimmed().isEmpty())
        co_return std::nullopt;
    try {
        co_return co_await VeylFileLinks::readLocation(files, area, location, *session);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QByteArray>> belegLaden(QString location)
{
    const Ruduvuza facade;
    VeylFileStore* files = facade.files();
    const std::optional<VeylSession> session = facade.sitzung();
    if (!files || !session || location.trimmed().isEmpty())
        co_return std::nullopt;
    try {
        if (std::optional<QByteArray> older = co_await files->readOwnLegacy(location, *session))
            co_return older;
        co_return co_await VeylFileLinks::readLocation(files, VeylFileArea::receipts, location, *session);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<void> ablageOeffnen(QPointer<QWidget> context, std::optional<QByteArray> bytes, QString name,
                                FileExportService* exports)
{
    if (!bytes) {
        if (context)
            VeylSnackBarHost::of(context)->show(QStringLiteral("Die Datei ist nicht verfügbar."));
        co_return;
    }
    const QString lower = name.toLower();
    if (lower.endsWith(QLatin1String(".pdf"))) {
        co_await ZettelAusgabe::ausgeben(*bytes, name.chopped(4));
        co_return;
    }
    static const char* const pictures[] = {".jpg", ".jpeg", ".png", ".webp", ".gif"};
    const bool picture = !name.contains(QLatin1Char('.'))
                         || std::any_of(std::begin(pictures), std::end(pictures),
                                        [&lower](const char* ext) { return lower.endsWith(QLatin1String(ext)); });
    if (picture) {
        if (!context)
            co_return;
        auto* page = new ImageViewPage(name, *bytes);
        if (VeylNavigator* navigator = VeylNavigator::of(context)) {
            QObject::connect(page, &ImageViewPage::closeRequested, navigator, [navigator, page] { navigator->remove(page); });
            navigator->push(page);
        } else {
            page->setParent(context->window(), Qt::Window);
            page->setAttribute(Qt::WA_DeleteOnClose);
            QObject::connect(page, &ImageViewPage::closeRequested, page, &QWidget::close);
            page->resize(900, 700);
            page->show();
        }
        co_return;
    }
    const QString safe = Ruduvuza::sichererName(name);
    if (!VeylFileOpening::mayOpenWithDefaultProgram(safe)) {
        // A type whose program could run what the file holds: saving only.
        co_await (exports ? *exports : FileExportService::standard()).deliverBytes(context, *bytes, safe);
        co_return;
    }
    VeylFileOpening::openWithDefaultProgram(writeTemporaryFile(safe, *bytes));
}

ImageViewPage::ImageViewPage(const QString& title, const QByteArray& bytes, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ImageViewPage"));
    setWindowTitle(title);
    m_image = QImage::fromData(bytes);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new VeylAppBar(title, this);
    auto* back = new VeylIconButton(QStringLiteral("arrow_back"), QStringLiteral("Zurück"), bar);
    back->setObjectName(QStringLiteral("imageBack"));
    bar->setLeading(back);
    auto* zoomOut = new VeylIconButton(QStringLiteral("zoom_out"), QStringLiteral("Verkleinern"), bar);
    zoomOut->setObjectName(QStringLiteral("imageZoomOut"));
    auto* zoomIn = new VeylIconButton(QStringLiteral("zoom_in"), QStringLiteral("Vergrößern"), bar);
    zoomIn->setObjectName(QStringLiteral("imageZoomIn"));
    bar->addAction(zoomOut);
    bar->addAction(zoomIn);
    column->addWidget(bar);
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_picture = new QLabel;
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setObjectName(QStringLiteral("imagePicture"));
    if (m_image.isNull())
        m_picture->setText(QStringLiteral("Das Bild lässt sich nicht anzeigen."));
    m_scroll->setWidget(m_picture);
    m_scroll->viewport()->installEventFilter(this);
    column->addWidget(m_scroll, 1);
    connect(back, &VeylIconButton::clicked, this, &ImageViewPage::closeRequested);
    connect(zoomIn, &VeylIconButton::clicked, this, [this] { setZoom(m_zoom * 1.25); });
    connect(zoomOut, &VeylIconButton::clicked, this, [this] { setZoom(m_zoom / 1.25); });
    setZoom(1.0);
}

void ImageViewPage::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    if (m_image.isNull())
        return;
    const QSize size = (QSizeF(m_image.size()) * m_zoom).toSize().expandedTo(QSize(1, 1));
    m_picture->setPixmap(QPixmap::fromImage(m_image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_picture->resize(size);
}

bool ImageViewPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport()) {
        if (event->type() == QEvent::Wheel) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            if (wheel->modifiers() & Qt::ControlModifier) {
                setZoom(m_zoom * (wheel->angleDelta().y() > 0 ? 1.15 : 1 / 1.15));
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            m_dragFrom = static_cast<QMouseEvent*>(event)->position().toPoint();
        } else if (event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() & Qt::LeftButton) {
                const QPoint delta = mouse->position().toPoint() - m_dragFrom;
                m_dragFrom = mouse->position().toPoint();
                m_scroll->horizontalScrollBar()->setValue(m_scroll->horizontalScrollBar()->value() - delta.x());
                m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->value() - delta.y());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace veyl::compat
