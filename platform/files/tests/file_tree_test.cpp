#include "files/file_tree.h"

#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace veyl;
using namespace veyl::files;

namespace {

// Limits the size of files this process writes while it lives; writes beyond
// it fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_previous{};
    void (*m_signal)(int) = nullptr;
};

class FileTreeTest : public ::testing::Test {
protected:
    QString root() const { return dir.path() + QStringLiteral("/dateien"); }

    QString codeOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const FileTreeError& e) {
            return e.code();
        }
        return QStringLiteral("no error");
    }

    // Every entry under a folder, hidden ones included, as relative paths.
    QStringList entries(const QString& folder) const
    {
        QStringList out;
        QDir d(folder);
        for (const QFileInfo& info : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            out.append(info.fileName());
        return out;
    }

    veyl::testing::TempFolder dir;
    FileTree tree{root()};
};

} // namespace

TEST_F(FileTreeTest, refuses_segments_that_are_no_portable_file_names)
{
    struct Case { const char* name; QString segment; };
    const std::vector<Case> refused = {
        {"empty", QString()},
        {"dot", QStringLiteral(".")},
        {"two_dots", QStringLiteral("..")},
        {"backslash", QStringLiteral("a\\b")},
        {"colon", QStringLiteral("c:x")},
        {"reserved_character", QStringLiteral("a?b")},
        {"quote", QStringLiteral("a\"b")},
        {"control_character", QStringLiteral("a\nb")},
        {"delete_character", QStringLiteral("a\u007Fb")},
        {"trailing_dot", QStringLiteral("beleg.")},
        {"trailing_blank", QStringLiteral("beleg ")},
        {"device", QStringLiteral("CON")},
        {"device_lower_case", QStringLiteral("con")},
        {"device_with_extension", QStringLiteral("NUL.txt")},
        {"device_blank_before_extension", QStringLiteral("aux .pdf")},
        {"numbered_port", QStringLiteral("COM1")},
        {"numbered_port_superscript", QStringLiteral("lpt\u00B9.log")},
        {"too_long", QString(256, u'a')},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(FileTree::isValidSegment(c.segment)) << c.name;
    const std::vector<Case> accepted = {
        {"plain", QStringLiteral("beleg.pdf")},
        {"umlaut_and_blanks", QStringLiteral("Bericht März 2024.pdf")},
        {"device_as_part_of_a_name", QStringLiteral("CONTRACT.pdf")},
        {"port_without_digit", QStringLiteral("COM.txt")},
        {"leading_dot", QStringLiteral(".hidden")},
        {"longest", QString(255, u'a')},
    };
    for (const Case& c : accepted)
        EXPECT_TRUE(FileTree::isValidSegment(c.segment)) << c.name;

    for (const char* path : {"tenants/t1/../geheim", "tenants/t1//a", "/etc/passwd", "tenants/t1/a/", "tenants/NUL/a"})
        EXPECT_EQ(codeOf([&] { tree.put(QString::fromLatin1(path), "x"); }), QStringLiteral("invalid-path")) << path;
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/tenants/t1")));
}

TEST_F(FileTreeTest, writes_reads_replaces_and_removes)
{
    const QString path = QStringLiteral("tenants/t1/receipts/u1/Beleg März.pdf");
    EXPECT_FALSE(tree.get(path, 100));
    EXPECT_FALSE(tree.remove(path));
    tree.put(path, "eins");
    EXPECT_EQ(tree.get(path, 100), QByteArray("eins"));
    tree.put(path, "zwei");
    EXPECT_EQ(tree.get(path, 100), QByteArray("zwei"));
    // Nothing but the file itself is left in its folder.
    EXPECT_EQ(entries(root() + QStringLiteral("/tenants/t1/receipts/u1")), QStringList{QStringLiteral("Beleg März.pdf")});
    // Folders and files are the owner's only.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(QFileInfo(root() + QStringLiteral("/tenants/t1/receipts")).permissions() & others);
    EXPECT_FALSE(QFileInfo(root() + QStringLiteral("/tenants/t1/receipts/u1/Beleg März.pdf")).permissions() & others);
    EXPECT_TRUE(tree.remove(path));
    EXPECT_FALSE(tree.get(path, 100));
}

TEST_F(FileTreeTest, reads_are_capped)
{
    tree.put(QStringLiteral("a/b"), QByteArray(10, 'x'));
    EXPECT_EQ(tree.get(QStringLiteral("a/b"), 10)->size(), 10);
    EXPECT_EQ(codeOf([&] { tree.get(QStringLiteral("a/b"), 9); }), QStringLiteral("object-too-large"));
}

TEST_F(FileTreeTest, a_write_once_file_is_never_replaced)
{
    const QString path = QStringLiteral("tenants/t1/billing_documents/RE-1.pdf");
    tree.putOnce(path, "original");
    EXPECT_EQ(codeOf([&] { tree.putOnce(path, "faelschung"); }), QStringLiteral("already-exists"));
    EXPECT_EQ(tree.get(path, 100), QByteArray("original"));
    EXPECT_EQ(entries(root() + QStringLiteral("/tenants/t1/billing_documents")), QStringList{QStringLiteral("RE-1.pdf")});
}

TEST_F(FileTreeTest, a_failed_write_leaves_no_partial_file)
{
    const QString folder = root() + QStringLiteral("/tenants/t1/notes");
    tree.put(QStringLiteral("tenants/t1/notes/alt.txt"), "alt");
    {
        // The disk "fills up" in the middle of the write: files may not grow beyond 512 bytes.
        FileSizeLimit limit(512);
        EXPECT_EQ(codeOf([&] { tree.put(QStringLiteral("tenants/t1/notes/alt.txt"), QByteArray(64 * 1024, 'x')); }),
                  QStringLiteral("io-error"));
        EXPECT_EQ(codeOf([&] { tree.putOnce(QStringLiteral("tenants/t1/notes/neu.txt"), QByteArray(64 * 1024, 'x')); }),
                  QStringLiteral("io-error"));
    }
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("alt.txt")});
    EXPECT_EQ(tree.get(QStringLiteral("tenants/t1/notes/alt.txt"), 100), QByteArray("alt"));

    // A folder where the file should go.
    QDir().mkpath(folder + QStringLiteral("/ordner"));
    EXPECT_EQ(codeOf([&] { tree.put(QStringLiteral("tenants/t1/notes/ordner"), "x"); }), QStringLiteral("invalid-path"));
    EXPECT_EQ(codeOf([&] { tree.putOnce(QStringLiteral("tenants/t1/notes/ordner"), "x"); }), QStringLiteral("already-exists"));
    EXPECT_TRUE(entries(folder + QStringLiteral("/ordner")).isEmpty());
}

