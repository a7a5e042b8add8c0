#include "features/shift_documents/shift_document_viewer.h"

#include "features/shift_documents/shift_document_cache.h"
#include "features/shift_documents/shift_document_texts.h"

#include "legacy/compat/veyl_file_opener.h"

#include "shift_documents/shift_document_repository.h"

#include "components/veyl_navigation.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "home/frame/veyl_navigator.h"

#include "errors/failure_text.h"
#include "veyl_localizations.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPdfDocument>
#include <QPdfView>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace veyl::shift_documents {

namespace {

constexpr double kMinZoom = 0.5;
constexpr double kMaxZoom = 8.0;

// A picture fitted into the area and centred; Ctrl and the wheel zoom from
// 0.5 to 8 times the fitted size, dragging pans.
class ZoomableImage : public QScrollArea {
public:
    explicit ZoomableImage(QImage image, QWidget* parent = nullptr) : QScrollArea(parent), m_image(std::move(image))
    {
        setObjectName(QStringLiteral("shiftDocumentImage"));
        setFrameShape(QFrame::NoFrame);
        setAlignment(Qt::AlignCenter);
        m_picture = new QLabel;
        m_picture->setAlignment(Qt::AlignCenter);
        setWidget(m_picture);
        viewport()->installEventFilter(this);
    }

    double zoom() const { return m_zoom; }
    void setZoom(double zoom)
    {
        m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
        refresh();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        refresh();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != viewport())
            return QScrollArea::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            if (!(wheel->modifiers() & Qt::ControlModifier))
                return false;
            setZoom(m_zoom * (wheel->angleDelta().y() > 0 ? 1.25 : 0.8));
            return true;
        }
        case QEvent::MouseButtonPress:
            m_dragFrom = static_cast<QMouseEvent*>(event)->position().toPoint();
            return false;
        case QEvent::MouseMove: {
            auto* move = static_cast<QMouseEvent*>(event);
            if (!(move->buttons() & Qt::LeftButton))
                return false;
            const QPoint at = move->position().toPoint();
            const QPoint delta = at - m_dragFrom;
            m_dragFrom = at;
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
            verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
            return true;
        }
        default:
            return false;
        }
    }

private:
    void refresh()
    {
        const QSize area = viewport()->size();
        if (m_image.isNull() || area.isEmpty())
            return;
        const QSize fitted = m_image.size().scaled(area, Qt::KeepAspectRatio);
        const QSize shown = (QSizeF(fitted) * m_zoom).toSize().expandedTo(QSize(1, 1));
        m_picture->setPixmap(QPixmap::fromImage(m_image.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        m_picture->resize(shown.expandedTo(area));
    }

    QImage m_image;
    QLabel* m_picture;
    double m_zoom = 1.0;
    QPoint m_dragFrom;
};

} // namespace

struct ShiftDocumentViewerPage::Private {
    ShiftDocument document;
    QByteArray bytes;
    std::optional<QString> cachedFile;
    QBuffer buffer;
    QPdfDocument* pdf = nullptr;
    ZoomableImage* image = nullptr;
    bool showsContent = false;
    QLabel* bottom = nullptr;
    VeylIconButton* openWith = nullptr;
    VeylIconButton* back = nullptr;
};

ShiftDocumentViewerPage::ShiftDocumentViewerPage(ShiftDocument document, QByteArray bytes,
                                                 std::optional<QString> cachedFile, std::optional<DateTime> keptUntil,
                                                 QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("ShiftDocumentViewerPage"));
    const VeylLocalizations& texts = veylTexts();
    d->document = std::move(document);
    d->bytes = std::move(bytes);
    d->cachedFile = std::move(cachedFile);
    setWindowTitle(d->document.fileName);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new VeylAppBar(d->document.fileName, this);
    bar->titleLabel()->setTextFormat(Qt::PlainText);
    d->back = new VeylIconButton(QStringLiteral("arrow_back"), QString(), bar);
    d->back->setObjectName(QStringLiteral("shiftDocumentBack"));
    bar->setLeading(d->back);
    connect(d->back, &VeylIconButton::clicked, this, &ShiftDocumentViewerPage::closeRequested);
    if (d->cachedFile) {
        d->openWith = new VeylIconButton(QStringLiteral("open_in_new"), texts.shiftDocumentsOpenWith(), bar);
        d->openWith->setObjectName(QStringLiteral("shiftDocumentOpenWith"));
        bar->addAction(d->openWith);
        connect(d->openWith, &VeylIconButton::clicked, this, &ShiftDocumentViewerPage::openExternally);
    }
    column->addWidget(bar);

    QWidget* body = nullptr;
    if (d->document.kind == ShiftDocumentKind::pdf) {
        d->buffer.setData(d->bytes);
        d->buffer.open(QIODevice::ReadOnly);
        d->pdf = new QPdfDocument(this);
        d->pdf->load(&d->buffer);
        if (d->pdf->status() == QPdfDocument::Status::Ready && d->pdf->pageCount() > 0) {
            auto* view = new QPdfView(this);
            view->setObjectName(QStringLiteral("shiftDocumentPdf"));
            view->setDocument(d->pdf);
            view->setPageMode(QPdfView::PageMode::MultiPage);
            view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
            body = view;
            d->showsContent = true;
        }
    } else {
        QImage picture = QImage::fromData(d->bytes);
        if (!picture.isNull()) {
            d->image = new ZoomableImage(std::move(picture), this);
            body = d->image;
            d->showsContent = true;
        }
    }
    if (!body) {
        auto* notice = VeylStyle::label(texts.shiftDocumentsViewerFailed(), "bodyMedium", this);
        notice->setObjectName(QStringLiteral("shiftDocumentNotice"));
        VeylStyle::setTone(notice, "muted");
        notice->setAlignment(Qt::AlignCenter);
        notice->setWordWrap(true);
        notice->setContentsMargins(16, 16, 16, 16);
        body = notice;
    }
    column->addWidget(body, 1);

    const bool keeps = keptUntil.has_value();
    d->bottom = VeylStyle::label(keeps ? texts.shiftDocumentsDeviceCopy(ShiftDocumentTexts::dateTime(texts, *keptUntil))
                                       : texts.shiftDocumentsNoDeviceCopy(),
                                 "bodySmall", this);
    d->bottom->setObjectName(QStringLiteral("shiftDocumentCopyLine"));
    VeylStyle::setTone(d->bottom, "muted");
    d->bottom->setAlignment(Qt::AlignCenter);
    d->bottom->setWordWrap(true);
    d->bottom->setContentsMargins(16, 8, 16, 8);
    column->addWidget(d->bottom);
}

