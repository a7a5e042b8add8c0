#pragma once

#include <QByteArray>

namespace veyl::ImageMetadata {

// Removes the metadata blocks of a JPEG or PNG file at byte level, without
// decoding the picture: EXIF and XMP, comments, text and time chunks, the
// application segments other than JFIF, an ICC colour profile and Adobe's
// colour marker. The EXIF orientation, which changes how the picture is
// shown, is kept as a minimal EXIF block of its own.
//
// Unchanged input (nothing to remove, an unknown format, a damaged or
// truncated header) comes back as the very same buffer, sharing its data
// (result.isSharedWith(bytes)): callers test that to keep the original file.
// Never throws and never reads past the end of the buffer.
QByteArray strip(const QByteArray& bytes);

} // namespace veyl::ImageMetadata
