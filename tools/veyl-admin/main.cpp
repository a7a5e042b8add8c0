// veyl-admin: create tenants and accounts, set passwords, disable accounts on
// the embedded store. Passwords are typed (without echo) or generated and
// shown once; none is built in.

#include "account_setup.h"
#include "deployment.h"
#include "docdb/database.h"
#include "errors/errors.h"
#include "identity/auth_error.h"
#include "identity/identity_store.h"
#include "identity/passwords.h"
#include "sqlite/sqlite.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>

using namespace veyl;

namespace {

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// While a password is typed, the terminal does not echo. Its settings are
// restored on every way out: the end of the read, an exception, and a signal
// that ends the tool (Ctrl-C), whose handler restores them and then lets the
// signal end the process as it would have. Signals the tool was started
// with ignored (a background job's Ctrl-C) stay ignored.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
termios savedTerminal{};
volatile sig_atomic_t terminalChanged = 0;
struct sigaction previousActions[std::size(kEndingSignals)];

void restoreTerminalAndReraise(int signal)
{
    if (terminalChanged)
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        if (kEndingSignals[i] == signal)
            sigaction(signal, &previousActions[i], nullptr);
    raise(signal);
}

class HiddenInput {
public:
    HiddenInput()
    {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &savedTerminal) != 0)
            return;
        m_terminal = true;
        struct sigaction action {};
        action.sa_handler = restoreTerminalAndReraise;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            sigaction(kEndingSignals[i], nullptr, &previousActions[i]);
            if (previousActions[i].sa_handler != SIG_IGN)
                sigaction(kEndingSignals[i], &action, nullptr);
        }
        terminalChanged = 1;
        termios silent = savedTerminal;
        silent.c_lflag &= ~tcflag_t(ECHO);
        // TCSANOW, not TCSAFLUSH: input already pasted must not be dropped.
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    ~HiddenInput()
    {
        if (!m_terminal)
            return;
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
        terminalChanged = 0;
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            sigaction(kEndingSignals[i], &previousActions[i], nullptr);
    }
    HiddenInput(const HiddenInput&) = delete;
    HiddenInput& operator=(const HiddenInput&) = delete;

    // One line from stdin's own buffered stream, so a second call gets the
    // line after the first even when both arrived at once (pasted, or piped).
    QString readLine(const QString& prompt)
    {
        err() << prompt << Qt::flush;
        char* line = nullptr;
        std::size_t capacity = 0;
        const ssize_t length = getline(&line, &capacity, stdin);
        std::unique_ptr<char, decltype(&std::free)> owner(line, &std::free);
        if (m_terminal)
            err() << "\n" << Qt::flush; // the Enter that was not echoed
        if (length < 0)
            throw StateError(QStringLiteral("Kein Kennwort gelesen: die Eingabe ist zu Ende."));
        QByteArray text(line, qsizetype(length));
        if (text.endsWith('\n'))
            text.chop(1);
        if (text.endsWith('\r'))
            text.chop(1);
        return QString::fromUtf8(text);
    }

private:
    bool m_terminal = false;
};

std::optional<QString> askPassword()
{
    HiddenInput input;
    const QString first = input.readLine(QStringLiteral("Kennwort: "));
    const QString second = input.readLine(QStringLiteral("Kennwort wiederholen: "));
    if (first != second)
        throw StateError(QStringLiteral("Die Kennwörter stimmen nicht überein."));
    return first;
}

identity::Account requireAccount(identity::IdentityStore& accounts, const QString& email)
{
    const auto account = accounts.findByEmail(email);
    if (!account)
        throw StateError(QStringLiteral("Kein Konto zu %1.").arg(email));
    return *account;
}

