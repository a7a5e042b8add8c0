// The two file stores under test for the suites that run the same cases over
// every VeylFileStore implementation: the in-memory one and the folder tree
// of the embedded installation.
#pragma once

#include "firebase_file_store.h"
#include "memory_file_store.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace veyl::testing {

// One file store under test, with whatever it keeps its files in.
class FileStoreUnderTest {
public:
    virtual ~FileStoreUnderTest() = default;
    virtual VeylFileStore& store() = 0;
};

class MemoryFileStoreUnderTest final : public FileStoreUnderTest {
public:
    VeylFileStore& store() override { return m_store; }

private:
    MemoryFileStore m_store;
};

// The folder tree in a fresh folder.
class FolderFileStoreUnderTest final : public FileStoreUnderTest {
public:
    FolderFileStoreUnderTest() : m_store(m_folder.file(QStringLiteral("dateien"))) {}
    VeylFileStore& store() override { return m_store; }

private:
    TempFolder m_folder;
    FirebaseFileStore m_store;
};

struct FileStoreKind {
    const char* name;
    std::function<std::unique_ptr<FileStoreUnderTest>()> make;
};

inline void PrintTo(const FileStoreKind& kind, std::ostream* out)
{
    *out << kind.name;
}

inline const FileStoreKind kFileStoreKinds[] = {
    {"folders", [] { return std::unique_ptr<FileStoreUnderTest>(std::make_unique<FolderFileStoreUnderTest>()); }},
    {"memory", [] { return std::unique_ptr<FileStoreUnderTest>(std::make_unique<MemoryFileStoreUnderTest>()); }},
};

// The name of a case of a suite instantiated over kFileStoreKinds.
inline std::string fileStoreKindName(const ::testing::TestParamInfo<FileStoreKind>& info)
{
    return std::string(info.param.name);
}

} // namespace veyl::testing
