#include "privacy/personal_data_export.h"

#include <zip.h>

#include <memory>
#include <vector>

namespace veyl {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

bool addEntry(zip_t* archive, const QString& name, const QByteArray& bytes)
{
    zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    if (!source)
        return false;
    if (zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        return false;
    }
    return true;
}

// The bytes the archive was written into; empty when reading them fails.
QByteArray bytesOf(zip_source_t* source)
{
    if (zip_source_open(source) < 0)
        return QByteArray();
    QByteArray bytes;
    if (zip_source_seek(source, 0, SEEK_END) == 0) {
        const zip_int64_t size = zip_source_tell(source);
        if (size > 0 && zip_source_seek(source, 0, SEEK_SET) == 0) {
            bytes.resize(qsizetype(size));
            if (zip_source_read(source, bytes.data(), zip_uint64_t(size)) != size)
                bytes.clear();
        }
    }
    zip_source_close(source);
    return bytes;
}

} // namespace

QByteArray veylPersonalDataZip(const PersonalDataBundle& bundle)
{
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceFreer> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    zip_error_fini(&error);
    if (!buffer)
        return QByteArray();
    zip_error_init(&error);
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    zip_error_fini(&error);
    if (!archive)
        return QByteArray();
    // The archive now holds the buffer; keep it past the close to read it.
    zip_source_keep(buffer.get());

    // The entries' bytes must live until the archive is written.
    const QByteArray json = bundle.toJsonText();
    bool complete = addEntry(archive.get(), QStringLiteral("meine_daten.json"), json);
    for (const PersonalDataFile& file : bundle.files) {
        if (!complete)
            break;
        complete = addEntry(archive.get(), QStringLiteral("dateien/") + file.ref.textForm(), file.bytes);
    }
    if (!complete)
        return QByteArray();
    if (zip_close(archive.get()) < 0)
        return QByteArray();
    archive.release();
    return bytesOf(buffer.get());
}

QString veylPersonalDataFileName(const PersonalDataBundle& bundle)
{
    return QStringLiteral("meine_daten_") + bundle.createdAt.toLocal().toIso8601String().left(10)
        + QStringLiteral(".zip");
}

} // namespace veyl