int usage(const QCommandLineParser& parser)
{
    err() << parser.helpText()
          << "\nBefehle:\n"
             "  create-tenant <id> <name>\n"
             "  create-account <email> --tenant <id> [--roles a,b] [--name <name>] [--ask-password]\n"
             "  set-password <email> [--ask-password]\n"
             "  disable <email>\n"
             "  enable <email>\n"
             "  list-accounts\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Morvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Kastelor"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Verwaltung der Konten und Mandanten des eingebetteten Speichers."));
    parser.addHelpOption();
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Datenordner (sonst aus der Einstellung)."), QStringLiteral("ordner"));
    const QCommandLineOption tenantOption(QStringLiteral("tenant"), QStringLiteral("Mandant des Kontos."), QStringLiteral("id"));
    const QCommandLineOption rolesOption(QStringLiteral("roles"), QStringLiteral("Rollen, durch Komma getrennt."), QStringLiteral("rollen"), QStringLiteral("user"));
    const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("Anzeigename."), QStringLiteral("name"));
    const QCommandLineOption askOption(QStringLiteral("ask-password"), QStringLiteral("Kennwort eintippen statt erzeugen."));
    parser.addOptions({dataOption, tenantOption, rolesOption, nameOption, askOption});
    parser.addPositionalArgument(QStringLiteral("befehl"), QStringLiteral("Was zu tun ist."));
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return usage(parser);

    QString databaseFile;
    try {
        const VeylDeployment deployment = parser.isSet(dataOption) ? VeylDeployment::forFolder(parser.value(dataOption))
                                                                  : VeylDeployment::load();
        databaseFile = deployment.databaseFile();
        deployment.ensureFolder();
        auto db = docdb::Database::open(deployment.databaseFile());
        auto accounts = identity::IdentityStore::open(deployment.databaseFile());
        const QString command = args.at(0);

        if (command == u"create-tenant" && args.size() == 3) {
            setup::createTenant(*db, args.at(1), args.at(2));
            out() << "Mandant " << args.at(1) << " angelegt.\n";
        } else if (command == u"create-account" && args.size() == 2) {
            if (!parser.isSet(tenantOption))
                throw StateError(QStringLiteral("--tenant fehlt."));
            const std::optional<QString> password = parser.isSet(askOption) ? askPassword() : std::nullopt;
            const auto created = setup::createAccount(*db, *accounts, args.at(1), parser.value(tenantOption),
                                                      parser.value(rolesOption).split(u',', Qt::SkipEmptyParts),
                                                      parser.value(nameOption), password);
            out() << "Konto " << created.email << " angelegt (" << created.uid << ").\n";
            if (created.generatedPassword)
                out() << "Kennwort (wird nur jetzt angezeigt): " << *created.generatedPassword << "\n";
        } else if (command == u"set-password" && args.size() == 2) {
            const auto account = requireAccount(*accounts, args.at(1));
            const bool ask = parser.isSet(askOption);
            const QString password = ask ? *askPassword() : identity::generatePassword();
            accounts->setPassword(account.uid, password);
            out() << "Kennwort von " << account.email << " gesetzt.\n";
            if (!ask)
                out() << "Kennwort (wird nur jetzt angezeigt): " << password << "\n";
        } else if ((command == u"disable" || command == u"enable") && args.size() == 2) {
            const auto account = requireAccount(*accounts, args.at(1));
            accounts->setDisabled(account.uid, command == u"disable");
            out() << "Konto " << account.email << (command == u"disable" ? " gesperrt.\n" : " entsperrt.\n");
        } else if (command == u"list-accounts" && args.size() == 1) {
            for (const auto& a : accounts->accounts())
                out() << a.email << "\t" << a.uid << (a.disabled ? "\tgesperrt" : "") << "\n";
        } else {
            return usage(parser);
        }
    } catch (const VeylError& e) {
        err() << e.message() << "\n";
        return 1;
    } catch (const identity::AuthError& e) {
        err() << e.message() << " (" << e.code() << ")\n";
        return 1;
    } catch (const docdb::DocDbError& e) {
        err() << "Datenbank: " << e.message() << "\n";
        return 1;
    } catch (const sql::Error& e) {
        // Typically the program itself, running and writing at this moment.
        if (e.isBusy())
            err() << "Die Datenbank " << databaseFile
                  << " ist gerade von einem anderen Programm zum Schreiben gesperrt (läuft das Programm noch?). "
                     "Bitte später erneut versuchen.\n";
        else
            err() << "Datenbank: " << e.message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err() << "Unerwarteter Fehler: " << QString::fromLocal8Bit(e.what()) << "\n";
        return 1;
    }
    out() << Qt::flush;
    return 0;
}
