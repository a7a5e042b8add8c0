#pragma once

#include "files/veyl_file_store.h"

#include "errors/errors.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace veyl::testing {

// A file store over a map, recording every raw operation. Paths in
// failingPaths make every raw operation on them fail.
class MemoryFileStore : public VeylFileStore {
public:
    QMap<QString, QByteArray> files;
    QSet<QString> failingPaths;
    QStringList calls;

protected:
    QCoro::Task<QString> rawPut(QString path, QByteArray bytes, QString) override
    {
        note(QStringLiteral("put "), path);
        files.insert(path, bytes);
        co_return QStringLiteral("speicher:") + path;
    }

    QCoro::Task<void> rawPutOnce(QString path, QByteArray bytes, QString) override
    {
        note(QStringLiteral("putOnce "), path);
        if (files.contains(path))
            throw StateError(QStringLiteral("schon vorhanden: ") + path);
        files.insert(path, bytes);
        co_return;
    }

    QCoro::Task<std::optional<QByteArray>> rawGet(QString path) override
    {
        note(QStringLiteral("get "), path);
        if (!files.contains(path))
            co_return std::nullopt;
        co_return files.value(path);
    }

    QCoro::Task<bool> rawDelete(QString path) override
    {
        note(QStringLiteral("delete "), path);
        co_return files.remove(path) > 0;
    }

private:
    void note(const QString& op, const QString& path)
    {
        calls.append(op + path);
        if (failingPaths.contains(path))
            throw StateError(QStringLiteral("Speicher gestoert: ") + path);
    }
};

} // namespace veyl::testing
