#include "bild_wahl.h"

#include "legacy_di.h"
#include "ruduvuza.h"
#include "veyl_temp_folder.h"

#include "time/date_time.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>

namespace veyl::compat {

std::optional<GewaehlteDatei> DesktopImagePicker::prepare(const QString& file, int maxKante, int qualitaet)
{
    QImageReader reader(file);
    reader.setAutoTransform(true); // upright, as the camera meant it
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (maxKante > 0 && (image.width() > maxKante || image.height() > maxKante))
        image = image.scaled(maxKante, maxKante, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPEG", qualitaet))
        return std::nullopt;
    const QString name = QStringLiteral("bild_%1.jpg").arg(DateTime::now().microsecondsSinceEpoch());
    return GewaehlteDatei{writeTemporaryFile(name, bytes), QStringLiteral("image/jpeg")};
}

QCoro::Task<std::optional<GewaehlteDatei>> DesktopImagePicker::pick(BildQuelle source, QPointer<QWidget> context,
                                                                    int maxKante, int qualitaet)
{
    if (source == BildQuelle::kamera)
        co_return std::nullopt;
    QPointer<QFileDialog> dialog = new QFileDialog(context ? context->window() : nullptr, QStringLiteral("Bild wählen"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("Bilder (*.jpg *.jpeg *.png *.gif *.webp *.bmp)"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    QString chosen;
    if (dialog) {
        if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            chosen = dialog->selectedFiles().constFirst();
        dialog->deleteLater();
    }
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return prepare(chosen, maxKante, qualitaet);
}

QCoro::Task<std::optional<GewaehlteDatei>> bildWaehlen(BildQuelle source, QPointer<QWidget> context, int maxKante,
                                                       VeylImagePicker* picker, int qualitaet)
{
    if (source == BildQuelle::kamera) {
        const VeylCameraNotice* notice = LegacyDi::find<VeylCameraNotice>();
        if (!notice || !notice->ensure || !co_await notice->ensure(context))
            co_return std::nullopt;
    }
    DesktopImagePicker desktop;
    VeylImagePicker& used = picker ? *picker : desktop;
    const std::optional<GewaehlteDatei> picked = co_await used.pick(source, context, maxKante, qualitaet);
    if (!picked)
        co_return std::nullopt;
    co_return ohneMetadaten(*picked);
}

GewaehlteDatei ohneMetadaten(const GewaehlteDatei& file)
{
    const VeylImageMetadataStripper* stripper = LegacyDi::find<VeylImageMetadataStripper>();
    if (!stripper || !stripper->strip)
        return file;
    QFile in(file.path);
    if (!in.open(QIODevice::ReadOnly))
        return file;
    const QByteArray bytes = in.readAll();
    const QByteArray cleaned = stripper->strip(bytes);
    if (cleaned == bytes)
        return file;
    QString base = file.path.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    if (base.isEmpty())
        base = QStringLiteral("bild.jpg");
    const QString name = QStringLiteral("sauber_%1_%2")
                             .arg(DateTime::now().microsecondsSinceEpoch())
                             .arg(Ruduvuza::sichererName(base, QStringLiteral("bild.jpg")));
    return GewaehlteDatei{writeTemporaryFile(name, cleaned), file.contentType};
}

} // namespace veyl::compat