TEST_F(FileTreeTest, symbolic_links_out_of_the_tree_are_refused)
{
    const QString outside = dir.path() + QStringLiteral("/draussen");
    QDir().mkpath(outside);
    QDir().mkpath(root());
    ASSERT_TRUE(QFile::link(outside, root() + QStringLiteral("/tenants")));
    EXPECT_EQ(codeOf([&] { tree.put(QStringLiteral("tenants/t1/a.txt"), "x"); }), QStringLiteral("outside-root"));
    EXPECT_TRUE(entries(outside).isEmpty());

    QFile secret(outside + QStringLiteral("/geheim.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("geheim");
    secret.close();
    QDir().mkpath(root() + QStringLiteral("/users/u1"));
    ASSERT_TRUE(QFile::link(secret.fileName(), root() + QStringLiteral("/users/u1/link.txt")));
    EXPECT_EQ(codeOf([&] { tree.get(QStringLiteral("users/u1/link.txt"), 100); }), QStringLiteral("outside-root"));
    EXPECT_EQ(codeOf([&] { tree.remove(QStringLiteral("users/u1/link.txt")); }), QStringLiteral("outside-root"));
    EXPECT_TRUE(secret.exists());
}

TEST_F(FileTreeTest, download_urls_name_the_stored_path)
{
    const QString path = QStringLiteral("tenants/t1/receipts/u1/Beleg März #2.pdf");
    const QString url = FileTree::urlFor(path);
    EXPECT_EQ(url, QStringLiteral("veyl-datei:///tenants/t1/receipts/u1/Beleg%20M%C3%A4rz%20%232.pdf"));
    EXPECT_EQ(FileTree::pathForUrl(url), path);
    for (const char* other : {"https://example.org/tenants/t1/a.pdf", "veyl-datei://host/tenants/t1/a.pdf",
                              "veyl-datei:///tenants/%2E%2E/a.pdf", "veyl-datei:///tenants/t1/a%2Fb.pdf",
                              "veyl-datei:///tenants/t1/a.pdf?x=1", "veyl-datei:///tenants/t1/a%ZZ.pdf",
                              "veyl-datei:///tenants/t1/%FF.pdf"})
        EXPECT_FALSE(FileTree::pathForUrl(QString::fromLatin1(other))) << other;
}
