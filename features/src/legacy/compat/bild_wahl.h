#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace veyl::compat {

enum class BildQuelle { kamera, galerie };

// A picked picture as a file on the device.
struct GewaehlteDatei {
    QString path;
    QString contentType;
};

// Picks a picture with its longest edge limited and encoded as JPEG of the
// given quality; none when cancelled or when the source is not available.
class VeylImagePicker {
public:
    virtual ~VeylImagePicker() = default;
    virtual QCoro::Task<std::optional<GewaehlteDatei>> pick(BildQuelle source, QPointer<QWidget> context, int maxKante,
                                                            int qualitaet) = 0;
};

// The desktop's picker: the gallery is a file dialog over pictures; this
// desktop has no camera, so the camera gives none. The picture is turned
// upright, scaled and written into the temporary folder.
class DesktopImagePicker : public VeylImagePicker {
public:
    QCoro::Task<std::optional<GewaehlteDatei>> pick(BildQuelle source, QPointer<QWidget> context, int maxKante,
                                                    int qualitaet) override;
    // The picture file scaled and re-encoded; none for a file that is no picture.
    static std::optional<GewaehlteDatei> prepare(const QString& file, int maxKante, int qualitaet);
};

// Services that bild_wahl takes from the legacy locator when start-up
// registers them: the camera's purpose notice and the metadata stripper.
struct VeylCameraNotice {
    std::function<QCoro::Task<bool>(QPointer<QWidget>)> ensure;
};
struct VeylImageMetadataStripper {
    // Gives the same bytes when nothing was removed.
    std::function<QByteArray(const QByteArray&)> strip;
};

// For the camera the purpose notice must be acknowledged first (without a
// notice service the camera is not used). The result has no metadata.
QCoro::Task<std::optional<GewaehlteDatei>> bildWaehlen(BildQuelle source, QPointer<QWidget> context,
                                                       int maxKante = 2400, VeylImagePicker* picker = nullptr,
                                                       int qualitaet = 85);
// The file itself when the stripper removes nothing, else a cleaned copy in
// the temporary folder ("sauber_<microseconds>_<name>").
GewaehlteDatei ohneMetadaten(const GewaehlteDatei& file);

} // namespace veyl::compat
