#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace veyl {

class VeylCircularProgress;

// An image loaded from the file store: a small progress circle while the
// loader runs, the image cropped to fill the box, a broken-image symbol for
// bytes that are no image and an image-not-supported symbol when there are
// no bytes (also when the loader failed).
class VeylStoredImage : public QWidget {
    Q_OBJECT
public:
    using Loader = std::function<QCoro::Task<std::optional<QByteArray>>()>;
    enum class State { pending, image, broken, unavailable };

    // width/height: the box; 0 fills the space the layout gives.
    VeylStoredImage(Loader loader, int width = 0, int height = 0, QWidget* parent = nullptr);
    ~VeylStoredImage() override;

    // Another loader starts a new load; the result of the previous one is dropped.
    void setLoader(Loader loader);
    State state() const { return m_state; }
    QSize sizeHint() const override;

signals:
    void stateChanged(veyl::VeylStoredImage::State state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> load(Loader loader, std::shared_ptr<bool> alive, int generation);
    void finish(std::optional<QByteArray> bytes);
    Loader m_loader;
    State m_state = State::pending;
    QImage m_image;
    int m_width;
    int m_height;
    int m_generation = 0;
    std::shared_ptr<bool> m_alive;
    VeylCircularProgress* m_progress;
};

} // namespace veyl
