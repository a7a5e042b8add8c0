#include "zip_parts.h"

#include "errors/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

namespace veyl::docs {

namespace {

StateError zipFailure(const QString& what)
{
    return StateError(QStringLiteral("Paket nicht lesbar oder schreibbar: %1").arg(what));
}

} // namespace

std::vector<ZipPart> readZipParts(const QByteArray& archive)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    if (!source)
        throw zipFailure(QString::fromUtf8(zip_error_strerror(&error)));
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip) {
        zip_source_free(source);
        const QString message = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw zipFailure(message);
    }
    std::vector<ZipPart> parts;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &stat) != 0) {
            zip_discard(zip);
            throw zipFailure(QStringLiteral("Eintrag %1").arg(i));
        }
        ZipPart part;
        part.name = QString::fromUtf8(stat.name);
        part.directory = part.name.endsWith(u'/');
        if (!part.directory) {
            zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
            part.bytes.resize(qsizetype(stat.size));
            const zip_int64_t read = file ? zip_fread(file, part.bytes.data(), stat.size) : -1;
            if (file)
                zip_fclose(file);
            if (read != zip_int64_t(stat.size)) {
                zip_discard(zip);
                throw zipFailure(part.name);
            }
        }
        parts.push_back(std::move(part));
    }
    zip_discard(zip);
    return parts;
}

QByteArray writeZipParts(const std::vector<ZipPart>& parts)
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/veyl-zip-XXXXXX"));
    if (!folder.isValid())
        throw zipFailure(QStringLiteral("kein temporärer Ordner"));
    const QString path = folder.filePath(QStringLiteral("paket.zip"));
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip)
        throw zipFailure(QStringLiteral("ZIP-Fehler %1").arg(code));
    for (const ZipPart& part : parts) {
        const QByteArray name = part.name.toUtf8();
        zip_int64_t index = -1;
        if (part.directory) {
            index = zip_dir_add(zip, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = zip_source_buffer(zip, part.bytes.constData(), zip_uint64_t(part.bytes.size()), 0);
            index = source ? zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
            if (index < 0 && source)
                zip_source_free(source);
        }
        if (index < 0) {
            zip_discard(zip);
            throw zipFailure(part.name);
        }
    }
    if (zip_close(zip) != 0) {
        const QString message = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        throw zipFailure(message);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw zipFailure(file.errorString());
    return file.readAll();
}

} // namespace veyl::docs
