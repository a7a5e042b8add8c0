#pragma once

#include "docdb/database.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace veyl::docdb::testing_support {

// A fresh database file per test.
class DatabaseFixture : public ::testing::Test {
protected:
    QString file() const { return folder.file(QStringLiteral("docs.db")); }
    void reopen()
    {
        db.reset();
        db = Database::open(file());
    }

    veyl::testing::TempFolder folder;
    std::unique_ptr<Database> db = Database::open(file());
};

inline QStringList idsOf(const QList<DocSnapshot>& docs)
{
    QStringList ids;
    for (const auto& doc : docs)
        ids.append(doc.id);
    return ids;
}

// "a,b,c" → the list of ids; "" → empty.
inline QStringList ids(const char* commaSeparated)
{
    const QString text = QString::fromUtf8(commaSeparated);
    return text.isEmpty() ? QStringList() : text.split(u',');
}

// Runs the call and returns the DocDbError code it raised ("" when none).
template <typename F>
QString docDbErrorCode(F call)
{
    try {
        call();
    } catch (const DocDbError& e) {
        return e.code();
    }
    return QString();
}

} // namespace veyl::docdb::testing_support