ShiftDocumentViewerPage::~ShiftDocumentViewerPage() = default;

const ShiftDocument& ShiftDocumentViewerPage::document() const { return d->document; }

bool ShiftDocumentViewerPage::showsContent() const { return d->showsContent; }

QString ShiftDocumentViewerPage::bottomLine() const { return d->bottom->text(); }

QAbstractButton* ShiftDocumentViewerPage::openWithButton() const { return d->openWith; }

QAbstractButton* ShiftDocumentViewerPage::backButton() const { return d->back; }

std::optional<double> ShiftDocumentViewerPage::imageZoom() const
{
    if (!d->image)
        return std::nullopt;
    return d->image->zoom();
}

void ShiftDocumentViewerPage::setImageZoom(double zoom)
{
    if (d->image)
        d->image->setZoom(zoom);
}

void ShiftDocumentViewerPage::openExternally()
{
    if (!d->cachedFile)
        return;
    try {
        // Through the allow-list and without a shell; a refusal of the
        // platform is not reported, as the user sees nothing open.
        compat::VeylFileOpening::openWithDefaultProgram(*d->cachedFile);
    } catch (...) {
        const VeylLocalizations& texts = veylTexts();
        VeylSnackBarHost::of(this)->show(
            ShiftDocumentTexts::failure(texts.shiftDocumentsOpenFailed(), texts, std::current_exception()));
    }
}

QCoro::Task<void> openShiftDocument(QPointer<QWidget> context, std::shared_ptr<ShiftDocumentRepository> repository,
                                    ShiftDocument paper, std::optional<DateTime> shiftEnd)
{
    const VeylSession session = repository->sessions().requireSession();
    const DateTime keep = ShiftDocumentCache::keepUntil(paper.dayKey, shiftEnd);
    std::optional<QString> file = ShiftDocumentCache::find(paper, session);
    std::optional<QByteArray> bytes;
    if (file) {
        QFile copy(*file);
        if (copy.open(QIODevice::ReadOnly))
            bytes = copy.readAll();
        if (!bytes || copy.error() != QFileDevice::NoError) {
            file.reset();
            bytes.reset();
        }
    }
    if (!bytes) {
        QCoro::Task<QByteArray> downloading = repository->download(paper);
        bytes = co_await std::move(downloading);
        file = ShiftDocumentCache::write(paper, *bytes, session, keep);
    }
    if (paper.userId == session.user().value() && !paper.readAt) {
        try {
            QCoro::Task<bool> marking = repository->markSeen(paper.id);
            co_await std::move(marking);
        } catch (...) {
            shiftDocumentsLog(QStringLiteral("readAt nicht gesetzt (") + veylFailureText(std::current_exception())
                              + u')');
        }
    }
    if (!context)
        co_return;
    const std::optional<DateTime> keptUntil
        = keep.isAfter(ShiftDocumentCache::now()) ? std::optional<DateTime>(keep) : std::nullopt;
    auto* page = new ShiftDocumentViewerPage(paper, *bytes, file, keptUntil);
    // The page's end is told through a timer of our own: an awaited signal
    // of the page itself would be dropped with the page.
    const auto closed = std::make_unique<QTimer>();
    closed->setSingleShot(true);
    const auto finish = [timer = QPointer<QTimer>(closed.get())] {
        if (timer && !timer->isActive())
            timer->start(0);
    };
    QObject::connect(page, &QObject::destroyed, closed.get(), finish);
    if (VeylNavigator* navigator = VeylNavigator::of(context)) {
        QObject::connect(page, &ShiftDocumentViewerPage::closeRequested, navigator,
                         [navigator, page] { navigator->remove(page); });
        navigator->push(page, finish);
    } else {
        page->setParent(context->window(), Qt::Window);
        page->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(page, &ShiftDocumentViewerPage::closeRequested, page, &QWidget::close);
        page->resize(900, 760);
        page->show();
    }
    co_await qCoro(closed.get(), &QTimer::timeout);
}

} // namespace veyl::shift_documents
