// Runs the built tool the way an operator does: as its own process, on a
// data folder of its own, with input piped in or typed on a terminal.

#include "identity/auth_error.h"
#include "identity/identity_store.h"
#include "sqlite/sqlite.h"
#include "file_modes.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace veyl;
using veyl::testing::modeOf;
using veyl::testing::UmaskScope;

namespace {

struct ToolRun {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
};

class VeylAdminTest : public ::testing::Test {
protected:
    QString dataFolder() const { return dir.file(QStringLiteral("daten")); }
    QString databaseFile() const { return dataFolder() + QStringLiteral("/veyl.sqlite"); }

    ToolRun run(const QStringList& args, const QByteArray& input = {})
    {
        QProcess tool;
        tool.start(QStringLiteral(VEYL_ADMIN_EXECUTABLE), QStringList{QStringLiteral("--data"), dataFolder()} + args);
        EXPECT_TRUE(tool.waitForStarted());
        tool.write(input);
        tool.closeWriteChannel();
        EXPECT_TRUE(tool.waitForFinished(60000));
        return {tool.exitCode(), tool.exitStatus(), QString::fromUtf8(tool.readAllStandardOutput()),
                QString::fromUtf8(tool.readAllStandardError())};
    }

    void createTenant()
    {
        const ToolRun r = run({QStringLiteral("create-tenant"), QStringLiteral("t1"), QStringLiteral("Betrieb")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }

    bool signsIn(const QString& email, const QString& password)
    {
        auto accounts = identity::IdentityStore::open(databaseFile());
        try {
            accounts->signIn(email, password);
            return true;
        } catch (const identity::AuthError&) {
            return false;
        }
    }

    veyl::testing::TempFolder dir;
};

} // namespace

TEST_F(VeylAdminTest, a_password_piped_in_twice_is_taken_and_anything_else_refused)
{
    createTenant();
    struct Case { const char* name; const char* input; int exitCode; const char* password; const char* message; };
    const Case cases[] = {
        {"two_equal_lines", "Geheim-Wort-1\nGeheim-Wort-1\n", 0, "Geheim-Wort-1", ""},
        {"windows_line_ends", "Geheim-Wort-2\r\nGeheim-Wort-2\r\n", 0, "Geheim-Wort-2", ""},
        {"last_line_without_line_end", "Geheim Wort 3\nGeheim Wort 3", 0, "Geheim Wort 3", ""},
        {"different_lines", "Geheim-Wort-4\nGeheim-Wort-5\n", 1, nullptr, "Die Kennwörter stimmen nicht überein."},
        {"input_ends_after_one_line", "Geheim-Wort-6\n", 1, nullptr, "Kein Kennwort gelesen"},
        {"no_input_at_all", "", 1, nullptr, "Kein Kennwort gelesen"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString email = QStringLiteral("person%1@example.org").arg(++n);
        const ToolRun r = run({QStringLiteral("create-account"), email, QStringLiteral("--tenant"), QStringLiteral("t1"),
                           QStringLiteral("--ask-password")},
                          c.input);
        EXPECT_EQ(r.status, QProcess::NormalExit);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        if (c.password)
            EXPECT_TRUE(signsIn(email, QString::fromUtf8(c.password)));
        else
            EXPECT_FALSE(identity::IdentityStore::open(databaseFile())->findByEmail(email))
                << "a refused password must not leave an account";
    }

    // set-password reads its two lines the same way.
    const ToolRun r = run({QStringLiteral("set-password"), QStringLiteral("person1@example.org"), QStringLiteral("--ask-password")},
                      "Neues-Wort-1\nNeues-Wort-1\n");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(signsIn(QStringLiteral("person1@example.org"), QStringLiteral("Neues-Wort-1")));
}

TEST_F(VeylAdminTest, a_write_lock_held_by_another_process_is_reported_not_crashed_on)
{
    createTenant();
    const QString email = QStringLiteral("anna@example.org");
    ASSERT_EQ(run({QStringLiteral("create-account"), email, QStringLiteral("--tenant"), QStringLiteral("t1"),
                   QStringLiteral("--ask-password")},
                  "Altes-Wort-1\nAltes-Wort-1\n")
                  .exitCode,
              0);

    // Stands for the program, running and in the middle of a write.
    auto writer = sql::Connection::open(databaseFile(), false);
    writer->exec("BEGIN IMMEDIATE");
    const ToolRun r = run({QStringLiteral("set-password"), email});
    writer->exec("ROLLBACK");

    EXPECT_EQ(r.status, QProcess::NormalExit);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("gesperrt"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(signsIn(email, QStringLiteral("Altes-Wort-1")));
}

TEST_F(VeylAdminTest, the_data_folder_and_every_store_file_are_private)
{
    // The usual mask, inherited by the tool: without its care, files would be world-readable.
    const UmaskScope umask(022);
    createTenant();
    ASSERT_EQ(run({QStringLiteral("create-account"), QStringLiteral("anna@example.org"), QStringLiteral("--tenant"),
                   QStringLiteral("t1")})
                  .exitCode,
              0);
    EXPECT_EQ(modeOf(dataFolder()), 0700);
    const QStringList files = QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(files.contains(QStringLiteral("veyl.sqlite"))) << files.join(u' ').toStdString();
    for (const QString& name : files)
        EXPECT_EQ(modeOf(dataFolder() + u'/' + name), 0600) << name.toStdString();
}

namespace {

// The tool's stdin on a pseudo-terminal, as when an operator types.
class Terminal {
public:
    Terminal()
    {
        if (::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) == 0)
            m_name = QString::fromLocal8Bit(::ttyname(m_slave));
    }
    ~Terminal()
    {
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
    }
    bool isOpen() const { return !m_name.isEmpty(); }
    const QString& name() const { return m_name; }
    bool echoes() const
    {
        termios t {};
        return ::tcgetattr(m_slave, &t) == 0 && (t.c_lflag & ECHO) != 0;
    }
    void type(const QByteArray& text) const { EXPECT_EQ(::write(m_master, text.constData(), size_t(text.size())), text.size()); }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_name;
};

bool waitForPrompt(QProcess& tool, const QByteArray& prompt)
{
    tool.setReadChannel(QProcess::StandardError);
    QByteArray seen;
    while (!seen.contains(prompt)) {
        if (!tool.waitForReadyRead(30000))
            return false;
        seen += tool.readAllStandardError();
    }
    return true;
}

} // namespace

TEST_F(VeylAdminTest, on_a_terminal_echo_is_off_while_asking_and_back_after_ctrl_c)
{
    createTenant();
    Terminal terminal;
    if (!terminal.isOpen())
        GTEST_SKIP() << "no pseudo-terminal here";
    ASSERT_TRUE(terminal.echoes());

    QProcess tool;
    tool.setStandardInputFile(terminal.name());
    // Ctrl-C ends the tool as at a shell prompt, even where the test runs in
    // the background with it ignored.
    tool.setChildProcessModifier([] { ::signal(SIGINT, SIG_DFL); });
    tool.start(QStringLiteral(VEYL_ADMIN_EXECUTABLE),
               {QStringLiteral("--data"), dataFolder(), QStringLiteral("create-account"), QStringLiteral("anna@example.org"),
                QStringLiteral("--tenant"), QStringLiteral("t1"), QStringLiteral("--ask-password")});
    ASSERT_TRUE(tool.waitForStarted());
    ASSERT_TRUE(waitForPrompt(tool, "Kennwort: "));
    EXPECT_FALSE(terminal.echoes());
    ::kill(pid_t(tool.processId()), SIGINT);
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitStatus(), QProcess::CrashExit); // ended by the signal, as it should be
    EXPECT_TRUE(terminal.echoes());
    EXPECT_FALSE(identity::IdentityStore::open(databaseFile())->findByEmail(QStringLiteral("anna@example.org")));
}

TEST_F(VeylAdminTest, on_a_terminal_two_pasted_lines_are_read_and_echo_comes_back)
{
    createTenant();
    Terminal terminal;
    if (!terminal.isOpen())
        GTEST_SKIP() << "no pseudo-terminal here";

    QProcess tool;
    tool.setStandardInputFile(terminal.name());
    tool.start(QStringLiteral(VEYL_ADMIN_EXECUTABLE),
               {QStringLiteral("--data"), dataFolder(), QStringLiteral("create-account"), QStringLiteral("anna@example.org"),
                QStringLiteral("--tenant"), QStringLiteral("t1"), QStringLiteral("--ask-password")});
    ASSERT_TRUE(tool.waitForStarted());
    ASSERT_TRUE(waitForPrompt(tool, "Kennwort: "));
    terminal.type("Geheim-Wort-8\nGeheim-Wort-8\n");
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(terminal.echoes());
    EXPECT_TRUE(signsIn(QStringLiteral("anna@example.org"), QStringLiteral("Geheim-Wort-8")));
}
