#pragma once

#include <QString>
#include <QTemporaryDir>

namespace veyl::testing {

// A fresh folder for one test, removed with it.
class TempFolder {
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

} // namespace veyl::testing
