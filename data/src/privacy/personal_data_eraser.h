#pragma once

#include "collection/veyl_collection.h"

#include <QCoroTask>

namespace veyl {

class VeylSessionSource;
class VeylStore;

// The two erasures a person runs in one step from the my-data page: the
// whole vehicle logbook (trips and the vehicles kept in it) and the whole
// search history, both on the server. Each document is removed on its own,
// one after the other, with its linked files; nothing is anonymised or kept
// back. A failing fetch or removal stops the run there: what was removed
// stays removed.
class PersonalDataEraser {
public:
    // Both must outlive the eraser.
    PersonalDataEraser(VeylStore& store, const VeylSessionSource& sessions) : m_store(&store), m_sessions(&sessions) {}

    // The number of documents removed.
    [[nodiscard]] QCoro::Task<int> deleteLogbook() const;
    [[nodiscard]] QCoro::Task<int> clearSearchHistory() const;

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
};

} // namespace veyl
